#!/usr/bin/env bash
# The progress kept, in the real window under Xvfb: a start continues from the save with one
# notice; a bad save is set aside with one line; --new starts afresh and leaves the save; SIGTERM
# keeps the state reached, whole; the settings (M) are remembered and an option overrides them
# for its run only; the pause menu's Quitter ends the game; Langue and Chrono are remembered, the
# timer taking effect from the next start; a bad settings line gives one line.
#
#   window_progress_test.sh GAME MAKE_SAVE CLOSE_WINDOW REPOSITORY
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 GAME MAKE_SAVE CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
game=$(realpath "$1")
make_save=$(realpath "$2")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$3")
repo=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"

# The menu takes one press of a key a frame: keys sent apart, so that a slow build (the thread
# sanitizer's) sees each in a frame of its own.
menu_keys() {
  local key
  for key in "$@"; do
    win_send_key "$key"
    sleep 0.3
  done
}

readonly kContinued="Partie reprise. Pour recommencer : menu (P) ou --new"

win_start_xvfb
win_start_window_manager
export XDG_DATA_HOME="$win_tmp/data"
folder="$XDG_DATA_HOME/skarrow-cave"
save="$folder/progress.replay"
settings="$folder/settings.txt"
mkdir -p "$folder"

# A save in the shaft room, made by playing the committed playthrough up to it.
head -n 153 "$repo/tests/puzzles/playthrough.replay" | grep -v '^shot ' >"$win_tmp/reach.replay"
(cd "$repo" && "$make_save" "$win_tmp/reach.replay") >"$win_tmp/made" || win_fail "make_save failed"
sed -n '/^# skarrow-cave save 1$/,$p' "$win_tmp/made" >"$win_tmp/shaft.save"
grep -qx 'set nRoom 2' "$win_tmp/shaft.save" || win_fail "the made save is not in the shaft room"

err_lines() { grep -v '^olc::Sprite' "$win_err" || true; }
has_err() { err_lines | grep -qF "$1"; }

cd "$repo"

# --- A start continues from the save, with its notice; SIGTERM keeps the state, whole.
cp "$win_tmp/shaft.save" "$save"
win_start_app "$game"
win_find_window
win_poll "$WIN_LIMIT" has_err "$kContinued" || win_fail "no notice; stderr: $(err_lines)"
[ "$(err_lines | wc -l)" -eq 1 ] || win_fail "more than the notice: $(err_lines)"
sleep 1
kill -TERM "$win_app_pid"
win_wait_exit 5
[ "$win_app_status" -eq 0 ] || win_fail "SIGTERM: status $win_app_status"
[ "$(head -n 1 "$save")" = "# skarrow-cave save 1" ] &&
  [ "$(tail -n 1 "$save")" = "# end of the save" ] ||
  win_fail "the save after SIGTERM is not whole"
grep -qx 'set nRoom 2' "$save" || win_fail "the save after SIGTERM lost the room"
grep -qx 'set nCoins 2' "$save" && grep -qx 'tile 5 15 /' "$save" ||
  win_fail "the save after SIGTERM lost the coins or the trapdoor's cell"
# The timers ran on for a second: the end wrote the state it reached, not the one it loaded.
cmp -s "$save" "$win_tmp/shaft.save" && win_fail "SIGTERM wrote no save of the state reached"
win_log "continued from the save; SIGTERM kept it whole"

# --- --new: a fresh start, no notice; without progress the save stays as it was.
cp "$save" "$win_tmp/before-new"
win_start_app "$game" --new
win_find_window
sleep 1
has_err "$kContinued" && win_fail "--new continued"
win_close_as_user
win_wait_exit 5
cmp -s "$save" "$win_tmp/before-new" || win_fail "--new without progress changed the save"
win_log "--new started afresh and left the save"

