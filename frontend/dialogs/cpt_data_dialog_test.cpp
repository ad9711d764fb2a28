// The CPT data window driven as the engineer drives it, each flow checked in the saved CPT data file:
// a field record picked, read with its header lines, columns and stress factor, shown in its three
// views, saved and run through the analysis; records that cannot be read leave the project as it was;
// the window's settings, its buttons and its refusals.
#include "dialogs/cpt_data_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "controls/test_case_name.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_form.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// Types `text` into `box` over its present text; the box keeps the focus.
void TypeInto(QLineEdit* box, const QString& text) {
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  QTest::keyClicks(box, text);
}

QString Fixture(const char* name) { return QStringLiteral(TORVA_DIALOGS_TESTDATA "/") + QLatin1String(name); }

// The CPT data file as saved: the unit flag, the count and the points, as the analysis reads them.
struct TSavedCpt {
  int Units = 0;
  int Count = 0;
  std::vector<TCptPoint> Points;
};

TSavedCpt SavedCpt(TProject& project) {
  EXPECT_TRUE(SaveProject(project).Ok);
  std::ifstream file(CompanionCptPath(project.Data.FileName));
  TSavedCpt saved;
  file >> saved.Units >> saved.Count;
  for (double depth = 0, qc = 0; file >> depth >> qc;) saved.Points.push_back({depth, qc});
  return saved;
}

// The capacity at the tip of the curve of `method` in a capacity plot.
double TipCapacity(const TResultPlot& plot, const std::string& method) {
  for (const TResultCurve& curve : plot.Curves) {
    if (curve.Name == method && !curve.Points.empty()) return static_cast<double>(curve.Points.back().x);
  }
  ADD_FAILURE() << method << " has no curve in " << plot.Name;
  return 0;
}

constexpr const char* kConeMethods[] = {"NGI", "MTD", "FUGRO", "UWA"};
constexpr const char* kClassicMethods[] = {"FHWA", "USACE", "Lambda", "API"};

// The offshore example (all nine methods, a 120-point sounding in its CPT data file) opened from a
// private copy.
class CptDataWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    for (const char* ext : {".tv7d", ".cpt"}) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(TORVA_EXAMPLES "/offshore-cpt") + QLatin1String(ext),
                              folder.filePath(QStringLiteral("pile") + QLatin1String(ext))));
    }
    ASSERT_TRUE(LoadProject(project, folder.filePath(QStringLiteral("pile.tv7d")).toStdString(), 1).Ok);
    project.ClearModified();
  }

  void Open() {
    dialog = std::make_unique<TCptDataWindow>(project, nullptr, &messages);
    dialog->SetProfilePlot(&plot);
    ASSERT_NO_FATAL_FAILURE(Activate(*dialog));
  }

  // The reading settings typed into the window.
  void TypeSettings(const QString& file, int dataLines, int headerLines, int columns, const QString& ua) {
    TypeInto(dialog->FileEdit(), file);
    TypeInto(dialog->DataLinesBox(), QString::number(dataLines));
    TypeInto(dialog->HeaderLinesBox(), QString::number(headerLines));
    TypeInto(dialog->ColumnsBox(), QString::number(columns));
    TypeInto(dialog->UaBox(), ua);
  }

  void Click(TCptView view) { QTest::mouseClick(dialog->ViewButton(view), Qt::LeftButton); }

  // The project switched to `units` and the 13 data lines of the field record `record` read into it
  // with `ua` through the window, which is then closed; the points read.
  std::vector<TCptPoint> ReadRecordInto(int units, const char* record, const char* ua) {
    project.SetUnits(static_cast<UnitSystem>(units));
    Open();
    TypeSettings(Fixture(record), 13, 3, 4, QString::fromLatin1(ua));
    Click(TCptView::Qc);
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(project.CptPoints.size(), 13u);
    return project.CptPoints;
  }

  // The project saved and opened again, with the window closed.
  void SaveAndReopen() {
    dialog.reset();
    ASSERT_TRUE(SaveProject(project).Ok);
    ASSERT_TRUE(LoadProject(project, project.Data.FileName, 1).Ok);
  }

  TResults Run() {
    const TRunOutcome outcome = RunAnalysis(project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
    EXPECT_EQ(outcome.EngineStatus, 0);
    EXPECT_TRUE(outcome.Results.has_value());
    // The offshore example selects the user-specified method without user values: the report warns.
    EXPECT_EQ(messages.informations.size(), 1u);
    EXPECT_TRUE(!messages.informations.empty() && messages.informations[0].starts_with(kCompletedMessage));
    messages.informations.clear();
    return outcome.Results.value_or(TResults{});
  }

  QTemporaryDir folder;
  TProject project;
  RecordingMessages messages;
  TGraphPlot plot;
  std::unique_ptr<TCptDataWindow> dialog;
};

