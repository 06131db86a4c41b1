// How one result of the C run time's console key read becomes a key code of the game. Pure,
// so the rules can be tested on any system.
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
