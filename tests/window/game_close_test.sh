#!/usr/bin/env bash
# The game's window closed by the user at any moment, twenty times: while it still loads its
# pictures, and at random moments of play, some with keys held or an overlay open. Every run must
# end with status 0 within 2 s of the close. FIRST and LAST choose the runs this start makes (1 to
# 20 by default), so that two tests share them; each run closes at the same moment whichever
# start makes it.
#
#   game_close_test.sh GAME CLOSE_WINDOW MAKE_BAD_IMAGE REPOSITORY [FIRST LAST]
set -euo pipefail

[ $# -eq 4 ] || [ $# -eq 6 ] ||
  { echo "usage: $0 GAME CLOSE_WINDOW MAKE_BAD_IMAGE REPOSITORY [FIRST LAST]" >&2; exit 2; }
# Absolute, since the game runs from other working directories.
game=$(realpath "$1")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$2")
make_bad_image=$(realpath "$3")
repo=$(realpath "$4")
first=${5:-1}
last=${6:-20}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly kRuns=20
readonly kLoadingRuns=5     # the first runs close while the pictures still load
readonly kCloseLimit=2      # seconds from a user's close to the program's end
readonly kMostPlayMs=3000   # the latest moment of play to close at, milliseconds
readonly kSeed=20240611     # the moments and the keys are the same on every run of the test
# A never-drawn picture made large, so that loading lasts some hundredths of a second (more
# under a sanitizer) and a close sent as soon as the window shows arrives while it loads.
readonly kSlowImages="Sky.png"
readonly kQuickLook=0.005  # seconds between two looks for the window in the loading runs

[ -d "$repo/Sprite" ] || { echo "no Sprite folder in $repo" >&2; exit 1; }

win_start_xvfb

slow="$win_tmp/slow"
mkdir -p "$slow"
cp -r "$repo/Sprite" "$slow/Sprite"
for file in $kSlowImages; do
  "$make_bad_image" large "$repo/Sprite/$file" "$slow/Sprite/$file" ||
    win_fail "could not make a large $file"
done

if [ "$first" -lt 1 ] || [ "$last" -gt "$kRuns" ] || [ "$first" -gt "$last" ]; then
  win_fail "runs $first to $last: not within 1 to $kRuns"
fi
RANDOM=$kSeed
# The draws of the runs before the first (two for each run in play) are made and dropped.
for run in $(seq 1 $((first - 1))); do
  [ "$run" -le "$kLoadingRuns" ] || : $RANDOM $RANDOM
done
for run in $(seq "$first" "$last"); do
  if [ "$run" -le "$kLoadingRuns" ]; then
    cd "$slow"
    win_start_app "$game"
    WIN_POLL_STEP=$kQuickLook win_find_window
    what="while loading"
  else
    cd "$repo"
    win_start_app "$game"
    win_find_window
    win_focus
    wait_ms=$((RANDOM % kMostPlayMs))
    what="after $wait_ms ms"
    case $((RANDOM % 4)) in
      0) ;;
      1)
        xdotool keydown d || win_fail "xdotool keydown d failed"
        what="$what, D held"
        ;;
      2)
        xdotool keydown space || win_fail "xdotool keydown space failed"
        what="$what, jumping"
        ;;
      3)
        # The hint menu opens once the player has fallen to the floor and has control.
        sleep 0.8
        xdotool key h || win_fail "xdotool key h failed"
        what="$what, hint menu"
        ;;
    esac
    sleep "$(awk -v ms="$wait_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
  fi
  closed_at=$EPOCHREALTIME
  win_close_as_user
  win_wait_exit "$kCloseLimit"
  took=$(awk -v a="$closed_at" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  [ "$win_app_status" -eq 0 ] ||
    win_fail "run $run, closed $what: status expected 0, got $win_app_status"
  win_log "run $run, closed $what: status 0 in $took s"
  # Keys held at the close stay down in the X server: let them go before the next run.
  xdotool keyup d keyup space 2>/dev/null || true
done
echo "PASS"
