// What the files of the browser console share: the output with its screen copy, and the key
// queue that the page's terminal fills. The page hands the game its terminal (an xterm.js
// Terminal) as the module's `terminal`; everything between the two goes through the
// functions declared here.
#pragma once

#include <string>

#include "console/key_decoder.h"
#include "console/screen_model.h"

namespace web_console {

// page_input.cpp

// How a wait for input ended.
enum class Wake { kTimedOut, kKeys, kBreak };

// Starts taking the terminal's input into the key queue.
void OpenInput();
// Stops taking input; the terminal keeps what it shows.
void CloseInput();
// Whether Ctrl+C arrives as a key (while ReadKey waits) or breaks the run (everywhere else).
void SetBreakIsKey(bool isKey);
// Moves every byte typed so far to the end of `queue`; false once the run has been broken.
bool TakeKeys(std::string& queue);
// Waits until keys are typed (when `forKeys`), Ctrl+C breaks the run, or `milliseconds` have
// passed (negative: no time limit). No processor time is spent meanwhile.
Wake WaitForInput(double milliseconds, bool forKeys);
// Ends the run after Ctrl+C outside a key prompt, as the break key ends a console program.
[[noreturn]] void EndAfterBreak();

// output.cpp

// The screen copy, kept in step with the terminal.
ScreenModel& Screen();
// Hands `bytes` to the terminal at once; ends the run when it has been broken meanwhile.
void WriteTerminal(const std::string& bytes);
// The same for the echo of a line being typed, which the page does not read out: a screen
// reader has already told the player what they typed.
void WriteEcho(const std::string& bytes);

// key_input.cpp

// The next key typed, with its bytes, waiting as long as it takes.
DecodedKey NextKey(std::string& bytes);

}  // namespace web_console
