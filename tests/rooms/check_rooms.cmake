# Checks the layout of the game's source folder:
#   cmake -DSOURCE_ROOT=<folder> -P check_rooms.cmake
# - includes run one way, main -> match -> screens -> console and sound: a room includes
#   only itself and the rooms below it, and console and sound include nothing of each other;
# - platform code stays in the platform folders: no platform header, no test of a platform's
#   macro and no include of a platform folder's files anywhere else.
# Each problem is printed as "room check: <file>: <what>"; any problem fails the check.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_ROOT OR NOT IS_DIRECTORY "${SOURCE_ROOT}")
  message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=<folder> -P check_rooms.cmake")
endif()
get_filename_component(root "${SOURCE_ROOT}" ABSOLUTE)

# The rooms, each with the rooms below it, which it may include. Files at the top are main's.
set(below_main match screens console sound)
set(below_match screens console sound)
set(below_screens console sound)
set(below_console "")
set(below_sound "")

set(platform_folders
  console/posix console/windows console/web
  sound/posix sound/windows sound/web
)

# Headers only a platform has: POSIX, audio libraries, Windows, the browser build.
set(platform_headers
  "^(termios|unistd|fcntl|poll|signal|pthread|dlfcn|pty|utmp|util|libutil|spawn|dirent|pwd|grp)\\.h$"
  "^(semaphore|sched|syslog|netdb|mqueue)\\.h$"
  "^(sys|netinet|arpa|mach|mach-o|alsa|pulse|CoreAudio|AudioToolbox|CoreFoundation)/"
  "^SDL[A-Za-z0-9_]*\\.h$" "^SDL2/"
  "^[Ww]in[A-Za-z0-9_]*\\.h$" "^(mmsystem|mmreg|conio|io|process|direct|tchar|shellapi|shlobj)\\.h$"
  "^(objbase|dsound|mmdeviceapi|audioclient)\\.h$"
  "^emscripten(\\.h$|/)"
)

# Macros that tell one platform from another.
set(platform_macros
  "_WIN32|_WIN64|WIN32|_WINDOWS|__MINGW32__|__MINGW64__|_MSC_VER|__CYGWIN__|__APPLE__|__MACH__"
  "|__linux__|__linux|__gnu_linux__|__unix__|__unix|__FreeBSD__|__NetBSD__|__OpenBSD__"
  "|__DragonFly__|__sun|__ANDROID__|__EMSCRIPTEN__|__wasm__|__wasm32__|__wasm64__|_POSIX_VERSION"
)
string(CONCAT platform_macros ${platform_macros})
set(platform_macro_test "(^|[^A-Za-z0-9_])(${platform_macros})([^A-Za-z0-9_]|$)")

# The platform folder `path` lies in, or empty.
function(platform_folder_of path result)
  set(found "")
  foreach(folder IN LISTS platform_folders)
    if(path MATCHES "^${folder}/")
      set(found ${folder})
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

# Whether `header` is one of a platform's own headers.
function(is_platform_header header result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(pattern IN LISTS platform_headers)
    if(header MATCHES "${pattern}")
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The room of a file's path relative to the root: its first folder, or main at the top.
function(room_of path result)
  if(path MATCHES "^([^/]+)/")
    set(${result} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${result} main PARENT_SCOPE)
  endif()
endfunction()

set(problems "")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}"
     "${root}/*.h" "${root}/*.hpp" "${root}/*.c" "${root}/*.cc" "${root}/*.cpp" "${root}/*.inc")
list(SORT files)
foreach(file IN LISTS files)
  room_of("${file}" room)
  platform_folder_of("${file}" own_platform)
  if(NOT DEFINED below_${room})
    list(APPEND problems "${file}: lies in ${room}/, which is no room of the game")
    continue()
  endif()
  get_filename_component(folder "${root}/${file}" DIRECTORY)
  file(STRINGS "${root}/${file}" directives
       REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif|elifdef|elifndef)[^A-Za-z0-9_]")
  foreach(line IN LISTS directives)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      is_platform_header("${CMAKE_MATCH_1}" platform_header)
      if(platform_header AND own_platform STREQUAL "")
        list(APPEND problems "${file}: includes the platform header <${CMAKE_MATCH_1}>")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      # Found beside the including file first, as the compiler looks, else from the root.
      set(included "${CMAKE_MATCH_1}")
      if(EXISTS "${folder}/${included}")
        get_filename_component(target "${folder}/${included}" ABSOLUTE)
      elseif(EXISTS "${root}/${included}")
        get_filename_component(target "${root}/${included}" ABSOLUTE)
      else()
        # Not the game's own: a system or library header written with quotes.
        is_platform_header("${included}" platform_header)
        if(platform_header AND own_platform STREQUAL "")
          list(APPEND problems "${file}: includes the platform header \"${included}\"")
        endif()
        continue()
      endif()
      file(RELATIVE_PATH target "${root}" "${target}")
      if(target MATCHES "^\\.\\./")
        list(APPEND problems "${file}: includes \"${included}\", from outside the game's source")
        continue()
      endif()
      room_of("${target}" target_room)
      platform_folder_of("${target}" target_platform)
      if(NOT target_room STREQUAL room AND NOT target_room IN_LIST below_${room})
        list(APPEND problems
             "${file}: includes \"${included}\" of ${target_room}, which is not below ${room}")
      elseif(NOT target_platform STREQUAL "" AND NOT target_platform STREQUAL own_platform)
        list(APPEND problems
             "${file}: includes \"${included}\", platform code of ${target_platform}")
      endif()
    elseif(own_platform STREQUAL "" AND line MATCHES "${platform_macro_test}")
      string(STRIP "${line}" test)
      list(APPEND problems "${file}: tests a platform's macro: ${test}")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(problems)
  foreach(problem IN LISTS problems)
    message("room check: ${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} room problems in ${root} (${checked} files)")
endif()
message("${checked} files in ${root}: every include runs one way, platform code stays in its folders")
