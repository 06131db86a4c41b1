// ReadLine: the console echoes and edits the line itself, since the terminal's own echo and
// line editing are off for the whole run.
#include <string>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/posix/posix_console.h"

using namespace posix_console;

std::string ReadLine() {
  LineEditor editor;
  editor.lineFeedOnly = !InputIsTerminal();
  std::string bytes;
  std::string terminal;
  while (!editor.finished) {
    const DecodedKey key = NextKey(bytes);
    terminal.clear();
    BeginOutput();
    // The editor echoes at the copy's cursor, so the terminal's must be there first.
    TerminalCursor& cursor = TerminalCursorNow();
    CatchUpCursor(Screen(), cursor, terminal);
    const TerminalCursor before = cursor;
    EditLine(editor, Screen(), key, bytes, terminal);
    if (editor.finished) {
      // The line end changes no cell: the terminal's cursor follows when text needs it there.
      terminal.clear();
      cursor = before;
    } else {
      cursor = TerminalCursor{Screen().column, Screen().row};
    }
    WriteTerminal(terminal);
    EndOutput();
  }
  ShowCursorForInput(false);
  return editor.line;
}
