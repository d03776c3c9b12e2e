#!/usr/bin/env bash
# The game in a real window under a private Xvfb, started as a player starts it: the window's
# size and title, D walking the player right, E at the first lamp showing the coin popup, a user's
# close; then once more from a folder without Sprite.
#
#   game_window_test.sh GAME SHOT_CHECK CLOSE_WINDOW REPOSITORY
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 GAME SHOT_CHECK CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
# Absolute, since the game runs from other working directories.
game=$(realpath "$1")
shot_check=$(realpath "$2")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$3")
repo=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly kTitle="Skarrow Cave - Bellweir Project"
readonly kWindowW=1024  # window pixels
readonly kWindowH=960
readonly kCloseLimit=2      # seconds from a user's close to the program's end
readonly kImages=28         # files the game loads from Sprite/
readonly kCell=32           # screen pixels per cell
readonly kStartX=64         # screen pixels: the player's start column 2, where it lands
# Lamp 1 is taken while the player's centre x is 4 to 5 and its top y 1 to 2. Standing at x from
# 3.8 (left of it the stone at (3, 1) stops the jump at y = 2) to 4.5, a jump from the floor at
# y = 5 rises to y = 1.4 and stays above y = 2 for about half a second.
readonly kLampLeft=124   # map pixels, x about 3.88
readonly kLampRight=142  # x about 4.44
readonly kLampAim=133    # x about 4.16
readonly kGroundSpeed=8  # cells/s, near the walking speed: a short hold of D or Q moves this far
readonly kAttempts=12    # looks at the player (each a step or a jump) before giving up
readonly kSettleLimit=8  # seconds to wait for the player to stand still

sprites="$repo/Sprite"
[ -d "$sprites" ] || { echo "no Sprite folder in $repo" >&2; exit 1; }

win_start_xvfb

shot="$win_tmp/shot.png"

# The player's position in map pixels, "X Y", from a fresh screenshot. Near the map's top-left
# corner, where this test plays, the view is scrolled by less than one cell.
player_position() {
  win_screenshot "$shot" || return 1
  local found
  found=$("$shot_check" player "$shot" "$sprites") || return 1
  # "player X Y scroll SX SY"
  read -r _ px py _ sx sy <<<"$found"
  echo "$((px + sx)) $((py + sy))"
}

# Waits until two looks 0.3 s apart find the player at the same place, and prints it.
settled_position() {
  local before="" now deadline=$((SECONDS + kSettleLimit))
  while [ "$SECONDS" -le "$deadline" ]; do
    now=$(player_position) || now=""
    if [ -n "$now" ] && [ "$now" = "$before" ]; then
      echo "$now"
      return 0
    fi
    before=$now
    sleep 0.3
  done
  win_fail "the player did not come to rest within $kSettleLimit s (last seen at '$before')"
}

# hold_key KEY SECONDS: as a player holds a key down and lets it go.
hold_key() {
  xdotool keydown "$1" || win_fail "xdotool keydown $1 failed"
  sleep "$2"
  xdotool keyup "$1" || win_fail "xdotool keyup $1 failed"
}

popup_shown() { win_screenshot "$shot" && "$shot_check" popup "$shot" "$sprites" >/dev/null; }

# --- Started from the repository root, as a player starts it.
win_log "the game from the repository root"
cd "$repo"
win_start_app "$game"
win_find_window
title=$(win_title)
[ -z "$title" ] || win_fail "the title is '$title' at first, expected empty"
size=$(win_size)
[ "$size" = "$kWindowW $kWindowH" ] || win_fail "window size expected $kWindowW $kWindowH, got $size"
win_wait_title "$kTitle"
win_log "size $size, title '$kTitle'"
win_focus

# Fallen from the start to rest at (2, 5).
read -r start_x start_y <<<"$(settled_position)"
win_log "player at rest at map x pixel $start_x"
[ "$start_x" -eq "$kStartX" ] || win_fail "the player rests at x pixel $start_x, expected $kStartX"
if popup_shown; then win_fail "the coin popup shows before any E"; fi

