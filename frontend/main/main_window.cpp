/*
 * Builds and drives the program's main multiple-document window. The constructor settles four
 * services, each the one given in the options or an owned default, then creates the work area, the
 * project session, the plot set, the text documents and the input windows, and only then reads the
 * settings and shows the caption. Most commands first make the active child commit its fields,
 * then ask the session to act and pass its outcome to ShowOpened or ShowSaved, which refresh the
 * caption, plots, recent files and commands. The caption is baseCaption_ plus a maximised child's
 * title, and settingCaption_ stops re-entry from changeEvent. Recent entries, dropped files and
 * command-line names all open through OpenProjectOfKnownKind.
 */
#include "main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>

#include "controls/qt_text.h"
#include "controls/table_form.h"
#include "dialogs/soil_layers_dialog.h"
#include "dialogs/title_dialog.h"
#include "graphics/graph_plot.h"
#include "graphics/export_dialog.h"
#include "graphics/side_view.h"
#include "main/about_box.h"
#include "main/input_windows.h"
#include "main/tool_glyphs.h"
#include "model/project_file.h"

namespace torva::frontend {

namespace fs = std::filesystem;

namespace {

// Paths cross between Qt and std::filesystem through the std::string that QString::toStdString
// gives.
fs::path ToPath(const QString& text) { return fs::path(text.toStdString()); }
QString FromPath(const fs::path& path) { return ToQString(path.string()); }

// The generation of a project file by its extension: 1 ".tv7d", 2 ".tv6d", 3 ".tvd"; 0 for any other.
int GenerationOf(const QString& file) { return ProjectFileGeneration(ToPath(file), 0); }

// An absolute path without "." and ".." parts: the form in which files are kept in the recent list.
QString CleanAbsolute(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

// The hourglass while the engine computes.
class TWaitCursor {
 public:
  // The override cursor lasts as long as the object and is restored on destruction, even when the
  // engine call throws; copying is deleted so one object never restores twice.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The plot id's underlying value serves as the index of the per-plot arrays.
std::size_t Index(TResultPlotId plot) { return static_cast<std::size_t>(plot); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Texts

QString ProjectDisplayName(const QString& fileName) {
  // Only the file name part is kept, so folders never reach the caption.
  QString name = QFileInfo(fileName).fileName();
  // The length is that of the whole file name, so that "a.tv7d" shows as "A".
  if (name.size() > 1) name[0] = name[0].toUpper();
  // The check ignores letter case: "Job.TV7D" also shows as "Job"; other extensions stay, as in
  // "Job.tv6d".
  if (name.endsWith(QLatin1String(".tv7d"), Qt::CaseInsensitive)) name.chop(5);
  return name;
}

QString MainCaption(const QString& fileName) {
  return QLatin1String(kCaptionPrefix) + ProjectDisplayName(fileName);
}

// Qt shows "*" at this place of the caption while the project has unsaved changes.
constexpr const char* kModifiedMark = "[*]";

// ---------------------------------------------------------------------------------------------------
// The window

TMainForm::TMainForm(TMainFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowIcon(QIcon(ProgramPixmap(64)));
  setAcceptDrops(true);

  // Each of the four services follows one pattern: the option's pointer when given, otherwise an
  // owned default that the raw pointer points into, so the rest of the class only uses store_,
  // messages_, fileDialogs_ and shell_.
  store_ = options_.Settings;
  if (store_ == nullptr) {
    ownSettings_ = std::make_unique<QSettings>(QSettings::UserScope, QLatin1String(kSettingsOrganization),
                                               QLatin1String(kSettingsApplication));
    store_ = ownSettings_.get();
  }
  messages_ = options_.Messages;
  if (messages_ == nullptr) {
    ownMessages_ = std::make_unique<TMessageBoxWindowMessages>(this);
    messages_ = ownMessages_.get();
  }
  fileDialogs_ = options_.FileDialogs;
  if (fileDialogs_ == nullptr) {
    ownFileDialogs_ = std::make_unique<TStandardFileDialogs>();
    fileDialogs_ = ownFileDialogs_.get();
  }
  shell_ = options_.Shell;
  if (shell_ == nullptr) {
    ownShell_ = std::make_unique<TDesktopShell>();
    shell_ = ownShell_.get();
  }
  // An empty option falls back to the engine library found for the program's folder.
  engineLibrary_ = options_.EngineLibrary.isEmpty() ? FromPath(EngineLibraryFor(ProgramFolder()))
                                                    : options_.EngineLibrary;

  // The plot set, the text documents and the input windows take a reference to the work area, so
  // it is made before them.
  mdiArea_ = new TWorkArea(this);
  setCentralWidget(mdiArea_);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);
  // The session asks for a name through AskProjectName when a save needs one; an empty path means
  // cancelled.
  session_ = std::make_unique<TProjectSession>(
      *messages_, [this](const fs::path& proposed) { return AskProjectName(proposed); });
  plots_ = std::make_unique<TResultPlotSet>(*this, *mdiArea_, *messages_, options_.PlotDialogs);
  // The editor command is read through a lambda at each use, so settings read later and
  // SetEditorCommand take effect without rebuilding these objects.
  documents_ = std::make_unique<TTextDocuments>(
      *mdiArea_, *shell_, *messages_, [this] { return settings_.EditorCommand; }, options_.DocsFolder);
  inputs_ = new TInputWindows(*mdiArea_, Project(), *messages_,
                              {[this] { return settings_.EditorCommand; },
                               [this](const QString& command) { SetEditorCommand(command); },
                               [this](const QString& file) { return documents_->StartEditor(file); }},
                              plots_->CptProfile(), this);
  connect(inputs_, &TInputWindows::sectionKindChanged, this, &TMainForm::UpdateCommands);

  aboutBox_ = new TAboutBox(this);

  BuildActions();
  BuildMenus();
  BuildToolBar();
  pathLabel_ = new QLabel(this);
  statusBar()->addWidget(pathLabel_, 1);

  settings_ = ReadSettings(*store_);
  // A missing or unreadable saved geometry falls back to 1100 by 760.
  if (settings_.WindowGeometry.isEmpty() || !restoreGeometry(settings_.WindowGeometry)) resize(1100, 760);
  // Leaving an entry commits it, which may change the project: the caption's mark follows.
  connect(qApp, &QApplication::focusChanged, this, &TMainForm::RefreshModifiedMark);
  // These run after the settings are read, so caption, recent items and commands show the loaded
  // state.
  UpdateCaption();
  UpdateRecentItems();
  UpdateCommands();
}

// Disconnecting keeps SubWindowActivated from running while children close; a null mdiArea_ and an
// empty baseCaption_ make RefreshCaption return early. Deleting the area in the body runs before
// members such as session_ are destroyed.
TMainForm::~TMainForm() {
  // The child windows refer to the project: they go while it still exists, without writing back.
  disconnect(mdiArea_, nullptr, this, nullptr);
  TWorkArea* area = mdiArea_;
  mdiArea_ = nullptr;
  baseCaption_.clear();  // no caption work while the children go
  delete area;
}

// ---------------------------------------------------------------------------------------------------
// State shown by the window

TTitleDialog* TMainForm::TitleDialog() const { return inputs_->Title(); }

TSoilLayersWindow* TMainForm::SoilLayersDialog() const { return inputs_->SoilLayers(); }

fs::path TMainForm::ProjectPath() const { return fs::path(Project().Data.FileName); }

// "/w/pile.tv7d" with ".tv7o" gives "/w/pile.tv7o".
fs::path TMainForm::CompanionPath(const char* extension) const {
  return fs::path(Project().Data.FileName).replace_extension(extension);
}

void TMainForm::UpdateCaption() {
  const QString file = ToQString(Project().Data.FileName);
  // The mark goes after the project name, so a maximised child's suffix from RefreshCaption
  // follows it.
  baseCaption_ = MainCaption(file) + QLatin1String(kModifiedMark);
  RefreshCaption();
  RefreshModifiedMark();
  // A project never saved carries kNewProjectFileName; the status bar then shows a note instead of
  // a path.
  pathLabel_->setText(Project().Data.FileName == kNewProjectFileName
                          ? QStringLiteral("New project, not saved yet")
                          : QDir::toNativeSeparators(file));
}

void TMainForm::RefreshCaption() {
  // setWindowTitle triggers changeEvent, which calls back here; settingCaption_ ends that loop. An
  // empty baseCaption_ means before the first UpdateCaption or during destruction.
  if (settingCaption_ || baseCaption_.isEmpty()) return;
  QString caption = baseCaption_;
  const QMdiSubWindow* shown = mdiArea_ != nullptr ? mdiArea_->MaximisedChild() : nullptr;
  if (shown != nullptr && !shown->windowTitle().isEmpty()) {
    caption += QStringLiteral(" - [") + shown->windowTitle() + QLatin1Char(']');
  }
  settingCaption_ = true;
  // A maximised child answers a new caption by composing its own; a few rounds settle it.
  for (int round = 0; round < 3 && windowTitle() != caption; ++round) setWindowTitle(caption);
  settingCaption_ = false;
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A title change from anyone, a child window included, brings the window's own caption back.
  if (event->type() == QEvent::WindowTitleChange) RefreshCaption();
}

// ---------------------------------------------------------------------------------------------------
// Child windows

bool TMainForm::CommitActiveChild() { return inputs_->CommitActive(); }

void TMainForm::RefillProjectWindows() { mdiArea_->RefillProjectWindows(); }

// UniqueConnection keeps repeated activations of one child from piling up connections; the queued
// destroyed signal recomposes the caption after the child has left, not during its teardown.
void TMainForm::SubWindowActivated(QMdiSubWindow* window) {
  if (window != nullptr) {
    connect(window, &QMdiSubWindow::windowStateChanged, this, &TMainForm::RefreshCaption, Qt::UniqueConnection);
    connect(window, &QObject::destroyed, this, &TMainForm::RefreshCaption,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
  }
  RefreshCaption();
  RefreshModifiedMark();
  mdiArea_->HandOver(window);
}

void TMainForm::CloseChildWindows(bool keepPlots) { mdiArea_->CloseChildWindows(keepPlots); }

void TMainForm::ShowTitleDialog() { inputs_->ShowTitle(); }

void TMainForm::ShowSoilLayersDialog() { inputs_->ShowSoilLayers(); }

// Only a real change marks the project modified; the other section's window closes and the
// commands refresh either way.
void TMainForm::SetPileShape(bool circular) {
  if (Project().Data.Circular != circular) {
    Project().Data.Circular = circular;
    Project().MarkModified();
  }
  inputs_->CloseOtherSection();
  UpdateCommands();
}

void TMainForm::ShowElevation() {
  CommitActiveChild();
  // elevation_ is a QPointer: once the view, deleted on close, is gone it reads null and a new
  // view is made here.
  if (!elevation_) {
    auto* view = new TElevationView(Project(), messages_, options_.PlotDialogs);
    view->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* child = mdiArea_->addSubWindow(view);
    child->resize(child->sizeHint());
    elevation_ = view;
  }
  // The view's parent is the QMdiSubWindow frame from addSubWindow; a minimised frame is restored
  // before it is activated.
  QWidget* frame = elevation_->parentWidget();
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frame));
}

void TMainForm::ExportPlots() {
  CommitActiveChild();
  TExportPlots plots{};
  // One data pointer per result plot, placed by plot id; the dialog gets a callback so it can
  // check result availability itself.
  for (const TResultPlotRow& row : kResultPlots) plots[Index(row.Id)] = &ResultPlot(row.Id).Data();
  TExportDialog dialog(Project(), plots, [this] { return ResultsAvailable(); }, messages_, options_.ExportDialogs,
                       this);
  dialog.exec();
}

void TMainForm::ExportReport() {
  CommitActiveChild();
  // A ReportFile option replaces the standard Save dialog for the report's destination.
  ExportCalculationReport(this, Project(), *messages_, options_.ReportFile ? options_.ReportFile : StandardReportFile);
}

void TMainForm::ShowSoilTable() { TTableForm::ShowWindow(Project().SoilLayers(), this, messages_); }

void TMainForm::ArrangeIcons() { mdiArea_->ArrangeIcons(); }

// ---------------------------------------------------------------------------------------------------
// Settings and the recent files

void TMainForm::WriteSettingsNow() { WriteSettings(*store_, settings_); }

void TMainForm::AddRecent(const QString& path) {
  // Stored clean and absolute, so one file reached by different relative paths makes one entry;
  // settings are written at once.
  settings_.Recent.Add(CleanAbsolute(path));
  WriteSettingsNow();
  UpdateRecentItems();
}

void TMainForm::SetEditorCommand(const QString& command) {
  settings_.EditorCommand = command.trimmed();
  WriteSettingsNow();
}

// ---------------------------------------------------------------------------------------------------
// Commands

void TMainForm::RunGuarded(const std::function<void()>& command) {
  // A std::exception from the command becomes a warning instead of leaving the event handler;
  // other exception types pass on. The modified mark is refreshed whether or not it threw.
  try {
    command();
  } catch (const std::exception& fault) {
    messages_->Warning(fault.what());
  }
  RefreshModifiedMark();
}

void TMainForm::RefreshModifiedMark() {
  // The check keeps calls that arrive before the session exists from reaching Project().
  if (session_) setWindowModified(IsModified());
}

bool TMainForm::ConfirmSave() {
  // A save made at the prompt goes through ShowSaved like an explicit Save; MayGoOn decides
  // whether the caller continues.
  const TSaveOutcome saved = session_->PromptSave();
  ShowSaved(saved);
  return saved.MayGoOn();
}

fs::path TMainForm::AskProjectName(const fs::path& proposed) {
  // For "/w/pipe.tv7d" the title reads "Save Pipe As".
  const QString title =
      QStringLiteral("Save ") + ProjectDisplayName(ToQString(Project().Data.FileName)) + QStringLiteral(" As");
  const QString chosen = fileDialogs_->SaveProjectAs(this, title, FromPath(proposed));
  return chosen.isEmpty() ? fs::path() : ToPath(chosen);
}

void TMainForm::ShowOpened(const TOpenOutcome& opened) {
  // A vanished file leaves the current project in place; ProjectFileIsThere reports it and drops
  // it from the recent list.
  if (opened.Status == TOpenStatus::Missing) {
    ProjectFileIsThere(FromPath(opened.File));  // says so
    return;
  }
  UpdateCaption();
  // Old plot windows close before the new results, if any, fill the plots.
  plots_->CloseWindows();
  if (opened.Results) plots_->Fill(*opened.Results);
  AddRecent(FromPath(opened.File));
  UpdateCommands();
  RefillProjectWindows();
}

void TMainForm::ShowSaved(const TSaveOutcome& saved) {
  // The reload is shown first, as an open; a Save As with a chosen name then updates caption and
  // recent files.
  if (saved.Reload) ShowOpened(*saved.Reload);
  if (saved.SaveAs && !saved.SaveAs->Chosen.empty()) {
    UpdateCaption();
    AddRecent(FromPath(saved.SaveAs->Chosen));
  }
  UpdateCommands();
  // Save As leaves the input windows of the old name behind.
  if (saved.SaveAs) CloseChildWindows(saved.SaveAs->KeepPlots);
}

void TMainForm::NewCommand() {
  CommitActiveChild();
  if (!ConfirmSave()) return;
  session_->New();
  // The plot windows would otherwise go on showing the results of the project just left.
  plots_->CloseWindows();
  UpdateCaption();
  UpdateCommands();
  RefillProjectWindows();
}

void TMainForm::OpenCommand() {
  CommitActiveChild();
  if (!ConfirmSave()) return;
  // The dialog starts in the current directory for an unsaved project, otherwise in the project's
  // folder.
  const QString folder = Project().Data.FileName == kNewProjectFileName
                             ? QDir::currentPath()
                             : QFileInfo(ToQString(Project().Data.FileName)).absolutePath();
  const std::optional<TOpenChoice> choice = fileDialogs_->OpenProject(this, folder);
  // No choice or an empty name means the dialog was cancelled.
  if (!choice || choice->File.isEmpty()) return;
  // The extension decides the generation of the three known kinds; the filter decides for others.
  OpenFile(choice->File, ProjectFileGeneration(ToPath(choice->File), choice->Generation));
}

bool TMainForm::ProjectFileIsThere(const QString& file) {
  const QString clean = CleanAbsolute(file);
  if (QFileInfo(clean).isFile()) return true;
  QString text = QLatin1String(kMissingFileMessage) + QLatin1Char('\n') + QDir::toNativeSeparators(clean);
  // Removal uses the cleaned path, the same form AddRecent stores.
  if (settings_.Recent.Remove(clean)) {
    WriteSettingsNow();
    UpdateRecentItems();
    text += QLatin1Char('\n') + QLatin1String(kMissingRecentNote);
  }
  messages_->Information(text.toStdString());
  return false;
}

void TMainForm::OpenFile(const QString& path, int generation) {
  // No save prompt here; callers that need one ask first. The current directory moves to the
  // project's folder before the session reads the file.
  if (!ProjectFileIsThere(path)) return;
  const QString file = CleanAbsolute(path);
  QDir::setCurrent(QFileInfo(file).absolutePath());
  ShowOpened(session_->Open(ToPath(file), generation));
}

bool TMainForm::SaveCommand() {
  // A refused entry stops the save, so no half-edited value is written.
  if (!CommitActiveChild()) return false;
  const TSaveOutcome saved = session_->Save();
  ShowSaved(saved);
  return saved.Ok();
}

bool TMainForm::SaveAsCommand() {
  if (!CommitActiveChild()) return false;
  const TSaveOutcome saved = session_->SaveAs();
  ShowSaved(saved);
  return saved.Ok();
}

void TMainForm::OpenRecent(int index) {
  CommitActiveChild();
  const QStringList& entries = settings_.Recent.Entries();
  // Out-of-range indexes are ignored.
  if (index < 0 || index >= entries.size()) return;
  OpenProjectOfKnownKind(entries.at(index), true);
}

void TMainForm::OpenDroppedFiles(const QList<QUrl>& urls) {
  CommitActiveChild();
  // Only the first local-file URL counts; non-local URLs before it and every URL after it are
  // passed over.
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) {
      OpenProjectOfKnownKind(url.toLocalFile(), true);
      return;
    }
  }
}

void TMainForm::OpenProjectOfKnownKind(const QString& file, bool prompt) {
  const int generation = GenerationOf(file);
  // Kinds other than the current and previous generations are passed over without a message.
  if (generation != kCurrentGeneration && generation != kPreviousGeneration) return;
  // A file that has gone is reported before the save prompt: the current project stays either way.
  if (!ProjectFileIsThere(file) || (prompt && !ConfirmSave())) return;
  OpenFile(file, generation);
}

void TMainForm::StartWith(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.first().isEmpty()) return;
  QString file = arguments.first();
  // Only the last path part is checked: "pipe" opens "pipe.tv7d", and "v1.2/pipe", whose dot is in
  // a folder, is extended too.
  if (!QFileInfo(file).fileName().contains(QLatin1Char('.'))) file += QStringLiteral(".tv7d");
  // No save prompt at start, since there is nothing to save yet.
  OpenProjectOfKnownKind(file, false);
}

