#!/usr/bin/env bash
# A run recorded in a real window under a private Xvfb, driven as a player would with xdotool:
# walk, jump, take lamp 1, buy a hint in the menu, open the chest, close. The recording then
# replays headless to status 0, twice to the same bytes and pictures; an edited frame time fails
# its check at the first expect that no longer holds; a cut copy plays up to its cut and says so.
# --play's own reader and frame source play it headless (play_check) to the replay's last picture
# and the check's line, and the edited copy to status 3 and its failing line. The window's own
# playback is playback_test.sh's; the ends of a recording (signals, a FIFO, a full disk, a
# language) are recording_ends_test.sh's.
#
#   record_test.sh GAME REPLAY PLAY_CHECK CLOSE_WINDOW REPOSITORY
set -euo pipefail

[ $# -eq 5 ] ||
  { echo "usage: $0 GAME REPLAY PLAY_CHECK CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
replay=$(realpath "$2")
play_check=$(realpath "$3")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$4")
repo=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=recording_lib.sh
source "$here/recording_lib.sh"

readonly kWalkSpeed=8       # cells/s, near the walking speed: how far a short hold goes
readonly kAttempts=12       # tries at lamp 1 (each a step or a jump), or steps down the ledges
readonly kLedgeStep=0.12    # seconds: a step right on the floor of row 5, far from its edge
readonly kLedgeNudge=0.03   # seconds: a step right near an edge
readonly kLedgeNear=4.8     # cells: where the floor of row 5 ends, less a step's glide
# Lamp 1 is taken from under it: the player's x from 3.88 to 4.44 cells, jumping from the floor.
readonly kLampLeft=3.88 kLampRight=4.44 kLampAim=4.16
readonly kHintButtonX=90 kHintButtonY=165  # screen pixels: the first hint's button in the menu

cd "$repo"  # the replays read ./Sprite, as the game does
win_start_xvfb
rec="$win_tmp/run.replay"
rec_file=$rec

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
  [ "$(field bHintPanelOpen)" = 0 ] || wait_field bHintPanelOpen 0 Escape
done
[ -n "$taken" ] || win_fail "lamp 1 not taken in $kAttempts attempts"
win_log "lamp 1 taken (attempt $taken)"

# The coin popup closes with E once it has been shown a while.
[ "$(field bCoinPopupOpen)" = 0 ] || wait_field bCoinPopupOpen 0 e

# The hint menu: H, the first hint bought with the mouse, H again.
press h
wait_field bMenuOpen 1
xdotool mousemove --window "$win_window" $((kHintButtonX * kScale)) $((kHintButtonY * kScale)) \
  click 1 || win_fail "xdotool click failed"
wait_field nHintsUnlocked 1
press h
wait_field bMenuOpen 0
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
wait_field nChestRow 1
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

# --- A frame time in the middle of the run changed in its last digit, to another float.
edited="$win_tmp/edited.replay"
read -r middle word old new <<<"$(edit_frame_time "$rec" "$edited")"
[ -n "$new" ] || win_fail "the frame time could not be edited"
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

# --- Through --play's own reader and frame source, headless: the recording ends on the replay's
# last picture with the check's line, status 0; the edited copy on its first failing line, status
# 3. (What the window adds, its pace and the line shown over the held picture, is
# playback_test.sh's.)
played="$rec: played to its end: its frames and input, run from the start, give the trail and the state it recorded"
failing=$(head -n 1 "$win_tmp/edited.err")
while IFS='|' read -r what file want line; do
  status=0
  "$play_check" "$file" "$win_tmp/played.png" >"$win_tmp/played.out" 2>"$win_tmp/played.err" ||
    status=$?
  [ "$status" -eq "$want" ] || win_fail "$what: played with status $status, not $want: $(cat "$win_tmp/played.err")"
  grep -qxF -- "$line" "$win_tmp/played.out" "$win_tmp/played.err" ||
    win_fail "$what: played to '$(cat "$win_tmp/played.out" "$win_tmp/played.err")', not '$line'"
  if [ "$want" -eq 0 ]; then
    cmp -s "$win_tmp/played.png" "$win_tmp/last.1.png" ||
      win_fail "$what: played to another last picture than the replay's"
  fi
  win_log "$what played by --play's reader: status $want, '$line'"
done <<EOF_TABLE
the recording|$rec|0|$played
the edited copy|$edited|$kCheckFailed|$failing
EOF_TABLE
echo "PASS"
