# Sourced by scripts/web, scripts/test and scripts/bench: the npm packages of the browser tests,
# the WebAssembly build (the page and the replay tool) and a local server for the page.
# shellcheck shell=bash

# npm ci from the committed lock file, unless node_modules was installed from this very lock.
skarrow_npm_ci() {
  local root=$1 stamp=$1/node_modules/.skarrow-installed-lock
  cmp -s "$root/package-lock.json" "$stamp" && return 0
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$root/package-lock.json" "$stamp"
}

# skarrow_web_build ROOT JOBS: the page into ROOT/build/web, the replay tool into
# ROOT/build/wasm/tools/replay/skarrow-replay.js.
skarrow_web_build() {
  local root=$1 jobs=$2
  # Debian's emscripten finds its JavaScript optimizer's parser (acorn) there.
  export NODE_PATH=/usr/share/nodejs
  # emcmake echoes the command it runs on stderr; only real messages are left there.
  emcmake cmake -S "$root" -B "$root/build/wasm" -DCMAKE_BUILD_TYPE=Release \
    -DSKARROW_WEB_DIR="$root/build/web" >/dev/null 2> >(grep -v '^configure: ' >&2)
  cmake --build "$root/build/wasm" -j "$jobs"
}
