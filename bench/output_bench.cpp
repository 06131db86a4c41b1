// What the game sends its terminal for a whole game, against the least any program could send
// for the same screens. Run by hand:
//
//   output_bench [games, default 11]
//
// Each game is the real game (its POSIX console, match and screens) in a pseudo-terminal of
// 80x25, with the draws seeded 1, 2, ... and the pauses taken out (nothing is written while
// one lasts), played to a target of 1000 by a player who bets the most allowed on odd, then
// leaving through the closing summary. This program starts itself as that game, which counts
// its own writes to the terminal and works out the bound as it goes.
//
// The bound: every write the game makes is a moment the player may see, so each screen it
// leaves must be reached from the one before. Reaching it costs at least, row by row, the
// bytes of each changed character, the shortest cursor move to each run of changes (or
// rewriting the unchanged cells in between, when that is shorter), at most three bytes for a
// run of blanks (an erase), and clearing instead when that is cheaper; plus, where the cursor
// shows after the write, the move to where it stands, six bytes to show or hide it, and the
// alternate screen and its scrolling rows at their own lengths.
//
// The bytes counted are those the terminal receives: what the game writes, with the line feeds
// the terminal's own output translation (ONLCR) turns into a carriage return and a line feed.
// After every write the terminal's screen is compared with the game's own copy of it: a byte
// saved must never change what the player sees, and a game whose screens differ fails.
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/escape_codes.h"
#include "console/posix/posix_console.h"
#include "console/terminal_writer.h"
#include "match/draws.h"
#include "match/match_loop.h"
#include "match/match_state.h"
#include "screens/title_screen.h"
#include "support/pty_session.h"

// The game's writes, counted on their way to the terminal (linked with --wrap=write).
extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);
extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count);

// The game without its pauses, which write nothing and only take time: the console's sleeps
// return at once (linked with --wrap=clock_nanosleep).
extern "C" int __wrap_clock_nanosleep(clockid_t, int, const timespec*, timespec*) {
  return 0;
}

namespace {

using namespace std::chrono_literals;

// One cell as the terminal shows it.
struct Cell {
  std::uint32_t chars[VTERM_MAX_CHARS_PER_CELL];
  int width;
  // A cell never written and one holding a blank look the same.
  bool operator==(const Cell& other) const {
    return (Blank() && other.Blank()) ||
           (width == other.width && std::memcmp(chars, other.chars, sizeof chars) == 0);
  }
  bool Blank() const { return chars[0] == 0 || (chars[0] == ' ' && chars[1] == 0); }
  // The bytes of its characters in UTF-8.
  int Bytes() const {
    int bytes = 0;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && chars[i] != 0; ++i) {
      bytes += chars[i] < 0x80 ? 1 : chars[i] < 0x800 ? 2 : chars[i] < 0x10000 ? 3 : 4;
    }
    return bytes == 0 ? 1 : bytes;
  }
};

struct Shown {
  std::vector<Cell> cells;  // kScreenRows x kLineWidth
  int column = 1;
  int row = 1;
  bool cursorVisible = true;
  bool alternate = false;
};

struct Figures {
  long bytes = 0;
  long writes = 0;
  long bound = 0;
  long differing = 0;  // writes after which the terminal showed another screen than the copy
};

// The game's side: a terminal of its own fed with every write, and the figures.
struct Recorder {
  VTerm* terminal = nullptr;
  VTermScreen* screen = nullptr;
  bool cursorVisible = true;  // as the terminal's properties say
  bool alternate = false;
  Shown last;
  Shown main;  // the main screen as the alternate one was entered
  Figures figures;
  std::string path;  // where the figures go at the end
};

Recorder gRecorder;

int OnProperty(VTermProp property, VTermValue* value, void*) {
  if (property == VTERM_PROP_CURSORVISIBLE) {
    gRecorder.cursorVisible = value->boolean != 0;
  } else if (property == VTERM_PROP_ALTSCREEN) {
    gRecorder.alternate = value->boolean != 0;
  }
  return 1;
}

