# Sourced by scripts/bench: key-to-pixel latency in a real window under a private Xvfb with a
# window manager, the game against a bare SDL program on the same presenting path (bare_key_loop),
# the two alternated in one run, each configuration in turn; and the present intervals at --fps 60.
#
#   latency_start                         # Xvfb and openbox; clean-up on exit
#   latency_compare BUILD LABEL GAME [ARGS...]   # prints the table's rows for the default,
#                                         # --fps 60 and --vsync, GAME against the bare loop
#   latency_pacing BUILD GAME SECONDS     # present intervals at --fps 60, the game and the bare loop
# BUILD is the benchmark build folder (its bench/ holds key_probe, bare_key_loop and the present
# counter). LATENCY_ROUNDS (default 3) x LATENCY_PRESSES (default 18) presses each side and
# configuration.
# shellcheck shell=bash
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

latency_tmp=""
latency_pid=""
latency_wm=""
latency_rounds=${LATENCY_ROUNDS:-3}
latency_presses=${LATENCY_PRESSES:-18}
# The game's window pixels around the explorer standing at the start (16-pixel cells shown 4 x):
# from the wall on the left to short of the sign, the cell row above the floor.
latency_region="160 448 320 128"
# The explorer's face and the cave's background: the explorer turning round is its response.
latency_facing="ECBA8A 404040"
latency_game_settle=2.5  # s: the game's start-up and the explorer's fall to the floor
latency_bare_settle=0.5  # s

latency_cleanup() {
  local status=$?
  latency_stop_app
  if [ -n "$latency_wm" ]; then
    kill "$latency_wm" 2>/dev/null || true
    { wait "$latency_wm"; } 2>/dev/null || true
  fi
  skarrow_xvfb_stop
  [ -n "$latency_tmp" ] && rm -rf "$latency_tmp"
  exit "$status"
}

latency_stop_app() {
  [ -n "$latency_pid" ] || return 0
  kill "$latency_pid" 2>/dev/null || true  # SDL turns the signal into a quit
  wait "$latency_pid" 2>/dev/null || true
  latency_pid=""
}

latency_start() {
  trap latency_cleanup EXIT
  latency_tmp=$(mktemp -d "${TMPDIR:-/tmp}/skarrow-latency.XXXXXX")
  skarrow_xvfb_start "$latency_tmp" 1280x1024x24 10
  openbox --sm-disable >"$latency_tmp/openbox.log" 2>&1 &
  latency_wm=$!
  sleep 0.5
}

# latency_presses_of SETTLE PROBE_ENV PROGRAM ARGS...: starts PROGRAM, waits for its window and
# SETTLE seconds, presses A and D in turn, and prints one latency a line (ms, or "miss").
latency_presses_of() {
  local settle=$1 facing=$2
  shift 2
  "$@" >"$latency_tmp/app.out" 2>"$latency_tmp/app.err" &
  latency_pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$latency_pid" 2>/dev/null | head -n 1)
  if [ -z "$window" ]; then
    echo "no window from $1; its stderr:" >&2
    tail -n 20 "$latency_tmp/app.err" >&2
    latency_stop_app
    return 1
  fi
  sleep "$settle"
  # shellcheck disable=SC2086 # the region is four numbers
  KEY_PROBE_FACING=$facing "$latency_build/bench/key_probe" "$window" $latency_region \
    "$latency_presses" a d
  latency_stop_app
}

# Median and 90th percentile (nearest rank) of the numbers on stdin, and how many; "miss" lines
# are counted apart.
latency_stats() {
  sort -g | awk '$1 == "miss" { ++miss; next } { v[++n] = $1 } END {
    if (n == 0) { print "nan nan 0", miss + 0; exit }
    m = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    r = int(0.9 * n + 0.999999); if (r < 1) r = 1
    printf "%.2f %.2f %d %d\n", m, v[r], n, miss + 0
  }'
}

