# skarrow-replay --splits RECORDING prints exactly the LiveSplit file WANT and exits 0; with OUT
# it writes the same file there whole; an edited copy (EDITED) is refused and OUT left as it was.
execute_process(COMMAND ${TOOL} --splits ${RECORDING} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WANT} want)
if(NOT status EQUAL 0 OR NOT out STREQUAL want OR NOT err STREQUAL "")
  message(FATAL_ERROR "--splits ${RECORDING}: status ${status}\nout:\n${out}\nwant:\n${want}\nerr:\n${err}")
endif()
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} --splits ${RECORDING} ${OUT} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${OUT} written)
if(NOT status EQUAL 0 OR NOT out STREQUAL "" OR NOT written STREQUAL want)
  message(FATAL_ERROR "--splits ${RECORDING} ${OUT}: status ${status}\nwritten:\n${written}\nerr:\n${err}")
endif()
file(READ ${RECORDING} text)
string(REPLACE "expect nCoins 2" "expect nCoins 5" text "${text}")
file(WRITE ${OUT}.edited.replay "${text}")
execute_process(COMMAND ${TOOL} --splits ${OUT}.edited.replay ${OUT} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${OUT} after)
if(NOT status EQUAL 3 OR NOT err MATCHES "^line 321: expected nCoins 5, got 2" OR NOT after STREQUAL want)
  message(FATAL_ERROR "--splits of an edited copy: status ${status} (want 3)\nerr:\n${err}\nthe file after:\n${after}")
endif()
