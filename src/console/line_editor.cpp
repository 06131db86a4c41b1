// The line editor: echo, UTF-8-aware Backspace and Enter.
#include "console/line_editor.h"

#include <algorithm>

#include "console/console.h"
#include "console/terminal_writer.h"

namespace {

std::int64_t CursorCell(const ScreenModel& screen) {
  return (screen.row - 1 + screen.scrolls) * kLineWidth + (screen.column - 1);
}

// Blanks the cells from `start` up to the cursor and leaves the cursor at `start`, row by
// row so that the terminal's own width and wrapping never matter. The terminal's cursor stands
// where the copy's does, so the moves are the shortest from there: one character back on its
// row is "\b \b".
void EraseBack(ScreenModel& screen, std::int64_t start, std::string& terminal) {
  const std::int64_t top = screen.scrolls * kLineWidth;
  const std::int64_t first = start < top ? 0 : start - top;  // cells scrolled away are gone
  const std::int64_t end = CursorCell(screen) - top;
  TerminalCursor cursor{screen.column, screen.row};
  for (std::int64_t cell = first; cell < end;) {
    const int row = static_cast<int>(cell / kLineWidth) + 1;
    const int column = static_cast<int>(cell % kLineWidth) + 1;
    const int last =
        static_cast<int>(std::min<std::int64_t>(end - 1, row * kLineWidth - 1) % kLineWidth) + 1;
    EraseCells(screen, row, column, last);
    AppendCursorMoveFrom(terminal, cursor, column, row);
    terminal.append(static_cast<std::size_t>(last - column + 1), ' ');
    // A blank in column 80 leaves the terminal's cursor waiting to wrap, which terminals treat
    // differently: the next move is an absolute one.
    cursor = last == kLineWidth ? TerminalCursor{} : TerminalCursor{last + 1, row};
    cell += last - column + 1;
  }
  const int row = static_cast<int>(first / kLineWidth) + 1;
  const int column = static_cast<int>(first % kLineWidth) + 1;
  PlaceCursor(screen, column, row);
  AppendCursorMoveFrom(terminal, cursor, column, row);
}

// What a character typed next is to the number at the start of the line.
LeadKind KindOfNext(const LineEditor& editor, std::string_view character) {
  const LeadKind before = editor.placed.empty() ? LeadKind::kBlank : editor.placed.back().kind;
  const char first = character.size() == 1 ? character[0] : '\0';
  switch (before) {
    case LeadKind::kBlank:  // or an empty line
      if (first == ' ') {
        return LeadKind::kBlank;
      }
      if (first == '+' || first == '-') {
        return LeadKind::kSign;
      }
      return first == '0' ? LeadKind::kZero : LeadKind::kOther;
    case LeadKind::kSign:
    case LeadKind::kZero:
      return first == '0' ? LeadKind::kZero : LeadKind::kOther;
    case LeadKind::kOther:
      break;
  }
  return LeadKind::kOther;
}

// Whether a character of that kind and size still has room in the line.
bool HasRoom(const LineEditor& editor, LeadKind kind, std::size_t size) {
  switch (kind) {
    case LeadKind::kBlank:
      return editor.leadingBlanks < kLongestLine;
    case LeadKind::kSign:
      return true;
    case LeadKind::kZero:
      return editor.leadingZeros < kLongestLine;
    case LeadKind::kOther:
      break;
  }
  return editor.counted + size <= kLongestLine;
}

void Count(LineEditor& editor, LeadKind kind, std::size_t size, int sign) {
  const auto change = [sign](std::size_t& count, std::size_t by) {
    count = sign > 0 ? count + by : count - by;
  };
  switch (kind) {
    case LeadKind::kBlank:
      change(editor.leadingBlanks, 1);
      break;
    case LeadKind::kZero:
      change(editor.leadingZeros, 1);
      break;
    case LeadKind::kSign:
      break;
    case LeadKind::kOther:
      change(editor.counted, size);
      break;
  }
}

// Whether the echo of a character of `width` columns at the cursor would pass the last cell
// of row 25, where the screen would scroll.
bool PassesTheLastCell(const ScreenModel& screen, int width) {
  return screen.row == kScreenRows && screen.column + width > kLineWidth;
}

// A combining mark belongs to the character before it, and goes with it on Backspace. It is
// refused where the screen could not show it with that character: at the start of the line,
// at the start of a row (the character before it being on the row above), and once that
// character's cell is full; and where the line has no room for it.
void Join(LineEditor& editor, ScreenModel& screen, std::string_view mark, std::string& terminal) {
  if (editor.placed.empty()) {
    return;
  }
  PlacedCharacter& base = editor.placed.back();
  const bool shown = base.start != kNotShown;
  // The mark ends the number there: a leading character it joins counts from now on.
  const bool leading = base.kind != LeadKind::kOther;
  const std::size_t counted = mark.size() + (leading ? 1 : 0);
  if ((shown && screen.column == 1) || base.length + mark.size() > sizeof(ScreenCell::text) ||
      editor.counted + counted > kLongestLine) {
    return;
  }
  if (leading) {
    Count(editor, base.kind, 1, -1);
    base.kind = LeadKind::kOther;
  }
  editor.counted += counted;
  base.length += mark.size();
  editor.line += mark;
  if (shown) {
    Utf8Decoder decoder;
    WriteText(screen, decoder, mark, terminal);
  }
}

void Insert(LineEditor& editor, ScreenModel& screen, std::string_view character, int width,
            std::string& terminal) {
  if (width < 0) {
    return;
  }
  if (width == 0) {
    Join(editor, screen, character, terminal);
    return;
  }
  const LeadKind kind = KindOfNext(editor, character);
  if (!HasRoom(editor, kind, character.size())) {
    return;
  }
  Count(editor, kind, character.size(), 1);
  editor.line += character;
  if (editor.notShown > 0 || PassesTheLastCell(screen, width)) {
    editor.placed.push_back(PlacedCharacter{character.size(), kNotShown, kind});
    ++editor.notShown;
    return;
  }
  editor.placed.push_back(PlacedCharacter{character.size(), CursorCell(screen), kind});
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
  Count(editor, last.kind, last.length, -1);
  if (last.start == kNotShown) {
    --editor.notShown;
    return;
  }
  EraseBack(screen, last.start, terminal);
}

// Enter moves to the start of the next row; on row 25 a line feed would scroll the whole
// screen up, so the line ends at the start of its own row there, where the game places the
// cursor again before it writes.
void Finish(LineEditor& editor, ScreenModel& screen, std::string& terminal) {
  if (screen.row == kScreenRows) {
    PlaceCursor(screen, 1, kScreenRows);
    terminal += '\r';
  } else {
    Utf8Decoder decoder;
    WriteText(screen, decoder, "\n", terminal);
  }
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
