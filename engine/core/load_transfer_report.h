// Report sections and plot data blocks of the load-transfer curves, the load distribution and the
// load-settlement curve. Short blocks come as lists of lines; the long tables (every t-z curve, the
// load distribution, the verification curves) are written line by line to the files they belong in.
#pragma once

#include <string>

#include "core/load_settlement.h"
#include "core/load_transfer_curves.h"
#include "core/report_header.h"

namespace torva::engine {

// Notes on the capacity tables above and the heading box of the section.
Lines loadSettlementHeadingLines(bool tension);

// Report only: the column heads of a t-z curve table.
Lines tzHeadLines(const TransferFrame& frame);

// Plot only: the number of curves in the block of the load-settlement curve set.
std::string tzPlotCount(const CurveSet& set);

// Both files: the load-settlement curve set without the stick-up curves, each curve's line (depth
// below the ground surface) and its 10 points.
void writeTzCurves(const CurveSet& set, const TransferFrame& frame, LineSink& both);

// Report only: the tip curve in kips | kN and in | m.
Lines tipCurveLines(const TipCurve& tip, const TransferFrame& frame);

// Plot only: the load along the pile for each assumed tip movement, tip segment first.
void writeLoadDistribution(const LoadSettlement& result, const TransferFrame& frame, LineSink& plot);

// Report only: the heading of the load-settlement table.
Lines loadSettlementHeadLines(const TransferFrame& frame);
// Both files: one row per assumed tip movement.
Lines loadSettlementRows(const LoadSettlement& result, const TransferFrame& frame);

// Report only: the heading box and column heads of the curves at the user's extra depths.
Lines verificationHeadLines(const TransferFrame& frame);

// Plot only: the number of those curves inside the soil range.
std::string verificationPlotCount(const std::vector<VerificationCurve>& curves);

// Every curve to the report (a curve outside the soil range as a note); the valid curves to the plot.
void writeVerificationCurves(const std::vector<VerificationCurve>& curves, LineSink& report, LineSink& plot);

}  // namespace torva::engine
