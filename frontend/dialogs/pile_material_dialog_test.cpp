// The pile material dialog driven as the engineer drives it, each flow checked in the saved project file:
// the pile type with its section kind and end condition, the computed section area of each kind of
// pile in both unit systems, the taper angle that only FHWA uses, the three ways of giving the
// cross-section area, the modulus that must be positive however the dialog is left, a refused entry,
// and the modified state.
#include "dialogs/pile_material_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "controls/table_form.h"
#include "controls/test_case_name.h"
#include "dialogs/saved_project_test.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

constexpr const char* kModulusWarning = "Modulus of Elasticity should be greater than zero.\rPlease check";

class PileMaterialDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    TProgramData& d = project.Data;
    d.FileName = folder.filePath(QStringLiteral("material.tv7d")).toStdString();
    d.ElasticModulus = 29000000;
    d.OuterDiameter = 24;
    d.InnerDiameter = 23;
    // A noncircular pile shows in the saved file by its perimeter.
    d.Perimeter = 48;
    d.TipArea = 15.5;
  }

  void Open() {
    dialog = std::make_unique<TPileMaterialWindow>(project, nullptr, &messages);
    QObject::connect(dialog.get(), &TPileMaterialWindow::CloseRequested, dialog.get(), &QWidget::close);
    QObject::connect(dialog.get(), &TPileMaterialWindow::sectionKindChanged, [this] { ++sectionKindChanges; });
    QObject::connect(dialog.get(), &TPileMaterialWindow::returnRequested, [this] { ++returns; });
    ASSERT_NO_FATAL_FAILURE(Activate(*dialog));
  }

  void Click(QAbstractButton* button) {
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    ClickButton(button);
  }

  void SelectFhwa(bool on) { project.Data.MethodSelected.set(MethodNumber::FHWA, on); }

  QTemporaryDir folder;
  TProject project;
  RecordingMessages messages;
  std::unique_ptr<TPileMaterialWindow> dialog;
  int sectionKindChanges = 0;
  int returns = 0;
};

TEST_F(PileMaterialDialog, ShowsTheStoredPileAndFillingLeavesTheModifiedState) {
  project.Data.PileType = PileType::PrecastConcrete;
  project.Data.Circular = false;
  project.Data.ClosedEnd = true;
  project.Data.AreaMode = AreaMode::Constant;
  project.Data.SectionArea = 30;
  project.ClearModified();
  Open();

  EXPECT_EQ(dialog->windowTitle(), "Pile Material");
  EXPECT_TRUE(dialog->PileTypeChoice(PileType::PrecastConcrete)->isChecked());
  EXPECT_TRUE(dialog->PrecastSquareChoice()->isChecked());
  EXPECT_TRUE(dialog->PrecastClosedChoice()->isChecked());
  EXPECT_TRUE(dialog->PrecastSquareChoice()->isEnabled());
  EXPECT_FALSE(dialog->PrecastOpenChoice()->isEnabled()) << "a square pile has no open or closed end";
  EXPECT_FALSE(dialog->SteelOpenChoice()->isEnabled());
  EXPECT_TRUE(dialog->AreaChoice(AreaMode::Constant)->isChecked());
  EXPECT_TRUE(dialog->ConstantAreaBox()->isEnabled());
  EXPECT_EQ(dialog->ConstantAreaBox()->text(), "30");
  EXPECT_FALSE(dialog->DataButton()->isEnabled());
  EXPECT_EQ(dialog->ModulusBox()->text(), "29000000");
  EXPECT_FALSE(project.IsModified()) << "filling is not a change";

  project.MarkModified();
  dialog->FillFromProject();
  EXPECT_TRUE(project.IsModified()) << "an unsaved change stays marked";
}

