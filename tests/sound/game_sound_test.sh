#!/usr/bin/env bash
# The game's sound in a real window under a private Xvfb, through SDL's disk audio driver, which
# writes what the device is given to a file: the first coin's sound reaches it (the game's own
# window test, played once more with the sound on), --mute keeps the start silent and M brings the
# sound back; with no audio device the game starts, says so in one line and plays silent.
#
#   game_sound_test.sh GAME SHOT_CHECK CLOSE_WINDOW SOUND_PROBE REPOSITORY
set -euo pipefail

[ $# -eq 5 ] || { echo "usage: $0 GAME SHOT_CHECK CLOSE_WINDOW SOUND_PROBE REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
shot_check=$(realpath "$2")
close_window=$(realpath "$3")
probe=$(realpath "$4")
repo=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
window_tests="$repo/tests/window"
export WIN_CLOSE_HELPER=$close_window
# shellcheck source=../window/lib.sh
source "$window_tests/lib.sh"

readonly kTitle="Skarrow Cave - Bellweir Project"
readonly kCloseLimit=2                    # seconds from a user's close to the program's end
readonly kBytesPerSecond=$((48000 * 4))   # the device's float samples, mono
readonly kStartX=64                       # screen pixels: where the player comes to rest

# --- The first coin, heard: the window test plays the game with every run's sound in a file.
coin_dir=$(mktemp -d "${TMPDIR:-/tmp}/game-sound.XXXXXX")
trap 'rm -rf "$coin_dir"' EXIT
cat >"$coin_dir/game" <<WRAPPER
#!/bin/sh
# Each run of the game writes its own sound file; exec keeps the process the window test watches.
exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$coin_dir/run-\$\$.raw" "$game" "\$@"
WRAPPER
chmod +x "$coin_dir/game"
echo "# the game's window test, with the disk audio driver"
bash "$window_tests/game_window_test.sh" "$coin_dir/game" "$shot_check" "$close_window" "$repo" |
  sed 's/^/  /'
found=""
for raw in "$coin_dir"/run-*.raw; do
  [ -f "$raw" ] || continue
  if "$probe" find "$raw" CoinTaken+PopupOpened; then found=$raw; fi
done
[ -n "$found" ] || { echo "FAIL: no run's sound file holds the coin and the popup" >&2; exit 1; }
echo "# the coin and its popup reached the device: $(basename "$found")"
rm -rf "$coin_dir"
trap - EXIT

win_start_xvfb
cd "$repo"

audio_seconds() { echo $(($(stat -c %s "$1" 2>/dev/null || echo 0) / kBytesPerSecond)); }
audio_past() { [ "$(audio_seconds "$1")" -ge "$2" ]; }

# --- --mute: the fall at the start makes no sound; M, then H: the menu opening is heard.
raw="$win_tmp/mute.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$raw
win_start_app "$game" --mute
win_find_window
win_wait_title "$kTitle"
# The player falls onto the floor within the first second; two more of sound are written by then.
win_poll "$WIN_LIMIT" audio_past "$raw" 3 || win_fail "the device got less than 3 s of sound"
"$probe" silent "$raw" || win_fail "--mute: the start is not silent"
win_send_key m
sleep 0.3
win_send_key h
win__menu_heard() { "$probe" find "$raw" MenuOpened >/dev/null; }
win_poll "$WIN_LIMIT" win__menu_heard || win_fail "after M, the menu's opening was not heard"
win_log "--mute: silent start; after M the menu is heard"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "--mute: status expected 0, got $win_app_status"

# --- No audio device: one line, and the game plays (the player falls to rest where it should).
shot="$win_tmp/shot.png"
player_x() {
  win_screenshot "$shot" || return 1
  local found
  found=$("$shot_check" player "$shot" "$repo/Sprite") || return 1
  read -r _ px _ _ sx _ <<<"$found"
  echo $((px + sx))
}
win__at_rest() { [ "$(player_x)" = "$kStartX" ]; }
for setting in "SDL_AUDIODRIVER=nosuchdriver" "SDL_AUDIODRIVER=alsa AUDIODEV=hw:99,0"; do
  win_log "no device: $setting"
  unset SDL_DISKAUDIOFILE AUDIODEV
  # shellcheck disable=SC2086  # the setting is words of NAME=VALUE
  export $setting
  win_start_app "$game"
  win_find_window
  win_wait_title "$kTitle"
  win_poll "$WIN_LIMIT" win__at_rest || win_fail "$setting: the player did not fall to x $kStartX"
  win_close_as_user
  win_wait_exit "$kCloseLimit"
  [ "$win_app_status" -eq 0 ] || win_fail "$setting: status expected 0, got $win_app_status"
  lines=$(wc -l <"$win_err")
  [ "$lines" -eq 1 ] || win_fail "$setting: $lines lines on stderr, expected 1"
  grep -q ': no sound: ' "$win_err" || win_fail "$setting: the line does not say 'no sound'"
  win_log "$setting: $(cat "$win_err")"
done
echo "PASS"
