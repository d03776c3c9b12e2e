# Sourced by scripts/bench (part board): the board against its yardsticks, all on loopback and
# bounded in count. 40 submissions at once against 40 proofs of `skarrow-replay --time` one after
# the other, alternated for some rounds; then the p99 of GET /api/runs under 200 readers at once
# beside that of a static file of the same size, served by the board's own static route and by
# Python's file server.
# shellcheck shell=bash

board_now() { date +%s.%N; }
board_seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# board_bench BUILD ROOT [ROUNDS]: BUILD holds skarrow-board, skarrow-replay and board_load.
board_bench() {
  local build=$1 root=$2 rounds=${3:-3}
  local board="$build/src/board/skarrow-board" replay_tool="$build/tools/replay/skarrow-replay"
  local load="$build/bench/board_load" recording="$root/tests/timer/playthrough_run.replay"
  local submissions=40 readers=200 requests=50
  local work pid port python_pid python_port
  work=$(mktemp -d /tmp/skarrow-board-bench.XXXXXX)
  mkdir -p "$work/static"
  "$board" --database "sqlite:$work/board.sqlite" --port 0 --rate 0 --page "$work/static" \
    >"$work/board.out" 2>"$work/board.err" &
  pid=$!
  for _ in $(seq 50); do grep -q 'http://' "$work/board.out" 2>/dev/null && break; sleep 0.1; done
  port=$(grep -o '127.0.0.1:[0-9]*' "$work/board.out" | cut -d: -f2)
  echo "(the board with $(grep -o '[0-9]* proofs at once' "$work/board.out"), on $(nproc) cores)"

  local round start end sequential parallel
  for ((round = 1; round <= rounds; ++round)); do
    start=$(board_now)
    for ((i = 0; i < submissions; ++i)); do "$replay_tool" --time "$recording" >/dev/null; done
    end=$(board_now)
    sequential=$(board_seconds "$start" "$end")
    parallel=$("$load" "$port" --submit "$recording" "$submissions")
    echo "round $round: 40 --time one after the other $sequential s; 40 submissions at once" \
      "$parallel; $(awk -v s="$sequential" -v p="${parallel%% *}" 'BEGIN { printf "%.1f", s / p }') x"
  done

  # The board of 100 runs, the API's default page of them.
  for ((i = rounds * submissions; i < 100; ++i)); do
    curl -s -o /dev/null --max-time 60 --data-binary "@$recording" \
      "http://127.0.0.1:$port/api/runs?name=fill-$i"
  done
  curl -s "http://127.0.0.1:$port/api/runs" >"$work/static/runs.json"
  echo "GET /api/runs: $(wc -c <"$work/static/runs.json") bytes; the static file the same bytes"
  python3 -u -m http.server --bind 127.0.0.1 --directory "$work/static" 0 \
    >"$work/python.out" 2>/dev/null &
  python_pid=$!
  for _ in $(seq 50); do grep -q ' port ' "$work/python.out" 2>/dev/null && break; sleep 0.1; done
  python_port=$(grep -o 'port [0-9]*' "$work/python.out" | cut -d' ' -f2)
  for ((round = 1; round <= rounds; ++round)); do
    echo "round $round:"
    echo "  board, GET /api/runs:          $("$load" "$port" /api/runs "$readers" "$requests")"
    echo "  board, the static file:        $("$load" "$port" /runs.json "$readers" "$requests")"
    echo "  Python's server, the file:     $("$load" "$python_port" /runs.json "$readers" "$requests")"
  done
  kill "$python_pid" "$pid"
  wait "$python_pid" "$pid" 2>/dev/null || true
  rm -rf "$work"
}
