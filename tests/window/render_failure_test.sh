#!/usr/bin/env bash
# A renderer that fails, at the start or in the middle of play, under a private Xvfb: the game
# and the demo each end with status 1 and exactly one stderr line naming what failed, never an
# abort, a crash or a sanitizer's report, and without waiting for anyone to close the window.
# The failures come from FAILING_RENDERER (failing_renderer.c), preloaded beside whatever is
# preloaded already.
#
#   render_failure_test.sh GAME DEMO FAILING_RENDERER REPOSITORY
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 GAME DEMO FAILING_RENDERER REPOSITORY" >&2; exit 2; }
# Absolute, since the game runs from the repository (its pictures are in Sprite/).
game=$(realpath "$1")
demo=$(realpath "$2")
shim=$(realpath "$3")
repo=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"

# Which call fails from which of its calls on, the programs that make it (the game draws no text
# until a popup opens) and what the one line then says after the program's name. A call failing
# from its first call fails at the window's start (creation) or its first, black picture; a later
# one fails while frames are shown.
readonly kCases=(
  "SDL_CreateRenderer 1|demo game|cannot create a renderer"
  "SDL_CreateTexture 1|demo game|cannot create the screen texture"
  "SDL_GetRendererOutputSize 1|demo game|the window failed: cannot read the window's drawing size"
  "SDL_RenderClear 1|demo game|the window failed: cannot clear the window"
  "SDL_SetRenderDrawColor 1|demo game|the window failed: cannot clear the window"
  "SDL_GetRendererOutputSize 30|demo game|the window failed: cannot read the window's drawing size"
  "SDL_UpdateTexture 10|demo game|the window failed: cannot upload the screen"
  "SDL_RenderCopy 10|demo game|the window failed: cannot draw the screen"
  "SDL_RenderFillRects 30|demo|the window failed: cannot draw the texts"
  "SDL_SetRenderDrawBlendMode 1|demo game|the window failed: cannot clear the window"
)
# Programs: the table's word, the name in the line, and the program.
readonly kPrograms=("demo|Window Demo|$demo" "game|Skarrow Cave|$game")

win_start_xvfb
cd "$repo"
failures=0
runs=0
for program in "${kPrograms[@]}"; do
  IFS='|' read -r word name path <<<"$program"
  for case in "${kCases[@]}"; do
    IFS='|' read -r point makers says <<<"$case"
    [[ " $makers " == *" $word "* ]] || continue
    call=${point% *}
    want="$name: $says: injected failure of $call"
    runs=$((runs + 1))
    FAILING_RENDERER="$point" LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD:}$shim" DEMO_LOAD_SECONDS=0 \
      win_start_app "$path"
    win_wait_exit "$WIN_LIMIT"
    got_lines=$(wc -l <"$win_err")
    got=$(head -c 2000 "$win_err")
    if [ "$win_app_status" -ne 1 ] || [ "$got_lines" -ne 1 ] || [ "$got" != "$want" ]; then
      echo "FAIL: $name with '$point' failing: expected status 1 and the one line" >&2
      echo "  '$want'" >&2
      echo "got status $win_app_status and $got_lines line(s):" >&2
      echo "  ${got//$'\n'/$'\n'  }" >&2
      failures=$((failures + 1))
    else
      win_log "$name, '$point' failing: status 1, '$got'"
    fi
  done
done
[ "$failures" -eq 0 ] || win_fail "$failures of $runs cases failed"
echo "PASS"
