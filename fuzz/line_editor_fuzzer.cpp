// The line editor on any byte stream typed at a prompt, as the console's ReadLine feeds it:
// at three prompts on a blank screen, and at the end of a line nearly as long as a line may
// grow.
//
// After every key: the line holds only well-formed UTF-8 without control characters, and
// the screen shows exactly the prompt and the line's characters after it, each in its own
// cells (a wide character that does not fit in column 80 starting the next row), up to the
// first that would pass the last cell of row 25, the cursor just after them and nothing
// anywhere else; the echo never scrolls the screen; the bytes sent to the terminal are only
// text, line ends and cursor placements. A printable key adds its character and nothing
// else, unless the line would grow past kLongestLine bytes, not counting the blanks, the sign
// and the zeros that lead it (of which at most kLongestLine blanks and as many zeros are
// kept); Backspace removes exactly the line's last character (never the prompt, never more);
// Enter ends the line below it, or on row 25 at the start of that row, never scrolling; and
// every other key changes neither the line nor the cursor and sends nothing. The whole screen
// is compared after every Backspace, at Enter and at the end of the input.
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

// What a character is to the number at the start of the line.
enum class Lead { kBlank, kSign, kZero, kOther };

// One character of the line with the zero-width characters after it.
struct Cluster {
  std::size_t offset;  // in the line
  std::size_t length;
  int width;
  std::int64_t start;  // the cell it stands in, counted as CursorCell counts
  bool shown;
  Lead lead;  // kOther once a zero-width character joined it
};

// The bytes of the line that count against kLongestLine, and the leading blanks and zeros.
struct Counts {
  std::size_t counted = 0;
  std::size_t blanks = 0;
  std::size_t zeros = 0;
};

// What the character `added` is when it follows `before` (nothing at the start of the line):
// blanks lead the line until something else comes, then one sign may, then zeros.
Lead LeadOf(const Cluster* before, std::string_view added) {
  const Lead previous = before == nullptr ? Lead::kBlank : before->lead;
  const bool zero = added == "0";
  if (previous == Lead::kBlank) {
    return added == " "                     ? Lead::kBlank
           : (added == "+" || added == "-") ? Lead::kSign
           : zero                           ? Lead::kZero
                                            : Lead::kOther;
  }
  return (previous == Lead::kSign || previous == Lead::kZero) && zero ? Lead::kZero : Lead::kOther;
}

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
  std::int64_t end;  // the cell after the line's last character shown
  Counts counts;
  std::int64_t scrolls;  // as the line began
};

// The cell after the last character shown, laid out from the anchor.
std::int64_t LayoutEnd(const Session& session) {
  for (std::size_t i = session.clusters.size(); i > session.anchor.first; --i) {
    const Cluster& cluster = session.clusters[i - 1];
    if (cluster.shown) {
      return cluster.start + cluster.width;
    }
  }
  return session.anchor.cell;
}

