// The main window (`TMainForm`): the frame of the desktop program. A multiple-document window whose
// children are the plot windows and the input dialogs; it carries the menus and the tool bar, keeps the
// recent files and the editor command in the user's settings, and shows what the project session
// (open, save, run, units) made of the one current project.
//
// Everything that would stop a test (message boxes, file dialogs, the system's document viewer and the
// editor) goes through small interfaces given to the constructor; null means the real thing.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "graphics/calculation_report.h"
#include "graphics/side_view.h"
#include "main/first_paint.h"
#include "main/result_plot_set.h"
#include "main/settings.h"
#include "main/system_adapters.h"
#include "main/text_documents.h"
#include "main/work_area.h"
#include "model/program_data.h"
#include "model/project_session.h"
#include "model/result_loading.h"
#include "model/result_plots.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QToolBar;

namespace torva::frontend {

class IPlotDialogs;
class TAboutBox;
class TGraphPlot;
class TTitleDialog;
class TSoilLayersWindow;
class TInputWindows;
class IExportDialogs;

// ---------------------------------------------------------------------------------------------------
// Texts

inline constexpr const char* kCaptionPrefix = "TORVA 2015.7.4 - Offshore - ";
// Shown when a plot has nothing to draw (its curves hold no points that can be scaled).
inline constexpr const char* kNoPlotDataMessage = "There are no results to plot in this graph.";
// Shown when a project file to open (a recent entry, a dropped file, a name on the command line) is
// not there; the path follows on the next line. The current project stays as it is.
inline constexpr const char* kMissingFileMessage = "The project file could not be found:";
inline constexpr const char* kMissingRecentNote = "It is no longer listed among the recent files.";
// Shown by "View Output" before the project has been run.
inline constexpr const char* kNoOutputMessage =
    "There is no output file for this project yet. Please, run the analysis first.";

// The project's name as the caption shows it: the file name without its folder, first character
// upper-cased when the file name is longer than one character, without its extension when that is
// ".tv7d" (any letter case). "/work/pipe-clay-sand.tv7d" -> "Pipe-clay-sand", "/work/a.tv7d" -> "A".
QString ProjectDisplayName(const QString& fileName);
// "TORVA 2015.7.4 - Offshore - " and the display name.
QString MainCaption(const QString& fileName);

struct TMainFormOptions {
  // The settings store. Null: the user's settings (organisation "Valmor", application "TORVA").
  QSettings* Settings = nullptr;
  // The analysis engine library. Empty: the one EngineLibraryFor finds for the program's folder.
  QString EngineLibrary;
  // The folder of the user's manual (manual.html or manual.md) and the technical manual (methods.html
  // or methods.md). Empty: "docs" beside the program, in its parent folder, in "share/doc/torva" of
  // its parent folder, or two levels up (the source tree of a build folder).
  QString DocsFolder;
  IWindowMessages* Messages = nullptr;
  IFileDialogs* FileDialogs = nullptr;
  ISystemShell* Shell = nullptr;
  IPlotDialogs* PlotDialogs = nullptr;  // the plot windows' file and print dialogs
  IExportDialogs* ExportDialogs = nullptr;  // where the workbook goes, and opening it
  TAskReportFile ReportFile;                // where the calculation report goes; unset: the Save dialog
};

// ---------------------------------------------------------------------------------------------------
// The window

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(TMainFormOptions options = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // Program start with the command-line arguments (without the program's name): a project file named
  // first is opened (".tv7d" is appended to a name without an extension); otherwise, or when it is not
  // a ".tv7d" or ".tv6d" file, the window keeps its new project. A project file that does not exist is
  // reported, and the new project stays.
  void StartWith(const QStringList& arguments);

  TProject& Project() { return session_->Project(); }
  const TProject& Project() const { return session_->Project(); }
  bool IsModified() const { return Project().IsModified(); }
  const TSettings& Settings() const { return settings_; }
  // The editor command (the control options dialog sets it); written to the settings at once.
  void SetEditorCommand(const QString& command);
  QString EngineLibrary() const { return engineLibrary_; }

  // Results: whether the last load succeeded, and the plots.
  bool ResultsLoaded() const { return session_->ResultsLoaded(); }
  TGraphPlot& ResultPlot(TResultPlotId plot) const { return plots_->Plot(plot); }
  TGraphPlot& CptProfilePlot() const { return plots_->CptProfile(); }
  // True when the result commands may act: results are loaded and the project's plot data file exists.
  bool ResultsAvailable() const { return session_->ResultsAvailable(); }

  QMdiArea* MdiArea() const { return mdiArea_; }
  TTitleDialog* TitleDialog() const;
  TSoilLayersWindow* SoilLayersDialog() const;
  // The input windows of the Data and Options commands.
  TInputWindows& InputWindows() const { return *inputs_; }
  TAboutBox* AboutBox() const { return aboutBox_; }
  QToolBar* ToolBar() const { return toolBar_; }
  // The File menu's recent-file items (ten, the unused ones hidden).
  const std::array<QAction*, kRecentFileCount>& RecentActions() const { return recentActions_; }

  // --- commands (the menus, the tool bar and the tests call these)
  void NewCommand();
  void OpenCommand();
  // True when the project was saved.
  bool SaveCommand();
  bool SaveAsCommand();
  // Opens recent entry `index` (0-based) after the save prompt.
  void OpenRecent(int index);
  // Opens the first of the dropped files after the save prompt (".tv7d" or ".tv6d" only).
  void OpenDroppedFiles(const QList<QUrl>& urls);
  // Opens a project file as `generation` (1, 2 or 3): no save prompt. A file that is not there is
  // reported and dropped from the recent files; the current project stays.
  void OpenFile(const QString& path, int generation);
  void RunCommand();
  void EditInputText();
  void EditRunNotes();
  void EditOutputText();
  void EditWaveFile();
  void ShowTitleDialog();
  void ShowSoilLayersDialog();
  // The soil layer table in the table window.
  void ShowSoilTable();
  // The elevation view of the pile against the soil layers.
  void ShowElevation();
  // "Export Plots to Excel": the chosen result plots as a spreadsheet workbook.
  void ExportPlots();
  // "Export Calculation Report": inputs, capacity tables, load-settlement and plots in one PDF.
  void ExportReport();
  TElevationView* Elevation() const { return elevation_; }
  // Sets the pile's shape (circular or not): the section commands follow, and the section window of the
  // other shape closes.
  void SetPileShape(bool circular);
  void ShowPlot(TResultPlotId plot);
  void SetUnitsCommand(UnitSystem units);
  void HelpContents();
  void HelpUsersManual();
  void HelpTechnicalManual();
  void ShowAbout();
  void ArrangeIcons();

  // Enables the commands as the project, its files and the results stand (done whenever a menu opens,
  // and after every command that changes any of them).
  void UpdateCommands();
  // Closes every child window (plot windows and dialogs; dialogs write back first), or every one but
  // the plot windows.
  void CloseChildWindows(bool keepPlots = false);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildActions();
  void BuildMenus();
  void BuildToolBar();
  QAction* AddAction(const char* objectName, const QString& text, void (TMainForm::*slot)());
  QAction* AddCommand(const char* objectName, const QString& text, std::function<void()> command);

  // Makes the active child window write its fields back into the project; false when it refused an
  // entry, which a command that writes or converts the project must not pass over.
  bool CommitActiveChild();
  // Makes every open project window fill its fields again (after the project was replaced).
  void RefillProjectWindows();
  void SubWindowActivated(QMdiSubWindow* window);
  // The save prompt; true when the command may go on.
  bool ConfirmSave();
  // Shows a project read from its file: caption, plots, recent files, commands and the open windows.
  void ShowOpened(const TOpenOutcome& opened);
  // Shows a save: the project read again, the new name of a Save As, the commands.
  void ShowSaved(const TSaveOutcome& saved);
  // The Save As dialog, titled with the project's name; empty when cancelled.
  std::filesystem::path AskProjectName(const std::filesystem::path& proposed);
  // Opens a ".tv7d" (generation 1) or ".tv6d" (generation 2) file, after the save prompt when `prompt`;
  // any other kind is passed over.
  void OpenProjectOfKnownKind(const QString& file, bool prompt);
  // True when the project file `file` is there to open; otherwise says so and drops it from the
  // recent files.
  bool ProjectFileIsThere(const QString& file);
  void AddRecent(const QString& path);
  void WriteSettingsNow();
  void UpdateCaption();
  // Shows the project's caption, followed by " - [" child caption "]" while a child window is
  // maximised. The child windows set the caption themselves when they are maximised and restored,
  // from what they remembered, which may be another project's: the window puts its own back.
  void RefreshCaption();
  // Marks the caption while the project has unsaved changes.
  void RefreshModifiedMark();
  void UpdateRecentItems();
  void UpdateWindowMenu();
  void UpdateUnitsMenu();
  // Opens `file` in the editor, when it is there.
  void EditExisting(const std::filesystem::path& file);
  std::filesystem::path ProjectPath() const;
  std::filesystem::path CompanionPath(const char* extension) const;
  void RunGuarded(const std::function<void()>& command);

  TMainFormOptions options_;
  std::unique_ptr<QSettings> ownSettings_;
  QSettings* store_ = nullptr;
  std::unique_ptr<IWindowMessages> ownMessages_;
  IWindowMessages* messages_ = nullptr;
  std::unique_ptr<IFileDialogs> ownFileDialogs_;
  IFileDialogs* fileDialogs_ = nullptr;
  std::unique_ptr<ISystemShell> ownShell_;
  ISystemShell* shell_ = nullptr;
  QString engineLibrary_;

  std::unique_ptr<TProjectSession> session_;
  TSettings settings_;

  TWorkArea* mdiArea_ = nullptr;
  TInputWindows* inputs_ = nullptr;
  QAction* reportAction_ = nullptr;
  QPointer<TElevationView> elevation_;
  std::unique_ptr<TResultPlotSet> plots_;
  std::unique_ptr<TTextDocuments> documents_;
  TAboutBox* aboutBox_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QString baseCaption_;
  bool settingCaption_ = false;

  QToolBar* toolBar_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* dataMenu_ = nullptr;
  QMenu* optionsMenu_ = nullptr;
  QMenu* computationMenu_ = nullptr;
  QMenu* graphicsMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  std::array<QAction*, kRecentFileCount> recentActions_{};
  QAction* recentSeparator_ = nullptr;
  QAction* englishAction_ = nullptr;
  QAction* siAction_ = nullptr;
  QAction* extraTzAction_ = nullptr;
  QAction* circularAction_ = nullptr;
  QAction* noncircularAction_ = nullptr;
  QAction* shapeCircularAction_ = nullptr;
  QAction* shapeNoncircularAction_ = nullptr;
  QAction* editInputAction_ = nullptr;
  QAction* editNotesAction_ = nullptr;
  QAction* editOutputAction_ = nullptr;
  QAction* editWaveAction_ = nullptr;
  std::array<QAction*, kResultPlotCount> plotActions_{};
  QAction* exportAction_ = nullptr;
  QAction* cascadeAction_ = nullptr;
  QAction* arrangeAction_ = nullptr;
};

}  // namespace torva::frontend