TEST_F(PileMaterialDialog, LeavingWithoutAChangeKeepsEveryDigitAndTheUnmodifiedState) {
  // Values converted to S.I. have more digits than a box shows; they must not be taken for changes.
  project.SetUnits(UnitSystem::SI);
  project.Data.AreaMode = AreaMode::Constant;
  project.Data.SectionArea = 36.9138L * 0.0254L * 0.0254L;
  const TProgramData before = project.Data;
  project.ClearModified();
  Open();
  dialog->WriteToProject();
  EXPECT_FALSE(project.IsModified());
  EXPECT_EQ(project.Data.ElasticModulus, before.ElasticModulus);
  EXPECT_EQ(project.Data.SectionArea, before.SectionArea);
  EXPECT_EQ(sectionKindChanges, 1);
}

// A pile type chosen by clicks, what the saved file then holds, and that the main window hears of it.
struct TKindCase {
  const char* Name;
  int StoredType;
  bool StoredClosedEnd;
  std::vector<const char*> Clicks;  // "type N", "steel open", "steel closed", "circular", "square", ...
  int PileType;
  bool Circular;
  bool ClosedEnd;
  friend void PrintTo(const TKindCase& c, std::ostream* out) { *out << c.Name; }
};

class PileMaterialKind : public PileMaterialDialog, public testing::WithParamInterface<TKindCase> {
 protected:
  QAbstractButton* ChoiceNamed(const std::string& name) {
    if (name.rfind("type ", 0) == 0) return dialog->PileTypeChoice(static_cast<PileType>(std::stoi(name.substr(5))));
    if (name == "steel open") return dialog->SteelOpenChoice();
    if (name == "steel closed") return dialog->SteelClosedChoice();
    if (name == "circular") return dialog->PrecastCircularChoice();
    if (name == "square") return dialog->PrecastSquareChoice();
    if (name == "precast open") return dialog->PrecastOpenChoice();
    if (name == "precast closed") return dialog->PrecastClosedChoice();
    ADD_FAILURE() << "no choice " << name;
    return nullptr;
  }
};

// clang-format off
const TKindCase kKindCases[] = {
    // name                             stored type/closed  clicks                                   type circ.  closed
    {"H-pile is noncircular",             1, true,  {"type 6"},                                     6, false, true},
    {"precast square is noncircular",     1, false, {"type 3", "square"},                           3, false, false},
    {"precast circular closed-ended",     6, false, {"type 3", "circular", "precast closed"},       3, true,  true},
    {"steel pipe closed-ended",           2, false, {"type 1", "steel closed"},                     1, true,  true},
    {"steel pipe opened again",           1, true,  {"steel open"},                                 1, true,  false},
    {"timber keeps the end condition",    1, true,  {"type 2"},                                     2, true,  true},
    {"monotube taper keeps it open",      1, false, {"type 7"},                                     7, true,  false},
};
// clang-format on

TEST_P(PileMaterialKind, ClicksWriteTheTypeSectionKindAndEndCondition) {
  const TKindCase& c = GetParam();
  project.Data.PileType = static_cast<PileType>(c.StoredType);
  project.Data.Circular = c.StoredType != 6;
  project.Data.ClosedEnd = c.StoredClosedEnd;
  project.ClearModified();
  Open();
  for (const char* click : c.Clicks) {
    QAbstractButton* choice = ChoiceNamed(click);
    ASSERT_NE(choice, nullptr);
    Click(choice);
  }
  EXPECT_TRUE(project.IsModified()) << "a click on a choice is a change";

  dialog->WriteToProject();
  EXPECT_EQ(sectionKindChanges, 1);
  EXPECT_EQ(project.Data.Circular, c.Circular);
  const TSavedProject saved(project);
  EXPECT_EQ(saved.PileType(), c.PileType);
  EXPECT_EQ(saved.Perimeter(), c.Circular ? 0 : 48) << "a circular pile is saved without a perimeter";
  EXPECT_EQ(saved.ClosedEnd(), c.ClosedEnd);
}

INSTANTIATE_TEST_SUITE_P(Choices, PileMaterialKind, testing::ValuesIn(kKindCases), TCaseName());