void Count(Counts& counts, Lead lead, std::size_t bytes, bool add) {
  std::size_t& count = lead == Lead::kBlank  ? counts.blanks
                       : lead == Lead::kZero ? counts.zeros
                                             : counts.counted;
  const std::size_t by = lead == Lead::kOther ? bytes : lead == Lead::kSign ? 0 : 1;
  count = add ? count + by : count - by;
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
  while (first > session.anchor.first &&
         (!session.clusters[first - 1].shown || session.clusters[first - 1].start >= top)) {
    --first;
  }
  for (std::size_t i = first; i < session.clusters.size(); ++i) {
    const Cluster& cluster = session.clusters[i];
    if (!cluster.shown) {
      continue;
    }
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
  const Cluster removed = session.clusters.back();
  session.typed.resize(removed.offset);
  session.clusters.pop_back();
  Count(session.counts, removed.lead, removed.length, false);
  Require(session.editor.line == session.typed,
          "Backspace removes exactly the line's last character");
  if (!removed.shown) {
    Require(CursorCell(session.screen) == cursorBefore && terminal.empty(),
            "Backspace over a character not shown leaves the screen");
    CheckScreen(session);
    return;
  }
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

// Whether the line has room for `added`, a character of that lead or one joining the last.
bool HasRoom(const Session& session, std::string_view added, int width, Lead lead) {
  const Counts& counts = session.counts;
  if (width == 0) {
    const bool leading = !session.clusters.empty() && session.clusters.back().lead != Lead::kOther;
    return counts.counted + added.size() + (leading ? 1 : 0) <= kLongestLine;
  }
  switch (lead) {
    case Lead::kBlank:
      return counts.blanks < kLongestLine;
    case Lead::kZero:
      return counts.zeros < kLongestLine;
    case Lead::kSign:
      return true;
    case Lead::kOther:
      break;
  }
  return counts.counted + added.size() <= kLongestLine;
}

// Whether the line's echo has stopped, or would pass the last cell of row 25 with a character
// of `width` columns.
bool Unshown(const Session& session, int width) {
  for (const Cluster& cluster : session.clusters) {
    if (!cluster.shown) {
      return true;
    }
  }
  const std::int64_t cell = session.end - session.screen.scrolls * kLineWidth;
  return cell / kLineWidth == kScreenRows - 1 && cell % kLineWidth + width >= kLineWidth;
}

// A key that may add a character: it adds exactly `added`; nothing at all when the line would
// grow past the longest kept, or for a zero-width one that has nothing to join.
void CheckAdded(Session& session, std::int64_t cursorBefore, const std::string& terminal,
                std::string_view added, int width) {
  const std::string& line = session.editor.line;
  const Lead lead = LeadOf(session.clusters.empty() ? nullptr : &session.clusters.back(), added);
  const bool tooLong = width >= 0 && !HasRoom(session, added, width, lead);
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
    Cluster& joined = session.clusters.back();
    Count(session.counts, joined.lead, joined.length, false);
    joined.lead = Lead::kOther;
    joined.length += added.size();
    Count(session.counts, joined.lead, joined.length, true);
    Require(joined.shown || terminal.empty(), "a mark on a character not shown is not shown");
  } else if (Unshown(session, width)) {
    session.clusters.push_back(Cluster{at, added.size(), width, 0, false, lead});
    Count(session.counts, lead, added.size(), true);
    Require(terminal.empty(), "a character past the last cell is kept, not shown");
  } else {
    const std::int64_t start = StartOf(width, session.end);
    session.clusters.push_back(Cluster{at, added.size(), width, start, true, lead});
    Count(session.counts, lead, added.size(), true);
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
    // On row 25 a line feed would scroll: the line ends at the start of its own row there.
    const std::int64_t endRow = session.end / kLineWidth;
    const bool lastRow = endRow - session.screen.scrolls == kScreenRows - 1;
    Require(CursorCell(session.screen) == (lastRow ? endRow : endRow + 1) * kLineWidth,
            "Enter leaves the cursor at the start of the row below the line, or of row 25");
    Require(session.screen.scrolls == session.scrolls, "Enter never scrolls the screen");
    CheckScreen(session);
    return;
  }
  Require(!session.editor.finished, "only Enter or a line feed ends the line");
  Require(session.screen.scrolls == session.scrolls, "the echo never scrolls the screen");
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
  Session session{prompt, {}, {}, 0, {}, {}, {}, 0, {}, 0};
  session.screen.scrolls = 0;
  ClearModel(session.screen);
  PlaceCursor(session.screen, prompt.column, prompt.row);
  session.promptCell = CursorCell(session.screen);
  Utf8Decoder decoder;
  std::string ignored;
  WriteText(session.screen, decoder, prompt.text, ignored);
  session.end = CursorCell(session.screen);
  session.anchor = Anchor{0, session.end};
  session.scrolls = session.screen.scrolls;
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
