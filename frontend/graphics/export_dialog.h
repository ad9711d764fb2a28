// "Export to Excel": the dialog in which the user picks result plots for a spreadsheet workbook. The
// workbook (plot_workbook.h) is written whole to the file the user chooses, beside the project under
// the project's name by default, and then handed to the system's default application for .xlsx files;
// a system without one is no error, the user is told where the file is.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "graphics/plot_data.h"
#include "model/result_plots.h"

class QListWidget;
class QPushButton;

namespace torva::frontend {

class IMessages;
class TProject;

// The questions the export asks of the user and of the system; tests answer them without showing
// anything.
class IExportDialogs {
 public:
  virtual ~IExportDialogs() = default;
  // The file to write the workbook to, proposing `proposed`; asks before overwriting. Empty when
  // cancelled.
  virtual QString WorkbookFile(QWidget* parent, const QString& proposed) = 0;
  // Hands the written workbook to the system's default application; false when none could be started.
  virtual bool OpenWorkbook(const QString& file) = 0;
};

// Qt's Save dialog over `parent`, titled `caption`, with one filter and the extension a name typed
// without one gets, starting from `proposed`; it asks before overwriting. Empty when cancelled.
QString AskSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& extension,
                    const QString& proposed);

// Qt's Save dialog (filter "Excel Workbook (*.xlsx)", default extension "xlsx") and
// QDesktopServices::openUrl.
class TStandardExportDialogs : public IExportDialogs {
 public:
  QString WorkbookFile(QWidget* parent, const QString& proposed) override;
  bool OpenWorkbook(const QString& file) override;
};

// The dialog's texts.
inline constexpr const char* kExportNotes[] = {
    "An Excel instance (if available) will open. ", "Please wait until all the data has been exported to Excel.",
    "Please note that you need to save the excel file afterwards."};
// Said when the workbook was written but no application could open it; the path follows.
inline constexpr const char* kWorkbookWrittenMessage = "The workbook was written to";

// The main window's result plots, in the order of kResultPlots.
using TExportPlots = std::array<const TPlotData*, kResultPlotCount>;

class TExportDialog : public QDialog {
  Q_OBJECT

 public:
  // `project` and the plots must outlive the dialog; `resultsAvailable` says whether the Graphics
  // commands may act (results loaded and the plot data file there). `messages` and `dialogs` may be
  // null: message boxes and the standard dialogs are used then. Not owned.
  TExportDialog(const TProject& project, TExportPlots plots, std::function<bool()> resultsAvailable,
                IMessages* messages, IExportDialogs* dialogs, QWidget* parent = nullptr);
  ~TExportDialog() override;

  // Fills the check list: every plot's caption, enabled and checked exactly when its Graphics command
  // is enabled. Done whenever the dialog is shown.
  void Refresh();
  // "Select All", "Unselect All": every enabled entry.
  void SelectAll(bool checked);
  // "Generate Excel File": the workbook of the checked plots, to the file the user picks.
  void Generate();
  // The workbook proposed for the project: its file with the extension ".xlsx".
  QString ProposedFile() const;

  QListWidget* PlotList() const { return list_; }
  QPushButton* SelectAllButton() const { return selectAll_; }
  QPushButton* UnselectAllButton() const { return unselectAll_; }
  QPushButton* GenerateButton() const { return generate_; }
  QPushButton* CloseButton() const { return close_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateGenerate();
  IMessages& Messages();

  const TProject& project_;
  TExportPlots plots_;
  std::function<bool()> resultsAvailable_;
  IMessages* messages_;
  IExportDialogs* dialogs_;
  std::unique_ptr<IMessages> ownMessages_;
  std::unique_ptr<IExportDialogs> ownDialogs_;

  QListWidget* list_ = nullptr;
  QPushButton* selectAll_ = nullptr;
  QPushButton* unselectAll_ = nullptr;
  QPushButton* generate_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace torva::frontend
