// ReadLine: the console echoes and edits the line itself, with the same line editor as the
// POSIX terminal, since the page's terminal echoes nothing.
#include <string>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/web/web_console.h"

using namespace web_console;

std::string ReadLine() {
  LineEditor editor;
  std::string bytes;
  std::string terminal;
  while (!editor.finished) {
    const DecodedKey key = NextKey(bytes);
    terminal.clear();
    EditLine(editor, Screen(), key, bytes, terminal);
    WriteEcho(terminal);
  }
  return editor.line;
}
