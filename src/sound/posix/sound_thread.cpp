// The sound thread and its meeting place with the game's thread. The sound thread starts with
// the first cue and then opens the run's output (cue_output.h): the PulseAudio server's when
// one answers, else SDL's. It alone ever calls into either, so neither library is entered from
// two threads, and every thread they start inherits the signals it blocks (isolation.h).
// Between cues it sleeps.
//
// The game's thread hands a cue over and waits, on the meeting's one lock, for the sound
// thread's answers about it: first whether it started, then when its last sample will have
// been heard; it then sleeps until that moment. Each cue carries a report of its own, so an
// answer that comes too late (the sound thread held up by a frozen server) can only ever reach
// the cue it is about.
#include "sound/posix/sound_thread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "sound/posix/cue_output.h"
#include "sound/posix/isolation.h"

namespace {

// The sound thread's start of a cue is awaited for the cue's length, and at least this long.
constexpr auto kShortestStartWait = std::chrono::milliseconds(100);
// How much longer than its length a playing cue may take (a stalled server) before the game
// moves on without it.
constexpr auto kStallAllowance = std::chrono::seconds(3);
// How late past that the sound thread's last answer may come before the game stops waiting.
constexpr auto kAnswerSlack = std::chrono::seconds(1);
constexpr auto kShutdownWait = std::chrono::seconds(1);

// What the sound thread says about one cue.
struct CueReport {
  enum class Stage { kWaiting, kNotStarted, kStarted, kHeard, kNotHeard };
  Stage stage = Stage::kWaiting;
  CueClock::time_point heardBy;  // once started: the last answer comes by then
  CueClock::time_point heardAt;  // once heard: when its last sample will have been heard
};
using Stage = CueReport::Stage;

// A cue handed to the sound thread, with the report the game's thread waits on.
struct Order {
  OutputCue cue;
  std::shared_ptr<CueReport> report;
};

// All that the game's thread and the sound thread share, under one lock.
struct Meeting {
  std::mutex mutex;
  std::condition_variable changed;
  bool threadStarted = false;
  bool threadFailed = false;
  bool quit = false;
  bool finished = false;       // the sound thread has ended its output
  std::optional<Order> order;  // handed over by the game's thread, not yet taken
};

// Never destroyed: the detached sound thread may still use it while the program exits.
Meeting& TheMeeting() {
  static Meeting* const meeting = new Meeting;
  return *meeting;
}

// On the sound thread --------------------------------------------------------------------

void Answer(CueReport& report, Stage stage, CueClock::time_point at) {
  Meeting& meeting = TheMeeting();
  const std::lock_guard<std::mutex> lock(meeting.mutex);
  report.stage = stage;
  if (stage == Stage::kStarted) {
    report.heardBy = at;
  } else {
    report.heardAt = at;
  }
  meeting.changed.notify_all();
}

// The next cue handed over; nothing once the run ends.
std::optional<Order> TakeOrder() {
  Meeting& meeting = TheMeeting();
  std::unique_lock<std::mutex> lock(meeting.mutex);
  meeting.changed.wait(lock, [&] { return meeting.quit || meeting.order.has_value(); });
  std::optional<Order> order;
  if (!meeting.quit) {
    order.swap(meeting.order);
  }
  return order;
}

// The run's output, opened at its first cue.
struct Outputs {
  bool opened = false;
  PulseOutput* pulse = nullptr;
  SdlOutput* sdl = nullptr;
};

void Open(Outputs& outputs) {
  outputs.opened = true;
  if (PulseChosen(std::getenv("SDL_AUDIODRIVER"))) {
    outputs.pulse = OpenPulseOutput();
  }
  if (outputs.pulse == nullptr) {
    outputs.sdl = OpenSdlOutput();
  }
  if (outputs.pulse == nullptr && outputs.sdl == nullptr) {
    // No audio library is left running that could print.
    RestoreStderr();
  }
}

// Plays the order's cue on `output`, answering as it goes.
template <typename Output>
void Play(Output& output, Order order) {
  const CueClock::duration length = DurationOf(order.cue.sound);
  const bool started = StartCue(output, std::move(order.cue));
  const CueClock::time_point heardBy = CueClock::now() + length + kStallAllowance;
  Answer(*order.report, started ? Stage::kStarted : Stage::kNotStarted, heardBy);
  if (started) {
    const std::optional<CueClock::time_point> heard = LastSampleHeard(output, heardBy);
    Answer(*order.report, heard ? Stage::kHeard : Stage::kNotHeard,
           heard.value_or(CueClock::now()));
  }
}

void RunSoundThread() {
  Outputs outputs;
  while (std::optional<Order> order = TakeOrder()) {
    if (!outputs.opened) {
      Open(outputs);
    }
    if (outputs.pulse != nullptr) {
      Play(*outputs.pulse, std::move(*order));
    } else if (outputs.sdl != nullptr) {
      Play(*outputs.sdl, std::move(*order));
    } else {
      Answer(*order->report, Stage::kNotStarted, {});
    }
  }
  if (outputs.pulse != nullptr) {
    CloseOutput(outputs.pulse);
  }
  if (outputs.sdl != nullptr) {
    CloseOutput(outputs.sdl);
  }
  Meeting& meeting = TheMeeting();
  const std::lock_guard<std::mutex> lock(meeting.mutex);
  meeting.finished = true;
  meeting.changed.notify_all();
}

// On the game's thread --------------------------------------------------------------------

// At exit: the output is ended properly, so the last cue's end is not cut off, and stderr is
// given back. A sound thread stuck in the audio library is not waited for long.
void StopSoundThread() {
  Meeting& meeting = TheMeeting();
  std::unique_lock<std::mutex> lock(meeting.mutex);
  meeting.quit = true;
  meeting.changed.notify_all();
  meeting.changed.wait_for(lock, kShutdownWait, [&] { return meeting.finished; });
  lock.unlock();
  RestoreStderr();
}

// Starts the sound thread with the first cue; false when it cannot run. Called with the
// meeting's lock held.
bool EnsureSoundThread(Meeting& meeting) {
  if (!meeting.threadStarted) {
    meeting.threadStarted = true;
    SilenceStderr();
    if (StartIsolatedThread(RunSoundThread)) {
      std::atexit(StopSoundThread);
    } else {
      meeting.threadFailed = true;
      RestoreStderr();
    }
  }
  return !meeting.threadFailed;
}

}  // namespace

