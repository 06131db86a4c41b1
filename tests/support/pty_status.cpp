// Exit statuses and terminal settings spelled out for assertions and failure messages.
#include <cstring>
#include <string>

#include "support/pty_session.h"

namespace pty {

std::string Describe(const ExitStatus& status) {
  if (status.exited) {
    return "exit status " + std::to_string(status.code);
  }
  const char* name = strsignal(status.signal);
  // strsignal may give null for a number it does not know, and appending a null pointer to a
  // string is undefined, so "?" stands in.
  return "killed by signal " + std::to_string(status.signal) + " (" + (name ? name : "?") + ")";
}

// Compares field by field, since a memcmp of the whole struct would also take in padding. Line
// speeds that a platform stores outside c_cflag are not compared.
bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string DescribeSettings(const termios& settings) {
  struct Flag {
    const char* name;
    // A pointer to member lets one table cover the input, output and local flag words.
    tcflag_t termios::*field;
    tcflag_t bit;
  };
  static const Flag kFlags[] = {
      {"icanon", &termios::c_lflag, ICANON}, {"echo", &termios::c_lflag, ECHO},
      {"isig", &termios::c_lflag, ISIG},     {"iexten", &termios::c_lflag, IEXTEN},
      {"icrnl", &termios::c_iflag, ICRNL},   {"ixon", &termios::c_iflag, IXON},
      {"inlcr", &termios::c_iflag, INLCR},   {"igncr", &termios::c_iflag, IGNCR},
      {"istrip", &termios::c_iflag, ISTRIP}, {"brkint", &termios::c_iflag, BRKINT},
      {"opost", &termios::c_oflag, OPOST},   {"onlcr", &termios::c_oflag, ONLCR},
  };
  std::string text;
  for (const Flag& flag : kFlags) {
    // A cleared flag gets a minus sign, as stty prints it: with ECHO off and ISIG on the text
    // holds "-echo isig ".
    text += (settings.*flag.field & flag.bit) ? "" : "-";
    text += flag.name;
    text += ' ';
  }
  text += "min=" + std::to_string(settings.c_cc[VMIN]) +
          " time=" + std::to_string(settings.c_cc[VTIME]);
  return text;
}

}  // namespace pty
