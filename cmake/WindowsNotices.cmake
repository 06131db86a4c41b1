# The notices of every library the compiler links into the Windows executable, which is linked
# statically (cmake/toolchains/mingw-w64-x86_64.cmake): written to `output` with Windows line
# ends, at configure time. The libraries are found as the compiler finds them, the Debian
# package of each is asked of dpkg, and the notice is that package's copyright file, as Debian
# ships it in /usr/share/doc; packages that share one file give it once. The GNU General Public
# License, version 3, that GCC's notice refers to follows at the end.
function(tumblebet_windows_notices output)
  # What a C++ program of the toolchain links: the C++ and GCC run time, winpthreads (the
  # -posix compilers' threads, as libpthread.a), the C run time's start-up code and additions,
  # and the import libraries of the system DLLs.
  set(libraries libstdc++.a libgcc.a libgcc_eh.a libpthread.a crt2.o libmingw32.a libmingwex.a
                libmsvcrt.a libkernel32.a)
  set(copyrights)
  set(packages)
  foreach(library IN LISTS libraries)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "the compiler does not find ${library}, whose notice the zip needs")
    endif()
    file(REAL_PATH "${path}" path)
    execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE owner RESULT_VARIABLE status
                    ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)")
      message(FATAL_ERROR "no Debian package holds ${path}, so its notice is unknown")
    endif()
    set(package ${CMAKE_MATCH_1})
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
      message(FATAL_ERROR "${package} has no ${copyright}")
    endif()
    file(REAL_PATH ${copyright} copyright)
    list(APPEND packages ${package})
    list(APPEND copyrights ${copyright})
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(REMOVE_DUPLICATES copyrights)
  list(SORT packages)
  set(gpl3 /usr/share/common-licenses/GPL-3)

  list(TRANSFORM packages PREPEND "    ")
  list(JOIN packages "\n" TUMBLEBET_NOTICE_PACKAGES)
  set(head ${PROJECT_SOURCE_DIR}/packaging/windows/THIRD-PARTY-NOTICES.txt.in)
  file(READ ${head} text)
  string(CONFIGURE "${text}" text @ONLY)
  foreach(file IN LISTS copyrights gpl3)
    file(READ ${file} notice)
    string(APPEND text "\n\n---------------------------------------------------------------"
                       "-------------\n${file}\n\n${notice}")
  endforeach()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head} ${copyrights} ${gpl3})
endfunction()
