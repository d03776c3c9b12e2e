# The boundaries of the game's folders, checked on the sources:
#   puzzles and overlays never include each other (what both need lives in game/ or world/);
#   the game's code includes neither SDL nor Emscripten (only program entries pick a back end);
#   the game (and its sound) includes neither the program, the replay library nor the progress
#   kept, which sit on it; nor the engine's back-end side (olc/backend.h and the back ends' headers);
#   the replay includes nothing of the program, which sits on it;
#   only game/controls.cpp reads the devices: every phase reads the frame's controls.
# Run as: cmake -DSRC=<repository>/src -P boundaries.cmake
set(failures "")
function(forbid folder regex why)
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp" "${SRC}/${folder}/*.def")
  if(NOT files)
    set(failures "${failures}no sources found in ${SRC}/${folder}\n" PARENT_SCOPE)
    return()
  endif()
  foreach(f ${files})
    file(STRINGS "${f}" hits REGEX "${regex}")
    foreach(hit ${hits})
      if(NOT "${f}" MATCHES "${ARGN}$" OR "${ARGN}" STREQUAL "")
        set(failures "${failures}${f}: ${why}: ${hit}\n" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

forbid(puzzles "#include \"overlays/" "puzzles include an overlay")
forbid(overlays "#include \"puzzles/" "overlays include a puzzle")
foreach(folder game world player puzzles overlays)
  forbid(${folder} "#include [<\"](SDL|emscripten)" "game code includes a back end")
  forbid(${folder} "(GetKey|GetMouse|GetMouseX|GetMouseY|GetPad|PadMovedPointer|GetTouch|IsFocused) *\\("
         "a phase reads the devices instead of the controls" "/game/controls.cpp")
endforeach()

foreach(folder game world player puzzles overlays sound)
  forbid(${folder} "#include \"(program|replay|progress)/"
         "the game includes the program, the replay or the progress kept")
  forbid(${folder} "#include \"olc/(backend|headless|sdl_window|web_canvas)\\.h\""
         "the game includes the engine's back-end side")
endforeach()

# The program sits on the replay (--play, --record), so the replay never includes the program.
forbid(replay "#include \"program/" "the replay includes the program")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
