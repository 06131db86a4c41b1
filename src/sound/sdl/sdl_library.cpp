// Loading SDL2 at run time; see sdl_library.h.
#include "sound/sdl/sdl_library.h"

#include <dlfcn.h>

namespace {

// Resolves `name` into `function`; false when the library lacks it.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  void* const symbol = dlsym(library, name);
  function = reinterpret_cast<Function>(symbol);
  return symbol != nullptr;
}

// False at the first missing name; LoadRuntimeLibrary then closes this library and tries the next
// of kSdlLibraryNames, whose lookups overwrite the entries filled here.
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

// The loader keeps a thread's last error until it has been asked for twice; the sound thread
// lives to the end of the run, so an error left there would stay allocated.
void ForgetLoaderError() {
  while (dlerror() != nullptr) {
  }
}

const SdlLibrary* Load() {
  static SdlLibrary sdl;
  for (const char* const* name = kSdlLibraryNames; *name != nullptr; ++name) {
    // Never closed: SDL's own threads run code of it until the process ends.
    void* const library = dlopen(*name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr && ResolveAll(library, sdl)) {
      return &sdl;
    }
    if (library != nullptr) {
      dlclose(library);
    }
    ForgetLoaderError();
  }
  return nullptr;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary() {
  static const SdlLibrary* const sdl = Load();
  return sdl;
}
