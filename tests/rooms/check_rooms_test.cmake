# The room check on a tree of planted problems: it must fail and report exactly the expected
# problems, each once, and nothing about the files that are right.
#   cmake -DCHECK=<check_rooms.cmake> -DFIXTURE=<folder> -DEXPECTED=<file> -P check_rooms_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "The room check passed a tree full of problems:\n${output}")
endif()
string(REGEX MATCHALL "room check: [^\n]*" found "${output}")
file(STRINGS ${EXPECTED} expected)
if(NOT found STREQUAL expected)
  list(JOIN expected "\n  " expected_text)
  list(JOIN found "\n  " found_text)
  message(FATAL_ERROR "The room check reported\n  ${found_text}\nnot\n  ${expected_text}\n"
                      "Its whole output:\n${output}")
endif()
list(LENGTH found count)
message("The room check failed as it should, with the ${count} planted problems")
