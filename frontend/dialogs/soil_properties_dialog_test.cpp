// The layer property dialog over a real project, driven as the engineer drives it and checked in the
// layer property table: the friction angle or blow counts choice and what closing stores, the boxes the
// selected methods enable, the adhesion list and its chart, the unit labels of both unit systems, a
// refused entry that keeps the dialog open, and Tomlinson's adhesion charts as the chart window draws
// them. Screenshots of the three pages and the three charts.
#include "dialogs/soil_properties_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controls/data_edit.h"
#include "controls/test_case_name.h"
#include "dialogs/adhesion_chart_window.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

const char* TypeName(SoilType soilType) {
  return soilType == SoilType::Sand ? "sand" : soilType == SoilType::Clay ? "clay" : "silt";
}

// Every cell of a layer property table as text, to tell whether anything was written.
std::vector<std::string> CellTexts(const TGridTable& table) {
  std::vector<std::string> texts;
  for (int c = 0; c < table.ColumnCount(); ++c) {
    for (int r = 0; r < table.RowCount(); ++r) texts.push_back(table.GetText(c, r));
  }
  return texts;
}

class SoilPropertiesDialog : public testing::Test {
 protected:
  // Layer `layer` (from 1) of a profile of that many layers gets the soil type, and only `methods`
  // are selected.
  void SetUpLayer(SoilType soilType, std::initializer_list<MethodNumber> methods, int layer = 1) {
    project.SoilLayers().SetRowCount(layer);
    project.SoilLayers().Cell(layer_col::SoilType, layer - 1).SetInteger(fileCode(soilType));
    project.Data.MethodSelected = {};
    for (MethodNumber method : methods) project.Data.MethodSelected.set(method, true);
    layer_ = layer;
    soilType_ = soilType;
  }

  TGridTable& Properties() { return *project.LayerProperties(layer_ - 1); }

  // Opens the dialog on the layer; "Show Graph" records the chart it asks for unless `ownCharts`, when
  // the dialog opens its own chart window.
  void Open(bool ownCharts = false) {
    project.ClearModified();
    dialog = std::make_unique<TSoilPropertiesWindow>(project, layer_, soilType_, nullptr, &messages);
    if (!ownCharts) dialog->ShowChart = [this](TAdhesionGraph graph) { charts.push_back(graph); };
    ASSERT_NO_FATAL_FAILURE(Activate(*dialog));
  }

  TDataEdit* Box(int column, int row) {
    TDataEdit* box = dialog->Box(soilType_, column, row);
    EXPECT_NE(box, nullptr) << "column " << column;
    return box;
  }

  // Types into a box as the engineer does: the focus goes there (leaving the box before, which checks
  // it) and the typed text replaces the whole entry.
  void Type(TDataEdit* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  void ClickClose() { QTest::mouseClick(dialog->CloseButton(soilType_), Qt::LeftButton); }

  TProject project;
  RecordingMessages messages;
  std::vector<TAdhesionGraph> charts;
  std::unique_ptr<TSoilPropertiesWindow> dialog;
  int layer_ = 1;
  SoilType soilType_ = SoilType::Sand;
};

// ---------------------------------------------------------------------------------------------------
// Caption, page and layer

TEST_F(SoilPropertiesDialog, ShowsOnlyTheLayersPageAndEditsThatLayer) {
  SetUpLayer(SoilType::Clay, {MethodNumber::API}, 2);
  Properties().Cell(clay_col::Su, 0).SetFloat(1000);
  Properties().Cell(clay_col::Su, 1).SetFloat(1200);
  const std::vector<std::string> firstLayer = CellTexts(*project.LayerProperties(0));
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Data for Layer 2");
  EXPECT_EQ(dialog->Pages()->currentWidget(), dialog->Page(SoilType::Clay));
  EXPECT_EQ(dialog->Pages()->tabText(dialog->Pages()->currentIndex()), "Clay");
  EXPECT_FALSE(dialog->Pages()->isTabVisible(fileCode(SoilType::Sand) - 1));
  EXPECT_TRUE(dialog->Pages()->isTabVisible(fileCode(SoilType::Clay) - 1));
  EXPECT_FALSE(dialog->Pages()->isTabVisible(fileCode(SoilType::Silt) - 1));
  EXPECT_EQ(Box(clay_col::Su, 0)->text(), "1000");
  EXPECT_EQ(Box(clay_col::Su, 1)->text(), "1200");
  EXPECT_EQ(dialog->focusWidget(), Box(clay_col::UnitWeight, 0));

  Type(Box(clay_col::Su, 1), "1500");
  ClickClose();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Properties().GetFloat(clay_col::Su, 0), 1000);
  EXPECT_EQ(Properties().GetFloat(clay_col::Su, 1), 1500);
  EXPECT_EQ(CellTexts(*project.LayerProperties(0)), firstLayer);
  EXPECT_TRUE(project.IsModified());
}

