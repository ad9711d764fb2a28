// Plot data and geometry without a display: curve bookkeeping, unit names, axis rounding, layout,
// mapping, ticks, label texts, zoom, legend placement, soil-layer bands and marker shapes.
#include "graphics/plot_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

#include "controls/test_case_name.h"

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// Curve data

TEST(PlotData, CurvesAndPointsGrowAndShrinkFromTheEnd) {
  TPlotData plot;
  plot.SetCurveCount(2);
  EXPECT_EQ(plot.PointCount(), 0);
  plot.SetPointCount(3);
  plot.Point(1, 2) = {4, 5};
  plot.Curve(0).Name = "API";
  plot.SetCurveCount(3);  // the new curve takes the present point count
  ASSERT_EQ(plot.CurveCount(), 3);
  EXPECT_EQ(plot.Curve(2).Points.size(), 3u);
  EXPECT_EQ(plot.Curve(2).Value, 3);
  EXPECT_TRUE(plot.Curve(2).Active);
  EXPECT_TRUE(plot.Curve(2).Listed);
  plot.SetPointCount(5);
  EXPECT_EQ(plot.Point(1, 2).x, 4);
  EXPECT_EQ(plot.Point(1, 4).x, 0);
  EXPECT_EQ(plot.Point(1, 4).y, 0);
  plot.SetCurveCount(1);
  EXPECT_EQ(plot.CurveCount(), 1);
  EXPECT_EQ(plot.Curve(0).Name, "API");
  plot.SetCurveCount(-4);
  EXPECT_EQ(plot.CurveCount(), 0);
  EXPECT_THROW(plot.Curve(0), std::out_of_range);
}

TEST(PlotData, LayerLinesAreSizedLikeCurves) {
  TPlotData plot;
  plot.SetLayerCount(2);
  plot.SetLayerPointCount(1);
  plot.LayerPoint(1, 0) = {7, 30};
  plot.SetLayerCount(3);
  EXPECT_EQ(plot.LayerCount(), 3);
  EXPECT_EQ(plot.LayerPointCount(), 1);
  EXPECT_EQ(plot.Layer(2).Points.size(), 1u);
  EXPECT_EQ(plot.LayerPoint(1, 0).y, 30);
}

TEST(PlotData, DisplayNameFallsBackToSubstituteThenDefault) {
  TPlotData plot;
  plot.SetCurveCount(4);
  plot.Curve(0).Name = "FHWA";
  plot.SubstituteNames = {"unused", "Second"};
  plot.Curve(3).Value = 2.5;
  EXPECT_EQ(plot.DisplayName(0), "FHWA");
  EXPECT_EQ(plot.DisplayName(1), "Second");
  EXPECT_EQ(plot.DisplayName(2), "Curve #3");
  EXPECT_EQ(plot.DisplayName(3), "Curve #2.5");
  plot.CurveName = "Line ";
  EXPECT_EQ(plot.DisplayName(2), "Line 3");
  plot.NameCallback = [](int i, std::string& name) { name += "@" + std::to_string(i); };
  EXPECT_EQ(plot.LegendName(0), "FHWA@0");
  EXPECT_EQ(plot.DisplayName(0), "FHWA");
}

TEST(PlotData, WindowListsTwentyCurvesWhileTheLimitIsOn) {
  TPlotData plot;
  plot.SetCurveCount(25);
  plot.ListForWindow();
  EXPECT_EQ(plot.ListedCurves().size(), 20u);
  EXPECT_FALSE(plot.Curve(20).Listed);
  plot.LimitListed = false;
  plot.ListForWindow();
  EXPECT_EQ(plot.ListedCurves().size(), 25u);
}

TEST(PlotData, ColoursFollowTheCurveIndex) {
  EXPECT_EQ(CurveColour(0), (TRgb{0, 0, 0}));    // black
  EXPECT_EQ(CurveColour(1), (TRgb{0, 0, 255}));  // blue
  EXPECT_EQ(CurveColour(11), (TRgb{96, 96, 96}));  // dark grey, the last entry
  EXPECT_EQ(CurveColour(12), (TRgb{0, 0, 0}));     // and round again
  EXPECT_EQ(CurveColour(-1), (TRgb{96, 96, 96}));
}

