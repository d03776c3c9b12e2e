#!/usr/bin/env bash
# The demo's window at its limits under a private Xvfb: resize requests far past the largest
# window (no window manager enforces its maximum size), then the picture still exact; a hidden
# window presents nothing and runs at most about 30 frames a second, and is back to full speed
# once shown. Run with the default renderer, with SDL_RENDER_DRIVER=software and =opengl, and with
# no OpenGL.
#
# The X server resizes the window before the program hears of it, so frames are drawn while it is
# that large: a storm of the largest size X allows catches a renderer that draws on it (Mesa's
# OpenGL crashed on most runs of that storm). WIN_OVERSIZES replaces the list of sizes (WxH).
#
#   window_limits_test.sh DEMO SAME_PICTURE CLOSE_WINDOW PRESENT_TALLY
set -euo pipefail
# shellcheck source-path=SCRIPTDIR

[ $# -eq 4 ] || { echo "usage: $0 DEMO SAME_PICTURE CLOSE_WINDOW PRESENT_TALLY" >&2; exit 2; }
demo=$1
same_picture=$2
export WIN_CLOSE_HELPER=$3
tally_preload=$4
here=$(cd "$(dirname "$0")" && pwd)
export WIN_SCREEN=2100x1980x24  # room for the largest window, 8 x the screen
source "$here/lib.sh"

readonly kMaxW=2048  # window pixels: 8 x the 256 x 240 screen
readonly kMaxH=1920
readonly kHiddenFpsLimit=36  # frames/s: about 30, with room for a busy machine's rounding
readonly kShownFpsFloor=45   # frames/s: clearly faster than a hidden window may run
readonly kWatchSeconds=3     # s: how long the hidden window is watched

win_start_xvfb
win_log "renderer: ${SDL_RENDER_DRIVER:-default}"
tally="$win_tmp/presents"
shot="$win_tmp/shot.png"
picture="$win_tmp/picture.png"
# Beside whatever is preloaded already (a sanitizer build keeps its libraries loaded that way).
PRESENT_COUNTER_TALLY="$tally" PRESENT_COUNTER_LOG="$win_tmp/presents.log" \
  LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD:}$tally_preload" DEMO_LOAD_SECONDS=0 \
  DEMO_REPORT_FPS=1 DEMO_PICTURE="$picture" win_start_app "$demo"
win_find_window
win_wait_line "frame 1" >/dev/null

within_limits() {
  local w h
  read -r w h < <(win_size)
  [ -n "$w" ] && [ "$w" -le "$kMaxW" ] && [ "$h" -le "$kMaxH" ]
}

# --- Sizes past the limit: the window comes back within it and the program lives on.
readonly kStormResizes=12  # resizes to 32767 x 32767, one after another
storm=$(for _ in $(seq "$kStormResizes"); do printf '32767x32767 '; done)
for size in ${WIN_OVERSIZES:-32767x32767 16384x200 300x16384 4097x3841 $storm}; do
  w=${size%x*}
  h=${size#*x}
  xdotool windowsize "$win_window" "$w" "$h" || win_fail "xdotool windowsize $w $h failed"
  win_poll "$WIN_LIMIT" within_limits ||
    win_fail "asked for $w x $h, the window stays at $(win_size) (limit $kMaxW x $kMaxH)"
  win_app_alive || win_fail "the program ended after a resize to $w x $h"
  win_log "asked for $w x $h: now $(win_size)"
done

# Back at its first size the picture is still the engine's, pixel for pixel.
win_resize 1024 960
win_send_key F2
win_wait_line "saved $picture" >/dev/null
same() { win_screenshot "$shot" && "$same_picture" "$shot" "$picture" >/dev/null; }
if ! win_poll "$WIN_LIMIT" same; then
  "$same_picture" "$shot" "$picture" || true
  win_fail "after the huge resizes the window does not show the engine's picture"
fi

# --- Hidden: no present, and frames at about 30 a second.
presents() { tr -d ' ' <"$tally"; }
# fps_after LINE: the "fps N" lines after stdout line LINE, once kWatchSeconds of them are there.
fps_after() {
  awk -v after="$1" 'NR > after && $1 == "fps" { print $2 }' "$win_out" | tail -n +2
}
enough_fps() { [ "$(fps_after "$1" | wc -l)" -ge "$kWatchSeconds" ]; }
last_line() { wc -l <"$win_out"; }

xdotool windowunmap "$win_window" || win_fail "xdotool windowunmap failed"
hidden_from=$(last_line)
sleep 0.5
before=$(presents)
win_poll "$WIN_LIMIT" enough_fps "$hidden_from" || win_fail "no frame rate printed while hidden"
after=$(presents)
[ "$after" -eq "$before" ] ||
  win_fail "a hidden window presented $((after - before)) frames"
hidden_fps=$(fps_after "$hidden_from" | sort -n | tail -n 1)
[ "$hidden_fps" -le "$kHiddenFpsLimit" ] ||
  win_fail "hidden, the frames ran at up to $hidden_fps a second (limit $kHiddenFpsLimit)"
win_log "hidden: no present, at most $hidden_fps frames/s"

xdotool windowmap "$win_window" || win_fail "xdotool windowmap failed"
shown_from=$(last_line)
win_poll "$WIN_LIMIT" enough_fps "$shown_from" || win_fail "no frame rate printed once shown"
shown_fps=$(fps_after "$shown_from" | sort -n | tail -n 1)
[ "$shown_fps" -ge "$kShownFpsFloor" ] ||
  win_fail "shown again, the frames run at only $shown_fps a second"
[ "$(presents)" -gt "$after" ] || win_fail "shown again, the window presents nothing"
if ! win_poll "$WIN_LIMIT" same; then
  "$same_picture" "$shot" "$picture" || true
  win_fail "shown again, the window does not show the engine's picture"
fi
win_log "shown again: up to $shown_fps frames/s, presenting"

win_close_as_user
win_wait_exit "$WIN_LIMIT"
[ "$win_app_status" -eq 0 ] || win_fail "after a user's close: status expected 0, got $win_app_status"
[ ! -s "$win_err" ] || win_fail "the program wrote to stderr: $(head -c 2000 "$win_err")"
echo "PASS"