// ---------------------------------------------------------------------------------------------------
// Friction angle or blow counts

struct StrengthCase {
  const char* name;
  SoilType soilType;
  long double storedAngle[2];
  int storedBlows[2];
  bool opensWithBlowCounts;
  bool chooseBlowCounts;
  const char* typed[2];  // into the chosen boxes, top and bottom
  long double angle[2];  // stored after closing
  int blows[2];
};

void PrintTo(const StrengthCase& c, std::ostream* os) { *os << TypeName(c.soilType) << ' ' << c.name; }

class StrengthChoice : public SoilPropertiesDialog, public testing::WithParamInterface<StrengthCase> {};

TEST_P(StrengthChoice, StoresOnlyTheChosenWay) {
  const StrengthCase& c = GetParam();
  SetUpLayer(c.soilType, {MethodNumber::USACE});
  for (int row : {0, 1}) {
    Properties().Cell(sand_col::FrictionAngle, row).SetFloat(c.storedAngle[row]);
    Properties().Cell(sand_col::BlowCount, row).SetInteger(c.storedBlows[row]);
  }
  Open();
  QRadioButton* angleChoice = dialog->FrictionAngleChoice(c.soilType);
  QRadioButton* blowChoice = dialog->BlowCountChoice(c.soilType);
  EXPECT_EQ(angleChoice->text(), "Enter Friction Angle (Preferred)");
  EXPECT_EQ(blowChoice->text(), "Enter Blow Counts from SPT");
  EXPECT_EQ(blowChoice->isChecked(), c.opensWithBlowCounts);
  EXPECT_EQ(angleChoice->isChecked(), !c.opensWithBlowCounts);
  for (int row : {0, 1}) {
    EXPECT_EQ(Box(sand_col::BlowCount, row)->isEnabled(), c.opensWithBlowCounts);
    EXPECT_EQ(Box(sand_col::FrictionAngle, row)->isEnabled(), !c.opensWithBlowCounts);
  }

  QTest::mouseClick(c.chooseBlowCounts ? blowChoice : angleChoice, Qt::LeftButton);
  const int chosen = c.chooseBlowCounts ? sand_col::BlowCount : sand_col::FrictionAngle;
  const int other = c.chooseBlowCounts ? sand_col::FrictionAngle : sand_col::BlowCount;
  for (int row : {0, 1}) {
    EXPECT_TRUE(Box(chosen, row)->isEnabled());
    EXPECT_FALSE(Box(other, row)->isEnabled());
    Type(Box(chosen, row), c.typed[row]);
  }
  ClickClose();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(messages.informations.empty());
  for (int row : {0, 1}) {
    EXPECT_EQ(Properties().GetFloat(sand_col::FrictionAngle, row), c.angle[row]) << "row " << row;
    EXPECT_EQ(Properties().GetInteger(sand_col::BlowCount, row), c.blows[row]) << "row " << row;
  }
  EXPECT_TRUE(project.IsModified());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StrengthChoice, testing::Values(
    // No blow counts stored: the friction angle is offered; blow counts typed replace the angles.
    StrengthCase{"blow counts typed over angles", SoilType::Sand, {30, 32}, {0, 0},  false, true,  {"12", "15"},     {0, 0},   {12, 15}},
    // Typed halves go to the even neighbour: 12.5 to 12, 13.5 to 14.
    StrengthCase{"halves to even",                SoilType::Sand, {0, 0},   {10, 0}, true,  true,  {"12.5", "13.5"}, {0, 0},   {12, 14}},
    // One blow count stored offers the blow counts; angles typed clear both blow counts.
    StrengthCase{"angles typed over blow counts", SoilType::Silt, {0, 0},   {0, 7},  true,  false, {"30", "2*15.5"}, {30, 31}, {0, 0}}),
    TCaseName());
