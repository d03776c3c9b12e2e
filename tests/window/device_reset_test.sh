#!/usr/bin/env bash
# The renderer's device lost and reset in the middle of play, under a private Xvfb: the window
# makes its screen texture again and shows the engine's picture, both while the player's devices
# drive the frames (the demo) and while a recording does (the game's --play), and each program
# still closes with status 0 and nothing on stderr. The loss comes from LOST_DEVICE_AT
# (failing_renderer.c), preloaded beside whatever is preloaded already.
#
#   device_reset_test.sh GAME DEMO FAILING_RENDERER SAME_PICTURE CLOSE_WINDOW REPLAY NOTICE_CHECK
#                        REPOSITORY
set -euo pipefail

[ $# -eq 8 ] ||
  { echo "usage: $0 GAME DEMO FAILING_RENDERER SAME_PICTURE CLOSE_WINDOW REPLAY NOTICE_CHECK REPOSITORY" >&2; exit 2; }
# Absolute, since the game runs from the repository (its pictures are in Sprite/).
game=$(realpath "$1")
demo=$(realpath "$2")
shim=$(realpath "$3")
same_picture=$(realpath "$4")
export WIN_CLOSE_HELPER=$5
replay=$(realpath "$6")
notice_check=$(realpath "$7")
repo=$(realpath "$8")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly kLostAt=20        # the present after which the device is lost
readonly kAfterLoss=1      # seconds of frames after the loss before the picture is checked
readonly kCloseLimit=20    # seconds for a closed window's program to end

win_start_xvfb
cd "$repo"
# start_losing PROGRAM ARGS...: started with the device lost after present kLostAt.
start_losing() { LOST_DEVICE_AT=$kLostAt LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD:}$shim" win_start_app "$@"; }

# close_cleanly WHAT: the user closes the window; status 0 and no line on stderr.
close_cleanly() {
  win_close_as_user
  win_wait_exit "$kCloseLimit"
  if [ "$win_app_status" -ne 0 ] || [ -s "$win_err" ]; then
    win_fail "$1: after the device reset, status $win_app_status (expected 0) and stderr: $(head -c 2000 "$win_err")"
  fi
}

# shows_picture PICTURE WHAT [NOTICE]: the window comes to show PICTURE, pixel for pixel, with
# the program's NOTICE line on it when one is given.
shows_picture() {
  local shot="$win_tmp/shot.png"
  local check=("$same_picture" "$shot" "$1")
  [ $# -lt 3 ] || check=("$notice_check" "$shot" "$3" "$1")
  same() { win_screenshot "$shot" && "${check[@]}" >/dev/null; }
  if ! win_poll "$WIN_LIMIT" same; then
    "${check[@]}" || true
    win_fail "after the device reset the window does not show $2"
  fi
}

# --- The demo, on the player's devices: its picture saved after the loss is the one shown.
picture="$win_tmp/demo.png"
DEMO_LOAD_SECONDS=0 DEMO_PICTURE="$picture" start_losing "$demo"
win_find_window
sleep "$kAfterLoss"
win_app_alive || win_fail "the demo ended after the device reset: $(head -c 2000 "$win_err")"
win_send_key F2
win_wait_line "saved $picture" >/dev/null
shows_picture "$picture" "the demo's picture"
close_cleanly "the demo"
win_log "demo: the picture after the device reset, then status 0"

# --- The game playing a recording: its last picture is the headless replay's.
rec="$win_tmp/walk.replay"
walk=("frames 30" "down D" "frames 60" "up D" "frames 30")
# A recording's check ends with its trail, computed here by the tool over the same frames.
trail=$(printf '%s\n' "${walk[@]}" "print trail" | "$replay" /dev/stdin | sed -n 's/^trail=//p')
[ -n "$trail" ] || win_fail "no trail printed for the walk"
printf '%s\n' "recording 1" "${walk[@]}" "expect trail $trail" "end" >"$rec"
sed "s|^end\$|shot $win_tmp/last.png\nend|" "$rec" >"$win_tmp/last.replay"
"$replay" "$win_tmp/last.replay" >/dev/null || win_fail "the recording does not replay headless"
start_losing "$game" --play "$rec"
win_find_window
played="$rec: played to its end: its frames and input, run from the start, give the trail and the state it recorded"
win_wait_line "$played" >/dev/null
shows_picture "$win_tmp/last.png" "the headless replay's last picture with the outcome" "$played"
close_cleanly "the game's --play"
win_log "--play: the last picture after the device reset, then status 0"
echo "PASS"
