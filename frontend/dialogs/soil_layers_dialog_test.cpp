// The soil layers dialog driven as the engineer drives it, each flow checked in the saved project file:
// adding up to the 40-layer limit, inserting and deleting with the whole layer moving, soil type changes
// with their carry-over, silt on offer only with USACE alone, the headers of each unit system, a refused
// entry that keeps the focus, and the layer buttons.
#include "dialogs/soil_layers_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "controls/data_edit.h"
#include "controls/grid_table_fixture_test.h"
#include "controls/table_form.h"
#include "dialogs/onshore_example_test.h"
#include "dialogs/saved_project_test.h"
#include "model/program_data.h"
#include "model/project_file.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// Dialog columns.
constexpr int kButton = 0, kType = 1, kDepth = 2, kMaxSide = 3, kMaxEnd = 4, kFactorEnd = 6;

// Splits a line at runs of whitespace through stream extraction, so fields compare the same
// however they are padded; an empty or all-blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Each test gets a fresh temporary folder, a new project saved into it and a dialog already
// activated on that project, so tests share no state.
class SoilLayersDialog : public testing::Test {
 protected:
  // The file name must point into the temporary folder before the window is opened, so that every
  // save a test makes lands in that folder.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    project.Data.FileName = folder.filePath(QStringLiteral("soil.tv7d")).toStdString();
    Open();
  }

  // The question and property-dialog stubs are installed before activation, so no message box or
  // real layer dialog ever opens during a test; a fatal failure in Activate ends SetUp through
  // ASSERT_NO_FATAL_FAILURE.
  void Open() {
    dialog = std::make_unique<TSoilLayersWindow>(project, nullptr, &messages);
    // Records every deletion question and answers with the current value of `answer`, so a test
    // can flip that flag between two clicks to exercise No and Yes.
    dialog->SetConfirm([this](const std::string& question) {
      questions.push_back(question);
      return answer;
    });
    // Records each opening as (layer numbered from 1, soil type) instead of showing the property
    // dialog.
    dialog->SetLayerDialog([this](int layer, SoilType soilType) { opened.emplace_back(layer, soilType); });
    ASSERT_NO_FATAL_FAILURE(Activate(*dialog));
  }

  QComboBox* TypeList(int layer) { return SoilTypeList(*dialog, layer); }
  void ChooseType(int layer, SoilType soilType) { ChooseSoilType(*dialog, layer, soilType); }
  // Types into the depth column of grid row `layer`, which is numbered from 0.
  void TypeDepth(int layer, const QString& text) { TypeIntoGridCell(*dialog, layer, kDepth, text); }
  // Selects exactly one method and makes it the design method as well; with USACE this is the one
  // case in which silt is offered.
  void SelectOnlyMethod(MethodNumber method) {
    project.Data.MethodSelected = {method};
    project.Data.DesignMethod = method;
  }

  QTemporaryDir folder;
  TProject project;
  RecordingMessages messages;
  std::unique_ptr<TSoilLayersWindow> dialog;
  // Deletion questions in the order they were asked; it stays empty while the confirmation box is
  // unchecked.
  std::vector<std::string> questions;
  bool answer = true;
  std::vector<std::pair<int, SoilType>> opened;
};

