// The table window's snapping to whole rows and columns.
#include "controls/table_form_snap.h"

#include <algorithm>
#include <utility>

namespace torva::frontend {
namespace {

int SumWidths(const std::vector<int>& widths, int first, int count) {
  int sum = 0;
  for (int c = first; c < first + count; ++c) sum += widths[c];
  return sum;
}

// Columns of a layout with a horizontal scroll bar: the columns in view stay when only the top or
// bottom edge is dragged; otherwise columns are taken from the first one in view to the right while the
// window is narrower than the button line needs or the next column still fits into the dragged width,
// and then on the same condition to the left of it.
TSnapView ColumnsInView(const TSnapMetrics& metrics, const TSnapView& current, int base, int minimum, int width,
                        TSnapEdges edges) {
  TSnapView view = current;
  const int count = static_cast<int>(metrics.ColumnWidths.size());
  if (!edges.Left && !edges.Right) return view;
  const auto wanted = [&](int total, int next) { return total < minimum || total + next <= width; };
  int total = base;
  int last = view.FirstColumn;  // one past the last column taken
  while (last < count && wanted(total, metrics.ColumnWidths[last])) total += metrics.ColumnWidths[last++];
  int first = view.FirstColumn;
  while (first > 0 && wanted(total, metrics.ColumnWidths[first - 1])) total += metrics.ColumnWidths[--first];
  view.FirstColumn = first;
  view.Columns = std::max(1, last - first);
  return view;
}

// Rows of a layout with a vertical scroll bar: the rows in view stay when only the left or right edge
// is dragged; otherwise at least one data row and further rows while they fit into the dragged height,
// the first row in view moving up when fewer rows than that remain below it.
TSnapView RowsInView(const TSnapMetrics& metrics, const TSnapView& current, int base, int height, TSnapEdges edges) {
  TSnapView view = current;
  if (!edges.Top && !edges.Bottom) return view;
  int rows = 1;
  while (rows < metrics.RowCount && base + (rows + 1) * metrics.RowHeight <= height) ++rows;
  view.Rows = std::min(rows, std::max(metrics.RowCount, 1));
  view.FirstRow = std::clamp(view.FirstRow, 0, std::max(metrics.RowCount - view.Rows, 0));
  return view;
}

}  // namespace

long long SnapExcess(int width, int height, int draggedWidth, int draggedHeight) {
  const bool wider = width > draggedWidth;
  const bool taller = height > draggedHeight;
  if (wider && taller) {
    return static_cast<long long>(width) * height - static_cast<long long>(draggedWidth) * draggedHeight;
  }
  if (wider) return static_cast<long long>(width - draggedWidth) * draggedHeight;
  if (taller) return static_cast<long long>(height - draggedHeight) * draggedWidth;
  return 0;
}

std::vector<TSnapLayout> SnapLayouts(const TSnapMetrics& metrics, const TSnapView& current, int width, int height,
                                     TSnapEdges edges) {
  const int columns = static_cast<int>(metrics.ColumnWidths.size());
  const int minimum = metrics.FrameWidth + 2 * metrics.Margin + metrics.ButtonLineWidth;
  std::vector<TSnapLayout> layouts;
  for (const auto& [vertical, horizontal] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    TSnapLayout layout;
    layout.VerticalScrollBar = vertical;
    layout.HorizontalScrollBar = horizontal;
    const int baseWidth = metrics.FrameWidth + 2 * metrics.Margin + metrics.GridBorder + metrics.RowNumberWidth +
                          (vertical ? metrics.VerticalScrollBar : 0);
    if (horizontal) {
      layout.View = ColumnsInView(metrics, current, baseWidth, minimum, width, edges);
    } else {
      layout.View.FirstColumn = 0;
      layout.View.Columns = columns;
    }
    layout.Width = std::max(baseWidth + SumWidths(metrics.ColumnWidths, layout.View.FirstColumn, layout.View.Columns),
                            minimum);

    const int baseHeight = metrics.FrameHeight + 2 * metrics.Margin + metrics.BelowGrid + metrics.GridBorder +
                           metrics.HeaderHeight + (horizontal ? metrics.HorizontalScrollBar : 0);
    if (vertical) {
      const TSnapView rows = RowsInView(metrics, current, baseHeight, height, edges);
      layout.View.FirstRow = rows.FirstRow;
      layout.View.Rows = rows.Rows;
    } else {
      layout.View.FirstRow = 0;
      layout.View.Rows = metrics.RowCount;
    }
    layout.Height = baseHeight + layout.View.Rows * metrics.RowHeight;
    layout.Excess = SnapExcess(layout.Width, layout.Height, width, height);
    layouts.push_back(layout);
  }
  return layouts;
}

TSnapLayout SnapTableWindow(const TSnapMetrics& metrics, const TSnapView& current, int width, int height,
                            TSnapEdges edges) {
  const std::vector<TSnapLayout> layouts = SnapLayouts(metrics, current, width, height, edges);
  // min_element keeps the first of equal ones.
  return *std::min_element(layouts.begin(), layouts.end(),
                           [](const TSnapLayout& a, const TSnapLayout& b) { return a.Excess < b.Excess; });
}

}  // namespace torva::frontend