latency_compare() {
  latency_build=$1
  local label=$2
  shift 2
  local config
  for config in default fps60 vsync; do
    local args=() period=""
    case $config in
      fps60) args=(--fps 60) period=16.67 ;;
      vsync) args=(--vsync) period=16.67 ;;
    esac
    : >"$latency_tmp/game.ms"
    : >"$latency_tmp/bare.ms"
    local round
    for ((round = 1; round <= latency_rounds; ++round)); do
      latency_presses_of "$latency_bare_settle" "" "$latency_build/bench/bare_key_loop" 600 \
        "${args[@]}" >>"$latency_tmp/bare.ms"
      latency_presses_of "$latency_game_settle" "$latency_facing" "$@" "${args[@]}" \
        >>"$latency_tmp/game.ms"
    done
    local game bare
    game=$(latency_stats <"$latency_tmp/game.ms")
    bare=$(latency_stats <"$latency_tmp/bare.ms")
    awk -v label="$label" -v config="$config" -v g="$game" -v b="$bare" -v period="$period" 'BEGIN {
      split(g, G, " "); split(b, B, " ")
      name = config == "fps60" ? "--fps 60" : (config == "vsync" ? "--vsync" : "default (uncapped)")
      ratio = B[1] > 0 ? G[1] / B[1] : 0
      printf "%s %-19s game %6.2f ms / p90 %6.2f (%d presses, %d missed);", label, name, G[1], G[2], G[3], G[4]
      printf "  bare loop %6.2f / %6.2f (%d, %d);  ratio %.2f (goal at most 1.2: %s)", B[1], B[2], B[3], B[4], ratio, (ratio <= 1.2 ? "met" : "NOT met")
      if (period != "") printf ", p90 %+.1f ms over the bare loop (goal at most one frame, %.1f ms: %s)", G[2] - B[2], period, (G[2] - B[2] <= period ? "met" : "NOT met")
      printf "\n"
    }'
  done
}

# Present intervals over SECONDS at --fps 60, after a second's warm-up: p50, p99 and how many
# are over 20 ms, the game and the bare loop.
latency_pacing() {
  latency_build=$1
  local label=$2 seconds=$3
  shift 3
  local who
  for who in game bare; do
    local log="$latency_tmp/intervals.$who" presents="$latency_tmp/presents.$who"
    rm -f "$log" "$presents"
    local cmd=("$@" --fps 60)
    [ "$who" = bare ] && cmd=("$latency_build/bench/bare_key_loop" $((seconds + 5)) --fps 60)
    PRESENT_COUNTER_INTERVALS="$log" PRESENT_COUNTER_WARMUP=1 PRESENT_COUNTER_SECONDS="$seconds" \
      PRESENT_COUNTER_LOG="$presents" \
      LD_PRELOAD="$latency_build/bench/libpresent_counter.so" "${cmd[@]}" \
      >"$latency_tmp/app.out" 2>"$latency_tmp/app.err" &
    latency_pid=$!
    local i
    for ((i = 0; i < (seconds + 30) * 20; ++i)); do
      [ -s "$presents" ] && break
      kill -0 "$latency_pid" 2>/dev/null || break
      sleep 0.05
    done
    latency_stop_app
    [ -f "$log" ] || : >"$log"
    sort -n "$log" | awk -v label="$label" -v who="$who" -v s="$seconds" '
      { v[++n] = $1; if ($1 > 20) ++over }
      END {
        if (n == 0) { printf "%s %s: no present intervals\n", label, who; exit }
        r50 = int(0.5 * n + 0.999999); r99 = int(0.99 * n + 0.999999)
        printf "%s --fps 60, %s: present intervals p50 %.2f ms, p99 %.2f ms, %d of %d over 20 ms in %d s\n",
          label, (who == "game" ? "game     " : "bare loop"), v[r50], v[r99], over + 0, n, s
      }'
  done
}
