// The program's start in a browser page: the arguments the page made from its address, as
// they are.
#include "console/console.h"

std::vector<std::string> StartProgram(int argc, char* argv[]) {
  return {argv, argv + argc};
}