// The relative luminance of an sRGB colour and the contrast ratio of two luminances, by the formulas of
// the Web Content Accessibility Guidelines: each channel c = v / 255 is linearised as c / 12.92 when
// c <= 0.03928, else ((c + 0.055) / 1.055)^2.4; L = 0.2126 R + 0.7152 G + 0.0722 B; the ratio is
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter.
double RelativeLuminance(TRgb colour) {
  const auto linear = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double ContrastAgainstWhite(TRgb colour) { return 1.05 / (RelativeLuminance(colour) + 0.05); }

TEST(PlotData, ContrastOfTheFormulaOnKnownColours) {
  EXPECT_NEAR(ContrastAgainstWhite({0, 0, 0}), 21, 1e-9);      // black on white: the largest ratio
  EXPECT_NEAR(ContrastAgainstWhite({255, 255, 0}), 1.07, 0.01);  // yellow on white: unreadable
  EXPECT_NEAR(ContrastAgainstWhite({255, 0, 0}), 4.0, 0.01);     // pure red
}

TEST(PlotData, EveryCurveColourReadsOnWhite) {
  for (std::size_t k = 0; k < kCurveColours.size(); ++k) {
    const TRgb c = kCurveColours[k];
    EXPECT_GE(ContrastAgainstWhite(c), 3.0) << "colour " << k << ": " << c.r << ", " << c.g << ", " << c.b;
  }
}

TEST(PlotData, CurveColoursAreDistinct) {
  for (std::size_t a = 0; a < kCurveColours.size(); ++a) {
    for (std::size_t b = a + 1; b < kCurveColours.size(); ++b) EXPECT_NE(kCurveColours[a], kCurveColours[b]) << a << " " << b;
  }
}

TEST(PlotData, UnitsAreClampedIntoTheThreeSystems) {
  TPlotData plot;
  plot.SetUnits(0);
  EXPECT_EQ(plot.Units(), 1);
  plot.SetUnits(7);
  EXPECT_EQ(plot.Units(), 3);
  plot.SetUnits(2);
  EXPECT_EQ(plot.Units(), 2);
}

struct UnitCase {
  const char* code;
  int units;
  const char* expected;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.code << " in " << c.units; }

class AxisUnitNamesTest : public testing::TestWithParam<UnitCase> {};

// clang-format off
const UnitCase kUnitCases[] = {
  // the unit names of the result plots' axes
  {"F1/L2^2", 1, "kips/ft^2"},
  {"F1/L2^2", 2, "kN/m^2"},
  {"F1/L2^2", 3, "F1/L2^2"},
  {"F/L^2",   1, "lbs/in^2"},
  {"F/L^2",   2, "kN/m^2"},
  {"F1",      1, "kips"},
  {"F2",      1, "tons"},
  {"F2",      2, "kN"},
  {"L2",      1, "ft"},
  {"L1",      1, "in"},
  {"L1",      2, "mm"},
  {"L",       1, "in"},
  {"L",       2, "m"},
  // a code with a digit is replaced alone: the lone letter stays
  {"F2/F",    1, "tons/F"},
  {"L2*L",    2, "m*L"},
  // every occurrence of the code found
  {"F1*F1",   1, "kips*kips"},
};
// clang-format on

TEST_P(AxisUnitNamesTest, CodesBecomeUnitNames) {
  const UnitCase& c = GetParam();
  EXPECT_EQ(AxisUnitNames(c.code, c.units), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, AxisUnitNamesTest, testing::ValuesIn(kUnitCases), TCaseName());

TEST(PlotData, AxisCaptionCarriesItsUnitName) {
  EXPECT_EQ(AxisCaption("Total Capacity ", "F1", 1), "Total Capacity (kips)");
  EXPECT_EQ(AxisCaption("Unit Skin Friction", "F1/L2^2", 2), "Unit Skin Friction (kN/m^2)");
  EXPECT_EQ(AxisCaption("Settlement, in.", "", 1), "Settlement, in.");
  TPlotData plot;
  plot.YCaption = "Depth ";
  plot.YUnits = "L2";
  plot.SetUnits(2);
  EXPECT_EQ(plot.YAxisCaption(), "Depth (m)");
}

TEST(PlotData, MarkerShapesRepeatAfterTheTenth) {
  EXPECT_EQ(MarkerShape(0), 1);
  EXPECT_EQ(MarkerShape(9), 10);
  EXPECT_EQ(MarkerShape(10), 1);  // curve 11 has the triangle of curve 1
  EXPECT_EQ(MarkerShape(21), 2);
}

// A plain record as the result loader produces, filling a plot in one call.
struct RecordPoint {
  long double x, y;
};
struct RecordCurve {
  std::string Name;
  std::vector<RecordPoint> Points;
};
struct RecordOwner {
  std::string Title = "Pile B", JobNumber = "J-2", Designer = "A. B.", File = "/p/b.tv7d", Program = "TORVA 1";
};
struct Record {
  std::string Caption = "Axial Load vs Settlement", Title = "Job J-2: Pile B", XCaption = "Axial Load ",
              XUnits = "F1", YCaption = "Settlement, in.", YUnits;
  RecordOwner Owner;
  bool XOnTop = false;
  int Units = 2;
  std::vector<RecordCurve> Curves;
  std::vector<RecordCurve> Layers;
};

TEST(PlotData, FillPlotTakesCaptionsCurvesAndLayers) {
  TPlotData plot;
  plot.SetCurveCount(3);
  plot.Curve(0).Name = "old";
  plot.Curve(0).Active = false;
  Record record;
  record.Curves = {{"", {{0, 0}, {100, 0.5}}}, {"API", {{1, 2}}}};
  record.Layers = {{" SAND ", {{7, 20}}}};
  FillPlot(plot, record);
  EXPECT_EQ(plot.Caption, "Axial Load vs Settlement");
  EXPECT_FALSE(plot.XOnTop);
  EXPECT_EQ(plot.Units(), 2);
  ASSERT_EQ(plot.CurveCount(), 2);
  EXPECT_EQ(plot.DisplayName(0), "Curve #1");  // an empty name falls back to the default
  EXPECT_TRUE(plot.Curve(0).Active);           // new results are all drawn
  EXPECT_EQ(plot.Point(0, 1).x, 100);
  EXPECT_EQ(plot.Point(0, 1).y, 0.5L);
  EXPECT_EQ(plot.DisplayName(1), "API");
  ASSERT_EQ(plot.LayerCount(), 1);
  EXPECT_EQ(plot.LayerPoint(0, 0).x, 7);
  EXPECT_EQ(plot.XAxisCaption(), "Axial Load (kN)");
  EXPECT_EQ(plot.Owner.JobNumber, "J-2");
  EXPECT_EQ(plot.Owner.File, "/p/b.tv7d");
}

TEST(PlotData, FillPlotReplacesTheTitleButKeepsTheStyle) {
  // What the user set over an earlier project's plot: a title at the bottom, and the style settings.
  TPlotData plot;
  plot.Title = "Job J-1: Pile A, final";
  plot.TitleOnTop = false;
  plot.Owner.JobNumber = "J-1";
  plot.ShowLegend = false;
  plot.Markers = 5;
  plot.SizeFont = 20;
  plot.WidthLine = 4;
  plot.ShowLayers = true;
  FillPlot(plot, Record{});
  EXPECT_EQ(plot.Title, "Job J-2: Pile B");  // the new project's own
  EXPECT_TRUE(plot.TitleOnTop);
  EXPECT_EQ(plot.Owner.JobNumber, "J-2");
  EXPECT_FALSE(plot.ShowLegend);
  EXPECT_EQ(plot.Markers, 5);
  EXPECT_EQ(plot.SizeFont, 20);
  EXPECT_EQ(plot.WidthLine, 4);
  EXPECT_TRUE(plot.ShowLayers);
}

// ---------------------------------------------------------------------------------------------------
// Axis rounding

struct RangeCase {
  long double min, max;
  long double expectedMin, expectedMax;
  const char* why;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.why; }

class AxisRangeTest : public testing::TestWithParam<RangeCase> {};

// clang-format off
const RangeCase kRangeCases[] = {
  {0, 97,      0, 100,       "log10 97 has its fraction above log10 3: s = 10, 9.7 rounds up to 10"},
  {0, 2.5,     0, 2.5,       "leading digits 2.5 below 3: s = 0.1 and 25 steps exactly"},
  {0, 0,       -0.01L, 0.01L, "a zero range widens by 0.01 each way"},
  {-37, 12,    -40, 20,      "R = 49: s = 10, both ends away from zero"},
  {0, 1234,    0, 1300,      "R = 1234: leading digits below 3, s = 100"},
  {0, 300,     0, 300,       "leading digit exactly 3: s = 100"},
  {0, 299,     0, 300,       "leading digits below 3: s = 10, 29.9 up to 30"},
  {0, 0.034,   0, 0.04L,     "R = 0.034: s = 0.01"},
  {0, 0.25,    0, 0.25L,     "R = 0.25: s = 0.01, 25 steps"},
  {-0.6, 0,    -0.6L, 0,     "negative only: s = 0.1"},
  {0, 1000,    0, 1000,      "an exact power of ten: s = 100"},
};
// clang-format on

TEST_P(AxisRangeTest, RoundsToWholeSteps) {
  const RangeCase& c = GetParam();
  const auto range = RoundedAxisRange(c.min, c.max);
  ASSERT_TRUE(range.has_value()) << c.why;
  EXPECT_NEAR(static_cast<double>(range->Min), static_cast<double>(c.expectedMin), 1e-15) << c.why;
  EXPECT_NEAR(static_cast<double>(range->Max), static_cast<double>(c.expectedMax), 1e-15) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Ranges, AxisRangeTest, testing::ValuesIn(kRangeCases), TCaseName());

TEST(AxisRange, UnusableRangesGiveNoScale) {
  EXPECT_FALSE(RoundedAxisRange(0, std::numeric_limits<long double>::infinity()).has_value());
  EXPECT_FALSE(RoundedAxisRange(0, std::numeric_limits<long double>::quiet_NaN()).has_value());
  EXPECT_FALSE(RoundedAxisRange(0, std::numeric_limits<long double>::max()).has_value());
}

TEST(AxisRange, FullRangesStartFromZero) {
  TPlotData plot;
  plot.SetCurveCount(2);
  plot.SetPointCount(2);
  plot.Point(0, 0) = {3, 10};
  plot.Point(0, 1) = {97, 20};
  plot.Point(1, 0) = {50, 12};
  plot.Point(1, 1) = {60, 18};
  const auto ranges = FullRanges(plot);
  ASSERT_TRUE(ranges.has_value());
  EXPECT_EQ(ranges->X, (TAxisRange{0, 100}));  // the points lie from 3 to 97
  EXPECT_EQ(ranges->Y, (TAxisRange{0, 20}));
  TPlotData empty;
  const auto none = FullRanges(empty);
  ASSERT_TRUE(none.has_value());
  EXPECT_NEAR(static_cast<double>(none->X.Max), 0.01, 1e-15);
}

TEST(AxisRange, ShownRangesLeaveAMarginAtBothEnds) {
  // Curves from 0 to 1234 kips down to 80 ft: rounded to 0..1300 by 0..80, then 3 % more each way.
  TPlotData plot;
  plot.SetCurveCount(1);
  plot.SetPointCount(2);
  plot.Point(0, 1) = {1234, 80};
  const auto shown = ShownRanges(plot);
  ASSERT_TRUE(shown.has_value());
  EXPECT_NEAR(static_cast<double>(shown->X.Min), -39, 1e-9);
  EXPECT_NEAR(static_cast<double>(shown->X.Max), 1339, 1e-9);
  EXPECT_NEAR(static_cast<double>(shown->Y.Min), -2.4, 1e-9);
  EXPECT_NEAR(static_cast<double>(shown->Y.Max), 82.4, 1e-9);
  // the labels stay on round values: 0 and 80 ft are ticks, nothing beyond them is labelled
  const std::vector<TTick> ticks = AxisTicks(shown->Y, 20);
  std::vector<long double> labelled;
  for (const TTick& t : ticks) {
    if (t.Major) labelled.push_back(t.Value);
  }
  EXPECT_EQ(labelled, (std::vector<long double>{0, 20, 40, 60, 80}));
  plot.Point(0, 1).x = std::numeric_limits<long double>::infinity();
  EXPECT_FALSE(ShownRanges(plot).has_value());
}

TEST(AxisRange, NoPointLiesOnTheFrame) {
  // Mapped onto a plot area, the ends of the data stay clear of every edge by the margin.
  TPlotData plot;
  plot.SetCurveCount(1);
  plot.SetPointCount(2);
  plot.Point(0, 0) = {0, 0};
  plot.Point(0, 1) = {935, 77.65L};
  const TPixelRect area{50, 40, 950, 700};
  const TPlotMapping map(area, *ShownRanges(plot), true);
  for (const TFloatPoint& p : plot.Curve(0).Points) {
    const TPixelPoint px = map.ToPixel(p);
    EXPECT_GE(px.X - area.Left, 20);
    EXPECT_GE(area.Right - px.X, 20);
    EXPECT_GE(px.Y - area.Top, 15);
    EXPECT_GE(area.Bottom - px.Y, 15);
  }
}

// ---------------------------------------------------------------------------------------------------
// Layout

TEST(Layout, DepthPlotHasItsAxisOnTop) {
  // th = 16, dpi = 96 on an 800 x 600 client: left = 32 + 12 + 2, right = 800 - 24 - 8,
  // top = 46, bottom = 600 - 24 - 8.
  const TPlotLayout layout = ComputeLayout({800, 600, 16, 96, true, false, false, true, false});
  EXPECT_EQ(layout.Area, (TPixelRect{46, 46, 768, 568}));
  EXPECT_TRUE(layout.Drawable);
  EXPECT_FALSE(layout.HasColumn);
  EXPECT_EQ(layout.XCaptionTop, 0);
  EXPECT_EQ(layout.XLabelTop, 46 - 16 - 3);
  EXPECT_EQ(layout.YLabelRight, 46 - 3);
  EXPECT_EQ(layout.TickLength, 6);
}

TEST(Layout, XAxisAtTheBottom) {
  // top = 8 + 24, bottom = 600 - 32 - 12 - 2; labels a sixteenth of an inch below, caption on the last line.
  const TPlotLayout layout = ComputeLayout({800, 600, 16, 96, false, false, false, true, false});
  EXPECT_EQ(layout.Area, (TPixelRect{46, 32, 768, 554}));
  EXPECT_EQ(layout.XLabelTop, 560);
  EXPECT_EQ(layout.XCaptionTop, 584);
}

TEST(Layout, LayerColumnTakesAnInchOnTheRight) {
  const TPlotLayout layout = ComputeLayout({800, 600, 16, 96, true, true, false, true, false});
  EXPECT_EQ(layout.Area.Right, 768 - 96);
  ASSERT_TRUE(layout.HasColumn);
  EXPECT_EQ(layout.Column, (TPixelRect{672 + 19, 46, 768, 568}));
}

TEST(Layout, TitleTakesALineOnTopOrAtTheBottom) {
  const TPlotLayout top = ComputeLayout({800, 600, 16, 96, true, true, true, true, false});
  EXPECT_EQ(top.Area.Top, 46 + 2 + 16);
  EXPECT_EQ(top.Column.Top, top.Area.Top);
  EXPECT_EQ(top.TitleTop, 0);
  EXPECT_EQ(top.XCaptionTop, 18);  // the x caption goes below the title
  const TPlotLayout bottom = ComputeLayout({800, 600, 16, 96, false, false, true, false, false});
  EXPECT_EQ(bottom.Area.Bottom, 554 - 16);
  EXPECT_EQ(bottom.TitleTop, 584);
  EXPECT_EQ(bottom.XCaptionTop, 568);  // the x caption goes above the title
  // printing: a quarter inch on top, half an inch at the bottom
  const TPlotLayout printedTop = ComputeLayout({8000, 6000, 160, 1200, true, false, true, true, true});
  const TPlotLayout printedPlain = ComputeLayout({8000, 6000, 160, 1200, true, false, false, true, true});
  EXPECT_EQ(printedTop.Area.Top - printedPlain.Area.Top, 300);
  const TPlotLayout printedBottom = ComputeLayout({8000, 6000, 160, 1200, true, false, true, false, true});
  EXPECT_EQ(printedPlain.Area.Bottom - printedBottom.Area.Bottom, 600);
}

TEST(Layout, AreaUnderAnInchIsNotDrawable) {
  EXPECT_FALSE(ComputeLayout({150, 600, 16, 96, true}).Drawable);  // 150 - 46 - 32 = 72 wide
  EXPECT_FALSE(ComputeLayout({800, 150, 16, 96, true}).Drawable);
  EXPECT_TRUE(ComputeLayout({180, 180, 16, 96, true}).Drawable);  // 102 x 102
}

// ---------------------------------------------------------------------------------------------------
// Mapping

TEST(Mapping, DepthGrowsDownwardWhenTheXAxisIsOnTop) {
  const TPixelRect area{100, 50, 600, 450};
  const TPlotRanges view{{0, 1000}, {0, 80}};
  const TPlotMapping down(area, view, true);
  EXPECT_EQ(down.ToPixel({0, 0}), (TPixelPoint{100, 50}));
  EXPECT_EQ(down.ToPixel({1000, 80}), (TPixelPoint{600, 450}));
  EXPECT_EQ(down.ToPixel({250, 20}), (TPixelPoint{225, 150}));
  const TPlotMapping up(area, view, false);
  EXPECT_EQ(up.ToPixel({0, 0}), (TPixelPoint{100, 450}));
  EXPECT_EQ(up.ToPixel({250, 20}), (TPixelPoint{225, 350}));
  // the inverse serves the mouse
  EXPECT_NEAR(static_cast<double>(down.X(225)), 250, 1e-12);
  EXPECT_NEAR(static_cast<double>(down.Y(150)), 20, 1e-12);
  EXPECT_NEAR(static_cast<double>(up.Y(350)), 20, 1e-12);
  // far outside a zoomed view the pixels are held, not wrapped
  EXPECT_EQ(down.Px(1e30L), 100 + 100000000);
}

// ---------------------------------------------------------------------------------------------------
// Ticks and labels

struct StepCase {
  long double span;
  int axisLength, textHeight;
  long double expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "span " << static_cast<double>(c.span) << " on " << c.axisLength << " px";
}

class TickStepTest : public testing::TestWithParam<StepCase> {};

// Each row worked by hand: n = length / (6 th), raw = span / n, g = 10^floor(log10 raw), d = trunc(raw / g).
// clang-format off
const StepCase kStepCases[] = {
  {100,  600,  10, 10},     // n 10, raw 10: d 1 -> g
  {100,  300,  10, 20},     // n 5, raw 20: d 2 -> 2g
  {100,  180,  10, 20},     // n 3, raw 33.3: d 3 -> 2g
  {1300, 1000, 16, 100},    // n 10, raw 130: g 100, d 1 -> g
  {0.5,  600,  10, 0.05L},  // n 10, raw 0.05: g 0.01, d 5 -> 5g
  {70,   600,  10, 5},      // n 10, raw 7: d 7 -> 5g
  {90,   600,  10, 10},     // n 10, raw 9: g 1, d 9 -> 10g
  {100,  50,   10, 0},      // n 0: no ticks
};
// clang-format on

TEST_P(TickStepTest, FollowsTheOneTwoFiveRule) {
  const StepCase& c = GetParam();
  EXPECT_NEAR(static_cast<double>(MajorTickStep(c.span, c.axisLength, c.textHeight)), static_cast<double>(c.expected),
              1e-15);
}

INSTANTIATE_TEST_SUITE_P(Steps, TickStepTest, testing::ValuesIn(kStepCases), TCaseName());

TEST(Ticks, MinorTicksAnchoredAtZeroWithEveryFifthMajor) {
  const std::vector<TTick> ticks = AxisTicks({-40, 20}, 20);  // minor step 4
  ASSERT_EQ(ticks.size(), 16u);
  EXPECT_EQ(ticks.front().Value, -40);
  EXPECT_TRUE(ticks.front().Major);
  EXPECT_EQ(ticks.back().Value, 20);
  int majors = 0;
  for (const TTick& t : ticks) {
    if (t.Major) {
      ++majors;
      EXPECT_EQ(std::fmod(static_cast<double>(t.Value), 20.0), 0.0);
    }
  }
  EXPECT_EQ(majors, 4);  // -40, -20, 0, 20
  // a range not starting on a tick: 0.13 .. 0.61 with major 0.2 has minor ticks 0.16, 0.2 ... 0.6
  const std::vector<TTick> offset = AxisTicks({0.13L, 0.61L}, 0.2L);
  ASSERT_EQ(offset.size(), 12u);
  EXPECT_NEAR(static_cast<double>(offset.front().Value), 0.16, 1e-15);
  EXPECT_FALSE(offset.front().Major);
  EXPECT_TRUE(offset[1].Major);
  EXPECT_EQ(TickLabel(offset[1].Value), "0.2");
  EXPECT_TRUE(AxisTicks({0, 1}, 0).empty());
}

TEST(Ticks, StepWidensUntilTheLabelsFit) {
  EXPECT_EQ(NextTickStep(1), 2);
  EXPECT_EQ(NextTickStep(2), 5);
  EXPECT_EQ(NextTickStep(5), 10);
  EXPECT_NEAR(static_cast<double>(NextTickStep(0.002L)), 0.005, 1e-18);
  // labels 8 pixels a character with a gap of 8
  const auto width = [](long double v) { return 8 * static_cast<int>(TickLabel(v).size()); };
  // 0.02 .. 0.05 over 730 pixels at 0.002: labels "0.044" (40) every 48.7 pixels, 48 needed: they fit
  EXPECT_NEAR(static_cast<double>(FitTickStep({0.02L, 0.05L}, 0.002L, 730, 8, width)), 0.002, 1e-18);
  // over 600 pixels they are 40 apart: widened to 0.005 (100 apart)
  EXPECT_NEAR(static_cast<double>(FitTickStep({0.02L, 0.05L}, 0.002L, 600, 8, width)), 0.005, 1e-18);
  // the step rule's own choice is kept when the labels have room
  EXPECT_EQ(FitTickStep({0, 1300}, 100, 1000, 8, width), 100);
}

TEST(Ticks, EndLabelsMoveInsideTheAxis) {
  EXPECT_EQ(LabelStart(100, 30, 50, 400), 85);   // centred on its tick
  EXPECT_EQ(LabelStart(52, 30, 50, 400), 50);    // would start before the axis
  EXPECT_EQ(LabelStart(395, 30, 50, 400), 370);  // would end after it
}

struct FormatCase {
  long double value;
  int precision;
  const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.precision << " digits give " << c.expected; }

class FormatGeneralTest : public testing::TestWithParam<FormatCase> {};

// clang-format off
const FormatCase kFormatCases[] = {
  {0,          4, "0"},
  {1300,       4, "1300"},
  {0.2L,       4, "0.2"},
  {-0.5,       4, "-0.5"},
  {12346,      4, "1.235E04"},   // five integer digits: scientific, 2 exponent digits
  {1234.56L,   4, "1235"},
  {0.00001L,   4, "0.00001"},    // the smallest positional value
  {0.000002L,  4, "2E-06"},
  {1.5E-120L,  4, "1.5E-120"},
  {99999,      4, "1E05"},       // rounds up into one more digit
  {0.30000000000000004L, 4, "0.3"},
  {12.3456L,   5, "12.346"},
  {-2.5E7L,    5, "-2.5E07"},
};
// clang-format on

TEST_P(FormatGeneralTest, GeneralFormat) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatGeneral(c.value, c.precision, 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FormatGeneralTest, testing::ValuesIn(kFormatCases), TCaseName());

TEST(Readout, AxisCaptionsAndFiveDigitCoordinates) {
  EXPECT_EQ(CoordinateReadout("Total Capacity (kips)", 1234.567L, "Depth (ft)", 45.25L),
            "Total Capacity (kips): 1234.6    Depth (ft): 45.25");
  EXPECT_EQ(CoordinateReadout("", 0.5L, "", -2), "X: 0.5    Y: -2");
}

// ---------------------------------------------------------------------------------------------------
// Title block

TEST(TitleBlock, NamesTheProjectThePlotAndTheDate) {
  TPlotData plot;
  plot.Caption = "Total Capacity vs Depth";
  plot.Owner = {"24-in pipe pile", "EX-101", "J. Harlow", "/p/pipe-clay-sand.tv7d", "TORVA 2015.7.4"};
  std::vector<std::vector<std::string>> rows;
  for (const std::vector<TTitleBlockField>& row : TitleBlockFields(plot, "2024-05-17")) {
    std::vector<std::string>& texts = rows.emplace_back();
    for (const TTitleBlockField& f : row) texts.push_back(f.Label + ": " + f.Value);
  }
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"Project: 24-in pipe pile"},
                      {"Job No.: EX-101", "Designer: J. Harlow", "Date: 2024-05-17"},
                      {"Plot: Total Capacity vs Depth", "Program: TORVA 2015.7.4"}}));
}

