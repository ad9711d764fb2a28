// The result plots: what one plot holds as plain data, and the one table of the plots the main window
// shows, in the order of its Graphics menu. A row gives a plot's component name, window caption, menu
// entry, axes and when it has something to show; result loading builds the plots from the rows and the
// main window its plot components, menu entries and their enabling.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torva::frontend {

struct TResultPoint {
  long double x = 0;
  long double y = 0;
};

// A curve, or a soil-layer line (one point: x the layer's fill code, y its bottom depth). An empty
// name leaves the plot to show its default name ("Curve #" and the curve's number).
struct TResultCurve {
  std::string Name;
  std::vector<TResultPoint> Points;
};

// The project a result plot belongs to: what the title block of its printout shows and where its
// print file goes.
struct TResultOwner {
  std::string Title;      // the project's one-line description
  std::string JobNumber;
  std::string Designer;
  std::string File;       // the project file's path
  std::string Program;    // program name and version
};

// One result plot as plain data. Axis unit fields hold unit codes ("F1", "L2", "F/L^2" ...), turned
// into unit names by the plot for `Units`.
struct TResultPlot {
  std::string Name;     // the main window's component name, e.g. "pltUSkin"
  std::string Caption;  // window caption
  std::string Title;    // the graph title the plot starts from
  TResultOwner Owner;
  std::string XCaption;
  std::string XUnits;
  std::string YCaption;
  std::string YUnits;
  bool XOnTop = true;  // x axis along the top and depth growing downward
  int Units = 1;       // 1 English, 2 S.I.
  std::vector<TResultCurve> Curves;
  std::vector<TResultCurve> Layers;
};

// The plots, in the order of the table below.
enum class TResultPlotId { USkin, Skin, Tip, Total, Load, Combine, Axial, Qw, TzCurves, ExtraTz };

// What a plot's vertical axis shows.
enum class TPlotAxis {
  Depth,         // depth growing downward, the x axis along the top; the row's y caption
  HeadMovement,  // settlement of the pile head ("Uplift" in tension), the x axis on top in compression
  TipMovement,   // movement of the pile tip, the x axis on top in compression
  LoadTransfer,  // a t-z curve: the x axis at the bottom; the row's y caption
};

struct TResultPlotRow {
  TResultPlotId Id;
  const char* Name;      // component name
  const char* Caption;   // window caption
  const char* MenuText;  // Graphics menu entry, "&" before the access key
  bool MenuGroupEnd;     // a separator follows the entry in the menu
  const char* XCaption;
  const char* XUnits;
  TPlotAxis Axis;
  const char* YCaption;  // for Depth and LoadTransfer
  const char* YUnits;
  bool ShowsLayers;      // the soil layers are drawn across the plot
  bool InTension;        // the plot has results when the load is a tension
  bool NeedsExtraTz;     // the plot has results only when the project asks for extra t-z curves
};

// clang-format off
inline constexpr auto kResultPlots = std::to_array<TResultPlotRow>({
    {TResultPlotId::USkin, "pltUSkin", "Unit Skin Friction vs Depth", "Unit Skin Friction vs Depth", false,
     "Unit Skin Friction", "F1/L2^2", TPlotAxis::Depth, "Depth", "L2", true, true, false},
    {TResultPlotId::Skin, "pltSkin", "Accumulated Skin Friction vs Depth", "Accumulated &Skin Friction vs Depth", false,
     "Accumulated Skin Friction ", "F1", TPlotAxis::Depth, "Depth ", "L2", true, true, false},
    {TResultPlotId::Tip, "pltTip", "Tip Resistance vs Depth", "&Tip Resistance vs Depth", false,
     "Tip Resistance ", "F1", TPlotAxis::Depth, "Depth ", "L2", true, false, false},
    {TResultPlotId::Total, "pltTotal", "Total Capacity vs Depth", "Total &Capacity vs Depth", false,
     "Total Capacity ", "F1", TPlotAxis::Depth, "Depth ", "L2", true, true, false},
    {TResultPlotId::Load, "pltLoad", "Load Distribution", "Load &Distribution", false,
     "Axial Load ", "F1", TPlotAxis::Depth, "Depth ", "L2", true, true, false},
    {TResultPlotId::Combine, "pltCombine", "Combine Plot", "Combined &Plot", true,
     "Axial Capacity", "F1", TPlotAxis::Depth, "Depth", "L2", true, true, false},
    {TResultPlotId::Axial, "pltAxial", "Axial Load vs Settlement", "&Axial Load vs Settlement", false,
     "Axial Load ", "F1", TPlotAxis::HeadMovement, "", "", false, true, false},
    {TResultPlotId::Qw, "PltQw", "Internally-Generated Q-w Curve", "Internally-Generated Q-w Curve", true,
     "Tip Resistance, Q", "F1", TPlotAxis::TipMovement, "", "", false, false, false},
    {TResultPlotId::TzCurves, "pltTZcurves", "Internally-Generated t-z Curves", "Internally-Generated t-z Curves", false,
     "Displacement, z", "L", TPlotAxis::LoadTransfer, "Unit Load Transfer, t", "F/L^2", false, true, false},
    {TResultPlotId::ExtraTz, "PltExtraTZ", "Extra t-z curves at User Specified Depths",
     "Extra t-z curves at User Specified Depths", false,
     "Displacement, z", "L", TPlotAxis::LoadTransfer, "Unit Load Transfer, t", "F/L^2", false, true, true},
});
// clang-format on

inline constexpr int kResultPlotCount = static_cast<int>(kResultPlots.size());

constexpr bool RowsInIdOrder() {
  for (int i = 0; i < kResultPlotCount; ++i) {
    if (static_cast<int>(kResultPlots[static_cast<std::size_t>(i)].Id) != i) return false;
  }
  return true;
}
static_assert(RowsInIdOrder(), "a plot's row stands at the index of its identifier");

constexpr const TResultPlotRow& ResultPlotRow(TResultPlotId plot) {
  return kResultPlots[static_cast<std::size_t>(plot)];
}

// The main window's component name of a plot ("pltUSkin", ... "PltExtraTZ").
constexpr const char* ResultPlotName(TResultPlotId plot) { return ResultPlotRow(plot).Name; }

}  // namespace torva::frontend
