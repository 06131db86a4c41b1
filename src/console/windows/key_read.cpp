// The mapping of console key read results to the game's key codes, and the records the
// console's reads skip.
#include "console/windows/key_read.h"

#include <algorithm>
#include <iterator>

namespace {

// The Windows virtual-key codes of Shift, Ctrl, Alt, Caps Lock, Num Lock and Scroll Lock.
constexpr int kKeysThatTypeNothingAlone[] = {0x10, 0x11, 0x12, 0x14, 0x90, 0x91};

}  // namespace

std::optional<int> KeyCodeFromConsoleRead(int result, bool consoleOpen) {
  if (result == kKeyReadFailed && !consoleOpen) {
    return std::nullopt;
  }
  return result & 0xFF;
}

bool ConsoleReadsSkip(const InputRecordSummary& record) {
  if (!record.isKey || !record.keyDown) {
    return true;
  }
  return record.character == 0 &&
         std::find(std::begin(kKeysThatTypeNothingAlone), std::end(kKeysThatTypeNothingAlone),
                   record.virtualKey) != std::end(kKeysThatTypeNothingAlone);
}
