# GoogleTest for a cross build: Debian's libgtest-dev ships the sources, built here with the
# cross compiler into the targets GTest::gtest, GTest::gtest_main, GTest::gmock and
# GTest::gmock_main. The tests are then listed by running them under the cross-compiling
# emulator when CTest starts, so building never needs it.
set(TUMBLEBET_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${TUMBLEBET_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${TUMBLEBET_GTEST_SOURCE_DIR} "
                      "(Debian: libgtest-dev); set TUMBLEBET_GTEST_SOURCE_DIR")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${TUMBLEBET_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                 SYSTEM)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