// The area computed from the section, with π taken as 3.1416 (hand calculations beside each row).
struct TAreaCase {
  const char* Name;
  int Units;
  int PileType;
  bool Circular;
  long double OuterDiameter, InnerDiameter, TipArea;
  const char* Shown;
  friend void PrintTo(const TAreaCase& c, std::ostream* out) { *out << c.Name; }
};

class PileMaterialArea : public PileMaterialDialog, public testing::WithParamInterface<TAreaCase> {};

// clang-format off
const TAreaCase kAreaCases[] = {
    // 12² × 3.1416 / 4
    {"timber OD 12 in",             kEnglishUnits, 2, true,  12,  0,   0,     "113.0976"},
    // (24² − 23²) × 3.1416 / 4 = 47 × 0.7854
    {"steel pipe 24 by 23 in",      kEnglishUnits, 1, true,  24,  23,  0,     "36.9138"},
    // (610² − 584²) × 3.1416 / 4 / 1000 / 1000 = 31044 × 0.7854 / 10⁶
    {"S.I. steel pipe 610 by 584",  kSIUnits,      1, true,  610, 584, 0,     "0.0243819576"},
    // 300² × 3.1416 / 4 / 10⁶: the taper piles count the full circle
    {"S.I. Raymond step-taper 300", kSIUnits,      4, true,  300, 250, 0,     "0.070686"},
    // (24² − 20²) × 0.7854 = 176 × 0.7854
    {"precast circular 24 by 20",   kEnglishUnits, 3, true,  24,  20,  0,     "138.2304"},
    {"precast square: tip area",    kEnglishUnits, 3, false, 24,  20,  144,   "144"},
    {"H-pile: tip area",            kSIUnits,      6, false, 0,   0,   0.0155L, "0.0155"},
};
// clang-format on

TEST_P(PileMaterialArea, ComputedAreaOfTheSection) {
  const TAreaCase& c = GetParam();
  TProgramData& d = project.Data;
  d.Units = static_cast<UnitSystem>(c.Units);
  d.PileType = static_cast<PileType>(c.PileType);
  d.Circular = c.Circular;
  d.OuterDiameter = c.OuterDiameter;
  d.InnerDiameter = c.InnerDiameter;
  d.TipArea = c.TipArea;
  Open();
  EXPECT_EQ(dialog->ComputedAreaBox()->text(), c.Shown);
  EXPECT_FALSE(dialog->ComputedAreaBox()->isEnabled());
  EXPECT_EQ(dialog->ComputedAreaLabel()->text(), c.Units == kSIUnits ? " (m²)" : " (in²)");
}

INSTANTIATE_TEST_SUITE_P(Sections, PileMaterialArea, testing::ValuesIn(kAreaCases), TCaseName());

TEST_F(PileMaterialDialog, ComputedAreaFollowsEachClick) {
  Open();
  EXPECT_EQ(dialog->ComputedAreaBox()->text(), "36.9138");
  Click(dialog->PileTypeChoice(PileType::Timber));
  EXPECT_EQ(dialog->ComputedAreaBox()->text(), "452.3904") << "24² × 3.1416 / 4, the full circle";
  Click(dialog->PileTypeChoice(PileType::HPile));
  EXPECT_EQ(dialog->ComputedAreaBox()->text(), "15.5") << "the noncircular tip area";
}

// The taper angle is stored only for FHWA, and the box is open only for a tapered pile under FHWA.
struct TTaperCase {
  const char* Name;
  bool Fhwa;
  int PileType;
  const char* Typed;  // nullptr: the box is left alone
  bool Enabled;
  double Saved;
  friend void PrintTo(const TTaperCase& c, std::ostream* out) { *out << c.Name; }
};

class PileMaterialTaper : public PileMaterialDialog, public testing::WithParamInterface<TTaperCase> {};