// A new project starts with a single layer; its button is numbered from 1, deletion asks for
// confirmation by default, and all three layer buttons are enabled.
TEST_F(SoilLayersDialog, CaptionTextsAndButtonsOfAOneLayerProfile) {
  EXPECT_EQ(dialog->windowTitle(), "Soil Layers");
  EXPECT_TRUE(dialog->ConfirmDeletion()->isChecked());
  auto* button = qobject_cast<QPushButton*>(dialog->Grid()->indexWidget(dialog->Cell(0, kButton)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Edit Layer 1");
  // The columns stand in the dialog's order: button, soil type, depth, limits, factors.
  for (int c = 0; c < 7; ++c) {
    // The grid header may show model columns in another order, so each dialog column is mapped to
    // its model column and must sit at its own visual position.
    EXPECT_EQ(dialog->Grid()->horizontalHeader()->visualIndex(dialog->Model()->ModelColumnOf(c)), c);
  }
  EXPECT_TRUE(dialog->AddButton()->isEnabled());
  EXPECT_TRUE(dialog->InsertButton()->isEnabled());
  EXPECT_TRUE(dialog->DeleteButton()->isEnabled());
}

// Starting from one layer, kMaxSoilLayers − 1 clicks reach the limit; at the limit both Add and
// Insert are disabled, because an insert would also pass it.
TEST_F(SoilLayersDialog, AddsUpToFortyLayersAndDeletesDownToNone) {
  for (int layers = 1; layers < kMaxSoilLayers; ++layers) {
    ASSERT_TRUE(dialog->AddButton()->isEnabled()) << layers << " layers";
    QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  }
  EXPECT_EQ(dialog->Model()->rowCount(), kMaxSoilLayers);
  EXPECT_FALSE(dialog->AddButton()->isEnabled());
  EXPECT_FALSE(dialog->InsertButton()->isEnabled()) << "an inserted layer would be the 41st";
  auto* last = qobject_cast<QPushButton*>(dialog->Grid()->indexWidget(dialog->Cell(39, kButton)));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(), "Edit Layer 40");
  EXPECT_EQ(TSavedProject(project).Layers(), kMaxSoilLayers);

  dialog->ConfirmDeletion()->setChecked(false);
  while (dialog->Model()->rowCount() > 0) QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(dialog->AddButton()->isEnabled());
  EXPECT_FALSE(dialog->InsertButton()->isEnabled());
  EXPECT_FALSE(dialog->DeleteButton()->isEnabled());
  EXPECT_EQ(dialog->CurrentLayer(), -1);
}

// An added layer becomes current, is sand with bottom depth 0, has zero limits and factors of 1 in
// the saved record, and is the layer a later deletion removes.
TEST_F(SoilLayersDialog, AddedLayerHasTheDefaultsAndIsTheOneDeleted) {
  TypeDepth(0, QStringLiteral("40"));
  QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->CurrentLayer(), 1);
  TSavedProject saved(project);
  ASSERT_EQ(saved.Layers(), 2);
  EXPECT_EQ(saved.LayerPoint(1, 0, 0).at(1), "1") << "a new layer is sand";
  EXPECT_EQ(std::stod(saved.LayerPoint(1, 1, 0).at(0)), 0) << "bottom depth 0";
  const std::vector<std::string> limits = saved.LayerPoint(1, 1, 1);
  EXPECT_EQ(std::stod(limits.at(0)), 0);
  EXPECT_EQ(std::stod(limits.at(1)), 0);
  EXPECT_EQ(std::stod(limits.at(9)), 1);
  EXPECT_EQ(std::stod(limits.at(10)), 1);

  // With No the layer stays; the question numbers the row from 1, so current layer 1 reads as "row
  // 2".
  answer = false;
  QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions.back(), "Do you want to delete soil layer in row 2");
  EXPECT_EQ(dialog->Model()->rowCount(), 2) << "No keeps the layer";

  // With Yes the second layer goes, the first keeps its depth of 40, and the remaining last layer
  // becomes current (index 0).
  answer = true;
  QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(questions.back(), "Do you want to delete soil layer in row 2");
  saved = TSavedProject(project);
  ASSERT_EQ(saved.Layers(), 1);
  EXPECT_EQ(std::stod(saved.LayerPoint(0, 1, 0).at(0)), 40) << "the first layer stays";
  EXPECT_EQ(dialog->CurrentLayer(), 0) << "the last layer becomes current";
}

