#!/usr/bin/env bash
# The browser stage: the WebAssembly replay tool against the native one, then the page in
# headless Chromium. Needs the native build (the replay tool and the pixel comparer) and the
# WebAssembly build (scripts/lib/web.sh's skarrow_web_build).
#
#   tests/web/run.sh NATIVE_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$1
work="$root/build/web-tests"

echo "--- the WebAssembly replay tool under Node against the native one"
"$root/tests/web/same_replays.sh" "$native/tools/replay/skarrow-replay" \
  "$root/build/wasm/tools/replay/skarrow-replay.js" "$native/tests/web/same_pixels" \
  "$work/replays"

echo "--- random scripts, the WebAssembly replay tool against the native one, for a bounded time"
"$root/tests/web/differential_fuzz.sh" "$native/tools/replay/skarrow-replay" \
  "$root/build/wasm/tools/replay/skarrow-replay.js" "$native/tests/web/same_pixels" \
  "$work/differential" "${SKARROW_DIFFERENTIAL_SECONDS:-60}"

echo "--- the page in headless Chromium"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_test.js" "$root/build/web" \
  "$native/tools/replay/skarrow-replay" "$native/tests/web/same_pixels" "$work/page"

echo "--- the page around the canvas: its words, guide, buttons, loading, failures, offline"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_home_test.js" "$root/build/web" \
  "$native" "$work/home"

echo "--- the page in a portal's frame of another origin: its keys, its host never scrolled, its fit"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_frame_test.js" "$root/build/web" "$work/frame"

echo "--- the progress kept in the page"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_progress_test.js" "$root/build/web"

echo "--- the gamepad in the page"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_pad_test.js" "$root/build/web" \
  "$native/tools/replay/skarrow-replay" "$native/tests/web/same_pixels" "$work/pad"

echo "--- the page on a touch screen"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_touch_test.js" "$root/build/web" \
  "$native/tools/replay/skarrow-replay" "$native/tests/web/same_pixels" "$work/touch"

echo "--- the page in English and in French: ?lang=, its button, its memory"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_lang_test.js" "$root/build/web" \
  "$native/tools/replay/skarrow-replay" "$native/tests/web/same_pixels" "$work/lang"

echo "--- the race's buttons in the page: Chrono, Fantôme, their memory"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_race_buttons_test.js" "$root/build/web"

echo "--- the pause menu's language and race in the page: its buttons and words follow, remembered"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_menu_test.js" "$root/build/web"

echo "--- the board of runs in the page: its view, Envoyer, ?watch and ?race on a real skarrow-board"
if [ -x "$native/src/board/skarrow-board" ]; then
  NODE_PATH="$root/node_modules" node "$root/tests/web/page_board_test.js" "$root/build/web" \
    "$native/src/board/skarrow-board" "$work/board"
else
  echo "skipped: $native/src/board/skarrow-board is not built (the board group of scripts/lib/setup.sh)"
fi

echo "--- Lighthouse's performance audit of the page, as a phone and as a desktop (figures, not a check)"
NODE_PATH="$root/node_modules" node "$root/tests/web/page_lighthouse.js" "$root/build/web"
