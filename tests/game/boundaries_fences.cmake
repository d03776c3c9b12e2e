# The boundary check fails where it should: on a copy of src/, one forbidden include (or device
# read) slipped into one file of each folder, the check must fail naming that file; a folder no
# boundary covers must fail it too. The copy as it is must pass, so that each failure is the
# slipped line's.
# Run as: cmake -DSRC=<repository>/src -DCHECK=<...>/boundaries.cmake -DWORK=<scratch folder>
#         -P boundaries_fences.cmake
cmake_minimum_required(VERSION 3.16)

# FOLDER|LINE: the line slipped at the end of the first source of FOLDER that the fence holds.
set(slips
  "game|#include <SDL.h>"
  "game|#include \"replay/replay.h\""
  "world|#include <emscripten.h>"
  "world|#include \"program/options.h\""
  "player|#include \"olc/sdl_window.h\""
  "player|#include \"progress/keeper.h\""
  "puzzles|#include \"overlays/signs.h\""
  "puzzles|#include \"olc/headless.h\""
  "overlays|#include \"puzzles/room_puzzles.h\""
  "overlays|  const bool bHeld = GetKey(olc::Key::SPACE).bHeld"
  "sound|#include <SDL.h>"
  "sound|#include \"olc/sdl_audio.h\""
  "timer|#include <SDL.h>"
  "timer|#include \"replay/ghost.h\""
  "progress|#include <SDL.h>"
  "progress|#include \"olc/web_page_files.h\""
  "progress|#include \"program/options.h\""
  "replay|#include <SDL.h>"
  "replay|#include \"olc/web_canvas.h\""
  "replay|#include \"program/options.h\""
  "replay|#include \"progress/keeper.h\""
  "board|#include \"program/options.h\""
  "board|#include \"progress/keeper.h\""
  "board|#include <SDL.h>"
  "program|#include <SDL.h>"
  "program|#include <emscripten.h>"
  "program|#include \"olc/sdl_window.h\""
  "engine/core|#include <SDL.h>"
  "engine/core|#include \"game/skarrow_cave.h\""
  "engine/sdl|#include \"program/options.h\""
  "engine/web|#include \"replay/replay.h\""
)

function(run_check result errors)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${WORK}/src -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${errors} "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SRC}/ DESTINATION ${WORK}/src)

set(faults "")
run_check(rc err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check fails on src/ as it is, so no slip below proves anything:\n${err}")
endif()

foreach(slip ${slips})
  string(FIND "${slip}" "|" bar)
  string(SUBSTRING "${slip}" 0 ${bar} folder)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${slip}" ${from} -1 line)
  # The first source the fence holds: in the program, none of its entries or platforms.
  file(GLOB candidates "${WORK}/src/${folder}/*.cpp")
  list(SORT candidates)
  set(target "")
  foreach(c ${candidates})
    if(NOT c MATCHES "/program/(main|web_main|[a-z_]+_platform)\\.cpp$" AND
       NOT c MATCHES "/game/controls\\.cpp$")
      set(target ${c})
      break()
    endif()
  endforeach()
  if(target STREQUAL "")
    string(APPEND faults "${folder}: no source to slip '${line}' into\n")
    continue()
  endif()
  file(READ ${target} before)
  file(WRITE ${target} "${before}\n${line}\n")
  run_check(rc err)
  file(WRITE ${target} "${before}")
  string(FIND "${err}" "${target}" named)
  if(rc EQUAL 0)
    string(APPEND faults "'${line}' slipped into ${target}: the check passed\n")
  elseif(named EQUAL -1)
    string(APPEND faults "'${line}' slipped into ${target}: the check failed without naming it:\n${err}\n")
  endif()
endforeach()

# A folder of its own, which no boundary names.
file(WRITE ${WORK}/src/newroom/room.cpp "#include <SDL.h>\n")
run_check(rc err)
file(REMOVE_RECURSE ${WORK}/src/newroom)
string(FIND "${err}" "${WORK}/src/newroom: a folder of src/ that no boundary covers" named)
if(rc EQUAL 0 OR named EQUAL -1)
  string(APPEND faults "a new folder src/newroom: the check did not fail for it (status ${rc}):\n${err}\n")
endif()

file(REMOVE_RECURSE ${WORK})
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
list(LENGTH slips n)
message(STATUS "each of ${n} slips and a new folder failed the check")
