#!/usr/bin/env bash
# The WebAssembly replay tool under Node against the native one, for every committed replay
# script, the whole playthrough and frames of absurd lengths: the same exit status, byte-identical output and error lines,
# byte-identical sound, and the same pixels in every picture written.
#
#   same_replays.sh NATIVE_TOOL WASM_TOOL_JS SAME_PIXELS WORK_DIR
set -euo pipefail
native=$1 wasm=$2 same_pixels=$3 work=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"

scripts=("$root"/tests/replay/replays/*.txt)
# The playthrough names a folder for its pictures, filled in per run below.
scripts+=("$root/tests/puzzles/playthrough.replay" "$root"/docs/*.replay)
# The playthrough in English too, with the same keys, as tests/puzzles plays it.
{ echo "lang en"; cat "$root/tests/puzzles/playthrough.replay"; } >"$work/playthrough-en.replay"
scripts+=("$work/playthrough-en.replay")
# The playthrough with the run timer on: its corner and its end's table in every picture.
mkdir -p "$work/timed"
{ echo timer; cat "$root/tests/puzzles/playthrough.replay"; } >"$work/timed/timed-playthrough.replay"
scripts+=("$work/timed/timed-playthrough.replay")
# Each script also traced: every field and timer printed after every run of frames, so that a
# float that differs in its last bit anywhere shows.
mkdir -p "$work/traced"
for script in "${scripts[@]}"; do
  sed -E 's/^(frames .*)$/\1\nprint state/' "$script" >"$work/traced/traced-$(basename "$script")"
  scripts+=("$work/traced/traced-$(basename "$script")")
done

# Absurd frames, after the traced copies: their sounds are long, or refused.
scripts+=("$root"/tests/web/absurd_frames/*.txt)

failures=0
compared=0
for script in "${scripts[@]}"; do
  name=$(basename "$script")
  for build in native wasm; do
    mkdir -p "$work/$build/$name"
    # Every file a script writes goes to the run's own folder, and each run ends with its sound.
    sed -E -e "s|@PLAYTHROUGH_PICTURES@|$work/$build/$name|g" \
      -e "s#^(shot|screen|sound) +(.*/)?([^/ ]+)\$#\1 $work/$build/$name/\3#" "$script" \
      >"$work/$build/$name.script"
    echo "sound $work/$build/$name/all-frames.wav" >>"$work/$build/$name.script"
  done
  # From the repository root, so that both read ./Sprite as the game does.
  native_status=0
  (cd "$root" && "$native" "$work/native/$name.script" >"$work/native/$name.out" \
    2>"$work/native/$name.err") || native_status=$?
  wasm_status=0
  (cd "$root" && node "$wasm" "$work/wasm/$name.script" >"$work/wasm/$name.out" \
    2>"$work/wasm/$name.err") || wasm_status=$?
  # Error lines name the script by its path, which differs by build only in the folder.
  sed -i "s|$work/wasm/|$work/native/|g" "$work/wasm/$name.err"
  problem=""
  [ "$native_status" -eq "$wasm_status" ] ||
    problem+=" status native $native_status, wasm $wasm_status;"
  cmp -s "$work/native/$name.out" "$work/wasm/$name.out" || problem+=" output differs;"
  cmp -s "$work/native/$name.err" "$work/wasm/$name.err" || problem+=" error lines differ;"
  native_pictures=$(cd "$work/native/$name" && find . -name '*.png' | sort)
  wasm_pictures=$(cd "$work/wasm/$name" && find . -name '*.png' | sort)
  [ "$native_pictures" = "$wasm_pictures" ] || problem+=" not the same pictures written;"
  native_sounds=$(cd "$work/native/$name" && find . -name '*.wav' | sort)
  wasm_sounds=$(cd "$work/wasm/$name" && find . -name '*.wav' | sort)
  [ "$native_sounds" = "$wasm_sounds" ] || problem+=" not the same sounds written;"
  for sound in $native_sounds; do
    cmp -s "$work/native/$name/$sound" "$work/wasm/$name/$sound" || problem+=" $sound differs;"
  done
  for picture in $native_pictures; do
    [ -f "$work/wasm/$name/$picture" ] || continue
    if ! "$same_pixels" "$work/native/$name/$picture" "$work/wasm/$name/$picture" \
      2>"$work/$name.$(basename "$picture").diff"; then
      problem+=" $picture differs ($(tail -n 1 "$work/$name.$(basename "$picture").diff"));"
    fi
    compared=$((compared + 1))
  done
  # The stalls' sounds are hundreds of megabytes: compared, then not kept.
  find "$work/native/$name" "$work/wasm/$name" -name '*.wav' -size +100M -delete
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    diff "$work/native/$name.out" "$work/wasm/$name.out" | head -n 10 || true
    diff "$work/native/$name.err" "$work/wasm/$name.err" | head -n 10 || true
    failures=$((failures + 1))
  else
    echo "same $name (status $native_status, $(wc -l <"$work/native/$name.out") output lines," \
      "$(echo "$native_pictures" | grep -c . || true) pictures," \
      "$(echo "$native_sounds" | grep -c . || true) sounds)"
  fi
done
echo "$((${#scripts[@]} - failures)) of ${#scripts[@]} scripts the same; $compared pictures compared"

# --time: the committed recordings, and one edited in a key, prove the same times, or fail on the
# same line with the same status.
recordings=("$root"/tests/timer/*.replay)
sed '0,/^down D$/s//down RIGHT/' "$root/tests/timer/playthrough_run.replay" \
  >"$work/edited-run.replay"
recordings+=("$work/edited-run.replay")
for recording in "${recordings[@]}"; do
  name=$(basename "$recording")
  native_status=0
  (cd "$root" && "$native" --time "$recording" >"$work/time-native-$name.out" \
    2>"$work/time-native-$name.err") || native_status=$?
  wasm_status=0
  (cd "$root" && node "$wasm" --time "$recording" >"$work/time-wasm-$name.out" \
    2>"$work/time-wasm-$name.err") || wasm_status=$?
  if [ "$native_status" -ne "$wasm_status" ] ||
    ! cmp -s "$work/time-native-$name.out" "$work/time-wasm-$name.out" ||
    ! cmp -s "$work/time-native-$name.err" "$work/time-wasm-$name.err"; then
    echo "FAIL --time $name: status native $native_status, wasm $wasm_status"
    failures=$((failures + 1))
  else
    echo "same --time $name (status $native_status, $(wc -l <"$work/time-native-$name.out") lines)"
  fi
done
[ "$failures" -eq 0 ]
