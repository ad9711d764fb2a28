// The computation method dialog driven as the engineer drives it, each flow checked in the saved project
// file: the design method's box and "LS" marker, "Clear Selections", the silt layers that only USACE
// alone keeps (with the one message that names the converted layers), the tension factor and the taper
// angle that depend on the choices, the enable rules, a user-specified critical depth that must be
// positive, the unit labels and the modified state.
#include "dialogs/methods_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "dialogs/saved_project_test.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// Tab indexes from 0: the settlement page holds the design-method and resistance choices, the
// capacity page the capacity boxes, critical depth, clay and load direction options, as the clicks
// below use them.
constexpr int kSettlementPage = 0, kCapacityPage = 1;

// Each test gets its own temporary folder, project and recording message sink; the dialog is built
// only in Open, so a test can set project data first and the activation fill then shows it.
class MethodsDialog : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The project's file name lies in the temporary folder, so the saved file that TSavedProject
    // reads back is written there and goes away with the folder.
    project.Data.FileName = folder.filePath(QStringLiteral("methods.tv7d")).toStdString();
  }

  void Open() {
    // Passing the recording sink instead of null keeps message boxes from appearing and lets tests
    // compare the message texts in messages.informations.
    dialog = std::make_unique<TMethodsWindow>(project, nullptr, &messages);
    ASSERT_NO_FATAL_FAILURE(Activate(*dialog));
  }

  // Clicks `button` on page `page` as the user does.
  void Click(int page, QAbstractButton* button) {
    // A missing control fails the test here instead of crashing on a null pointer.
    ASSERT_NE(button, nullptr);
    // The page is made current before the click, so the button is on the shown page as it is for
    // the user.
    dialog->Pages()->setCurrentIndex(page);
    ClickButton(button);
  }

  // Types `text` into `box` and leaves it with Tab.
  void Type(int page, TDataEdit* box, const QString& text) {
    dialog->Pages()->setCurrentIndex(page);
    // Focus plus select-all makes the typed text replace the box's content; the Tab then leaves
    // the box, which is when a typed entry is checked (a refused -5 below gives its message on
    // leaving).
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }

  void SelectOnly(std::initializer_list<MethodNumber> methods, MethodNumber design) {
    // Only project data is set, so this must come before Open or before a FillFromProject for the
    // dialog to show it.
    project.Data.MethodSelected = methods;
    project.Data.DesignMethod = design;
  }

  // Boxes are visited in kMethodRows order, so comparing against a vector checks both which boxes
  // are checked and their order.
  std::vector<MethodNumber> CheckedBoxes() const {
    std::vector<MethodNumber> checked;
    for (const MethodRow& row : kMethodRows) {
      if (dialog->CapacityBox(row.number)->isChecked()) checked.push_back(row.number);
    }
    return checked;
  }

  QTemporaryDir folder;
  TProject project;
  RecordingMessages messages;
  std::unique_ptr<TMethodsWindow> dialog;
};

