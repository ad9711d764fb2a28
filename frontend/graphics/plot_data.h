// The data of one result plot, without any drawing: the curves of (x, y) points, the soil-layer lines,
// the axis captions with their unit codes and the display settings the plot window reads (legend,
// markers, font size, line width, unit system, graph title).
//
// Every graph of the front end (capacity versus depth, load distribution, load-settlement, t-z and Q-w
// curves, the CPT profile) is one of these, held by a TGraphPlot component of the main window and filled
// from plain curve data; the plot window scales, draws and prints it, and the spreadsheet export reads it.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/codes.h"
#include "vocabulary/unit_system.h"

namespace torva::frontend {

// One point of a curve, in the plot's own units (depth in ft | m, load in kips | kN ...).
struct TFloatPoint {
  long double x = 0;
  long double y = 0;
};

// One curve, or one soil-layer line. A layer line has one point: x is the layer's fill code (1 clay,
// 7 sand, 0 silt) and y the depth of the layer's bottom.
struct TLine {
  std::vector<TFloatPoint> Points;
  double Value = 1;    // numbers the default name: the line's position + 1 when it is created
  std::string Name;    // empty: the plot's default name is shown
  bool Active = true;  // drawn
  bool Listed = true;  // appears in the legend and in the Plot menu
};

// A screen colour.
struct TRgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const TRgb&, const TRgb&) = default;
};

// Curve colours, taken by a curve's index and repeating after the last, so that a curve keeps its
// colour whichever other curves are hidden. Each stands out on white paper and on screen: its contrast
// against white (the relative-luminance ratio used for web text) is at least 3:1.
inline constexpr std::array<TRgb, 12> kCurveColours = {{
    {0, 0, 0},        // black
    {0, 0, 255},      // blue
    {200, 0, 0},      // red
    {0, 128, 0},      // green
    {128, 0, 128},    // purple
    {200, 100, 0},    // orange
    {0, 128, 128},    // teal
    {200, 0, 200},    // magenta
    {128, 64, 0},     // brown
    {0, 0, 128},      // navy
    {128, 128, 0},    // olive
    {96, 96, 96},     // dark grey
}};

// The colour of curve `index` (0-based).
TRgb CurveColour(int index);

// The marker shape (1..10) of curve `index` (0-based): 1 a triangle, 2 a square, k >= 3 a regular
// k-gon. Curves beyond the tenth repeat the shapes of the first ten.
int MarkerShape(int index);

// Unit codes of the axis unit names: a unit system's code in the project file, or the names as written.
inline constexpr int kUnitsAsWritten = 3;

// A unit code turned into unit names. English: F2 tons, F1 kips, a lone F lbs, L2 ft, L1 in, a lone
// L in. S.I.: F2, F1 and F kN, L2 m, L1 mm, a lone L m. The force codes are looked at first: when the
// text holds "F2" only F2 is replaced (every occurrence), else "F1", else every "F"; the length codes
// after that the same way with L2, L1, L. Unit system 3 (and any other) leaves the text unchanged.
//   "F1/L2^2" -> "kips/ft^2" (English), "kN/m^2" (S.I.).
std::string AxisUnitNames(std::string_view code, int units);

// An axis caption: the caption, and when there is a unit code, " (", its unit names and ")". Trailing
// blanks of the caption are dropped before the unit so that "Total Capacity " reads "Total Capacity
// (kips)".
std::string AxisCaption(std::string_view caption, std::string_view unitCode, int units);

// The shortest decimal text that reads back as the same double: 1 -> "1", 2.5 -> "2.5".
std::string ShortestNumberText(double value);

// The project a plot belongs to, for the title block of its printout and the name of its print file.
struct TPlotOwner {
  std::string Title;      // the project's one-line description
  std::string JobNumber;
  std::string Designer;
  std::string File;       // the project file's path; empty when the plot belongs to no saved project
  std::string Program;    // program name and version
};

// Curves listed when a window is opened while the plot's limit switch is on.
inline constexpr int kListedCurveLimit = 20;

// The plot component's data and settings.
class TPlotData {
 public:
  // Published settings, with their defaults.
  std::string CurveName = "Curve #";  // prefix of the default curve name
  std::string Caption;                // the plot's name: window caption and print job title
  bool ShowLegend = true;
  bool ShowLayers = false;            // soil-layer column
  bool ShowWall = false;              // wall overlay (kept, never drawn: no plot turns it on)
  bool ShowThree = false;             // three-panel layout (kept, never drawn: no plot turns it on)
  bool ShowFontWidth = true;          // the window offers the Font Size and Line Width menus
  int WallLineCount = 0;
  int Markers = 1;     // 0 no markers; n a marker on the first point and on every n-th point
  int SizeFont = 10;   // text size in tenths of the base font (10, 15, 20, 25, 30, 40)
  int LegendFont = 11; // base legend font size, points
  int WidthLine = 1;   // curve pen width multiplier (1, 2, 4, 6, 10)
  std::string XCaption;
  std::string XUnits;  // unit code of the x axis, e.g. "F1"
  bool XOnTop = true;  // x axis along the top, y growing downward (depth plots); else x at the bottom
  std::string YCaption;
  std::string YUnits;

