// The platform the browser build runs on, as the title names it.
#include "console/console.h"

const char* PlatformName() {
  return "the Web";
}