Shown BlankScreen() {
  Shown shown;
  shown.cells.assign(static_cast<std::size_t>(kScreenRows * kLineWidth), Cell{{' '}, 1});
  return shown;
}

Shown Snapshot() {
  Shown shown = BlankScreen();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kLineWidth; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(gRecorder.screen, VTermPos{row, column}, &cell);
      Cell& kept = shown.cells[static_cast<std::size_t>(row * kLineWidth + column)];
      std::memcpy(kept.chars, cell.chars, sizeof kept.chars);
      kept.width = cell.width;
    }
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(gRecorder.terminal), &cursor);
  shown.column = cursor.col + 1;
  shown.row = cursor.row + 1;
  shown.cursorVisible = gRecorder.cursorVisible;
  shown.alternate = gRecorder.alternate;
  return shown;
}

int MoveCost(TerminalCursor from, int column, int row) {
  std::string move;
  AppendCursorMoveFrom(move, from, column, row);
  return static_cast<int>(move.size());
}

// The least bytes that turn the cells of `from` into those of `to`, the cursor starting at
// `cursor`, which is left after the last change. On each row, from its first change to its
// last: the move there (or writing again what stands before it on the row), then a changed
// character costs its bytes; a stretch of cells blank afterwards that holds a
// change costs at most an erase (three bytes), whatever it covers; any other stretch of
// unchanged cells costs the cheaper of writing it again and moving over it.
int CellCost(const Shown& from, const Shown& to, TerminalCursor& cursor) {
  int cost = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    const Cell* before = &from.cells[static_cast<std::size_t>((row - 1) * kLineWidth)];
    const Cell* after = &to.cells[static_cast<std::size_t>((row - 1) * kLineWidth)];
    const auto changed = [&](int column) { return !(before[column - 1] == after[column - 1]); };
    int first = 1;
    while (first <= kLineWidth && !changed(first)) {
      ++first;
    }
    if (first > kLineWidth) {
      continue;
    }
    int last = kLineWidth;
    while (!changed(last)) {
      --last;
    }
    int move = MoveCost(cursor, first, row);
    if (cursor.row == row && cursor.column < first) {
      int rewrite = 0;
      for (int column = cursor.column; column < first; ++column) {
        rewrite += after[column - 1].Bytes();
      }
      move = std::min(move, rewrite);
    }
    cost += move;
    for (int column = first; column <= last;) {
      if (after[column - 1].Blank()) {
        int end = column;
        int changes = 0;
        for (; end <= last && after[end - 1].Blank(); ++end) {
          changes += changed(end) ? 1 : 0;
        }
        cost += changes > 0
                    ? std::min(changes, 3)
                    : std::min(end - column, MoveCost(TerminalCursor{column, row}, end, row));
        column = end;
      } else if (changed(column)) {
        cost += after[column - 1].Bytes();
        ++column;
      } else {
        int end = column;
        int rewrite = 0;
        for (; end <= last && !after[end - 1].Blank() && !changed(end); ++end) {
          rewrite += after[end - 1].Bytes();
        }
        cost += std::min(rewrite, MoveCost(TerminalCursor{column, row}, end, row));
        column = end;
      }
    }
    cursor = TerminalCursor{last + 1, row};
  }
  return cost;
}

// The least bytes from the screen `from` to the screen `to`; `main` is the main screen that
// leaving the alternate one brings back.
int MinimalCost(const Shown& from, const Shown& to, const Shown& main) {
  int cost = 0;
  const Shown blank = BlankScreen();
  const Shown* base = &from;
  if (from.alternate != to.alternate) {
    cost += sizeof kEnterAlternateScreen - 1;
    cost += to.alternate ? sizeof kScrollGameRows - 1 : sizeof kScrollAllRows - 1;
    base = to.alternate ? &blank : &main;
  }
  if (from.cursorVisible != to.cursorVisible) {
    cost += sizeof kShowCursor - 1;
  }
  // Switching screens brings the other screen's cursor along.
  TerminalCursor direct =
      base == &from ? TerminalCursor{from.column, from.row} : TerminalCursor{to.column, to.row};
  const int changes = CellCost(*base, to, direct);
  TerminalCursor home{1, 1};
  const int cleared = static_cast<int>(sizeof kClearScreen - 1) + CellCost(blank, to, home);
  cost += std::min(changes, cleared);
  if (to.cursorVisible) {
    cost += MoveCost(changes <= cleared ? direct : home, to.column, to.row);
  }
  return cost;
}

