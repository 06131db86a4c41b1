// The name of SDL2's runtime library on Linux and the other systems that name shared
// libraries so: the one every SDL2 2.x release provides, found on the loader's usual path.
#include "sound/posix/sdl_library.h"

const char* const kSdlLibraryNames[] = {"libSDL2-2.0.so.0", nullptr};
