# The date of the sources, as seconds since 1970 in TUMBLEBET_SOURCE_DATE_EPOCH: the time of
# the last commit, which the manual page shows, so that the same commit gives the same files
# whenever and wherever it is built (the changelog and the metainfo take theirs from NEWS.md).
# Taken from, in this order:
#   - the SOURCE_DATE_EPOCH environment variable, the common way to pin a build's date;
#   - packaging/source-date-epoch, which `git archive` fills in (export-subst), so a source
#     tarball knows the date of its commit;
#   - the last commit of the repository the sources are the top of;
#   - the time the top CMakeLists.txt was last changed.
# A new commit configures the build again, so the dates follow it.

set(tumblebet_date_file ${PROJECT_SOURCE_DIR}/packaging/source-date-epoch)
file(STRINGS ${tumblebet_date_file} tumblebet_archived_date LIMIT_COUNT 1)

find_package(Git QUIET)
set(tumblebet_git_date "")
if(GIT_FOUND)
  # Only a repository whose top is this source tree: a tarball unpacked inside some other
  # repository must not take that repository's date.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --git-path logs/HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE tumblebet_git_paths OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE tumblebet_git_status ERROR_QUIET)
  if(tumblebet_git_status EQUAL 0)
    string(REPLACE "\n" ";" tumblebet_git_paths "${tumblebet_git_paths}")
    list(GET tumblebet_git_paths 0 tumblebet_git_top)
    list(GET tumblebet_git_paths 1 tumblebet_git_log)
    file(REAL_PATH ${tumblebet_git_top} tumblebet_git_top)
    file(REAL_PATH ${PROJECT_SOURCE_DIR} tumblebet_source_top)
    if(tumblebet_git_top STREQUAL tumblebet_source_top)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE tumblebet_git_date OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
      file(REAL_PATH ${tumblebet_git_log} tumblebet_git_log BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      if(EXISTS ${tumblebet_git_log})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tumblebet_git_log})
      endif()
    endif()
  endif()
endif()

if("$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(TUMBLEBET_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
elseif(tumblebet_archived_date MATCHES "^[0-9]+$")
  set(TUMBLEBET_SOURCE_DATE_EPOCH ${tumblebet_archived_date})
elseif(tumblebet_git_date MATCHES "^[0-9]+$")
  set(TUMBLEBET_SOURCE_DATE_EPOCH ${tumblebet_git_date})
else()
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt TUMBLEBET_SOURCE_DATE_EPOCH "%s" UTC)
endif()

# Writes the date of the sources into `variable` in the format of string(TIMESTAMP), in UTC.
include(${CMAKE_CURRENT_LIST_DIR}/FormatTime.cmake)
function(tumblebet_source_date variable format)
  tumblebet_format_time(date ${TUMBLEBET_SOURCE_DATE_EPOCH} "${format}")
  set(${variable} "${date}" PARENT_SCOPE)
endfunction()
