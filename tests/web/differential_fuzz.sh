#!/usr/bin/env bash
# Random scripts, the WebAssembly replay tool under Node against the native one, for a bounded
# time: the same exit status, byte-identical output and error lines, byte-identical sound and the
# same pixels. The scripts mix input, frames of every length (stalls of hours among them), sets and
# tiles with values at and past their ranges, recordings and their end, prints, pictures and
# sounds; each ends with its sound. A difference keeps its script in WORK_DIR. (In the generator
# '~' stands for a space within one choice.)
#
#   differential_fuzz.sh NATIVE_TOOL WASM_TOOL_JS SAME_PIXELS WORK_DIR SECONDS [SEED]
set -euo pipefail
[ $# -ge 5 ] || {
  echo "usage: $0 NATIVE_TOOL WASM_TOOL_JS SAME_PIXELS WORK_DIR SECONDS [SEED]" >&2
  exit 2
}
native=$1 wasm=$2 same_pixels=$3 work=$4 seconds=$5 seed=${6:-$(date +%s)}
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"

# make_script SEED DIR: one random script on stdout, its files named into DIR.
make_script() {
  awk -v seed="$1" -v dir="$2" '
    function pick(n) { return int(rand() * n) }
    function from(list,   parts, n) { n = split(list, parts, " "); return parts[pick(n) + 1] }
    # One line in twenty is hostile (refused: status 2); the others play.
    function hostile() { return pick(20) == 0 }
    BEGIN {
      srand(seed)
      recording = pick(4) == 0
      if (recording) print "recording 1"
      print "frames 1"
      lines = 4 + pick(16)
      for (i = 0; i < lines; ++i) {
        k = pick(14)
        # A stall sounds as 5243 s: hundreds of megabytes of WAV, so only now and then.
        if (k == 0) print "dt " (hostile() ? from("nan -1 1e") : pick(30) == 0 ? from("1e6 1e30 3.4e38") : from("0 1e-45 0.001 0.016666668 0.1 1 60"))
        else if (k <= 3) print "frames " pick(4)
        else if (k == 4) print "frame " from("0.01 0.02 0.5 5") " " (pick(30) == 0 ? "100000" : from("0.016 0.1 3600"))
        else if (k == 5) print from("down up tap") " " (hostile() ? "NOPE" : from("D A Q SPACE E H M F5 ESCAPE"))
        else if (k == 6) print "mouse " (pick(600) - 100) " " (pick(400) - 50)
        else if (k == 7) print from("click focus~0 focus~1 stick~0.5~-1 pad~A~down pad~A~up down~MOUSE_LEFT up~MOUSE_LEFT")
        else if (k == 8 && recording) print "frames 1"  # a recording holds no set or tile
        else if (k == 9 && recording) print "print nCoins"
        else if (k == 8) print "set " (hostile() ? "nCoins~nan" : from("fPlayerPosX~3.5 fPlayerPosX~28.5 fPlayerPosY~5 fPlayerVelX~-20 nCoins~5 nCoins~0 bMenuOpen~1 bMenuOpen~0"))
        else if (k == 9) print "tile " pick(30) " " pick(34) " " (hostile() ? "ab" : from("# . o"))
        else if (k == 10) print "print " from("state text trail title nCoins tile(3,4)")
        else if (k == 11) print "print " from("nCoins nRoom trail")
        else if (k == 12) print from("shot screen") " " dir "/p" i ".png"
        else print "sound " dir "/s.wav"
      }
      if (pick(2) == 0) print "expect trail 0000000000000000"
      if (recording && pick(4) != 0) print "end"
    }' | tr '~' ' '
}

deadline=$(($(date +%s) + seconds))
runs=0
failures=0
declare -A by_status=()
while [ "$(date +%s)" -lt "$deadline" ]; do
  runs=$((runs + 1))
  case_seed=$((seed + runs))
  problem=""
  for build in native wasm; do
    mkdir -p "$work/$build/$runs"
    make_script "$case_seed" "$work/$build/$runs" >"$work/$build/$runs.script"
    echo "sound $work/$build/$runs/all.wav" >>"$work/$build/$runs.script"
  done
  native_status=0
  (cd "$root" && "$native" "$work/native/$runs.script" >"$work/native/$runs.out" \
    2>"$work/native/$runs.err") || native_status=$?
  wasm_status=0
  (cd "$root" && node "$wasm" "$work/wasm/$runs.script" >"$work/wasm/$runs.out" \
    2>"$work/wasm/$runs.err") || wasm_status=$?
  sed -i "s|$work/wasm/|$work/native/|g" "$work/wasm/$runs.err" "$work/wasm/$runs.out"
  by_status[$native_status]=$((${by_status[$native_status]:-0} + 1))
  [ "$native_status" -eq "$wasm_status" ] || problem+=" status native $native_status, wasm $wasm_status;"
  cmp -s "$work/native/$runs.out" "$work/wasm/$runs.out" || problem+=" output differs;"
  cmp -s "$work/native/$runs.err" "$work/wasm/$runs.err" || problem+=" error lines differ;"
  native_files=$(cd "$work/native/$runs" && find . -type f | sort)
  wasm_files=$(cd "$work/wasm/$runs" && find . -type f | sort)
  [ "$native_files" = "$wasm_files" ] || problem+=" not the same files written;"
  for file in $native_files; do
    [ -f "$work/wasm/$runs/$file" ] || continue
    case "$file" in
      *.png) "$same_pixels" "$work/native/$runs/$file" "$work/wasm/$runs/$file" 2>/dev/null ||
        problem+=" $file differs;" ;;
      *) cmp -s "$work/native/$runs/$file" "$work/wasm/$runs/$file" || problem+=" $file differs;" ;;
    esac
  done
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    echo "FAIL script $runs (seed $case_seed):$problem"
    sed 's/^/  /' "$work/native/$runs.script"
    diff "$work/native/$runs.err" "$work/wasm/$runs.err" | head -n 6 || true
  else
    rm -rf "$work/native/$runs" "$work/wasm/$runs" "$work"/*/"$runs".*
  fi
done
statuses=""
for status in $(printf '%s\n' "${!by_status[@]}" | sort -n); do
  statuses+=" ${by_status[$status]} with status $status;"
done
echo "$((runs - failures)) of $runs random scripts the same, native and wasm (seed $seed," \
  "$seconds s):$statuses"
[ "$failures" -eq 0 ]