// The profile is built straight in the project tables, so it must be refilled into the dialog
// afterwards; the test then checks that an insert moves each layer's row together with its own
// property table.
TEST_F(SoilLayersDialog, InsertingBeforeTheSecondLayerMovesWholeLayersDown) {
  // Three layers: sand to 10, clay to 20 with adhesion method 3 and Su 1000/1200, sand to 30.
  TGridTable& layers = project.SoilLayers();
  layers.SetRowCount(3);
  // Bottoms of 10, 20 and 30 for layers 0, 1 and 2.
  for (int layer = 0; layer < 3; ++layer) layers.Cell(layer_col::Bottom, layer).SetFloat(10.0L * (layer + 1));
  layers.Cell(layer_col::SoilType, 1).SetInteger(fileCode(SoilType::Clay));
  layers.Cell(layer_col::MaxSideFriction, 1).SetFloat(2000);
  TGridTable& clay = *project.LayerProperties(1);
  for (int row = 0; row < 2; ++row) {
    clay.Cell(clay_col::AdhesionMethod, row).SetInteger(3);
    clay.Cell(clay_col::Su, row).SetFloat(1000 + 200 * row);
  }
  project.LayerProperties(2)->Cell(sand_col::FrictionAngle, 1).SetFloat(34);
  dialog->FillFromProject();
  // Making a grid cell current sets the current layer to that cell's row, which is the row Insert
  // places the new layer before.
  dialog->Grid()->setCurrentIndex(dialog->Cell(1, kMaxSide));
  ASSERT_EQ(dialog->CurrentLayer(), 1);

  // The new sand layer with bottom 0 takes row 1; the clay layer with its limit and both property
  // rows moves to row 2, the sand layer with angle 34 to row 3, and every button is renumbered.
  QTest::mouseClick(dialog->InsertButton(), Qt::LeftButton);

  ASSERT_EQ(layers.RowCount(), 4);
  EXPECT_EQ(dialog->CurrentLayer(), 1);
  EXPECT_EQ(layers.GetInteger(layer_col::SoilType, 1), fileCode(SoilType::Sand));
  EXPECT_EQ(layers.GetFloat(layer_col::Bottom, 1), 0);
  EXPECT_EQ(layers.GetInteger(layer_col::SoilType, 2), fileCode(SoilType::Clay));
  EXPECT_EQ(layers.GetFloat(layer_col::MaxSideFriction, 2), 2000);
  EXPECT_EQ(project.LayerProperties(2)->GetInteger(clay_col::AdhesionMethod, 0), 3);
  EXPECT_EQ(project.LayerProperties(2)->GetFloat(clay_col::Su, 1), 1200);
  EXPECT_EQ(project.LayerProperties(3)->GetFloat(sand_col::FrictionAngle, 1), 34);
  for (int layer = 0; layer < 4; ++layer) {
    auto* button = qobject_cast<QPushButton*>(dialog->Grid()->indexWidget(dialog->Cell(layer, kButton)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Edit Layer %1").arg(layer + 1));
  }

  const TSavedProject saved(project);
  ASSERT_EQ(saved.Layers(), 4);
  // In the saved file the third layer record carries soil type code 2 with bottom 20, and the
  // fourth carries bottom 30 and friction angle 34.
  EXPECT_EQ(saved.LayerPoint(2, 0, 0).at(1), "2") << "the clay layer is third";
  EXPECT_EQ(std::stod(saved.LayerPoint(2, 1, 0).at(0)), 20);
  EXPECT_EQ(std::stod(saved.LayerPoint(3, 1, 0).at(0)), 30);
  EXPECT_EQ(std::stod(saved.LayerPoint(3, 1, 0).at(4)), 34) << "the last sand layer's friction angle";
}

// With USACE alone, sand → silt carries unit weight, friction angle, blow count and Ko row by row;
// silt → clay keeps unit weight and Su, while Ysr comes from the clay template.
TEST_F(SoilLayersDialog, SoilTypesCarryTheirValuesFromSandToSiltToClay) {
  SelectOnlyMethod(MethodNumber::USACE);
  TGridTable& sand = *project.LayerProperties(0);
  const long double angle[] = {30, 32}, ko[] = {1, 1};
  const int blows[] = {10, 12};
  for (int row = 0; row < 2; ++row) {
    sand.Cell(sand_col::UnitWeight, row).SetFloat(110 + row);
    sand.Cell(sand_col::FrictionAngle, row).SetFloat(angle[row]);
    sand.Cell(sand_col::BlowCount, row).SetInteger(blows[row]);
    sand.Cell(sand_col::Ko, row).SetFloat(ko[row]);
  }
  dialog->FillFromProject();
  ASSERT_TRUE(dialog->SiltAllowed());
  ASSERT_EQ(TypeList(0)->count(), 3);

  ChooseType(0, SoilType::Silt);
  // The reference is taken after the change because a type change gives the layer a new property
  // table.
  const TGridTable& silt = *project.LayerProperties(0);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(silt.GetFloat(silt_col::UnitWeight, row), 110 + row);
    EXPECT_EQ(silt.GetFloat(silt_col::FrictionAngle, row), angle[row]);
    EXPECT_EQ(silt.GetInteger(silt_col::BlowCount, row), blows[row]);
    EXPECT_EQ(silt.GetFloat(silt_col::Ko, row), ko[row]);
  }
  // Su is set only once the layer is silt, so it can be followed into clay in the next step.
  project.LayerProperties(0)->Cell(silt_col::Su, 0).SetFloat(1000);
  project.LayerProperties(0)->Cell(silt_col::Su, 1).SetFloat(1200);

  ChooseType(0, SoilType::Clay);
  const TSavedProject saved(project);
  ASSERT_EQ(saved.Layers(), 1);
  EXPECT_EQ(saved.LayerPoint(0, 0, 0).at(1), "2");
  EXPECT_EQ(std::stod(saved.LayerPoint(0, 0, 0).at(3)), 110) << "unit weight";
  EXPECT_EQ(project.LayerProperties(0)->GetFloat(clay_col::Su, 0), 1000);
  EXPECT_EQ(project.LayerProperties(0)->GetFloat(clay_col::Su, 1), 1200);
  EXPECT_EQ(project.LayerProperties(0)->GetFloat(clay_col::Ysr, 0), project.ClayTemplate().GetFloat(clay_col::Ysr, 0));
  EXPECT_EQ(dialog->CurrentLayer(), 0);
}

// Only the selected method set is changed here; three items are shown with USACE alone and two
// when another method is also selected or USACE is absent.
TEST_F(SoilLayersDialog, SiltIsOfferedOnlyWhileUsaceIsTheOneMethod) {
  struct Offer {
    std::vector<MethodNumber> methods;
    int items;
  };
  for (const Offer& offer : {Offer{{MethodNumber::USACE}, 3}, Offer{{MethodNumber::USACE, MethodNumber::API}, 2}, Offer{{MethodNumber::FHWA}, 2}}) {
    // The set is cleared before each case so methods from the previous case do not remain.
    project.Data.MethodSelected = {};
    for (MethodNumber method : offer.methods) project.Data.MethodSelected.set(method, true);
    dialog->FillFromProject();
    ASSERT_NE(TypeList(0), nullptr);
    EXPECT_EQ(TypeList(0)->count(), offer.items) << offer.methods.size() << " methods";
  }
  // A silt layer kept while silt is not on offer still reads "Silt".
  project.SoilLayers().Cell(layer_col::SoilType, 0).SetInteger(fileCode(SoilType::Silt));
  dialog->FillFromProject();
  EXPECT_EQ(TypeList(0)->currentText(), "Silt");
}

TEST_F(SoilLayersDialog, HeadersFollowTheUnitSystem) {
  const auto second = [this](int column) { return dialog->Model()->DialogHeader(column, 1).toStdString(); };
  EXPECT_EQ(second(kDepth), " of each layer (ft) ");
  EXPECT_EQ(second(kMaxSide), "       (lb/ft^2)    ");
  project.SetUnits(UnitSystem::SI);
  dialog->FillFromProject();
  EXPECT_EQ(second(kDepth), " of each layer (m) ");
  EXPECT_EQ(second(kMaxSide), "       (kN/m^2)    ");
  EXPECT_EQ(second(kFactorEnd), "  Factors on End Bearing ");
  // The model header joins the two dialog lines with a newline.
  const QString shown =
      dialog->Model()->headerData(dialog->Model()->ModelColumnOf(kDepth), Qt::Horizontal).toString();
  EXPECT_EQ(shown, " Depth at Bottom * \n of each layer (m) ");
}

// A maximum side friction of 9999 kN/m^2 asks for the API limit table: after a switch the grid and the
// table window show the same request in lb/ft^2 (9999000, which is 9999 kips/ft^2), and after the
// switch back 9999 again. A maximum end bearing of 9999 kN/m^2 is a limit and is converted:
// 9999 / 0.0478802590 = 208833.46 lb/ft^2; the depth 40 m is 40 / 0.3048 = 131.2336 ft.
TEST_F(SoilLayersDialog, ApiLimitRequestFollowsAUnitSwitch) {
  project.SetUnits(UnitSystem::SI);
  dialog->FillFromProject();
  TypeDepth(0, QStringLiteral("40"));
  TypeIntoGridCell(*dialog, 0, kMaxSide, QStringLiteral("9999"));
  TypeIntoGridCell(*dialog, 0, kMaxEnd, QStringLiteral("9999"));
  // A second view on the same soil layer table, opened with no parent, so the test closes it
  // itself at the end.
  QPointer<TTableForm> table = TTableForm::ShowWindow(project.SoilLayers(), nullptr, &messages);
  ASSERT_TRUE(table);
  // The grid cell's displayed text is compared with the table window's text for the same value.
  const auto shown = [this](int column) { return dialog->Cell(0, column).data().toString().toStdString(); };

  struct Step {
    UnitSystem units;
    const char* depth;
    const char* maxSide;
    const char* maxEnd;
    const char* name;
  };
  for (const Step& step : {Step{UnitSystem::English, "131.2336", "9999000", "208833.46", "english"},
                           Step{UnitSystem::SI, "40", "9999", "9999", "si"}}) {
    project.SetUnits(step.units);
    dialog->FillFromProject();
    EXPECT_EQ(shown(kDepth), step.depth) << step.name;
    EXPECT_EQ(shown(kMaxSide), step.maxSide) << step.name;
    EXPECT_EQ(shown(kMaxEnd), step.maxEnd) << step.name;
    EXPECT_EQ(project.SoilLayers().GetText(layer_col::MaxSideFriction, 0), step.maxSide) << step.name;
    // The window is sized to its hint before each screenshot so both unit systems are captured at
    // the same layout.
    dialog->resize(dialog->sizeHint());
    SaveScreenshot(*dialog, QStringLiteral("soil_layers_api_request_") + QLatin1String(step.name));
    SaveScreenshot(*table, QStringLiteral("soil_properties_api_request_") + QLatin1String(step.name));
  }
  table->close();
}

TEST_F(SoilLayersDialog, TypedDepthsGoIntoTheProjectAsNumbers) {
  // The entry is evaluated as an expression, 2 × 12.5 = 25, and stored and saved as the number 25.
  TypeDepth(0, QStringLiteral("2*12.5"));
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::Bottom, 0), 25);
  EXPECT_EQ(std::stod(TSavedProject(project).LayerPoint(0, 1, 0).at(0)), 25);
}

