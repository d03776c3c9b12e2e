# Sourced by the real-window tests: a private Xvfb, one program in it, and what a user does to its
# window. Every wait polls up to a generous limit, so that a busy machine slows a test down
# without failing it.
#
#   source lib.sh
#   win_start_xvfb                       # exports DISPLAY; clean-up runs on every exit
#   win_start_window_manager             # openbox, ready; for full screen and window frames
#   win_start_app PROGRAM ARGS...        # stdout in $win_out, stderr in $win_err
#   win_find_window                      # sets win_window
#   win_wait_title "Title"; win_key_down a; win_wait_line "pressed A"; ...
#   win_close_as_user; win_wait_exit 2   # sets win_app_status
#
# WIN_CLOSE_HELPER names the close_window program. WIN_LIMIT (seconds) bounds each wait.
# shellcheck shell=bash
# The win_* globals are read by the sourcing script.
# shellcheck disable=SC2034

WIN_LIMIT=${WIN_LIMIT:-60}      # seconds: the default bound of one wait
WIN_POLL_STEP=0.05              # seconds between two looks
WIN_SCREEN=${WIN_SCREEN:-1280x1024x24}  # the Xvfb screen: room for a 1024 x 960 window and more

# shellcheck source=../../scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

win_tmp=""
win_wm_pid=""
win_app_pid=""
win_app_status=""
win_window=""
win_out=""
win_err=""

win_log() { echo "# $*"; }

# Prints the program's output, then fails the test.
win_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$win_out" ] && [ -f "$win_out" ]; then
    echo "--- program stdout (last lines):" >&2
    tail -n 40 "$win_out" >&2
  fi
  if [ -n "$win_err" ] && [ -f "$win_err" ]; then
    echo "--- program stderr:" >&2
    tail -n 40 "$win_err" >&2
  fi
  exit 1
}

