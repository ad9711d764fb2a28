#include "graphics/calculation_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/test_case_name.h"
#include "graphics/example_run_test.h"
#include "testing/recording_messages.h"

namespace torva::frontend {
namespace {

using engine::testing::readFile;

// What follows each `key` in the PDF up to the first of `ends`, in order: "/Type /" gives "Page", ...
std::vector<std::string> Values(const std::string& pdf, const std::string& key, const char* ends) {
  std::vector<std::string> values;
  for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + key.size())) {
    const std::size_t from = at + key.size();
    values.push_back(pdf.substr(from, pdf.find_first_of(ends, from) - from));
  }
  return values;
}

// The files of a folder, by name.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const TReportInfo kInfo{"TORVA 9.9.9", "2031-02-03"};

struct ReportCase {
  const char* example;
  const char* sheet;  // the media box in points: Letter for English units, A4 for S.I.
  int plots;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.example; }

const ReportCase kReportCases[] = {
    {"pipe-clay-sand", "0 0 612.000000 792.000000", 9},
    {"offshore-cpt", "0 0 595.000000 842.000000", 10},
};

// The whole report of a real run: a PDF of the pages the layout plans, on the project's sheet, the
// title block and the inputs first, the tables next and the plots last, one to a page.
class ReportFileTest : public testing::TestWithParam<ReportCase> {};
TEST_P(ReportFileTest, HoldsThePlannedPagesOnTheProjectsSheet) {
  Folder folder;
  const std::string name = GetParam().example;
  const TExampleRun run = RunExample(folder, name);
  const std::filesystem::path file = folder / (name + ".pdf");
  WriteCalculationReport(file, *run.project, run.results, kInfo);

  const std::string pdf = readFile(file);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.rfind("%%EOF"), std::string::npos);
  const TReportLayout layout = LayOutCalculationReport(*run.project, run.results, kInfo);
  const int pages = static_cast<int>(layout.Pages.size());
  std::vector<std::string> types = Values(pdf, "/Type /", " \r\n/>");
  std::erase_if(types, [](const std::string& type) { return !type.starts_with("Page"); });
  std::vector<std::string> objects(static_cast<std::size_t>(pages), "Page");
  objects.push_back("Pages");
  EXPECT_EQ(types, objects) << "a page object per planned page, then their list";
  EXPECT_EQ(Values(pdf, "/MediaBox [", "]"), std::vector<std::string>(static_cast<std::size_t>(pages), GetParam().sheet));

  const auto blockOn = [&layout](int page, std::size_t piece) -> const TReportBlock& {
    const TPagePiece& p = layout.Pages[static_cast<std::size_t>(page)].at(piece);
    return layout.Blocks[static_cast<std::size_t>(p.Item)];
  };
  const TReportBlock& title = blockOn(0, 0);
  ASSERT_EQ(title.Kind, TBlockKind::Title);
  EXPECT_EQ(title.Fields[0].Value, run.project->Data.Title);
  // The plots close the report, each alone on its page in the order of the Graphics menu.
  const std::vector<TResultPlotId> plots = ReportPlots(*run.project);
  ASSERT_EQ(static_cast<int>(plots.size()), GetParam().plots);
  ASSERT_GT(pages, GetParam().plots + 1);
  for (int k = 0; k < GetParam().plots; ++k) {
    const int page = pages - GetParam().plots + k;
    ASSERT_EQ(layout.Pages[static_cast<std::size_t>(page)].size(), 1u) << "page " << page + 1;
    EXPECT_EQ(blockOn(page, 0).Kind, TBlockKind::Plot);
    EXPECT_EQ(blockOn(page, 0).Plot, plots[static_cast<std::size_t>(k)]);
  }
  // The design method's column group is on a page before the plots.
  bool designShown = false;
  for (int page = 0; page < pages - GetParam().plots; ++page)
    for (std::size_t piece = 0; piece < layout.Pages[static_cast<std::size_t>(page)].size(); ++piece)
      for (const TReportColumn& column : blockOn(page, piece).Table.Columns) designShown |= column.Group == "API RP-2A *";
  EXPECT_TRUE(designShown);
}
INSTANTIATE_TEST_SUITE_P(Examples, ReportFileTest, testing::ValuesIn(kReportCases), TCaseName());

