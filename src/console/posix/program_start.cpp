// The program's start on POSIX: the arguments come as they were given, and the terminal takes
// the game's UTF-8 as it is.
#include "console/console.h"

std::vector<std::string> StartProgram(int argc, char* argv[]) {
  return std::vector<std::string>(argv, argv + argc);
}
