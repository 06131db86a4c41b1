# The Debian package, made by CPack from the install rules: `cpack --preset deb` after a
# build of the "package" preset.
set(CPACK_PACKAGE_NAME tumblebet)
set(CPACK_PACKAGE_VENDOR "The Tumblebet developers")
set(CPACK_PACKAGE_CONTACT "The Tumblebet developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice-betting game for the text console")
set(CPACK_PACKAGE_DESCRIPTION [=[Bet on the roll of two dice against the computer. Both sides start with 500
points, you choose a target between 1000 and 5000, and before every roll you bet
on an exact total, on odd or on even. Hot, thunder, bonus and turnover rolls,
boxcars, snake eyes and three in a row add to the game. It runs in any terminal
of at least 80 columns and 25 rows, with sound cues of its own.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tumblebet developers")
# The shared libraries the game links (libc, libstdc++, and SDL2 through the SDL sound back
# end) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Debian keeps every package's licence as share/doc/<package>/copyright.
set(copyright ${PROJECT_BINARY_DIR}/copyright)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
file(WRITE ${copyright}
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: tumblebet\n\n"
     "Files: *\n"
     "Copyright: 2026 the Tumblebet developers\n"
     "License: Expat\n\n"
     "License: Expat\n")
string(REGEX REPLACE "\n\n" "\n.\n" license_paragraphs "${license_text}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" license_body " ${license_paragraphs}")
string(REGEX REPLACE "\n \\.\n" "\n .\n" license_body "${license_body}")
file(APPEND ${copyright} "${license_body}")
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
