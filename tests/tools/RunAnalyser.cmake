# Runs kestrelview-motion (through EMULATOR when given) and checks its exit status and output.
#   cmake -DANALYSER=<exe> [-DEMULATOR=<a|b>] -DARGUMENTS=<a|b|c> -DEXPECTED_STATUS=<n>
#         [-DEXPECTED_STDOUT=<regex>] [-DEXPECTED_STDERR=<regex>] -P RunAnalyser.cmake
# Lists come separated by '|'. Windows line ends are compared as '\n'; under an emulator,
# stderr lines that are not the analyser's own (the emulator's notices) are ignored.
string(REPLACE "|" ";" emulator "${EMULATOR}")
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${emulator} ${ANALYSER} ${arguments}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

string(REPLACE "\r\n" "\n" out "${out}")
string(REPLACE "\r\n" "\n" err "${err}")
if(emulator)
  string(REGEX MATCHALL "kestrelview-motion: [^\n]*\n" own_lines "${err}")
  string(REPLACE ";" "" err "${own_lines}")
endif()

set(failures "")
if(NOT status STREQUAL EXPECTED_STATUS)
  string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(DEFINED EXPECTED_STDOUT AND NOT out MATCHES "${EXPECTED_STDOUT}")
  string(APPEND failures "stdout does not match ${EXPECTED_STDOUT}\n")
endif()
if(DEFINED EXPECTED_STDERR AND NOT err MATCHES "${EXPECTED_STDERR}")
  string(APPEND failures "stderr does not match ${EXPECTED_STDERR}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}--- stdout:\n${out}--- stderr:\n${err}")
endif()
