# Sourced after lib.sh by the recording tests (record_test.sh, playback_test.sh,
# recording_ends_test.sh): what a player does with keys and the mouse, the state a recording holds
# so far, and the window's notices.
# shellcheck shell=bash
# The constants are read by the sourcing scripts.
# shellcheck disable=SC2034
# The win_* globals and the programs (replay, notice_check) are set by lib.sh and the sourcing
# script.
# shellcheck disable=SC2154

readonly kTitle="Skarrow Cave - Bellweir Project"
readonly kCheckFailed=3     # the replay tool's status for an expect that does not hold
readonly kPlayStopped=5     # --play's status when stopped before the recording's end
readonly kFlushLimit=10     # seconds: bound of the wait for the recording's next flush (1 s of play)
# seconds: three frames at the recording's 60 a second, so that the frame of the next flush reads
# its input after the keys sent before the wait
readonly kInputMargin=0.05
readonly kCloseLimit=5      # seconds from a close or a signal to the program's end
readonly kPlayLimit=120     # seconds for --play to reach the end of the recording
readonly kScale=4           # window pixels per screen pixel at the window's first size

# hold_key KEY SECONDS: one xdotool call, so that no program start lengthens a short hold.
hold_key() {
  xdotool keydown "$1" sleep "$2" keyup "$1" || win_fail "xdotool hold of $1 failed"
}
press() { xdotool key "$1" || win_fail "xdotool key $1 failed"; }
between() { awk -v x="$1" -v a="$2" -v b="$3" 'BEGIN { exit !(x >= a && x <= b) }'; }

# The game's state as the recording REC_FILE holds it, at its first flush after the call (the
# recorder flushes every second of play, so the state is at most a second old and includes
# everything sent before the call): its whole lines, replayed headless, then a print. The replay
# reports the missing end (a failed check) after printing.
rec_file=""
state=""
rec__grown_past() { [ "$(stat -c %s "$rec_file")" -gt "$1" ]; }
read_state() {
  local size lines so_far="$win_tmp/so_far.replay"
  sleep "$kInputMargin"
  size=$(stat -c %s "$rec_file")
  win_poll "$kFlushLimit" rec__grown_past "$size" ||
    win_fail "the recording was not flushed within $kFlushLimit s"
  lines=$(tr -dc '\n' <"$rec_file" | wc -c)
  head -n "$lines" "$rec_file" >"$so_far"
  echo "print fPlayerPosX fPlayerPosY fPlayerVelX fPlayerVelY bPlayerOnGround nCoins" \
    "bCoinPopupOpen bHintPanelOpen bMenuOpen nHintsUnlocked nChestRow" >>"$so_far"
  state=$("$replay" "$so_far" 2>/dev/null) || true
  [ -n "$state" ] || win_fail "the recording so far gives no state: $(tail -n 3 "$so_far")"
}
field() { sed -n "s/^$1=//p" <<<"$state"; }

# Reads the state until the player stands still on the floor (at a flush after the last key).
settle() {
  for _ in $(seq 1 10); do
    read_state
    [ "$(field bPlayerOnGround)" = 1 ] &&
      awk -v x="$(field fPlayerVelX)" -v y="$(field fPlayerVelY)" 'BEGIN { exit !(x == 0 && y == 0) }' &&
      return 0
  done
  win_fail "the player did not come to rest (last at $(field fPlayerPosX) $(field fPlayerPosY)," \
    "speed $(field fPlayerVelX) $(field fPlayerVelY))"
}

# wait_field NAME VALUE [KEY]: reads the state until NAME is VALUE, pressing KEY before each read
# when given (a page takes its closing key only once it has been shown a second); fails after a
# few flushes.
wait_field() {
  for _ in 1 2 3 4 5 6; do
    [ -z "${3:-}" ] || press "$3"
    read_state
    [ "$(field "$1")" = "$2" ] && return 0
  done
  win_fail "$1 is $(field "$1"), not $2, after ${3:+$3 and }six flushes"
}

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

# edit_frame_time RECORDING EDITED: EDITED is RECORDING with one frame time in the middle of the
# run changed in its last digit to another float (checked through the replay tool's own reading
# of floats); prints "LINE WORD OLD NEW".
edit_frame_time() {
  local from=$1 to=$2 frame_lines middle word old new="" try step
  as_float() {
    printf 'set fWalkLeftTimer %s\nprint fWalkLeftTimer\n' "$1" >"$win_tmp/float.replay"
    "$replay" "$win_tmp/float.replay"
  }
  frame_lines=$(grep -n '^frame ' "$from" | cut -d: -f1)
  middle=$(sed -n "$(($(wc -l <<<"$frame_lines") / 2 + 1))p" <<<"$frame_lines")
  word=$((($(sed -n "${middle}p" "$from" | wc -w) + 2) / 2))  # a time in the middle of the line
  old=$(sed -n "${middle}p" "$from" | cut -d' ' -f"$word")
  for step in 1 2 3 4 5 6 7 8 9; do
    try=$(awk -v s="$old" -v k="$step" \
      'BEGIN { d = substr(s, length(s), 1); printf "%s%d", substr(s, 1, length(s) - 1), (d + k) % 10 }')
    if [ "$(as_float "$try")" != "$(as_float "$old")" ]; then
      new=$try
      break
    fi
  done
  [ -n "$new" ] || win_fail "no last digit makes $old another float"
  awk -v n="$middle" -v k="$word" -v t="$new" 'NR == n { $k = t } { print }' "$from" >"$to"
  cmp -s "$from" "$to" && win_fail "the edit changed nothing"
  echo "$middle $word $old $new"
}
