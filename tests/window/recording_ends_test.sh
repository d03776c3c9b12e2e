#!/usr/bin/env bash
# How a recording made in a real window under a private Xvfb ends, besides a close: runs recorded
# until SIGINT, SIGTERM and SIGHUP end complete; a FIFO whose reader leaves is said in one line
# and the game plays on; a run in English keeps its language; a recording whose disk fills says so
# on the window for a few seconds, as on stderr.
#
#   recording_ends_test.sh GAME REPLAY SAME_PICTURE CLOSE_WINDOW NOTICE_CHECK REPOSITORY
set -euo pipefail

[ $# -eq 6 ] ||
  { echo "usage: $0 GAME REPLAY SAME_PICTURE CLOSE_WINDOW NOTICE_CHECK REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
replay=$(realpath "$2")
same_picture=$(realpath "$3")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$4")
notice_check=$(realpath "$5")
repo=$(realpath "$6")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=recording_lib.sh
source "$here/recording_lib.sh"

readonly kFlushWait=1.3     # seconds: past the recording's flush period of 1 s of play
readonly kNoticeGone=9      # seconds: past the 6 s of frames a failed write's notice stays

cd "$repo"  # the replays read ./Sprite, as the game does
win_start_xvfb

# --- A recording ended by a signal is complete: the hang-up of a closed terminal too.
for signal in INT TERM HUP; do
  sig_rec="$win_tmp/signal.$signal.replay"
  # A job started in the background ignores SIGINT from birth, which the game respects (as under
  # nohup); a player's Ctrl+C reaches a program in the foreground with the default handling.
  win_start_app env --default-signal=INT,TERM,HUP "$game" --record "$sig_rec"
  win_find_window
  win_wait_title "$kTitle"
  win_focus
  hold_key d 0.4
  kill -s "$signal" "$win_app_pid"
  win_wait_exit "$kCloseLimit"
  [ "$win_app_status" -eq 0 ] || win_fail "SIG$signal: status $win_app_status"
  [ "$(tail -n 1 "$sig_rec")" = end ] || win_fail "SIG$signal: the recording has no end"
  "$replay" "$sig_rec" >"$win_tmp/signal.out" 2>&1 ||
    win_fail "SIG$signal: the recording replays with status $?: $(cat "$win_tmp/signal.out")"
  win_log "SIG$signal: a complete recording, replayed to status 0"
done

# --- A recording into a FIFO whose reader leaves after the opening lines: one line on stderr
# when the write fails, the game plays on, the close ends it with status 1 (a recording that
# could not be written) and says nothing more.
fifo="$win_tmp/reader.fifo"
mkfifo "$fifo"
head -n 3 <"$fifo" >"$win_tmp/head.out" &
reader=$!
win_start_app "$game" --record "$fifo"
win_find_window
win_wait_title "$kTitle"
win_focus
wait "$reader" || win_fail "the FIFO's reader failed"
hold_key d "$kFlushWait"  # past a flush: the write that finds the reader gone
sleep 0.5
win_app_alive || win_fail "the game ended when its FIFO's reader left"
hold_key a 0.3
win_app_alive || win_fail "the game did not play on"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 1 ] || win_fail "FIFO: status $win_app_status, not 1"
said=$(grep -c . "$win_err" || true)
grep -q "cannot write the recording $fifo: Broken pipe; it ends here, cut, and the game plays on" \
  "$win_err" || win_fail "FIFO: no line on the broken pipe: $(cat "$win_err")"
[ "$said" -eq 1 ] || win_fail "FIFO: $said lines on stderr, not one: $(cat "$win_err")"
[ "$(wc -l <"$win_tmp/head.out")" -eq 3 ] || win_fail "FIFO: the reader got no opening lines"
win_log "FIFO whose reader left: $(cat "$win_err")"

# --- A run in English keeps its language: the recording says so before its first frame, and its
# replay draws the window's English menu and line.
en_rec="$win_tmp/english.replay"
win_start_app "$game" --lang en --record "$en_rec"
win_find_window
win_wait_title "$kTitle"
win_focus
press h
sleep 1.5
win_screenshot "$win_tmp/english-window.png" || win_fail "no screenshot of the English window"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "--lang en: status $win_app_status"
[ "$(grep -v '^#' "$en_rec" | sed -n 2p)" = "lang en" ] ||
  win_fail "the English recording does not start in English: $(head -n 4 "$en_rec")"
grep -q '^lang' "$win_tmp/signal.INT.replay" && win_fail "a French recording has a lang line"
sed "s|^end\$|print text\nshot $win_tmp/english-replay.png\nend|" "$en_rec" >"$win_tmp/english-shot.replay"
"$replay" "$win_tmp/english-shot.replay" >"$win_tmp/english.out" ||
  win_fail "the English recording replays with status $?"
grep -q ',You have no Skarrow Coin\.$' "$win_tmp/english.out" ||
  win_fail "the replay drew no English menu line: $(cat "$win_tmp/english.out")"
"$same_picture" "$win_tmp/english-window.png" "$win_tmp/english-replay.png" ||
  win_fail "the English window's picture differs from its replay's"
win_log "--lang en: recorded with lang en, replayed to the window's English menu"
# --- A disk that fills during the recording (a file size limit, its signal ignored, as a full
# disk gives): the failed write is said on stderr and, for a few seconds of frames, on the
# window; the game plays on, and the close ends with status 1.
full_rec="$win_tmp/full.replay"
# shellcheck disable=SC2016  # expanded by the inner shell
win_start_app bash -c 'ulimit -f 4; trap "" XFSZ; exec "$0" --record "$1"' "$game" "$full_rec"
win_find_window
win_wait_title "$kTitle"
win_focus
hold_key d 0.5
win_poll "$WIN_LIMIT" grep -q "cannot write the recording" "$win_err" ||
  win_fail "a full disk is not said: $(cat "$win_err")"
said=$(sed -n 's/^[^:]*: \(cannot write the recording .*\)$/\1/p' "$win_err")
[[ "$said" == *"File too large; it ends here, cut, and the game plays on" ]] ||
  win_fail "a full disk is said as: $(cat "$win_err")"
shows_notice "$said"
win_log "a full disk, said on the window: $said"
sleep "$kNoticeGone"
win_screenshot "$win_tmp/gone.png" || win_fail "no screenshot after the notice"
"$notice_check" "$win_tmp/gone.png" "$said" >/dev/null &&
  win_fail "the full disk's notice still shows $kNoticeGone s later"
win_app_alive || win_fail "the game ended on a full disk"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 1 ] || win_fail "full disk: status $win_app_status, not 1"
win_log "the notice gone after a few seconds; closed with status 1"
echo "PASS"
