// Loading SDL2 at run time; see sdl_library.h.
#include "sound/posix/sdl_library.h"

#include "sound/posix/runtime_library.h"

namespace {

// Stops at the first name the library lacks, leaving the table part filled; LoadRuntimeLibrary
// then closes that library, and the next one that opens overwrites the entries from SetHint on.
bool ResolveAll(void* library, SdlLibrary& sdl) {
  return Resolve(library, "SDL_SetHint", sdl.SetHint) &&
         Resolve(library, "SDL_LogSetOutputFunction", sdl.LogSetOutputFunction) &&
         Resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
         Resolve(library, "SDL_Quit", sdl.Quit) &&
         Resolve(library, "SDL_GetNumAudioDevices", sdl.GetNumAudioDevices) &&
         Resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
         Resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
         Resolve(library, "SDL_GetAudioDeviceStatus", sdl.GetAudioDeviceStatus) &&
         Resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice);
}

}  // namespace

const SdlLibrary* LoadSdlLibrary() {
  // Static because the returned pointer refers to it for the rest of the run.
  static SdlLibrary table;
  // Initialised on the first call only, and a null result is kept too: after a failed load, later
  // calls return null without searching again.
  static const SdlLibrary* const sdl = LoadRuntimeLibrary(kSdlLibraryNames, table, ResolveAll);
  return sdl;
}
