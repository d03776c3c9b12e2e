# Sourced by scripts/bench: a private Xvfb and the frame rate of one program in it, counted by
# the present_counter preload (each SDL_RenderPresent is one frame shown).
# shellcheck shell=bash
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

rate_tmp=""
rate_app_pid=""

rate_cleanup() {
  local status=$?
  if [ -n "$rate_app_pid" ]; then
    kill "$rate_app_pid" 2>/dev/null || true
    wait "$rate_app_pid" 2>/dev/null || true
  fi
  skarrow_xvfb_stop
  [ -n "$rate_tmp" ] && rm -rf "$rate_tmp"
  exit "$status"
}

# Starts Xvfb on a display of its own choice and exports DISPLAY.
skarrow_rate_start_xvfb() {
  trap rate_cleanup EXIT
  rate_tmp=$(mktemp -d "${TMPDIR:-/tmp}/skarrow-bench.XXXXXX")
  skarrow_xvfb_start "$rate_tmp" 1280x1024x24 10
}

# skarrow_rate_of PRELOAD WARMUP SECONDS PROGRAM ARGS...: runs PROGRAM, counts its presents for
# SECONDS after WARMUP, ends it, and prints one line: frames per second, CPU milliseconds (all
# threads) per presented frame, resident memory in MB, and milliseconds from the start to the
# second present (a game's first frame).
skarrow_rate_of() {
  local preload=$1 warmup=$2 seconds=$3
  shift 3
  local log="$rate_tmp/presents.$RANDOM"
  rm -f "$log"
  PRESENT_COUNTER_LOG="$log" PRESENT_COUNTER_WARMUP="$warmup" PRESENT_COUNTER_SECONDS="$seconds" \
    LD_PRELOAD="$preload" "$@" >"$rate_tmp/app.out" 2>"$rate_tmp/app.err" &
  rate_app_pid=$!
  local limit=$(( (warmup + seconds + 60) * 20 )) i
  for ((i = 0; i < limit; ++i)); do
    [ -s "$log" ] && break
    kill -0 "$rate_app_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$rate_app_pid" 2>/dev/null || true  # SDL turns the signal into a quit
  wait "$rate_app_pid" 2>/dev/null || true
  rate_app_pid=""
  if [ ! -s "$log" ]; then
    echo "no frame count from $1; its stderr:" >&2
    tail -n 20 "$rate_tmp/app.err" >&2
    return 1
  fi
  awk '{ printf "%.1f %.3f %.1f %.1f\n", $2 / $4, 1000 * $6 / $2, $8 / 1024, $10 }' "$log"
}
