cmake_minimum_required(VERSION 3.16)  # run with -P: the policies of the project
# Writes the page's index.html and sw.js into WEB_DIR once its files are there: each file's size
# for the loading bar, the key table for the guide, and the build's name (a digest of every file
# the page loads) for the service worker's cache, so that a new build replaces an old one whole.
file(SIZE ${WEB_DIR}/skarrow-cave.wasm wasm_bytes)
if(MOST_WASM_BYTES AND wasm_bytes GREATER MOST_WASM_BYTES)
  message(FATAL_ERROR "skarrow-cave.wasm is ${wasm_bytes} bytes, over the page's ${MOST_WASM_BYTES}: "
          "something new links into the page (a stream of <iostream> or <fstream> brings in libc++'s "
          "locales; docs/performance.md says how to find what)")
endif()
string(REPLACE "," ";" PICTURES "${PICTURES}")
string(REPLACE "," ";" ICONS "${ICONS}")
string(REPLACE "," ";" ENGLISH_PICTURES "${ENGLISH_PICTURES}")
# The pictures without words in one file, so that a first visit asks for them in one request
# (on a slow line each request costs a round trip, six at a time): a line of JSON naming each
# picture and its size in bytes, then their bytes one after the other. The worded ones, in
# their language, come one by one as before; every picture also stays loose beside the pack.
set(packed "")
set(index "")
set(paths "")
foreach(picture ${PICTURES})
  string(REPLACE "Sprite/" "Sprite/en/" twin "${picture}")
  list(FIND ENGLISH_PICTURES "${twin}" worded)
  if(worded GREATER -1)
    continue()
  endif()
  list(APPEND packed ${picture})
  file(SIZE ${WEB_DIR}/${picture} size)
  if(index)
    string(APPEND index ",")
  endif()
  string(APPEND index "[\"${picture}\",${size}]")
  list(APPEND paths ${WEB_DIR}/${picture})
endforeach()
file(WRITE ${WEB_DIR}/pictures.index "[${index}]\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${WEB_DIR}/pictures.index ${paths}
                OUTPUT_FILE ${WEB_DIR}/pictures.pack RESULT_VARIABLE failed)
file(REMOVE ${WEB_DIR}/pictures.index)
if(failed)
  message(FATAL_ERROR "cannot write pictures.pack")
endif()
string(REPLACE ";" "', '" quoted "${packed}")
set(SKARROW_WEB_PACKED "'${quoted}'")
# The worded pictures in both languages: the only loose ones the page asks for.
set(worded ${PICTURES} ${ENGLISH_PICTURES})
list(REMOVE_ITEM worded ${packed})

# Every file the game may load: the English pictures take their French twins' places in English.
set(loaded skarrow-cave.js skarrow-cave.wasm pictures.pack ${PICTURES} ${ENGLISH_PICTURES})
# What the service worker keeps: every file the page may ask for.
set(files skarrow-cave.js skarrow-cave.wasm pictures.pack ${worded} ${ICONS} manifest.webmanifest
    touch.css)

set(names "")
foreach(picture ${PICTURES})
  string(APPEND names "\n    '${picture}',")
endforeach()
set(SKARROW_WEB_PICTURES "${names}\n  ")
set(names "")
foreach(picture ${ENGLISH_PICTURES})
  string(APPEND names "'${picture}', ")
endforeach()
set(SKARROW_WEB_ENGLISH_PICTURES "${names}")

set(sizes "")
foreach(file ${loaded})
  file(SIZE ${WEB_DIR}/${file} size)
  if(sizes)
    string(APPEND sizes ", ")
  endif()
  string(APPEND sizes "'${file}': ${size}")
endforeach()
set(SKARROW_WEB_SIZES "{${sizes}}")
file(READ ${KEY_TABLE} SKARROW_KEY_TABLE)
string(STRIP "${SKARROW_KEY_TABLE}" SKARROW_KEY_TABLE)

# The page's script: its parts one after the other, in the order each needs the ones before (the
# head's part in its head), inlined so that they cost no request, and minified (web/minify.js).
string(REPLACE "," ";" HEAD_SCRIPTS "${HEAD_SCRIPTS}")
string(REPLACE "," ";" PAGE_SCRIPTS "${PAGE_SCRIPTS}")
foreach(part HEAD PAGE)
  set(script "")
  foreach(name ${${part}_SCRIPTS})
    file(READ ${SOURCE_DIR}/${name} text)
    string(APPEND script "${text}")
  endforeach()
  string(CONFIGURE "${script}" script @ONLY)
  file(WRITE ${WEB_DIR}/${part}.js.in "${script}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                          ${NODE} ${SOURCE_DIR}/minify.js ${WEB_DIR}/${part}.js.in ${WEB_DIR}/${part}.js.min
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot minify the page's script")
  endif()
  file(READ ${WEB_DIR}/${part}.js.min SKARROW_${part}_SCRIPT)
  file(REMOVE ${WEB_DIR}/${part}.js.in ${WEB_DIR}/${part}.js.min)
endforeach()
# The board's view, fetched by the page only where its server is a board (board_link.js).
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                        ${NODE} ${SOURCE_DIR}/minify.js ${SOURCE_DIR}/board.js ${WEB_DIR}/board.js
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot minify the board's script")
endif()
configure_file(${SOURCE_DIR}/index.html ${WEB_DIR}/index.html.in @ONLY)
file(READ ${WEB_DIR}/index.html.in shell)
file(REMOVE ${WEB_DIR}/index.html.in)
# Served without its indentation and its comment lines: a first visit on a slow line waits for
# every byte of the page before the game's files are asked for.
set(page "${shell}")
string(REGEX REPLACE "\n[ \t]+" "\n" page "${page}")
string(REGEX REPLACE "\n//[^\n]*" "" page "${page}")
string(REGEX REPLACE "\n<!--[^\n]*-->" "" page "${page}")
string(REGEX REPLACE "\n/\\*[^\n]*\\*/\n" "\n" page "${page}")
file(WRITE ${WEB_DIR}/index.html.new "${page}")

# The build: every file the page may load, the page itself and the worker's own text.
set(digests "")
foreach(file ${files} index.html.new)
  file(SHA256 ${WEB_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
file(SHA256 ${SOURCE_DIR}/sw.js digest)
string(APPEND digests "sw.js ${digest}\n")
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 SKARROW_BUILD)

# Each file with its digest: the worker takes a copy from the browser's own cache when it is this
# build's, and asks the server otherwise. The page once, as './' (what the visit loaded): every
# navigation is answered with it, and an 'index.html' beside it cost a second download of the page.
file(SHA256 ${WEB_DIR}/index.html.new page_digest)
set(list "\n  ['./', '${page_digest}'],")
foreach(file ${files})
  file(SHA256 ${WEB_DIR}/${file} digest)
  string(APPEND list "\n  ['${file}', '${digest}'],")
endforeach()
set(SKARROW_WEB_FILES "${list}\n")
configure_file(${SOURCE_DIR}/sw.js ${WEB_DIR}/sw.js @ONLY)
file(RENAME ${WEB_DIR}/index.html.new ${WEB_DIR}/index.html)
