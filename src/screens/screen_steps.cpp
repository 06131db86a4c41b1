// Small steps the screens share.
#include "screens/screen_steps.h"

#include "console/console.h"

void PrepareRow(int row) {
  MoveCursor(1, row);
  EraseLine();
  MoveCursor(1, row);
}

int FoldKey(int code) {
  if (code >= 'A' && code <= 'Z') {
    return code - 'A' + 'a';
  }
  return code;
}

void WaitForEscape() {
  while (ReadKey() != kEscapeKey) {
  }
}