// The cell's characters in UTF-8, as the screen copy keeps them.
std::string Utf8(const Cell& cell) {
  std::string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    pty::AppendUtf8(text, cell.chars[i]);
  }
  return text.empty() ? " " : text;
}

// Whether the terminal shows the game's screen copy, cell for cell (the right half of a wide
// character, which the copy keeps empty, left out).
bool ShowsTheCopy(const Shown& shown) {
  const ScreenModel& copy = posix_console::Screen();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kLineWidth; ++column) {
      const ScreenCell& kept = copy.cells[row][column];
      if (kept.length == 0) {
        continue;
      }
      const Cell& cell = shown.cells[static_cast<std::size_t>(row * kLineWidth + column)];
      if (Utf8(cell) != std::string(kept.text, kept.length)) {
        return false;
      }
    }
  }
  return true;
}

void Record(const char* bytes, std::size_t count) {
  Recorder& recorder = gRecorder;
  vterm_input_write(recorder.terminal, bytes, count);
  Shown now = Snapshot();
  // On the alternate screen, the game's own; leaving it at the end brings the shell's back.
  if (now.alternate && !ShowsTheCopy(now)) {
    ++recorder.figures.differing;
  }
  if (now.alternate && !recorder.last.alternate) {
    recorder.main = recorder.last;
  }
  recorder.figures.bound += MinimalCost(recorder.last, now, recorder.main);
  recorder.last = std::move(now);
}

void ReportFigures() {
  std::ofstream out(gRecorder.path);
  out << gRecorder.figures.bytes << " " << gRecorder.figures.writes << " "
      << gRecorder.figures.bound << " " << gRecorder.figures.differing << "\n";
}

[[noreturn]] void PlayGame(unsigned seed, const char* figuresPath) {
  gRecorder.path = figuresPath;
  gRecorder.terminal = vterm_new(kScreenRows, kLineWidth);
  vterm_set_utf8(gRecorder.terminal, 1);
  gRecorder.screen = vterm_obtain_screen(gRecorder.terminal);
  vterm_screen_enable_altscreen(gRecorder.screen, 1);
  vterm_screen_reset(gRecorder.screen, 1);
  static const VTermScreenCallbacks kCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = OnProperty;
    return callbacks;
  }();
  vterm_screen_set_callbacks(gRecorder.screen, &kCallbacks, nullptr);
  gRecorder.last = Snapshot();
  std::atexit(ReportFigures);  // before the console's own, so its last bytes are counted
  OpenConsole();
  SeedDraws(seed);
  MatchState match;
  match.playerName = ShowTitleScreen();
  RunMatch(match);
  std::exit(3);  // never reached: the run ends from its closing summary
}

// The driver's side: the game in a pseudo-terminal, its prompts answered as they come.

const char* const kPrompts[] = {
    "Do you want instructions?",
    "What is your first name?",
    "Enter the number of points required to win",
    "Enter a number from 2 to 12",
    "Enter a bet",
    "Please roll the dice for me",
    "Roll the bonus die",
    "Roll the turnover die",
    "Do you want to play again?",
    "Press escape to exit",
};

