// The geometry of a plot, without any drawing: axis ranges rounded to whole steps, the pixel layout of
// captions, tick labels, plot area and soil-layer column, the world-to-pixel mapping (depth growing
// downward when the x axis is on top), tick steps, label texts, zoom ranges, the legend's place and the
// soil-layer bands. The painter, the plot window, the printout and the saved bitmap all use these, each
// with its own client size and pixels per inch.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/plot_data.h"

namespace torva::frontend {

// ---------------------------------------------------------------------------------------------------
// Axis ranges

struct TAxisRange {
  long double Min = 0;
  long double Max = 1;
  long double Span() const { return Max - Min; }
  friend bool operator==(const TAxisRange&, const TAxisRange&) = default;
};

struct TPlotRanges {
  TAxisRange X;
  TAxisRange Y;
  friend bool operator==(const TPlotRanges&, const TPlotRanges&) = default;
};

// An axis range widened to whole rounding steps. A range of zero width is first widened by 0.01 each
// way. With R = max - min the step is s = 10^floor(log10 R), divided by 10 when R's leading digits are
// below 3 (R / 10^floor(log10 R) < 3); then min = s * (min / s rounded away from zero) and likewise max.
// A quotient within a few parts in 10^12 of a whole number counts as that number, so 0..2.5 stays
// 0..2.5 instead of growing by one step through binary rounding. Empty when the step is 0 or not finite
// (a range too small, too large or not a number).
//   0..97 -> 0..100 (s = 10)    0..2.5 -> 0..2.5 (s = 0.1)    -37..12 -> -40..20 (s = 10)
std::optional<TAxisRange> RoundedAxisRange(long double min, long double max);

// The full ranges of a plot: over every point of every curve, each range starting from 0 so that it
// holds 0, then rounded as above. Empty when either axis cannot be rounded.
std::optional<TPlotRanges> FullRanges(const TPlotData& data);

// The margin left beyond each end of an axis, as a fraction of the rounded range, so that no curve runs
// along the frame: a capacity curve ending at the pile tip, a curve starting at zero load.
inline constexpr long double kAxisMargin = 0.03L;

// The ranges a plot window shows in full (and the limit of its zoom), and that printouts and saved
// pictures show: the full ranges widened by kAxisMargin of their span at both ends. Tick marks stay on
// the round values of the full ranges. Empty when the full ranges are.
//   0..80 -> -2.4..82.4
std::optional<TPlotRanges> ShownRanges(const TPlotData& data);

// ---------------------------------------------------------------------------------------------------
// Pixel layout

struct TPixelPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPixelPoint&, const TPixelPoint&) = default;
};

struct TPixelSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TPixelSize&, const TPixelSize&) = default;
};

// A rectangle from (Left, Top) to (Right, Bottom), edges included.
struct TPixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(TPixelPoint p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }
  TPixelPoint Clamp(TPixelPoint p) const;
  friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

struct TLayoutInput {
  int ClientWidth = 0;
  int ClientHeight = 0;
  int TextHeight = 0;  // height of the caption font at the plot's text size, pixels
  int Dpi = 96;        // pixels per inch of the device
  bool XOnTop = true;
  bool LayerColumn = false;  // the soil-layer column is shown
  bool HasTitle = false;
  bool TitleOnTop = true;
  bool Printing = false;  // a title takes a quarter inch at the top or half an inch at the bottom
};

// Where everything goes, in device pixels (th = text height, all divisions whole-number):
//   plot area left = 2 th + dpi/8 + th/8, right = width - dpi/4 - th/2;
//   x axis on top: top = 2 th + dpi/8 + th/8, bottom = height - dpi/4 - th/2;
//   x axis at the bottom: top = th/2 + dpi/4, bottom = height - 2 th - dpi/8 - th/8;
//   a soil-layer column takes one inch off the right and spans from the new right + dpi/5 to the old
//   right edge; a title on top moves the top down by th/8 + th, one at the bottom moves the bottom up
//   by th (printing: a quarter inch and half an inch).
struct TPlotLayout {
  TPixelRect Client;
  TPixelRect Area;        // the plot area inside its frame
  bool HasColumn = false;
  TPixelRect Column;      // the soil-layer column, when HasColumn
  bool Drawable = false;  // the area is at least one inch each way; otherwise only the background is painted
  int TextHeight = 0;
  int Dpi = 96;
  bool XOnTop = true;
  int TitleTop = 0;     // top of the graph title's line
  int XCaptionTop = 0;  // top of the x caption's line
  int XLabelTop = 0;    // top of the x tick labels' line
  int YCaptionLeft = 0; // left edge of the rotated y caption's column
  int YLabelRight = 0;  // right edge of the rotated y tick labels' column
  int TickLength = 0;   // tick marks, dpi/16 inward from the axis edge
};