TEST(ReportFile, ThatCannotBeWrittenNamesFileAndReasonAndLeavesNothing) {
  Folder folder;
  const TExampleRun run = RunExample(folder, "pipe-clay-sand");
  const std::filesystem::path file = folder / "pipe-clay-sand.pdf";
  std::filesystem::create_directory(file);  // a folder in the report's place
  const std::vector<std::string> before = FilesIn(folder.path());
  try {
    WriteCalculationReport(file, *run.project, run.results, kInfo);
    FAIL() << "a report was written over a folder";
  } catch (const EReportError& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("directory"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(FilesIn(folder.path()), before);
}

// ---------------------------------------------------------------------------------------------------
// File > Export Calculation Report

class ExportReportTest : public testing::Test {
 protected:
  void SetUp() override { run_ = RunExample(folder_, "pipe-clay-sand"); }

  // The answer of the file question, and what it was asked with.
  TAskReportFile Answer(const QString& file) {
    return [this, file](QWidget*, const QString& proposed) {
      proposed_ = proposed;
      return file;
    };
  }

  Folder folder_;
  TExampleRun run_;
  RecordingMessages messages_;
  QString proposed_;
};

TEST_F(ExportReportTest, WritesTheReportWhereTheUserSaysAndSaysWhere) {
  const std::filesystem::path file = folder_ / "checked.pdf";
  EXPECT_TRUE(ExportCalculationReport(nullptr, *run_.project, messages_, Answer(QString::fromStdString(file.string()))));
  EXPECT_EQ(proposed_.toStdString(), (folder_ / "pipe-clay-sand.pdf").string());
  EXPECT_EQ(readFile(file).substr(0, 5), "%PDF-");
  ASSERT_EQ(messages_.informations.size(), 1u);
  EXPECT_EQ(messages_.informations[0], std::string(kReportWrittenMessage) + "\n" + file.string());
  EXPECT_TRUE(messages_.warnings.empty());
}

TEST_F(ExportReportTest, CancelledWritesNothing) {
  const std::vector<std::string> before = FilesIn(folder_.path());
  EXPECT_FALSE(ExportCalculationReport(nullptr, *run_.project, messages_, Answer(QString())));
  EXPECT_EQ(FilesIn(folder_.path()), before);
  EXPECT_TRUE(messages_.informations.empty());
}

TEST_F(ExportReportTest, AProjectChangedSinceItsRunIsNotReported) {
  run_.project->Data.TotalLength += 10;
  run_.project->MarkModified();
  const std::vector<std::string> before = FilesIn(folder_.path());
  EXPECT_FALSE(ExportCalculationReport(nullptr, *run_.project, messages_, Answer(QStringLiteral("never.pdf"))));
  EXPECT_TRUE(proposed_.isEmpty()) << "no file is asked for";
  EXPECT_EQ(messages_.informations, std::vector<std::string>{kReportNeedsRunMessage});
  EXPECT_EQ(FilesIn(folder_.path()), before);
}

TEST_F(ExportReportTest, ResultsThatCannotBeReadAreNamed) {
  std::filesystem::remove(folder_ / "pipe-clay-sand.tv7p");
  EXPECT_FALSE(ExportCalculationReport(nullptr, *run_.project, messages_, Answer(QStringLiteral("never.pdf"))));
  ASSERT_EQ(messages_.warnings.size(), 1u);
  EXPECT_NE(messages_.warnings[0].find("pipe-clay-sand.tv7p"), std::string::npos) << messages_.warnings[0];
  EXPECT_TRUE(proposed_.isEmpty());
}

}  // namespace
}  // namespace torva::frontend
