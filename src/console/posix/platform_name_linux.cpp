// The platform a Linux build runs on, as the title names it.
#include "console/console.h"

const char* PlatformName() {
  return "Linux";
}
