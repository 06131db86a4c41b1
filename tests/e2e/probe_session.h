// Starts the console probe (tests/support/console_probe.cpp) with its steps in a
// pseudo-terminal, for the console's end-to-end tests.
#pragma once

#include <string>
#include <vector>

#include "support/pty_session.h"

inline pty::SessionOptions ProbeOptions(const std::vector<std::string>& steps,
                                        pty::InputKind input = pty::InputKind::kTerminal) {
  pty::SessionOptions options;
  options.arguments = {TUMBLEBET_CONSOLE_PROBE};
  options.arguments.insert(options.arguments.end(), steps.begin(), steps.end());
  options.input = input;
  options.workingDirectory = "/tmp";
  return options;
}

// The probe, started and given the time to take the terminal over: its first output comes
// after that, so what a test types next meets the game's mode, not the one found at start
// (which would echo it and turn Enter into a line feed).
class Probe : public pty::Session {
 public:
  explicit Probe(const pty::SessionOptions& options) : pty::Session(options) { WaitForOutput(); }
  explicit Probe(const std::vector<std::string>& steps,
                 pty::InputKind input = pty::InputKind::kTerminal)
      : Probe(ProbeOptions(steps, input)) {}
};