void TMainForm::RunCommand() {
  if (!CommitActiveChild()) return;
  // The engine library is loaded anew for each run; the wait cursor covers the engine call alone.
  const TEngineCall library = LibraryEngine(ToPath(engineLibrary_));
  const TRunCommandOutcome run =
      session_->Run([&library](const TRunFiles& files, const std::function<void()>& starting) {
        TWaitCursor wait;
        return library(files, starting);
      });
  // The run's save is shown even when the engine was not called.
  ShowSaved(run.Save);
  if (!run.EngineCalled) return;
  // No window may go on showing the results of the previous run.
  CloseChildWindows();
  if (run.Results) {
    plots_->Fill(*run.Results);
    // The first thing an engineer looks at after a run.
    ShowPlot(TResultPlotId::Total);
  }
  UpdateCommands();
}

void TMainForm::SetUnitsCommand(UnitSystem units) {
  // Units change only after the active child commits; the units menu is refreshed either way so it
  // shows the units in force.
  if (CommitActiveChild() && session_->SetUnits(units)) RefillProjectWindows();
  UpdateUnitsMenu();
}

void TMainForm::ShowPlot(TResultPlotId id) {
  CommitActiveChild();
  // The plot window is captioned with the plot's name.
  if (!ResultPlot(id).Show()) messages_->Information(kNoPlotDataMessage);
}