// ---------------------------------------------------------------------------------------------------
// A field record brought into the project, saved and run

struct TFlowCase {
  const char* name;
  int units;
  const char* record;   // fixture: 3 header lines, depth, qc, sleeve friction, pore pressure
  const char* ua;       // to ksf | kPa
  double perFileQc;     // CPT data file stress (lb/ft² | kPa) per qc of the record
  const char* xCaption;
  const char* yCaption;
};
void PrintTo(const TFlowCase& c, std::ostream* os) { *os << c.name; }

// The same sounding (qc at 60 % of the example's own) in metres and MPa, and in feet and tsf.
constexpr TFlowCase kFlowCases[] = {
    {"SI", kSIUnits, "cpt-record-si.txt", "1000", 1000, "Qc, kPa", "Depth, m"},
    {"English", kEnglishUnits, "cpt-record-english.txt", "2", 2000, "Qc, ksf", "Depth, ft"},
};

class FieldRecordFlow : public CptDataWindow, public testing::WithParamInterface<TFlowCase> {};

TEST_P(FieldRecordFlow, RecordIsReadShownSavedAndRunByTheConeMethods) {
  const TFlowCase& c = GetParam();
  project.SetUnits(static_cast<UnitSystem>(c.units));
  const TResults before = Run();

  Open();
  QString browsedFrom = QStringLiteral("unset");
  dialog->SetBrowse([&](const QString& current) {
    browsedFrom = current;
    return Fixture(c.record);
  });
  QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
  EXPECT_EQ(browsedFrom, "");
  EXPECT_EQ(dialog->FileEdit()->text(), Fixture(c.record));
  EXPECT_TRUE(dialog->EditFileButton()->isEnabled());
  TypeSettings(Fixture(c.record), 13, 3, 4, QString::fromLatin1(c.ua));
  Click(TCptView::Qc);
  EXPECT_TRUE(messages.informations.empty()) << messages.informations.front();
  EXPECT_TRUE(project.IsModified());

  // The profile in the window's stress unit (ksf | kPa), against depth, titled for the view.
  ASSERT_TRUE(plot.WindowExists());
  const TPlotData& shown = plot.Data();
  EXPECT_EQ(plot.Window()->windowTitle(), "CPT Profile");
  EXPECT_EQ(shown.XAxisCaption(), c.xCaption);
  EXPECT_EQ(shown.YAxisCaption(), c.yCaption);
  EXPECT_TRUE(shown.XOnTop);
  EXPECT_FALSE(shown.ShowLayers);
  ASSERT_EQ(shown.CurveCount(), 1);
  EXPECT_EQ(shown.DisplayName(0), "CPT Data");
  ASSERT_EQ(shown.PointCount(), 13);
  SaveScreenshot(*dialog, QStringLiteral("cpt-data-window-") + QLatin1String(c.name));
  plot.Window()->resize(640, 720);
  SaveScreenshot(*plot.Window(), QStringLiteral("cpt-profile-qc-") + QLatin1String(c.name));

  // The saved CPT data file holds the record's 13 points, qc in the project's stress unit.
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(project.Data.CptSourceFile, Fixture(c.record).toStdString());
  const TSavedCpt saved = SavedCpt(project);
  EXPECT_EQ(saved.Units, c.units);
  EXPECT_EQ(saved.Count, 13);
  EXPECT_EQ(project.Data.CptPointCount, 13);
  ASSERT_EQ(saved.Points.size(), 13u);
  // First and deepest lines of the record: 0.50 m 0.306 MPa, 60 m 22.0 MPa | 1.64 ft 3.195 tsf, 196.85 ft
  // 229.740 tsf.
  const bool si = c.units == kSIUnits;
  EXPECT_DOUBLE_EQ(static_cast<double>(saved.Points.front().Depth), si ? 0.5 : 1.64);
  EXPECT_DOUBLE_EQ(static_cast<double>(saved.Points.front().Qc), (si ? 0.306 : 3.195) * c.perFileQc);
  EXPECT_DOUBLE_EQ(static_cast<double>(saved.Points.back().Depth), si ? 60 : 196.85);
  EXPECT_DOUBLE_EQ(static_cast<double>(saved.Points.back().Qc), (si ? 22.0 : 229.740) * c.perFileQc);
  for (int i = 0; i < 13; ++i) {
    EXPECT_DOUBLE_EQ(static_cast<double>(shown.Point(0, i).x) * (si ? 1 : 1000),
                     static_cast<double>(saved.Points.at(static_cast<std::size_t>(i)).Qc))
        << "the plot shows qc in " << (si ? "kPa" : "ksf");
  }

  // The record's qc is 60 % of the example's own sounding in the sands, where the cone methods take qc
  // from it: their capacities fall; the classic methods do not read the record.
  const TResults after = Run();
  for (const char* method : kConeMethods) {
    EXPECT_LT(TipCapacity(after.Total, method), 0.95 * TipCapacity(before.Total, method)) << method;
  }
  for (const char* method : kClassicMethods) {
    EXPECT_EQ(TipCapacity(after.Total, method), TipCapacity(before.Total, method)) << method;
  }
}

