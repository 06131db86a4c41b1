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

// Opens the first of `names` (a list ending with a null pointer) that loads and in which
// `resolveAll` finds every function of `table`; the table, or null when no library does. The
// library is never closed: the threads it starts run its code until the process ends.
template <typename Table>
const Table* LoadRuntimeLibrary(const char* const* names, Table& table,
                                bool (*resolveAll)(void* library, Table& table)) {
  for (const char* const* name = names; *name != nullptr; ++name) {
    void* const library = dlopen(*name, RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr && resolveAll(library, table)) {
      return &table;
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
