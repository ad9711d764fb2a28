// Report sections and plot data blocks of the load-transfer curves, the load distribution and the
// load-settlement curve. Blocks that go to both files come as one list of lines, written to the report
// and then to the plot file.
#pragma once

#include <string>

#include "core/load_settlement.h"
#include "core/load_transfer_curves.h"
#include "core/report_header.h"

namespace torva::engine {

// Notes on the capacity tables above and the heading box of the section.
Lines loadSettlementHeadingLines(bool tension);

struct TzTable {
  Lines reportHead;        // column heads, report only
  std::string plotCount;   // number of curves in the block, plot only
  Lines curves;            // every curve below the ground surface: its line and 10 points, both files
};

// The load-settlement curve set, without the stick-up curves; depths below the ground surface.
TzTable tzTable(const CurveSet& set, const TransferFrame& frame);

// Report only: the tip curve in kips | kN and in | m.
Lines tipCurveLines(const TipCurve& tip, const TransferFrame& frame);

// Plot only: the load along the pile for each assumed tip movement, tip segment first.
Lines loadDistributionLines(const LoadSettlement& result, const TransferFrame& frame);

// Report only: the heading of the load-settlement table.
Lines loadSettlementHeadLines(const TransferFrame& frame);
// Both files: one row per assumed tip movement.
Lines loadSettlementRows(const LoadSettlement& result, const TransferFrame& frame);

struct VerificationTable {
  Lines reportHead;
  std::string plotCount;
  Lines reportBody;
  Lines plotBody;
};

VerificationTable verificationTable(const std::vector<VerificationCurve>& curves, const TransferFrame& frame);

}  // namespace torva::engine
