/*
 * Tests the workbook writer in four groups: column naming, which plots are offered, workbooks
 * written from a real engine run, and failures. The run tests load one example project once per
 * suite and run it through the engine library. They fill one TPlotData per result plot, then write
 * workbooks of chosen plots into the suite's temporary folder. Each check reopens the written file
 * as a zip archive and searches its XML parts with regular expressions. The failure tests check
 * that the error text names the file and the reason, and that the folder keeps only what was there
 * before.
 */
#include "graphics/plot_workbook.h"

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <fstream>
#include <map>
#include <regex>

#include "controls/test_case_name.h"
#include "graphics/zip_archive.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "testing/temp_dir.h"

namespace torva::frontend {
namespace {

using Folder = engine::testing::TempDir;
using engine::testing::readFile;

// The parts of a workbook file by name.
std::map<std::string, std::string> Parts(const std::filesystem::path& file) {
  std::map<std::string, std::string> parts;
  // Entries are moved out of the temporary vector; a later entry with a name already seen would
  // overwrite the earlier one in the map.
  for (TZipEntry& entry : ReadZipArchive(file)) parts[entry.Name] = std::move(entry.Data);
  return parts;
}

// Every match of the first group of `pattern` in `text`, in order.
std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

// ---------------------------------------------------------------------------------------------------
// Column names

struct ColumnCase {
  int column;
  const char* name;
};
// Lets gtest print a failing case as "27 is AA" instead of as raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.column << " is " << c.name; }

// Columns count A..Z, then AA..AZ, BA.., like a base-26 numeral without a zero digit.
constexpr ColumnCase kColumnCases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}};

// The cases cover the ends of the one-letter range and the two-letter boundaries: 53 gives (52 /
// 26) - 1 = 1, 'B', then 52 % 26 = 0, 'A', so "BA"; 702 gives 25 and 25, "ZZ".
class ColumnNameTest : public testing::TestWithParam<ColumnCase> {};
TEST_P(ColumnNameTest, FollowsTheSpreadsheetLetters) {
  EXPECT_EQ(SpreadsheetColumnName(GetParam().column), GetParam().name);
}
INSTANTIATE_TEST_SUITE_P(Columns, ColumnNameTest, testing::ValuesIn(kColumnCases), TCaseName());

// ---------------------------------------------------------------------------------------------------
// Plots offered

TEST(OfferedPlots, NoneBeforeAnyResults) {
  // With no results every entry is false, whatever the load direction and the extra t-z flag.
  for (const bool offered : OfferedPlots(false, LoadDirection::Compression, true)) EXPECT_FALSE(offered);
}

TEST(OfferedPlots, TensionHasNeitherTipNorQwAndExtraTzNeedsItsDepths) {
  const std::array<bool, kResultPlotCount> tension = OfferedPlots(true, LoadDirection::Tension, false);
  for (const TResultPlotRow& row : kResultPlots) {
    // The result is indexed by row.Id, so each row's Id must equal its position in kResultPlots.
    const bool expected = row.Id != TResultPlotId::Tip && row.Id != TResultPlotId::Qw && row.Id != TResultPlotId::ExtraTz;
    EXPECT_EQ(tension[static_cast<std::size_t>(row.Id)], expected) << row.Name;
  }
  // A compression project with extra t-z curves is offered every plot.
  for (const bool offered : OfferedPlots(true, LoadDirection::Compression, true)) EXPECT_TRUE(offered);
}

// ---------------------------------------------------------------------------------------------------
// The workbook of a real run

// The offshore example run through the engine library: S.I. units, a stick-up, all nine methods and
// t-z curves at extra depths. Its plots are loaded once for the tests below.
class RunWorkbookTest : public testing::Test {
 protected:
  // Runs once for the suite. The plots stay null if an ASSERT returns early, and each test's
  // ASSERT_NE on plots_ then fails that test cleanly.
  static void SetUpTestSuite() {
    folder_ = new Folder;
    // The project and its CPT file are copied side by side, so the run reads and writes only
    // inside the temporary folder.
    for (const char* ext : {".tv7d", ".cpt"})
      std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (std::string("offshore-cpt") + ext),
                                 *folder_ / ("offshore-cpt" + std::string(ext)));
    TProject project;
    ASSERT_TRUE(LoadProject(project, *folder_ / "offshore-cpt.tv7d", 1).Ok);
    // Swallows the run's information and warning messages.
    struct : IMessages {
      void Information(const std::string&) override {}
      void Warning(const std::string&) override {}
    } quiet;
    const TRunOutcome outcome = RunProjectFile(project, LibraryEngine(TORVA_ENGINE_LIBRARY), quiet);
    ASSERT_TRUE(outcome.Results.has_value());
    plots_ = new std::vector<TPlotData>(kResultPlotCount);
    const std::array<const TResultPlot*, kResultPlotCount> records = outcome.Results->Plots();
    // The records come in kResultPlots order, so the position of each TPlotData is the
    // TResultPlotId value that Plot() casts to an index.
    for (std::size_t i = 0; i < records.size(); ++i) FillPlot((*plots_)[i], *records[i]);
  }
  static void TearDownTestSuite() {
    delete plots_;
    delete folder_;
  }
  static const TPlotData& Plot(TResultPlotId id) { return (*plots_)[static_cast<std::size_t>(id)]; }

  static Folder* folder_;
  static std::vector<TPlotData>* plots_;
};
Folder* RunWorkbookTest::folder_ = nullptr;
std::vector<TPlotData>* RunWorkbookTest::plots_ = nullptr;

