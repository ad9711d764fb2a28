// Snapping of the table window to whole rows and columns, worked by hand on a window of four 100-pixel
// columns over 30 rows of 20 pixels.
#include "controls/table_form_snap.h"

#include <gtest/gtest.h>

#include <ostream>

#include "controls/test_case_name.h"

namespace torva::frontend {
namespace {

// Frame 0, margins 5, the grid's border 2, row numbers 40 wide, header 40 high, 35 pixels under the
// grid, scroll bars 15: a window without scroll bars is 452 wide, and 87 high plus its rows.
TSnapMetrics Window() {
  TSnapMetrics metrics;
  metrics.Margin = 5;
  metrics.ButtonLineWidth = 250;  // the smallest width: 260
  metrics.BelowGrid = 35;
  metrics.GridBorder = 2;
  metrics.RowNumberWidth = 40;
  metrics.HeaderHeight = 40;
  metrics.RowHeight = 20;
  metrics.VerticalScrollBar = 15;
  metrics.HorizontalScrollBar = 15;
  metrics.ColumnWidths = {100, 100, 100, 100};
  metrics.RowCount = 30;
  return metrics;
}

// Ten rows from the top and every column in view, with a vertical scroll bar: 467 x 287.
constexpr TSnapView kTenRows{0, 4, 0, 10};

TEST(TableWindowSnap, DraggingTheBottomDownShowsWholeRowsAndKeepsTheColumns) {
  const TSnapLayout layout = SnapTableWindow(Window(), kTenRows, 467, 330, {.Bottom = true});
  EXPECT_TRUE(layout.VerticalScrollBar);
  EXPECT_FALSE(layout.HorizontalScrollBar);
  EXPECT_EQ(layout.View.Rows, 12);  // 87 + 12 * 20 = 327 fits into 330, 13 rows would not
  EXPECT_EQ(layout.Height, 327);
  EXPECT_EQ(layout.Width, 467);
  EXPECT_EQ(layout.View.FirstColumn, 0);
  EXPECT_EQ(layout.View.Columns, 4);
  EXPECT_EQ(layout.Excess, 0);
}

TEST(TableWindowSnap, DraggingTheRightEdgeInTakesWholeColumnsAndAHorizontalScrollBar) {
  // Both scroll bars: 67 + 2 columns = 267, the first width of at least 260; ten rows and the bar make
  // it 302 high, 15 over the dragged 287: excess 15 * 300. The vertical layout alone is 167 too wide.
  const TSnapLayout layout = SnapTableWindow(Window(), kTenRows, 300, 287, {.Right = true});
  EXPECT_TRUE(layout.VerticalScrollBar);
  EXPECT_TRUE(layout.HorizontalScrollBar);
  EXPECT_EQ(layout.View.Columns, 2);
  EXPECT_EQ(layout.Width, 267);
  EXPECT_EQ(layout.View.Rows, 10);  // only a side edge moved: the rows in view stay
  EXPECT_EQ(layout.Height, 302);
  EXPECT_EQ(layout.Excess, 15 * 300);
}

TEST(TableWindowSnap, DraggingTheLeftEdgeOutBringsInColumnsOnTheLeft) {
  const TSnapView lastTwo{2, 2, 0, 10};
  // 67 + 100 + 100 for columns 2 and 3, then column 1 (367) fits into 400 and column 0 (467) does not.
  const TSnapLayout layout = SnapLayouts(Window(), lastTwo, 400, 302, {.Left = true})[3];
  EXPECT_EQ(layout.View.FirstColumn, 1);
  EXPECT_EQ(layout.View.Columns, 3);
  EXPECT_EQ(layout.Width, 367);
}

TEST(TableWindowSnap, FirstRowMovesUpWhenTooFewRowsRemainBelowIt) {
  const TSnapView nearTheEnd{0, 4, 25, 5};
  const TSnapLayout layout = SnapLayouts(Window(), nearTheEnd, 467, 300, {.Bottom = true})[1];
  EXPECT_EQ(layout.View.Rows, 10);  // 87 + 10 * 20 = 287
  EXPECT_EQ(layout.View.FirstRow, 20);
}

TEST(TableWindowSnap, ShortTableTakesTheLayoutWithoutScrollBarsOnATie) {
  TSnapMetrics metrics = Window();
  metrics.RowCount = 3;
  // Everything fits: every layout that shows all rows has no excess, and the first of them is taken.
  const TSnapLayout layout = SnapTableWindow(metrics, {0, 4, 0, 3}, 800, 600, {.Right = true, .Bottom = true});
  EXPECT_FALSE(layout.VerticalScrollBar);
  EXPECT_FALSE(layout.HorizontalScrollBar);
  EXPECT_EQ(layout.Width, 452);
  EXPECT_EQ(layout.Height, 147);
}

TEST(TableWindowSnap, NeverNarrowerThanTheButtonLine) {
  TSnapMetrics metrics = Window();
  metrics.ColumnWidths = {50};
  const TSnapLayout layout = SnapTableWindow(metrics, {0, 1, 0, 10}, 100, 300, {.Right = true});
  EXPECT_EQ(layout.Width, 260);
}

struct ExcessCase {
  int width, height, draggedWidth, draggedHeight;
  long long excess;
};

void PrintTo(const ExcessCase& c, std::ostream* os) {
  *os << c.width << 'x' << c.height << " over " << c.draggedWidth << 'x' << c.draggedHeight;
}

class SnapExcessOf : public ::testing::TestWithParam<ExcessCase> {};

TEST_P(SnapExcessOf, Layout) {
  const ExcessCase& c = GetParam();
  EXPECT_EQ(SnapExcess(c.width, c.height, c.draggedWidth, c.draggedHeight), c.excess);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SnapExcessOf, ::testing::Values(
    ExcessCase{110, 220, 100, 200, 110 * 220 - 100 * 200},  // wider and taller: the area beyond
    ExcessCase{110, 200, 100, 200, 10 * 200},               // only wider: extra width times the dragged height
    ExcessCase{100, 230, 100, 200, 30 * 100},               // only taller: extra height times the dragged width
    ExcessCase{90, 190, 100, 200, 0}),                      // inside
    TCaseName());
// clang-format on

}  // namespace
}  // namespace torva::frontend