bool PlayOnSoundThread(const WavSound& sound, std::vector<std::uint8_t> samples,
                       CueClock::time_point start) {
  Meeting& meeting = TheMeeting();
  std::unique_lock<std::mutex> lock(meeting.mutex);
  if (!EnsureSoundThread(meeting)) {
    return false;
  }
  const CueClock::time_point startBy =
      start + std::max<CueClock::duration>(DurationOf(sound), kShortestStartWait);
  const auto report = std::make_shared<CueReport>();
  meeting.order = Order{OutputCue{sound, std::move(samples), startBy}, report};
  meeting.changed.notify_all();
  if (!meeting.changed.wait_until(lock, startBy,
                                  [&] { return report->stage != Stage::kWaiting; })) {
    // Too late to be of use: the sound thread is busy, perhaps held up by a frozen server.
    meeting.order.reset();
    return false;
  }
  if (report->stage == Stage::kNotStarted) {
    return false;
  }
  const bool answered = meeting.changed.wait_until(lock, report->heardBy + kAnswerSlack, [&] {
    return report->stage == Stage::kHeard || report->stage == Stage::kNotHeard;
  });
  // A cue never played out (a stalled device) is over for the game now.
  const CueClock::time_point heard =
      answered && report->stage == Stage::kHeard ? report->heardAt : CueClock::now();
  lock.unlock();
  std::this_thread::sleep_until(heard);
  return true;
}
