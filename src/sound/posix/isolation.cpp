// The sound thread's isolation; see isolation.h.
#include "sound/posix/isolation.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace {

// The stderr that SilenceStderr put aside, or -1.
std::atomic<int> gSavedStderr{-1};

// Signals that only a fault in the receiving thread itself raises; they stay deliverable, so
// a crash on the sound thread still reaches the console's crash handling.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};

}  // namespace

bool StartIsolatedThread(void (*body)()) {
  sigset_t blocked;
  sigfillset(&blocked);
  for (const int fault : kFaultSignals) {
    sigdelset(&blocked, fault);
  }
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  bool started = true;
  try {
    std::thread(body).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

void SilenceStderr() {
  if (gSavedStderr.load() >= 0 || !isatty(STDERR_FILENO)) {
    return;
  }
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && sink >= 0 && dup2(sink, STDERR_FILENO) >= 0) {
    gSavedStderr.store(saved);
  } else if (saved >= 0) {
    close(saved);
  }
  if (sink >= 0) {
    close(sink);
  }
}

void RestoreStderr() {
  const int saved = gSavedStderr.exchange(-1);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
}
