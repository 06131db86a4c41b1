// The mapping of console key read results to the game's key codes.
#include "console/windows/key_read.h"

std::optional<int> KeyCodeFromConsoleRead(int result, bool consoleOpen) {
  if (result == kKeyReadFailed && !consoleOpen) {
    return std::nullopt;
  }
  return result & 0xFF;
}