  // Graph title, drawn at the top (TitleOnTop) or at the bottom of the window when not empty.
  std::string Title;
  bool TitleOnTop = true;

  TPlotOwner Owner;

  // Limit switch: a window opened on more than kListedCurveLimit curves lists only the first ones.
  bool LimitListed = true;

  // Names shown for curves without a name of their own, by curve index.
  std::vector<std::string> SubstituteNames;

  // Called with the curve index and its display name when the window builds its legend; may change the
  // name.
  std::function<void(int, std::string&)> NameCallback;

  // Unit system of the axis unit names: 1 English, 2 S.I., 3 none; set values are clamped into 1..3.
  int Units() const { return units_; }
  void SetUnits(int units);

  // Curves. Added curves get the present point count (points at (0, 0)), Value = position + 1, no name,
  // active and listed; surplus curves are removed from the end. Negative counts count as 0.
  void SetCurveCount(int count);
  int CurveCount() const { return static_cast<int>(curves_.size()); }
  // Every curve gets `count` points: new points at (0, 0), surplus points removed from the end.
  void SetPointCount(int count);
  // The point count of the first curve (0 without curves).
  int PointCount() const;
  TLine& Curve(int i) { return curves_.at(static_cast<std::size_t>(i)); }
  const TLine& Curve(int i) const { return curves_.at(static_cast<std::size_t>(i)); }
  TFloatPoint& Point(int i, int j) { return Curve(i).Points.at(static_cast<std::size_t>(j)); }
  const TFloatPoint& Point(int i, int j) const { return Curve(i).Points.at(static_cast<std::size_t>(j)); }
  const std::vector<TLine>& Curves() const { return curves_; }

  // Soil-layer lines, sized the same way as the curves.
  void SetLayerCount(int count);
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  void SetLayerPointCount(int count);
  int LayerPointCount() const;
  TLine& Layer(int i) { return layers_.at(static_cast<std::size_t>(i)); }
  const TLine& Layer(int i) const { return layers_.at(static_cast<std::size_t>(i)); }
  TFloatPoint& LayerPoint(int i, int j) { return Layer(i).Points.at(static_cast<std::size_t>(j)); }
  const TFloatPoint& LayerPoint(int i, int j) const { return Layer(i).Points.at(static_cast<std::size_t>(j)); }
  const std::vector<TLine>& Layers() const { return layers_; }

  // The curve's name if set, else the substitute name of the same index if there is one, else
  // CurveName followed by the curve's value ("Curve #1", "Curve #2" ...).
  std::string DisplayName(int i) const;
  // The display name after the name callback: the text of the legend and of the Plot menu.
  std::string LegendName(int i) const;

  // Listing as a newly opened window sets it: every curve listed, or only the first kListedCurveLimit
  // when the limit switch is on.
  void ListForWindow();
  // Indexes of the listed curves, in curve order.
  std::vector<int> ListedCurves() const;

  // The axis captions with their unit names.
  std::string XAxisCaption() const { return AxisCaption(XCaption, XUnits, units_); }
  std::string YAxisCaption() const { return AxisCaption(YCaption, YUnits, units_); }

 private:
  int units_ = fileCode(UnitSystem::English);
  std::vector<TLine> curves_;
  std::vector<TLine> layers_;
};

// Fills a plot from a plain plot record such as the result loader's: any type with the text fields
// Caption, Title, XCaption, XUnits, YCaption, YUnits, the flag XOnTop, the unit system Units, the
// project fields of Owner (Title, JobNumber, Designer, File, Program), and the lists Curves and Layers
// whose entries carry a Name and Points with x and y. Curve and layer counts follow the record; each
// curve takes the record's name (empty: the default name) and points and is drawn. Everything the
// record describes belongs to its project and replaces what an earlier project left, the graph title
// (the record's, at the top) included; the style settings (legend, markers, font size, line width,
// soil-layer column) stay as the user set them.
template <class PlotRecord>
void FillPlot(TPlotData& plot, const PlotRecord& record) {
  plot.Caption = record.Caption;
  plot.Title = record.Title;
  plot.TitleOnTop = true;
  plot.Owner = {record.Owner.Title, record.Owner.JobNumber, record.Owner.Designer, record.Owner.File,
                record.Owner.Program};
  plot.XCaption = record.XCaption;
  plot.XUnits = record.XUnits;
  plot.YCaption = record.YCaption;
  plot.YUnits = record.YUnits;
  plot.XOnTop = record.XOnTop;
  plot.SetUnits(record.Units);
  const auto copyLines = [](const auto& source, auto&& setCount, auto&& line) {
    setCount(static_cast<int>(source.size()));
    for (std::size_t i = 0; i < source.size(); ++i) {
      TLine& target = line(static_cast<int>(i));
      target.Name = source[i].Name;
      target.Active = true;
      target.Points.clear();
      target.Points.reserve(source[i].Points.size());
      for (const auto& p : source[i].Points) target.Points.push_back({p.x, p.y});
    }
  };
  copyLines(
      record.Curves, [&](int n) { plot.SetCurveCount(n); }, [&](int i) -> TLine& { return plot.Curve(i); });
  copyLines(
      record.Layers, [&](int n) { plot.SetLayerCount(n); }, [&](int i) -> TLine& { return plot.Layer(i); });
}

}  // namespace torva::frontend