TPlotLayout ComputeLayout(const TLayoutInput& input);

// ---------------------------------------------------------------------------------------------------
// World to pixel

// px = left + round((x - xmin) / (xmax - xmin) * (right - left)); with the x axis on top
// py = top + round((y - ymin) / (ymax - ymin) * (bottom - top)), otherwise py = bottom - the same amount.
// Pixels far outside the area (more than 10^8 away) are held at that distance.
class TPlotMapping {
 public:
  TPlotMapping(const TPixelRect& area, const TPlotRanges& view, bool xOnTop);
  int Px(long double x) const;
  int Py(long double y) const;
  TPixelPoint ToPixel(const TFloatPoint& p) const { return {Px(p.x), Py(p.y)}; }
  // The inverse mapping, for the mouse.
  long double X(int px) const;
  long double Y(int py) const;
  const TPixelRect& Area() const { return area_; }
  const TPlotRanges& View() const { return view_; }

 private:
  TPixelRect area_;
  TPlotRanges view_;
  bool xOnTop_;
  double xScale_;  // pixels per unit
  double yScale_;
};

// ---------------------------------------------------------------------------------------------------
// Ticks and labels

// The major tick step of an axis of `axisLength` pixels showing `span`: n = axisLength / (6 th) ticks
// (none, step 0, when n is 0); raw = span / n; g = 10^floor(log10 raw); d = trunc(raw / g); the step is
// g for d < 2, 2g for d 2..4, 5g for d 5..8, 10g for d 9 or 10. Minor ticks are a fifth of it.
long double MajorTickStep(long double span, int axisLength, int textHeight);

// The next coarser step of the 1-2-5 sequence: 1 -> 2 -> 5 -> 10 times the same power of ten.
long double NextTickStep(long double step);

// The major step at which the labels do not run into each other: starting from `majorStep`, the
// step is made coarser (1-2-5) until the distance between labels, in pixels, is at least the widest
// major label plus `gap`. `labelWidth` gives a label's pixel length along the axis.
long double FitTickStep(const TAxisRange& range, long double majorStep, int axisLength, int gap,
                        const std::function<int(long double)>& labelWidth);

// Where a label of length `length` centred on `centre` goes so that it stays between `low` and
// `high`: its start (the lower end), moved inward at the ends of the axis.
int LabelStart(int centre, int length, int low, int high);

struct TTick {
  long double Value = 0;
  bool Major = false;  // every fifth minor tick (anchored at 0): grid line and label
};

// Every multiple of the minor step (majorStep / 5) inside the range, with the major ones marked.
// Empty for a step of 0 or one giving more than 10000 ticks.
std::vector<TTick> AxisTicks(const TAxisRange& range, long double majorStep);

// General number text with `precision` significant digits: positional when the rounded value is 0 or
// at least 0.00001 in magnitude and has no more integer digits than `precision`, otherwise a mantissa,
// "E", a "-" for a negative exponent and at least `minExponentDigits` exponent digits. Trailing zeros
// are dropped. "." always.  FormatGeneral(12345, 4, 2) == "1.235E04", FormatGeneral(2E-6, 4, 2) == "2E-06".
std::string FormatGeneral(long double value, int precision, int minExponentDigits);

// A tick label: 4 significant digits, at least 2 exponent digits.
inline std::string TickLabel(long double value) { return FormatGeneral(value, 4, 2); }

// The read-out under the plot while the mouse moves over it: each axis caption (with its unit) and the
// value under the mouse with 5 significant digits, "X" and "Y" standing in for missing captions.
//   "Total Capacity (kips): 1234.6    Depth (ft): 45.25"
std::string CoordinateReadout(std::string_view xCaption, long double x, std::string_view yCaption, long double y);

