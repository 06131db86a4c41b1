# What `cmake --install` puts where, relative to the install prefix. The top CMakeLists.txt
# sets the game's folder and its cue folder (TUMBLEBET_INSTALL_BINDIR, _DATADIR) before the
# game is built, since the game finds its installed cues relative to its own folder
# (src/sound/cue_folder.cpp):
#   - by default the game goes in bin/ and its cues in share/tumblebet/data/;
#   - laid out as Debian lays out games (TUMBLEBET_DEBIAN_LAYOUT, the package preset), in
#     games/ and share/games/tumblebet/, with the package's copyright and changelog;
#   - on Windows, the folder a player unpacks: tumblebet.exe with data\ beside it, and
#     README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt (the notices of the libraries linked
#     into the executable) with Windows line ends.
# Elsewhere the manual page goes in share/man/man6/, the desktop entry, its icon and the
# AppStream metainfo where desktops and software catalogues look, and the README in
# share/doc/tumblebet/. Only the game is installed: the rooms' libraries and the back ends
# are linked into it.

# The browser build installs nothing: its page is the folder it builds (build/web).
if(EMSCRIPTEN)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/SourceDate.cmake)

install(TARGETS tumblebet RUNTIME DESTINATION ${TUMBLEBET_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/data/ DESTINATION ${TUMBLEBET_INSTALL_DATADIR}
        FILES_MATCHING PATTERN "*.wav")

if(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in README.txt @ONLY
                 NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsNotices.cmake)
  tumblebet_windows_notices(${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
                ${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
          DESTINATION .)
  return()
endif()

# Compresses `file` into file.gz in every build, the target `target` standing for it; gzip -n
# puts no name or time in the header, so the same file gives the same bytes.
function(tumblebet_compress target file)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -c ${file} > ${file}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM
  )
  add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()

# The manual page, with the project's version, the date of its sources, the installed cue
# folder and the project's address, compressed the way manual pages are installed.
tumblebet_source_date(man_date "%B %d, %Y")
string(REGEX REPLACE " 0([1-9]), " " \\1, " TUMBLEBET_MAN_DATE "${man_date}")
set(TUMBLEBET_MAN_CUE_FOLDER ${CMAKE_INSTALL_PREFIX}/${TUMBLEBET_INSTALL_DATADIR})
set(man_source ${PROJECT_BINARY_DIR}/tumblebet.6)
tumblebet_configure_published(${PROJECT_SOURCE_DIR}/doc/tumblebet.6.in ${man_source})
tumblebet_compress(tumblebet_man ${man_source})
install(FILES ${man_source}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog, whose entries become the metainfo's releases and the Debian package's
# changelog (cmake/Package.cmake). Its latest entry must be this version's, or the package
# and the metainfo would name another release than the one they hold.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
tumblebet_read_changelog(${PROJECT_SOURCE_DIR}/NEWS.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md)
if(NOT TUMBLEBET_CHANGELOG_LATEST STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS.md's latest entry is for ${TUMBLEBET_CHANGELOG_LATEST}, but the "
                      "project's version is ${PROJECT_VERSION}: add an entry "
                      "\"## [${PROJECT_VERSION}] - YYYY-MM-DD\" at its top")
endif()

# The menu entry (a terminal program), its icon, and the metainfo with its identity, the
# project's address and its releases.
set(metainfo ${PROJECT_BINARY_DIR}/${TUMBLEBET_APPSTREAM_ID}.metainfo.xml)
tumblebet_configure_published(${PROJECT_SOURCE_DIR}/packaging/tumblebet.metainfo.xml.in
                              ${metainfo})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tumblebet.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tumblebet.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# This README, whose links to the repository's release page are relative (so they work on the
# repository's page): made whole from the home address, or, without one, left out with their
# text kept.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
if(TUMBLEBET_HOMEPAGE_URL)
  string(REPLACE "](../../" "](${TUMBLEBET_HOMEPAGE_URL}/" readme "${readme}")
else()
  string(REGEX REPLACE "\\[([^]\n]*)\\]\\(\\.\\./\\.\\./[^)]*\\)" "\\1" readme "${readme}")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/README.md.new "${readme}")
file(COPY_FILE ${PROJECT_BINARY_DIR}/README.md.new ${PROJECT_BINARY_DIR}/README.md
     ONLY_IF_DIFFERENT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES ${PROJECT_BINARY_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# A Debian package carries the licence in its copyright file (cmake/Package.cmake).
if(NOT TUMBLEBET_DEBIAN_LAYOUT)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
