#!/usr/bin/env bash
# A run recorded in a real window under a private Xvfb, driven as a player would with xdotool:
# walk, jump, take lamp 1, buy a hint in the menu, open the chest, close. The recording then
# replays headless to status 0, twice to the same bytes and pictures; an edited frame time fails
# its check at the first expect that no longer holds; a cut copy plays up to its cut and says so;
# --play shows it in the window at its pace, ending on the headless replay's last picture with the
# outcome's line on it, where any key closes with the check's status (0, or 3 for the edited
# copy, whose failing line shows); Esc before the end stops it with status 5. A recording whose
# disk fills says so on the window for a few seconds, as on stderr. Runs recorded until
# SIGINT, SIGTERM and SIGHUP end complete; a FIFO whose reader leaves is said in one line and the
# game plays on.
#
#   record_test.sh GAME REPLAY SAME_PICTURE CLOSE_WINDOW NOTICE_CHECK REPOSITORY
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

readonly kTitle="Skarrow Cave - Bellweir Project"
readonly kCheckFailed=3     # the replay tool's status for an expect that does not hold
readonly kFlushWait=1.3     # seconds: past the recording's flush period of 1 s of play
readonly kCloseLimit=5      # seconds from a close or a signal to the program's end
readonly kPlayLimit=120     # seconds for --play to reach the end of the recording
readonly kScale=4           # window pixels per screen pixel at the window's first size
readonly kWalkSpeed=8       # cells/s, near the walking speed: how far a short hold goes
readonly kAttempts=12       # tries at lamp 1 (each a step or a jump), or steps down the ledges
readonly kLedgeStep=0.12    # seconds: a step right on the floor of row 5, far from its edge
readonly kLedgeNudge=0.03   # seconds: a step right near an edge
readonly kLedgeNear=4.8     # cells: where the floor of row 5 ends, less a step's glide
# Lamp 1 is taken from under it: the player's x from 3.88 to 4.44 cells, jumping from the floor.
readonly kLampLeft=3.88 kLampRight=4.44 kLampAim=4.16
readonly kHintButtonX=90 kHintButtonY=165  # screen pixels: the first hint's button in the menu
readonly kNoticeGone=9      # seconds: past the 6 s of frames a failed write's notice stays

cd "$repo"  # the replays read ./Sprite, as the game does
win_start_xvfb
rec="$win_tmp/run.replay"

# The game's state as the recording holds it so far: its whole lines, replayed headless, then a
# print. The replay reports the missing end (a failed check) after printing.
state=""
read_state() {
  sleep "$kFlushWait"
  local lines so_far="$win_tmp/so_far.replay"
  lines=$(tr -dc '\n' <"$rec" | wc -c)
  head -n "$lines" "$rec" >"$so_far"
  echo "print fPlayerPosX fPlayerPosY bPlayerOnGround nCoins bCoinPopupOpen bHintPanelOpen" \
    "bMenuOpen nHintsUnlocked nChestRow" >>"$so_far"
  state=$("$replay" "$so_far" 2>/dev/null) || true
  [ -n "$state" ] || win_fail "the recording so far gives no state: $(tail -n 3 "$so_far")"
}
field() { sed -n "s/^$1=//p" <<<"$state"; }

# Reads the state until the player stands on the floor at the same place twice in a row.
settle() {
  local before="" now
  for _ in $(seq 1 10); do
    read_state
    now="$(field fPlayerPosX) $(field fPlayerPosY) $(field bPlayerOnGround)"
    [ "$now" = "$before" ] && [ "$(field bPlayerOnGround)" = 1 ] && return 0
    before=$now
  done
  win_fail "the player did not come to rest (last at $now)"
}

