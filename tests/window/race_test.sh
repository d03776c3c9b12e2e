#!/usr/bin/env bash
# The race in a real window under a private Xvfb: --ghost with no best run yet says so; with the
# committed playthrough as the best it says, once it is proved beside the game, that its ghost
# races; with a best run edited in one key it says in one line that the best does not check, as
# it does for a best run holding a shot (which writes nothing) and for a tiny one that claims ten
# million frames; a best that takes minutes of frames to prove holds back neither the window nor
# its close. Every run is recorded (last-run.replay in the data folder, or the --record file),
# replays to its proved time, and an unfinished run never touches the best.
#
#   race_test.sh GAME REPLAY CLOSE_WINDOW REPOSITORY
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 GAME REPLAY CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
replay=$(realpath "$2")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$3")
repo=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly kCloseLimit=5  # seconds from a close to the program's end
readonly kWalk=0.4      # seconds of D held: the run's time starts

cd "$repo"
win_start_xvfb
export XDG_DATA_HOME="$win_tmp/data"
folder="$XDG_DATA_HOME/skarrow-cave"

said() { grep -q -- "$1" "$win_err"; }

# race NOTE_PATTERN ARGS...: a short run with the timer, closed as a user closes once its stderr
# holds a line matching NOTE_PATTERN (the best is proved beside the game, so its line may come
# after the window); none but that one (none for an empty one).
race() {
  local note=$1
  shift
  win_start_app "$game" "$@"
  win_find_window
  win_key_down d
  sleep "$kWalk"
  win_key_up d
  [ -z "$note" ] || win_poll "$WIN_LIMIT" said "$note" || win_fail "no line '$note' on stderr"
  win_close_as_user
  win_wait_exit "$kCloseLimit"
  [ "$win_app_status" -eq 0 ] || win_fail "status $win_app_status"
  if [ -n "$note" ]; then
    grep -q -- "$note" "$win_err" || win_fail "no line '$note' on stderr"
  else
    ! grep -v "no sound" "$win_err" | grep -q . || win_fail "unexpected lines on stderr"
  fi
}

# A recording that replays to a proved time: every split unreached, status 0.
proves_time() {
  local out
  out=$("$replay" --time "$1") || win_fail "--time $1: status $?"
  [ "$(grep -c -- '-:--.---' <<<"$out")" -eq 4 ] || win_fail "--time $1 printed: $out"
}

win_log "no best run yet"
race "no best run yet to race" --ghost
[ -f "$folder/last-run.replay" ] || win_fail "the run was not recorded in $folder"
proves_time "$folder/last-run.replay"
[ ! -e "$folder/best.replay" ] || win_fail "an unfinished run became the best"

win_log "the committed playthrough as the best"
cp tests/timer/playthrough_run.replay "$folder/best.replay"
race "is proved, total 1:05.850: its ghost races from here" --ghost --record "$win_tmp/mine.replay"
[ "$(grep -v "no sound" "$win_err" | grep -c .)" -eq 1 ] || win_fail "more than the proof's line"
proves_time "$win_tmp/mine.replay"
cmp -s tests/timer/playthrough_run.replay "$folder/best.replay" || win_fail "the best changed"

win_log "a best run edited in one key"
sed '0,/^down D$/s//down RIGHT/' tests/timer/playthrough_run.replay >"$folder/best.replay"
race "best.replay does not check: line [0-9]*: expected" --timer
[ "$(grep -c . "$win_err" | tr -d ' ')" -ge 1 ] || win_fail "no line on stderr"
[ ! -e "$folder/best.replay.tmp" ] || win_fail "a temporary file was left"
win_log "a best run that would write a file"
printf 'a file of the player\x27s\n' >"$win_tmp/victim.txt"
sed "0,/^frames 59\$/s||frames 59\nshot $win_tmp/victim.txt|" tests/timer/playthrough_run.replay \
  >"$folder/best.replay"
race "best.replay does not check: line 6: a recording played back holds only what the recorder" \
  --ghost
grep -qx "a file of the player's" "$win_tmp/victim.txt" || win_fail "the best run wrote a file"

win_log "a tiny best run that claims ten million frames"
{
  printf 'recording 1\nframe 0.016666668\n'
  for _ in $(seq 100); do echo "frames 99999"; done
  printf 'expect trail 0123456789abcdef\nend\n'
} >"$folder/best.replay"
race "best.replay does not check: line 7: refused before any frame: the recording runs more" \
  --ghost
win_log "a best run that takes an hour of frames to prove"
# Within the bounds (3 500 000 frames of 1 ms, seconds of proof): the window comes before the
# proof has said anything, and a close stops the proof, which then says nothing.
printf 'recording 1\nframe 0.001\nframes 3499999\nexpect trail 0123456789abcdef\nend\n' \
  >"$folder/best.replay"
win_start_app "$game" --ghost
win_find_window
! said "does not check" || win_fail "the best was proved before the window came"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "status $win_app_status"
! grep -v "no sound" "$win_err" | grep -q . || win_fail "unexpected lines on stderr"
win_log "PASS"