// ---------------------------------------------------------------------------------------------------
// Zoom

TEST(Zoom, BoxNarrowerThanATwentiethWidens) {
  const TAxisRange full{0, 1000};
  // one hundredth of the full width: widened to a twentieth around the box's centre
  const TAxisRange r = ZoomIn(full, 495, 505);
  EXPECT_NEAR(static_cast<double>(r.Min), 475, 1e-12);
  EXPECT_NEAR(static_cast<double>(r.Max), 525, 1e-12);
  // at the end of the range it is shifted back inside
  const TAxisRange end = ZoomIn(full, 995, 1000);
  EXPECT_NEAR(static_cast<double>(end.Min), 950, 1e-12);
  EXPECT_EQ(end.Max, 1000);
  // a wide enough box is taken as drawn, in either drag direction
  EXPECT_EQ(ZoomIn(full, 600, 200), (TAxisRange{200, 600}));
}

TEST(Zoom, OutDoublesAroundTheClickWithinTheFullRange) {
  const TAxisRange full{0, 100};
  EXPECT_EQ(ZoomOut(full, full, 30), full);  // already at full range: stays
  const TAxisRange r = ZoomOut(full, {40, 50}, 45);
  EXPECT_EQ(r, (TAxisRange{35, 55}));
  EXPECT_EQ(ZoomOut(full, {0, 10}, 2), (TAxisRange{0, 20}));  // shifted to stay inside
  EXPECT_EQ(ZoomOut(full, {10, 60}, 35), full);  // twice the span exceeds the full range
}

