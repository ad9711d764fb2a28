// The user's cone penetration record read as the CPT data window reads it, without a display: field
// files with header lines and extra columns, the stress factor Ua, every way a record can be refused
// (always with the line and item, never with half a record), the point list in the project's stress
// unit, the three profiles, and a CPT data file that carries every point to the analysis exactly.
#include "model/cpt_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "controls/number_text.h"
#include "controls/test_case_name.h"
#include "model/fuzz_scratch.h"
#include "model/project_file.h"

namespace torva::frontend {
namespace {

using fuzzing::ScratchFolder;
using fuzzing::WriteBytes;

// A record file holding `text`, in a folder of its own.
class RecordFile {
 public:
  explicit RecordFile(const std::string& text) : folder_("torva-cpt-record-test") { WriteBytes(Path(), text); }
  std::filesystem::path Path() const { return folder_.path / "record.txt"; }

 private:
  ScratchFolder folder_;
};

// A field record as a cone truck writes it: three header lines, then depth (m), qc (MPa), sleeve
// friction (MPa) and pore pressure (kPa), and lines longer than the four columns read.
constexpr const char* kFieldRecord =
    "Sounding CPT-07, North Quay\r\n"
    "Cone 10 cm2, net area ratio 0.8\r\n"
    "Depth(m)\tqc(MPa)\tfs(MPa)\tu2(kPa)\r\n"
    "0.50\t0.51\t0.012\t4.1\r\n"
    "1.00\t0.519\t0.015\t8.9\r\n"
    "\r\n"
    "1.50 5.89E-1 0.018 14.2 remark\r\n"
    "2.00\t12.3\t0.041\t-3.5\r\n";

TEST(CptRecord, FieldRecordWithHeaderAndExtraColumnsGivesDepthAndQcTimesUa) {
  const RecordFile file(kFieldRecord);
  const TCptRecordRead read = ReadCptRecord(file.Path(), {4, 3, 4, 1000});
  ASSERT_TRUE(read.Ok) << read.Message;
  EXPECT_EQ(read.Message, "");
  // qc in MPa times Ua = 1000 is kPa; the friction and pore pressure columns are read and left unused,
  // the blank line between data lines is passed over and the word after the fourth column ignored.
  const std::vector<TCptPoint> expected = {{0.5L, 510}, {1, 519}, {1.5L, 589}, {2, 12300}};
  ASSERT_EQ(read.Points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(read.Points[i].Depth), static_cast<double>(expected[i].Depth), 1e-12) << i;
    EXPECT_NEAR(static_cast<double>(read.Points[i].Qc), static_cast<double>(expected[i].Qc), 1e-9) << i;
  }
}

TEST(CptRecord, LinesAfterTheDataLinesAreNotRead) {
  const RecordFile file("0 1\n1 2\nend of sounding\n");
  const TCptRecordRead read = ReadCptRecord(file.Path(), {2, 0, 2, 1});
  ASSERT_TRUE(read.Ok) << read.Message;
  EXPECT_EQ(read.Points, (std::vector<TCptRecordPoint>{{0, 1}, {1, 2}}));
}

// A record that cannot be read completely gives no points at all, and says where reading stopped.
struct RefusedCase {
  const char* name;
  const char* text;
  TCptRecordLayout layout;
  const char* message;  // after the line naming the file
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
constexpr RefusedCase kRefusedCases[] = {
    {"QcIsNotANumber",         "h\n0 1\n1 1,5\n",            {2, 1, 2, 1},
     "Error on Line 3 Item 2\rA floating point number was expected but not found."},
    {"UnusedColumnIsNotANumber", "0 1 2\n1 2 n/a\n",         {2, 0, 3, 1},
     "Error on Line 2 Item 3\rA floating point number was expected but not found."},
    // N larger than the number of data lines in the file.
    {"FileEndsBeforeNDataLines", "h1\nh2\n0 1\n1 2\n2 3\n",  {5, 2, 2, 1},
     "The file ends at line 5, after 3 of the 5 data lines to be read."},
    {"FileEndsInTheHeader",      "h1\nh2\n",                 {2, 3, 2, 1},
     "The file ends at line 2, within the 3 header lines."},
    // Without this check the reader would take the next line's depth as this line's qc.
    {"LineHasFewerWordsThanColumns", "0 1 2 3\n1 2 3\n2 3 4 5\n", {3, 0, 4, 1},
     "Error on Line 2\rThe line holds 3 words, fewer than the 4 columns to be read from each data line."},
    {"DepthGoesBack",            "0 1\n1.5 2\n1 3\n",        {3, 0, 2, 1},
     "Error on Line 3 Item 1\rThe depth 1 is not below the depth 1.5 of the data line before it; the depths of "
     "the record must increase."},
    {"DepthRepeats",             "0 1\n1.5 2\n1.5 3\n",      {3, 0, 2, 1},
     "Error on Line 3 Item 1\rThe depth 1.5 is not below the depth 1.5 of the data line before it; the depths of "
     "the record must increase."},
    {"QcTimesUaBeyondTheFile",   "0 1\n1 1E250\n",           {2, 0, 2, 1e60L},
     "Error on Line 2 Item 2\rThe cone resistance times Ua, 1E310, is beyond 1E300 in magnitude."},
};
// clang-format on

class RefusedRecord : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRecord, GivesNoPointsAndNamesTheFileAndLine) {
  const RefusedCase& c = GetParam();
  const RecordFile file(c.text);
  const TCptRecordRead read = ReadCptRecord(file.Path(), c.layout);
  EXPECT_FALSE(read.Ok);
  EXPECT_TRUE(read.Points.empty());
  EXPECT_EQ(read.Message, "File \"" + file.Path().string() + "\"\r" + c.message);
}

INSTANTIATE_TEST_SUITE_P(CptRecord, RefusedRecord, ::testing::ValuesIn(kRefusedCases), TCaseName());

// Counts beyond the window's bounds are refused before the file is looked at: a record holds at most
// the 10001 points the analysis takes.
TEST(CptRecord, LayoutBeyondTheBoundsIsRefusedBeforeReading) {
  const RecordFile file("0 1\n1 2\n");
  const auto message = [&file](const TCptRecordLayout& layout) {
    const TCptRecordRead read = ReadCptRecord(file.Path(), layout);
    EXPECT_FALSE(read.Ok);
    EXPECT_TRUE(read.Points.empty());
    return read.Message;
  };
  EXPECT_EQ(message({10002, 0, 2, 1}),
            "The number of data lines, 10002, is outside the range 2 to 10001: the analysis takes at most 10001 CPT "
            "points.");
  EXPECT_EQ(message({1, 0, 2, 1}),
            "The number of data lines, 1, is outside the range 2 to 10001: the analysis takes at most 10001 CPT "
            "points.");
  EXPECT_EQ(message({2, 51, 2, 1}), "The number of header lines, 51, is more than 50.");
  EXPECT_EQ(message({2, 0, 21, 1}), "The number of data columns, 21, is outside the range 2 to 20.");
  EXPECT_EQ(message({2, 0, 2, 2e100L}),
            "The unit conversion factor for stress, Ua, is not a number of at most 1E100.");
  // A negative header count skips no line.
  EXPECT_TRUE(ReadCptRecord(file.Path(), {2, -4, 2, 1}).Ok);
}

TEST(CptRecord, MissingFileIsNamed) {
  const ScratchFolder folder("torva-cpt-record-test");
  const TCptRecordRead read = ReadCptRecord(folder.path / "none.txt", {2, 0, 2, 1});
  EXPECT_FALSE(read.Ok);
  EXPECT_EQ(read.Message.rfind("Cannot open file \"" + (folder.path / "none.txt").string() + "\".", 0), 0u)
      << read.Message;
}

// The point list holds qc in lb/ft² in English units (as the CPT data file the analysis divides by
// 1000), in kPa in S.I. units; depths and qc of a record of the other unit system are converted.
struct PointListCase {
  const char* name;
  UnitSystem recordUnits;
  UnitSystem units;
  double depth;  // of the record's point (3.5, 12.5): ft | m
  double qc;     // lb/ft² | kPa
};
void PrintTo(const PointListCase& c, std::ostream* os) { *os << c.name; }

// One ksf is 4.4482216152605 kN / 0.3048² m² = 47.880259 kPa.
constexpr double kKpaPerKsf = 4.4482216152605 / (0.3048 * 0.3048);

// clang-format off
constexpr PointListCase kPointListCases[] = {
    {"EnglishRecordInEnglish", UnitSystem::English, UnitSystem::English, 3.5,          12500},
    {"SIRecordInSI",           UnitSystem::SI, UnitSystem::SI, 3.5,          12.5},
    // 3.5 m is 11.4829 ft; 12.5 kPa is 0.261068 ksf, 261.068 lb/ft².
    {"SIRecordInEnglish",      UnitSystem::SI, UnitSystem::English, 3.5 / 0.3048, 12.5 / kKpaPerKsf * 1000},
    // 3.5 ft is 1.0668 m; 12.5 ksf is 598.503 kPa.
    {"EnglishRecordInSI",      UnitSystem::English, UnitSystem::SI, 3.5 * 0.3048, 12.5 * kKpaPerKsf},
};
// clang-format on

class CptPointList : public ::testing::TestWithParam<PointListCase> {};

TEST_P(CptPointList, TakesDepthAndQcInTheProjectsUnits) {
  const PointListCase& c = GetParam();
  const std::vector<TCptPoint> points = CptPointsOfRecord({{3.5L, 12.5L}}, c.recordUnits, c.units);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(static_cast<double>(points[0].Depth), c.depth, 1e-12 * c.depth);
  EXPECT_NEAR(static_cast<double>(points[0].Qc), c.qc, 1e-12 * c.qc);
}

INSTANTIATE_TEST_SUITE_P(CptRecord, CptPointList, ::testing::ValuesIn(kPointListCases), TCaseName());

// A record read again after a unit switch gives exactly the points the switch gave, and switched back,
// exactly the points first read; also when the project was saved and opened in between, where a
// RECORD line keeps the record's unit system.
TEST(CptRecord, ReadingAgainAfterAUnitSwitchGivesThePointsTheSwitchGave) {
  const RecordFile file(kFieldRecord);
  const TCptRecordRead read = ReadCptRecord(file.Path(), {4, 3, 4, 1000});
  ASSERT_TRUE(read.Ok) << read.Message;
  const ScratchFolder folder("torva-cpt-record-test");
  TProject project;
  project.SetUnits(UnitSystem::SI);
  project.Data.FileName = (folder.path / "pile.tv7d").string();
  project.Data.CptSourceFile = file.Path().string();
  project.Data.CptStressFactor = 1000;
  ASSERT_EQ(project.Data.CptRecordUnits, UnitSystem::SI);
  project.SetCptPoints(CptPointsOfRecord(read.Points, project.Data.CptRecordUnits, project.Data.Units));
  const std::vector<TCptPoint> original = project.CptPoints;

  project.SetUnits(UnitSystem::English);
  EXPECT_EQ(project.Data.CptRecordUnits, UnitSystem::SI) << "the record's file is still in metres and MPa";
  const std::vector<TCptPoint> switched = project.CptPoints;
  // The deepest line, 2.00 m and 12.3 MPa: 6.56168 ft and 12300 / 47.880259 × 1000 = 256890.8 lb/ft².
  EXPECT_NEAR(static_cast<double>(switched.back().Depth), 2 / 0.3048, 1e-12);
  EXPECT_NEAR(static_cast<double>(switched.back().Qc), 12300 / kKpaPerKsf * 1000, 1e-12 * 256890.8);
  EXPECT_EQ(CptPointsOfRecord(read.Points, project.Data.CptRecordUnits, project.Data.Units), switched);

  ASSERT_TRUE(SaveProject(project).Ok);
  TProject reopened;
  ASSERT_TRUE(LoadProject(reopened, project.Data.FileName, 1).Ok);
  EXPECT_EQ(reopened.Data.Units, UnitSystem::English);
  EXPECT_EQ(reopened.Data.CptRecordUnits, UnitSystem::SI);
  EXPECT_EQ(reopened.Data.CptStressFactor, 1000);
  EXPECT_EQ(reopened.CptPoints, switched);
  EXPECT_EQ(CptPointsOfRecord(read.Points, reopened.Data.CptRecordUnits, reopened.Data.Units),
                          reopened.CptPoints);

  reopened.SetUnits(UnitSystem::SI);
  EXPECT_EQ(CptPointsOfRecord(read.Points, reopened.Data.CptRecordUnits, reopened.Data.Units), original);
}

struct ViewCase {
  const char* name;
  TCptView view;
  UnitSystem units;
  long double qc;  // as the point list holds it: lb/ft² | kPa
  double x;
  const char* caption;
  const char* xCaption;
  const char* yCaption;
  const char* curveName;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
constexpr ViewCase kViewCases[] = {
    {"QcEnglish",  TCptView::Qc,  UnitSystem::English, 95500, 95.5, "CPT Profile", "Qc, ksf", "Depth, ft", "CPT Data"},
    {"QcSI",       TCptView::Qc,  UnitSystem::SI, 4200,  4200, "CPT Profile", "Qc, kPa", "Depth, m",  "CPT Data"},
    // 280 ksf times 47.875 / 280.
    {"SptEnglish", TCptView::Spt, UnitSystem::English, 280000, 47.875, "Converted SPT from CPT Data", "SPT, N", "Depth, ft",
     "Converted SPT"},
    // qc / 280 kPa.
    {"SptSI",      TCptView::Spt, UnitSystem::SI, 5600,  20, "Converted SPT from CPT Data", "SPT, N", "Depth, m",
     "Converted SPT"},
    // qc / 15 in both unit systems: 150 kPa gives 10 kPa.
    {"SuSI",       TCptView::Su,  UnitSystem::SI, 150,   10, "Converted Undrained Shear Strength Su from CPT Data",
     "Undrained Shear Strength Su, kPa", "Depth, m", "Converted Su"},
    {"SuEnglish",  TCptView::Su,  UnitSystem::English, 45000, 3, "Converted Undrained Shear Strength Su from CPT Data",
     "Undrained Shear Strength Su, k/ft^2", "Depth, ft", "Converted Su"},
};
// clang-format on

class CptProfileView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CptProfileView, ShowsTheConvertedValueAgainstDepthWithItsCaptions) {
  const ViewCase& c = GetParam();
  const TResultPlot plot = CptProfilePlot({{0.5L, 0}, {3, c.qc}}, c.view, c.units);
  EXPECT_EQ(plot.Name, "MotionInput");
  EXPECT_EQ(plot.Caption, c.caption);
  EXPECT_EQ(plot.XCaption, c.xCaption);
  EXPECT_EQ(plot.XUnits, "");
  EXPECT_EQ(plot.YCaption, c.yCaption);
  EXPECT_TRUE(plot.XOnTop);
  EXPECT_EQ(plot.Units, fileCode(c.units));
  EXPECT_TRUE(plot.Layers.empty());
  ASSERT_EQ(plot.Curves.size(), 1u);
  EXPECT_EQ(plot.Curves[0].Name, c.curveName);
  ASSERT_EQ(plot.Curves[0].Points.size(), 2u);
  EXPECT_EQ(plot.Curves[0].Points[0].x, 0);
  EXPECT_EQ(plot.Curves[0].Points[0].y, 0.5L);
  EXPECT_NEAR(static_cast<double>(plot.Curves[0].Points[1].x), c.x, 1e-12);
  EXPECT_EQ(plot.Curves[0].Points[1].y, 3);
}

INSTANTIATE_TEST_SUITE_P(CptRecord, CptProfileView, ::testing::ValuesIn(kViewCases), TCaseName());

// A finely spaced deep record and qc converted from another unit need more than eight digits; the
// CPT data file carries each value to the analysis and back to the program unchanged.
TEST(CptRecord, SavedCptFileKeepsEveryPointExactly) {
  const ScratchFolder folder("torva-cpt-record-test");
  TProject project;
  project.Data.FileName = (folder.path / "deep.tv7d").string();
  std::vector<TCptPoint> points;
  for (int i = 0; i < 5; ++i) {
    // 328.08398950131233 ft (100 m) and below in steps of a thousandth of a foot; qc from MPa in lb/ft².
    points.push_back({100 / 0.3048 + 0.001 * i, (4.123 + i) * 1000 * 1000 / 47.880259});
  }
  project.SetCptPoints(points);
  const std::vector<std::string> lines = CptFileLines(project);
  ASSERT_EQ(lines.size(), points.size() + 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // As the analysis reads them: two doubles.
    const std::string& line = lines[i + 1];
    const std::size_t gap = line.find_first_not_of(' ', line.find(' ', 2));
    double depth = 0, qc = 0;
    ASSERT_TRUE(parseNumber(line.substr(2, line.find(' ', 2) - 2), depth)) << line;
    ASSERT_TRUE(parseNumber(line.substr(gap), qc)) << line;
    EXPECT_EQ(depth, static_cast<double>(points[i].Depth)) << line;
    EXPECT_EQ(qc, static_cast<double>(points[i].Qc)) << line;
  }
  ASSERT_TRUE(SaveProject(project).Ok);
  TProject opened;
  ASSERT_TRUE(LoadProject(opened, project.Data.FileName, kCurrentGeneration).Ok);
  ASSERT_EQ(opened.CptPoints.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(static_cast<double>(opened.CptPoints[i].Depth), static_cast<double>(points[i].Depth)) << i;
    EXPECT_EQ(static_cast<double>(opened.CptPoints[i].Qc), static_cast<double>(points[i].Qc)) << i;
  }
}

}  // namespace
}  // namespace torva::frontend