// clang-format off
const TTaperCase kTaperCases[] = {
    {"without FHWA stored as 0",            false, 2, nullptr, false, 0},
    {"FHWA timber keeps the stored angle",  true,  2, nullptr, true,  2},
    {"FHWA uniform taper takes the typed",  true,  5, "1.5",   true,  1.5},
    {"FHWA steel pipe is not tapered",      true,  1, nullptr, false, 0},
};
// clang-format on

TEST_P(PileMaterialTaper, AngleEnabledAndStored) {
  const TTaperCase& c = GetParam();
  SelectFhwa(c.Fhwa);
  project.Data.PileType = static_cast<PileType>(c.PileType);
  project.Data.TaperAngle = 2;
  Open();
  EXPECT_EQ(dialog->TaperBox()->isEnabled(), c.Enabled);
  EXPECT_EQ(dialog->TaperLabel()->isEnabled(), c.Enabled);
  EXPECT_EQ(dialog->TaperNote()->isEnabled(), c.Enabled);
  if (!c.Enabled) {
    EXPECT_EQ(dialog->TaperBox()->text(), "0") << "a disabled taper box shows 0";
  }
  if (c.Typed != nullptr) {
    TypeInto(dialog->TaperBox(), QString::fromLatin1(c.Typed));
    QTest::keyClick(dialog->TaperBox(), Qt::Key_Tab);
  }
  dialog->WriteToProject();
  EXPECT_EQ(TSavedProject(project).TaperAngle(), c.Saved);
}

INSTANTIATE_TEST_SUITE_P(Methods, PileMaterialTaper, testing::ValuesIn(kTaperCases), TCaseName());

TEST_F(PileMaterialDialog, ConstantAreaIsTypedAndTheAreaTableOpensItsWindow) {
  project.Data.AreaMode = AreaMode::PileSection;
  project.Data.SectionArea = 12;
  Open();
  EXPECT_FALSE(dialog->ConstantAreaBox()->isEnabled());
  EXPECT_EQ(dialog->ConstantAreaBox()->text(), "0") << "a disabled constant-area box shows 0";
  EXPECT_FALSE(dialog->DataButton()->isEnabled());

  Click(dialog->AreaChoice(AreaMode::Constant));
  EXPECT_TRUE(dialog->ConstantAreaBox()->isEnabled());
  TypeInto(dialog->ConstantAreaBox(), QStringLiteral("2*15"));
  QTest::keyClick(dialog->ConstantAreaBox(), Qt::Key_Tab);
  dialog->WriteToProject();
  {
    const TSavedProject saved(project);
    EXPECT_EQ(saved.AreaMode(), fileCode(AreaMode::Constant));
    EXPECT_EQ(saved.SectionArea(), 30);
  }

  Click(dialog->AreaChoice(AreaMode::Table));
  EXPECT_FALSE(dialog->ConstantAreaBox()->isEnabled());
  project.ClearModified();
  Click(dialog->DataButton());
  TTableForm* table = TTableForm::OpenWindowOf(project.Sections());
  ASSERT_NE(table, nullptr) << "the cross-section table opens in its own window";
  EXPECT_TRUE(project.IsModified());
  table->close();
  dialog->WriteToProject();
  EXPECT_EQ(TSavedProject(project).AreaMode(), fileCode(AreaMode::Table));
}

// However the dialog is left, a modulus not greater than zero keeps it, with the warning, the focus in
// the modulus box and nothing written.
enum class TLeave { CloseButton, CloseBox, Deactivation };

struct TModulusCase {
  const char* Name;
  TLeave Leave;
  long double Modulus;
  friend void PrintTo(const TModulusCase& c, std::ostream* out) { *out << c.Name; }
};

class PileMaterialModulus : public PileMaterialDialog, public testing::WithParamInterface<TModulusCase> {
 protected:
  void Leave() {
    switch (GetParam().Leave) {
      case TLeave::CloseButton: QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton); break;
      case TLeave::CloseBox: dialog->close(); break;
      case TLeave::Deactivation: dialog->WriteToProject(); break;
    }
  }
};

