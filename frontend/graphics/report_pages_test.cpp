#include "graphics/report_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "controls/test_case_name.h"
#include "graphics/example_run_test.h"

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// Numbers

struct NumberCase {
  long double value;
  int digits;
  const char* report;  // ReportNumber(value, digits)
  const char* fixed;   // FixedNumber(value, digits)
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.report << " and " << c.fixed; }

// clang-format off
constexpr NumberCase kNumberCases[] = {
    {22.5L,       4, "22.5",      "22.5000"},     // a diameter: no trailing zeros in ReportNumber
    {1234.56L,    4, "1235",      "1234.5600"},   // rounded to four digits, no exponent
    {210000000,   5, "210000000", "210000000.00000"},  // a modulus in kN/m²: every integer digit kept
    {99999.6L,    5, "100000",    "99999.60000"}, // rounding up past the digits asked for
    {0.012345L,   3, "0.0123",    "0.012"},       // small values keep their significant digits
    {2.54E-6L,    4, "0.00000254", "0.0000"},     // a tip movement in metres: no exponent either
    {0,           2, "0",         "0.00"},
    {-0.004L,     2, "-0.004",    "0.00"},        // a value rounded to zero has no sign
    {-3.26L,      1, "-3",        "-3.3"},
};
// clang-format on

class NumberTest : public testing::TestWithParam<NumberCase> {};
TEST_P(NumberTest, ReadsAsATableShowsIt) {
  EXPECT_EQ(ReportNumber(GetParam().value, GetParam().digits), GetParam().report);
  EXPECT_EQ(FixedNumber(GetParam().value, GetParam().digits), GetParam().fixed);
}
INSTANTIATE_TEST_SUITE_P(Numbers, NumberTest, testing::ValuesIn(kNumberCases), TCaseName());

// ---------------------------------------------------------------------------------------------------
// Method groups

struct SplitCase {
  int count;
  int most;
  std::vector<int> sizes;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.count << " by at most " << c.most; }

const SplitCase kSplitCases[] = {
    {9, 3, {3, 3, 3}},     // the offshore example's nine methods
    {4, 3, {2, 2}},        // four methods: two even tables rather than three and one
    {7, 3, {3, 2, 2}},     // the larger groups first
    {1, 3, {1}},           //
    {4, 0, {1, 1, 1, 1}},  // at least one method to a table
    {0, 3, {}},            //
};

class SplitTest : public testing::TestWithParam<SplitCase> {};
TEST_P(SplitTest, GroupsAsEvenlyAsTheyCanBe) { EXPECT_EQ(SplitEvenly(GetParam().count, GetParam().most), GetParam().sizes); }
INSTANTIATE_TEST_SUITE_P(Groups, SplitTest, testing::ValuesIn(kSplitCases), TCaseName());

// ---------------------------------------------------------------------------------------------------
// Pages

TFlowItem HeadingItem(int height) { return {height, 0, 0, 5, true, false}; }
TFlowItem TableItem(int head, int row, int rows) { return {head, row, rows, 5, false, false}; }
TFlowItem PlotItem() { return {0, 0, 0, 0, false, true}; }

struct FlowCase {
  const char* name;
  std::vector<TFlowItem> items;
};
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

const FlowCase kFlowCases[] = {
    {"one long table", {HeadingItem(12), TableItem(20, 9, 95)}},
    {"tables and plots", {HeadingItem(12), TableItem(20, 9, 10), PlotItem(), HeadingItem(12), TableItem(20, 9, 30),
                          PlotItem(), PlotItem()}},
    {"headings at the foot", {TableItem(0, 10, 8), HeadingItem(12), TableItem(10, 10, 2), HeadingItem(12),
                              TableItem(10, 10, 40)}},
    {"short tables", {TableItem(30, 10, 1), TableItem(30, 10, 2), TableItem(30, 10, 3), TableItem(30, 10, 1),
                      TableItem(30, 10, 2), TableItem(30, 10, 6), TableItem(30, 10, 5)}},
};

