// The line editor: echo, UTF-8-aware Backspace and Enter.
#include "console/line_editor.h"

#include <algorithm>

#include "console/escape_codes.h"

namespace {

constexpr int kBackspaceKey = 8;
constexpr int kLineFeedKey = 10;

std::int64_t CursorCell(const ScreenModel& screen) {
  return (screen.row - 1 + screen.scrolls) * kLineWidth + (screen.column - 1);
}

// Blanks the cells from `start` up to the cursor and leaves the cursor at `start`, row by
// row so that the terminal's own width and wrapping never matter.
void EraseBack(ScreenModel& screen, std::int64_t start, std::string& terminal) {
  const std::int64_t top = screen.scrolls * kLineWidth;
  const std::int64_t first = start < top ? 0 : start - top;  // cells scrolled away are gone
  const std::int64_t end = CursorCell(screen) - top;
  for (std::int64_t cell = first; cell < end;) {
    const int row = static_cast<int>(cell / kLineWidth) + 1;
    const int column = static_cast<int>(cell % kLineWidth) + 1;
    const int last =
        static_cast<int>(std::min<std::int64_t>(end - 1, row * kLineWidth - 1) % kLineWidth) + 1;
    EraseCells(screen, row, column, last);
    AppendCursorMove(terminal, column, row);
    terminal.append(static_cast<std::size_t>(last - column + 1), ' ');
    cell += last - column + 1;
  }
  const int row = static_cast<int>(first / kLineWidth) + 1;
  const int column = static_cast<int>(first % kLineWidth) + 1;
  PlaceCursor(screen, column, row);
  AppendCursorMove(terminal, column, row);
}

void Insert(LineEditor& editor, ScreenModel& screen, std::string_view character, int width,
            std::string& terminal) {
  if (width < 0 || editor.line.size() + character.size() > kLongestLine) {
    return;
  }
  if (width == 0) {
    // A combining mark belongs to the character before it, and goes with it on Backspace.
    // It is refused where the screen could not show it with that character: at the start of
    // the line, at the start of a row (the character before it being on the row above), and
    // once that character's cell is full.
    if (editor.placed.empty() || screen.column == 1 ||
        editor.placed.back().length + character.size() > sizeof(ScreenCell::text)) {
      return;
    }
    editor.placed.back().length += character.size();
  } else {
    editor.placed.push_back(PlacedCharacter{character.size(), CursorCell(screen)});
  }
  editor.line += character;
  Utf8Decoder decoder;
  WriteText(screen, decoder, character, terminal);
}

void RemoveLast(LineEditor& editor, ScreenModel& screen, std::string& terminal) {
  if (editor.placed.empty()) {
    return;
  }
  const PlacedCharacter last = editor.placed.back();
  editor.placed.pop_back();
  editor.line.resize(editor.line.size() - last.length);
  EraseBack(screen, last.start, terminal);
}

void Finish(LineEditor& editor, ScreenModel& screen, std::string& terminal) {
  Utf8Decoder decoder;
  WriteText(screen, decoder, "\n", terminal);
  editor.finished = true;
}

}  // namespace

void EditLine(LineEditor& editor, ScreenModel& screen, const DecodedKey& key,
              std::string_view bytes, std::string& terminal) {
  if (editor.finished) {
    return;
  }
  if (key.kind == KeyKind::kCharacter) {
    Utf8Decoder decoder;
    for (char byte : bytes) {
      if (FeedUtf8(decoder, static_cast<unsigned char>(byte))) {
        Insert(editor, screen, bytes, CharacterWidth(decoder.codepoint), terminal);
      }
    }
    return;
  }
  if (key.kind != KeyKind::kCode) {
    return;
  }
  if (key.code == kLineFeedKey || (key.code == kEnterKey && !editor.lineFeedOnly)) {
    Finish(editor, screen, terminal);
  } else if (key.code == kBackspaceKey) {
    RemoveLast(editor, screen, terminal);
  } else if (key.code >= 0x20 && key.code < 0x7F) {
    const char character = static_cast<char>(key.code);
    Insert(editor, screen, std::string_view(&character, 1), 1, terminal);
  }
}

std::string EditTypedLine(ScreenModel& screen, std::string_view typed, std::string& terminal) {
  LineEditor editor;
  while (!typed.empty()) {
    // Everything typed is there at once, so no sequence can still be waiting for bytes.
    const DecodedKey key = DecodeKey(typed, true);
    EditLine(editor, screen, key, typed.substr(0, key.length), terminal);
    typed.remove_prefix(key.length);
  }
  EditLine(editor, screen, DecodedKey{KeyKind::kCode, 1, 0, kEnterKey}, "\r", terminal);
  return editor.line;
}