# hold_key KEY SECONDS: one xdotool call, so that no program start lengthens a short hold.
hold_key() {
  xdotool keydown "$1" sleep "$2" keyup "$1" || win_fail "xdotool hold of $1 failed"
}
press() { xdotool key "$1" || win_fail "xdotool key $1 failed"; }
between() { awk -v x="$1" -v a="$2" -v b="$3" 'BEGIN { exit !(x >= a && x <= b) }'; }
# Seconds to hold a walking key to go from x to the aim, at the walking speed scaled by a factor.
hold_for() { awk -v x="$1" -v aim="$2" -v v="$kWalkSpeed" -v f="$3" \
  'BEGIN { d = aim - x; if (d < 0) d = -d; printf "%.3f", f * d / v }'; }

# --- The recorded run.
win_log "recording into $rec"
# At a laptop player's pace: the test steers by replaying the recording so far, again and again,
# and at the uncapped rate (hundreds of frames a second) those replays alone took minutes, and
# many more under the sanitizers.
win_start_app "$game" --fps 60 --record "$rec"
win_find_window
win_wait_title "$kTitle"
win_focus
settle
win_log "at rest at x $(field fPlayerPosX), y $(field fPlayerPosY)"

# Walk and jump under lamp 1, take it near the top of the jump.
x=$(field fPlayerPosX)
hold_key d "$(hold_for "$x" "$kLampAim" 0.8)"
taken=""
for attempt in $(seq 1 "$kAttempts"); do
  settle
  x=$(field fPlayerPosX)
  if ! between "$x" "$kLampLeft" "$kLampRight"; then
    key=d
    between "$x" "$kLampAim" 1000 && key=q
    win_log "attempt $attempt: at x $x, $key held"
    hold_key "$key" "$(hold_for "$x" "$kLampAim" 1)"
    continue
  fi
  win_log "attempt $attempt: at x $x, jump and E"
  xdotool keydown space || win_fail "xdotool keydown space failed"
  sleep 0.4
  for _ in 1 2 3 4; do
    press e
    sleep 0.08
  done
  xdotool keyup space || win_fail "xdotool keyup space failed"
  read_state
  if [ "$(field nCoins)" = 1 ]; then
    taken=$attempt
    break
  fi
  # A missed jump may have opened the hint sign's panel instead: close it.
  if [ "$(field bHintPanelOpen)" = 1 ]; then press Escape; fi
done
[ -n "$taken" ] || win_fail "lamp 1 not taken in $kAttempts attempts"
win_log "lamp 1 taken (attempt $taken)"

# The coin popup closes with E once it has been shown a while.
for _ in 1 2 3; do
  [ "$(field bCoinPopupOpen)" = 1 ] || break
  press e
  read_state
done
[ "$(field bCoinPopupOpen)" = 0 ] || win_fail "the coin popup did not close"

# The hint menu: H, the first hint bought with the mouse, H again.
press h
read_state
[ "$(field bMenuOpen)" = 1 ] || win_fail "H did not open the menu"
xdotool mousemove --window "$win_window" $((kHintButtonX * kScale)) $((kHintButtonY * kScale)) \
  click 1 || win_fail "xdotool click failed"
read_state
[ "$(field nHintsUnlocked)" = 1 ] || win_fail "the click bought no hint ($(field nHintsUnlocked))"
press h
read_state
[ "$(field bMenuOpen)" = 0 ] || win_fail "H did not close the menu"
win_log "hint bought"

# Down the ledges to row 9 in short steps right, then left against the wall by the chest, E.
for _ in $(seq 1 $((2 * kAttempts))); do
  settle
  y=$(field fPlayerPosY)
  [ "$y" = 9 ] && break
  if between "$y" 10 11; then
    # One or two steps past row 9's floor, down the steps on the right: a jump drifting left
    # comes back over the floor's edge.
    win_log "at x $(field fPlayerPosX), y $y: jump left"
    xdotool keydown space keydown a sleep 0.1 keyup a sleep 0.4 keyup space ||
      win_fail "xdotool jump left failed"
    continue
  fi
  between "$y" 0 9 || win_fail "fell past the steps: at x $(field fPlayerPosX), y $y"
  # Off a ledge the player keeps its speed in the air: near the edges, only a nudge.
  step=$kLedgeNudge
  between "$(field fPlayerPosX)" 0 "$kLedgeNear" && [ "$y" = 5 ] && step=$kLedgeStep
  win_log "at x $(field fPlayerPosX), y $y: d held $step s"
  hold_key d "$step"
