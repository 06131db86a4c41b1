// The name of SDL2's runtime library on macOS: on the loader's usual path (which takes in
// /usr/local/lib, where Homebrew on Intel Macs puts it), then where Homebrew on Apple silicon
// and MacPorts keep their libraries, which the loader does not search by itself.
#include "sound/posix/sdl_library.h"

const char* const kSdlLibraryNames[] = {
    "libSDL2-2.0.0.dylib",
    "/opt/homebrew/lib/libSDL2-2.0.0.dylib",
    "/opt/local/lib/libSDL2-2.0.0.dylib",
    nullptr,
};
