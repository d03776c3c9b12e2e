# The boundaries of the source folders, checked on the sources. Every folder of src/ is named
# below; a folder that is not fails the check, so that a new one gets its fences.
#   engine: the engine includes nothing of the game; its core no window system (SDL, Emscripten).
#   game, world, player, puzzles, overlays, sound, timer (the game) and progress, replay (what
#   sits on it): no back end, neither SDL nor Emscripten nor the engine's back-end headers; the
#   replay alone runs the headless twin, for its proofs.
#   The game includes neither the program, the replay nor the progress kept, which sit on it;
#   the progress includes no program; the replay neither the program nor the progress, which
#   both sit on it.
#   program: only its entries (main.cpp, web_main.cpp) and the platforms they hand to the
#   session (*_platform.cpp) pick a back end; the session and the rest of the program do not.
#   board: the board server sits on the replay alone (its proofs): no program, no progress kept,
#   no back end.
#   puzzles and overlays never include each other (what both need lives in game/ or world/);
#   only game/controls.cpp reads the devices: every phase reads the frame's controls.
# Run as: cmake -DSRC=<repository>/src -P boundaries.cmake
cmake_minimum_required(VERSION 3.16)
set(failures "")

set(game_folders game world player puzzles overlays sound timer)
set(known_folders engine program progress replay board ${game_folders})
string(REPLACE ";" "|" game_folders_regex "${game_folders}")

file(GLOB entries RELATIVE "${SRC}" "${SRC}/*")
foreach(entry ${entries})
  if(IS_DIRECTORY "${SRC}/${entry}" AND NOT entry IN_LIST known_folders)
    string(APPEND failures "${SRC}/${entry}: a folder of src/ that no boundary covers\n")
  endif()
endforeach()

# forbid(FOLDER REGEX WHY [ALLOWED_REGEX]): no line of a source under FOLDER matches REGEX,
# but in the files whose path matches ALLOWED_REGEX.
function(forbid folder regex why)
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp" "${SRC}/${folder}/*.def")
  if(NOT files)
    set(failures "${failures}no sources found in ${SRC}/${folder}\n" PARENT_SCOPE)
    return()
  endif()
  foreach(f ${files})
    if(NOT "${ARGN}" STREQUAL "" AND "${f}" MATCHES "${ARGN}")
      continue()
    endif()
    file(STRINGS "${f}" hits REGEX "${regex}")
    foreach(hit ${hits})
      set(failures "${failures}${f}: ${why}: ${hit}\n" PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()

set(window_system "#include [<\"](SDL|emscripten)")
set(back_end_headers "#include \"olc/(backend|sdl_window|sdl_audio|web_canvas|web_audio|web_page_files|web_touch)\\.h\"")
set(headless_header "#include \"olc/headless\\.h\"")

forbid(engine "#include \"(program|progress|replay|${game_folders_regex})/" "the engine includes the game")
forbid(engine/core "${window_system}" "the engine's core includes a window system")

foreach(folder ${game_folders} progress replay)
  forbid(${folder} "${window_system}" "a back end outside the program")
  forbid(${folder} "${back_end_headers}" "the engine's back-end side outside the program")
endforeach()
foreach(folder ${game_folders} progress)
  forbid(${folder} "${headless_header}" "the headless twin outside the replay and the program")
endforeach()

foreach(folder ${game_folders})
  forbid(${folder} "#include \"(program|replay|progress)/"
         "the game includes the program, the replay or the progress kept")
  forbid(${folder} "(GetKey|GetMouse|GetMouseX|GetMouseY|GetPad|PadMovedPointer|GetTouch|IsFocused) *\\("
         "a phase reads the devices instead of the controls" "/game/controls\\.cpp$")
endforeach()
forbid(progress "#include \"program/" "the progress includes the program")
forbid(replay "#include \"(program|progress)/" "the replay includes the program or the progress")
forbid(board "#include \"(program|progress)/" "the board includes the program or the progress")
forbid(board "${window_system}" "a back end in the board")
forbid(board "${back_end_headers}" "the engine's back-end side in the board")

# The session and the program's parts run on any back end: only the entries and their
# platforms pick one.
set(entries_regex "/program/(main|web_main|[a-z_]+_platform)\\.cpp$")
forbid(program "${window_system}" "a back end picked outside the program's entries" "${entries_regex}")
forbid(program "${back_end_headers}" "a back end picked outside the program's entries"
       "${entries_regex}")

forbid(puzzles "#include \"overlays/" "puzzles include an overlay")
forbid(overlays "#include \"puzzles/" "overlays include a puzzle")

if(failures)
  # Unwrapped, one crossing a line, so that each names its file whole.
  message("${failures}")
  message(FATAL_ERROR "a boundary is crossed")
endif()
