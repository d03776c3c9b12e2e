#!/usr/bin/env bash
# The game's class header stays where it is needed: at most 12 files of src/ include it and 16
# compiled files reach it (scripts/class_reach); and the count sees one more include, direct or
# through a header that only forwards it, in a copy of src/.
#
#   tests/game/class_reach_test.sh SCRIPT SRC WORK
set -euo pipefail
script=$1 src=$2 work=$3

python3 "$script" --most 12 16 "$src"

counts() { python3 "$script" "$1" | grep -o '[0-9]\+' | head -2 | tr '\n' ' '; }
read -r includes reach <<<"$(counts "$src")"
rm -rf "$work"
mkdir -p "$work"
cp -r "$src" "$work/direct"
sed -i '1i #include "game/skarrow_cave.h"' "$work/direct/world/camera.cpp"
if python3 "$script" --most "$includes" "$reach" "$work/direct" >/dev/null 2>&1; then
  echo "one more include of the class header in world/camera.cpp was not counted" >&2
  exit 1
fi
cp -r "$src" "$work/forwarded"
printf '#pragma once\n// Forwards the class.\n#include "game/skarrow_cave.h"\n' \
  >"$work/forwarded/puzzles/game_forward.h"
sed -i '1i #include "puzzles/game_forward.h"' "$work/forwarded/puzzles/lamp_coins.cpp"
if python3 "$script" --most "$includes" "$reach" "$work/forwarded" >/dev/null 2>&1; then
  echo "an include through a forwarding header was not counted" >&2
  exit 1
fi
rm -rf "$work"
echo "class header: $includes files include it, $reach compiled files reach it"
