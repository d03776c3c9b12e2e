# cmake -DGOT=DIR -DWANT=DIR -P same_pictures.cmake: every picture in WANT is in GOT, byte for
# byte, and GOT holds no other.
file(GLOB want RELATIVE ${WANT} ${WANT}/*.png)
file(GLOB got RELATIVE ${GOT} ${GOT}/*.png)
list(SORT want)
list(SORT got)
if(NOT want STREQUAL got)
  message(FATAL_ERROR "pictures made: ${got}\nwanted: ${want}")
endif()
if(want STREQUAL "")
  message(FATAL_ERROR "no pictures in ${WANT}")
endif()
foreach(picture ${want})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GOT}/${picture} ${WANT}/${picture}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${picture} differs from the committed one (${WANT}); look at "
                        "${GOT}/${picture} and commit it if it is right")
  endif()
endforeach()
