#!/usr/bin/env bash
# The Debian package as a player gets it: unpacked into a temporary root, started through its
# launcher from a directory that has nothing to do with it, under a private Xvfb. The window
# opens with every picture found, a user's close ends it with status 0, the launcher passes the
# arguments and the status through, runs the game inside the data folder and names the caller's
# directory; the menu entry and the AppStream file pass their validators; `cmake --install` into
# any prefix gives the same working layout.
#
#   package_test.sh DEB BUILD_DIR SHOT_CHECK CLOSE_WINDOW REPOSITORY
# BUILD_DIR is the configured build the package was made from.
set -euo pipefail

[ $# -eq 5 ] || { echo "usage: $0 DEB BUILD_DIR SHOT_CHECK CLOSE_WINDOW REPOSITORY" >&2; exit 2; }
deb=$(realpath "$1")
build=$(realpath "$2")
shot_check=$(realpath "$3")
export WIN_CLOSE_HELPER
WIN_CLOSE_HELPER=$(realpath "$4")
repo=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"

readonly kTitle="Skarrow Cave - Bellweir Project"
readonly kWindowW=1024  # window pixels
readonly kWindowH=960
readonly kCloseLimit=2  # seconds from a user's close to the program's end
readonly kBadUsage=2    # the game's status for a bad command line
readonly kIconSizes="16 32 48 64 128 256"
readonly kLauncher=usr/games/skarrow-cave
readonly kGame=usr/lib/skarrow-cave/skarrow-cave
readonly kData=usr/share/skarrow-cave

win_start_xvfb
root="$win_tmp/root"
dpkg-deb -x "$deb" "$root"
# A directory of the player's, with a space in its name, unrelated to the package.
caller="$win_tmp/a player's folder"
mkdir -p "$caller"

# --- What is inside.
[ -x "$root/$kLauncher" ] || win_fail "no launcher at /$kLauncher"
[ -x "$root/$kGame" ] || win_fail "no game at /$kGame"
for picture in "$repo"/Sprite/*.png "$repo"/Sprite/en/*.png; do  # the English twins too
  name=${picture#"$repo"/Sprite/}
  cmp -s "$picture" "$root/$kData/Sprite/$name" || win_fail "Sprite/$name is missing or differs"
done
packaged=$(find "$root/$kData/Sprite" -type f | wc -l)
committed=$(find "$repo/Sprite" -name '*.png' | wc -l)
[ "$packaged" -eq "$committed" ] || win_fail "$packaged pictures packaged, $committed in Sprite/"
for size in $kIconSizes; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/skarrow-cave.png"
  [ -f "$icon" ] || win_fail "no icon of $size pixels"
  got=$(identify -format '%w %h' "$icon")
  [ "$got" = "$size $size" ] || win_fail "the $size-pixel icon is $got"
  # The generator's drawing, whose pixels the sprite tests check, unchanged on the way.
  cmp -s "$icon" "$build/packaging/icons/skarrow-cave-$size.png" ||
    win_fail "the $size-pixel icon is not the generator's"
done
win_log "layout: launcher, game, $packaged pictures, icons at $kIconSizes"

# --- The validators.
mapfile -t desktops < <(find "$root/usr/share/applications" -name '*.desktop')
[ ${#desktops[@]} -eq 1 ] || win_fail "${#desktops[@]} menu entries, expected 1"
desktop-file-validate "${desktops[0]}" || win_fail "desktop-file-validate refused ${desktops[0]}"
grep -qx 'Categories=Game;LogicGame;' "${desktops[0]}" || win_fail "the menu entry's categories"
grep -qx 'Exec=skarrow-cave' "${desktops[0]}" ||
  win_fail "the menu entry does not start the launcher"
grep -q '^Comment\[fr\]=' "${desktops[0]}" || win_fail "no French comment in the menu entry"
id=$(basename "${desktops[0]}" .desktop)
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || win_fail "no AppStream file named after the menu entry $id"
appstreamcli validate --no-net "$metainfo" || win_fail "appstreamcli refused $metainfo"
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"$version\"" "$metainfo" ||
  win_fail "the AppStream file does not list the package's version $version"
win_log "validators pass; version $version in the package and its AppStream file"

# --- The launcher, with a stand-in game that reports what it was given.
stand_in="$win_tmp/stand-in"
cp -a "$root" "$stand_in"
cat >"$stand_in/$kGame" <<'GAME'
#!/bin/sh
printf 'pwd=%s\n' "$PWD"
printf 'caller=%s\n' "${SKARROW_CALLER_DIR-unset}"
for a in "$@"; do printf 'arg=[%s]\n' "$a"; done
exit 7
GAME
mkdir -p "$win_tmp/links"
ln -s "$stand_in/$kLauncher" "$win_tmp/links/skarrow-cave"
for launcher in "$stand_in/$kLauncher" "$win_tmp/links/skarrow-cave"; do
  status=0
  got=$(cd "$caller" && "$launcher" "two words" '*' "" --x=1) || status=$?
  want=$(printf 'pwd=%s\ncaller=%s\narg=[two words]\narg=[*]\narg=[]\narg=[--x=1]' \
    "$(realpath "$stand_in/$kData")" "$caller")
  [ "$status" -eq 7 ] || win_fail "through $launcher: status $status, the game's was 7"
  [ "$got" = "$want" ] || win_fail "through $launcher: the game got
$got
expected
$want"
done
win_log "launcher: data folder, caller's directory, four arguments and status 7 passed through"

# --- The real game through the launcher: usage, then a window.
cd "$caller"
status=0
help=$("$root/$kLauncher" --help) || status=$?
[ "$status" -eq 0 ] || win_fail "--help: status $status"
[[ "$help" == "usage: skarrow-cave "* ]] || win_fail "--help printed: $help"
status=0
"$root/$kLauncher" --no-such-option >/dev/null 2>"$win_tmp/bad.err" || status=$?
[ "$status" -eq "$kBadUsage" ] || win_fail "a bad option: status $status, expected $kBadUsage"
grep -q -- "--no-such-option" "$win_tmp/bad.err" ||
  win_fail "a bad option: $(cat "$win_tmp/bad.err")"
# The menu starts the command of the entry's Exec line, found on the PATH as /usr/games is.
read -r -a menu_command <<<"$(sed -n 's/^Exec=//p' "${desktops[0]}")"
status=0
PATH="$root/usr/games:$PATH" "${menu_command[@]}" --help >/dev/null || status=$?
[ "$status" -eq 0 ] || win_fail "the menu entry's command '${menu_command[*]}': status $status"
win_log "launcher: --help status 0, a bad option status $kBadUsage, the menu's command runs"

before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
win_start_app "$root/$kLauncher"
win_find_window
size=$(win_size)
[ "$size" = "$kWindowW $kWindowH" ] || win_fail "window size $size, expected $kWindowW $kWindowH"
win_wait_title "$kTitle"
shot="$win_tmp/shot.png"
found=""
for _ in $(seq 1 40); do
  win_screenshot "$shot" && found=$("$shot_check" player "$shot" "$root/$kData/Sprite") && break
  sleep 0.25
done
[ -n "$found" ] || win_fail "the explorer is not drawn in the window"
win_log "window $size, '$kTitle', $found"
[ -z "${SKARROW_PACKAGE_SHOT:-}" ] || cp "$shot" "$SKARROW_PACKAGE_SHOT"
win_close_as_user
win_wait_exit "$kCloseLimit"
[ "$win_app_status" -eq 0 ] || win_fail "after a user's close: status $win_app_status"
if grep -q 'Sprite/' "$win_err"; then win_fail "pictures reported missing: $(cat "$win_err")"; fi
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || win_fail "the game changed the installed tree:
$(diff <(echo "$before") <(echo "$after"))"
[ -z "$(ls -A "$caller")" ] ||
  win_fail "the game left files in the caller's directory: $(ls -A "$caller")"
win_log "closed by the user: status 0, no picture missing, nothing written"

# --- cmake --install into a prefix of its own gives the same layout, and it starts.
prefix="$win_tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for path in "${kLauncher#usr/}" "${kGame#usr/}" "${kData#usr/}/Sprite/Stone.png" \
  share/icons/hicolor/256x256/apps/skarrow-cave.png "share/applications/$id.desktop"; do
  [ -e "$prefix/$path" ] || win_fail "cmake --install put no $path under the prefix"
done
status=0
"$prefix/${kLauncher#usr/}" --help >/dev/null || status=$?
[ "$status" -eq 0 ] || win_fail "the launcher under the prefix: --help status $status"
win_log "cmake --install --prefix: the same layout, the launcher starts"
echo "PASS"
