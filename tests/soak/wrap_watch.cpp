// The watch on text past column 80.
#include "soak/wrap_watch.h"

#include <iostream>

#include "console/piece_buffer.h"
#include "soak/soak_failure.h"
#include "soak/text_pattern.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

// Hands every byte on to the scripted screen and looks at the cursor after it. A character
// that fills column 80 moves the cursor to column 1 of the next row; the text has run over
// when another character or a line end follows before the cursor is placed again, or when a
// wide character finds no room in column 80 and goes to the next row whole. The scripted
// console flushes std::cout before it places the cursor, so a flush starts a new text.
class WrapWatchBuffer : public PieceBuffer {
 public:
  void Attach(std::streambuf* screen) {
    screen_ = screen;
    Restart();
    overflows_.clear();
  }

  std::vector<std::string> TakeOverflows() {
    EndText();
    return std::move(overflows_);
  }

 protected:
  int sync() override {
    EndText();
    return 0;
  }

  void WritePiece(std::string_view piece) override {
    if (FitsInRow(piece)) {
      PutWhole(piece);
      return;
    }
    for (const char byte : piece) {
      Put(byte);
    }
  }

 private:
  void Put(char byte) {
    const int column = scripted::CursorColumn();
    const int row = scripted::CursorRow();
    if (column != column_ || row != row_) {
      EndText();  // placed elsewhere since the last byte
    }
    const std::int64_t scrolls = scripted::Scrolls();
    screen_->sputn(&byte, 1);
    const int newColumn = scripted::CursorColumn();
    const int newRow = scripted::CursorRow();
    const bool nextRow = newRow != row || scripted::Scrolls() != scrolls;
    if (byte == '\n') {
      overflowed_ = overflowed_ || fullRow_;
      fullRow_ = false;
    } else if (newColumn != column || nextRow) {
      overflowed_ = overflowed_ || fullRow_;
      fullRow_ = nextRow && newColumn == 1;
      // A wide character that did not fit went on to the next row.
      overflowed_ = overflowed_ || (nextRow && newColumn > 1);
    }
    text_ += byte;
    column_ = newColumn;
    row_ = newRow;
  }

  // Plain ASCII that ends in column 80 at the latest, after a row that was not full: it
  // cannot run over, so it goes on whole (the blanks of every erased row among it).
  bool FitsInRow(std::string_view piece) const {
    if (fullRow_ || scripted::CursorColumn() + static_cast<int>(piece.size()) > 81) {
      return false;
    }
    for (const char byte : piece) {
      if (byte < ' ' || byte > '~') {
        return false;
      }
    }
    return true;
  }

  void PutWhole(std::string_view piece) {
    const int column = scripted::CursorColumn();
    if (column != column_ || scripted::CursorRow() != row_) {
      EndText();
    }
    screen_->sputn(piece.data(), static_cast<std::streamsize>(piece.size()));
    fullRow_ = column + static_cast<int>(piece.size()) == 81;
    text_ += piece;
    column_ = scripted::CursorColumn();
    row_ = scripted::CursorRow();
  }

  void EndText() {
    if (overflowed_) {
      overflows_.push_back(text_);
    }
    Restart();
  }

  void Restart() {
    text_.clear();
    overflowed_ = false;
    fullRow_ = false;
    column_ = scripted::CursorColumn();
    row_ = scripted::CursorRow();
  }

  std::streambuf* screen_ = nullptr;
  std::string text_;
  bool overflowed_ = false;
  bool fullRow_ = false;
  int column_ = 0;
  int row_ = 0;
  std::vector<std::string> overflows_;
};

WrapWatchBuffer& Watch() {
  // Never destroyed: std::cout may still point at it when the program ends.
  static WrapWatchBuffer* watch = new WrapWatchBuffer();
  return *watch;
}

// Every text that holds the player's name, by the kind reported in the figures.
struct LongText {
  const char* kind;
  const char* pattern;
};
constexpr LongText kLongTexts[] = {
    {"the computer's lament before a bet lost on a thunder roll",
     "{L}, I  lose twice my {#} points on a thunder roll"},
    {"the computer's lament before a plain lost bet", "{L}, I lost {#} points on my  bet"},
    {"the taunt before the player's lost bet", "{T}, you lost your bet of {#}"},
    {"the player's turn announcement", "Okay {N}, your turn for three rolls, you have {#} points"},
    {"the opening line of a game", "Time to roll {N}, we each begin with 500 points"},
    {"the computer's turn announcement", "My turn {N}, I have {#} points"},
    {"the computer's thanks for a turnover", "Oh thanks {N}, you give me {#} points, so generous"},
    {"the computer's remark on its turnover",
     "You really got me on that one {N}, but I will get you back"},
    {"the wipe-out line", "Hehehehehehehehehe {N}, you got wiped out!"},
    {"the line for a player at the target",
     "You look like a winner {N}, but I get the last rolls "},
    {"the lost-shirt line", "Darn it {N}, I lost my shirt!"},
    {"the verdict of a won game", "Congratulations {N}, you beat me {#} to {#}"},
    {"the verdict of a lost game",
     "Hehehehehehehehehehehehehehehe, too bad {N}, I beat you {#} to {#}\nBetter luck next time"},
    {"the verdict of a tie",
     "Incredible {N}, we tie with {#} points\nBut I will get you next time"},
    {"the closing breakdown, won", "Nice job {N}, you won {#} and I won  {#}"},
    {"the closing breakdown, lost", "I beat you this time {N}, I  won {#} and you won  {#}"},
    {"the closing breakdown, a push", "It is a push  {N}, we both won  {#}"},
    {"the game's name with the player's", "Tumblebet {N}"},
};

}  // namespace

void InstallWrapWatch() {
  WrapWatchBuffer& watch = Watch();
  std::streambuf* current = std::cout.rdbuf();
  if (current != &watch) {
    watch.Attach(current);
    std::cout.rdbuf(&watch);
  } else {
    watch.TakeOverflows();
  }
}

std::vector<std::string> TakeOverflows() {
  return Watch().TakeOverflows();
}

void ExpectLongByDesign(const std::string& text, const std::string& name, Figures& figures) {
  for (const LongText& longText : kLongTexts) {
    if (MatchText(text, longText.pattern, name)) {
      ++figures.wraps[longText.kind];
      return;
    }
  }
  Fail("the text \"" + text + "\" runs past column 80");
}

}  // namespace soak
