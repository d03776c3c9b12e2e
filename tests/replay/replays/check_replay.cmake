# Runs the replay tool on one script and checks its exit status and, when given, that its error
# output matches a pattern and that it printed nothing.
#   -DTOOL=... -DSCRIPT=... -DWANT_STATUS=N [-DWANT_ERR=regex] [-DWANT_NO_OUTPUT=1]
execute_process(
  COMMAND "${TOOL}" "${SCRIPT}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL WANT_STATUS)
  message(FATAL_ERROR "${SCRIPT}: status ${status}, want ${WANT_STATUS}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED WANT_ERR AND NOT err MATCHES "${WANT_ERR}")
  message(FATAL_ERROR "${SCRIPT}: stderr does not match '${WANT_ERR}':\n${err}")
endif()
if(WANT_NO_OUTPUT AND NOT out STREQUAL "")
  message(FATAL_ERROR "${SCRIPT}: printed before the check stopped it:\n${out}")
endif()
