# Runs the inspector with ARGS (words separated by "|"), optionally with
# INPUT as standard input, and checks its exit status (STATUS) and that its
# standard output (OUT) and standard error (ERR) match the given regexes.
string(REPLACE "|" ";" args "${ARGS}")
set(input "")
if(INPUT)
  set(input INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${EMULATOR} ${INSPECTOR} ${args} ${input} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 60)
set(report "vzdecode ${args}\nexit status ${rc}\n--- standard output\n${out}\n--- standard error\n${err}")
if(NOT "${rc}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "expected exit status ${STATUS}\n${report}")
endif()
if(DEFINED OUT AND NOT out MATCHES "${OUT}")
  message(FATAL_ERROR "standard output does not match: ${OUT}\n${report}")
endif()
if(DEFINED ERR AND NOT err MATCHES "${ERR}")
  message(FATAL_ERROR "standard error does not match: ${ERR}\n${report}")
endif()
# With --json every outcome is one JSON document on standard output.
if(args MATCHES "(^|;)(--json|-j)(;|$)")
  string(JSON status ERROR_VARIABLE bad GET "${out}" exit_status)
  if(bad OR NOT status EQUAL rc)
    message(FATAL_ERROR "not one JSON document with exit_status ${rc}: ${bad}\n${report}")
  endif()
endif()
