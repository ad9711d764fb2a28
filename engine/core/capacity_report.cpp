#include "core/capacity_report.h"

#include <cmath>
#include <string_view>

#include "core/fixed_format.h"

namespace torva::engine {

using fields::A;
using fields::repeat;
using fields::X;

namespace {

// An Fw.d field of the capacity rows: w columns, d decimals.
struct FixedField {
  int w;
  int d;
  constexpr std::size_t columns() const { return static_cast<std::size_t>(w); }
};

// The fields of a capacity row: depth, skin friction, end bearing, total.
constexpr FixedField kDepth{7, 2}, kSkin{8, 1}, kTip{8, 1}, kTotal{9, 1};

}  // namespace

std::vector<int> tabulatedNodes(int nodes, int printInterval) {
  std::vector<int> rows;
  for (int j = 1; j <= nodes; j += printInterval) rows.push_back(j);
  return rows;
}

std::vector<int> plotNodes(int nodes, int printInterval) {
  std::vector<int> rows = tabulatedNodes(nodes, printInterval);
  if (rows.empty() || rows.back() != nodes) rows.push_back(nodes);
  return rows;
}

CapacityRows capacityRows(const PileGeometry& pile, int printInterval) {
  CapacityRows rows;
  // The plotted nodes are the tabulated ones, then the tip when the table stops above it.
  rows.nodes = plotNodes(pile.nodes, printInterval);
  rows.tabulated = tabulatedNodes(pile.nodes, printInterval).size();
  fields::FieldLine depth;
  rows.depths.reserve(rows.nodes.size() * kDepth.columns());
  for (const int j : rows.nodes) {
    depth.clear();
    rows.depths += depth.f(nodeDepth(pile, j), kDepth.w, kDepth.d).view();
  }
  return rows;
}

void writeCapacityBlocks(const TableStyle& style, const SlotResult& slot, const CapacityRows& rows, bool tension,
                         const UnitLabels& labels, LineSink& table, LineSink& curve) {
  const std::string frame = X(style.indent) + repeat("*", style.stars);
  for (const std::string& line : {std::string(), std::string(), std::string(), frame, X(style.indent) + style.title,
                                  frame, std::string()})
    table.line(line);
  if (tension) {
    table.line(X(10) + "   PILE       TOTAL SKIN       SELF      ULTIMATE");
    table.line(X(10) + "PENETRATION   FRICTION        WEIGHT     CAPACITY");
  } else {
    table.line(X(10) + "   PILE       TOTAL SKIN       END       ULTIMATE");
    table.line(X(10) + "PENETRATION   FRICTION       BEARING     CAPACITY");
  }
  table.line(X(10) + X(4) + A(labels.length, 3) + X(10) + A(labels.force, 3) + X(11) + A(labels.force, 3) + X(10) +
             A(labels.force, 3));

  bool finite = true;
  fields::FieldLine shared, row;
  for (std::size_t r = 0; r < rows.nodes.size(); ++r) {
    const std::size_t i = static_cast<std::size_t>(rows.nodes[r] - 1);
    // The depth made once, in `rows`; the other fields once for both rows.
    const std::string_view depth(rows.depths.data() + r * kDepth.columns(), kDepth.columns());
    shared.clear();
    // A blank between the fields, so that each stays in its own columns even when it fills them.
    constexpr int kGap = 1;
    shared.f(slot.skin[i], kSkin.w, kSkin.d).x(kGap).f(slot.tip[i], kTip.w, kTip.d).x(kGap);
    shared.f(slot.total[i], kTotal.w, kTotal.d);
    // Views of a fixed length: each copy into a row is then a fixed-size move.
    constexpr std::size_t kTipAt = kSkin.columns() + kGap, kTotalAt = kTipAt + kTip.columns() + kGap;
    const char* const texts = shared.view().data();
    const std::string_view skin(texts, kSkin.columns()), tip(texts + kTipAt, kTip.columns()),
        total(texts + kTotalAt, kTotal.columns());
    if (r < rows.tabulated) {
      finite = finite && std::isfinite(slot.skin[i]) && std::isfinite(slot.tip[i]) &&
               std::isfinite(slot.total[i]) && std::isfinite(slot.unitSide[i]);
      const bool coring = slot.mechanism[i] == TipMechanism::Coring;
      row.clear();
      row.x(11).text(depth).x(6).text(skin).x(6).text(tip).text(coring ? "*   " : "    ").text(total);
      table.line(row.view());
    }
    row.clear();
    row.x(2).text(depth).x(2).text(skin).x(2).text(tip).x(2).text(total).x(2).f(slot.unitSide[i], 9, 3);
    curve.line(row.view());
  }
  if (!finite) table.line(" WARNING - SOME VALUES OF THIS TABLE ARE NOT FINITE NUMBERS AND PRINT AS ASTERISKS.");
}

std::string combinedTipRow(const PileGeometry& pile, const SlotResult& fhwa, const SlotResult& usace,
                           const SlotResult& lambda) {
  const std::size_t tip = static_cast<std::size_t>(pile.nodes - 1);
  fields::FieldLine row;
  row.x(5).f(nodeDepth(pile, pile.nodes), 6, 1);
  for (const SlotResult* slot : {&fhwa, &usace, &lambda})
    row.f(slot->skin[tip], 7, 1).f(slot->tip[tip], 8, 1).f(slot->total[tip], 8, 1);
  return std::string(row.view());
}

std::string plotHeaderLine(int curves, int rowsPerCurve, UnitSystem units, MethodNumber designMethod) {
  return " " + std::to_string(curves) + " " + std::to_string(rowsPerCurve) + " " +
         std::to_string(static_cast<int>(units)) + " " + std::to_string(static_cast<int>(designMethod));
}

Lines lambdaTipRuleLines() {
  return {"", X(10) + "END BEARING OF THE LAMBDA 2 METHOD BY API RP-2A: 9 x SU IN CLAY; IN SAND",
          X(10) + "NQ x EFFECTIVE STRESS WITH THE NQ OF THE SOIL PROFILE, LIMITED BY THE MAXIMUM",
          X(10) + "UNIT END BEARING OR THE API LIMIT FOR PHI."};
}

}  // namespace torva::engine