INSTANTIATE_TEST_SUITE_P(CptDataWindow, FieldRecordFlow, testing::ValuesIn(kFlowCases), TCaseName());

// ---------------------------------------------------------------------------------------------------
// The three views

// The SPT and Su views are drawn from the record; the point list that the save writes keeps qc.
TEST_F(CptDataWindow, ConvertedViewsAreDrawnButTheSavedFileKeepsQc) {
  Open();
  TypeSettings(Fixture("cpt-record-si.txt"), 13, 3, 4, QStringLiteral("1000"));
  Click(TCptView::Qc);
  const std::vector<TCptPoint> qc = project.CptPoints;
  ASSERT_EQ(qc.size(), 13u);
  plot.Window()->resize(640, 720);

  struct TView {
    TCptView view;
    const char* caption;
    const char* xCaption;
    const char* curve;
    double perQc;  // per kPa
    const char* screenshot;
  };
  const TView views[] = {
      {TCptView::Spt, "Converted SPT from CPT Data", "SPT, N", "Converted SPT", 1.0 / 280, "cpt-profile-spt-SI"},
      {TCptView::Su, "Converted Undrained Shear Strength Su from CPT Data", "Undrained Shear Strength Su, kPa",
       "Converted Su", 1.0 / 15, "cpt-profile-su-SI"},
      {TCptView::Qc, "CPT Profile", "Qc, kPa", "CPT Data", 1, nullptr},
  };
  for (const TView& v : views) {
    SCOPED_TRACE(v.caption);
    Click(v.view);
    EXPECT_TRUE(messages.informations.empty());
    EXPECT_EQ(plot.Window()->windowTitle(), v.caption);
    EXPECT_EQ(plot.Data().XAxisCaption(), v.xCaption);
    EXPECT_EQ(plot.Data().DisplayName(0), v.curve);
    ASSERT_EQ(plot.Data().PointCount(), 13);
    // The deepest point: 22.0 MPa, that is 22000 kPa.
    EXPECT_NEAR(static_cast<double>(plot.Data().Point(0, 12).x), 22000 * v.perQc, 1e-9);
    EXPECT_EQ(project.CptPoints, qc);
    if (v.screenshot != nullptr) SaveScreenshot(*plot.Window(), QLatin1String(v.screenshot));
  }
  const TSavedCpt saved = SavedCpt(project);
  ASSERT_EQ(saved.Points.size(), 13u);
  EXPECT_DOUBLE_EQ(static_cast<double>(saved.Points.back().Qc), 22000);
}

// A second read with fewer data lines shortens the profile and the point list.
TEST_F(CptDataWindow, FewerDataLinesShortenTheProfile) {
  Open();
  TypeSettings(Fixture("cpt-record-si.txt"), 13, 3, 4, QStringLiteral("1000"));
  Click(TCptView::Qc);
  TypeInto(dialog->DataLinesBox(), QStringLiteral("5"));
  Click(TCptView::Su);
  EXPECT_EQ(plot.Data().PointCount(), 5);
  EXPECT_EQ(project.Data.CptPointCount, 5);
  EXPECT_EQ(SavedCpt(project).Count, 5);
}

