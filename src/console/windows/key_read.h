// How the console's input becomes key codes of the game: one result of the C run time's
// console key read, and the input records a read skips. Pure, so the rules can be tested on
// any system.
#pragma once

#include <optional>

// The console key read's result when it cannot read at all.
constexpr int kKeyReadFailed = -1;

// The key code for one result of the console key read, 0..255. Keys without a character
// come as two results, the prefix 0 or 224 and then the key's code, and each maps on its
// own. Some run times give bytes past 127 (the prefix 224 among them) as negative values;
// they are masked back to their byte. A failed read is a byte 255 while a console is still
// there to read from, and nothing otherwise: without a console no key can ever come.
std::optional<int> KeyCodeFromConsoleRead(int result, bool consoleOpen);

// One record of the console's input, as much of it as the reads look at.
struct InputRecordSummary {
  bool isKey;      // a keyboard record, not a mouse, focus, menu or size record
  bool keyDown;    // a press, not a release
  int virtualKey;  // the Windows virtual-key code
  int character;   // the UTF-16 unit it types; 0 for none
};

// Whether the key read and the line read both take the record away unused: anything but a
// key press, and a press of Shift, Ctrl, Alt or a lock key alone. Every other press may be a
// key the game reads, so it is left where it is.
bool ConsoleReadsSkip(const InputRecordSummary& record);
