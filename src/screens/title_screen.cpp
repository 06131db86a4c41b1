// The title screen with the instructions question and the name entry, and the farewell.
#include "screens/title_screen.h"

#include <iostream>

#include "console/console.h"
#include "screens/game_version.h"
#include "screens/instructions.h"
#include "screens/player_name.h"
#include "screens/screen_steps.h"
#include "sound/cues.h"
#include "sound/sound.h"

namespace {

void WriteTitle() {
  MoveCursor(34, 7);
  std::cout << "Tumblebet";
  MoveCursor(36, 9);
  std::cout << "Version " << kGameVersion << " for " << PlatformName();
  MoveCursor(23, 12);
  std::cout << "Made by the Tumblebet developers";
  MoveCursor(23, 14);
  std::cout << "Write to us on the Tumblebet project's issue tracker";
  MoveCursor(1, 16);
  std::cout << "Tumblebet is free software under the MIT License: you may use, copy, change\n"
            << "and share it freely, as long as the license notice goes with every copy.";
}

// Asks until y, n or Escape; y opens the instructions, Escape leaves through the farewell.
void AskAboutInstructions() {
  for (;;) {
    PrepareRow(22);
    Pause(1000);
    std::cout << "Do you want instructions?  Y or N  ";
    const int answer = FoldKey(ReadKey());
    if (answer == 'y') {
      ShowInstructions();
      return;
    }
    if (answer == 'n') {
      return;
    }
    if (answer == kEscapeKey) {
      ShowFarewell();
    }
  }
}

}  // namespace

std::string ShowTitleScreen() {
  ClearScreen();
  WriteTitle();
  AskAboutInstructions();
  PrepareRow(22);
  std::cout << "What is your first name?  ";
  // The whole line is read, so what follows the kept characters never reaches a later prompt.
  std::string name = PlayerNameFrom(ReadLine());
  PlayCue(kIntroCue);
  return name;
}

void ShowFarewell() {
  ClearScreen();
  MoveCursor(14, 12);
  std::cout << "So sorry you must leave so soon, come on back for fun";
  Pause(1000);
  MoveCursor(34, 22);
  std::cout << "Press ESCAPE to exit ";
  WaitForEscape();
  PlayCue(kExitCue);
  EndProgram();
}
