// Rows laid out on a scratch screen, compared with the scripted screen.
#include "soak/screen_rows.h"

#include <algorithm>

#include "console/screen_model.h"
#include "soak/soak_failure.h"
#include "support/scripted_console.h"

namespace soak {
namespace {

void Fail(int row, const std::string& what, const std::string& expected, const std::string& shown) {
  soak::Fail("row " + std::to_string(row) + " should hold " + what + "\n  expected |" + expected +
             "|\n  shown    |" + shown + "|");
}

}  // namespace

struct Sketch {
  ScreenModel model;
  Utf8Decoder decoder;
};

namespace {

Sketch& Cleared(Sketch& sketch) {
  ClearModel(sketch.model);
  sketch.decoder = Utf8Decoder{};
  return sketch;
}

}  // namespace

Sketch& FreshSketch() {
  static Sketch* sketch = new Sketch();
  return Cleared(*sketch);
}

void SketchPrepareRow(Sketch& sketch, int row) {
  EraseCells(sketch.model, row, 1, kLineWidth);
  PlaceCursor(sketch.model, 1, row);
}

void SketchWrite(Sketch& sketch, const std::string& text) {
  std::string ignored;
  WriteText(sketch.model, sketch.decoder, text, ignored);
}

std::string SketchRow(const Sketch& sketch, int row) {
  return RowText(sketch.model, row);
}

namespace {

// The text written from `column` of row 1 on a sketch of its own, so it wraps exactly as the
// console wraps it.
Sketch& Scratch(const std::string& text, int column) {
  static Sketch* scratch = new Sketch();
  Sketch& sketch = Cleared(*scratch);
  PlaceCursor(sketch.model, column, 1);
  SketchWrite(sketch, text);
  return sketch;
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
  return SketchRow(Scratch(text, column), 1 + offset);
}

int RowsCovered(const std::string& text, int column) {
  const ScreenModel& scratch = Scratch(text, column).model;
  // The cursor stands after the text; a text that filled its last row leaves it one lower.
  return scratch.column == 1 && scratch.row > 1 ? scratch.row - 1 : scratch.row;
}

void ExpectRow(int row, const std::string& text, const std::string& what, int column) {
  const std::string expected = LaidOutRow(text, column, 0);
  const std::string shown = scripted::RawRow(row);
  if (shown != expected) {
    Fail(row, what, expected, shown);
  }
}

void ExpectSketchRow(int row, const std::string& sketched, const std::string& what) {
  const std::string shown = scripted::RawRow(row);
  if (shown != sketched) {
    Fail(row, what, sketched, shown);
  }
}

void ExpectRows(int row, const std::string& text, const std::string& what, int column) {
  const int rows = RowsCovered(text, column);
  for (int offset = 0; offset < rows; ++offset) {
    const std::string expected = LaidOutRow(text, column, offset);
    const std::string shown = scripted::RawRow(row + offset);
    if (shown != expected) {
      Fail(row + offset, what, expected, shown);
    }
  }
}

void ExpectBlankRow(int row, const std::string& what) {
  const std::string shown = scripted::RawRow(row);
  if (shown != std::string(80, ' ')) {
    Fail(row, "nothing (" + what + ")", std::string(kLineWidth, ' '), shown);
  }
}

}  // namespace soak