// ---------------------------------------------------------------------------------------------------
// Records that cannot be read

struct TRefusedCase {
  const char* name;
  const char* text;  // the record; null: no file at all
  int dataLines;
  const char* message;  // what follows the file's name (or the whole message when there is no file)
};
void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
constexpr TRefusedCase kRefusedCases[] = {
    // N larger than the number of data lines in the file.
    {"FileEndsBeforeNLines", "h\nh\nh\n1 2 0 0\n2 3 0 0\n3 4 0 0\n", 4,
     "The file ends at line 6, after 3 of the 4 data lines to be read."},
    {"WordIsNotANumber",     "h\nh\nh\n1 2 0 0\n2 x 0 0\n3 4 0 0\n", 3,
     "Error on Line 5 Item 2\rA floating point number was expected but not found."},
    {"DepthDoesNotIncrease", "h\nh\nh\n1 2 0 0\n3 3 0 0\n2 4 0 0\n", 3,
     "Error on Line 6 Item 1\rThe depth 2 is not below the depth 3 of the data line before it; the depths of the "
     "record must increase."},
    {"MissingFile",          nullptr, 3, nullptr},
};
// clang-format on

class UnreadableCptRecord : public CptDataWindow, public testing::WithParamInterface<TRefusedCase> {};

// A record that cannot be read leaves the example's own 120 points, in the project and in the saved
// file; the message says where reading stopped.
TEST_P(UnreadableCptRecord, LeavesThePreviousPointListAndNamesWhereReadingStopped) {
  const TRefusedCase& c = GetParam();
  const std::vector<TCptPoint> previous = project.CptPoints;
  ASSERT_EQ(previous.size(), 120u);
  const QString file = folder.filePath(QStringLiteral("record.txt"));
  if (c.text != nullptr) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.text);
  }
  Open();
  TypeSettings(file, c.dataLines, 3, 4, QStringLiteral("1000"));
  project.ClearModified();
  for (const TCptView view : {TCptView::Qc, TCptView::Spt, TCptView::Su}) Click(view);

  const std::string expected = c.text == nullptr ? "File " + file.toStdString() + " does not exists"
                                                 : std::string(kCptReadFailedMessage) + "\rFile \"" +
                                                       file.toStdString() + "\"\r" + c.message;
  EXPECT_EQ(messages.informations, std::vector<std::string>(3, expected));
  EXPECT_EQ(project.CptPoints, previous);
  EXPECT_EQ(project.Data.CptPointCount, 120);
  EXPECT_FALSE(plot.WindowExists());
  EXPECT_FALSE(project.IsModified());
  const TSavedCpt saved = SavedCpt(project);
  EXPECT_EQ(saved.Count, 120);
  ASSERT_EQ(saved.Points.size(), 120u);
  EXPECT_DOUBLE_EQ(static_cast<double>(saved.Points.back().Qc), static_cast<double>(previous.back().Qc));
}

INSTANTIATE_TEST_SUITE_P(CptDataWindow, UnreadableCptRecord, testing::ValuesIn(kRefusedCases), TCaseName());

// Looking at the record again never changes the data: the record read with Ua = 1000 (MPa to kPa)
// and run, then the window opened again (directly, or after the project was saved and opened again)
// and "Qc versus depth" clicked to look, gives the same points and the same capacities.
struct TLookAgainCase {
  const char* name;
  int units;
  const char* record;
  const char* ua;
  bool reopenProject;
};
void PrintTo(const TLookAgainCase& c, std::ostream* os) { *os << c.name; }

constexpr TLookAgainCase kLookAgainCases[] = {
    {"WindowReopenedSI", kSIUnits, "cpt-record-si.txt", "1000", false},
    {"ProjectSavedAndReopenedSI", kSIUnits, "cpt-record-si.txt", "1000", true},
    {"ProjectSavedAndReopenedEnglish", kEnglishUnits, "cpt-record-english.txt", "2", true},
};

class LookingAgain : public CptDataWindow, public testing::WithParamInterface<TLookAgainCase> {};

