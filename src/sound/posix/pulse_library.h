// PulseAudio's client library, loaded while the game runs, as SDL2 is (see sdl_library.h):
// cues go straight to a PulseAudio server, or PipeWire's, when one answers. The game is not
// linked with it; its headers give the functions' types and the constants.
#pragma once

#include <pulse/pulseaudio.h>

// The PulseAudio functions the sound back end calls, resolved by name from the library.
struct PulseLibrary {
  decltype(&pa_mainloop_new) MainloopNew;
  decltype(&pa_mainloop_free) MainloopFree;
  decltype(&pa_mainloop_get_api) MainloopGetApi;
  decltype(&pa_mainloop_prepare) MainloopPrepare;
  decltype(&pa_mainloop_poll) MainloopPoll;
  decltype(&pa_mainloop_dispatch) MainloopDispatch;
  decltype(&pa_context_new) ContextNew;
  decltype(&pa_context_connect) ContextConnect;
  decltype(&pa_context_get_state) ContextGetState;
  decltype(&pa_context_disconnect) ContextDisconnect;
  decltype(&pa_context_unref) ContextUnref;
  decltype(&pa_context_get_sink_info_by_index) ContextGetSinkInfoByIndex;
  decltype(&pa_channel_map_init_extend) ChannelMapInitExtend;
  decltype(&pa_stream_new) StreamNew;
  decltype(&pa_stream_connect_playback) StreamConnectPlayback;
  decltype(&pa_stream_get_state) StreamGetState;
  decltype(&pa_stream_get_device_index) StreamGetDeviceIndex;
  decltype(&pa_stream_write) StreamWrite;
  decltype(&pa_stream_trigger) StreamTrigger;
  decltype(&pa_stream_update_timing_info) StreamUpdateTimingInfo;
  decltype(&pa_stream_get_timing_info) StreamGetTimingInfo;
  decltype(&pa_stream_disconnect) StreamDisconnect;
  decltype(&pa_stream_unref) StreamUnref;
  decltype(&pa_operation_get_state) OperationGetState;
  decltype(&pa_operation_cancel) OperationCancel;
  decltype(&pa_operation_unref) OperationUnref;
};

// Opens the library and resolves every function of the table; null when no library can be
// opened or the one opened lacks a function. The library stays loaded for the run.
const PulseLibrary* LoadPulseLibrary();
