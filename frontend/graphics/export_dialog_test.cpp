#include "graphics/export_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>

#include "graphics/plot_workbook.h"
#include "graphics/zip_archive.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/temp_dir.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// Answers the save dialog with a fixed file (or Cancel when it is empty) and records what was opened.
class ScriptedExportDialogs : public IExportDialogs {
 public:
  QString WorkbookFile(QWidget*, const QString& proposedFile) override {
    proposed = proposedFile;
    return answer;
  }
  bool OpenWorkbook(const QString& file) override {
    opened.push_back(file);
    return applicationThere;
  }
  QString answer;
  QString proposed;
  std::vector<QString> opened;
  bool applicationThere = true;
};

// A private folder, and a file's path in it as Qt takes it.
class Folder : public engine::testing::TempDir {
 public:
  QString File(const char* name) const { return QString::fromStdString((path() / name).string()); }
};

// A project saved in a private folder with ten small plots, one curve of three points each.
class ExportDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    project.Data.FileName = folder.File("pile.tv7d").toStdString();
    for (std::size_t i = 0; i < plots.size(); ++i) {
      plots[i].Caption = kResultPlots[i].Caption;
      plots[i].SetCurveCount(1);
      plots[i].SetPointCount(3);
      for (int j = 0; j < 3; ++j) plots[i].Point(0, j) = {j * 10.0L, j * 2.0L};
      pointers[i] = &plots[i];
    }
  }
  std::unique_ptr<TExportDialog> Open(bool results) {
    auto dialog = std::make_unique<TExportDialog>(project, pointers, [results] { return results; }, &messages, &dialogs);
    dialog->show();
    return dialog;
  }
  QListWidgetItem* Entry(const TExportDialog& dialog, TResultPlotId id) const {
    return dialog.PlotList()->item(static_cast<int>(id));
  }
  static bool Enabled(const QListWidgetItem* item) { return item->flags().testFlag(Qt::ItemIsEnabled); }

  Folder folder;
  TProject project;
  std::array<TPlotData, kResultPlotCount> plots;
  TExportPlots pointers{};
  RecordingMessages messages;
  ScriptedExportDialogs dialogs;
};

TEST_F(ExportDialogTest, BeforeAnyRunEveryEntryIsDisabled) {
  const auto dialog = Open(false);
  ASSERT_EQ(dialog->PlotList()->count(), kResultPlotCount);
  for (int i = 0; i < kResultPlotCount; ++i) {
    EXPECT_EQ(dialog->PlotList()->item(i)->text(), kResultPlots[static_cast<std::size_t>(i)].Caption);
    EXPECT_FALSE(Enabled(dialog->PlotList()->item(i)));
    EXPECT_EQ(dialog->PlotList()->item(i)->checkState(), Qt::Unchecked);
  }
  EXPECT_FALSE(dialog->GenerateButton()->isEnabled());
  dialog->SelectAllButton()->click();  // changes only enabled entries
  EXPECT_EQ(dialog->PlotList()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(dialog->GenerateButton()->isEnabled());
}

TEST_F(ExportDialogTest, TensionProjectOffersNeitherTipNorQw) {
  project.Data.LoadDirection = LoadDirection::Tension;
  project.Data.ExtraTzCurves = false;
  const auto dialog = Open(true);
  for (const TResultPlotId id : {TResultPlotId::Tip, TResultPlotId::Qw, TResultPlotId::ExtraTz}) {
    EXPECT_FALSE(Enabled(Entry(*dialog, id))) << ResultPlotName(id);
    EXPECT_EQ(Entry(*dialog, id)->checkState(), Qt::Unchecked) << ResultPlotName(id);
  }
  EXPECT_TRUE(Enabled(Entry(*dialog, TResultPlotId::Axial)));
  EXPECT_EQ(Entry(*dialog, TResultPlotId::Axial)->checkState(), Qt::Checked);
  EXPECT_TRUE(dialog->GenerateButton()->isEnabled());
  SaveScreenshot(*dialog, QStringLiteral("export_dialog"));

  dialog->UnselectAllButton()->click();
  EXPECT_EQ(Entry(*dialog, TResultPlotId::Axial)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(dialog->GenerateButton()->isEnabled());
  dialog->SelectAllButton()->click();
  EXPECT_EQ(Entry(*dialog, TResultPlotId::Axial)->checkState(), Qt::Checked);
  EXPECT_EQ(Entry(*dialog, TResultPlotId::Tip)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(dialog->GenerateButton()->isEnabled());
}

TEST_F(ExportDialogTest, WritesTheCheckedPlotsBesideTheProjectAndOpensThem) {
  const auto dialog = Open(true);
  dialog->UnselectAllButton()->click();
  Entry(*dialog, TResultPlotId::Total)->setCheckState(Qt::Checked);
  Entry(*dialog, TResultPlotId::Axial)->setCheckState(Qt::Checked);
  EXPECT_TRUE(dialog->GenerateButton()->isEnabled());  // a check set by hand is enough
  dialogs.answer = folder.File("pile.xlsx");
  dialog->GenerateButton()->click();

  EXPECT_EQ(dialogs.proposed, folder.File("pile.xlsx"));
  EXPECT_EQ(dialogs.opened, (std::vector<QString>{folder.File("pile.xlsx")}));
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_TRUE(messages.warnings.empty());
  std::string legend;
  for (const TZipEntry& part : ReadZipArchive(dialogs.answer.toStdString()))
    if (part.Name == "xl/sharedStrings.xml") legend = part.Data;
  EXPECT_NE(legend.find("Total Capacity vs Depth"), std::string::npos);
  EXPECT_NE(legend.find("Axial Load vs Settlement"), std::string::npos);
  EXPECT_EQ(legend.find("Unit Skin Friction vs Depth"), std::string::npos);
}

TEST_F(ExportDialogTest, WithoutAnApplicationTheUserIsToldWhereTheWorkbookIs) {
  const auto dialog = Open(true);
  dialogs.answer = folder.File("elsewhere.xlsx");
  dialogs.applicationThere = false;
  dialog->Generate();
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_EQ(messages.informations[0], std::string(kWorkbookWrittenMessage) + "\n" + dialogs.answer.toStdString());
  EXPECT_TRUE(messages.warnings.empty());
}

TEST_F(ExportDialogTest, AFailedWriteIsReportedAndNothingIsOpened) {
  { std::ofstream(folder.File("plain").toStdString()) << "a file, not a folder"; }
  const auto dialog = Open(true);
  dialogs.answer = folder.File("plain/pile.xlsx");
  dialog->Generate();
  EXPECT_TRUE(dialogs.opened.empty());
  ASSERT_EQ(messages.warnings.size(), 1u);
  EXPECT_NE(messages.warnings[0].find(dialogs.answer.toStdString()), std::string::npos) << messages.warnings[0];
}

TEST_F(ExportDialogTest, CancellingTheSaveDialogWritesNothing) {
  const auto dialog = Open(true);
  dialog->Generate();
  EXPECT_EQ(dialogs.proposed, folder.File("pile.xlsx"));
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_FALSE(QFile::exists(folder.File("pile.xlsx")));
}

}  // namespace
}  // namespace torva::frontend
