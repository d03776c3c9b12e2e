#!/usr/bin/env bash
# The address-sanitizer stage's options against its runtime's misreading of a library's thread
# storage (see skarrow_sanitizer_env): with them, LeakSanitizer finishes its scan of a block that
# starts 16 bytes past a page, still reaches what only that block holds, and still reports a lost
# block; with the runtime's own guess left on, its tracer crashes on the same program, which shows
# that the case is met and that the option is still needed.
#
#   dynamic_tls_test.sh PROBE HOLDER REPOSITORY
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 PROBE HOLDER REPOSITORY" >&2; exit 2; }
probe=$1
holder=$2
repo=$3
# shellcheck source=../../scripts/lib/stages.sh
source "$repo/scripts/lib/stages.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

readonly kSanitizerStatus=86  # skarrow_sanitizer_env's exitcode
readonly kTracerCrash="Tracer caught signal 11"
# Each case: what it shows | options added to the stage's | the probe's argument | the status
# | a line the report must hold ("" for no report at all).
readonly kCases=(
  "the stage's options: the scan ends, the held block is reached||keep|0|"
  "the stage's options: a lost block is reported||leak|$kSanitizerStatus|Direct leak of 77 byte(s) in 1 object(s)"
  "the runtime's own guess: its tracer crashes|:intercept_tls_get_addr=1|keep|$kSanitizerStatus|$kTracerCrash"
)

failures=0
for case in "${kCases[@]}"; do
  IFS='|' read -r what extra arg want_status want_line <<<"$case"
  skarrow_sanitizer_env "$repo" "$tmp/reports"
  ASAN_OPTIONS+="$extra"
  status=0
  # The probe never unloads a library: the stage's dlclose stand-in has nothing to do here.
  env -u LD_PRELOAD "$probe" "$holder" "$arg" >"$tmp/out" 2>"$tmp/err" || status=$?
  skarrow_sanitizer_env_clear
  report=$(cat "$tmp/reports"/* 2>/dev/null || true)
  problem=""
  if [ "$status" -eq 3 ]; then
    problem="the probe could not place the thread storage: $(cat "$tmp/err")"
  elif [ "$status" -ne "$want_status" ]; then
    problem="status $status, expected $want_status"
  elif [ -z "$want_line" ] && [ -n "$report" ]; then
    problem="a report, expected none"
  elif [ -n "$want_line" ] && ! grep -qF "$want_line" <<<"$report"; then
    problem="no '$want_line' in the report"
  elif [ "$want_line" != "$kTracerCrash" ] && grep -qF "$kTracerCrash" <<<"$report"; then
    problem="the tracer crashed"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $what: $problem" >&2
    echo "--- probe output:" >&2
    cat "$tmp/out" "$tmp/err" >&2
    echo "--- report:" >&2
    echo "$report" | head -n 40 >&2
    failures=$((failures + 1))
  else
    echo "ok: $what ($(cat "$tmp/out"), status $status)"
  fi
done
[ "$failures" -eq 0 ] || { echo "FAIL: $failures of ${#kCases[@]} cases" >&2; exit 1; }
echo "PASS"