# --- A bad save: one line, the file set aside as .bad, a fresh start.
printf 'recording 1\nset nCoins 5000\n' >"$save"
win_start_app "$game"
win_find_window
win_poll "$WIN_LIMIT" has_err ".bad" || win_fail "no line for the bad save; stderr: $(err_lines)"
[ "$(err_lines | wc -l)" -eq 1 ] || win_fail "more than one line: $(err_lines)"
[ "$(cat "$save.bad")" = "$(printf 'recording 1\nset nCoins 5000')" ] || win_fail "the .bad file differs"
win_close_as_user
win_wait_exit 5
[ "$win_app_status" -eq 0 ] || win_fail "after a bad save: status $win_app_status"
win_log "a bad save: $(err_lines)"

# --- Settings: M is remembered; --sound overrides it for its run only.
rm -f "$settings"
win_start_app "$game"
win_find_window
win_send_key m
sleep 0.5
win_close_as_user
win_wait_exit 5
grep -qx 'muted 1' "$settings" || win_fail "M was not remembered: $(cat "$settings" 2>&1)"
win_start_app "$game" --sound
win_find_window
sleep 0.5
win_close_as_user
win_wait_exit 5
grep -qx 'muted 1' "$settings" || win_fail "--sound changed the remembered setting"
win_log "settings: M remembered, --sound for its run only"

# --- Full screen: F11 is remembered; the menu's Plein ecran changes it back, remembered too.
win_start_app "$game" --new
win_find_window
win_send_key F11
win_poll "$WIN_LIMIT" win__size_is 1280 1024 || win_fail "F11: size $(win_size)"
win_close_as_user
win_wait_exit 5
grep -qx 'fullscreen 1' "$settings" || win_fail "F11 was not remembered: $(cat "$settings")"
win_start_app "$game" --new
win_find_window
win_poll "$WIN_LIMIT" win__size_is 1280 1024 || win_fail "not in full screen again: $(win_size)"
menu_keys p s s s Return
win_poll "$WIN_LIMIT" win__size_is 1024 960 || win_fail "Plein ecran: size $(win_size)"
win_send_key Escape
win_close_as_user
win_wait_exit 5
grep -qx 'fullscreen 0' "$settings" || win_fail "Plein ecran was not remembered: $(cat "$settings")"
win_log "full screen: F11 and the menu's Plein ecran, remembered"

# --- The pause menu: P, down to Quitter, Enter: the game ends as closed, status 0.
win_start_app "$game" --new
win_find_window
sleep 0.3
menu_keys p s s s s s Return
win_wait_exit 5
[ "$win_app_status" -eq 0 ] || win_fail "Quitter: status $win_app_status"
win_log "the menu's Quitter ended the game"

# --- Langue / Language and Chrono: remembered; the timer takes effect from the next start (a
# timed run is recorded from its start: last-run.replay); --lang holds for its run only.
rm -f "$settings" "$folder/last-run.replay"
win_start_app "$game" --new
win_find_window
sleep 0.3
menu_keys p s s s s s s Return s Return w w Return
win_wait_exit 5
[ "$win_app_status" -eq 0 ] || win_fail "Quitter after Langue: status $win_app_status"
grep -qx 'lang en' "$settings" || win_fail "Langue was not remembered: $(cat "$settings")"
grep -qx 'timer 1' "$settings" || win_fail "Chrono was not remembered: $(cat "$settings")"
[ ! -e "$folder/last-run.replay" ] || win_fail "the timer started in the middle of a run"
win_start_app "$game" --lang fr
win_find_window
sleep 0.5
win_close_as_user
win_wait_exit 5
[ -s "$folder/last-run.replay" ] || win_fail "the remembered timer did not record the run"
grep -qx 'lang en' "$settings" || win_fail "--lang fr was written back: $(cat "$settings")"
win_log "settings: Langue and Chrono remembered, the timer from the next start, --lang for its run"

# --- A bad value in settings.txt: one line, the defaults, the file set aside.
printf 'skarrow-cave settings 1\nmuted 0\nfullscreen 0\nlang de\n' >"$settings"
win_start_app "$game" --new
win_find_window
win_close_as_user
win_wait_exit 5
[ "$(err_lines | grep -c 'Reglages illisibles')" -eq 1 ] || win_fail "bad settings: $(err_lines)"
grep -qx 'lang de' "$settings.bad" || win_fail "the bad settings were not set aside"
win_log "settings: a bad lang line, one line and the defaults"
echo "PASS"