win_now_us() {
  local t=${EPOCHREALTIME//[.,]/}
  echo "${t#0}"
}

# win_poll SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS.
win_poll() {
  local limit_us
  limit_us=$(awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }')
  shift
  local deadline=$(($(win_now_us) + limit_us))
  while true; do
    "$@" && return 0
    [ "$(win_now_us)" -ge "$deadline" ] && return 1
    sleep "$WIN_POLL_STEP"
  done
}

# True while the program runs (a zombie that has not been waited for counts as ended).
win_app_alive() {
  [ -n "$win_app_pid" ] || return 1
  local state
  state=$(awk '{ print $3 }' "/proc/$win_app_pid/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

win_cleanup() {
  local status=$?
  if [ -n "$win_app_pid" ]; then
    if win_app_alive; then
      kill "$win_app_pid" 2>/dev/null
      win_poll 10 win__ended || kill -KILL "$win_app_pid" 2>/dev/null
    fi
    wait "$win_app_pid" 2>/dev/null
  fi
  if [ -n "$win_wm_pid" ]; then
    kill "$win_wm_pid" 2>/dev/null || true
    wait "$win_wm_pid" 2>/dev/null || true
  fi
  skarrow_xvfb_stop
  [ -n "$win_tmp" ] && rm -rf "$win_tmp"
  exit "$status"
}

# Starts Xvfb on a display it picks itself, exports DISPLAY and arranges the clean-up.
win_start_xvfb() {
  trap win_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  win_tmp=$(mktemp -d "${TMPDIR:-/tmp}/window-test.XXXXXX")
  skarrow_xvfb_start "$win_tmp" "$WIN_SCREEN" "$WIN_LIMIT" || win_fail "no private Xvfb"
  # A silent sound device of SDL's own, the same on every machine, unless a test names another.
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  win_log "Xvfb $skarrow_xvfb_pid on $DISPLAY"
}

win__wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Starts openbox on the private Xvfb and waits until it manages windows: full screen is asked of
# a window manager, and a bare X server has none. The clean-up stops it.
win_start_window_manager() {
  openbox --sm-disable >"$win_tmp/openbox.log" 2>&1 &
  win_wm_pid=$!
  win_poll "$WIN_LIMIT" win__wm_ready ||
    win_fail "openbox did not start: $(cat "$win_tmp/openbox.log")"
  win_log "openbox $win_wm_pid"
}

# win_start_app PROGRAM ARGS...: starts the program in the background; one program at a time.
# The game keeps its files (the progress, the settings, the best run) in a folder of this
# start's own, never in the player's; a test that exports an XDG_DATA_HOME of its own under
# win_tmp keeps that one from one start to the next.
win_start_app() {
  [ -z "$win_app_pid" ] || win_fail "win_start_app: a program is still running"
  win_out="$win_tmp/app.$((++win_app_runs)).out"
  win_err="$win_tmp/app.$win_app_runs.err"
  local data="$win_tmp/data.$win_app_runs"
  case "${XDG_DATA_HOME:-}" in "$win_tmp"/*) data=$XDG_DATA_HOME ;; esac
  XDG_DATA_HOME=$data "$@" >"$win_out" 2>"$win_err" &
  win_app_pid=$!
  win_app_status=""
  win_window=""
  win_log "started $1 as $win_app_pid"
}
win_app_runs=0

win__search() {
  win_app_alive || win_fail "the program ended before showing a window"
  win_window=$(xdotool search --onlyvisible --pid "$win_app_pid" 2>/dev/null | head -n 1)
  [ -n "$win_window" ]
}

# Waits for the program's visible window and sets win_window to its id.
win_find_window() {
  win_poll "$WIN_LIMIT" win__search || win_fail "no window of process $win_app_pid"
  win_log "window $win_window"
}

win_title() { xdotool getwindowname "$win_window" 2>/dev/null; }

# Prints "WIDTH HEIGHT" of the window.
win_size() {
  xwininfo -id "$win_window" 2>/dev/null |
    awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'
}

win__title_is() { [ "$(win_title)" = "$1" ]; }
# win_wait_title TEXT [SECONDS]
win_wait_title() {
  win_poll "${2:-$WIN_LIMIT}" win__title_is "$1" ||
    win_fail "title expected '$1', got '$(win_title)'"
}

win__size_is() { [ "$(win_size)" = "$1 $2" ]; }
# win_resize WIDTH HEIGHT: as a user dragging the border would (no window manager to ask).
win_resize() {
  xdotool windowsize "$win_window" "$1" "$2" || win_fail "xdotool windowsize failed"
  win_poll "$WIN_LIMIT" win__size_is "$1" "$2" ||
    win_fail "window size expected $1 x $2, got $(win_size)"
}

# Gives the window the keyboard focus; key events then go to it.
win_focus() {
  timeout "$WIN_LIMIT" xdotool windowfocus --sync "$win_window" || win_fail "cannot focus the window"
}
# win_key_down KEY, win_key_up KEY, win_send_key KEY (down and up); KEY as xdotool names it.
win_key_down() {
  win_focus
  xdotool keydown "$1" || win_fail "xdotool keydown $1 failed"
}
win_key_up() {
  win_focus
  xdotool keyup "$1" || win_fail "xdotool keyup $1 failed"
}
win_send_key() {
  win_focus
  xdotool key "$1" || win_fail "xdotool key $1 failed"
}

# win_mouse_move X Y: the pointer to window pixel (X, Y).
win_mouse_move() {
  xdotool mousemove --window "$win_window" "$1" "$2" || win_fail "xdotool mousemove failed"
}

# win_screenshot FILE: the window's pixels as PNG.
win_screenshot() {
  import -silent -window "$win_window" "png:$1" 2>>"$win_tmp/import.log"
}

win_close_as_user() {
  [ -n "${WIN_CLOSE_HELPER:-}" ] || win_fail "WIN_CLOSE_HELPER is not set"
  "$WIN_CLOSE_HELPER" "$win_window" || win_fail "could not send the close message"
}

# The line number of the first stdout line that is exactly TEXT after line AFTER (default 0).
win_line_number() {
  awk -v want="$1" -v after="${2:-0}" 'NR > after && $0 == want { print NR; exit }' "$win_out"
}
win__has_line() { [ -n "$(win_line_number "$1" "${2:-0}")" ]; }
# win_wait_line TEXT [AFTER] [SECONDS]: waits for that stdout line and prints its number.
win_wait_line() {
  win_poll "${3:-$WIN_LIMIT}" win__has_line "$1" "${2:-0}" ||
    win_fail "the program did not print '$1' (after line ${2:-0})"
  win_line_number "$1" "${2:-0}"
}

win__ended() { ! win_app_alive; }
# win_wait_exit SECONDS: waits for the program to end and sets win_app_status.
win_wait_exit() {
  win_poll "$1" win__ended || win_fail "the program still runs $1 s later"
  win_app_status=0
  wait "$win_app_pid" || win_app_status=$?
  win_app_pid=""
}