// clang-format on

// ---------------------------------------------------------------------------------------------------
// What the selected methods enable

struct EnablingCase {
  const char* name;
  SoilType soilType;
  std::vector<MethodNumber> methods;
  std::vector<int> enabled;   // columns whose boxes and labels are enabled
  std::vector<int> disabled;  // and disabled
  // Sand: the texts of section 3 (heading, note, first line of recommendation) and whether they are
  // enabled. Clay: whether section 7 (adhesion) is shown.
  std::vector<const char*> methodTexts;
  bool sectionOn;
};

void PrintTo(const EnablingCase& c, std::ostream* os) { *os << TypeName(c.soilType) << ' ' << c.name; }

class MethodEnabling : public SoilPropertiesDialog, public testing::WithParamInterface<EnablingCase> {};

TEST_P(MethodEnabling, FollowsTheSelectedMethods) {
  const EnablingCase& c = GetParam();
  SetUpLayer(c.soilType, {});
  for (MethodNumber method : c.methods) project.Data.MethodSelected.set(method, true);
  Open();
  const auto check = [&](const std::vector<int>& columns, bool enabled) {
    for (int column : columns) {
      EXPECT_EQ(Box(column, 0)->isEnabled(), enabled) << "column " << column;
      EXPECT_EQ(Box(column, 1)->isEnabled(), enabled) << "column " << column;
      ASSERT_NE(dialog->Label(c.soilType, column), nullptr) << "column " << column;
      EXPECT_EQ(dialog->Label(c.soilType, column)->isEnabled(), enabled) << "column " << column;
    }
  };
  check(c.enabled, true);
  check(c.disabled, false);
  if (c.soilType == SoilType::Sand) {
    for (std::size_t i = 0; i < c.methodTexts.size(); ++i) {
      EXPECT_EQ(dialog->SandMethodTexts().at(i)->text(), c.methodTexts[i]);
      EXPECT_EQ(dialog->SandMethodTexts().at(i)->isEnabled(), c.sectionOn);
    }
  } else {
    EXPECT_EQ(dialog->AdhesionSection()->isVisible(), c.sectionOn);
  }
}

constexpr const char* kApiHeading = "3. Data for API Computation Method";
constexpr const char* kKoAlsoLambda = "(Ko also used for Lambda Method)";
constexpr const char* kApiKo = "(API recommends Ko=1 for full displacement";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, MethodEnabling, testing::Values(
    EnablingCase{"API: Ko and Nq",                SoilType::Sand, {MethodNumber::API},   {0, 3, 4},    {5, 6, 7},
                 {kApiHeading, kKoAlsoLambda, kApiKo}, true},
    EnablingCase{"USACE: Ko without Nq",          SoilType::Sand, {MethodNumber::USACE}, {0, 3},       {4, 5, 6, 7},
                 {"3. Data for USACE Computation Method", kKoAlsoLambda, "(USACE recommends Ko=1.25 for compression"}, true},
    // USACE takes the same Ko as API, and the note says so.
    EnablingCase{"API and USACE: the API texts, Ko shared with USACE", SoilType::Sand, {MethodNumber::USACE, MethodNumber::API}, {3, 4},
                 {5, 6, 7}, {kApiHeading, "(Ko also used for USACE and Lambda Methods)", kApiKo}, true},
    EnablingCase{"revised Lambda: Ko alone",      SoilType::Sand, {MethodNumber::RevisedLambda}, {3},         {4, 5, 6, 7},
                 {"3. Data for Revised Lambda Computation Method", "(Not used in other methods)", kApiKo}, true},
    // None of the three: the API texts stay, and section 3 is off.
    EnablingCase{"FHWA: section 3 off",           SoilType::Sand, {MethodNumber::FHWA},  {0},          {3, 4, 5, 6, 7},
                 {kApiHeading, kKoAlsoLambda, kApiKo}, false},
    EnablingCase{"user-specified and a cone method", SoilType::Sand, {MethodNumber::UserSpecified, MethodNumber::UWA}, {5, 6, 7}, {3, 4},
                 {kApiHeading}, false},
    EnablingCase{"FHWA: adhesion shown",          SoilType::Clay, {MethodNumber::FHWA},  {0, 1, 2},    {3, 4, 5, 6, 7}, {}, true},
    EnablingCase{"ICP/MTD: PI, YSR and qc",       SoilType::Clay, {MethodNumber::ICP},   {2, 3, 4, 5}, {6, 7},          {}, false},
    EnablingCase{"user-specified and NGI",        SoilType::Clay, {MethodNumber::UserSpecified, MethodNumber::NGI}, {5, 6, 7}, {3, 4},   {}, false}),
    TCaseName());
