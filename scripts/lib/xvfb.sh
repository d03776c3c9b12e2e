# Sourced by the window tests (tests/window/lib.sh) and the window benchmark
# (scripts/lib/window_rate.sh): one private Xvfb on a display number it picks itself.
#
#   skarrow_xvfb_start DIR SCREEN LIMIT   # Xvfb's files in DIR; LIMIT seconds to get a display
#   skarrow_xvfb_stop
# On success DISPLAY is exported for SDL's X11 driver and skarrow_xvfb_pid is Xvfb's process;
# on failure Xvfb's log goes to stderr, with one line saying what went wrong, and the status is 1.
# shellcheck shell=bash

skarrow_xvfb_pid=""

skarrow_xvfb_start() {
  local dir=$1 screen=$2 limit=$3
  Xvfb -noreset -displayfd 3 -screen 0 "$screen" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  skarrow_xvfb_pid=$!
  local polls i
  polls=$(awk -v s="$limit" 'BEGIN { printf "%d", s * 20 }')  # every 0.05 s
  for ((i = 0; i < polls; ++i)); do
    grep -qx '[0-9][0-9]*' "$dir/display" 2>/dev/null && break
    kill -0 "$skarrow_xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! grep -qx '[0-9][0-9]*' "$dir/display" 2>/dev/null; then
    cat "$dir/xvfb.log" >&2
    echo "Xvfb gave no display number" >&2
    return 1
  fi
  if ! kill -0 "$skarrow_xvfb_pid" 2>/dev/null; then
    cat "$dir/xvfb.log" >&2
    echo "Xvfb ended at once" >&2
    return 1
  fi
  DISPLAY=":$(head -n 1 "$dir/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11
}

skarrow_xvfb_stop() {
  [ -n "$skarrow_xvfb_pid" ] || return 0
  kill "$skarrow_xvfb_pid" 2>/dev/null || true
  wait "$skarrow_xvfb_pid" 2>/dev/null || true
  skarrow_xvfb_pid=""
}
