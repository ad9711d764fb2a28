#include "graphics/elevation_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "controls/evaluator.h"
#include "model/program_data.h"

namespace torva::frontend {

namespace {

// Pixel coordinates, rounded with halves to the even neighbour. A coordinate far off the page or the
// client area (a pile of absurd length) is held at a bound that the painter still takes, never
// converted out of range.
int Round(double x) {
  constexpr double kBound = 1e9;
  if (std::isnan(x)) return 0;
  return static_cast<int>(RoundHalfEven(std::clamp(x, -kBound, kBound)));
}

// Pi as the pile drawings of the program take it.
constexpr double kDrawingPi = 3.1416;

// The enlargement of the world window around the pile and the layers.
constexpr double kMargin = 1.05;

}  // namespace

double ElevationPileWidth(const TProgramData& data) {
  const double width = data.OuterDiameter < 0.0001 ? data.Perimeter / 4 : data.OuterDiameter;
  return width / (data.Units == UnitSystem::SI ? 1000 : 12);
}

TElevation ElevationOf(const TProject& project) {
  TElevation e;
  e.PileWidth = ElevationPileWidth(project.Data);
  e.Stickup = static_cast<double>(project.Data.StickupLength);
  e.TotalLength = static_cast<double>(project.Data.TotalLength);
  e.TaperAngle = static_cast<double>(project.Data.TaperAngle);
  const TGridTable& layers = project.SoilLayers();
  double top = 0;
  for (int i = 0; i < layers.RowCount(); ++i) {
    const double bottom = static_cast<double>(layers.Column(layer_col::Bottom).GetFloat(i));
    e.Layers.push_back({LayerSoilType(layers, i), top, bottom});
    top = bottom;
  }
  return e;
}

std::array<TWorldPoint, 4> PileOutline(const TElevation& e) {
  const double half = e.PileWidth / 2;
  const double inward = e.TotalLength * std::tan(e.TaperAngle * kDrawingPi / 180);
  const double head = -e.Stickup;
  const double tip = e.TotalLength - e.Stickup;
  return {{{-half, head}, {half, head}, {-half + inward, tip}, {half - inward, tip}}};
}

std::optional<TWorldWindow> ActivationWindow(const TElevation& e) {
  if (e.Layers.empty()) return std::nullopt;
  TWorldWindow w{0, 0, 0, 0};
  for (const TWorldPoint& p : PileOutline(e)) {
    w.XMin = std::min(w.XMin, p.X);
    w.XMax = std::max(w.XMax, p.X);
    w.YMin = std::min(w.YMin, p.Depth);
    w.YMax = std::max(w.YMax, p.Depth);
  }
  w.YMax = std::max(w.YMax, e.Layers.back().Bottom);
  w.XMin *= kMargin;
  w.XMax *= kMargin;
  w.YMin *= kMargin;
  w.YMax *= kMargin;
  return w;
}

double AspectRatio(const TWorldWindow& w, int clientWidth, int clientHeight) {
  if (w.XMax == w.XMin || w.YMax == w.YMin) return 1;
  return (static_cast<double>(clientWidth) / clientHeight) / ((w.XMax - w.XMin) / (w.YMax - w.YMin));
}

std::optional<TWorldWindow> IsotropicWindow(const TWorldWindow& window, int clientWidth, int clientHeight) {
  if (clientWidth <= 0 || clientHeight <= 0) return std::nullopt;
  const double r = AspectRatio(window, clientWidth, clientHeight);
  TWorldWindow w = window;
  if (r >= 1) {
    w.XMin *= r;
    w.XMax *= r;
  } else {
    w.YMin /= r;
    w.YMax /= r;
  }
  for (const double v : {r, w.XMin, w.XMax, w.YMin, w.YMax, w.XMax - w.XMin, w.YMax - w.YMin}) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  return w;
}

TPixelPoint TElevationMapping::ToPixel(double x, double depth) const {
  const double span = Window.XMax - Window.XMin;
  return {span == 0 ? 0 : Round(Width * (x - Window.XMin) / span), Row(depth)};
}

int TElevationMapping::Row(double depth) const {
  const double span = Window.YMax - Window.YMin;
  return span == 0 ? 0 : Round(Height * (depth - Window.YMin) / span);
}

double TElevationMapping::DepthAt(int row) const {
  if (Height <= 0) return Window.YMin;
  return static_cast<double>(row) / Height * (Window.YMax - Window.YMin) + Window.YMin;
}

std::string LayerLabel(const TElevationLayer& layer) {
  const char* name = layer.SoilType == SoilType::Clay ? "Clay" : layer.SoilType == SoilType::Silt ? "Silt" : "Sand";
  return "depth= " + ShortestNumberText(layer.Top) + " - " + ShortestNumberText(layer.Bottom) + "; " + name;
}

std::string DepthReadout(double depth) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, depth, std::chars_format::fixed, 1);
  return "  Depth: " + std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}

// ---------------------------------------------------------------------------------------------------
// The printed page

std::optional<std::string> PrintRefusal(const TElevation& e) {
  const std::string prefix = "The soil profile cannot be printed: ";
  if (e.Layers.empty()) return prefix + "the project has no soil layers.";
  if (!(e.TotalLength > 0)) return prefix + "the pile's total length is zero.";
  const double height = e.Layers.back().Bottom + e.Stickup;
  if (!(height > 0) || !std::isfinite(height))
    return prefix + "the profile from the pile head to the bottom of the last layer has no height.";
  return std::nullopt;
}

TPrintedProfile PrintedProfile(const TElevation& e, int pageWidth, int pageHeight) {
  const double W = pageWidth;
  const double H = pageHeight;
  const double S = 0.8 * H / (e.Layers.back().Bottom + e.Stickup);
  const auto row = [&](double depth) { return Round((depth + e.Stickup) * S + 0.1 * H); };
  const int left = Round(0.1 * W);
  const int right = Round(0.9 * W);

  TPrintedProfile page;
  page.Background = {left, Round(0.1 * H), right, Round(0.9 * H)};
  const int ground = row(0);
  page.Lines.push_back({{left, ground}, {right, ground}});
  const int step = Round(0.02 * H);
  for (int j = 1; j <= 10; ++j) {
    page.Lines.push_back({{Round(0.35 * H) + j * step, ground}, {Round(0.37 * H) + j * step, ground + Round(0.015 * H)}});
  }
  for (const TElevationLayer& layer : e.Layers) {
    const int bottom = row(layer.Bottom);
    page.Lines.push_back({{left, bottom}, {right, bottom}});
    page.Labels.push_back({{Round(0.15 * H), row(layer.Top)}, LayerLabel(layer)});
  }
  // The pile is printed untapered: a bar of the head's width from the head row to the tip row.
  const int centre = Round(0.5 * W);
  const int tip = Round(e.TotalLength * S + 0.1 * H);
  const int height = Round(e.TotalLength * S);
  const int half = Round(e.PileWidth * S / 2);
  page.Pile = {centre - half, tip - height, centre + half, tip};
  return page;
}

}  // namespace torva::frontend