// Every row of every block comes out once and in order; continued pieces start at the top of their
// page; pieces stay on their page; no piece of a split table is shorter than kMinRowsTogether rows; a
// heading is never the last piece of a page; a plot is alone.
class FlowTest : public testing::TestWithParam<FlowCase> {};
TEST_P(FlowTest, EveryRowOnceInOrderWithinItsPage) {
  constexpr int kPage = 100;
  const std::vector<TFlowItem>& items = GetParam().items;
  const std::vector<TPagePlan> pages = PaginateReport(items, kPage);
  std::vector<int> nextRow(items.size(), 0);
  int lastItem = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    ASSERT_FALSE(pages[p].empty()) << "page " << p + 1;
    int y = 0;
    for (const TPagePiece& piece : pages[p]) {
      const TFlowItem& item = items[static_cast<std::size_t>(piece.Item)];
      EXPECT_GE(piece.Item, lastItem);
      lastItem = piece.Item;
      EXPECT_EQ(piece.FirstRow, nextRow[static_cast<std::size_t>(piece.Item)]) << "page " << p + 1;
      nextRow[static_cast<std::size_t>(piece.Item)] += piece.Rows;
      if (piece.FirstRow > 0) {
        EXPECT_EQ(piece.Top, 0) << "a continued block starts its page";
      }
      if (piece.Rows < item.Rows) {
        EXPECT_GE(piece.Rows, kMinRowsTogether) << "a piece of a table split over pages, page " << p + 1;
      }
      EXPECT_GE(piece.Top, y) << "page " << p + 1;
      y = piece.Top + item.Head + piece.Rows * item.Row;
      if (item.OwnPage) {
        EXPECT_EQ(pages[p].size(), 1u) << "a plot has its page to itself";
      } else {
        EXPECT_LE(y, kPage) << "page " << p + 1;
      }
    }
    if (p + 1 < pages.size()) {
      EXPECT_FALSE(items[static_cast<std::size_t>(pages[p].back().Item)].KeepWithNext) << "page " << p + 1;
    }
  }
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(nextRow[i], items[i].Rows) << "block " << i;
}
INSTANTIATE_TEST_SUITE_P(Flows, FlowTest, testing::ValuesIn(kFlowCases), TCaseName());

TEST(Paginate, ATableContinuesOnTheNextPageWithItsHead) {
  // Heading 10, then a table whose head is 10 and rows 10: eight rows fit below the two heads.
  const std::vector<TPagePlan> pages =
      PaginateReport({{10, 0, 0, 0, true, false}, {10, 10, 15, 0, false, false}}, 100);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (TPagePlan{{0, 0, 0, 0}, {1, 0, 8, 10}}));
  EXPECT_EQ(pages[1], (TPagePlan{{1, 8, 7, 0}}));
}

TEST(Paginate, FewerThanThreeRowsAtTheFootGoToTheNextPage) {
  // After 75 units only one row of 10 fits below a head of 10; the table and its heading move on.
  const std::vector<TPagePlan> pages = PaginateReport(
      {{0, 15, 5, 0, false, false}, {10, 0, 0, 0, true, false}, {10, 10, 4, 0, false, false}}, 100);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (TPagePlan{{0, 0, 5, 0}}));
  EXPECT_EQ(pages[1], (TPagePlan{{1, 0, 0, 0}, {2, 0, 4, 10}}));
  // Two rows are the whole of a two-row table: it stays.
  EXPECT_EQ(PaginateReport({{0, 15, 5, 0, false, false}, {0, 10, 2, 0, false, false}}, 100).size(), 1u);
}

TEST(Paginate, TheLastRowsOfATableNeverStandAlone) {
  // Nine rows of ten fit on the first page; the tenth would stand alone, so three go on.
  const std::vector<TPagePlan> pages = PaginateReport({{10, 10, 10, 0, false, false}}, 100);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (TPagePlan{{0, 0, 7, 0}}));
  EXPECT_EQ(pages[1], (TPagePlan{{0, 7, 3, 0}}));
}

TEST(Paginate, ABlockHigherThanAPageStillComesOut) {
  const std::vector<TPagePlan> pages = PaginateReport({{150, 0, 0, 0, false, false}, {10, 200, 2, 0, false, false}}, 100);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1], (TPagePlan{{1, 0, 1, 0}}));
  EXPECT_EQ(pages[2], (TPagePlan{{1, 1, 1, 0}}));
}

// ---------------------------------------------------------------------------------------------------
// Content of a real run

const TReportInfo kInfo{"TORVA 9.9.9", "2031-02-03"};

std::vector<const TReportBlock*> BlocksOf(const std::vector<TReportBlock>& blocks, TBlockKind kind) {
  std::vector<const TReportBlock*> found;
  for (const TReportBlock& block : blocks)
    if (block.Kind == kind) found.push_back(&block);
  return found;
}

std::vector<const TReportTable*> CapacityTables(const std::vector<TReportBlock>& blocks) {
  std::vector<const TReportTable*> tables;
  for (const TReportBlock* block : BlocksOf(blocks, TBlockKind::Table))
    if (block->Table.HasGroups()) tables.push_back(&block->Table);
  return tables;
}

double Number(const std::string& text) { return std::stod(text); }