TEST_F(SoilLayersDialog, RefusedEntryKeepsTheFocusTheWindowAndTheProject) {
  TypeDepth(0, QStringLiteral("30"));
  // The editor is left open with an incomplete expression and no commit, so the next action has to
  // commit it.
  QLineEdit* editor = TypeIntoCell(*dialog->Grid(), dialog->Cell(0, kDepth), QStringLiteral("2*"));
  ASSERT_NE(editor, nullptr);

  // Clicking Add commits first; the refusal shows a message starting with the evaluation text
  // (rfind at position 0 tests the prefix), adds no layer, and leaves the focus in the editor.
  QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  ASSERT_FALSE(messages.informations.empty());
  EXPECT_EQ(messages.informations.front().rfind("Entry could not be evaluated:", 0), 0u) << messages.informations.front();
  EXPECT_EQ(dialog->Model()->rowCount(), 1) << "no layer added past a refused entry";
  EXPECT_TRUE(editor->hasFocus());

  // Closing also commits, so the refusal keeps the window open and the table still holds the last
  // accepted value, 30.
  EXPECT_FALSE(dialog->close());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::Bottom, 0), 30);

  // Once the entry reads 35 the commit succeeds, the window closes, and the saved file holds 35.
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("35"));
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(std::stod(TSavedProject(project).LayerPoint(0, 1, 0).at(0)), 35);
}

