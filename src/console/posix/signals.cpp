// Signal handling: every signal that ends the process gives the terminal back first and is
// then raised again, so the shell sees the real cause; a stop gives it back for the shell
// and a continue takes it over again and repaints; a resize is noted for the size rule.
// Handlers make async-signal-safe calls only.
#include <signal.h>

#include <cerrno>
#include <initializer_list>

#include "console/console.h"
#include "console/posix/posix_console.h"

namespace posix_console {
namespace {

// The signals whose default action ends the process: from keys, from other processes, from
// a hung-up terminal or a closed pipe, and from crashes.
constexpr int kEndingSignals[] = {
    SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
    SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT, SIGTRAP, SIGSYS,
};

// What each signal did before, so a handler someone else installed (a sanitizer's, say)
// still sees the signal after the terminal is given back.
struct sigaction gPrevious[NSIG];
struct sigaction gStopAction;

void TakeTerminalBack() {
  ResumeTerminal();
  if (OutputIsTerminal()) {
    RequestRepaint();
    NoteResume();  // the terminal may have been resized while the shell had it
  }
}

void OnEndingSignal(int signal) {
  GiveBackTheSize();
  RestoreTerminal();
  // SA_RESETHAND has put the default back; the one found at the start is put back instead.
  sigaction(signal, &gPrevious[signal], nullptr);
  // Still blocked inside this handler: delivered as the handler returns.
  raise(signal);
}

bool IsPending(int signal) {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  return sigismember(&pending, signal) == 1;
}

// Runs with SIGCONT and SIGTTOU blocked (see InstallSignalHandlers). Under a launcher that
// did not exec the game (a shell script, sh -c, time), Ctrl+Z stops the launcher at once and
// the shell takes the terminal back while this handler still runs: a mode change from the
// background would then raise SIGTTOU and stop the game in the middle of it, to be replayed
// after fg, over the game's own mode. With SIGTTOU blocked the restore is done at once
// wherever the game stands, and with SIGCONT blocked a continue never runs in its middle.
void OnStop(int) {
  const int savedErrno = errno;
  RestoreTerminal();
  // A continue that came during the restore (fg typed at once) has already undone the stop,
  // so stopping now would leave the game stopped in the foreground: it goes on instead.
  if (!IsPending(SIGCONT)) {
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t justStop;
    sigemptyset(&justStop);
    sigaddset(&justStop, SIGTSTP);
    // Blocked in this handler, so it stays pending until it is unblocked; a continue in
    // between discards it.
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &justStop, nullptr);  // the process stops here until continued
    sigprocmask(SIG_BLOCK, &justStop, nullptr);
    sigaction(SIGTSTP, &gStopAction, nullptr);
  }
  // The continue's handler takes the terminal back once this one returns. A process group no
  // shell controls (an orphaned one) is never stopped and gets no continue: the game goes on
  // at once and takes the terminal back itself.
  if (!IsPending(SIGCONT)) {
    TakeTerminalBack();
  }
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  TakeTerminalBack();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  NoteResize();
  errno = savedErrno;
}

// Installs `handler` for `signal` unless the signal was ignored when the run started (as
// SIGHUP under nohup, or SIGINT for a background job): an ignored signal stays ignored. The
// signals in `blocked` wait while the handler runs.
void Install(int signal, void (*handler)(int), int flags, struct sigaction* previous,
             std::initializer_list<int> blocked = {}) {
  struct sigaction found {};
  sigaction(signal, nullptr, &found);
  if (found.sa_handler == SIG_IGN && (found.sa_flags & SA_SIGINFO) == 0) {
    return;
  }
  if (previous != nullptr) {
    *previous = found;
  }
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int other : blocked) {
    sigaddset(&action.sa_mask, other);
  }
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

// The terminal's reads and writes fail the moment it hangs up, before SIGHUP arrives, and the
// kernel sends SIGHUP to the session's leader only: a shell there passes it on later, or never.
// So the game raises it itself, and the shell sees the run end by the hang-up every time.
void EndForHangUp() {
  raise(SIGHUP);  // ignored: nothing happens, and the run ends as at the end of input
  EndProgram();
}

void InstallSignalHandlers() {
  for (int signal : kEndingSignals) {
    Install(signal, OnEndingSignal, SA_RESETHAND, &gPrevious[signal]);
  }
  Install(SIGTSTP, OnStop, SA_RESTART, nullptr, {SIGCONT, SIGTTOU});
  sigaction(SIGTSTP, nullptr, &gStopAction);
  // A stop waits for the resume to end, so it never gives back half a taken terminal.
  Install(SIGCONT, OnContinue, SA_RESTART, nullptr, {SIGTSTP});
  if (OutputIsTerminal()) {
    Install(SIGWINCH, OnResize, SA_RESTART, nullptr);
  }
}

}  // namespace posix_console