TEST(ReportContent, TheOnshoreExampleInEnglishUnits) {
  Folder folder;
  const TExampleRun run = RunExample(folder, "pipe-clay-sand");
  const TProgramData& d = run.project->Data;
  const std::vector<TReportBlock> blocks = CalculationReportBlocks(*run.project, run.results, kInfo, 2);

  ASSERT_EQ(blocks.front().Kind, TBlockKind::Title);
  const std::vector<TReportField>& title = blocks.front().Fields;
  const auto field = [&title](const std::string& label) {
    for (const TReportField& f : title)
      if (f.Label == label) return f.Value;
    return std::string("(missing)");
  };
  EXPECT_EQ(field("Project"), d.Title);
  EXPECT_EQ(field("Designer"), "J. Harlow");
  EXPECT_EQ(field("Job number"), "EX-101");
  EXPECT_EQ(field("Date"), "2031-02-03");
  EXPECT_EQ(field("Program"), "TORVA 9.9.9");
  EXPECT_EQ(field("Units"), "English (kips, ft, in)");

  // Four methods, two to a table, each with skin, tip and total; API marked as the design method.
  const std::vector<const TReportTable*> capacity = CapacityTables(blocks);
  ASSERT_EQ(capacity.size(), 2u);
  std::vector<std::string> groups;
  for (const TReportTable* table : capacity) {
    EXPECT_EQ(table->Columns.front().Header, "Depth\n(ft)");
    ASSERT_EQ(table->Columns.size(), 7u);
    for (std::size_t c = 1; c < table->Columns.size(); c += 3) groups.push_back(table->Columns[c].Group);
    EXPECT_EQ(table->Columns[2].Header, "Tip\n(kips)");
    ASSERT_EQ(table->Rows.size(), static_cast<std::size_t>(run.results.ResultPointCount));
    // Depths every print interval (5 increments of 1 ft) from the ground to the tip, and in every row
    // skin friction and tip resistance make the total, to the rounding of the figures.
    EXPECT_EQ(table->Rows.front().front(), "0.00");
    EXPECT_EQ(table->Rows.back().front(), "80.00");
    for (const std::vector<std::string>& row : table->Rows)
      for (std::size_t c = 1; c < row.size(); c += 3)
        EXPECT_NEAR(Number(row[c]) + Number(row[c + 1]), Number(row[c + 2]), 0.15) << row.front();
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"FHWA", "USACE", "Revised Lambda", "API RP-2A *"}));
  // The design method's total at the tip is the last point of its capacity curve.
  EXPECT_EQ(capacity[1]->Rows.back()[6],
            FixedNumber(run.results.Total.Curves[static_cast<std::size_t>(run.results.DesignCurve)].Points.back().x, 1));

  // The soil layers as the project gives them, from the ground down; clays without limits say so.
  const std::vector<const TReportBlock*> tables = BlocksOf(blocks, TBlockKind::Table);
  const TReportTable& layers = tables.front()->Table;
  ASSERT_EQ(layers.Rows.size(), static_cast<std::size_t>(run.project->SoilLayers().RowCount()));
  EXPECT_EQ(layers.Rows[0], (std::vector<std::string>{"1", "Clay", "0", "6", "none", "none", "1", "1"}));
  EXPECT_EQ(layers.Rows[2], (std::vector<std::string>{"3", "Sand", "28", "50", "1700", "100000", "1", "1"}));
  EXPECT_EQ(layers.Columns[4].Header, "Limit of unit side\nfriction (lb/ft²)");
  EXPECT_EQ(tables[1]->Table.Rows[1][6], "500 – 900") << "the soft clay's undrained strength, 6 ft to 28 ft";

  // The load-settlement records from the origin, the loads growing with the settlement.
  const TReportTable& settlement = tables.back()->Table;
  ASSERT_EQ(settlement.Columns.size(), 4u);
  EXPECT_EQ(settlement.Columns[1].Header, "Settlement of the pile head\n(in)");
  ASSERT_EQ(settlement.Rows.size(), 10u);
  EXPECT_EQ(settlement.Rows.front(), (std::vector<std::string>{"0.0", "0", "0.0", "0"}));
  for (std::size_t k = 1; k < settlement.Rows.size(); ++k)
    EXPECT_GT(Number(settlement.Rows[k][0]), Number(settlement.Rows[k - 1][0]));

  // Every plot the Graphics menu offers, but the extra t-z curves the project does not ask for.
  const std::vector<const TReportBlock*> plots = BlocksOf(blocks, TBlockKind::Plot);
  ASSERT_EQ(plots.size(), 9u);
  EXPECT_EQ(plots.front()->Text, "Unit Skin Friction vs Depth");
  EXPECT_EQ(plots[5]->Text, "Combined Plot");
  EXPECT_EQ(plots.back()->Plot, TResultPlotId::TzCurves);
}

