# The changelog, NEWS.md, read into what is made of it: the Debian package's changelog, the
# metainfo's releases and a release's notes. Its form (Keep a Changelog):
#   ## [Unreleased]                 optional, at the top; left out of everything made here
#   ## [1.2.0] - 2027-03-01          an entry: its version and the day it was released
#   ### Added                       a group of the entry (Added, Changed, Fixed, ...)
#   - an item                       an item of the group; lines indented by two spaces go on
#     going on                      with it
# Text before the first entry, blank lines and link definitions ("[1.2.0]: address") are free.
#
# In a build, include() it and call tumblebet_read_changelog(). For the release, in script mode:
#   cmake -DACTION=latest|notes [-DVERSION=<version>] -DOUTPUT=<file> -P cmake/Changelog.cmake
# writes to OUTPUT the latest version the changelog has an entry for, or the entry of VERSION
# as Markdown without its heading (the release's notes).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/FormatTime.cmake)

# The characters CMake's lists would take apart; inside lists the control characters 1, 2
# and 3 stand for them.
set(tumblebet_list_breakers ";[]")

# `text` made safe to keep in a list (`way` SAFE), or given its own characters back (RAW).
function(tumblebet_list_text variable text way)
  foreach(index RANGE 2)
    string(SUBSTRING "${tumblebet_list_breakers}" ${index} 1 character)
    math(EXPR code "${index} + 1")
    string(ASCII ${code} standIn)
    if(way STREQUAL SAFE)
      string(REPLACE "${character}" "${standIn}" text "${text}")
    else()
      string(REPLACE "${standIn}" "${character}" text "${text}")
    endif()
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# An item's Markdown as plain text: code spans lose their backticks, links become
# "text (address)".
function(tumblebet_plain_text variable text)
  string(REPLACE "`" "" text "${text}")
  string(REGEX REPLACE "\\[([^]]*)\\]\\(([^)]*)\\)" "\\1 (\\2)" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# `text` (list-safe) in lines of at most 79 columns, the first led by `first`, the others by
# `rest`, as a Debian changelog wants them.
function(tumblebet_wrap variable text first rest)
  string(REGEX REPLACE "  +" " " text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(wrapped "")
  set(line "${first}")
  set(fresh TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(NOT fresh AND length GREATER 79)
      string(APPEND wrapped "${line}\n")
      set(line "${rest}${word}")
    elseif(fresh)
      string(APPEND line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
    set(fresh FALSE)
  endforeach()
  tumblebet_list_text(wrapped "${wrapped}${line}\n" RAW)
  set(${variable} "${wrapped}" PARENT_SCOPE)
endfunction()

function(tumblebet_xml_text variable text)
  tumblebet_list_text(text "${text}" RAW)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The date YYYY-MM-DD in the format of string(TIMESTAMP), read as midnight UTC.
function(tumblebet_format_day variable day format)
  string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" parts "${day}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(dayOfMonth ${CMAKE_MATCH_3})
  # Days since 1970-01-01 of a date of the proleptic Gregorian calendar, counting years from
  # March so that the leap day comes last.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR monthFromMarch "${month} + 9")
  else()
    math(EXPR monthFromMarch "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR yearOfEra "${year} - ${era} * 400")
  math(EXPR dayOfYear "(153 * ${monthFromMarch} + 2) / 5 + ${dayOfMonth} - 1")
  math(EXPR dayOfEra
       "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
  math(EXPR seconds "(${era} * 146097 + ${dayOfEra} - 719468) * 86400")
  tumblebet_format_time(formatted ${seconds} "${format}")
  set(${variable} "${formatted}" PARENT_SCOPE)
endfunction()

# Reads `file` and sets, in the caller's scope:
#   TUMBLEBET_CHANGELOG_LATEST        the version of the latest entry
#   TUMBLEBET_CHANGELOG_NOTES         the entry of `notes_version` as Markdown (if given)
#   TUMBLEBET_DEBIAN_CHANGELOG        every entry as a Debian changelog of package tumblebet,
#                                     signed by TUMBLEBET_MAINTAINER
#   TUMBLEBET_METAINFO_RELEASES       every entry as the metainfo's <release> elements
# A line the form does not allow stops the configure, naming the line.
function(tumblebet_read_changelog file)
  set(notes_version "${ARGV1}")
  file(READ "${file}" text)
  tumblebet_list_text(text "${text}" SAFE)
  string(REPLACE "\n" ";" lines "${text}")
  set(versions "")
  set(version "")
  set(number 0)
  set(notes "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    tumblebet_list_text(raw "${line}" RAW)
    if(raw MATCHES "^## ")
      set(version "")
      set(day "[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]")
      if(raw MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - (${day})$")
        set(version ${CMAKE_MATCH_1})
        if(version IN_LIST versions)
          message(FATAL_ERROR "${file}:${number}: a second entry for ${version}")
        endif()
        list(APPEND versions ${version})
        set(date_${version} ${CMAKE_MATCH_2})
        set(groups_${version} "")
        set(group -1)
      elseif(NOT raw MATCHES "^## \\[Unreleased\\]$")
        message(FATAL_ERROR "${file}:${number}: not \"## [VERSION] - YYYY-MM-DD\" nor "
                            "\"## [Unreleased]\": ${raw}")
      endif()
      continue()
    endif()
    if(version STREQUAL "" OR raw MATCHES "^\\[[^]]+\\]: ")
      continue()
    endif()
    if(version STREQUAL notes_version)
      string(APPEND notes "${raw}\n")
    endif()
    if(raw MATCHES "^### (.+)$")
      list(APPEND groups_${version} "${line}")
      list(LENGTH groups_${version} group)
      math(EXPR group "${group} - 1")
      set(items_${version}_${group} "")
    elseif(raw MATCHES "^[-*] (.+)$")
      if(group EQUAL -1)
        message(FATAL_ERROR "${file}:${number}: an item before the entry's first \"### \" group")
      endif()
      tumblebet_plain_text(item "${CMAKE_MATCH_1}")
      tumblebet_list_text(item "${item}" SAFE)
      list(APPEND items_${version}_${group} "${item}")
    elseif(raw MATCHES "^  +(.+)$" AND NOT "${items_${version}_${group}}" STREQUAL "")
      # The continuation of the current group's last item.
      tumblebet_plain_text(more "${CMAKE_MATCH_1}")
      tumblebet_list_text(more "${more}" SAFE)
      list(POP_BACK items_${version}_${group} item)
      list(APPEND items_${version}_${group} "${item} ${more}")
    elseif(NOT raw STREQUAL "")
      message(FATAL_ERROR "${file}:${number}: neither a \"### \" group, a \"- \" item nor its "
                          "indented continuation: ${raw}")
    endif()
  endforeach()
  if(versions STREQUAL "")
    message(FATAL_ERROR "${file}: no entry \"## [VERSION] - YYYY-MM-DD\"")
  endif()

  set(debian "")
  set(releases "")
  foreach(version IN LISTS versions)
    if(NOT groups_${version})
      message(FATAL_ERROR "${file}: the entry for ${version} has no \"### \" group")
    endif()
    tumblebet_format_day(debian_date ${date_${version}} "%a, %d %b %Y %H:%M:%S +0000")
    string(APPEND debian "tumblebet (${version}) unstable; urgency=medium\n\n")
    string(APPEND releases "    <release version=\"${version}\" date=\"${date_${version}}\">\n"
                           "      <description>\n")
    set(group 0)
    foreach(heading IN LISTS groups_${version})
      string(REGEX REPLACE "^### " "" heading "${heading}")
      tumblebet_xml_text(xml_heading "${heading}")
      tumblebet_list_text(heading "${heading}" RAW)
      string(APPEND debian "  * ${heading}:\n")
      string(APPEND releases "        <p>${xml_heading}:</p>\n        <ul>\n")
      foreach(entry IN LISTS items_${version}_${group})
        tumblebet_wrap(wrapped "${entry}" "    - " "      ")
        tumblebet_xml_text(xml_entry "${entry}")
        string(APPEND debian "${wrapped}")
        string(APPEND releases "          <li>${xml_entry}</li>\n")
      endforeach()
      string(APPEND releases "        </ul>\n")
      math(EXPR group "${group} + 1")
    endforeach()
    string(APPEND debian "\n -- ${TUMBLEBET_MAINTAINER}  ${debian_date}\n\n")
    string(APPEND releases "      </description>\n    </release>\n")
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
  string(REGEX REPLACE "\n$" "" releases "${releases}")
  string(REGEX REPLACE "^\n+" "" notes "${notes}")
  string(REGEX REPLACE "\n+$" "\n" notes "${notes}")

  list(GET versions 0 latest)
  set(TUMBLEBET_CHANGELOG_LATEST ${latest} PARENT_SCOPE)
  set(TUMBLEBET_CHANGELOG_NOTES "${notes}" PARENT_SCOPE)
  set(TUMBLEBET_DEBIAN_CHANGELOG "${debian}" PARENT_SCOPE)
  set(TUMBLEBET_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  get_filename_component(top "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  if(NOT DEFINED OUTPUT OR NOT ACTION MATCHES "^(latest|notes)$")
    message(FATAL_ERROR "usage: cmake -DACTION=latest|notes [-DVERSION=<version>] "
                        "-DOUTPUT=<file> -P cmake/Changelog.cmake")
  endif()
  tumblebet_read_changelog(${top}/NEWS.md "${VERSION}")
  if(ACTION STREQUAL latest)
    file(WRITE "${OUTPUT}" "${TUMBLEBET_CHANGELOG_LATEST}\n")
  elseif(TUMBLEBET_CHANGELOG_NOTES STREQUAL "")
    message(FATAL_ERROR "NEWS.md has no entry for version \"${VERSION}\"")
  else()
    file(WRITE "${OUTPUT}" "${TUMBLEBET_CHANGELOG_NOTES}")
  endif()
endif()
