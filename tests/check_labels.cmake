# Fails when a test of the build in BUILD has none of the labels unit, e2e and platform, and
# names every such test. Run by CTest with -DCTEST=<ctest> -DBUILD=<build folder>.
execute_process(COMMAND ${CTEST} --show-only -LE "^(unit|e2e|platform)$"
                WORKING_DIRECTORY ${BUILD} OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD}:\n${listed}")
endif()
if(NOT listed MATCHES "Total Tests: 0")
  message(FATAL_ERROR "tests without a label of unit, e2e or platform:\n${listed}")
endif()
message(STATUS "every test has a label of unit, e2e or platform")