// The answer to the prompt at the start of row 22, or "" while there is none written since
// `answeredAt`.
std::string AnswerFor(pty::Session& game, std::size_t answeredAt, bool& last) {
  const std::string row = game.Row(22);
  for (const char* prompt : kPrompts) {
    if (row.rfind(prompt, 0) != 0 || game.Output().find(prompt, answeredAt) == std::string::npos) {
      continue;
    }
    const std::string text = prompt;
    last = text == "Press escape to exit";
    if (text == "Do you want instructions?" || text == "Do you want to play again?") {
      return "n";
    }
    if (text == "What is your first name?") {
      return "Ann\r";
    }
    if (text == "Enter the number of points required to win") {
      return "1000\r";
    }
    if (text == "Enter a number from 2 to 12") {
      return "13\r";
    }
    if (text == "Enter a bet") {
      // "Enter a bet from 10 to N " or "Enter a bet of N ": the most allowed is the last number.
      const std::size_t most = row.find_last_of(' ', row.find_last_of("0123456789")) + 1;
      return row.substr(most) + "\r";
    }
    return last ? "\x1b" : "\r";
  }
  return "";
}

bool PlayOne(const std::string& self, unsigned seed, Figures& figures) {
  char folder[] = "/tmp/tumblebet-output-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    return false;
  }
  const std::string path = std::string(folder) + "/figures";
  bool ended = false;
  {
    pty::SessionOptions options;
    options.arguments = {self, "play", std::to_string(seed), path};
    options.workingDirectory = folder;  // no cues
    pty::Session game(options);
    std::size_t answeredAt = 0;
    bool last = false;
    while (!last) {
      std::string answer;
      if (!game.WaitUntil([&] { return !(answer = AnswerFor(game, answeredAt, last)).empty(); },
                          30s)) {
        std::printf("game %u: no prompt came\n%s", seed, game.Screen().c_str());
        break;
      }
      game.Send(answer);
      answeredAt = game.Output().size();
    }
    ended = last && game.WaitForExit(30s);
  }
  std::ifstream in(path);
  const bool read = ended && static_cast<bool>(in >> figures.bytes >> figures.writes >>
                                               figures.bound >> figures.differing);
  std::remove(path.c_str());
  rmdir(folder);
  return read;
}

long Median(std::vector<long> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "play") == 0) {
    PlayGame(static_cast<unsigned>(std::atoi(argv[2])), argv[3]);
  }
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    std::printf("cannot find this program\n");
    return 1;
  }
  self[length] = 0;
  std::vector<long> bytes;
  std::vector<long> writes;
  std::vector<long> bounds;
  std::vector<long> permille;
  for (int game = 1; game <= games; ++game) {
    Figures figures;
    if (!PlayOne(self, static_cast<unsigned>(game), figures)) {
      std::printf("game %d did not finish\n", game);
      return 1;
    }
    std::printf("game %2d: %6ld bytes in %4ld writes, bound %6ld bytes, %.3f x the bound\n", game,
                figures.bytes, figures.writes, figures.bound,
                static_cast<double>(figures.bytes) / static_cast<double>(figures.bound));
    if (figures.differing > 0) {
      std::printf("game %d: the terminal showed another screen than the game's after %ld writes\n",
                  game, figures.differing);
      return 1;
    }
    bytes.push_back(figures.bytes);
    writes.push_back(figures.writes);
    bounds.push_back(figures.bound);
    permille.push_back(figures.bytes * 1000 / figures.bound);
  }
  std::printf("median of %d games: %ld bytes in %ld writes, bound %ld bytes, %.3f x the bound\n",
              games, Median(bytes), Median(writes), Median(bounds),
              static_cast<double>(Median(permille)) / 1000.0);
}

extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  const ssize_t written = __real_write(fd, bytes, count);
  if (fd == STDOUT_FILENO && gRecorder.terminal != nullptr) {
    ++gRecorder.figures.writes;
    if (written > 0) {
      // What the terminal receives: the line feeds translated as its settings say.
      termios settings{};
      const bool translated = tcgetattr(fd, &settings) == 0 && (settings.c_oflag & OPOST) != 0 &&
                              (settings.c_oflag & ONLCR) != 0;
      std::string received(static_cast<const char*>(bytes), static_cast<std::size_t>(written));
      if (translated) {
        for (std::size_t at = received.find('\n'); at != std::string::npos;
             at = received.find('\n', at + 2)) {
          received.insert(at, 1, '\r');
        }
      }
      gRecorder.figures.bytes += static_cast<long>(received.size());
      Record(received.data(), received.size());
    }
  }
  return written;
}