TEST_P(LookingAgain, KeepsThePointsTheRecordWasReadAs) {
  const TLookAgainCase& c = GetParam();
  const std::vector<TCptPoint> read = ReadRecordInto(c.units, c.record, c.ua);
  const TResults first = Run();
  // A reopened project holds its points as the analysis reads them from the CPT data file, in double
  // precision, as a project kept open holds them.
  const auto samePoints = [&] { EXPECT_EQ(project.CptPoints, read); };
  if (c.reopenProject) {
    SaveAndReopen();
    samePoints();
  }

  project.ClearModified();
  Open();
  EXPECT_EQ(dialog->FileEdit()->text(), Fixture(c.record));
  EXPECT_EQ(dialog->UaBox()->text(), c.ua);
  SaveScreenshot(*dialog, QStringLiteral("cpt-data-window-reopened-") + QLatin1String(c.name));
  Click(TCptView::Qc);
  EXPECT_TRUE(messages.informations.empty()) << messages.informations.front();
  EXPECT_EQ(plot.Data().PointCount(), 13);
  EXPECT_TRUE(dialog->close());
  samePoints();
  EXPECT_FALSE(project.IsModified());
  const TResults second = Run();
  for (const char* method : kConeMethods) {
    EXPECT_EQ(TipCapacity(second.Total, method), TipCapacity(first.Total, method)) << method;
  }
}

INSTANTIATE_TEST_SUITE_P(CptDataWindow, LookingAgain, testing::ValuesIn(kLookAgainCases), TCaseName());

// A unit switch never changes the data either: a record read in one unit system, the project switched
// to the other, then "Qc versus depth" clicked to look (with the window opened again, or after the
// project was saved and opened again) gives the points the switch gave; switched back and looked at
// again, the points read first.
struct TSwitchCase {
  const char* name;
  int recordUnits;
  const char* record;
  const char* ua;
  bool reopenProject;
  // The deepest line of the record in the other unit system: 60 m and 22.0 MPa are 196.850 ft and
  // 22000 / 47.880259 = 459.479 ksf; 196.85 ft and 229.740 tsf (459.480 ksf) are 60.0000 m and
  // 459.480 × 47.880259 = 21999.99 kPa.
  double switchedDepth;
  double switchedQc;  // lb/ft² | kPa, as the CPT data file holds it
  const char* switchedXCaption;
};
void PrintTo(const TSwitchCase& c, std::ostream* os) { *os << c.name; }

// One pound-force is 0.0044482216152605 kN and one foot 0.3048 m: one ksf is 47.880259 kPa.
constexpr double kKpaPerKsf = 4.4482216152605 / (0.3048 * 0.3048);

constexpr TSwitchCase kSwitchCases[] = {
    {"SIRecordInEnglish", kSIUnits, "cpt-record-si.txt", "1000", false, 60 / 0.3048, 22000 / kKpaPerKsf * 1000,
     "Qc, ksf"},
    {"SIRecordInEnglishSavedAndReopened", kSIUnits, "cpt-record-si.txt", "1000", true, 60 / 0.3048,
     22000 / kKpaPerKsf * 1000, "Qc, ksf"},
    {"EnglishRecordInSISavedAndReopened", kEnglishUnits, "cpt-record-english.txt", "2", true, 196.85 * 0.3048,
     229.740 * 2 * kKpaPerKsf, "Qc, kPa"},
};

class LookingAfterAUnitSwitch : public CptDataWindow, public testing::WithParamInterface<TSwitchCase> {};

