// The platform a macOS build runs on, as the title names it.
#include "console/console.h"

const char* PlatformName() {
  return "macOS";
}