// clang-format on

// ---------------------------------------------------------------------------------------------------
// Adhesion method and its chart

struct AdhesionCase {
  const char* name;
  bool fhwa;
  int stored[2];  // top, bottom
  int choose;     // the list item the user picks, -1 for none
  const char* button;
  std::optional<TAdhesionGraph> opens;  // by "Show Graph"
  int after[2];   // stored after closing
};

void PrintTo(const AdhesionCase& c, std::ostream* os) { *os << c.name; }

class AdhesionMethod : public SoilPropertiesDialog, public testing::WithParamInterface<AdhesionCase> {};

TEST_P(AdhesionMethod, ShowsTheStoredMethodAndKeepsIt) {
  const AdhesionCase& c = GetParam();
  SetUpLayer(SoilType::Clay, {c.fhwa ? MethodNumber::FHWA : MethodNumber::API});
  for (int row : {0, 1}) Properties().Cell(clay_col::AdhesionMethod, row).SetInteger(c.stored[row]);
  Open();
  EXPECT_EQ(dialog->AdhesionSection()->isVisible(), c.fhwa);
  QComboBox* list = dialog->AdhesionList();
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->itemText(0), "0 - Estimated by the program");
  EXPECT_EQ(list->itemText(3), "3 - Using Tomlinson Graph C");
  if (c.choose >= 0) list->setCurrentIndex(c.choose);
  QPushButton* button = dialog->ShowGraphButton();
  EXPECT_EQ(button->text(), c.button);
  EXPECT_EQ(button->isEnabled(), c.opens.has_value());
  if (c.fhwa) {
    QTest::mouseClick(button, Qt::LeftButton);
    if (c.opens) {
      EXPECT_EQ(charts, std::vector<TAdhesionGraph>{*c.opens});
    } else {
      EXPECT_TRUE(charts.empty());
    }
  }
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Properties().GetInteger(clay_col::AdhesionMethod, 0), c.after[0]);
  EXPECT_EQ(Properties().GetInteger(clay_col::AdhesionMethod, 1), c.after[1]);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, AdhesionMethod, testing::Values(
    AdhesionCase{"FHWA stored 2 shows graph B",           true,  {2, 2}, -1, "Show Graph B", TAdhesionGraph::B, {2, 2}},
    AdhesionCase{"FHWA graph C chosen",                   true,  {0, 0},  3, "Show Graph C", TAdhesionGraph::C, {3, 3}},
    AdhesionCase{"FHWA estimate chosen",                  true,  {1, 1},  0, "Show Graph",   std::nullopt,      {0, 0}},
    // The bottom row's method is the one shown; untouched, neither row changes.
    AdhesionCase{"FHWA bottom row shown",                 true,  {0, 1}, -1, "Show Graph A", TAdhesionGraph::A, {0, 1}},
    // Code 4 (keep the last factor) is not in the list: it shows as the first item and stays stored.
    AdhesionCase{"FHWA code outside the list kept",       true,  {4, 4}, -1, "Show Graph",   std::nullopt,      {4, 4}},
    // Without FHWA the section is hidden; closing must not reset the stored method.
    AdhesionCase{"without FHWA the stored method stays",  false, {2, 2}, -1, "Show Graph B", TAdhesionGraph::B, {2, 2}}),
    TCaseName());
