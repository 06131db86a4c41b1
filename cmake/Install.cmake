# What `cmake --install` puts where, relative to the install prefix: the game in bin/, its cue
# files in share/tumblebet/data/, the manual page in share/man/man6/, README and LICENSE in
# share/doc/tumblebet/.
# TUMBLEBET_INSTALL_DATADIR is set in the top CMakeLists.txt, before the game is built, since
# the game finds its installed cues relative to its own folder (src/sound/cue_folder.cpp).
# Only the game is installed: the rooms' libraries and the back ends are linked into it.

install(TARGETS tumblebet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/data/ DESTINATION ${TUMBLEBET_INSTALL_DATADIR}
        FILES_MATCHING PATTERN "*.wav")

# The manual page, compressed the way manual pages are installed (-n: no name or time in the
# header, so the same page gives the same bytes).
set(man_page ${PROJECT_BINARY_DIR}/tumblebet.6.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/doc/tumblebet.6 > ${man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/doc/tumblebet.6
  COMMENT "Compressing the manual page"
  VERBATIM
)
add_custom_target(tumblebet_man ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
