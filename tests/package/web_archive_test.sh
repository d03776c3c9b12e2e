#!/usr/bin/env bash
# The browser archive as a host gets it: unpacked into an empty folder, it holds the page at its
# top (no folder above it, no path leading out), the committed pictures, and it passes the page's
# browser tests in headless Chromium, served from there.
#
#   web_archive_test.sh ZIP NATIVE_BUILD_DIR REPOSITORY
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 ZIP NATIVE_BUILD_DIR REPOSITORY" >&2; exit 2; }
archive=$(realpath "$1")
native=$(realpath "$2")
repo=$(realpath "$3")
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/web-archive.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Every name relative and inside the folder it is unpacked into.
while read -r name; do
  case "$name" in
    /* | ../* | */../* | *"/.." | ..) fail "the archive holds the path '$name'" ;;
  esac
done < <(zipinfo -1 "$archive")
page="$work/page"
unzip -q "$archive" -d "$page"
for file in index.html skarrow-cave.js skarrow-cave.wasm pictures.pack sw.js manifest.webmanifest \
            icons/skarrow-cave-192.png icons/skarrow-cave-512.png; do
  [ -f "$page/$file" ] || fail "no $file at the archive's top"
done
for picture in "$repo"/Sprite/*.png "$repo"/Sprite/en/*.png; do
  name=${picture#"$repo"/}
  cmp -s "$picture" "$page/$name" || fail "$name is missing from the archive or differs"
done
echo "# unpacked: $(find "$page" -type f | wc -l) files, the page at the top"

same_pixels=$(find "$native" -type f -name same_pixels -perm -u+x -print -quit)
[ -n "$same_pixels" ] || fail "no same_pixels in $native"
NODE_PATH="$repo/node_modules" node "$repo/tests/web/page_test.js" "$page" \
  "$native/tools/replay/skarrow-replay" "$same_pixels" "$work/page-test"
echo "PASS"