// clang-format on

TEST_F(SoilPropertiesDialog, ShowGraphOpensTheChartWindowModally) {
  SetUpLayer(SoilType::Clay, {MethodNumber::FHWA});
  project.SetUnits(UnitSystem::SI);
  Properties().Cell(clay_col::AdhesionMethod, 1).SetInteger(2);
  Open(true);
  std::optional<TAdhesionGraph> shown;
  QString axis;
  // Answers the chart window once it is the modal window on top.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<TAdhesionChartWindow*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    poll.stop();
    shown = window->Graph();
    axis = QString::fromStdString(window->Chart()->Plot().XAxisCaption());
    QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
  });
  poll.start(5);
  QTest::mouseClick(dialog->ShowGraphButton(), Qt::LeftButton);
  poll.stop();
  EXPECT_EQ(shown, TAdhesionGraph::B);
  EXPECT_EQ(axis, "Undrained Shear Strength, su (kN/m^2)");
  EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());
}

// ---------------------------------------------------------------------------------------------------
// Unit labels

struct LabelCase {
  SoilType soilType;
  UnitSystem units;
  std::vector<std::pair<int, const char*>> labels;  // column, caption label
};

void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << TypeName(c.soilType) << (c.units == UnitSystem::SI ? " SI" : " English");
}

class UnitLabels : public SoilPropertiesDialog, public testing::WithParamInterface<LabelCase> {};

TEST_P(UnitLabels, NameTheUnitsOfTheProject) {
  const LabelCase& c = GetParam();
  SetUpLayer(c.soilType, {MethodNumber::API});
  project.SetUnits(c.units);
  Open();
  for (const auto& [column, text] : c.labels) {
    ASSERT_NE(dialog->Label(c.soilType, column), nullptr) << text;
    EXPECT_EQ(dialog->Label(c.soilType, column)->text(), text);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UnitLabels, testing::Values(
    LabelCase{SoilType::Sand, UnitSystem::SI, {{0, "1. Effective Unit Weight (kN/m^3)"}, {6, "4a. Unit Skin Friction (kN/m^2)"},
                                {7, "4b. Unit End Bearing (kN/m^2)"}, {5, "5. Qc from Cone Penetration Data (kN/m^2)"},
                                {3, "3a. Coefficient of Lateral Earth Pressure, Ko"}, {4, "3b. Bearing Capacity Factor, Nq"}}},
    LabelCase{SoilType::Clay, UnitSystem::SI, {{0, "1. Effective Unit Weight (kN/m^3)"}, {1, "2. Undrained Shear Strength (kN/m^2)"},
                                {2, "3. Remolded Shear Strength (kN/m^2)"}, {6, "4a. Unit Skin Friction (kN/m^2)"},
                                {7, "4b. Unit End Bearing (kN/m^2)"}, {5, "5. Qc from Cone Penetration Data (kN/m^2)"},
                                {3, "6a. Plasticity Index, PI(%)"}, {4, "6b. Yield STress Ratio, YSR"}}},
    LabelCase{SoilType::Silt, UnitSystem::SI, {{0, "1. Effective Unit Weight (kN/m^3)"}, {4, "4. Undrained Shear Strength (kN/m^2)"},
                                {3, "3. Coefficient of Lateral Earth Pressure, Ko"}}},
    LabelCase{SoilType::Sand, UnitSystem::English, {{0, "1. Effective Unit Weight (lbs/ft^3)"}, {6, "4a. Unit Skin Friction (lbs/ft^2)"},
                                     {5, "5. Qc from Cone Penetration Data (lbs/ft^2)"}}},
    LabelCase{SoilType::Clay, UnitSystem::English, {{0, "1. Effective Unit Weight (lbs/ft^3)"}, {2, "3. Remolded Shear Strength (lbs/ft^2)"}}},
    LabelCase{SoilType::Silt, UnitSystem::English, {{0, "1. Effective Unit Weight (lbs/ft^3)"}, {4, "4. Undrained Shear Strength (lbs/ft^2)"}}}),
    TCaseName());
// clang-format on

// ---------------------------------------------------------------------------------------------------
// A refused entry

struct RefusedCase {
  const char* name;
  const char* typed;
  bool leaveByTab;  // the box is left before closing (an arithmetic fault lets the focus go)
  bool warning;     // reported as an error rather than explained
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedEntry : public SoilPropertiesDialog, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedEntry, KeepsTheDialogOpenAndWritesNothing) {
  const RefusedCase& c = GetParam();
  SetUpLayer(SoilType::Sand, {MethodNumber::API});
  Properties().Cell(sand_col::Ko, 0).SetFloat(0.8L);
  const std::vector<std::string> before = CellTexts(Properties());
  Open();
  Type(Box(sand_col::UnitWeight, 1), "120");
  TDataEdit* refused = Box(sand_col::Ko, 0);
  Type(refused, c.typed);
  if (c.leaveByTab) Type(Box(sand_col::Nq, 0), "20");

  dialog->close();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->focusWidget(), refused);
  EXPECT_EQ(refused->text(), c.typed);
  EXPECT_EQ(CellTexts(Properties()), before);
  EXPECT_FALSE(project.IsModified());
  EXPECT_FALSE((c.warning ? messages.warnings : messages.informations).empty());

  // Put right, the entry lets the dialog close with everything typed.
  Type(refused, "1");
  ClickClose();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Properties().GetFloat(sand_col::Ko, 0), 1);
  EXPECT_EQ(Properties().GetFloat(sand_col::UnitWeight, 1), 120);
  EXPECT_EQ(Properties().GetFloat(sand_col::Nq, 0), c.leaveByTab ? 20 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RefusedEntry, testing::Values(
    RefusedCase{"unfinished expression in the focused box", "2*",  false, false},
    RefusedCase{"division by zero left behind",             "1/0", true,  true}),
    TCaseName());
