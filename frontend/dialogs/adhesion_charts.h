// Tomlinson's adhesion charts as the adhesion chart window shows them: the engine's own chart tables
// (adhesion factor α against the undrained shear strength su, one curve per penetration ratio L/b)
// turned into plot data in the project's unit system, without any drawing.
#pragma once

#include <optional>

#include "graphics/plot_data.h"
#include "graphics/plot_layout.h"

namespace torva::frontend {

// The three charts, numbered as a clay layer's adhesion method chooses them (1 A, 2 B, 3 C):
//   A  stiff clay under sands or sandy gravels,
//   B  stiff clay under soft clays or silts,
//   C  stiff clay without overlying strata.
enum class TAdhesionGraph { A = 1, B = 2, C = 3 };

// The chart an adhesion method code chooses; none for 0 (the adhesion factor estimated by the program)
// and for any other code.
std::optional<TAdhesionGraph> AdhesionGraphOf(int adhesionMethod);

// "A", "B" or "C".
char AdhesionGraphLetter(TAdhesionGraph graph);

// kPa in one ksf: the charts' su (kips/ft²) in the S.I. stress unit (kN/m²).
inline constexpr long double kKpaPerKsf = 47.88L;

// One chart as plot data: x the undrained shear strength su in kips/ft^2 (English) or kN/m^2 (S.I.),
// y the adhesion factor α; one curve per penetration ratio, named "L/b ≤ 10" for the first (which the
// engine also reads for smaller ratios), "L/b ≥ 40" for the last (and larger ratios) and "L/b = 20"
// between; the title names the graph and its layering case. X axis at the bottom, legend shown.
TPlotData AdhesionChartPlot(TAdhesionGraph graph, UnitSystem units);

// The axes a chart is drawn on: su from 0 to the largest su rounded up to a whole step, α from 0 to
// 1.1 so that a curve at α = 1 stands clear of the frame.
TPlotRanges AdhesionChartRanges(const TPlotData& plot);

}  // namespace torva::frontend
