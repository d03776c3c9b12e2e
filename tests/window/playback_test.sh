#!/usr/bin/env bash
# A short run recorded in a real window under a private Xvfb (walking, a jump, the hint menu
# opened, a click in it, closed), then played back there with --play at its recorded pace: the
# held last picture is the headless replay's, with the outcome's line on it, and any key then
# closes with the check's status (0). A copy with one frame time edited fails at its first
# failing expect, whose line shows, and closes with status 3. Esc before the end stops it with
# status 5, and so it does in a recorded stall of 1e10 s. (The long run's recording is proved by
# --play's reader headless, in record_test.sh.)
#
#   playback_test.sh GAME REPLAY CLOSE_WINDOW NOTICE_CHECK REPOSITORY
set -euo pipefail

[ $# -eq 5 ] ||
  { echo "usage: $0 GAME REPLAY CLOSE_WINDOW NOTICE_CHECK REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
replay=$(realpath "$2")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$3")
notice_check=$(realpath "$4")
repo=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=recording_lib.sh
source "$here/recording_lib.sh"

readonly kMenuX=128 kMenuY=120  # screen pixels: a click inside the hint menu

cd "$repo"  # the replays read ./Sprite, as the game does
win_start_xvfb
rec="$win_tmp/short.replay"

# --- The short run, recorded at a laptop player's pace.
win_start_app "$game" --fps 60 --record "$rec"
win_find_window
win_wait_title "$kTitle"
win_focus
hold_key d 0.5
xdotool keydown space sleep 0.3 keyup space || win_fail "xdotool jump failed"
hold_key q 0.3
press h
sleep 1.2  # the menu shown a while before the click and its close
xdotool mousemove --window "$win_window" $((kMenuX * kScale)) $((kMenuY * kScale)) click 1 ||
  win_fail "xdotool click failed"
sleep 0.3
press h
sleep 1
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "after the close: status $win_app_status"
[ "$(tail -n 1 "$rec")" = end ] || win_fail "the recording does not end with its end line"
grep -q '^mouse' "$rec" || win_fail "the recording holds no mouse line: $(head -n 20 "$rec")"
win_log "recorded $(wc -c <"$rec") bytes"

# The headless replay's last picture, and the edited copy's failing line.
sed "s|^end\$|shot $win_tmp/last.png\nend|" "$rec" >"$win_tmp/shot.replay"
"$replay" "$win_tmp/shot.replay" >"$win_tmp/replay.out" 2>&1 ||
  win_fail "the recording replays with status $?: $(cat "$win_tmp/replay.out")"
edited="$win_tmp/edited.replay"
read -r middle _ old new <<<"$(edit_frame_time "$rec" "$edited")"
[ -n "$new" ] || win_fail "the frame time could not be edited"
status=0
"$replay" "$edited" >/dev/null 2>"$win_tmp/edited.err" || status=$?
[ "$status" -eq "$kCheckFailed" ] ||
  win_fail "the edited recording (line $middle: $old to $new) gave status $status"
win_log "edited line $middle ($old to $new): $(head -n 1 "$win_tmp/edited.err")"

# --- Played in the window at its pace: the held last picture is the headless replay's, with the
# outcome's line on it; any key then closes with the check's status. The edited copy fails at its
# first failing expect, and that line shows.
played="$rec: played to its end: its frames and input, run from the start, give the trail and the state it recorded"
failing=$(head -n 1 "$win_tmp/edited.err")
while IFS='|' read -r what file status line picture; do
  win_start_app "$game" --play "$file"
  win_find_window
  win_poll "$kPlayLimit" said_line "$line" ||
    win_fail "$what: --play did not say '$line': $(head -c 2000 "$win_err")"
  if [ -n "$picture" ]; then
    shows_notice "$line" "$picture"
  else
    shows_notice "$line"
  fi
  win_focus
  press space
  win_wait_exit "$kCloseLimit"
  [ "$win_app_status" -eq "$status" ] ||
    win_fail "$what: --play ended with status $win_app_status, not $status"
  win_log "$what played in the window: its outcome shown, closed by a key with status $status"
done <<EOF_TABLE
the recording|$rec|0|$played|$win_tmp/last.png
the edited copy|$edited|$kCheckFailed|$failing|
EOF_TABLE

# --- Stopped with Esc before its end: a status of its own (5), not the failed check's (3).
win_start_app "$game" --play "$rec"
win_find_window
win_wait_title "$kTitle"
win_focus
press Escape
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq "$kPlayStopped" ] ||
  win_fail "--play stopped by Esc: status $win_app_status, not $kPlayStopped"
grep -q "stopped (Esc or a close) before the recording's end, so not checked" "$win_err" ||
  win_fail "--play stopped by Esc says: $(cat "$win_err")"
win_log "stopped by Esc: status $kPlayStopped: $(cat "$win_err")"

# --- A recorded stall of 1e10 s (past what the clock's nanoseconds hold): --play waits in it,
# and Esc still stops it (under the sanitizers, no overflow on the way).
stall=("frames 5" "frame 1e10" "frames 5")
trail=$(printf '%s\n' "${stall[@]}" "print trail" | "$replay" /dev/stdin | sed -n 's/^trail=//p')
printf '%s\n' "recording 1" "${stall[@]}" "expect trail $trail" "end" >"$win_tmp/stall.replay"
win_start_app "$game" --play "$win_tmp/stall.replay"
win_find_window
win_focus
sleep 1  # into the stall: its frame runs once it has been waited out, so no title comes
win_app_alive || win_fail "--play of a stall ended by itself: $(cat "$win_err")"
press Escape
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq "$kPlayStopped" ] ||
  win_fail "--play of a stall, Esc: status $win_app_status: $(cat "$win_err")"
win_log "a stall of 1e10 s played, stopped by Esc: status $kPlayStopped"
echo "PASS"