// clang-format on

// ---------------------------------------------------------------------------------------------------
// Tomlinson's adhesion charts

TEST(AdhesionGraph, ByAdhesionMethod) {
  EXPECT_EQ(AdhesionGraphOf(0), std::nullopt);  // estimated by the program
  EXPECT_EQ(AdhesionGraphOf(1), TAdhesionGraph::A);
  EXPECT_EQ(AdhesionGraphOf(2), TAdhesionGraph::B);
  EXPECT_EQ(AdhesionGraphOf(3), TAdhesionGraph::C);
  EXPECT_EQ(AdhesionGraphOf(4), std::nullopt);  // keeps the last factor: no chart
  EXPECT_EQ(AdhesionGraphOf(-1), std::nullopt);
}

struct ChartCase {
  TAdhesionGraph graph;
  UnitSystem units;
  const char* title;
  std::vector<const char*> curves;
};

void PrintTo(const ChartCase& c, std::ostream* os) {
  *os << "graph " << AdhesionGraphLetter(c.graph) << (c.units == UnitSystem::SI ? " SI" : " English");
}

class AdhesionChart : public testing::TestWithParam<ChartCase> {};

TEST_P(AdhesionChart, HasTomlinsonsCurvesInTheProjectsUnits) {
  const ChartCase& c = GetParam();
  const TPlotData plot = AdhesionChartPlot(c.graph, c.units);
  EXPECT_EQ(plot.Title, c.title);
  EXPECT_EQ(plot.YAxisCaption(), "Adhesion Factor, \u03B1");
  EXPECT_FALSE(plot.XOnTop);
  ASSERT_EQ(plot.CurveCount(), static_cast<int>(c.curves.size()));
  // su to 4.5 ksf, 215.46 kPa (4.5 x 47.88).
  const long double lastSu = c.units == UnitSystem::SI ? 215.46L : 4.5L;
  for (int i = 0; i < plot.CurveCount(); ++i) {
    const TLine& curve = plot.Curve(i);
    EXPECT_EQ(plot.LegendName(i), c.curves[static_cast<std::size_t>(i)]);
    ASSERT_GE(curve.Points.size(), 2U);
    EXPECT_EQ(curve.Points.front().x, 0);
    EXPECT_NEAR(static_cast<double>(curve.Points.back().x), static_cast<double>(lastSu), 1e-9);
    for (std::size_t j = 0; j < curve.Points.size(); ++j) {
      // α lies in (0, 1] and never grows with su; su increases along the curve.
      EXPECT_GT(curve.Points[j].y, 0) << curve.Name;
      EXPECT_LE(curve.Points[j].y, 1) << curve.Name;
      if (j > 0) {
        EXPECT_GT(curve.Points[j].x, curve.Points[j - 1].x) << curve.Name;
        EXPECT_LE(curve.Points[j].y, curve.Points[j - 1].y) << curve.Name;
      }
    }
  }
  const TPlotRanges ranges = AdhesionChartRanges(plot);
  EXPECT_EQ(ranges.X, (TAxisRange{0, c.units == UnitSystem::SI ? 220.0L : 5.0L}));
  EXPECT_EQ(ranges.Y, (TAxisRange{0, 1.1L}));
  EXPECT_EQ(plot.XAxisCaption(), c.units == UnitSystem::SI ? "Undrained Shear Strength, su (kN/m^2)"
                                                     : "Undrained Shear Strength, su (kips/ft^2)");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, AdhesionChart, testing::Values(
    ChartCase{TAdhesionGraph::A, UnitSystem::English, "Tomlinson Graph A: stiff clay under sands or sandy gravels",
              {"L/b \u2264 10", "L/b = 20", "L/b \u2265 40"}},
    ChartCase{TAdhesionGraph::B, UnitSystem::SI, "Tomlinson Graph B: stiff clay under soft clays or silts",
              {"L/b \u2264 10", "L/b \u2265 20"}},
    ChartCase{TAdhesionGraph::C, UnitSystem::English, "Tomlinson Graph C: stiff clay without overlying strata",
              {"L/b \u2264 10", "L/b \u2265 40"}}),
    TCaseName());
