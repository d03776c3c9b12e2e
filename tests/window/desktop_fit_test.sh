#!/usr/bin/env bash
# The game's window on a desktop of a given size under a window manager: at 4 x where the
# desktop's usable area holds it with its frame, else at the largest whole multiple of the screen
# that fits, its frame centred in the area.
#
#   desktop_fit_test.sh GAME CLOSE_WINDOW REPOSITORY SCREEN WIDTH HEIGHT CENTRED
# SCREEN as Xvfb takes it (1366x768x24); WIDTH x HEIGHT the window expected; CENTRED yes or no
# (no: where the window manager puts it, as a window that fits always opened).
set -euo pipefail

[ $# -eq 7 ] || {
  echo "usage: $0 GAME CLOSE_WINDOW REPOSITORY SCREEN WIDTH HEIGHT CENTRED" >&2
  exit 2
}
game=$(realpath "$1")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$2")
repo=$(realpath "$3")
export WIN_SCREEN=$4
readonly kWindowW=$5 kWindowH=$6 kCentred=$7
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly kTitle="Skarrow Cave - Bellweir Project"
desktopW=${WIN_SCREEN%%x*}
desktopH=${WIN_SCREEN#*x}
desktopH=${desktopH%%x*}

win_start_xvfb
win_start_window_manager
cd "$repo"

# The frame's extents, "left right top bottom", once the window manager has set them.
frame_extents() {
  xprop -id "$win_window" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/\1 \2 \3 \4/p'
}
# "X Y" of the window's own area on the desktop.
win_place() {
  xwininfo -id "$win_window" 2>/dev/null |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }'
}

win_start_app "$game"
win_find_window
win_wait_title "$kTitle"
size__is() { [ "$(win_size)" = "$kWindowW $kWindowH" ]; }
win_poll "$WIN_LIMIT" size__is ||
  win_fail "on $desktopW x $desktopH: window $kWindowW x $kWindowH expected, got $(win_size)"
read -r left right top bottom <<<"$(frame_extents)"
[ -n "${bottom:-}" ] || win_fail "the window manager gave the window no frame extents"
win_log "window $(win_size) at $(win_place), frame $left $right $top $bottom"
frameW=$((kWindowW + left + right))
frameH=$((kWindowH + top + bottom))
[ "$frameW" -le "$desktopW" ] && [ "$frameH" -le "$desktopH" ] ||
  win_fail "the window with its frame, $frameW x $frameH, does not fit $desktopW x $desktopH"
if [ "$kCentred" = yes ]; then
  expected="$(((desktopW - frameW) / 2 + left)) $(((desktopH - frameH) / 2 + top))"
  place__is() { [ "$(win_place)" = "$expected" ]; }
  win_poll "$WIN_LIMIT" place__is ||
    win_fail "on $desktopW x $desktopH: window at $expected expected (centred), got $(win_place)"
fi
win_close_as_user
win_wait_exit 5
[ "$win_app_status" -eq 0 ] || win_fail "status $win_app_status after the close"
win_log "ok: $desktopW x $desktopH opens $(win_size) at $(win_place)"