TEST_P(LookingAfterAUnitSwitch, GivesThePointsTheSwitchGave) {
  const TSwitchCase& c = GetParam();
  const int otherUnits = c.recordUnits == kSIUnits ? kEnglishUnits : kSIUnits;
  const std::vector<TCptPoint> read = ReadRecordInto(c.recordUnits, c.record, c.ua);

  project.SetUnits(static_cast<UnitSystem>(otherUnits));
  std::vector<TCptPoint> switched = project.CptPoints;
  ASSERT_EQ(switched.size(), 13u);
  EXPECT_NEAR(static_cast<double>(switched.back().Depth), c.switchedDepth, 1e-9 * c.switchedDepth);
  EXPECT_NEAR(static_cast<double>(switched.back().Qc), c.switchedQc, 1e-9 * c.switchedQc);
  if (c.reopenProject) {
    SaveAndReopen();
    ASSERT_EQ(fileCode(project.Data.Units), otherUnits);
    // The CPT data file carries each point as the analysis reads it, to double precision.
    EXPECT_EQ(project.CptPoints, switched);
    switched = project.CptPoints;
  }

  project.ClearModified();
  Open();
  EXPECT_EQ(dialog->UaBox()->text(), c.ua);
  EXPECT_EQ(dialog->RecordUnitsBox()->currentIndex(), c.recordUnits == kSIUnits ? 1 : 0);
  SaveScreenshot(*dialog, QStringLiteral("cpt-data-window-switched-") + QLatin1String(c.name));
  Click(TCptView::Qc);
  EXPECT_TRUE(messages.informations.empty()) << messages.informations.front();
  EXPECT_TRUE(dialog->close());
  // The record read again carries the data the switch gave: the point list stays as it was.
  EXPECT_EQ(project.CptPoints, switched);
  EXPECT_FALSE(project.IsModified());
  // The profile is drawn in the project's units.
  ASSERT_TRUE(plot.WindowExists());
  plot.Window()->resize(640, 720);
  SaveScreenshot(*plot.Window(), QStringLiteral("cpt-profile-qc-switched-") + QLatin1String(c.name));
  ASSERT_EQ(plot.Data().PointCount(), 13);
  EXPECT_EQ(plot.Data().XAxisCaption(), c.switchedXCaption);
  const double perShownQc = otherUnits == kEnglishUnits ? 1000 : 1;
  EXPECT_NEAR(static_cast<double>(plot.Data().Point(0, 12).x) * perShownQc, c.switchedQc, 1e-9 * c.switchedQc);
  EXPECT_NEAR(static_cast<double>(plot.Data().Point(0, 12).y), c.switchedDepth, 1e-9 * c.switchedDepth);

  // Back in the record's own units, looking again gives the data read at first.
  project.SetUnits(static_cast<UnitSystem>(c.recordUnits));
  Open();
  Click(TCptView::Qc);
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(project.CptPoints, read);
}

INSTANTIATE_TEST_SUITE_P(CptDataWindow, LookingAfterAUnitSwitch, testing::ValuesIn(kSwitchCases), TCaseName());

// Read without a report (as the window's caller may), a failure says nothing and changes nothing.
TEST_F(CptDataWindow, ReadWithoutReportIsSilent) {
  Open();
  TypeSettings(Fixture("cpt-record-si.txt"), 14, 3, 4, QStringLiteral("1000"));
  EXPECT_FALSE(dialog->ReadCptRecord(TCptView::Qc, false));
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_EQ(project.Data.CptPointCount, 120);
  TypeInto(dialog->DataLinesBox(), QStringLiteral("13"));
  EXPECT_TRUE(dialog->ReadCptRecord(TCptView::Qc, false));
  EXPECT_EQ(project.Data.CptPointCount, 13);
}

// ---------------------------------------------------------------------------------------------------
// Settings, buttons and refusals

TEST_F(CptDataWindow, SettingsAndUaAreKeptWithTheProject) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Data of Cone Penetration Test");
  // A new project's window shows the lowest counts it takes, and opening it changes nothing.
  EXPECT_EQ(dialog->FileEdit()->text(), "");
  EXPECT_FALSE(dialog->EditFileButton()->isEnabled());
  EXPECT_EQ(dialog->DataLinesBox()->text(), "2");
  EXPECT_EQ(dialog->HeaderLinesBox()->text(), "0");
  EXPECT_EQ(dialog->ColumnsBox()->text(), "2");
  EXPECT_EQ(dialog->UaBox()->text(), "1");
  EXPECT_TRUE(dialog->close());
  EXPECT_FALSE(project.IsModified());

  Open();
  TypeSettings(QStringLiteral("/data/cpt-12.txt"), 40, 2, 5, QStringLiteral("1000"));
  EXPECT_TRUE(dialog->EditFileButton()->isEnabled());
  EXPECT_TRUE(dialog->close());
  EXPECT_TRUE(project.IsModified());
  EXPECT_EQ(project.Data.CptSourceFile, "/data/cpt-12.txt");
  EXPECT_EQ(project.Data.CptDataLines, 40);
  EXPECT_EQ(project.Data.CptHeaderLines, 2);
  EXPECT_EQ(project.Data.CptColumns, 5);
  EXPECT_EQ(project.Data.CptStressFactor, 1000);

  project.ClearModified();
  Open();
  EXPECT_EQ(dialog->FileEdit()->text(), "/data/cpt-12.txt");
  EXPECT_EQ(dialog->DataLinesBox()->text(), "40");
  EXPECT_EQ(dialog->HeaderLinesBox()->text(), "2");
  EXPECT_EQ(dialog->ColumnsBox()->text(), "5");
  EXPECT_EQ(dialog->UaBox()->text(), "1000");
  dialog->WriteToProject();
  EXPECT_FALSE(project.IsModified());
  dialog->FileEdit()->clear();
  EXPECT_FALSE(dialog->EditFileButton()->isEnabled());
}

