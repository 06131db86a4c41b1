// Loading PulseAudio's client library at run time; see pulse_library.h.
#include "sound/posix/pulse_library.h"
#include "sound/posix/runtime_library.h"

namespace {

// The name every PulseAudio release since 0.9.1 gives it, and PipeWire's compatible one.
const char* const kPulseLibraryNames[] = {"libpulse.so.0", nullptr};

// Fills the table entry by entry and stops at the first function that does not resolve, so after
// false the later entries are not set and the table must not be used.
bool ResolveAll(void* library, PulseLibrary& pulse) {
  // Each name must stand beside its own member: the compiler cannot check the string against the
  // member's type, and a mismatched pair would call one function through another's signature. A
  // function added to PulseLibrary needs its line here too, or its pointer stays null.
  return Resolve(library, "pa_mainloop_new", pulse.MainloopNew) &&
         Resolve(library, "pa_mainloop_free", pulse.MainloopFree) &&
         Resolve(library, "pa_mainloop_get_api", pulse.MainloopGetApi) &&
         Resolve(library, "pa_mainloop_prepare", pulse.MainloopPrepare) &&
         Resolve(library, "pa_mainloop_poll", pulse.MainloopPoll) &&
         Resolve(library, "pa_mainloop_dispatch", pulse.MainloopDispatch) &&
         Resolve(library, "pa_context_new", pulse.ContextNew) &&
         Resolve(library, "pa_context_connect", pulse.ContextConnect) &&
         Resolve(library, "pa_context_get_state", pulse.ContextGetState) &&
         Resolve(library, "pa_context_disconnect", pulse.ContextDisconnect) &&
         Resolve(library, "pa_context_unref", pulse.ContextUnref) &&
         Resolve(library, "pa_context_get_sink_info_by_index", pulse.ContextGetSinkInfoByIndex) &&
         Resolve(library, "pa_channel_map_init_extend", pulse.ChannelMapInitExtend) &&
         Resolve(library, "pa_stream_new", pulse.StreamNew) &&
         Resolve(library, "pa_stream_connect_playback", pulse.StreamConnectPlayback) &&
         Resolve(library, "pa_stream_get_state", pulse.StreamGetState) &&
         Resolve(library, "pa_stream_get_device_index", pulse.StreamGetDeviceIndex) &&
         Resolve(library, "pa_stream_write", pulse.StreamWrite) &&
         Resolve(library, "pa_stream_trigger", pulse.StreamTrigger) &&
         Resolve(library, "pa_stream_update_timing_info", pulse.StreamUpdateTimingInfo) &&
         Resolve(library, "pa_stream_get_timing_info", pulse.StreamGetTimingInfo) &&
         Resolve(library, "pa_stream_disconnect", pulse.StreamDisconnect) &&
         Resolve(library, "pa_stream_unref", pulse.StreamUnref) &&
         Resolve(library, "pa_operation_get_state", pulse.OperationGetState) &&
         Resolve(library, "pa_operation_cancel", pulse.OperationCancel) &&
         Resolve(library, "pa_operation_unref", pulse.OperationUnref);
}

}  // namespace

// The first call does the loading and later calls return the same pointer. A null result is kept
// as well, so a library that failed to load is not tried again during the run.
const PulseLibrary* LoadPulseLibrary() {
  // Static, so that it outlives the call: a PulseOutput holds a reference to the library, not a
  // copy.
  static PulseLibrary table;
  static const PulseLibrary* const pulse =
      LoadRuntimeLibrary(kPulseLibraryNames, table, ResolveAll);
  return pulse;
}
