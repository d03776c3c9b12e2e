#!/usr/bin/env bash
# Each of the game's 28 pictures in turn made bad in one way, in a copy of Sprite/: the replay
# tool still plays the committed playthrough to the soon sign, the broken file is reported on
# stderr, and the run ends in the same state as with the good pictures, but for that picture.
#
#   bad_images.sh KIND REPLAY MAKE_BAD_IMAGE REPOSITORY
# KIND is one of make_bad_image's: truncated, random, empty, directory, huge, wrongsize. A
# wrongsize picture is a valid PNG: it loads at its own size and nothing is reported.
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 KIND REPLAY MAKE_BAD_IMAGE REPOSITORY" >&2; exit 2; }
kind=$1
# Absolute, since the replays run from other working directories.
replay=$(realpath "$2")
make_bad_image=$(realpath "$3")
repo=$(realpath "$4")

readonly kWrongSize=20x12  # make_bad_image's wrongsize picture, width x height
# File and handle, in the order the game loads them, from the game's own list.
kCatalogue=$("$make_bad_image" pictures)
readonly kCatalogue
[ "$(wc -l <<<"$kCatalogue")" -eq 28 ] || { echo "FAIL: expected 28 pictures, got: $kCatalogue" >&2; exit 1; }

playthrough="$repo/tests/puzzles/playthrough.replay"
[ -f "$playthrough" ] || { echo "FAIL: no playthrough at $playthrough" >&2; exit 1; }
[ -d "$repo/Sprite" ] || { echo "FAIL: no Sprite folder in $repo" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/bad-images.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$tmp/out" "$tmp/err"; do
    [ -f "$f" ] && { echo "--- $(basename "$f") (last lines):" >&2; tail -n 20 "$f" >&2; }
  done
  exit 1
}

# The playthrough without its pictures, then every field and timer.
sed '/^shot /d' "$playthrough" >"$tmp/run.replay"
echo "print state" >>"$tmp/run.replay"

# run_in DIR: the replay with DIR as the working directory; its status.
run_in() {
  local status=0
  (cd "$1" && "$replay" "$tmp/run.replay") >"$tmp/out" 2>"$tmp/err" || status=$?
  return "$status"
}

mkdir "$tmp/good"
cp -r "$repo/Sprite" "$tmp/good/Sprite"
run_in "$tmp/good" || fail "the playthrough fails even with the good pictures"
[ ! -s "$tmp/err" ] || fail "with the good pictures, stderr is not empty"
cp "$tmp/out" "$tmp/good.state"

seed=0
while read -r file handle; do
  [ -n "$file" ] || continue
  seed=$((seed + 1))
  case_dir="$tmp/case"
  rm -rf "$case_dir"
  mkdir "$case_dir"
  cp -r "$repo/Sprite" "$case_dir/Sprite"
  "$make_bad_image" "$kind" "$repo/Sprite/$file" "$case_dir/Sprite/$file" "$seed" ||
    fail "could not make a $kind $file"

  run_in "$case_dir" || fail "$kind $file: the playthrough did not reach the soon sign"

  got=$(grep "^$handle=" "$tmp/out" || true)
  if [ "$kind" = wrongsize ]; then
    [ "$got" = "$handle=$kWrongSize" ] || fail "$kind $file: expected $handle=$kWrongSize, got '$got'"
    [ ! -s "$tmp/err" ] || fail "$kind $file: a valid picture was reported on stderr"
  else
    [ "$got" = "$handle=0x0" ] || fail "$kind $file: expected $handle=0x0, got '$got'"
    lines=$(wc -l <"$tmp/err")
    [ "$lines" -eq 1 ] || fail "$kind $file: $lines lines on stderr, expected 1"
    grep -qF "Sprite/$file" "$tmp/err" || fail "$kind $file: stderr does not name the file"
  fi
  # Nothing else differs from the run with the good pictures.
  if ! diff <(grep -v "^$handle=" "$tmp/good.state") <(grep -v "^$handle=" "$tmp/out") \
    >"$tmp/diff"; then
    cat "$tmp/diff" >&2
    fail "$kind $file: the run ends in another state than with the good pictures"
  fi
  echo "# $kind $file: soon sign reached; $(head -n 1 "$tmp/err")"
done <<<"$kCatalogue"
[ "$seed" -eq 28 ] || fail "the catalogue has $seed pictures, expected 28"
echo "PASS: $kind, all $seed pictures"