// ---------------------------------------------------------------------------------------------------
// The editor and the help documents

void TMainForm::EditExisting(const fs::path& file) {
  CommitActiveChild();
  // The editor gets an absolute path.
  if (FileIsThere(file)) documents_->OpenInEditor(fs::absolute(file));
}

void TMainForm::EditInputText() { EditExisting(ProjectPath()); }

void TMainForm::EditRunNotes() { EditExisting(CompanionPath(".tv7r")); }

void TMainForm::EditWaveFile() { EditExisting(CompanionPath(".gwi")); }

void TMainForm::EditOutputText() {
  CommitActiveChild();
  const fs::path report = CompanionPath(".tv7o");
  // An unsaved project gets the message without a file check.
  if (Project().Data.FileName == kNewProjectFileName || !FileIsThere(report)) {
    messages_->Information(kNoOutputMessage);
    return;
  }
  documents_->ShowReport(fs::absolute(report));
}

void TMainForm::HelpContents() {
  CommitActiveChild();
  // Help Contents and the user's manual open the same document.
  documents_->OpenManual(QStringLiteral("manual.md"));
}

void TMainForm::HelpUsersManual() {
  CommitActiveChild();
  documents_->OpenManual(QStringLiteral("manual.md"));
}

void TMainForm::HelpTechnicalManual() {
  CommitActiveChild();
  documents_->OpenManual(QStringLiteral("methods.md"));
}

