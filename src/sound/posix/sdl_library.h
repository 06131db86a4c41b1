// SDL2, loaded while the game runs: the runtime library is opened on the sound thread when
// the first cue plays, so the way to the title screen maps no audio library at all, and a
// system without SDL2 plays no sound, at the same pace. The game is not linked with SDL2; its
// headers give the functions' types and the constants.
#pragma once

#include <SDL.h>

// The SDL functions the sound back end calls, resolved by name from the runtime library.
struct SdlLibrary {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_Quit) Quit;
  decltype(&SDL_GetNumAudioDevices) GetNumAudioDevices;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
};

// The names the runtime library goes by on this system, tried in order, ending with a null
// pointer. Each system has its file; the build picks the one for the system it builds for.
extern const char* const kSdlLibraryNames[];

// Opens the runtime library and resolves every function of the table; null when no library
// can be opened or the one opened lacks a function. The library stays loaded for the run.
const SdlLibrary* LoadSdlLibrary();
