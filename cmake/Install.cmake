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

# The game's AppStream identity. The project has no domain of its own yet, so this names the
# reserved example domain; it is the one place to change once it has one.
set(TUMBLEBET_APPSTREAM_ID example.tumblebet.tumblebet)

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

# The manual page, with the project's version, the date of its sources and the installed cue
# folder, compressed the way manual pages are installed.
tumblebet_source_date(man_date "%B %d, %Y")
string(REGEX REPLACE " 0([1-9]), " " \\1, " TUMBLEBET_MAN_DATE "${man_date}")
set(TUMBLEBET_MAN_CUE_FOLDER ${CMAKE_INSTALL_PREFIX}/${TUMBLEBET_INSTALL_DATADIR})
set(man_source ${PROJECT_BINARY_DIR}/tumblebet.6)
configure_file(${PROJECT_SOURCE_DIR}/doc/tumblebet.6.in ${man_source} @ONLY)
tumblebet_compress(tumblebet_man ${man_source})
install(FILES ${man_source}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The menu entry (a terminal program), its icon, and the metainfo with this release.
tumblebet_source_date(TUMBLEBET_RELEASE_DATE "%Y-%m-%d")
set(metainfo ${PROJECT_BINARY_DIR}/${TUMBLEBET_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tumblebet.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tumblebet.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tumblebet.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A Debian package carries the licence in its copyright file (cmake/Package.cmake).
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(NOT TUMBLEBET_DEBIAN_LAYOUT)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
