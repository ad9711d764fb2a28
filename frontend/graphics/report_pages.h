// The calculation report as plain data: what it says, built from the project record and the results
// of its run (the title block, the inputs, the capacity table of every selected method, the design
// method's load-settlement table and the list of result plots), and how its blocks fall onto pages.
// The PDF writer (calculation_report.h) measures the blocks with its fonts, and paints the pages this
// plan gives; nothing here draws.
#pragma once

#include <string>
#include <vector>

#include "model/program_data.h"
#include "model/result_loading.h"

namespace torva::frontend {

// ---------------------------------------------------------------------------------------------------
// Numbers

// A value with `significant` significant digits, never in exponent form (the integer digits are all
// kept: 210000000 stays "210000000"), trailing zeros dropped. "." always.
//   ReportNumber(22.5, 4) == "22.5"   ReportNumber(1234.56, 4) == "1235"   ReportNumber(2.54E-6, 3) == "0.00000254"
std::string ReportNumber(long double value, int significant);

// A value with exactly `decimals` decimals, as the columns of a results table show them.
//   FixedNumber(26.64, 1) == "26.6"   FixedNumber(-0.004, 2) == "0.00"
std::string FixedNumber(long double value, int decimals);

// ---------------------------------------------------------------------------------------------------
// Content

struct TReportField {
  std::string Label;
  std::string Value;
};

struct TReportColumn {
  std::string Group;   // a heading over the neighbouring columns of the same group ("API RP-2A"); empty: none
  std::string Header;  // with its unit: "Depth (ft)"
  bool Number = true;  // right-aligned
};

struct TReportTable {
  std::vector<TReportColumn> Columns;
  std::vector<std::vector<std::string>> Rows;  // as many cells each as there are columns
  bool HasGroups() const;
};

enum class TBlockKind {
  Title,    // the report's name (Text) over the framed title block (Fields)
  Heading,  // a section or table heading (Text)
  Fields,   // label and value lines (Fields)
  Table,    // a table with its column headers (Table)
  Plot,     // a result plot on a page of its own (Plot, named Text)
};

struct TReportBlock {
  TBlockKind Kind = TBlockKind::Heading;
  std::string Text;
  std::vector<TReportField> Fields;
  TReportTable Table;
  TResultPlotId Plot = TResultPlotId::USkin;
};

// What the report says about itself.
struct TReportInfo {
  std::string Program;  // program name and version: "TORVA 2015.7.4"
  std::string Date;     // date of the report: "2025-01-31"
};

inline constexpr const char* kReportName = "Calculation Report";

// The methods of the capacity table in the order of the plot data file, split into groups of at most
// `most` methods each, the groups as even as they can be (7 methods, at most 3: 3, 2, 2).
std::vector<int> SplitEvenly(int count, int most);

// The result plots the report shows, in the order of the Graphics menu: those the run made for the
// project (no tip resistance or Q-w plot in tension, the extra t-z plot only when asked for).
std::vector<TResultPlotId> ReportPlots(const TProject& project);

// The name a result plot goes by in the report: its Graphics menu entry ("Combined Plot").
std::string ReportPlotName(TResultPlotId plot);

// Every block of the report, in order: the title block (project title, designer, job number, date,
// program and version, project file, unit system); the pile; the soil layers and their properties;
// the methods and options; the CPT data; the capacity of every selected method at each depth of the
// plot data file, `methodsPerTable` methods (skin friction, tip resistance or self weight, total) to a
// table beside the depth; the design method's load-settlement table; one block per result plot.
// Values are in the project's units, with the unit in each label or column header.
std::vector<TReportBlock> CalculationReportBlocks(const TProject& project, const TResults& results,
                                                  const TReportInfo& info, int methodsPerTable);

// ---------------------------------------------------------------------------------------------------
// Pages

// A block as the page layout sees it, in device units: a head drawn once where the block starts and
// again at the top of each page it continues on (a heading's text, a table's column headers), then
// rows of one height. A block without rows is its head alone.
struct TFlowItem {
  int Head = 0;
  int Row = 0;
  int Rows = 0;
  int SpaceBefore = 0;        // left out at the top of a page
  bool KeepWithNext = false;  // a heading: never the last thing on a page
  bool OwnPage = false;       // a plot: a page of its own
};

// The part of block `Item` on a page: rows FirstRow to FirstRow + Rows - 1, its head at `Top`.
struct TPagePiece {
  int Item = 0;
  int FirstRow = 0;
  int Rows = 0;
  int Top = 0;
  friend bool operator==(const TPagePiece&, const TPagePiece&) = default;
};
using TPagePlan = std::vector<TPagePiece>;

// Rows of a table that start it at the foot of a page, or end it at the top of the next, at the least.
inline constexpr int kMinRowsTogether = 3;

// The blocks laid onto pages of `pageHeight`, in order: each block goes below the previous one and
// continues on the next page (its head repeated) when its rows do not fit; a table starts on the next
// page when fewer than kMinRowsTogether of its rows fit below its head (all of a table of fewer than
// twice as many rows), and leaves at least kMinRowsTogether rows for the next page when it continues;
// a heading goes to the next page with the block it heads; a plot has a page to itself. A page always
// takes at least one piece, so that a block higher than a page still comes out (cut by the page).
std::vector<TPagePlan> PaginateReport(const std::vector<TFlowItem>& items, int pageHeight);

}  // namespace torva::frontend