struct TBoundCase {
  const char* name;
  int box;  // 0 data lines, 1 header lines, 2 columns, 3 Ua
  const char* typed;
  const char* message;
};
void PrintTo(const TBoundCase& c, std::ostream* os) { *os << c.name; }

constexpr TBoundCase kBoundCases[] = {
    {"OneDataLine", 0, "1", "Entry must be greater than or equal to 2"},
    {"FiftyOneHeaderLines", 1, "51", "Entry must be less than or equal to 50"},
    {"OneColumn", 2, "1", "Entry must be greater than or equal to 2"},
    {"TwentyOneColumns", 2, "21", "Entry must be less than or equal to 20"},
    {"HalfAColumn", 2, "2.5", "Entry must be an integer."},
    {"UaBeyond1E100", 3, "1e101", "Entry must be less than or equal to 1E100"},
};

class RefusedCptEntry : public CptDataWindow, public testing::WithParamInterface<TBoundCase> {};

// A refused entry keeps the window open, asks for it back and writes nothing.
TEST_P(RefusedCptEntry, KeepsTheWindowAndWritesNothing) {
  const TBoundCase& c = GetParam();
  Open();
  QSignalSpy back(dialog.get(), &TCptDataWindow::returnRequested);
  TypeInto(dialog->FileEdit(), QStringLiteral("/data/cpt-12.txt"));
  TDataEdit* boxes[] = {dialog->DataLinesBox(), dialog->HeaderLinesBox(), dialog->ColumnsBox(), dialog->UaBox()};
  TypeInto(boxes[c.box], QString::fromLatin1(c.typed));
  dialog->WriteToProject();
  EXPECT_EQ(messages.informations, std::vector<std::string>{c.message});
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(project.Data.CptSourceFile, "") << "nothing written past a refused entry";
  TypeInto(boxes[c.box], QString::fromLatin1(c.typed));
  EXPECT_FALSE(dialog->close());
  EXPECT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(CptDataWindow, RefusedCptEntry, testing::ValuesIn(kBoundCases), TCaseName());

TEST_F(CptDataWindow, EditFileHandsTheRecordToTheEditor) {
  Open();
  TypeInto(dialog->FileEdit(), Fixture("cpt-record-si.txt"));
  QStringList edited;
  bool started = true;
  dialog->SetEditFile([&](const QString& file) {
    edited << file;
    return started;
  });
  QTest::mouseClick(dialog->EditFileButton(), Qt::LeftButton);
  EXPECT_EQ(edited, QStringList{Fixture("cpt-record-si.txt")});
  EXPECT_TRUE(messages.informations.empty());
  started = false;
  QTest::mouseClick(dialog->EditFileButton(), Qt::LeftButton);
  EXPECT_EQ(messages.informations, std::vector<std::string>{"An error occurred in running the Word Processor"});
}

TEST_F(CptDataWindow, CancelledBrowseKeepsTheName) {
  Open();
  TypeInto(dialog->FileEdit(), QStringLiteral("/data/cpt-12.txt"));
  QString from;
  dialog->SetBrowse([&](const QString& current) {
    from = current;
    return QString();
  });
  QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
  EXPECT_EQ(from, "/data/cpt-12.txt");
  EXPECT_EQ(dialog->FileEdit()->text(), "/data/cpt-12.txt");
}

}  // namespace
}  // namespace torva::frontend
