// The size of the table window in whole rows and columns. While the user drags an edge or a corner of
// the window, four layouts are worked out (no scroll bars, a vertical one, a horizontal one, both), each
// showing whole rows and whole columns; the one that exceeds the dragged rectangle least is taken (ties
// go to the first in that order), and the window takes exactly its width and height. Plain arithmetic
// on pixel sizes, which the window measures from its widgets.
#pragma once

#include <vector>

namespace torva::frontend {

// Pixel sizes of one table window.
struct TSnapMetrics {
  int FrameWidth = 0;         // the window frame, left and right together
  int FrameHeight = 0;        // the window frame, title bar included
  int Margin = 0;             // m, a twentieth of an inch
  int ButtonLineWidth = 0;    // from the left of "&Add Row" to the right of "&Delete Row"
  int BelowGrid = 0;          // the button line, comment label and picture under the grid, with their gaps
  int GridBorder = 0;         // the grid's own border, both sides together
  int RowNumberWidth = 0;     // the fixed column of row numbers
  int HeaderHeight = 0;       // the fixed header rows
  int RowHeight = 0;          // one data row
  int VerticalScrollBar = 0;  // width of a vertical scroll bar
  int HorizontalScrollBar = 0;
  std::vector<int> ColumnWidths;  // the visible table columns
  int RowCount = 0;
};

// What is in view: the first column and row and how many of each.
struct TSnapView {
  int FirstColumn = 0;
  int Columns = 0;
  int FirstRow = 0;
  int Rows = 0;
};

// The edges being dragged.
struct TSnapEdges {
  bool Left = false;
  bool Right = false;
  bool Top = false;
  bool Bottom = false;
};

struct TSnapLayout {
  bool VerticalScrollBar = false;
  bool HorizontalScrollBar = false;
  TSnapView View;
  int Width = 0;   // the window's outer size
  int Height = 0;
  long long Excess = 0;  // over the dragged rectangle, in square pixels
};

// The four layouts for a window dragged to `width` x `height` while `current` is in view, in the order
// no scroll bars, vertical, horizontal, both.
std::vector<TSnapLayout> SnapLayouts(const TSnapMetrics& metrics, const TSnapView& current, int width, int height,
                                     TSnapEdges edges);

// The layout the window snaps to: the least excess, ties to the first.
TSnapLayout SnapTableWindow(const TSnapMetrics& metrics, const TSnapView& current, int width, int height,
                            TSnapEdges edges);

// Excess of a layout of `width` x `height` over the dragged `draggedWidth` x `draggedHeight`: both wider
// and taller, its area less the dragged area; only wider, the extra width times the dragged height; only
// taller, the extra height times the dragged width; otherwise 0.
long long SnapExcess(int width, int height, int draggedWidth, int draggedHeight);

}  // namespace torva::frontend
