// The line editor on any byte stream typed at a prompt, as the console's ReadLine feeds it:
// at three prompts on a blank screen, and at the end of a line nearly as long as a line may
// grow.
//
// After every key: the line holds only well-formed UTF-8 without control characters, and
// the screen shows exactly the prompt and the line's characters after it, each in its own
// cells (a wide character that does not fit in column 80 starting the next row), the
// cursor just after them and nothing anywhere else; the bytes sent to the terminal are only
// text, line ends and cursor placements. A printable key adds its character and nothing
// else, unless the line would grow past kLongestLine bytes; Backspace removes exactly the
// line's last character (never the prompt, never more); Enter ends the line below it; and
// every other key changes neither the line nor the cursor and sends nothing. The whole
// screen is compared after every Backspace, at Enter and at the end of the input.
//
// Characters that scrolled off the top cannot be blanked: removing one leaves the cursor at
// the top left, where typing goes on.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.h"
#include "fuzz_check.h"
#include "terminal_output.h"
#include "utf8_reference.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kLineFeed = 10;

struct Prompt {
  int column;
  int row;
  std::string_view text;  // ASCII, on one row
  bool lineFeedOnly;
};

// Prompts at the top, near the end of a row above the last, and on the last row.
constexpr Prompt kPrompts[] = {
    {1, 1, "Your name? ", false},
    {70, 24, "Stake? ", false},
    {50, 25, "Points to play for? ", true},
};

std::int64_t CellOf(int column, int row, std::int64_t scrolls) {
  return (row - 1 + scrolls) * kLineWidth + (column - 1);
}

std::int64_t CursorCell(const ScreenModel& screen) {
  return CellOf(screen.column, screen.row, screen.scrolls);
}

// One character of the line with the zero-width characters after it.
struct Cluster {
  std::size_t offset;  // in the line
  std::size_t length;
  int width;
  std::int64_t start;  // the cell it stands in, counted as CursorCell counts
};

// Where the clusters from `first` on stand when laid out from `cell`.
struct Anchor {
  std::size_t first;
  std::int64_t cell;
};

// The cell where `cluster` starts when it comes at `cell`: a wide character that does not
// fit in column 80 begins the next row.
std::int64_t StartOf(int width, std::int64_t cell) {
  return width == 2 && cell % kLineWidth == kLineWidth - 1 ? cell + 1 : cell;
}

struct Session {
  const Prompt& prompt;
  ScreenModel screen;
  LineEditor editor;
  std::int64_t promptCell;
  std::string typed;              // the line as the keys so far make it
  std::vector<Cluster> clusters;  // its characters
  Anchor anchor;
  std::int64_t end;  // the cell after the line's last character
};

// The cell after the last character laid out from the anchor.
std::int64_t LayoutEnd(const Session& session) {
  if (session.clusters.size() <= session.anchor.first) {
    return session.anchor.cell;
  }
  return session.clusters.back().start + session.clusters.back().width;
}

// A cell that must show something other than a blank.
struct Shown {
  std::int64_t cell;
  std::string_view text;
};