// clang-format on

TEST(AdhesionChartWindow, StretchesTheChartAndClosesWithItsButton) {
  TAdhesionChartWindow window(TAdhesionGraph::C, UnitSystem::English);
  EXPECT_EQ(window.windowTitle(), "Tomlinson Graph C: stiff clay without overlying strata");
  EXPECT_EQ(window.CloseButton()->text(), "Close");
  window.resize(900, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_GT(window.Chart()->width(), 850);
  EXPECT_GT(window.Chart()->height(), 600);
  QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------------
// Screenshots

TEST_F(SoilPropertiesDialog, ScreenshotsOfThePages) {
  struct Shot {
    SoilType soilType;
    std::initializer_list<MethodNumber> methods;
    const char* name;
  };
  for (const Shot& shot : {Shot{SoilType::Sand, {MethodNumber::USACE, MethodNumber::UserSpecified}, "soil_properties_sand"},
                           Shot{SoilType::Sand, {MethodNumber::USACE, MethodNumber::API}, "soil_properties_sand_api_usace"},
                           Shot{SoilType::Clay, {MethodNumber::FHWA, MethodNumber::ICP}, "soil_properties_clay"},
                           Shot{SoilType::Silt, {MethodNumber::USACE}, "soil_properties_silt"}}) {
    SetUpLayer(shot.soilType, shot.methods);
    if (shot.soilType == SoilType::Clay) Properties().Cell(clay_col::AdhesionMethod, 1).SetInteger(2);
    Open();
    SaveScreenshot(*dialog, shot.name);
    dialog->close();
  }
}

TEST(AdhesionChartWindow, Screenshots) {
  for (const auto& [graph, units] : {std::pair{TAdhesionGraph::A, UnitSystem::English},
                                     std::pair{TAdhesionGraph::B, UnitSystem::SI},
                                     std::pair{TAdhesionGraph::C, UnitSystem::English}}) {
    TAdhesionChartWindow window(graph, units);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SaveScreenshot(window, QStringLiteral("adhesion_chart_%1").arg(QChar(AdhesionGraphLetter(graph))));
  }
}

}  // namespace
}  // namespace torva::frontend
