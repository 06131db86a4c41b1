// Rows laid out on a scratch screen, compared with the scripted screen.
#include "soak/screen_rows.h"

#include <algorithm>

#include "console/screen_model.h"
#include "soak/soak_failure.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

// A screen of its own, so the texts wrap exactly as the console wraps them.
ScreenModel& Scratch(const std::string& text, int column) {
  static ScreenModel* scratch = new ScreenModel();
  ClearModel(*scratch);
  PlaceCursor(*scratch, column, 1);
  Utf8Decoder decoder;
  std::string ignored;
  WriteText(*scratch, decoder, text, ignored);
  return *scratch;
}

std::string Framed(const std::string& row) {
  return "|" + row + "|";
}

}  // namespace

std::string LaidOutRow(const std::string& text, int column, int offset) {
  // Plain ASCII that fits in its row is laid out directly; anything else on the scratch.
  if (offset == 0 && column + static_cast<int>(text.size()) <= 81 &&
      std::all_of(text.begin(), text.end(), [](char byte) { return byte >= ' ' && byte <= '~'; })) {
    std::string row(static_cast<std::size_t>(column - 1), ' ');
    row += text;
    row.resize(kLineWidth, ' ');
    return row;
  }
  return RowText(Scratch(text, column), 1 + offset);
}

int RowsCovered(const std::string& text, int column) {
  const ScreenModel& scratch = Scratch(text, column);
  // The cursor stands after the text; a text that filled its last row leaves it one lower.
  return scratch.column == 1 && scratch.row > 1 ? scratch.row - 1 : scratch.row;
}

void ExpectRow(int row, const std::string& text, const std::string& what, int column) {
  const std::string expected = LaidOutRow(text, column, 0);
  const std::string shown = scripted::RawRow(row);
  if (shown != expected) {
    Fail("row " + std::to_string(row) + " should hold " + what + "\n  expected " +
         Framed(expected) + "\n  shown    " + Framed(shown));
  }
}

void ExpectRows(int row, const std::string& text, const std::string& what, int column) {
  const int rows = RowsCovered(text, column);
  for (int offset = 0; offset < rows; ++offset) {
    const std::string expected = LaidOutRow(text, column, offset);
    const std::string shown = scripted::RawRow(row + offset);
    if (shown != expected) {
      Fail("row " + std::to_string(row + offset) + " should hold " + what + "\n  expected " +
           Framed(expected) + "\n  shown    " + Framed(shown));
    }
  }
}

void ExpectBlankRow(int row, const std::string& what) {
  const std::string shown = scripted::RawRow(row);
  if (shown != std::string(80, ' ')) {
    Fail("row " + std::to_string(row) + " should be blank (" + what + ")\n  shown    " +
         Framed(shown));
  }
}

}  // namespace soak