// The whole screen against what it must show: the prompt and the line's characters where
// they were written, blanks everywhere else.
void CheckScreen(const Session& session) {
  const ScreenModel& screen = session.screen;
  const std::string_view line = session.editor.line;
  const std::int64_t top = screen.scrolls * kLineWidth;
  // At most the prompt and every cell of the screen; kept, so checking costs nothing more.
  static Shown shown[kLineWidth + kScreenRows * kLineWidth];
  std::size_t count = 0;
  for (std::size_t i = 0; i < session.prompt.text.size(); ++i) {
    shown[count++] =
        Shown{session.promptCell + static_cast<std::int64_t>(i), session.prompt.text.substr(i, 1)};
  }
  std::size_t first = session.clusters.size();  // the first character still on the screen
  while (first > session.anchor.first && session.clusters[first - 1].start >= top) {
    --first;
  }
  for (std::size_t i = first; i < session.clusters.size(); ++i) {
    const Cluster& cluster = session.clusters[i];
    shown[count++] = Shown{cluster.start, line.substr(cluster.offset, cluster.length)};
    if (cluster.width == 2) {
      shown[count++] = Shown{cluster.start + 1, ""};
    }
  }
  Require(LayoutEnd(session) - top <= kScreenRows * kLineWidth, "the line stays inside the screen");
  std::size_t next = 0;
  while (next < count && shown[next].cell < top) {
    ++next;  // scrolled away
  }
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kLineWidth; ++column) {
      std::string_view want = " ";
      if (next < count && shown[next].cell == top + row * kLineWidth + column) {
        want = shown[next++].text;
      }
      const ScreenCell& is = screen.cells[row][column];
      bool same = is.length == want.size();
      for (std::size_t i = 0; same && i < want.size(); ++i) {
        same = is.text[i] == want[i];
      }
      if (!same) {
        std::fprintf(stderr, "row %d, column %d shows \"%.*s\", not \"%.*s\"\n", row + 1,
                     column + 1, static_cast<int>(is.length), is.text,
                     static_cast<int>(want.size()), want.data());
        Require(false, "the screen shows the prompt and the line's characters, and nothing else");
      }
    }
  }
}

// A key that changes nothing: the line, the cursor, and what the terminal is sent. Whatever
// else it might have changed on the screen shows at the next whole-screen check.
void RequireUntouched(const Session& session, std::int64_t cursorBefore,
                      const std::string& terminal) {
  Require(session.editor.line.size() == session.typed.size(),
          "an ignored key leaves the line as it was");
  Require(CursorCell(session.screen) == cursorBefore, "an ignored key leaves the cursor");
  Require(terminal.empty(), "an ignored key sends the terminal nothing");
}

// Backspace: exactly the last character goes, from the line and from the screen.
void CheckBackspace(Session& session, std::int64_t cursorBefore, const std::string& terminal) {
  if (session.typed.empty()) {
    RequireUntouched(session, cursorBefore, terminal);
    return;
  }
  session.typed.resize(session.clusters.back().offset);
  session.clusters.pop_back();
  Require(session.editor.line == session.typed,
          "Backspace removes exactly the line's last character");
  if (session.anchor.first > session.clusters.size()) {
    session.anchor.first = session.clusters.size();
  }
  session.end = LayoutEnd(session);
  const std::int64_t cursor = CursorCell(session.screen);
  const std::int64_t top = session.screen.scrolls * kLineWidth;
  if (session.end != cursor) {
    Require(session.end < top && cursor == top,
            "Backspace returns the cursor to where the character began, or to the top left "
            "when that has scrolled away");
    session.anchor = Anchor{session.clusters.size(), top};
    session.end = top;
  }
  CheckScreen(session);
}

// A key that may add a character: it adds exactly `added`; nothing at all when the line would
// grow past the longest kept, or for a zero-width one that has nothing to join.
void CheckAdded(Session& session, std::int64_t cursorBefore, const std::string& terminal,
                std::string_view added, int width) {
  const std::string& line = session.editor.line;
  const bool tooLong = session.typed.size() + added.size() > kLongestLine;
  if (width < 0 || tooLong || (width == 0 && line.size() == session.typed.size())) {
    RequireUntouched(session, cursorBefore, terminal);
    return;
  }
  const std::size_t at = session.typed.size();
  session.typed += added;
  Require(line.size() == session.typed.size() && line.compare(at, added.size(), added) == 0,
          "a printable key adds its character and nothing else");
  Require(IsCleanText(added), "no control character or malformed UTF-8 gets into the line");
  if (width == 0) {
    Require(!session.clusters.empty(), "a zero-width character never starts the line");
    session.clusters.back().length += added.size();
  } else {
    const std::int64_t start = StartOf(width, session.end);
    session.clusters.push_back(Cluster{at, added.size(), width, start});
    session.end = start + width;
    const std::int64_t top = session.screen.scrolls * kLineWidth;
    const std::int64_t row = start / kLineWidth - session.screen.scrolls;
    Require(start >= top && row < kScreenRows, "a new character stands on the screen");
    const ScreenCell& shown = session.screen.cells[row][start % kLineWidth];
    Require(std::string_view(shown.text, shown.length) == added,
            "a new character stands in its cell");
  }
  Require(CursorCell(session.screen) == session.end,
          "the cursor stands just after the line's last character");
}

