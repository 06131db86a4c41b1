// The rows of the scripted screen against the rows a text must give when the game writes it.
#pragma once

#include <string>

namespace soak {

// Row `offset` (0 for the row the text starts on) of `text` written from `column` on a blank
// screen, 80 columns wide: the console's own wrapping included.
std::string LaidOutRow(const std::string& text, int column, int offset);

// Rows the text covers when written from `column`.
int RowsCovered(const std::string& text, int column);

// A blank screen of the soak's own, on which it writes what the rules say the game writes,
// to compare its rows with the scripted screen's.
struct Sketch;
Sketch& FreshSketch();
void SketchPrepareRow(Sketch& sketch, int row);
void SketchWrite(Sketch& sketch, const std::string& text);
std::string SketchRow(const Sketch& sketch, int row);

// Fails unless the screen's row `row` is what `text` written from `column` of an empty row
// leaves there. `what` names the text in the failure.
void ExpectRow(int row, const std::string& text, const std::string& what, int column = 1);

// The same for every row the text covers.
void ExpectRows(int row, const std::string& text, const std::string& what, int column = 1);

// Fails unless the screen's row `row` is the sketch's.
void ExpectSketchRow(int row, const std::string& sketched, const std::string& what);

// Fails unless the row is blank.
void ExpectBlankRow(int row, const std::string& what);

}  // namespace soak
