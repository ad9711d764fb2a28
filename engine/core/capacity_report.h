// Capacity against penetration in the report (one table per method) and in the plot data file (the
// header line and one curve per method).
#pragma once

#include <string>
#include <vector>

#include "core/method_entry.h"
#include "vocabulary/methods.h"
#include "core/pile_geometry.h"
#include "core/report_header.h"
#include "core/slot_result.h"
#include "core/text_lines.h"
#include "core/units.h"

namespace torva::engine {

// Nodes (1-based) of the report's rows: 1, 1 + n, 1 + 2n, ... up to P.
std::vector<int> tabulatedNodes(int nodes, int printInterval);
// The report's rows plus, when the last of them is not the tip node P, node P.
std::vector<int> plotNodes(int nodes, int printInterval);


// The rows of every method's capacity table and curve: the plotted nodes, how many of them the report
// tabulates, and their depths as F7.2 fields, 7 columns a node. All methods share the pile's nodes, so
// the depth column is formatted once per pile instead of once per method.
struct CapacityRows {
  std::vector<int> nodes;
  std::size_t tabulated = 0;
  std::string depths;
};
CapacityRows capacityRows(const PileGeometry& pile, int printInterval);

// One method's capacity against penetration, in the report and in the plot data file, written line by
// line to each as it is made. Both show the same depth, skin friction, end bearing (or self weight)
// and total, formatted once for both.
// - `table`, the report's table: framed title, column heads (skin friction, end bearing or, in
//   tension, self weight, total) and one row per tabulated node. Non-finite values print as asterisks
//   and add a warning line after the table.
// - `curve`, the plot file's curve: depth, Qs, Qp (or self weight), total and unit side friction per
//   plotted node.
void writeCapacityBlocks(const TableStyle& banner, const SlotResult& slot, const CapacityRows& rows, bool tension,
                         const UnitLabels& labels, LineSink& table, LineSink& curve);

// The tip node's skin friction, tip resistance and total of the FHWA, USACE and revised Lambda
// methods side by side, for a table whose last row stops above the tip.
std::string combinedTipRow(const PileGeometry& pile, const SlotResult& fhwa, const SlotResult& usace,
                           const SlotResult& lambda);

// Below the revised Lambda table in compression: the rule and the bearing factor that give its tip.
Lines lambdaTipRuleLines();

// Header of the plot data file: curve count, rows per curve, unit system, design method.
std::string plotHeaderLine(int curves, int rowsPerCurve, UnitSystem units, MethodNumber designMethod);

}  // namespace torva::engine