// ---------------------------------------------------------------------------------------------------
// Legend

TEST(Legend, KeptInsideTheClientArea) {
  const TPixelRect client{0, 0, 400, 300};
  EXPECT_EQ(ClampLegend({380, 290}, {100, 50}, client), (TPixelPoint{300, 250}));
  EXPECT_EQ(ClampLegend({-20, -5}, {100, 50}, client), (TPixelPoint{0, 0}));
  EXPECT_EQ(ClampLegend({10, 10}, {500, 50}, client), (TPixelPoint{0, 10}));  // too wide: left edge wins
}

TEST(Legend, FirstPlacedAtTheLowerRightUnlessACurveCrossesIt) {
  const TPixelRect area{50, 50, 650, 450};
  const TPixelRect client{0, 0, 700, 500};
  // a curve in the upper left only: lower right corner, inset by 4
  const std::vector<std::vector<TPixelPoint>> upperLeft{{{50, 50}, {200, 120}}};
  EXPECT_EQ(PlaceLegend(area, {100, 60}, client, 4, upperLeft), (TPixelPoint{546, 386}));
  // a capacity curve running to the lower right corner: the lower left corner is clear
  const std::vector<std::vector<TPixelPoint>> diagonal{{{50, 50}, {350, 250}, {640, 440}}};
  EXPECT_EQ(PlaceLegend(area, {100, 60}, client, 4, diagonal), (TPixelPoint{54, 386}));
  // a curve along the bottom and one down the middle: the upper right corner
  const std::vector<std::vector<TPixelPoint>> bottomAndLeft{{{50, 440}, {650, 440}}, {{100, 50}, {100, 450}}};
  EXPECT_EQ(PlaceLegend(area, {100, 60}, client, 4, bottomAndLeft), (TPixelPoint{546, 54}));
}

