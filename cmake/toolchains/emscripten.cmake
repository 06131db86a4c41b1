# Builds the game for the browser as WebAssembly with Debian's emscripten (package emscripten).
#   cmake --preset web   or   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake
# Leave EM_CACHE unset: Debian's system libraries are prebuilt into a frozen cache.
set(tumblebet_emscripten_toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT EXISTS ${tumblebet_emscripten_toolchain})
  message(FATAL_ERROR "No emscripten at ${tumblebet_emscripten_toolchain} "
                      "(Debian: apt-get install emscripten, or scripts/install-deps.sh web)")
endif()
include(${tumblebet_emscripten_toolchain})

# Emscripten's optimising link runs its JavaScript tools under the machine's node, which finds
# the JavaScript modules Debian installs for them (acorn and others) only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
