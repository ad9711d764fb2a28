#include "dialogs/adhesion_charts.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "core/fhwa_adhesion_charts.h"

namespace torva::frontend {

namespace {

namespace chart = torva::engine::fhwa;

// The penetration ratios and curves of one chart, as the engine holds them.
struct TChartTables {
  std::span<const double> Ratios;
  std::span<const std::array<double, chart::kSu.size()>> Curves;
  const char* Case;
};

TChartTables TablesOf(TAdhesionGraph graph) {
  switch (graph) {
    case TAdhesionGraph::A:
      return {chart::kCase1Ratio, chart::kCase1, "stiff clay under sands or sandy gravels"};
    case TAdhesionGraph::B:
      return {chart::kCase2Ratio, chart::kCase2, "stiff clay under soft clays or silts"};
    case TAdhesionGraph::C:
      break;
  }
  return {chart::kCase3Ratio, chart::kCase3, "stiff clay without overlying strata"};
}

// "L/b ≤ 10" for the first ratio, "L/b ≥ 40" for the last, "L/b = 20" between.
std::string RatioName(std::span<const double> ratios, std::size_t i) {
  const char* relation = i == 0 ? " \u2264 " : i + 1 == ratios.size() ? " \u2265 " : " = ";
  return "L/b" + std::string(relation) + ShortestNumberText(ratios[i]);
}

}  // namespace

std::optional<TAdhesionGraph> AdhesionGraphOf(int adhesionMethod) {
  if (adhesionMethod < 1 || adhesionMethod > 3) return std::nullopt;
  return static_cast<TAdhesionGraph>(adhesionMethod);
}

char AdhesionGraphLetter(TAdhesionGraph graph) { return static_cast<char>('A' + static_cast<int>(graph) - 1); }

TPlotData AdhesionChartPlot(TAdhesionGraph graph, UnitSystem units) {
  const TChartTables tables = TablesOf(graph);
  const long double suFactor = units == UnitSystem::SI ? kKpaPerKsf : 1;
  TPlotData plot;
  plot.SetUnits(fileCode(units));
  plot.Title = std::string("Tomlinson Graph ") + AdhesionGraphLetter(graph) + ": " + tables.Case;
  plot.Caption = plot.Title;
  plot.XCaption = "Undrained Shear Strength, su";
  plot.XUnits = "F1/L2^2";
  plot.YCaption = "Adhesion Factor, \u03B1";
  plot.XOnTop = false;
  plot.SetCurveCount(static_cast<int>(tables.Curves.size()));
  plot.SetPointCount(static_cast<int>(chart::kSu.size()));
  for (std::size_t c = 0; c < tables.Curves.size(); ++c) {
    TLine& curve = plot.Curve(static_cast<int>(c));
    curve.Name = RatioName(tables.Ratios, c);
    for (std::size_t i = 0; i < chart::kSu.size(); ++i) {
      curve.Points[i] = {chart::kSu[i] * suFactor, tables.Curves[c][i]};
    }
  }
  plot.ListForWindow();
  return plot;
}

TPlotRanges AdhesionChartRanges(const TPlotData& plot) {
  TPlotRanges ranges = FullRanges(plot).value();
  ranges.Y = {0, 1.1L};
  return ranges;
}

}  // namespace torva::frontend