# D held moves the player right. Aim at the first lamp on the way.
hold_s=$(awk -v d="$((kLampAim - start_x))" -v c="$kCell" -v v="$kGroundSpeed" \
  'BEGIN { printf "%.3f", 0.8 * d / c / v }')
hold_key d "$hold_s"
read -r x y <<<"$(settled_position)"
win_log "after D held $hold_s s: at map x pixel $x"
[ "$x" -gt "$start_x" ] || win_fail "D held $hold_s s did not move the player right: $start_x to $x"
[ "$y" -eq "$start_y" ] || win_fail "walking right left the floor: y pixel $start_y to $y"

# E at the first lamp: walk into its reach, jump, tap E while high enough. Timing under Xvfb
# varies, so every attempt measures again and a missed one is tried anew.
taken=""
for attempt in $(seq 1 "$kAttempts"); do
  read -r x y <<<"$(settled_position)"
  if [ "$x" -lt "$kLampLeft" ] || [ "$x" -gt "$kLampRight" ]; then
    key=d
    [ "$x" -gt "$kLampAim" ] && key=q
    hold_s=$(awk -v d="$((kLampAim - x))" -v c="$kCell" -v v="$kGroundSpeed" \
      'BEGIN { if (d < 0) d = -d; printf "%.3f", d / c / v }')
    win_log "attempt $attempt: at x pixel $x, $key held $hold_s s"
    hold_key "$key" "$hold_s"
    continue
  fi
  win_log "attempt $attempt: at x pixel $x, jump and E"
  # Above y = 2 from about 0.35 s to 0.85 s into the jump; below y = 2.5 (the hint sign's reach,
  # where E opens its panel instead) before 0.27 s and after 0.93 s.
  xdotool keydown space || win_fail "xdotool keydown space failed"
  sleep 0.4
  for _ in 1 2 3 4; do
    xdotool key e || win_fail "xdotool key e failed"
    sleep 0.08
  done
  xdotool keyup space || win_fail "xdotool keyup space failed"
  if win_poll 3 popup_shown; then
    taken=$attempt
    break
  fi
  # A missed attempt may have opened the hint sign's panel: close it once it can be closed.
  sleep 1.2
  xdotool key Escape || win_fail "xdotool key Escape failed"
done
[ -n "$taken" ] || {
  "$shot_check" popup "$shot" "$sprites" || true
  win_fail "no coin popup after $kAttempts attempts at the first lamp"
}
win_log "coin popup shown (attempt $taken)"

# A user's close: status 0 within the limit.
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "after the close: status expected 0, got $win_app_status"
win_log "closed: status 0"

# --- From a folder without Sprite: runs, one line per missing image, status 0 on a close.
win_log "the game without a Sprite folder"
bare="$win_tmp/bare"
mkdir "$bare"
cd "$bare"
win_start_app "$game"
win_find_window
win_wait_title "$kTitle"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "without Sprite: status expected 0, got $win_app_status"
lines=$(wc -l <"$win_err")
[ "$lines" -eq "$kImages" ] || win_fail "without Sprite: $lines lines on stderr, expected $kImages"
missing=""
for file in Stone Sprite Jumping Sky DinoSign Chest Pensement Door0 Door1 SoonSign Balance \
  HiddenTrapDoor Trapdoor Trapdooropen FakeStone Indice BALANCEPUZZLE HintSign E-Key \
  PanneauHintHUD PanneauDinoHUD LampCoinSprite LampCoinEteinte Menu Popup BoutonOui BoutonNon \
  SkarrowCoinHUD; do
  grep -qF "Sprite/$file.png" "$win_err" || missing="$missing $file.png"
done
[ -z "$missing" ] || win_fail "without Sprite: no line names$missing"
win_log "without Sprite: $lines lines, one per image, status 0"
echo "PASS"