const TModulusCase kModulusCases[] = {
    {"Close button with 0", TLeave::CloseButton, 0},
    {"close box with 0", TLeave::CloseBox, 0},
    {"close box with -5", TLeave::CloseBox, -5},
    {"deactivation with 0", TLeave::Deactivation, 0},
};

TEST_P(PileMaterialModulus, NonPositiveModulusKeepsTheWindow) {
  project.Data.ElasticModulus = GetParam().Modulus;
  Open();
  Click(dialog->PileTypeChoice(PileType::HPile));
  Leave();
  EXPECT_EQ(messages.warnings, std::vector<std::string>{kModulusWarning});
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->focusWidget(), dialog->ModulusBox());
  EXPECT_EQ(sectionKindChanges, 0);
  EXPECT_EQ(returns, GetParam().Leave == TLeave::Deactivation ? 1 : 0);
  EXPECT_EQ(TSavedProject(project).PileType(), 1) << "nothing written";

  TypeInto(dialog->ModulusBox(), QStringLiteral("29000000"));
  Leave();
  EXPECT_EQ(messages.warnings.size(), 1u);
  EXPECT_EQ(dialog->isVisible(), GetParam().Leave == TLeave::Deactivation);
  EXPECT_EQ(sectionKindChanges, 1);
  const TSavedProject saved(project);
  EXPECT_EQ(saved.ElasticModulus(), 29000000);
  EXPECT_EQ(saved.PileType(), 6);
}

INSTANTIATE_TEST_SUITE_P(Leaving, PileMaterialModulus, testing::ValuesIn(kModulusCases), TCaseName());

TEST_F(PileMaterialDialog, RefusedEntryKeepsTheWindowAndWritesNothing) {
  Open();
  Click(dialog->PileTypeChoice(PileType::HPile));
  TypeInto(dialog->ModulusBox(), QStringLiteral("abc"));
  dialog->WriteToProject();
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_EQ(messages.informations.front().rfind("Entry could not be evaluated:", 0), 0u);
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(sectionKindChanges, 0);
  EXPECT_EQ(project.Data.PileType, PileType::SteelPipe);

  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(project.Data.PileType, PileType::SteelPipe);
  EXPECT_EQ(dialog->focusWidget(), dialog->ModulusBox());
}

TEST_F(PileMaterialDialog, LabelsOfBothUnitSystemsAndScreenshots) {
  SelectFhwa(true);
  project.Data.PileType = PileType::Timber;
  project.Data.TaperAngle = 0.5;
  project.Data.OuterDiameter = 12;
  Open();
  EXPECT_EQ(dialog->TaperLabel()->text(), "&Angle of taper for a tapered pile  (degrees)");
  EXPECT_EQ(dialog->ModulusLabel()->text(), "Modulus of &Elasticity, E (lbs/in²)");
  SaveScreenshot(*dialog, QStringLiteral("pile_material_dialog"));

  project.Data.OuterDiameter = 24;
  project.Data.InnerDiameter = 20;
  project.SetUnits(UnitSystem::SI);
  project.Data.PileType = PileType::PrecastConcrete;
  project.Data.Circular = true;
  project.Data.AreaMode = AreaMode::Constant;
  dialog->FillFromProject();
  EXPECT_EQ(dialog->ModulusLabel()->text(), "Modulus of &Elasticity, E (kN/m²)");
  EXPECT_EQ(dialog->TaperLabel()->text(), "&Angle of taper for a tapered pile  (degrees)");
  EXPECT_EQ(dialog->ComputedAreaLabel()->text(), " (m²)");
  QCoreApplication::sendPostedEvents();  // the layout follows the new labels
  SaveScreenshot(*dialog, QStringLiteral("pile_material_dialog_si"));
}

}  // namespace
}  // namespace torva::frontend