TEST_F(MethodsDialog, RevisedLambdaAsDesignMethodChecksItsBoxShowsItsMarkerAndOutlastsClearSelections) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Computation Methods");
  // Choosing the design method on the settlement page is enough to check its capacity box on the
  // other page.
  Click(kSettlementPage, dialog->DesignChoice(MethodNumber::RevisedLambda));

  EXPECT_TRUE(dialog->CapacityBox(MethodNumber::RevisedLambda)->isChecked());
  // The trailing space is part of the box's text and is compared exactly.
  EXPECT_EQ(dialog->CapacityBox(MethodNumber::RevisedLambda)->text(), "Revised Lambda ");
  for (const MethodRow& row : kMethodRows) {
    // Only the design method's "LS" marker is visible; every other row's marker is hidden.
    EXPECT_EQ(dialog->LoadSettlementMarker(row.number)->isHidden(), row.number != MethodNumber::RevisedLambda)
        << row.curveName;
  }

  Click(kCapacityPage, dialog->SelectAllButton());
  // Select All checks all nine method boxes.
  EXPECT_EQ(CheckedBoxes().size(), 9u);
  Click(kCapacityPage, dialog->ClearSelectionsButton());
  // Clear Selections unchecks everything except the design method's box.
  EXPECT_EQ(CheckedBoxes(), std::vector<MethodNumber>{MethodNumber::RevisedLambda});
  // Unchecking the design method's own box does not stick either.
  Click(kCapacityPage, dialog->CapacityBox(MethodNumber::RevisedLambda));
  EXPECT_TRUE(dialog->CapacityBox(MethodNumber::RevisedLambda)->isChecked());

  QSignalSpy written(dialog.get(), &TMethodsWindow::designMethodWritten);
  // Closing writes the window back; close returns true because no entry is refused.
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(written.count(), 1);
  const TSavedProject saved(project);
  EXPECT_EQ(saved.DesignMethod(), fileCode(MethodNumber::RevisedLambda));
  // One flag per method in file order; only revised Lambda's flag is 1 after Clear Selections.
  EXPECT_EQ(saved.Methods(), (std::vector<std::string>{"0", "0", "1", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(MethodsDialog, SiltStaysWithUsaceAloneAndBecomesSandWithItsValuesWhenApiIsAdded) {
  // USACE alone is the one selection under which silt layers are kept.
  SelectOnly({MethodNumber::USACE}, MethodNumber::USACE);
  // Silt to 10 ft, clay to 20 ft, silt to 40 ft.
  TGridTable& layers = project.SoilLayers();
  layers.SetRowCount(3);
  for (int layer = 0; layer < 3; ++layer) {
    layers.Cell(layer_col::SoilType, layer).SetInteger(fileCode(layer == 1 ? SoilType::Clay : SoilType::Silt));
    // Bottoms traced: layer 0 gives 10, layer 1 gives 20, layer 2 is set to 40.
    layers.Cell(layer_col::Bottom, layer).SetFloat(layer == 2 ? 40 : 10 * (layer + 1));
  }
  for (int layer : {0, 2}) {
    TGridTable& silt = *project.LayerProperties(layer);
    for (int row = 0; row < 2; ++row) {
      // Values differ by layer and row so each converted point can be traced back, for example
      // layer 2 row 1: unit weight 121, friction angle 31, blow count 8, Ko 0.6.
      silt.Cell(silt_col::UnitWeight, row).SetFloat(100 + 10 * layer + row);
      silt.Cell(silt_col::FrictionAngle, row).SetFloat(28 + layer + row);
      silt.Cell(silt_col::BlowCount, row).SetInteger(5 + layer + row);
      silt.Cell(silt_col::Ko, row).SetFloat(0.5L + 0.1L * row);
      // Su has no place in a sand point and is not looked for after the conversion.
      silt.Cell(silt_col::Su, row).SetFloat(400);
    }
  }
  Open();

  dialog->WriteToProject();
  // With USACE alone nothing is converted, so no message is given.
  EXPECT_TRUE(messages.informations.empty());
  TSavedProject saved(project);
  // Field 1 of a layer point is its soil type code; 3 is still silt here.
  EXPECT_EQ(saved.LayerPoint(0, 0, 0).at(1), "3") << "silt kept with USACE alone";
  EXPECT_EQ(saved.LayerPoint(2, 0, 0).at(1), "3");

  // Checking API makes the selection more than USACE alone, so the next write back converts.
  Click(kCapacityPage, dialog->CapacityBox(MethodNumber::API));
  dialog->WriteToProject();
  ASSERT_EQ(messages.informations.size(), 1u);
  // Layers are named from 1, and both converted layers are listed in the one message.
  EXPECT_EQ(messages.informations.front(),
            "Silt layers are computed by the USACE method only. Layers 1 and 3 were changed to sand.");
  saved = TSavedProject(project);
  // Only silt layers change; the clay layer keeps its code 2.
  EXPECT_EQ(saved.LayerPoint(1, 0, 0).at(1), "2") << "the clay layer stays";
  for (int layer : {0, 2}) {
    for (int point = 0; point < 2; ++point) {
      SCOPED_TRACE("layer " + std::to_string(layer + 1) + " point " + std::to_string(point));
      // Sand point: depth, type, Ko, unit weight, friction angle, Nq; then the blow count fourth.
      const std::vector<std::string> first = saved.LayerPoint(layer, point, 0);
      EXPECT_EQ(first.at(1), "1");
      // Point 1 of layer 0 traced: Ko 0.6, unit weight 101, friction angle 29 and blow count 6
      // come over from the silt values.
      EXPECT_DOUBLE_EQ(std::stod(first.at(2)), 0.5 + 0.1 * point);
      EXPECT_DOUBLE_EQ(std::stod(first.at(3)), 100 + 10 * layer + point);
      EXPECT_DOUBLE_EQ(std::stod(first.at(4)), 28 + layer + point);
      EXPECT_EQ(std::stoi(saved.LayerPoint(layer, point, 1).at(3)), 5 + layer + point);
    }
  }

  // Nothing is left to convert: no second message.
  dialog->WriteToProject();
  // The converted layers are sand now, so a further write back finds no silt and adds no message.
  EXPECT_EQ(messages.informations.size(), 1u);
}

TEST_F(MethodsDialog, OneMessageNamesEveryConvertedLayer) {
  struct TCase {
    std::vector<int> siltLayers;  // from 1, of a four-layer profile
    const char* message;
  };
  const TCase cases[] = {
      {{2}, "Silt layers are computed by the USACE method only. Layer 2 was changed to sand."},
      {{1, 2, 4}, "Silt layers are computed by the USACE method only. Layers 1, 2 and 4 were changed to sand."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case starts from a new project so no silt left by the previous case remains.
    project.NewProject();
    project.SoilLayers().SetRowCount(4);
    for (int layer : c.siltLayers) project.SoilLayers().Cell(layer_col::SoilType, layer - 1).SetInteger(fileCode(SoilType::Silt));
    messages.informations.clear();
    // A new dialog replaces the previous one; the new project's default selection is not USACE
    // alone, since conversion happens.
    Open();
    dialog->WriteToProject();
    // One layer gives the singular "Layer 2 was", several give "Layers ... and ... were" with the
    // last two joined by "and".
    EXPECT_EQ(messages.informations, std::vector<std::string>{c.message});
    // Afterwards every layer is sand: the converted ones and those the new project already had.
    for (int layer = 0; layer < 4; ++layer) EXPECT_EQ(project.SoilLayers().GetInteger(layer_col::SoilType, layer), fileCode(SoilType::Sand));
  }
}

TEST_F(MethodsDialog, CompressionStoresATensionFactorOfOneAndTensionStoresTheBox) {
  project.Data.LoadDirection = LoadDirection::Tension;
  project.Data.TensionFactor = 0.5L;
  Open();
  EXPECT_TRUE(dialog->TensionChoice()->isChecked());
  EXPECT_TRUE(dialog->TensionFactorBox()->isEnabled()) << "tension with the classic methods";
  // The stored factor 0.5 is shown in the box as it is.
  EXPECT_EQ(dialog->TensionFactorBox()->text(), "0.5");

  Click(kCapacityPage, dialog->CompressionChoice());
  EXPECT_FALSE(dialog->TensionFactorBox()->isEnabled());
  dialog->WriteToProject();
  TSavedProject saved(project);
  // Load direction code 0 is compression, and under it the stored factor is 1 whatever the box
  // shows.
  EXPECT_EQ(saved.LoadDirection(), 0);
  EXPECT_EQ(saved.TensionFactor(), 1);

  // Tension with FHWA and without API RP 2A: the factor applies to FHWA, so the box stays enabled.
  Click(kCapacityPage, dialog->TensionChoice());
  // FHWA as design method plus the API click leaves FHWA without API RP 2A, per the comment above.
  Click(kCapacityPage, dialog->DesignChoice(MethodNumber::FHWA));
  Click(kCapacityPage, dialog->CapacityBox(MethodNumber::API));
  EXPECT_TRUE(dialog->TensionFactorBox()->isEnabled());
  // The tension note names FHWA as the method the factor applies to.
  EXPECT_TRUE(dialog->TensionNote()->text().contains(QStringLiteral("FHWA")));

  // Only a cone method: the factor reduces nothing, so the box is disabled; its value is still stored.
  Click(kSettlementPage, dialog->DesignChoice(MethodNumber::NGI));
  // Clear Selections leaves only the NGI design method, a cone method.
  Click(kCapacityPage, dialog->ClearSelectionsButton());
  EXPECT_FALSE(dialog->TensionFactorBox()->isEnabled());
  EXPECT_FALSE(dialog->TensionNote()->isEnabled());
  dialog->WriteToProject();
  saved = TSavedProject(project);
  EXPECT_EQ(saved.LoadDirection(), 1);
  // A disabled box is still written: tension, code 1, stores the box's 0.5.
  EXPECT_EQ(saved.TensionFactor(), 0.5);
}

TEST_F(MethodsDialog, TensionFactorOutsideItsBoundsIsRefusedAndNothingIsWritten) {
  project.Data.LoadDirection = LoadDirection::Tension;
  Open();
  QSignalSpy back(dialog.get(), &TMethodsWindow::returnRequested);
  // Resistance is changed first so the test can see whether anything was written past the refusal.
  Click(kSettlementPage, dialog->ReducedChoice());
  dialog->Pages()->setCurrentIndex(kCapacityPage);
  TDataEdit* box = dialog->TensionFactorBox();
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  // No Tab is pressed, so the entry is checked only by the write back.
  QTest::keyClicks(box, QStringLiteral("20"));

  dialog->WriteToProject();
  EXPECT_EQ(messages.informations, std::vector<std::string>{"Entry must be less than or equal to 10"});
  // A refused entry asks once for the window to come back.
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(project.Data.Resistance, ResistanceBasis::Unfactored) << "nothing written past a refused entry";
  // Focus returns to the refused box.
  EXPECT_TRUE(box->hasFocus());

  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("0"));
  // close returns false while an entry is refused, so the window stays open.
  EXPECT_FALSE(dialog->close());
  // The lower bound is 0.001, so 0 is refused just as 20 is refused by the upper bound of 10.
  EXPECT_EQ(messages.informations.back(), "Entry must be greater than or equal to 0.001");

  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("0.75"));
  EXPECT_TRUE(dialog->close());
  const TSavedProject saved(project);
  EXPECT_EQ(saved.TensionFactor(), 0.75);
  // Once accepted, the reduced resistance clicked before the refusals is stored too, code 1.
  EXPECT_EQ(saved.ReducedResistance(), 1);
}

TEST_F(MethodsDialog, TaperAngleIsKeptOnlyForTheFhwaDesignMethod) {
  SelectOnly({MethodNumber::FHWA}, MethodNumber::FHWA);
  project.Data.TaperAngle = 0.75L;
  Open();
  dialog->WriteToProject();
  // With FHWA as design method the stored taper angle survives a write back.
  EXPECT_EQ(TSavedProject(project).TaperAngle(), 0.75);

  Click(kSettlementPage, dialog->DesignChoice(MethodNumber::API));
  dialog->WriteToProject();
  const TSavedProject saved(project);
  // Any other design method clears the taper angle to 0.
  EXPECT_EQ(saved.TaperAngle(), 0);
  EXPECT_EQ(saved.DesignMethod(), fileCode(MethodNumber::API));
}

TEST_F(MethodsDialog, UserSpecifiedLoadTransfersShowOnlyForTheirDesignMethod) {
  Open();
  // The first layer's property table, read through sand columns; its column visibility is what
  // changes.
  const TGridTable& sand = *project.LayerProperties(0);
  Click(kSettlementPage, dialog->DesignChoice(MethodNumber::UserSpecified));
  dialog->WriteToProject();
  EXPECT_TRUE(sand.Column(sand_col::UserSkinFriction).Visible());
  // The silt template follows the design method the same way as the layer tables.
  EXPECT_TRUE(project.SiltTemplate().Column(silt_col::UserEndBearing).Visible());
  Click(kSettlementPage, dialog->DesignChoice(MethodNumber::NGI));
  dialog->WriteToProject();
  EXPECT_FALSE(sand.Column(sand_col::UserSkinFriction).Visible());
  EXPECT_FALSE(project.SiltTemplate().Column(silt_col::UserEndBearing).Visible());
}

// Which controls the selected methods and options enable.
TEST_F(MethodsDialog, ControlsAreEnabledByTheMethodsThatUseThem) {
  struct TCase {
    const char* name;
    std::vector<MethodNumber> methods;
    // Load direction 0 is compression and 1 tension; critical option 0 is by density, 1 at stress,
    // 2 a user-specified depth.
    int loadDirection, criticalOption;  // their codes
    bool criticalChoices, criticalBox, clay, tensionFactor;
  };
  // clang-format off
  const TCase cases[] = {
      {"API alone, compression",        {MethodNumber::API},              0, 2, false, false, false, false},
      {"USACE, by density",             {MethodNumber::USACE},            0, 0, true,  false, false, false},
      {"USACE, user-specified depth",   {MethodNumber::USACE},            0, 2, true,  true,  false, false},
      {"ICP/MTD",                       {MethodNumber::ICP},              0, 0, false, false, true,  false},
      {"API, tension",                  {MethodNumber::API},              1, 0, false, false, false, true},
      {"FHWA and USACE, tension",       {MethodNumber::FHWA, MethodNumber::USACE}, 1, 1, true, false, false, true},
      {"revised Lambda, tension",       {MethodNumber::RevisedLambda},           1, 0, false, false, false, true},
      {"user-specified, tension",       {MethodNumber::UserSpecified},             1, 0, false, false, false, true},
      {"cone methods only, tension",    {MethodNumber::UWA, MethodNumber::NGI},  1, 0, false, false, false, false},
  };
  // clang-format on
  Open();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds the selection and makes its first method the design method, then refills
    // the same dialog so the rules run from project data.
    project.Data.MethodSelected = {};
    for (MethodNumber method : c.methods) project.Data.MethodSelected.set(method, true);
    project.Data.DesignMethod = c.methods.front();
    project.Data.LoadDirection = static_cast<LoadDirection>(c.loadDirection);
    project.Data.CriticalDepthOption = static_cast<CriticalDepthOption>(c.criticalOption);
    dialog->FillFromProject();
    for (CriticalDepthOption option :
         {CriticalDepthOption::ByDensity, CriticalDepthOption::AtStress, CriticalDepthOption::UserDepth}) {
      // In these cases the three critical depth choices are enabled together only when USACE is
      // selected.
      EXPECT_EQ(dialog->CriticalDepthChoice(option)->isEnabled(), c.criticalChoices);
    }
    // The depth box and its label need USACE and the user-specified depth option together.
    EXPECT_EQ(dialog->CriticalDepthBox()->isEnabled(), c.criticalBox);
    EXPECT_EQ(dialog->CriticalDepthLabel()->isEnabled(), c.criticalBox);
    EXPECT_EQ(dialog->DrainedChoice()->isEnabled(), c.clay);
    EXPECT_EQ(dialog->UndrainedChoice()->isEnabled(), c.clay);
    // The factor box is enabled for tension with any non-cone method in the cases, and disabled
    // for cone methods alone.
    EXPECT_EQ(dialog->TensionFactorBox()->isEnabled(), c.tensionFactor);
  }

  // The rules follow the user's clicks as well.
  SelectOnly({MethodNumber::API}, MethodNumber::API);
  project.Data.CriticalDepthOption = CriticalDepthOption::ByDensity;
  dialog->FillFromProject();
  // Adding USACE by a click enables the critical depth choices, so the user-depth choice can be
  // clicked next.
  Click(kCapacityPage, dialog->CapacityBox(MethodNumber::USACE));
  Click(kCapacityPage, dialog->CriticalDepthChoice(CriticalDepthOption::UserDepth));
  EXPECT_TRUE(dialog->CriticalDepthBox()->isEnabled());
  Click(kCapacityPage, dialog->CapacityBox(MethodNumber::USACE));
  // Unchecking USACE again disables the box and the choices, even with the user-depth option still
  // chosen.
  EXPECT_FALSE(dialog->CriticalDepthBox()->isEnabled());
  EXPECT_FALSE(dialog->CriticalDepthChoice(CriticalDepthOption::UserDepth)->isEnabled());
}

TEST_F(MethodsDialog, UserSpecifiedCriticalDepthMustBePositive) {
  SelectOnly({MethodNumber::USACE}, MethodNumber::USACE);
  project.Data.CriticalDepthOption = CriticalDepthOption::UserDepth;
  Open();
  ASSERT_TRUE(dialog->CriticalDepthBox()->isEnabled());
  // A stored 0 is shown, not blanked.
  EXPECT_EQ(dialog->CriticalDepthBox()->text(), "0") << "a stored 0 is shown as it is";
  QSignalSpy back(dialog.get(), &TMethodsWindow::returnRequested);

  // Leaving the window without entering the box refuses the stored 0.
  Click(kSettlementPage, dialog->ReducedChoice());
  dialog->WriteToProject();
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_EQ(messages.informations.front().rfind("Entry must be greater than or equal to ", 0), 0u)
      << messages.informations.front();
  EXPECT_EQ(back.count(), 1);
  // The refusal shows the page that holds the depth box.
  EXPECT_EQ(dialog->Pages()->currentIndex(), kCapacityPage) << "the box is shown";
  EXPECT_EQ(project.Data.Resistance, ResistanceBasis::Unfactored) << "nothing written";

  Type(kCapacityPage, dialog->CriticalDepthBox(), QStringLiteral("-5"));
  // Leaving the box with a negative depth gives a second message at once.
  EXPECT_EQ(messages.informations.size(), 2u) << "a negative depth is refused as well";
  Type(kCapacityPage, dialog->CriticalDepthBox(), QStringLiteral("12.5"));
  EXPECT_TRUE(dialog->close());
  const TSavedProject saved(project);
  EXPECT_EQ(saved.CriticalDepthOption(), 2);
  // 12.5 is accepted and stored together with option code 2.
  EXPECT_EQ(saved.CriticalDepth(), 12.5);
  EXPECT_EQ(saved.ReducedResistance(), 1);
}

TEST_F(MethodsDialog, ZeroCriticalDepthIsStoredUnderTheOtherOptions) {
  SelectOnly({MethodNumber::USACE}, MethodNumber::USACE);
  Open();
  Click(kCapacityPage, dialog->CriticalDepthChoice(CriticalDepthOption::AtStress));
  // A depth of 0 is refused only under the user-specified option; under at-stress the window
  // closes without a message.
  EXPECT_TRUE(dialog->close());
  EXPECT_TRUE(messages.informations.empty());
  const TSavedProject saved(project);
  EXPECT_EQ(saved.CriticalDepthOption(), 1);
  EXPECT_EQ(saved.CriticalDepth(), 0);
}

TEST_F(MethodsDialog, FillingLeavesTheModifiedStateAsItWas) {
  SelectOnly({MethodNumber::USACE, MethodNumber::ICP}, MethodNumber::USACE);
  project.Data.CriticalDepthOption = CriticalDepthOption::UserDepth;
  project.Data.CriticalDepth = 31;
  project.Data.LoadDirection = LoadDirection::Tension;
  // A depth converted to metres has more digits than the box shows: all of them are kept.
  project.SetUnits(UnitSystem::SI);
  // The depth after conversion to SI, with every digit, is what the write back must keep
  // unchanged.
  const long double metres = project.Data.CriticalDepth;
  project.ClearModified();
  Open();
  EXPECT_FALSE(project.IsModified());
  dialog->WriteToProject();
  // Writing back values that were only shown, not edited, leaves the project unmodified.
  EXPECT_FALSE(project.IsModified()) << "writing back what was shown changes nothing";
  EXPECT_EQ(project.Data.CriticalDepth, metres);

  project.MarkModified();
  dialog->FillFromProject();
  // Filling does not clear a modified state that is already set.
  EXPECT_TRUE(project.IsModified());

  project.ClearModified();
  Click(kCapacityPage, dialog->DrainedChoice());
  // A click is a change even when nothing else is done.
  EXPECT_TRUE(project.IsModified()) << "a click of the user is a change";
}

TEST_F(MethodsDialog, CloseButtonsAskToClose) {
  Open();
  QSignalSpy asked(dialog.get(), &TMethodsWindow::CloseRequested);
  Click(kSettlementPage, dialog->CloseButton(kSettlementPage));
  Click(kCapacityPage, dialog->CloseButton(kCapacityPage));
  // Each page's Close button asks for closing once, two requests in all.
  EXPECT_EQ(asked.count(), 2);
}

TEST_F(MethodsDialog, ScreenshotsInEnglishAndSIUnits) {
  SelectOnly({MethodNumber::USACE, MethodNumber::API, MethodNumber::ICP}, MethodNumber::API);
  project.Data.CriticalDepthOption = CriticalDepthOption::UserDepth;
  project.Data.CriticalDepth = 45;
  project.Data.LoadDirection = LoadDirection::Tension;
  project.Data.TensionFactor = 0.8L;
  for (UnitSystem units : {UnitSystem::English, UnitSystem::SI}) {
    project.SetUnits(units);
    Open();
    const char* unit = units == UnitSystem::SI ? "si" : "english";
    // The label holds only the unit, with a leading space, in the project's unit system.
    EXPECT_EQ(dialog->CriticalDepthLabel()->text(), units == UnitSystem::SI ? " (m)" : " (ft)");
    // The stress option names the threshold the engine uses, 3.5 kips/ft² = 167.6 kPa, in either system.
    EXPECT_EQ(dialog->CriticalDepthChoice(CriticalDepthOption::AtStress)->text(), "At Effective Stress Reaching 3,500 psf (167.6 kPa)");
    dialog->resize(dialog->sizeHint());
    for (int page : {kSettlementPage, kCapacityPage}) {
      dialog->Pages()->setCurrentIndex(page);
      // Screenshot names carry the unit system and the page from 1, for example
      // methods_dialog_si_page2.
      SaveScreenshot(*dialog, QStringLiteral("methods_dialog_%1_page%2").arg(unit).arg(page + 1));
    }
  }
}

}  // namespace
}  // namespace torva::frontend
