// The console services that every screen and turn uses: text at fixed positions, pauses,
// and key, line and number input. Each platform defines them in its own files and the build
// links exactly one; the game code never sees a platform header. The sound cues are
// sound/sound.h's. The few primitives that are the same everywhere (shared_primitives.cpp)
// are built on the platform's; what a platform defines beneath them is at the end.
//
// Text itself is written to std::cout in pieces. OpenConsole installs the console's own
// stream buffer there, so every piece shows the moment it is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Blanks written by EraseLine: one full row of the 80-column screen.
constexpr int kLineWidth = 80;
// Rows of the screen the game writes on.
constexpr int kScreenRows = 25;

// Key codes the game tests.
constexpr int kEnterKey = 13;
constexpr int kSpaceKey = 32;
constexpr int kEscapeKey = 27;
constexpr int kBreakKey = 3;  // Ctrl+C, delivered as a key while ReadKey waits
// And those the consoles' line reading tests.
constexpr int kBackspaceKey = 8;
constexpr int kLineFeedKey = 10;

// The program's start, first thing in main, before the command line is read: its arguments,
// argv[0] first, in UTF-8 and in the form the command line reads them, with std::cerr made
// ready to show a message in any language. Windows gives them from its wide command line, so
// no character is lost to a code page, with its own help switch /? as --help, and writes
// standard error to a console as UTF-16.
std::vector<std::string> StartProgram(int argc, char* argv[]);

// Takes over the console for the whole run. Called once, after the command line is read.
void OpenConsole();

// Places the cursor at the 1-based position; nothing is written or erased.
// A position outside the 80x25 screen leaves the cursor where it was.
void MoveCursor(int column, int row);

// Writes kLineWidth blanks at the cursor; from column 1 the cursor ends at column 1 of the
// next row.
void EraseLine();

// Blanks the whole screen and puts the cursor at column 1, row 1.
void ClearScreen();

// How long the game's pauses last: as written, or a quarter as long for a quicker game.
// Set once by main, before the first pause; kNormal until then.
enum class Pace { kNormal, kFast };
void SetPace(Pace pace);

// Returns once `milliseconds` have passed, a quarter of that at the fast pace; 0 or less
// returns at once. Input typed meanwhile waits for the next read.
void Pause(int milliseconds);

// One keystroke, without echo and without Enter. A key without a character gives two codes
// on two calls: 0 or 224 first, then the key's code. Keys typed earlier come first.
int ReadKey();

// One line, echoed while it is typed, without its line end.
std::string ReadLine();

// Reads a line and takes the integer at its start into `field`; a line without one leaves
// `field` exactly as it was.
void ReadNumber(std::int32_t& field);

// Moves to column 1 of `row`, blanks the row and moves back, so the next text starts at
// column 1 of an empty row.
void PrepareRow(int row);

// The key's code with A..Z turned into a..z; every other code as it came. Independent of
// the locale, so a non-ASCII code is never mistaken for a letter.
int FoldKey(int code);

// Ends the run with exit status 0, leaving the terminal as it was found.
[[noreturn]] void EndProgram();

// Beneath the shared primitives: what each platform defines besides the services above.

// Returns once `milliseconds` have passed, the pace already applied; 0 or less returns at
// once. Pause's wait.
void WaitMilliseconds(int milliseconds);

// The platform the game runs on, as the title names it: "Linux", "macOS", "Windows", "the
// Web". Each platform's build selects the file that defines it.
const char* PlatformName();