// One key, and the properties after it.
void Apply(Session& session, const DecodedKey& key, std::string_view bytes) {
  const std::int64_t cursorBefore = CursorCell(session.screen);
  std::string terminal;
  EditLine(session.editor, session.screen, key, bytes, terminal);
  Require(FirstForeignByte(terminal, true) == std::string_view::npos,
          "the terminal is sent only text, line ends and cursor placements");
  const bool code = key.kind == KeyKind::kCode;
  if (code && (key.code == kLineFeed || (key.code == kEnterKey && !session.prompt.lineFeedOnly))) {
    Require(session.editor.finished && session.editor.line == session.typed,
            "Enter ends the line as it stands");
    Require(CursorCell(session.screen) == (session.end / kLineWidth + 1) * kLineWidth,
            "Enter leaves the cursor at the start of the row below the line");
    CheckScreen(session);
    return;
  }
  Require(!session.editor.finished, "only Enter or a line feed ends the line");
  if (code && key.code == kBackspace) {
    CheckBackspace(session, cursorBefore, terminal);
  } else if (code && key.code >= 0x20 && key.code < 0x7F) {
    const char character = static_cast<char>(key.code);
    CheckAdded(session, cursorBefore, terminal, std::string_view(&character, 1), 1);
  } else if (key.kind == KeyKind::kCharacter) {
    const Utf8Character character = FirstCharacter(bytes);
    const int width = character.length == bytes.size() ? CharacterWidth(character.codepoint) : -1;
    CheckAdded(session, cursorBefore, terminal, bytes, width);
  } else {
    RequireUntouched(session, cursorBefore, terminal);
  }
}

// A prompt written on a blank screen, and the line editor ready at it.
Session Begin(const Prompt& prompt) {
  Session session{prompt, {}, {}, 0, {}, {}, {}, 0};
  session.screen.scrolls = 0;
  ClearModel(session.screen);
  PlaceCursor(session.screen, prompt.column, prompt.row);
  session.promptCell = CursorCell(session.screen);
  Utf8Decoder decoder;
  std::string ignored;
  WriteText(session.screen, decoder, prompt.text, ignored);
  session.end = CursorCell(session.screen);
  session.anchor = Anchor{0, session.end};
  session.editor.lineFeedOnly = prompt.lineFeedOnly;
  return session;
}

void Type(Session& session, std::string_view typed) {
  while (!typed.empty() && !session.editor.finished) {
    // Keys arrive as fast as the editor takes them: a sequence is cut short only at the end.
    DecodedKey key = DecodeKey(typed, false);
    if (key.kind == KeyKind::kWaiting) {
      key = DecodeKey(typed, true);
    }
    Apply(session, key, typed.substr(0, key.length));
    typed.remove_prefix(key.length);
  }
  if (!session.editor.finished) {
    Require(session.editor.line == session.typed, "the line is what the keys made it");
    CheckScreen(session);
  }
}

// A line a few bytes short of the longest one kept, its start long scrolled away: the input
// is typed on at its end.
const Session& NearlyFull() {
  static const Session session = [] {
    Session begun = Begin(kPrompts[0]);
    std::string typed;
    while (typed.size() < kLongestLine - 8) {
      typed += "x\xE6\x97\xA5";  // a narrow and a wide character, four bytes
    }
    Type(begun, typed + "yz");
    return begun;
  }();
  return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  for (const Prompt& prompt : kPrompts) {
    Session session = Begin(prompt);
    Type(session, typed);
  }
  Session full = NearlyFull();
  Type(full, typed);
  return 0;
}