// The calculation report's table of the limits applied, one row per layer and group of methods.
const TReportTable& LimitsTable(const std::vector<TReportBlock>& blocks) {
  for (std::size_t b = 0; b + 1 < blocks.size(); ++b)
    if (blocks[b].Kind == TBlockKind::Heading && blocks[b].Text == "Limits applied to the unit resistances")
      return blocks[b + 1].Table;
  static const TReportTable none;
  ADD_FAILURE() << "no table of the limits applied";
  return none;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A row of limits applied as both reports can be compared: layer, limit on the unit side friction, on
// the unit end bearing, and the methods in alphabetical order, all in capitals.
using TLimitRow = std::tuple<int, std::string, std::string, std::vector<std::string>>;

std::vector<std::string> SortedNames(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');) names.push_back(Upper(name.substr(name.find_first_not_of(' '))));
  std::sort(names.begin(), names.end());
  return names;
}

std::string Trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The rows of the report file's section of limits applied (LAYER in columns 11 to 15, the limits in
// columns 40 to 59 and 60 to 79, the methods from column 80).
std::set<TLimitRow> ReportFileLimits(const std::filesystem::path& report) {
  std::ifstream in(report);
  std::string line;
  while (std::getline(in, line) && line.find("LIMITS APPLIED TO THE UNIT RESISTANCES") == std::string::npos) {}
  for (int skip = 0; skip < 3; ++skip) std::getline(in, line);  // blank line, heading, unit line
  std::set<TLimitRow> rows;
  int layer = 0;
  while (std::getline(in, line) && !line.empty()) {
    if (Trimmed(line.substr(10, 5)) != "") layer = std::stoi(line.substr(10, 5));
    rows.insert({layer, Trimmed(line.substr(39, 20)), Trimmed(line.substr(59, 20)), SortedNames(line.substr(79))});
  }
  return rows;
}

std::set<TLimitRow> CalculationReportLimits(const TReportTable& table) {
  std::set<TLimitRow> rows;
  int layer = 0;
  for (const std::vector<std::string>& row : table.Rows) {
    if (!row[0].empty()) layer = std::stoi(row[0]);
    rows.insert({layer, Upper(row[2]), Upper(row[3]), SortedNames(row[4])});
  }
  return rows;
}

// The examples, and the onshore one with the API side table asked for in its medium sand.
void AskForTheApiSideTable(TProject& project) {
  project.SoilLayers().Cell(layer_col::MaxSideFriction, 2).SetFloat(9999000);  // 9999 kips/ft²
}

struct TLimitsCase {
  const char* name;
  const char* example;
  void (*change)(TProject&);
};
void PrintTo(const TLimitsCase& c, std::ostream* os) { *os << c.name; }

class LimitsApplied : public testing::TestWithParam<TLimitsCase> {};

TEST_P(LimitsApplied, TheCalculationReportSaysWhatTheReportFileSays) {
  Folder folder;
  const TExampleRun run = RunExample(folder, GetParam().example, GetParam().change);
  const std::vector<TReportBlock> blocks = CalculationReportBlocks(*run.project, run.results, kInfo, 4);
  const std::set<TLimitRow> file = ReportFileLimits(folder / (std::string(GetParam().example) + ".tv7o"));
  EXPECT_FALSE(file.empty());
  EXPECT_EQ(CalculationReportLimits(LimitsTable(blocks)), file);
}

INSTANTIATE_TEST_SUITE_P(Examples, LimitsApplied,
                         testing::Values(TLimitsCase{"onshore", "pipe-clay-sand", nullptr},
                                         TLimitsCase{"onshore_api_side_table", "pipe-clay-sand", AskForTheApiSideTable},
                                         TLimitsCase{"offshore", "offshore-cpt", nullptr},
                                         TLimitsCase{"timber", "timber-taper", nullptr}),
                         TCaseName());

TEST(ReportContent, LimitsAppliedByLayerAndMethod) {
  Folder folder;
  const TExampleRun run = RunExample(folder, "pipe-clay-sand", AskForTheApiSideTable);
  const std::vector<TReportBlock> blocks = CalculationReportBlocks(*run.project, run.results, kInfo, 4);
  const TReportTable& limits = LimitsTable(blocks);
  using Row = std::vector<std::string>;
  // The clay crust gives no maxima: nothing limits it in any method.
  ASSERT_GE(limits.Rows.size(), 4u);
  EXPECT_EQ(limits.Rows[0], (Row{"1", "Clay", "none", "none", "all selected methods"}));
  // The medium sand asks for the API side table (9999 kips/ft²) and gives 100 kips/ft² at the tip:
  // only API reads the request; FHWA takes the smaller of qL and the maximum.
  const auto sand = std::find_if(limits.Rows.begin(), limits.Rows.end(), [](const Row& r) { return r[0] == "3"; });
  ASSERT_LE(sand + 3, limits.Rows.end());
  EXPECT_EQ(sand[0], (Row{"3", "Sand", "layer maximum", "FHWA qL or maximum", "FHWA"}));
  EXPECT_EQ(sand[1], (Row{"", "", "layer maximum", "layer maximum", "USACE, Revised Lambda"}));
  EXPECT_EQ(sand[2], (Row{"", "", "API table", "layer maximum", "API RP-2A"}));
  // The legend names what each limit is, and what the request of 9999 does.
  const std::vector<const TReportBlock*> fields = BlocksOf(blocks, TBlockKind::Fields);
  const auto legend = std::find_if(fields.begin(), fields.end(), [](const TReportBlock* b) {
    return !b->Fields.empty() && b->Fields.front().Label == "none";
  });
  ASSERT_NE(legend, fields.end());
  EXPECT_EQ((*legend)->Fields.back().Value,
            "A maximum unit side friction of 9999000 lb/ft² (9999 kips/ft²) asks the API method for its table in "
            "sand; elsewhere a method that limits the shaft takes it as a maximum of that value.");
}

TEST(ReportContent, TheOffshoreExampleInSIUnits) {
  Folder folder;
  const TExampleRun run = RunExample(folder, "offshore-cpt");
  const std::vector<TReportBlock> blocks = CalculationReportBlocks(*run.project, run.results, kInfo, 4);
  const std::vector<const TReportTable*> capacity = CapacityTables(blocks);
  ASSERT_EQ(capacity.size(), 3u) << "nine methods, at most four to a table";
  EXPECT_EQ(capacity[0]->Columns.size(), 1u + 3 * 3);
  EXPECT_EQ(capacity[0]->Columns[0].Header, "Depth\n(m)");
  EXPECT_EQ(capacity[0]->Columns[1].Header, "Skin\n(kN)");
  EXPECT_EQ(capacity[0]->Columns[1].Group, "User-Specified") << "the order of the plot data file";
  EXPECT_EQ(capacity[2]->Columns.back().Group, "UWA");
  EXPECT_EQ(capacity[2]->Rows.back().front(), "55.00") << "the penetration, below the 5 m stick-up";

  std::string cpt, critical;
  for (const TReportBlock* block : BlocksOf(blocks, TBlockKind::Fields))
    for (const TReportField& f : block->Fields) {
      if (f.Label == "CPT points") cpt = f.Value;
      if (f.Label == "USACE critical depth in sand") critical = f.Value;
    }
  EXPECT_EQ(cpt, "120, from 0.5 to 60 m depth");
  // The threshold the engine uses: 3.5 kips/ft², 167.6 kPa.
  EXPECT_EQ(critical, "where the effective stress reaches 167.6 kPa (3,500 lb/ft²)");

  const std::vector<const TReportBlock*> plots = BlocksOf(blocks, TBlockKind::Plot);
  ASSERT_EQ(plots.size(), 10u);
  EXPECT_EQ(plots.back()->Plot, TResultPlotId::ExtraTz);
}

TEST(ReportContent, ATensionProjectShowsTheSelfWeightAndTheUplift) {
  Folder folder;
  const TExampleRun run = RunExample(folder, "pipe-clay-sand", [](TProject& p) { p.Data.LoadDirection = LoadDirection::Tension; });
  const std::vector<TReportBlock> blocks = CalculationReportBlocks(*run.project, run.results, kInfo, 9);
  const std::vector<const TReportTable*> capacity = CapacityTables(blocks);
  ASSERT_EQ(capacity.size(), 1u);
  EXPECT_EQ(capacity[0]->Columns[2].Header, "Self wt.\n(kips)");
  const TReportTable& settlement = BlocksOf(blocks, TBlockKind::Table).back()->Table;
  EXPECT_EQ(settlement.Columns.size(), 2u) << "no tip resistance in uplift";
  EXPECT_EQ(settlement.Columns[1].Header, "Uplift of the pile head\n(in)");
  for (const TReportBlock* plot : BlocksOf(blocks, TBlockKind::Plot)) {
    EXPECT_NE(plot->Plot, TResultPlotId::Tip);
    EXPECT_NE(plot->Plot, TResultPlotId::Qw);
  }
}

}  // namespace
}  // namespace torva::frontend
