// Output to the page's terminal: the console's stream buffer on std::cout (installed by
// OpenConsole), cursor placement and clearing, all kept in step with the screen copy. Each
// piece is handed to the terminal the moment it is written (never through the module's
// line-buffered print). The escape sequences sent are the POSIX console's
// (console/escape_codes.h): the cursor placement and the clear. The terminal is exactly 80x25
// and the page's own, so there is no alternate screen or scroll region to set up.
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/escape_codes.h"
#include "console/piece_buffer.h"
#include "console/web/web_console.h"

// The page's display (console_library.js): 0 once the run has been broken.
extern "C" int page_write(const char* bytes, int length, int echo);

namespace web_console {
namespace {

ScreenModel gScreen;
Utf8Decoder gDecoder;  // a character split between two writes

// Every piece written to std::cout goes to the screen copy and the terminal at once.
class TerminalBuffer : public PieceBuffer {
 protected:
  void WritePiece(std::string_view piece) override {
    std::string terminal;
    WriteText(gScreen, gDecoder, piece, terminal);
    WriteTerminal(terminal);
  }
};

}  // namespace

ScreenModel& Screen() {
  return gScreen;
}

namespace {

void Write(const std::string& bytes, bool echo) {
  if (!bytes.empty() && page_write(bytes.data(), static_cast<int>(bytes.size()), echo) == 0) {
    EndAfterBreak();
  }
}

}  // namespace

void WriteTerminal(const std::string& bytes) {
  Write(bytes, false);
}

void WriteEcho(const std::string& bytes) {
  Write(bytes, true);
}

}  // namespace web_console

using namespace web_console;

// Takes the terminal's input and installs the console's stream buffer on std::cout.
void OpenConsole() {
  OpenInput();
  ClearModel(gScreen);
  // Never destroyed: the game may write until the very end of the run.
  std::cout.rdbuf(new TerminalBuffer());
}

void MoveCursor(int column, int row) {
  if (PlaceCursor(gScreen, column, row)) {
    std::string move;
    AppendCursorMove(move, column, row);
    WriteTerminal(move);
  }
}

void ClearScreen() {
  ClearModel(gScreen);
  WriteTerminal(kClearScreen);
}
