// Small steps the screens share: preparing a row, folding a key, waiting for Escape.
#pragma once

// Moves to column 1 of `row`, blanks the row and moves back, so the next text starts at
// column 1 of an empty row.
void PrepareRow(int row);

// The key's code with A..Z turned into a..z; every other code as it came. Independent of
// the locale, so a non-ASCII code is never mistaken for a letter.
int FoldKey(int code);

// Reads keys until one is Escape; every other key is dropped without a trace.
void WaitForEscape();
