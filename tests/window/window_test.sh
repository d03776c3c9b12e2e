#!/usr/bin/env bash
# The demo in a real window under a private Xvfb: size, title, keys, mouse through the letterbox,
# the screenshot against the engine's own picture, resizing, and a user's close.
#
#   window_test.sh DEMO SAME_PICTURE CLOSE_WINDOW
set -euo pipefail
# shellcheck source-path=SCRIPTDIR

[ $# -eq 3 ] || { echo "usage: $0 DEMO SAME_PICTURE CLOSE_WINDOW" >&2; exit 2; }
demo=$1
same_picture=$2
export WIN_CLOSE_HELPER=$3
here=$(cd "$(dirname "$0")" && pwd)
export WIN_SCREEN=2100x1980x24  # room for the largest window, 8 x the screen
source "$here/lib.sh"

readonly kTitle="Window Demo - Test"
readonly kPictureW=1024  # window pixels
readonly kPictureH=960
readonly kPixelSize=4    # window pixels per screen pixel
readonly kLoadSeconds=3  # long enough to see the window before any frame has run
readonly kCloseLimit=2   # seconds from a user's close to the program's end
readonly kHoldSeconds=1.5  # longer than Xvfb's auto-repeat delay of about 0.6 s
readonly kScreenW=256    # screen pixels
readonly kScreenH=240
readonly kMultiples="1 2 3 5 8"  # whole multiples checked pixel for pixel; 8 is the largest

# --- No display: one line on stderr, status 1, no frame run.
win_log "no display"
nodisplay_out=$(mktemp)
nodisplay_err=$(mktemp)
nodisplay_status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
  timeout 60 "$demo" >"$nodisplay_out" 2>"$nodisplay_err" || nodisplay_status=$?
nodisplay_lines=$(wc -l <"$nodisplay_err")
nodisplay_text=$(cat "$nodisplay_err")
nodisplay_stdout=$(cat "$nodisplay_out")
rm -f "$nodisplay_out" "$nodisplay_err"
[ "$nodisplay_status" -eq 1 ] || win_fail "with no display: status expected 1, got $nodisplay_status"
if [ "$nodisplay_lines" -ne 1 ] || [ -z "$nodisplay_text" ]; then
  win_fail "with no display: expected one line on stderr, got $nodisplay_lines: '$nodisplay_text'"
fi
[ -z "$nodisplay_stdout" ] ||
  win_fail "with no display: the demo ran anyway: '$nodisplay_stdout'"
win_log "no display: '$nodisplay_text'"

win_start_xvfb

# --- A close while OnUserCreate still loads: no frame, OnUserDestroy, status 0.
win_log "close while loading"
DEMO_LOAD_SECONDS=$((kLoadSeconds * 2)) win_start_app "$demo"
win_find_window
win_close_as_user
win_wait_exit "$WIN_LIMIT"
[ "$win_app_status" -eq 0 ] || win_fail "close while loading: status expected 0, got $win_app_status"
[ -n "$(win_line_number destroyed)" ] || win_fail "close while loading: OnUserDestroy did not run"
[ -z "$(win_line_number "frame 1")" ] || win_fail "close while loading: a frame ran after the close"

# --- The program's own stop: an OnUserUpdate that returns false ends it, status 0.
win_log "stop from OnUserUpdate"
DEMO_LOAD_SECONDS=0 win_start_app "$demo"
win_find_window
win_wait_line "frame 1" >/dev/null
win_send_key End
win_wait_exit "$WIN_LIMIT"
[ "$win_app_status" -eq 0 ] || win_fail "stop from OnUserUpdate: status expected 0, got $win_app_status"
[ -n "$(win_line_number destroyed)" ] || win_fail "stop from OnUserUpdate: OnUserDestroy did not run"

# --- The main run.
shot="$win_tmp/shot.png"
picture="$win_tmp/picture.png"
DEMO_LOAD_SECONDS=$kLoadSeconds DEMO_PICTURE="$picture" DEMO_PICTURE_MULTIPLES="$kMultiples" \
  win_start_app "$demo"
win_find_window

title=$(win_title)
[ -z "$title" ] || win_fail "the title is '$title' before the first second of frames"
size=$(win_size)
[ "$size" = "$kPictureW $kPictureH" ] ||
  win_fail "window size expected $kPictureW $kPictureH, got $size"

win_wait_line created >/dev/null
win_wait_title "$kTitle"
win_log "title '$kTitle'"

win_focus
win_wait_line "focus 1" >/dev/null

# A held key: pressed, then held in a later frame, then released.
win_key_down a
pressed=$(win_wait_line "pressed A")
held=$(win_wait_line "held A" "$pressed")
# Hold it as a user would, past the X server's auto-repeat delay: repeats are no new presses.
sleep "$kHoldSeconds"
win_key_up a
released=$(win_wait_line "released A" "$held")
presses=$(awk -v last="$released" 'NR <= last && $0 == "pressed A"' "$win_out" | wc -l)
[ "$presses" -eq 1 ] || win_fail "one held key A gave $presses presses (auto-repeat counted?)"
win_log "key A: pressed, held, released"

# A key named by its layout: Left arrow and Escape as whole presses.
win_send_key Left
win_wait_line "pressed LEFT" >/dev/null
win_send_key Escape
win_wait_line "pressed ESCAPE" >/dev/null

# The pointer in screen pixels: window pixel / pixel size.
win_mouse_move $((10 * kPixelSize + 1)) $((20 * kPixelSize + 3))
win_wait_line "mouse 10 20" >/dev/null

# The screenshot is the frame's picture, pixel for pixel.
win_send_key F2
win_wait_line "saved $picture" >/dev/null
win_screenshot "$shot" || win_fail "import could not take a screenshot"
"$same_picture" "$shot" "$picture" || win_fail "the screenshot differs from the engine's picture"

# Wider than the picture: bars left and right, the picture centred at its own size.
wide_w=$((kPictureW + 2 * 128))
win_resize "$wide_w" "$kPictureH"
same_with_bars() { win_screenshot "$shot" && "$same_picture" "$shot" "$picture" 128 0 >/dev/null; }
if ! win_poll "$WIN_LIMIT" same_with_bars; then
  "$same_picture" "$shot" "$picture" 128 0 || true
  win_fail "after a resize to $wide_w x $kPictureH the picture is not centred between black bars"
fi
win_mouse_move $((128 + 30 * kPixelSize + 2)) $((40 * kPixelSize + 3))
win_wait_line "mouse 30 40" >/dev/null
win_mouse_move 5 $((40 * kPixelSize + 3))  # over the left bar: the screen's left edge
win_wait_line "mouse 0 40" >/dev/null

# Half the size: the picture shrinks to fill it and the pointer still maps to screen pixels.
win_resize $((kPictureW / 2)) $((kPictureH / 2))
win_mouse_move $((50 * kPixelSize / 2 + 1)) $((60 * kPixelSize / 2 + 1))
win_wait_line "mouse 50 60" >/dev/null
win_log "resized: bars, centring and the pointer"

# Every whole multiple: a window a little larger than k times the screen shows the picture at
# k x, centred, pixel for pixel the engine's picture composed at that size (texts included), and
# the pointer maps through it. The largest, 8 x, fills the largest window.
xdotool windowmove "$win_window" 0 0 || win_fail "xdotool windowmove failed"  # all on the screen
for k in $kMultiples; do
  pad_x=100
  pad_y=60
  [ "$k" -lt 8 ] || { pad_x=0; pad_y=0; }
  win_resize $((kScreenW * k + pad_x)) $((kScreenH * k + pad_y))
  at_multiple() {
    win_screenshot "$shot" &&
      "$same_picture" "$shot" "$picture.$k.png" $((pad_x / 2)) $((pad_y / 2)) >/dev/null
  }
  if ! win_poll "$WIN_LIMIT" at_multiple; then
    "$same_picture" "$shot" "$picture.$k.png" $((pad_x / 2)) $((pad_y / 2)) || true
    win_fail "at $k x the window does not show the engine's picture at that size"
  fi
  mx=$((10 + k))
  my=$((20 + k))
  win_mouse_move $((pad_x / 2 + mx * k + k - 1)) $((pad_y / 2 + my * k))
  win_wait_line "mouse $mx $my" >/dev/null
  win_log "$k x: the picture pixel for pixel, the pointer on screen pixel $mx $my"
done

# A user's close: status 0 within the limit, after OnUserDestroy.
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "after a user's close: status expected 0, got $win_app_status"
[ -n "$(win_line_number destroyed)" ] || win_fail "after a user's close: OnUserDestroy did not run"
win_log "closed with status 0"
echo "PASS"
