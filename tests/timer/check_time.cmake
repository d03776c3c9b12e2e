# skarrow-replay --time RECORDING prints exactly the file WANT and exits 0.
execute_process(COMMAND ${TOOL} --time ${RECORDING} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${WANT} want)
if(NOT status EQUAL 0 OR NOT out STREQUAL want OR NOT err STREQUAL "")
  message(FATAL_ERROR "--time ${RECORDING}: status ${status}\nout:\n${out}\nwant:\n${want}\nerr:\n${err}")
endif()