// Three plots give seven sheets: Legend, then a Page_k and Plot_k pair for each plot.
TEST_F(RunWorkbookTest, HoldsALegendThenADataAndAChartSheetPerPlot) {
  ASSERT_NE(plots_, nullptr);
  const std::filesystem::path file = *folder_ / "three.xlsx";
  const TPlotData& skin = Plot(TResultPlotId::Skin);
  const TPlotData& tz = Plot(TResultPlotId::TzCurves);
  const TPlotData& axial = Plot(TResultPlotId::Axial);
  WriteWorkbook(file, {&skin, &tz, &axial});
  const std::map<std::string, std::string> parts = Parts(file);

  EXPECT_EQ(All(parts.at("xl/workbook.xml"), "<sheet name=\"([^\"]+)\""),
            (std::vector<std::string>{"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2", "Page_3", "Plot_3"}));

  // Legend: the header, and per plot its number, caption, link to its data sheet, chart and status.
  const std::string& strings = parts.at("xl/sharedStrings.xml");
  // The header texts carry padding spaces; matching between '>' and '<' checks each one exactly,
  // padding included.
  for (const char* text : kLegendHeader) EXPECT_NE(strings.find(std::string(">") + text + "<"), std::string::npos) << text;
  for (const char* text : {"Accumulated Skin Friction vs Depth", "Internally-Generated t-z Curves", "Complete",
                           "Go to Legend Page", "Depth (m)", "Accumulated Skin Friction (kN)"})
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  const std::string& legend = parts.at("xl/worksheets/sheet1.xml");
  // The legend rows start at row index 2, so plots 1 to 3 link from D3, D4 and D5.
  EXPECT_EQ(All(legend, "<hyperlink ref=\"([A-Z0-9]+)\" location=\"Page_"), (std::vector<std::string>{"D3", "D4", "D5"}));
  EXPECT_EQ(All(legend, "location=\"([^\"]+)\""), (std::vector<std::string>{"Page_1!A1", "Page_2!A1", "Page_3!A1"}));
  // The capture is the row of a value cell in column B, one per plot in rows 3 to 5.
  EXPECT_EQ(All(legend, "<c r=\"B([345])\"[^>]*><v>"), (std::vector<std::string>{"3", "4", "5"}));  // numbers 1..3

  // Every data sheet links back to the legend from G1.
  for (const char* sheet : {"xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml", "xl/worksheets/sheet4.xml"})
    EXPECT_EQ(All(parts.at(sheet), "<hyperlink ref=\"G1\" location=\"([^\"]+)\""), (std::vector<std::string>{"Legend!A1"}))
        << sheet;
}

