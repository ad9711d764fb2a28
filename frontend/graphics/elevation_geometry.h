// The geometry of the elevation view: the pile drawn to scale against the soil layers of the project,
// as plain numbers that the view paints and prints and that tests check without a display.
//
// Depths are in the project's length unit (ft | m), measured downward from the ground surface; x is
// measured across the pile from its axis in the same unit. On screen one unit of length has the same
// number of pixels both ways; on the printed page the profile from the pile head to the bottom of the
// last layer fills the middle 80 % of the page's height.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "graphics/plot_layout.h"
#include "vocabulary/codes.h"

namespace torva::frontend {

class TProject;
struct TProgramData;

// One soil layer: its soil type (none for a code that is no soil type) and the depths of its top and
// bottom.
struct TElevationLayer {
  std::optional<torva::SoilType> SoilType = torva::SoilType::Sand;
  double Top = 0;
  double Bottom = 0;
};

// What the view draws of the project.
struct TElevation {
  double PileWidth = 0;    // ft | m
  double Stickup = 0;      // length of pile above the ground surface, ft | m
  double TotalLength = 0;  // ft | m
  double TaperAngle = 0;   // degrees, each side
  std::vector<TElevationLayer> Layers;  // top to bottom; each layer's top is the bottom of the one above
};

// The pile's width in the depths' unit: the outer diameter, or a quarter of the perimeter when the
// diameter is below 0.0001 (a noncircular pile is drawn as the square of the same perimeter); in to ft
// (/ 12) or mm to m (/ 1000).
double ElevationPileWidth(const TProgramData& data);
TElevation ElevationOf(const TProject& project);

struct TWorldPoint {
  double X = 0;
  double Depth = 0;
  friend bool operator==(const TWorldPoint&, const TWorldPoint&) = default;
};

// The pile's outline: head left, head right, tip left, tip right. The head spans -w/2 .. w/2 at depth
// -Stickup, the tip lies at TotalLength - Stickup with each side moved inward by
// TotalLength * tan(TaperAngle).
std::array<TWorldPoint, 4> PileOutline(const TElevation& elevation);

// The part of the world the view shows: x from XMin to XMax, depth from YMin to YMax.
struct TWorldWindow {
  double XMin = -10;
  double XMax = 10;
  double YMin = 0;
  double YMax = 10;
};

// The world window of a view that has just become active: the outline's extent together with x = 0
// and depth 0, deepened to the bottom of the last layer, and then enlarged by 5 % all round. None
// when the project has no soil layers (the view keeps the window it had).
std::optional<TWorldWindow> ActivationWindow(const TElevation& elevation);

// The ratio r of the client area's proportions to the world window's: (width / height) /
// ((XMax - XMin) / (YMax - YMin)); 1 when the window has no extent either way.
double AspectRatio(const TWorldWindow& window, int clientWidth, int clientHeight);

// The window widened so that one unit of length has the same pixel size both ways on a client area of
// the given size: x multiplied by r when r >= 1, depth divided by r otherwise. None when the scale is
// undefined: a client area without width or height, or a window so large that the arithmetic
// overflows.
std::optional<TWorldWindow> IsotropicWindow(const TWorldWindow& window, int clientWidth, int clientHeight);

// World to pixel and back on a client area (depth grows downward). An axis without extent maps every
// value to pixel 0.
struct TElevationMapping {
  TWorldWindow Window;
  int Width = 0;
  int Height = 0;
  TPixelPoint ToPixel(double x, double depth) const;
  int Row(double depth) const;
  double DepthAt(int row) const;
};

// "depth= " top " - " bottom "; Sand" (or "; Clay", "; Silt"), depths in shortest decimal form.
std::string LayerLabel(const TElevationLayer& layer);

// The view's caption while the mouse is over it: "  Depth: " and the depth with one decimal.
std::string DepthReadout(double depth);

// ---------------------------------------------------------------------------------------------------
// The printed page

// Why the profile cannot be printed (its scale would be undefined): the project has no soil layers,
// the pile has no length, or the profile from the pile head to the last layer's bottom has no height.
// None when it can.
std::optional<std::string> PrintRefusal(const TElevation& elevation);

struct TPixelLine {
  TPixelPoint From;
  TPixelPoint To;
};

// A label: its left edge and the row of its layer's top; the text is drawn one text height lower.
struct TPrintedLabel {
  TPixelPoint At;
  std::string Text;
};

// The page drawing on a printable area of W x H pixels, with S = 0.8 H / (depth of the last layer's
// bottom + stick-up) pixels per unit of depth and row(d) = round((d + stick-up) S + 0.1 H): the pile
// head at 10 % and the last layer's bottom at 90 % of the height.
struct TPrintedProfile {
  TPixelRect Background;             // 0.1 W .. 0.9 W by 0.1 H .. 0.9 H
  std::vector<TPixelLine> Lines;     // the ground line, its hatch strokes and each layer's bottom line
  std::vector<TPrintedLabel> Labels; // one per layer
  TPixelRect Pile;                   // the pile as a bar of constant width from head to tip (untapered)
};

// Lines on the page are this many pixels wide.
inline constexpr int kPrintedLineWidth = 12;

// The page of an elevation that PrintRefusal accepts.
TPrintedProfile PrintedProfile(const TElevation& elevation, int pageWidth, int pageHeight);

}  // namespace torva::frontend