void TMainForm::ShowAbout() {
  CommitActiveChild();
  // Modal, but without a local event loop: the command returns at once.
  aboutBox_->open();
}

// ---------------------------------------------------------------------------------------------------
// Window events

void TMainForm::closeEvent(QCloseEvent* event) {
  // A refused entry does not stop closing; only the save prompt can cancel.
  CommitActiveChild();
  if (!ConfirmSave()) {
    event->ignore();
    return;
  }
  // Geometry is kept only when the close goes ahead, and written at once with the other settings.
  settings_.WindowGeometry = saveGeometry();
  WriteSettingsNow();
  CloseChildWindows();
  event->accept();
}

// Any local-file URL accepts the drag; files of other kinds are accepted here and passed over on
// drop.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data != nullptr && data->hasUrls()) {
    for (const QUrl& url : data->urls()) {
      if (url.isLocalFile()) {
        event->acceptProposedAction();
        return;
      }
    }
  }
  event->ignore();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data == nullptr || !data->hasUrls()) return;
  event->acceptProposedAction();
  const QList<QUrl> urls = data->urls();
  // Opening runs through RunGuarded so an exception from the session becomes a warning instead of
  // escaping the drop event.
  RunGuarded([this, &urls] { OpenDroppedFiles(urls); });
}

}  // namespace torva::frontend