done
[ "$(field fPlayerPosY)" = 9 ] || win_fail "not down on row 9: y $(field fPlayerPosY)"
hold_key a 1.5
settle
press e
read_state
[ "$(field nChestRow)" = 1 ] || win_fail "the chest did not open at x $(field fPlayerPosX)"
win_log "chest open"

win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "after the close: status $win_app_status"
[ "$(tail -n 1 "$rec")" = end ] || win_fail "the recording does not end with its end line"
win_log "recorded $(wc -c <"$rec") bytes, $(awk '/^frame /{n+=NF-1} /^frames /{n+=$2} END{print n}' "$rec") frames"

# --- Headless: status 0, and the state the run reached is in the recording's own check.
"$replay" "$rec" >"$win_tmp/replay.out" 2>&1 || win_fail "the recording replays with status $?: $(cat "$win_tmp/replay.out")"
for want in "expect nCoins 0" "expect nHintsUnlocked 1" "expect nChestRow 1" "expect nCarry 2"; do
  grep -qx "$want" "$rec" || win_fail "the recording's check has no '$want'"
done
win_log "replayed headless: status 0"

# --- Twice: the same output and the same pictures.
for run in 1 2; do
  sed "s|^end\$|print state\nprint text\nshot $win_tmp/last.$run.png\nscreen $win_tmp/screen.$run.png\nend|" \
    "$rec" >"$win_tmp/twice.$run.replay"
  # The file names differ by the run's number only; the output must not.
  "$replay" "$win_tmp/twice.$run.replay" >"$win_tmp/twice.$run.out" 2>&1 ||
    win_fail "run $run of the copy with prints: status $?"
done
cmp "$win_tmp/twice.1.out" "$win_tmp/twice.2.out" || win_fail "two replays printed differently"
cmp "$win_tmp/last.1.png" "$win_tmp/last.2.png" || win_fail "two replays drew other pictures"
cmp "$win_tmp/screen.1.png" "$win_tmp/screen.2.png" || win_fail "two replays drew other screens"
win_log "replayed twice: the same output and pictures"

# --- A frame time in the middle of the run changed in its last digit, to another float (checked
# through the replay tool's own reading of floats).
as_float() {
  printf 'set fWalkLeftTimer %s\nprint fWalkLeftTimer\n' "$1" >"$win_tmp/float.replay"
  "$replay" "$win_tmp/float.replay"
}
frame_lines=$(grep -n '^frame ' "$rec" | cut -d: -f1)
middle=$(sed -n "$(($(wc -l <<<"$frame_lines") / 2 + 1))p" <<<"$frame_lines")
word=$((($(sed -n "${middle}p" "$rec" | wc -w) + 2) / 2))  # a time in the middle of the line
old=$(sed -n "${middle}p" "$rec" | cut -d' ' -f"$word")
new=""
for step in 1 2 3 4 5 6 7 8 9; do
  try=$(awk -v s="$old" -v k="$step" \
    'BEGIN { d = substr(s, length(s), 1); printf "%s%d", substr(s, 1, length(s) - 1), (d + k) % 10 }')
  if [ "$(as_float "$try")" != "$(as_float "$old")" ]; then
    new=$try
    break
  fi