// A layer's button passes its layer number from 1 and the layer's current type to the property
// dialog, and makes that layer current.
TEST_F(SoilLayersDialog, LayerButtonOpensThePropertyDialogOfItsLayerAndType) {
  QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  ChooseType(1, SoilType::Clay);
  auto* button = qobject_cast<QPushButton*>(dialog->Grid()->indexWidget(dialog->Cell(1, kButton)));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), std::make_pair(2, SoilType::Clay));
  EXPECT_EQ(dialog->CurrentLayer(), 1);
}

TEST_F(SoilLayersDialog, TableWindowOfALayerClosesWhenItsTableGoes) {
  QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  QPointer<TTableForm> layerWindow = TTableForm::ShowWindow(*project.LayerProperties(1), nullptr, &messages);
  ASSERT_TRUE(layerWindow);
  ChooseType(1, SoilType::Clay);
  // Events are processed so that a deferred close or deletion has run; the QPointer is null if the
  // window was destroyed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(!layerWindow || !layerWindow->isVisible()) << "a window left on the freed sand table";

  layerWindow = TTableForm::ShowWindow(*project.LayerProperties(1), nullptr, &messages);
  ASSERT_TRUE(layerWindow);
  dialog->ConfirmDeletion()->setChecked(false);
  // Layer 1 is made current explicitly so that the deletion removes the layer whose table window
  // is open.
  dialog->SetCurrentLayer(1);
  QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(!layerWindow || !layerWindow->isVisible()) << "a window left on the deleted layer's table";
}

