// The instructions pager: page 1 and page 2, turned with C and B, left with R for the name
// entry or with Escape or Ctrl+C for the farewell.
#include "screens/instructions.h"

#include <iostream>

#include "console/console.h"
#include "screens/instruction_pages.h"
#include "screens/title_screen.h"

namespace {

void DrawPage(const char* page) {
  ClearScreen();
  MoveCursor(1, 1);
  std::cout << page;
}

// Asks on row 25 until the folded key is `turnKey`, r, Escape or Ctrl+C, and gives that key.
// The row is not erased between asks: the prompt is simply written again in its place.
int AskOnPage(const char* prompt, int turnKey) {
  for (;;) {
    MoveCursor(1, 25);
    Pause(200);
    std::cout << prompt;
    const int key = FoldKey(ReadKey());
    if (key == turnKey || key == 'r' || key == kEscapeKey || key == kBreakKey) {
      return key;
    }
  }
}

}  // namespace

void ShowInstructions() {
  int page = 1;
  int key = 0;
  while (page != 0) {
    if (page == 1) {
      DrawPage(kFirstPage);
      key = AskOnPage("Press C to continue or R to return to the game  ", 'c');
      page = key == 'c' ? 2 : 0;
    }
    if (page == 2) {
      DrawPage(kSecondPage);
      key = AskOnPage("Press B to back up or R to return to the game  ", 'b');
      page = key == 'b' ? 1 : 0;
    }
  }
  if (key == kEscapeKey || key == kBreakKey) {
    ShowFarewell();
  }
  ClearScreen();
  MoveCursor(34, 9);
  std::cout << "Tumblebet";
}