done
[ -n "$new" ] || win_fail "no last digit makes $old another float"
edited="$win_tmp/edited.replay"
awk -v n="$middle" -v k="$word" -v t="$new" 'NR == n { $k = t } { print }' "$rec" >"$edited"
cmp -s "$rec" "$edited" && win_fail "the edit changed nothing"
status=0
"$replay" "$edited" >"$win_tmp/edited.out" 2>"$win_tmp/edited.err" || status=$?
[ "$status" -eq "$kCheckFailed" ] || win_fail "the edited recording (line $middle: $old to $new) gave status $status"
failed=$(sed -n 's/^line \([0-9]*\): expected .*/\1/p' "$win_tmp/edited.err")
[ -n "$failed" ] || win_fail "no failed expect named: $(cat "$win_tmp/edited.err")"
# The first failed expect found independently: every expect turned into a print of the same
# item, its value compared with the expected one; a plain script, no recording, whose end must
# follow an expect of the trail.
sed -E 's/^expect (title|[A-Za-z][A-Za-z0-9]*|tile\([0-9]+,[0-9]+\)) .*/print \1/; s/^expect title$/print title/; /^recording /d; /^end$/d' \
  "$edited" >"$win_tmp/printed.replay"
"$replay" "$win_tmp/printed.replay" >"$win_tmp/printed.out" || win_fail "the printing copy failed"
first=$(awk -v printed="$win_tmp/printed.out" '
  BEGIN { while ((getline line < printed) > 0) got[++n] = line }
  /^expect / {
    ++i
    name = $2
    want = substr($0, length("expect " name " ") + 1)
    if (got[i] != name "=" want) { print NR; exit }
  }' "$edited")
[ "$failed" = "$first" ] ||
  win_fail "the check named line $failed, the first expect that fails is line $first"
win_log "edited line $middle, time $((word - 1)) ($old to $new): status $kCheckFailed at line $failed: $(cat "$win_tmp/edited.err")"

# --- Cut in the middle, as a kill would leave it: plays up to the cut and says where.
total=$(wc -c <"$rec")
head -c $((total / 2)) "$rec" >"$win_tmp/cut.replay"
lines=$(wc -l <"$win_tmp/cut.replay")
status=0
"$replay" "$win_tmp/cut.replay" >/dev/null 2>"$win_tmp/cut.err" || status=$?
[ "$status" -eq "$kCheckFailed" ] || win_fail "the cut recording gave status $status"
grep -Eq "^line ($lines|$((lines + 1))): the recording is cut" "$win_tmp/cut.err" ||
  win_fail "the cut at line $lines is reported as: $(cat "$win_tmp/cut.err")"
win_log "cut at byte $((total / 2)): $(cat "$win_tmp/cut.err")"

# shows_notice LINE [PICTURE]: the window comes to show the program's notice of LINE (over
# exactly PICTURE, when given); notice_check's words on failure.
shows_notice() {
  local shot="$win_tmp/notice.png"
  seen() { win_screenshot "$shot" && "$notice_check" "$shot" "$@" >/dev/null; }
  win_poll "$WIN_LIMIT" seen "$@" && return 0
  "$notice_check" "$shot" "$@" || true
  win_fail "the window does not show the notice '$1'${2:+ over $2}"
}

# said_line LINE: the program has said LINE, on stdout (a check that held) or stderr.
said_line() { grep -qxF -- "$1" "$win_out" "$win_err"; }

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
the recording|$rec|0|$played|$win_tmp/last.1.png
the edited copy|$edited|$kCheckFailed|$failing|
EOF_TABLE

# --- Stopped with Esc before its end: a status of its own (5), not the failed check's (3).
win_start_app "$game" --play "$rec"
win_find_window
win_wait_title "$kTitle"
win_focus
press Escape
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 5 ] || win_fail "--play stopped by Esc: status $win_app_status, not 5"
grep -q "stopped (Esc or a close) before the recording's end, so not checked" "$win_err" ||
  win_fail "--play stopped by Esc says: $(cat "$win_err")"
win_log "stopped by Esc: status 5: $(cat "$win_err")"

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
[ "$win_app_status" -eq 5 ] || win_fail "--play of a stall, Esc: status $win_app_status: $(cat "$win_err")"
win_log "a stall of 1e10 s played, stopped by Esc: status 5"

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
grep -q '^lang' "$rec" && win_fail "the French recording has a lang line"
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