TEST(Legend, EntryUnderThePoint) {
  // legend at (100, 100), 120 x 50, border 1, entries 16 high, 3 entries
  EXPECT_EQ(LegendEntryAt({100, 100}, {120, 50}, 1, 16, 3, {150, 101}), 0);
  EXPECT_EQ(LegendEntryAt({100, 100}, {120, 50}, 1, 16, 3, {150, 117}), 1);
  EXPECT_EQ(LegendEntryAt({100, 100}, {120, 50}, 1, 16, 3, {150, 148}), 2);
  EXPECT_EQ(LegendEntryAt({100, 100}, {120, 50}, 1, 16, 3, {150, 100}), -1);  // on the border
  EXPECT_EQ(LegendEntryAt({100, 100}, {120, 50}, 1, 16, 3, {230, 110}), -1);  // right of the box
  EXPECT_EQ(LegendEntryAt({100, 100}, {120, 50}, 1, 16, 2, {150, 140}), -1);  // below the last entry
}

TEST(Legend, PositionScalesToAnotherDevice) {
  EXPECT_EQ(ScaleLegendPosition({300, 150}, {0, 0, 600, 300}, {0, 0, 6000, 3000}), (TPixelPoint{3000, 1500}));
}

TEST(Legend, CarriedToAPageKeepsItsCornerOfThePlot) {
  const TPlotLayout screen = ComputeLayout({800, 600, 16, 96, true});     // area 46..768 x 46..568
  // area 490..7420 x 490..9820: left = 2 * 160 + 150 + 20, right = 7800 - 300 - 80, bottom = 10200 - 300 - 80
  const TPlotLayout page = ComputeLayout({7800, 10200, 160, 1200, true});
  const TPixelSize small{100, 80};
  const TPixelSize box{1800, 1200};  // the printed box is larger than the window legend, relatively too
  // lower left corner of the plot, 8 pixels in: the box goes to the lower left corner, 100 pixels in
  const TPixelPoint lowerLeft = CarryLegend({54, 568 - 8 - 80}, small, screen, 8, box, page, 100);
  EXPECT_EQ(lowerLeft, (TPixelPoint{490 + 100, 9820 - 100 - 1200}));
  // upper right
  const TPixelPoint upperRight = CarryLegend({768 - 8 - 100, 54}, small, screen, 8, box, page, 100);
  EXPECT_EQ(upperRight, (TPixelPoint{7420 - 100 - 1800, 490 + 100}));
  // dragged onto the margin: proportional on the page, kept inside it
  const TPixelPoint margin = CarryLegend({700, 560}, small, screen, 8, box, page, 100);
  EXPECT_EQ(margin, (TPixelPoint{7800 - 1800, 10200 - 1200}));
}

