// Audio libraries loaded while the game runs rather than linked: opened on the sound thread
// when the first cue plays, with a table of the functions the game calls resolved by name.
#pragma once

#include <dlfcn.h>

// Resolves `name` into `function`; false when the library lacks it.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  void* const symbol = dlsym(library, name);
  function = reinterpret_cast<Function>(symbol);
  return symbol != nullptr;
}

// Opens the first of `names` (a list ending with a null pointer) that loads and for which
// `resolveAll` finds every function; null when none does. The library is never closed: the
// threads it starts run its code until the process ends.
template <typename ResolveAll>
void* LoadRuntimeLibrary(const char* const* names, ResolveAll resolveAll) {
  for (const char* const* name = names; *name != nullptr; ++name) {
    void* const library = dlopen(*name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr && resolveAll(library)) {
      return library;
    }
    if (library != nullptr) {
      dlclose(library);
    }
    // The loader keeps a thread's last error until it has been asked for twice; the sound
    // thread lives to the end of the run, so an error left there would stay allocated.
    while (dlerror() != nullptr) {
    }
  }
  return nullptr;
}