TEST_F(RunWorkbookTest, ChartsDrawEveryCurveFromItsDataColumns) {
  ASSERT_NE(plots_, nullptr);
  const std::filesystem::path file = *folder_ / "charts.xlsx";
  const TPlotData& skin = Plot(TResultPlotId::Skin);
  const TPlotData& tz = Plot(TResultPlotId::TzCurves);
  WriteWorkbook(file, {&skin, &tz});
  const std::map<std::string, std::string> parts = Parts(file);

  // The capacity plot: one series per method, x from the odd and y from the even columns, rows 6 to
  // 5 + N; depth grows downward, so the value axis is reversed.
  const std::string& depthChart = parts.at("xl/charts/chart1.xml");
  ASSERT_EQ(skin.CurveCount(), 9);  // all nine methods
  // Points start at row 6, so the last row is 5 + N; for example, 10 points end at row 15.
  const std::string last = std::to_string(5 + skin.PointCount());
  const std::vector<std::string> formulas = All(depthChart, "<c:f>([^<]+)</c:f>");
  // Nine curves with an x and a y reference each make 18 formulas, in series order: x then y.
  ASSERT_EQ(formulas.size(), 18u);
  EXPECT_EQ(formulas[0], "Page_1!$A$6:$A$" + last);
  EXPECT_EQ(formulas[1], "Page_1!$B$6:$B$" + last);
  // The ninth curve (index 8) takes columns 17 and 18, Q and R.
  EXPECT_EQ(formulas[16], "Page_1!$Q$6:$Q$" + last);
  EXPECT_EQ(formulas[17], "Page_1!$R$6:$R$" + last);
  EXPECT_NE(depthChart.find("<c:scatterStyle val=\"lineMarker\"/>"), std::string::npos);
  // Exactly one axis is reversed: the value axis, which PlotChart reverses when the plot's x axis
  // is on top.
  EXPECT_EQ(All(depthChart, "<c:orientation val=\"(maxMin)\"/>").size(), 1u);
  EXPECT_EQ(All(depthChart, "<c:(majorGridlines)").size(), 2u);
  EXPECT_NE(depthChart.find("<c:autoTitleDeleted val=\"1\"/>"), std::string::npos);
  const std::vector<std::string> names = All(depthChart, "<c:tx><c:v>([^<]+)</c:v></c:tx>");
  EXPECT_EQ(names, (std::vector<std::string>{"User Spec.", "FHWA", "USACE", "Lambda", "API", "NGI", "MTD", "FUGRO", "UWA"}));
  // The legend is framed in black over white.
  EXPECT_NE(depthChart.find("<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr></c:legend>"),
            std::string::npos);

  // The t-z curves: more curves than 13 run past column Z; displacement grows to the right and the
  // load transfer upward, so no axis is reversed.
  const std::string& tzChart = parts.at("xl/charts/chart2.xml");
  // With more than 13 curves, curve 14 (index 13) takes columns 27 and 28, AA and AB.
  ASSERT_GT(tz.CurveCount(), 13);
  const std::vector<std::string> tzFormulas = All(tzChart, "<c:f>([^<]+)</c:f>");
  ASSERT_EQ(tzFormulas.size(), 2u * static_cast<std::size_t>(tz.CurveCount()));
  // 15 = 5 + 10, so this curve has 10 points.
  EXPECT_EQ(tzFormulas[26], "Page_2!$AA$6:$AA$15");  // curve 14, 10 points
  EXPECT_EQ(tzFormulas[27], "Page_2!$AB$6:$AB$15");
  EXPECT_EQ(All(tzChart, "<c:orientation val=\"(maxMin)\"/>").size(), 0u);

  // The data sheet: captions, curve names and the points of the first curve.
  const std::string& page = parts.at("xl/worksheets/sheet2.xml");
  // sheet2 is Page_1, the skin data; A6 holds the first curve's first x.
  EXPECT_NE(page.find("<c r=\"A6\"><v>"), std::string::npos);
  const std::string firstDepth = All(page, "<c r=\"B6\"><v>([^<]+)</v>").at(0);
  // B6 holds the y of the first curve's first point.
  EXPECT_DOUBLE_EQ(std::stod(firstDepth), static_cast<double>(skin.Point(0, 0).y));
  const std::string lastX = All(page, "<c r=\"A" + last + "\"><v>([^<]+)</v>").at(0);
  EXPECT_NEAR(std::stod(lastX), static_cast<double>(skin.Point(0, skin.PointCount() - 1).x), 1e-9);
}

TEST_F(RunWorkbookTest, ReplacesAnEarlierWorkbookWhole) {
  ASSERT_NE(plots_, nullptr);
  const std::filesystem::path file = *folder_ / "again.xlsx";
  const TPlotData& combine = Plot(TResultPlotId::Combine);
  WriteWorkbook(file, {&combine});
  // The second write replaces the first whole, so only its five sheets remain.
  WriteWorkbook(file, {&combine, &combine});
  EXPECT_EQ(All(Parts(file).at("xl/workbook.xml"), "<sheet name=\"([^\"]+)\""),
            (std::vector<std::string>{"Legend", "Page_1", "Plot_1", "Page_2", "Plot_2"}));
}

// ---------------------------------------------------------------------------------------------------
// Failures

TEST(WorkbookFailure, SheetNameClashNamesFileAndReasonAndKeepsThePreviousFile) {
  Folder folder;
  const std::filesystem::path file = folder / "kept.xlsx";
  { std::ofstream(file) << "the previous workbook"; }
  try {
    TWorkbookWriter writer(file);
    writer.AddWorksheet("Legend");
    // The second sheet named Legend fails name validation, and the writer's destructor removes its
    // scratch file during unwinding.
    writer.AddWorksheet("Legend");
    FAIL() << "a second sheet of the same name was taken";
  } catch (const EWorkbookError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find("Legend"), std::string::npos) << text;
    EXPECT_NE(text.find(lxw_strerror(LXW_ERROR_SHEETNAME_ALREADY_USED)), std::string::npos) << text;
  }
  EXPECT_EQ(readFile(file), "the previous workbook");
  // Only kept.xlsx may remain in the folder; the scratch file lives in the system temporary
  // folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(WorkbookFailure, UnwritableFolderNamesFileAndReasonAndLeavesNothing) {
  Folder folder;
  { std::ofstream(folder / "plain") << "not a folder"; }
  const std::filesystem::path file = folder / "plain" / "plots.xlsx";
  TPlotData plot;
  plot.Caption = "Combine Plot";
  // One curve of three points is enough to make the data sheet, the chart sheet and the chart.
  plot.SetCurveCount(1);
  plot.SetPointCount(3);
  try {
    WriteWorkbook(file, {&plot});
    FAIL() << "a workbook was written below a plain file";
  } catch (const EWorkbookError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(file.string()), std::string::npos) << text;
    EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
  }
  // Only the file "plain" remains; nothing was left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace torva::frontend
