# The Debian package, made by CPack from the install rules: `cpack --preset deb` after a
# build of the "package" preset, which lays the install out as Debian lays out games.
# CPack is reproducible here: with SOURCE_DATE_EPOCH set (scripts/release.sh sets it to the
# last commit's time) every member of the package and of its archives carries that time,
# owners are root, and the install rules fix every file's mode.
if(WIN32 OR EMSCRIPTEN)
  return()
endif()

set(CPACK_PACKAGE_NAME tumblebet)
set(CPACK_PACKAGE_VENDOR "The Tumblebet developers")
set(CPACK_PACKAGE_CONTACT "${TUMBLEBET_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice-betting game for the text console")
set(CPACK_PACKAGE_DESCRIPTION [=[Bet on the roll of two dice against the computer. Both sides start
with 500 points, you choose a target between 1000 and 5000, and before
every roll you bet on an exact total, on odd or on even. Hot, thunder,
bonus and turnover rolls, boxcars, snake eyes and three in a row add to
the game. It runs in any terminal of at least 80 columns and 25 rows,
with sound cues of its own.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Folders the install creates get the usual mode, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Who answers for the package and where the project lives (cmake/Publishing.cmake); without a
# home address the package has no Homepage field.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TUMBLEBET_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TUMBLEBET_HOMEPAGE_URL}")
# The shared libraries the game links (libc, libstdc++) become the package's dependencies.
# PulseAudio's client library and SDL2, which play the cues, are recommended by name: the
# game loads them when the first cue plays, where the package tools cannot see it, and runs
# silently without them (a server reached over ssh needs none of the desktop's libraries).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, libsdl2-2.0-0")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

if(TUMBLEBET_DEBIAN_LAYOUT)
  # Stripped as Debian strips a program: its symbols and the compiler's notes go.
  install(CODE "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TUMBLEBET_INSTALL_BINDIR}/tumblebet\"
                    COMMAND_ERROR_IS_FATAL ANY)")

  # Debian keeps every package's licence as share/doc/<package>/copyright.
  set(copyright ${PROJECT_BINARY_DIR}/copyright)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright_line REGEX "^Copyright " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright (\\([cC]\\) )?" "" copyright_holders "${copyright_line}")
  file(WRITE ${copyright}
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: tumblebet\n\n"
       "Files: *\n"
       "Copyright: ${copyright_holders}\n"
       "License: Expat\n\n"
       "License: Expat\n")
  string(REGEX REPLACE "\n\n" "\n.\n" license_paragraphs "${license_text}")
  string(REGEX REPLACE "\n([^\n])" "\n \\1" license_body " ${license_paragraphs}")
  string(REGEX REPLACE "\n \\.\n" "\n .\n" license_body "${license_body}")
  file(APPEND ${copyright} "${license_body}")
  install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # The changelog a native package carries: every entry of NEWS.md (cmake/Install.cmake
  # read it), each dated by the day it names.
  set(changelog ${PROJECT_BINARY_DIR}/changelog)
  file(WRITE ${changelog}.new "${TUMBLEBET_DEBIAN_CHANGELOG}")
  file(COPY_FILE ${changelog}.new ${changelog} ONLY_IF_DIFFERENT)
  tumblebet_compress(tumblebet_changelog ${changelog})
  install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

include(CPack)
