#!/usr/bin/env bash
# The player's comforts in a real window under a private Xvfb with a window manager: the command
# line, the frame cap, full screen, F5, F12 and a virtual gamepad.
#
#   comforts_test.sh GAME PAD_GAME DEMO SAME_PICTURE CLOSE_WINDOW REPOSITORY
set -euo pipefail

[ $# -eq 6 ] || { echo "usage: $0 GAME PAD_GAME DEMO SAME_PICTURE CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
pad_game=$(realpath "$2")
demo=$(realpath "$3")
same_picture=$(realpath "$4")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$5")
repo=$(realpath "$6")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly kTitle="Skarrow Cave - Bellweir Project"
readonly kWindowW=1024  # window pixels
readonly kWindowH=960
readonly kDesktopW=1280  # the Xvfb screen of lib.sh
readonly kDesktopH=1024
readonly kCap=30         # frames per second asked of the demo
readonly kCapLow=22      # the rate it must keep to, loosely: Xvfb on a busy machine is slow
readonly kCapHigh=33
readonly kRateSeconds=4  # fps lines read
readonly kRateSkipped=2  # fps lines not read, at the start
readonly kStartCell=2    # the explorer's start column
readonly kOuiX=90        # screen pixels: the middle of the hint menu's Oui button
readonly kOuiY=165
readonly kAim=4          # screen pixels: near enough to the middle to be on the button

win_start_xvfb
win_start_window_manager
cd "$repo"

# --- The command line: a bad option or value is one line and the usage, status 2, no window.
for bad in "--fps 0" "--fps 1001" "--fps sixty" "--fps" "--fullscreen=1" "--nope"; do
  status=0
  # shellcheck disable=SC2086
  timeout 20 "$game" $bad >"$win_tmp/bad.out" 2>"$win_tmp/bad.err" || status=$?
  [ "$status" -eq 2 ] || win_fail "'$bad': status expected 2, got $status"
  [ ! -s "$win_tmp/bad.out" ] || win_fail "'$bad': printed on stdout"
  head -n 1 "$win_tmp/bad.err" | grep -q "^$game: " || win_fail "'$bad': first line $(head -n 1 "$win_tmp/bad.err")"
  sed -n 2p "$win_tmp/bad.err" | grep -q "^usage: " || win_fail "'$bad': no usage after the line"
  xdotool search --name "Skarrow" >/dev/null 2>&1 && win_fail "'$bad': a window opened"
done
"$game" --help >"$win_tmp/help.out" || win_fail "--help: status $?"
for option in --help --vsync "--fps N" --fullscreen; do
  grep -q "^  $option " "$win_tmp/help.out" || win_fail "--help does not list $option"
done
win_log "the command line: bad usage refused, --help lists the options"

# --- The frame cap, measured loosely by the demo's own count. The first seconds count the
# start-up (slow under a sanitizer): only the later ones are read. A machine too busy to reach
# the cap at all is measured first without it, and only asked for what it can do.
demo_rates() {  # demo_rates SKIPPED COUNT: the demo's fps lines after SKIPPED, once COUNT are in
  local skipped=$1 count=$2
  win__rate_lines() { [ "$(grep -c '^fps ' "$win_out")" -ge $((skipped + count)) ]; }
  win_poll $(((skipped + count) * 4 + 10)) win__rate_lines || win_fail "the demo did not report its rate"
  grep '^fps ' "$win_out" | sed -n "$((skipped + 1)),$((skipped + count))p" | awk '{ print $2 }' | xargs
}
median_of() { tr ' ' '\n' <<<"$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
DEMO_REPORT_FPS=1 win_start_app "$demo"
win_find_window
free_rates=$(demo_rates "$kRateSkipped" 2)
win_close_as_user
win_wait_exit 10
DEMO_FPS_CAP=$kCap DEMO_REPORT_FPS=1 win_start_app "$demo"
win_find_window
rates=$(demo_rates "$kRateSkipped" "$kRateSeconds")
win_close_as_user
win_wait_exit 10
free=$(median_of "$free_rates")
median=$(median_of "$rates")
low=$(awk -v f="$free" -v l="$kCapLow" 'BEGIN { v = int(f * 0.6); print (v < l ? v : l) }')
win_log "no cap: $free_rates frames a second; --fps $kCap: $rates, median $median (at least $low)"
[ "$median" -le "$kCapHigh" ] || win_fail "capped at $kCap, the demo ran $median frames a second ($rates)"
[ "$median" -ge "$low" ] ||
  win_fail "capped at $kCap, the demo ran only $median frames a second ($rates), $free without the cap"

# --- Full screen: F11 and Alt+Enter, there and back to the window as it was.
win_start_app "$game"
win_find_window
win_wait_title "$kTitle"
win_focus
[ "$(win_size)" = "$kWindowW $kWindowH" ] || win_fail "window size $(win_size) at the start"
toggle_and_back() {
  local key=$1 before
  before=$(win_size)
  win_send_key "$key"
  win_poll "$WIN_LIMIT" win__size_is "$kDesktopW" "$kDesktopH" ||
    win_fail "$key: full screen expected $kDesktopW x $kDesktopH, got $(win_size)"
  win_send_key "$key"
  win_poll "$WIN_LIMIT" win__size_is ${before} || win_fail "$key again: back to $before expected, got $(win_size)"
  win_log "$key: $before, then $kDesktopW $kDesktopH, then $(win_size)"
}
toggle_and_back F11
toggle_and_back alt+Return
win_resize 700 600
toggle_and_back F11
win_close_as_user
win_wait_exit 5

# --fullscreen starts that way; F11 leaves it for a window.
win_start_app "$game" --fullscreen
win_find_window
win_wait_title "$kTitle"
win_poll "$WIN_LIMIT" win__size_is "$kDesktopW" "$kDesktopH" ||
  win_fail "--fullscreen: size $(win_size), expected $kDesktopW $kDesktopH"
win_focus
win_send_key F11
win_poll "$WIN_LIMIT" win__size_is "$kWindowW" "$kWindowH" ||
  win_fail "--fullscreen then F11: size $(win_size), expected $kWindowW $kWindowH"
win_log "--fullscreen: the desktop's size, then F11: $(win_size)"
win_close_as_user
win_wait_exit 5

# --- The gamepad, F5 and F12, on the game set up as the program sets it up.
commands="$win_tmp/pad.commands"
: >"$commands"
pad() { echo "$*" >>"$commands"; }
# A press long enough for the pad to be read between its down and its up.
pad_tap() {
  pad button "$1" 1
  sleep 0.2
  pad button "$1" 0
}
shots="$win_tmp/shots"
mkdir "$shots"
SKARROW_CALLER_DIR="$shots" PAD_GAME_COMMANDS="$commands" PAD_GAME_COINS=1 win_start_app "$pad_game"
win_find_window
win_wait_title "$kTitle"
win_focus
last_value() { grep "^$1 " "$win_out" | tail -n 1 | cut -d' ' -f2-; }
# The explorer's column once it has stopped sliding: no new column for half a second.
settled_x() {
  local lines before
  for _ in $(seq 1 40); do
    before=$(grep -c "^x " "$win_out")
    sleep 0.5
    lines=$(grep -c "^x " "$win_out")
    if [ "$lines" -eq "$before" ]; then
      last_value x
      return 0
    fi
  done
  win_fail "the explorer did not come to rest"
}

pad plug
win_wait_line plugged >/dev/null
x0=$(settled_x)
# The d-pad walks right, the left stick walks left.
# Held until the explorer has walked (a slow machine gives fewer frames in a second).
walked() { [ "$(last_value x)" "$1" "$2" ]; }
pad button dpright 1
win_wait_line "control right down" >/dev/null
win_poll "$WIN_LIMIT" walked -gt "$x0" || win_fail "the d-pad held right: the explorer stayed at column $x0"
pad button dpright 0
win_wait_line "control right up" >/dev/null
x1=$(settled_x)
[ "$x1" -gt "$x0" ] || win_fail "the d-pad held right: the explorer stayed at column $x0"
pad axis leftx -32768
win_wait_line "control left down" >/dev/null
win_poll "$WIN_LIMIT" walked -lt "$x1" || win_fail "the left stick held left: the explorer stayed at column $x1"
pad axis leftx 0
win_wait_line "control left up" >/dev/null
x2=$(settled_x)
[ "$x2" -lt "$x1" ] || win_fail "the left stick held left: the explorer stayed at column $x1"
win_log "the pad walks: column $x0, right to $x1, left to $x2"

# Y opens the hint menu; the right stick takes the pointer to Oui; the right shoulder clicks.
pad_tap y
win_wait_line "menu 1" >/dev/null
steer() {
  local pointer px py dx dy
  pointer=$(last_value pointer)
  read -r px py <<<"$pointer"
  dx=$((kOuiX - px))
  dy=$((kOuiY - py))
  if [ "${dx#-}" -le "$kAim" ] && [ "${dy#-}" -le "$kAim" ]; then
    pad axis rightx 0
    pad axis righty 0
    return 0
  fi
  # Full tilt far away, gentler near: the lean grows with the distance.
  pad axis rightx "$(awk -v d="$dx" 'BEGIN { v = d * 1500; if (v > 32767) v = 32767; if (v < -32768) v = -32768; if (d > -4 && d < 4) v = 0; printf "%d", v }')"
  pad axis righty "$(awk -v d="$dy" 'BEGIN { v = d * 1500; if (v > 32767) v = 32767; if (v < -32768) v = -32768; if (d > -4 && d < 4) v = 0; printf "%d", v }')"
  return 1
}
win_poll "$WIN_LIMIT" steer || win_fail "the right stick did not bring the pointer to Oui: $(last_value pointer)"
sleep 0.3
win_log "pointer at $(last_value pointer)"
pad_tap rightshoulder
win_wait_line "hints 1" >/dev/null
pad_tap b
menu_closed() { [ "$(last_value menu)" = 0 ]; }
win_poll "$WIN_LIMIT" menu_closed || win_fail "B did not close the hint menu"
win_log "the pad opened the menu, bought a hint and closed the menu"

# Pulled out while walking: the explorer stops; plugged in again, it walks again.
walking=$(wc -l <"$win_out")
pad button dpright 1
walking=$(win_wait_line "control right down" "$walking")
pad unplug
unplugged=$(win_wait_line unplugged "$walking")
# The control may go up before or after the driver says it pulled the pad out.
win_wait_line "control right up" "$walking" >/dev/null
pad plug
plugged_again=$(win_wait_line plugged "$unplugged")
pad button a 1
win_wait_line "control jump down" "$plugged_again" >/dev/null
pad button a 0
win_wait_line "control jump up" "$plugged_again" >/dev/null
win_log "unplugged: the held control went up; plugged again: A jumps"

# F12: the picture at 1024 x 960, named after the moment, its path on stdout; twice in a row.
win_send_key F12
win_send_key F12
two_paths() { [ "$(grep -c "^$shots/skarrow-cave-" "$win_out")" -ge 2 ]; }
win_poll "$WIN_LIMIT" two_paths || win_fail "F12 twice did not print two paths"
mapfile -t paths < <(grep "^$shots/skarrow-cave-" "$win_out")
for path in "${paths[@]}"; do
  [ -f "$path" ] || win_fail "F12 printed $path, which does not exist"
  [ "$(identify -format '%w %h' "$path")" = "$kWindowW $kWindowH" ] ||
    win_fail "$path is $(identify -format '%w x %h' "$path")"
done
[[ ${paths[0]} =~ /skarrow-cave-[0-9]{8}-[0-9]{6}\.png$ ]] || win_fail "first shot named ${paths[0]}"
[ "${paths[0]}" != "${paths[1]}" ] || win_fail "two shots, one name"
win_log "F12: ${paths[*]}"
# The pad moved the pointer last: the game draws its own arrow there (the system cursor is
# hidden), its tip black and the pixels inside it white, in the picture as on the screen.
read -r ptr_x ptr_y <<<"$(last_value pointer)"
rgb_at() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
[ "$(rgb_at "${paths[0]}" $((ptr_x * 4)) $((ptr_y * 4)))" = "0 0 0" ] ||
  win_fail "no pad pointer's tip at ($ptr_x, $ptr_y): $(rgb_at "${paths[0]}" $((ptr_x * 4)) $((ptr_y * 4)))"
[ "$(rgb_at "${paths[0]}" $((ptr_x * 4 + 5)) $((ptr_y * 4 + 9)))" = "255 255 255" ] ||
  win_fail "no pad pointer's inside at ($ptr_x, $ptr_y)"
win_log "the pad's pointer is drawn at ($ptr_x, $ptr_y)"

# In full screen the screen is shown at 4 x (1024 x 960 at (128, 32) on the 1280 x 1024 desktop)
# and the pointer still lands on the screen pixel under it; F12 still writes the native picture.
win_send_key F11
win_poll "$WIN_LIMIT" win__size_is "$kDesktopW" "$kDesktopH" || win_fail "F11: size $(win_size)"
# The window may take in its new size after the server has: the move is made again until the
# game reports the pixel.
pointer_is() { [ "$(last_value pointer)" = "$1" ]; }
point_at() {  # point_at WINDOW_X WINDOW_Y "SCREEN_X SCREEN_Y"
  local _
  for _ in $(seq 1 40); do
    win_mouse_move "$1" "$2"
    win_poll 0.5 pointer_is "$3" && return 0
    win_mouse_move $(($1 + 1)) $(($2 + 1))  # a move elsewhere, so the next one is an event
  done
  win_fail "the pointer at window ($1, $2) shows screen $(last_value pointer), expected $3"
}
point_at $((128 + 100 * 4 + 2)) $((32 + 50 * 4 + 2)) "100 50"
point_at 20 600 "0 142"  # over the left bar: the screen's left edge
win_screenshot "$win_tmp/fullscreen.png" || win_fail "no screenshot in full screen"
bar=$(convert "$win_tmp/fullscreen.png" -crop 128x1024+0+0 -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$bar" = 0 ] || win_fail "the left bar in full screen is not black"
win_send_key F12
three_paths() { [ "$(grep -c "^$shots/skarrow-cave-" "$win_out")" -ge 3 ]; }
win_poll "$WIN_LIMIT" three_paths || win_fail "F12 in full screen printed no path"
path=$(grep "^$shots/skarrow-cave-" "$win_out" | tail -n 1)
[ "$(identify -format '%w %h' "$path")" = "$kWindowW $kWindowH" ] ||
  win_fail "F12 in full screen: $path is $(identify -format '%w x %h' "$path")"
win_send_key F11
win_poll "$WIN_LIMIT" win__size_is "$kWindowW" "$kWindowH" || win_fail "F11 back: size $(win_size)"
win_log "full screen: letterboxed, the pointer mapped, F12 at $kWindowW x $kWindowH"

# F5: the start again, the title rule from zero, the explorer back at its column.
title_empty() { [ -z "$(win_title)" ]; }
win_send_key F5
win_poll 2 title_empty || win_fail "after F5 the title stayed '$(win_title)'"
win_wait_title "$kTitle"
at_start() { [ "$(last_value x)" = "$kStartCell" ] && [ "$(last_value hints)" = 0 ]; }
win_poll "$WIN_LIMIT" at_start || win_fail "after F5: column $(last_value x), hints $(last_value hints)"
win_log "F5: the title empty for a second, the explorer at column $kStartCell, no hint bought"

win_close_as_user
win_wait_exit 5
[ "$win_app_status" -eq 0 ] || win_fail "closed: status $win_app_status"
echo "PASS"
