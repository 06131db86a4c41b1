# Cross-compiles the game for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64).
#   cmake --preset windows   or   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
# The -posix compilers carry std::thread and the other threading parts of the library; the
# plain names do not. Everything is linked statically, so the .exe needs only system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tumblebet_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tumblebet_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tumblebet_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${tumblebet_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${tumblebet_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static also pulls in winpthread, which the -posix run time needs. No link time in the
# executable's header, so the same sources give the same .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# Programs built here (the test executables) run under wine, in a private prefix kept in the
# build tree's wine/ folder.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  get_filename_component(tumblebet_wine_run
                         ${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows/wine-run.sh ABSOLUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${tumblebet_wine_run} ${CMAKE_BINARY_DIR}/wine)
endif()
