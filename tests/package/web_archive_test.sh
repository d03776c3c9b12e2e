#!/usr/bin/env bash
# The browser archive as a host gets it: unpacked into an empty folder, it holds the page at its
# top (no folder above it, no path leading out), the committed pictures, and the page folder it
# was packed from byte for byte, file for file (WEB_DIR, build/web, which the browser stage puts
# through the page's browser tests); served from there, the page plays in headless Chromium.
#
#   web_archive_test.sh ZIP WEB_DIR REPOSITORY
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 ZIP WEB_DIR REPOSITORY" >&2; exit 2; }
archive=$(realpath "$1")
web=$(realpath "$2")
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

# The same files as the page folder, and the same bytes: what the page's tests prove of it holds
# of the archive.
diff <(cd "$web" && find . -type f | LC_ALL=C sort) <(cd "$page" && find . -type f | LC_ALL=C sort) ||
  fail "the archive's files are not the page folder's (< $web, > the archive)"
diff -r -q "$web" "$page" || fail "a file of the archive differs from the page folder's"
echo "# the same $(find "$page" -type f | wc -l) files as $web, byte for byte"

NODE_PATH="$repo/node_modules" node "$repo/tests/package/page_load.js" "$page"
echo "PASS"