// ---------------------------------------------------------------------------------------------------
// Soil-layer bands

TEST(LayerBands, EachLayerFromThePreviousBottomToItsOwn) {
  TPlotData plot;
  plot.SetLayerCount(3);
  plot.SetLayerPointCount(1);
  plot.Layer(0).Name = " CLAY ";
  plot.LayerPoint(0, 0) = {1, 20};
  plot.Layer(1).Name = " SAND ";
  plot.LayerPoint(1, 0) = {7, 50};
  plot.Layer(2).Name = "LAYER 3";
  plot.LayerPoint(2, 0) = {0, 120};  // below the view: clipped to the column
  const TPixelRect area{100, 50, 600, 450};
  const TPlotMapping mapping(area, {{0, 1000}, {0, 100}}, true);
  const TPixelRect column{620, 50, 700, 450};
  const std::vector<TLayerBand> bands = LayerBands(plot, mapping, column);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].Top, 50);
  EXPECT_EQ(bands[0].Bottom, 130);
  EXPECT_EQ(bands[0].Code, 1);
  EXPECT_EQ(bands[1].Top, 130);
  EXPECT_EQ(bands[1].Bottom, 250);
  EXPECT_EQ(bands[1].Name, " SAND ");
  EXPECT_EQ(bands[2].Top, 250);
  EXPECT_EQ(bands[2].Bottom, 450);
  // zoomed below the first layer: its band is clipped away
  const TPlotMapping deeper(area, {{0, 1000}, {30, 80}}, true);
  const std::vector<TLayerBand> lower = LayerBands(plot, deeper, column);
  ASSERT_EQ(lower.size(), 2u);
  EXPECT_EQ(lower[0].Name, " SAND ");
  EXPECT_EQ(lower[0].Top, 50);
  // with a margin above the ground surface the first band starts at depth 0, not at the frame
  const TPlotMapping margins(area, {{0, 1000}, {-5, 105}}, true);
  const std::vector<TLayerBand> framed = LayerBands(plot, margins, column);
  ASSERT_EQ(framed.size(), 3u);
  EXPECT_EQ(framed[0].Top, margins.Py(0));
  EXPECT_GT(framed[0].Top, column.Top);
}

