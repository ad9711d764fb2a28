// The import of a field cone test: the preview of each test and unit system, the choice of qc or qt,
// and the project changed by "Import" only.
#include "dialogs/cpt_import_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "dialogs/cpt_data_dialog.h"
#include "graphics/graph_plot.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

std::string Fixture(const char* name) { return std::string(TORVA_CPT_TESTDATA) + "/" + name; }

// CPT01/1 of the fixture: 0.5, 1.0 and 1.5 m; qc 1.2, 2.4, 3.6 MPa; u2 30, 45, 60 kPa; a = 0.8.
TEST(CptImportDialog, PreviewsTheChosenTestAndImportsItsQtInTheProjectsUnits) {
  TProject project;
  project.Data.Units = UnitSystem::SI;
  TCptImportWindow window(project, Fixture("two_tests.ags"));
  ASSERT_EQ(window.TestBox()->count(), 3);
  EXPECT_TRUE(window.TestBox()->isEnabled());
  const QString text = window.Description()->text();
  EXPECT_TRUE(text.contains("Format: AGS 4, test CPT01/1 (3 tests in the file)")) << text.toStdString();
  EXPECT_TRUE(text.contains("qc: column 4, \"SCPT_RES\" in MN/m2")) << text.toStdString();
  EXPECT_TRUE(text.contains("Depth 0.5 m to 1.5 m, 3 points")) << text.toStdString();

  // CPT02/1 has no area ratio: only qc can be had.
  window.TestBox()->setCurrentIndex(2);
  EXPECT_FALSE(window.ConeBox()->isEnabled());
  EXPECT_TRUE(window.Description()->text().contains("Depth 0.5 m to 0.5 m, 1 points"));

  window.TestBox()->setCurrentIndex(0);
  ASSERT_TRUE(window.ConeBox()->isEnabled());
  window.ConeBox()->setCurrentIndex(1);
  EXPECT_TRUE(window.Description()->text().contains("qt = qc + (1 - a) u2, a = 0.8"));
  EXPECT_TRUE(project.CptPoints.empty());  // nothing changes before "Import"
  QTest::mouseClick(window.ImportButton(), Qt::LeftButton);
  ASSERT_EQ(project.CptPoints.size(), 3u);
  EXPECT_DOUBLE_EQ(static_cast<double>(project.CptPoints[1].Qc), 2400 + 0.2 * 45);  // qt, kPa
  EXPECT_EQ(project.Data.CptSourceFile, Fixture("two_tests.ags"));
  EXPECT_TRUE(project.IsModified());
}

TEST(CptImportDialog, AFileThatCannotBeReadShowsWhyAndImportsNothing) {
  TProject project;
  TCptImportWindow window(project, Fixture("no-such-file.gef"));
  EXPECT_FALSE(window.ImportButton()->isEnabled());
  EXPECT_TRUE(window.Description()->text().endsWith("no-such-file.gef: the file cannot be opened"))
      << window.Description()->text().toStdString();
  EXPECT_TRUE(project.CptPoints.empty());
}

// The CPT data window after an import: the file box names the field file, and its graphics buttons show
// the imported points, which a GEF file's text cannot give as a record of numbers.
TEST(CptImportDialog, TheCptDataWindowShowsTheImportedRecordAndNamesItsFile) {
  TProject project;
  project.Data.Units = UnitSystem::SI;
  RecordingMessages messages;
  TCptDataWindow window(project, nullptr, &messages);
  TGraphPlot plot;
  window.SetProfilePlot(&plot);
  const std::string gef = Fixture("semicolon_voids.gef");
  window.SetImportField([&] {
    AttachFieldCpt(project, cpt::readFieldCpt(gef), gef, TConeResistance::Qc);
    return true;
  });
  QTest::mouseClick(window.ImportFieldButton(), Qt::LeftButton);
  EXPECT_EQ(window.FileEdit()->text().toStdString(), gef);
  window.show();
  SaveScreenshot(window, "cpt-data-window-after-import");
  ASSERT_EQ(plot.Data().Curve(0).Points.size(), 3u);
  EXPECT_DOUBLE_EQ(static_cast<double>(plot.Data().Point(0, 1).x), 2500);  // 2.5 MPa in kPa
  plot.CloseWindow();
  QTest::mouseClick(window.ViewButton(TCptView::Su), Qt::LeftButton);
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_DOUBLE_EQ(static_cast<double>(plot.Data().Point(0, 1).x), 2500.0 / 15);  // Su = qc / 15
  EXPECT_EQ(project.CptPoints.size(), 3u);
  plot.CloseWindow();
}

// The offshore record of 2,500 points to 50 m in both unit systems (screenshots to look at).
TEST(CptImportDialog, PreviewsTheOffshoreRecordInBothUnitSystems) {
  for (const UnitSystem units : {UnitSystem::SI, UnitSystem::English}) {
    TProject project;
    project.Data.Units = units;
    TCptImportWindow window(project, std::string(TORVA_EXAMPLES) + "/field-cpt/offshore-2500.ags");
    window.ConeBox()->setCurrentIndex(1);
    window.resize(900, 560);
    window.show();
    const QString text = window.Description()->text();
    // 50 m is 164.042 ft (50 / 0.3048).
    EXPECT_TRUE(text.contains(units == UnitSystem::SI ? "Depth 0.02 m to 50 m, 2500 points" : "to 164.042 ft, 2500 points"))
        << text.toStdString();
    SaveScreenshot(window, units == UnitSystem::SI ? "cpt-import-si" : "cpt-import-english");
  }
}

}  // namespace
}  // namespace torva::frontend
