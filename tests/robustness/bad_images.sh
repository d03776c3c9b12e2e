#!/usr/bin/env bash
# Each of the game's 28 pictures in turn made bad in one way, in a copy of Sprite/: the broken file
# is reported on stderr, the game starts in the same state as with the good pictures, but for that
# picture, and the replay tool still plays the committed playthrough to the soon sign, ending in
# the same state as with the good pictures, but for that picture.
#
# A refused picture is the same to the game whichever way it is broken (an empty picture, which
# the first frame's state shows), so the five kinds that are refused share the playthroughs: each
# plays a fifth of the pictures to the soon sign, every picture once over the five, and starts
# the game with each of the others. A wrongsize picture is drawn at its own size, so that kind
# plays every picture to the soon sign.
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
# The refused kinds, in the order that deals the pictures' playthroughs out among them.
readonly kRefusedKinds=(truncated random empty directory huge)
case "$kind" in
  wrongsize) kind_index=-1 ;;
  *)
    kind_index=""
    for i in "${!kRefusedKinds[@]}"; do [ "${kRefusedKinds[$i]}" = "$kind" ] && kind_index=$i; done
    [ -n "$kind_index" ] || { echo "FAIL: unknown kind '$kind'" >&2; exit 2; }
    ;;
esac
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

# The playthrough without its pictures, then every field and timer; and the game's start: its
# first frame, then the same.
sed '/^shot /d' "$playthrough" >"$tmp/run.replay"
echo "print state" >>"$tmp/run.replay"
printf 'frames 1\nprint state\n' >"$tmp/start.replay"

# run_in DIR RUN: the replay RUN (run or start) with DIR as the working directory; its status.
run_in() {
  local status=0
  (cd "$1" && "$replay" "$tmp/$2.replay") >"$tmp/out" 2>"$tmp/err" || status=$?
  return "$status"
}

mkdir "$tmp/good"
cp -r "$repo/Sprite" "$tmp/good/Sprite"
for run in run start; do
  run_in "$tmp/good" "$run" || fail "the $run fails even with the good pictures"
  [ ! -s "$tmp/err" ] || fail "with the good pictures, the $run's stderr is not empty"
  cp "$tmp/out" "$tmp/good.$run.state"
done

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

  # This kind's share of the playthroughs (all of them for wrongsize).
  if [ "$kind_index" -lt 0 ] || [ $(((seed - 1) % ${#kRefusedKinds[@]})) -eq "$kind_index" ]; then
    run=run
    run_in "$case_dir" run || fail "$kind $file: the playthrough did not reach the soon sign"
    reached="soon sign reached"
  else
    run=start
    run_in "$case_dir" start || fail "$kind $file: the game did not start"
    reached="started (its playthrough is another kind's)"
  fi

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
  if ! diff <(grep -v "^$handle=" "$tmp/good.$run.state") <(grep -v "^$handle=" "$tmp/out") \
    >"$tmp/diff"; then
    cat "$tmp/diff" >&2
    fail "$kind $file: the $run ends in another state than with the good pictures"
  fi
  echo "# $kind $file: $reached; $(head -n 1 "$tmp/err")"
done <<<"$kCatalogue"
[ "$seed" -eq 28 ] || fail "the catalogue has $seed pictures, expected 28"
echo "PASS: $kind, all $seed pictures"
