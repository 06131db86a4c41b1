# Reads fixture_news.md and compares what is made of it with the expected_* files; then each
# malformed changelog of the table below must stop the reader with its own message.
#   cmake -DCHANGELOG_MODULE=<Changelog.cmake> -DFIXTURES=<this folder> -DSCRATCH=<folder>
#         -P changelog_test.cmake
# With -DCASE=<n> it reads the n-th malformed changelog alone (the failing child of a case).
cmake_minimum_required(VERSION 3.25)
include(${CHANGELOG_MODULE})
set(TUMBLEBET_MAINTAINER "A Maintainer <maintainer@tumblebet.example>")

# Each case: the text of a changelog, then "|", then what the refusal must say.
set(malformed
  "## [1.0.0] - 2027-01-02\n- an item without a group\n|an item before the entry's first"
  "## [1.0.0] - 2027-01-02\n### Added\nplain text\n|neither a \"### \" group"
  "## [1.0.0] - 2027-01-02\n### Added\n- one\n### Fixed\n  indented, after a group\n|neither a \"### \" group"
  "## [1.0.0] - 2027-01-02\n  indented, before a group\n### Added\n- one\n|neither a \"### \" group"
  "## [1.0.0]\n### Added\n- no date\n|not \"## [VERSION] - YYYY-MM-DD\""
  "## 1.0.0 - 2027-01-02\n### Added\n- no brackets\n|not \"## [VERSION] - YYYY-MM-DD\""
  "## [1.0.0] - 2027-01-02\n### Added\n- one\n## [1.0.0] - 2026-01-02\n### Added\n- two\n|a second entry for 1.0.0"
  "## [1.0.0] - 2027-01-02\n\n|the entry for 1.0.0 has no \"### \" group"
  "# Changes\n\nNothing yet.\n|no entry"
)

if(DEFINED CASE)
  list(GET malformed ${CASE} case)
  string(REGEX REPLACE "\\|[^|]*$" "" text "${case}")
  file(WRITE ${SCRATCH}/news-${CASE}.md "${text}")
  tumblebet_read_changelog(${SCRATCH}/news-${CASE}.md)
  return()
endif()

set(failures 0)
tumblebet_read_changelog(${FIXTURES}/fixture_news.md 1.1.0)
foreach(made IN ITEMS LATEST NOTES DEBIAN_CHANGELOG METAINFO_RELEASES)
  if(made STREQUAL LATEST)
    set(value "${TUMBLEBET_CHANGELOG_LATEST}\n")
  elseif(made STREQUAL NOTES)
    set(value "${TUMBLEBET_CHANGELOG_NOTES}")
  else()
    set(value "${TUMBLEBET_${made}}\n")
  endif()
  string(TOLOWER ${made} name)
  file(READ ${FIXTURES}/expected_${name}.txt expected)
  if(NOT value STREQUAL expected)
    file(WRITE ${SCRATCH}/made_${name}.txt "${value}")
    message(SEND_ERROR "${made} differs from expected_${name}.txt: "
                       "diff ${FIXTURES}/expected_${name}.txt ${SCRATCH}/made_${name}.txt")
  endif()
endforeach()

list(LENGTH malformed cases)
math(EXPR last "${cases} - 1")
foreach(index RANGE ${last})
  list(GET malformed ${index} case)
  string(REGEX REPLACE "^.*\\|" "" refusal "${case}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHANGELOG_MODULE=${CHANGELOG_MODULE}
                          -DSCRATCH=${SCRATCH} -DCASE=${index} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REPLACE "\n  " " " output "${output}")
  string(FIND "${output}" "${refusal}" found)
  if(status EQUAL 0 OR found EQUAL -1)
    message(SEND_ERROR "malformed case ${index} (status ${status}) not refused with "
                       "\"${refusal}\":\n${output}")
  endif()
endforeach()
