// The two pages of instructions, as they stand on the screen from row 1, column 1.
#pragma once

// Rows 1 to 23, each ending with a line end.
extern const char kFirstPage[];
// Rows 1 to 15; every row but the last ends with a line end.
extern const char kSecondPage[];
