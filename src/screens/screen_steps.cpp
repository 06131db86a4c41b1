// A step the screens share.
#include "screens/screen_steps.h"

#include "console/console.h"

void WaitForEscape() {
  while (ReadKey() != kEscapeKey) {
  }
}
