# The settings a published build names itself by, each a cache variable to set at configure
# time (-DNAME=VALUE; scripts/release.sh takes the same -D options, and the release workflow
# sets them for the repository it runs in):
#   TUMBLEBET_HOMEPAGE_URL   where the project lives (the top CMakeLists.txt, before project()),
#                            empty until it is published; its issue tracker is that address
#                            followed by /issues
#   TUMBLEBET_APPSTREAM_ID   the metainfo's id, the reverse of a domain the publisher holds
#   TUMBLEBET_MAINTAINER     who answers for the Debian package, "Name <address>"
# The defaults name the reserved example domain: good for a build of one's own, to be set for
# a release.

set(TUMBLEBET_APPSTREAM_ID "example.tumblebet.tumblebet" CACHE STRING
    "The metainfo's id: the reverse of a domain the publisher holds, and the game's name")
set(TUMBLEBET_MAINTAINER "The Tumblebet developers <developers@tumblebet.example>" CACHE STRING
    "Who answers for the Debian package: Name <address>")

# The address goes into XML, roff and the help as it is, so it may hold only the characters of
# a plain web address: no blanks, quotes, ampersands or angle brackets to escape anywhere.
string(REGEX REPLACE "/+$" "" TUMBLEBET_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
if(NOT TUMBLEBET_HOMEPAGE_URL MATCHES "^(https?://[A-Za-z0-9._~:/%+-]+)?$")
  message(FATAL_ERROR "TUMBLEBET_HOMEPAGE_URL is no plain http(s) address: "
                      "\"${PROJECT_HOMEPAGE_URL}\"")
endif()
if(TUMBLEBET_HOMEPAGE_URL)
  set(TUMBLEBET_ISSUES_URL "${TUMBLEBET_HOMEPAGE_URL}/issues")
else()
  set(TUMBLEBET_ISSUES_URL "")
endif()
if(NOT TUMBLEBET_APPSTREAM_ID MATCHES "^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$")
  message(FATAL_ERROR "TUMBLEBET_APPSTREAM_ID is no reverse domain name such as "
                      "io.github.owner.tumblebet: \"${TUMBLEBET_APPSTREAM_ID}\"")
endif()
if(NOT TUMBLEBET_MAINTAINER MATCHES "^[^<>\"&]+ <[^<>@ \"&]+@[^<>@ \"&]+>$")
  message(FATAL_ERROR "TUMBLEBET_MAINTAINER is not \"Name <address>\": "
                      "\"${TUMBLEBET_MAINTAINER}\"")
endif()

# configure_file(template output @ONLY) for a file that names the project's home address: a
# line holding @TUMBLEBET_HOMEPAGE_URL@ or @TUMBLEBET_ISSUES_URL@ is left out when the build
# has no address, so no field or sentence of it stands there empty.
function(tumblebet_configure_published template output)
  file(READ ${template} text)
  if(NOT TUMBLEBET_HOMEPAGE_URL)
    string(REGEX REPLACE "[^\n]*@TUMBLEBET_(HOMEPAGE|ISSUES)_URL@[^\n]*\n" "" text "${text}")
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
endfunction()