// ---------------------------------------------------------------------------------------------------
// Zoom

// The deepest zoom: a view spans at least a twentieth of the full range.
inline constexpr int kMaxZoomFactor = 20;

// The range of a zoom box from a to b: its span, widened to a twentieth of the full range around the
// box's centre when narrower, and shifted back inside the full range when it crosses an end.
TAxisRange ZoomIn(const TAxisRange& full, long double a, long double b);

// One step out around `at`: twice the current span but at most the full range, centred on `at` and
// shifted to stay inside the full range.
TAxisRange ZoomOut(const TAxisRange& full, const TAxisRange& current, long double at);

// ---------------------------------------------------------------------------------------------------
// Legend

// The legend's top-left corner moved so that the whole box stays inside the client area (the top-left
// corner wins when the box is larger than the client area).
TPixelPoint ClampLegend(TPixelPoint topLeft, TPixelSize size, const TPixelRect& client);

// The first place of the legend: the lower right corner of the plot area, `inset` pixels inside it.
// When a curve (a polyline in pixels) crosses the box there, the lower left, upper right and upper
// left corners are tried in turn and the first one clear of every curve is taken; when none is clear,
// the corner crossed by the fewest curve segments. The result is kept inside the client area.
TPixelPoint PlaceLegend(const TPixelRect& area, TPixelSize size, const TPixelRect& client, int inset,
                        const std::vector<std::vector<TPixelPoint>>& curves);

// The legend entry (0-based) under the point, -1 when the point is outside the entries. The entries
// are `itemHeight` pixels high, starting `border` pixels below the legend's top.
int LegendEntryAt(TPixelPoint legendTopLeft, TPixelSize size, int border, int itemHeight, int count, TPixelPoint at);

// A legend position carried over to another client area of another size, proportionally.
TPixelPoint ScaleLegendPosition(TPixelPoint topLeft, const TPixelRect& from, const TPixelRect& to);

// The window legend's place carried over to a legend box of another size on another device (a printer
// page, a bitmap). A legend lying inside the plot area keeps its relative place within the room it has
// there (the area less the legend's size and an inset on each side), so that a legend in a corner of
// the plot goes to the same corner of the other plot; any other legend is placed proportionally on the
// client area. Either way the box is kept inside the client area.
TPixelPoint CarryLegend(TPixelPoint topLeft, TPixelSize size, const TPlotLayout& from, int fromInset,
                        TPixelSize toSize, const TPlotLayout& to, int toInset);

// ---------------------------------------------------------------------------------------------------
// Soil-layer column

struct TLayerBand {
  int Top = 0;
  int Bottom = 0;
  int Code = 0;  // fill: 1 clay pattern, 7 sand pattern, 2 forward diagonal, 3 cross, 4 diagonal cross,
                 // 6 vertical hatch, anything else plain
  std::string Name;
};

// One band per layer line that has a point: from the previous layer's bottom (the ground surface, depth
// 0, for the first) to the mapped depth of its own point, clipped to the column; bands left empty by
// the clipping are dropped.
std::vector<TLayerBand> LayerBands(const TPlotData& data, const TPlotMapping& mapping, const TPixelRect& column);

// ---------------------------------------------------------------------------------------------------
// Title block of a printed page

struct TTitleBlockField {
  std::string Label;
  std::string Value;
};

// The title block along the foot of a printed plot: rows of fields, each row shared equally by its
// fields: the project's title alone; the job number, the designer and the date of printing; the plot's
// name and the program with its version.
inline constexpr int kTitleBlockRows = 3;
using TTitleBlock = std::array<std::vector<TTitleBlockField>, kTitleBlockRows>;
TTitleBlock TitleBlockFields(const TPlotData& data, std::string_view date);

// ---------------------------------------------------------------------------------------------------
// Markers

struct TOffset {
  double dx = 0;
  double dy = 0;  // screen offsets, y growing downward
};

// The vertices of marker `shape` (1..10) of the given radius: 1 a triangle with vertices at 180, 300
// and 60 degrees; 2 a square with vertices at 45, 135, 225 and 315 degrees; k >= 3 a regular k-gon
// starting at 0 degrees. Angles count anticlockwise from the positive x axis.
std::vector<TOffset> MarkerVertices(int shape, double radius);

}  // namespace torva::frontend
