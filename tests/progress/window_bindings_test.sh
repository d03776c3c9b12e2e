#!/usr/bin/env bash
# Keys rebound in settings.txt, in the real window under Xvfb: with "bind jump K", Space no longer
# jumps and K does; the run's recording starts with its bind line and checks in the replay tool,
# which has the key table and no settings.
#
#   window_bindings_test.sh GAME REPLAY CLOSE_WINDOW REPOSITORY
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 GAME REPLAY CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
replay=$(realpath "$2")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$3")
repo=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=../window/recording_lib.sh
source "$here/../window/recording_lib.sh"

readonly kJumpHold=0.3  # seconds a jump key is held

cd "$repo"
win_start_xvfb
export XDG_DATA_HOME="$win_tmp/data"
folder="$XDG_DATA_HOME/skarrow-cave"
mkdir -p "$folder"
printf 'skarrow-cave settings 1\nmuted 1\nfullscreen 0\nbind jump K\n' >"$folder/settings.txt"
rec="$win_tmp/run.replay"
rec_file=$rec

win_start_app "$game" --fps 60 --new --record "$rec"
win_find_window
win_wait_title "$kTitle"
win_focus
settle

# Space is no longer a jump: the explorer stays on the floor through its hold.
xdotool keydown space sleep "$kJumpHold" || win_fail "xdotool keydown space failed"
read_state
xdotool keyup space || win_fail "xdotool keyup space failed"
[ "$(field bPlayerOnGround)" = 1 ] || win_fail "Space jumped with jump bound to K alone"
settle
# K is: the explorer leaves the floor.
xdotool keydown k sleep "$kJumpHold" || win_fail "xdotool keydown k failed"
read_state
xdotool keyup k || win_fail "xdotool keyup k failed"
[ "$(field bPlayerOnGround)" = 0 ] || win_fail "K did not jump (y $(field fPlayerPosY))"
settle
win_log "K jumps, Space does not"

win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "the game exited $win_app_status: $(cat "$win_err")"
grep -qx 'bind jump K' "$rec" || win_fail "the recording has no bind line: $(head -n 5 "$rec")"
"$replay" "$rec" >"$win_tmp/replayed" 2>&1 ||
  win_fail "the recording does not check without the binding: $(tail -n 3 "$win_tmp/replayed")"
grep -qx 'bind jump K' "$folder/settings.txt" || win_fail "the binding was not kept"
win_log "the recording checks in the replay tool, with the key table"
