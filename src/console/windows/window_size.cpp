// The size rule's decisions for a Windows console.
#include "console/windows/window_size.h"

#include <algorithm>

#include "console/size_message.h"

// Reduces a look at the window to the columns and rows in view, then weighs them against what the
// watch remembers from earlier looks to choose a message, a repaint or nothing. Window edges are
// inclusive, so 0 to 79 is 80 columns.
WindowSize VisibleSize(const WindowRecord& record) {
  int columns = record.right - record.left + 1;
  int rows = record.bottom - record.top + 1;
  if (record.bufferColumns <= 0 || record.bufferRows <= 0 || columns <= 0 || rows <= 0) {
    return WindowSize{0, 0};
  }
  if (record.largestColumns > 0) {
    columns = std::min(columns, record.largestColumns);
  }
  if (record.largestRows > 0) {
    rows = std::min(rows, record.largestRows);
  }
  return WindowSize{columns, rows};
}

SizeAction NextSizeAction(SizeWatch& watch, const WindowRecord& now) {
  const WindowSize size = VisibleSize(now);
  const bool bufferKnown = now.bufferColumns > 0 && now.bufferRows > 0;
  const bool bufferResized =
      bufferKnown && watch.bufferColumns > 0 &&
      (now.bufferColumns != watch.bufferColumns || now.bufferRows != watch.bufferRows);
  // A look without a buffer size keeps the remembered one, so the next good look still compares
  // against it.
  if (bufferKnown) {
    watch.bufferColumns = now.bufferColumns;
    watch.bufferRows = now.bufferRows;
  }
  if (!ScreenLargeEnough(size.columns, size.rows)) {
    // Shrinking from 70x20 to 60x20 draws the message anew; an unchanged size does not.
    if (watch.showingMessage && size.columns == watch.shown.columns &&
        size.rows == watch.shown.rows) {
      return SizeAction::kNothing;
    }
    watch.showingMessage = true;
    watch.shown = size;
    return SizeAction::kShowMessage;
  }
  if (watch.showingMessage || bufferResized) {
    watch.showingMessage = false;
    return SizeAction::kRepaint;
  }
  return SizeAction::kNothing;
}