// ICP/MTD is selected only while the profile is entered, so that the clay fields that only it uses
// accept values, and must be deselected before saving.
TEST_F(SoilLayersDialog, BuildsTheOnshoreExampleProfileFromANewProject) {
  // The example's methods are FHWA, USACE, revised Lambda and API, API the design method. Its clays
  // also hold the plasticity index and yield stress ratio that only ICP/MTD uses, so the engineer
  // selects ICP/MTD while entering them.
  project.Data.MethodSelected = {MethodNumber::FHWA, MethodNumber::USACE, MethodNumber::RevisedLambda,
                                 MethodNumber::API, MethodNumber::ICP};
  project.Data.DesignMethod = MethodNumber::API;
  dialog->FillFromProject();
  EnterOnshoreProfile(*dialog, project, messages);
  // No information message means every entry of the example was accepted.
  EXPECT_TRUE(messages.informations.empty());
  project.Data.MethodSelected.set(MethodNumber::ICP, false);

  const std::vector<std::string> expected = OnshoreExampleLines();
  const TSavedProject saved(project);
  // The layer count, the depth of the profile, and the four records of every layer.
  EXPECT_EQ(saved.Words(3).at(2), Words(expected.at(3)).at(2));
  EXPECT_EQ(saved.Words(8).at(0), Words(expected.at(8)).at(0));
  // Four lines per layer starting at index 9; the message numbers records from 1.
  for (std::size_t line = 9; line < 9 + 4 * OnshoreProfile().size(); ++line) {
    EXPECT_EQ(saved.Lines.at(line), expected.at(line)) << "record " << line + 1;
  }
}

// Three layers, the middle one clay, at bottoms 20, 55 and 100, captured at the window's size
// hint.
TEST_F(SoilLayersDialog, Screenshot) {
  QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  QTest::mouseClick(dialog->AddButton(), Qt::LeftButton);
  ChooseType(1, SoilType::Clay);
  TypeDepth(0, QStringLiteral("20"));
  TypeDepth(1, QStringLiteral("55"));
  TypeDepth(2, QStringLiteral("100"));
  dialog->resize(dialog->sizeHint());
  SaveScreenshot(*dialog, QStringLiteral("soil_layers_dialog"));
}

}  // namespace
}  // namespace torva::frontend