// ---------------------------------------------------------------------------------------------------
// Markers

TEST(Markers, ShapesAndVertexAngles) {
  const std::vector<TOffset> triangle = MarkerVertices(1, 10);
  ASSERT_EQ(triangle.size(), 3u);
  EXPECT_NEAR(triangle[0].dx, -10, 1e-12);  // 180 degrees
  EXPECT_NEAR(triangle[0].dy, 0, 1e-12);
  EXPECT_NEAR(triangle[1].dx, 5, 1e-12);  // 300 degrees: below right on the screen
  EXPECT_NEAR(triangle[1].dy, 10 * std::sin(std::numbers::pi / 3), 1e-12);
  const std::vector<TOffset> square = MarkerVertices(2, 10);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_NEAR(square[0].dx, 10 / std::numbers::sqrt2, 1e-12);
  EXPECT_NEAR(square[0].dy, -10 / std::numbers::sqrt2, 1e-12);
  const std::vector<TOffset> pentagon = MarkerVertices(5, 10);
  ASSERT_EQ(pentagon.size(), 5u);
  EXPECT_NEAR(pentagon[0].dx, 10, 1e-12);
  EXPECT_EQ(MarkerVertices(10, 1).size(), 10u);
}

}  // namespace
}  // namespace torva::frontend
