#include "main/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <system_error>

#include "controls/qt_text.h"
#include "controls/table_form.h"
#include "dialogs/project_window.h"
#include "dialogs/soil_layers_dialog.h"
#include "dialogs/title_dialog.h"
#include "graphics/graph_plot.h"
#include "graphics/export_dialog.h"
#include "graphics/plot_form.h"
#include "graphics/side_view.h"
#include "main/about_box.h"
#include "main/input_windows.h"
#include "main/tool_glyphs.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"

namespace torva::frontend {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& text) { return fs::path(text.toStdString()); }
QString FromPath(const fs::path& path) { return ToQString(path.string()); }

// The generation of a project file by its extension: 1 ".tv7d", 2 ".tv6d", 3 ".tvd"; 0 for any other.
int GenerationOf(const QString& file) { return ProjectFileGeneration(ToPath(file), 0); }

// An absolute path without "." and ".." parts: the form in which files are kept in the recent list.
QString CleanAbsolute(const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); }

bool FileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

// The hourglass while the engine computes.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

std::size_t Index(TResultPlotId plot) { return static_cast<std::size_t>(plot); }

// Watches one window for its first paint event, then acts once and goes.
class TAfterFirstPaint : public QObject {
 public:
  TAfterFirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: the rest of this paint (the child widgets, the flush to the screen) is done first.
      QMetaObject::invokeMethod(qApp, std::move(then_), Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> then) {
  window.installEventFilter(new TAfterFirstPaint(window, std::move(then)));
}

// ---------------------------------------------------------------------------------------------------
// Texts

QString ProjectDisplayName(const QString& fileName) {
  QString name = QFileInfo(fileName).fileName();
  // The length is that of the whole file name, so that "a.tv7d" shows as "A".
  if (name.size() > 1) name[0] = name[0].toUpper();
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
    : QMainWindow(parent), options_(std::move(options)), project_(std::make_unique<TProject>()) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowIcon(QIcon(ProgramPixmap(64)));
  setAcceptDrops(true);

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
  engineLibrary_ = options_.EngineLibrary.isEmpty() ? FromPath(EngineLibraryFor(ProgramFolder()))
                                                    : options_.EngineLibrary;

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  mdiArea_->setBackground(QColor(128, 128, 128));
  setCentralWidget(mdiArea_);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);
  cptProfile_ = new TGraphPlot(this);
  cptProfile_->setObjectName(QStringLiteral("MotionInput"));
  cptProfile_->SetMdiArea(mdiArea_);
  cptProfile_->SetMessages(messages_);
  cptProfile_->SetDialogs(options_.PlotDialogs);
  inputs_ = new TInputWindows(*mdiArea_, *project_, *messages_,
                              {[this] { return settings_.EditorCommand; },
                               [this](const QString& command) { SetEditorCommand(command); },
                               [this](const QString& file) { return StartEditor(file); }},
                              *cptProfile_, this);
  connect(inputs_, &TInputWindows::sectionKindChanged, this, &TMainForm::UpdateCommands);

  for (const TResultPlotRow& row : kResultPlots) {
    auto* plot = new TGraphPlot(this);
    plot->setObjectName(QLatin1String(row.Name));
    TPlotData& data = plot->Data();
    data.CurveName = "Curve #";
    data.ShowLegend = true;
    data.Markers = 1;
    data.WidthLine = 1;
    plot->SetMdiArea(mdiArea_);
    plot->SetMessages(messages_);
    plot->SetDialogs(options_.PlotDialogs);
    plots_[Index(row.Id)] = plot;
  }

  aboutBox_ = new TAboutBox(this);

  BuildActions();
  BuildMenus();
  BuildToolBar();
  pathLabel_ = new QLabel(this);
  statusBar()->addWidget(pathLabel_, 1);

  settings_ = ReadSettings(*store_);
  if (settings_.WindowGeometry.isEmpty() || !restoreGeometry(settings_.WindowGeometry)) resize(1100, 760);
  // Leaving an entry commits it, which may change the project: the caption's mark follows.
  connect(qApp, &QApplication::focusChanged, this, &TMainForm::RefreshModifiedMark);
  UpdateCaption();
  UpdateRecentItems();
  UpdateCommands();
}

TMainForm::~TMainForm() {
  // The child windows refer to the project: they go while it still exists, without writing back.
  disconnect(mdiArea_, nullptr, this, nullptr);
  QMdiArea* area = mdiArea_;
  mdiArea_ = nullptr;
  baseCaption_.clear();  // no caption work while the children go
  delete area;
}

QAction* TMainForm::AddAction(const char* objectName, const QString& text, void (TMainForm::*slot)()) {
  if (slot == nullptr) return AddCommand(objectName, text, nullptr);
  return AddCommand(objectName, text, [this, slot] { (this->*slot)(); });
}

QAction* TMainForm::AddCommand(const char* objectName, const QString& text, std::function<void()> command) {
  auto* action = new QAction(text, this);
  action->setObjectName(QLatin1String(objectName));
  if (command) {
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] { RunGuarded(command); });
  }
  return action;
}

void TMainForm::BuildActions() {
  // Tool-bar hints are the actions' tool tips; menus show the texts.
  const auto hint = [](QAction* action, const char* text, TGlyph glyph) {
    action->setToolTip(QLatin1String(text));
    action->setStatusTip(QLatin1String(text));
    action->setIcon(ToolGlyph(glyph));
    action->setIconVisibleInMenu(false);
  };

  QAction* act = AddAction("actNew", QStringLiteral("&New"), &TMainForm::NewCommand);
  act->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  hint(act, "New File", TGlyph::New);
  act = AddAction("actOpen", QStringLiteral("&Open..."), &TMainForm::OpenCommand);
  act->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  hint(act, "Open File", TGlyph::Open);
  act = AddAction("actSave", QStringLiteral("&Save"), nullptr);
  connect(act, &QAction::triggered, this, [this] { RunGuarded([this] { SaveCommand(); }); });
  act->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  hint(act, "Save File", TGlyph::Save);
  act = AddAction("actSaveAs", QStringLiteral("Save &As..."), nullptr);
  connect(act, &QAction::triggered, this, [this] { RunGuarded([this] { SaveAsCommand(); }); });
  for (int i = 0; i < kRecentFileCount; ++i) {
    const QByteArray name = "actRecent" + QByteArray::number(i + 1);
    act = AddAction(name.constData(), QString(), nullptr);
    connect(act, &QAction::triggered, this, [this, i] { RunGuarded([this, i] { OpenRecent(i); }); });
    act->setVisible(false);
    recentActions_[static_cast<std::size_t>(i)] = act;
  }
  act = AddAction("actExit", QStringLiteral("E&xit"), nullptr);
  connect(act, &QAction::triggered, this, &QWidget::close);

  // Data.
  hint(AddAction("actTitle", QStringLiteral("&Title"), &TMainForm::ShowTitleDialog), "Title", TGlyph::Title);
  hint(AddCommand("actMethod", QStringLiteral("Computational &Method"), [this] { inputs_->ShowMethods(); }),
       "Computational Method", TGlyph::Method);
  hint(AddCommand("actMaterial", QStringLiteral("&Pile Material"), [this] { inputs_->ShowMaterial(); }),
       "Pile Material", TGlyph::Material);
  circularAction_ = AddCommand("actCircular", QStringLiteral("&Circular-Section Pile"),
                               [this] { inputs_->ShowCircularSection(); });
  hint(circularAction_, "Circular Section", TGlyph::Circular);
  noncircularAction_ = AddCommand("actNoncircular", QStringLiteral("&Noncircular-Section Pile"),
                                  [this] { inputs_->ShowNoncircularSection(); });
  hint(noncircularAction_, "Non-Circular", TGlyph::Noncircular);
  hint(AddAction("actSoilLayers", QStringLiteral("Soi&l Layers"), &TMainForm::ShowSoilLayersDialog), "Soil layer Data",
       TGlyph::SoilLayers);
  AddCommand("actCptData", QStringLiteral("CPT Data File (optional for cone-based method)"),
             [this] { inputs_->ShowCptData(); });
  AddAction("actSoilTable", QStringLiteral("Soil &Layers"), &TMainForm::ShowSoilTable)->setVisible(false);
  shapeCircularAction_ = AddCommand("actShapeCircular", QStringLiteral("Circular"), [this] { SetPileShape(true); });
  shapeNoncircularAction_ =
      AddCommand("actShapeNoncircular", QStringLiteral("Non-Circular"), [this] { SetPileShape(false); });
  for (QAction* shape : {shapeCircularAction_, shapeNoncircularAction_}) shape->setCheckable(true);

  // Options.
  auto* units = new QActionGroup(this);
  englishAction_ = AddAction("actEnglish", QStringLiteral("&English Units (kips, ft, in)"), nullptr);
  siAction_ = AddAction("actSI", QStringLiteral("&S.I. Units (kN, m, mm)"), nullptr);
  for (QAction* unit : {englishAction_, siAction_}) {
    unit->setCheckable(true);
    units->addAction(unit);
  }
  connect(englishAction_, &QAction::triggered, this,
          [this] { RunGuarded([this] { SetUnitsCommand(UnitSystem::English); }); });
  connect(siAction_, &QAction::triggered, this, [this] { RunGuarded([this] { SetUnitsCommand(UnitSystem::SI); }); });
  extraTzAction_ = AddCommand("actExtraTz", QStringLiteral("Print t-z Curves at Additional Depths "),
                              [this] { inputs_->ShowExtraTz(); });
  extraTzAction_->setCheckable(true);
  AddCommand("actControlOptions", QStringLiteral("Control &Options"), [this] { inputs_->ShowControlOptions(); });
  AddCommand("actCriticalDepth", QStringLiteral("Critical Depth Used by US ARMY Method"),
             [this] { inputs_->ShowCriticalDepth(); })
      ->setVisible(false);

  // Computation.
  hint(AddAction("actRun", QStringLiteral("&Run Analysis"), &TMainForm::RunCommand), "Run Data File", TGlyph::Run);
  editInputAction_ = AddAction("actEditInput", QStringLiteral("Edit &Input Text"), &TMainForm::EditInputText);
  editNotesAction_ = AddAction("actEditNotes", QStringLiteral("Edit &Processor-Run Notes"), &TMainForm::EditRunNotes);
  editOutputAction_ = AddAction("actEditOutput", QStringLiteral("Edit &Output Text"), &TMainForm::EditOutputText);
  hint(AddAction("actViewOutput", QStringLiteral("View Output"), &TMainForm::EditOutputText), "View Output",
       TGlyph::Output);
  hint(AddAction("actSoilCoordinates", QStringLiteral("&View Soil Layer Coordinates"), &TMainForm::ShowElevation),
       "View Soil Profile",
       TGlyph::SoilProfile);
  editWaveAction_ = AddAction("actEditWave", QStringLiteral("Edit GRLWeap Data File"), &TMainForm::EditWaveFile);

  // Graphics.
  for (const TResultPlotRow& row : kResultPlots) {
    const QByteArray name = QByteArray("act_") + row.Name;
    act = AddAction(name.constData(), QLatin1String(row.MenuText), nullptr);
    const TResultPlotId id = row.Id;
    connect(act, &QAction::triggered, this, [this, id] { RunGuarded([this, id] { ShowPlot(id); }); });
    plotActions_[Index(id)] = act;
  }
  hint(plotActions_[Index(TResultPlotId::Total)], "Total Capacity", TGlyph::Total);
  hint(plotActions_[Index(TResultPlotId::Combine)], "Combined Plot", TGlyph::Combined);
  hint(plotActions_[Index(TResultPlotId::Axial)], "Load vs. Settlement", TGlyph::Settlement);
  hint(plotActions_[Index(TResultPlotId::TzCurves)], "t-z Curves", TGlyph::Tz);
  exportAction_ = AddAction("actExport", QStringLiteral("Export Plots to Excel"), &TMainForm::ExportPlots);
  reportAction_ =
      AddAction("actExportReport", QStringLiteral("Export &Calculation Report..."), &TMainForm::ExportReport);

  // Window and Help.
  cascadeAction_ = AddAction("actCascade", QStringLiteral("&Cascade"), nullptr);
  connect(cascadeAction_, &QAction::triggered, this, [this] { mdiArea_->cascadeSubWindows(); });
  arrangeAction_ = AddAction("actArrangeIcons", QStringLiteral("&Arrange Icons"), &TMainForm::ArrangeIcons);
  AddAction("actContents", QStringLiteral("&Contents"), &TMainForm::HelpContents);
  AddAction("actUsersManual", QStringLiteral("User's Manual"), &TMainForm::HelpUsersManual);
  AddAction("actTechnicalManual", QStringLiteral("Technical Manual"), &TMainForm::HelpTechnicalManual);
  AddAction("actAbout", QStringLiteral("&About..."), &TMainForm::ShowAbout);
}

void TMainForm::BuildMenus() {
  const auto action = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
  QMenuBar* bar = menuBar();

  fileMenu_ = bar->addMenu(QStringLiteral("&File"));
  fileMenu_->addActions({action("actNew"), action("actOpen"), action("actSave"), action("actSaveAs")});
  fileMenu_->addSeparator();
  fileMenu_->addAction(reportAction_);
  fileMenu_->addSeparator();
  for (QAction* recent : recentActions_) fileMenu_->addAction(recent);
  recentSeparator_ = fileMenu_->addSeparator();
  fileMenu_->addAction(action("actExit"));
  connect(fileMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateRecentItems);

  dataMenu_ = bar->addMenu(QStringLiteral("Da&ta"));
  dataMenu_->addActions({action("actTitle"), action("actMethod"), action("actMaterial"), circularAction_,
                         noncircularAction_, action("actSoilLayers"), action("actSoilTable")});
  QMenu* shape = dataMenu_->addMenu(QStringLiteral("Pile &Shape"));
  shape->addActions({shapeCircularAction_, shapeNoncircularAction_});
  shape->menuAction()->setVisible(false);
  dataMenu_->addSeparator();
  dataMenu_->addAction(action("actCptData"));
  connect(dataMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);

  optionsMenu_ = bar->addMenu(QStringLiteral("Options"));
  QMenu* units = optionsMenu_->addMenu(QStringLiteral("&Units"));
  units->addActions({englishAction_, siAction_});
  connect(units, &QMenu::aboutToShow, this, &TMainForm::UpdateUnitsMenu);
  optionsMenu_->addActions({extraTzAction_, action("actControlOptions"), action("actCriticalDepth")});
  connect(optionsMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);

  computationMenu_ = bar->addMenu(QStringLiteral("&Computation"));
  computationMenu_->addAction(action("actRun"));
  computationMenu_->addSeparator();
  computationMenu_->addActions({editInputAction_, editNotesAction_, editOutputAction_});
  computationMenu_->addSeparator();
  computationMenu_->addAction(action("actSoilCoordinates"));
  computationMenu_->addSeparator();
  computationMenu_->addAction(editWaveAction_);
  connect(computationMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);

  graphicsMenu_ = bar->addMenu(QStringLiteral("&Graphics"));
  // Capacity against depth, then the load transfer of the design method, then the t-z curves.
  for (const TResultPlotRow& row : kResultPlots) {
    graphicsMenu_->addAction(plotActions_[Index(row.Id)]);
    if (row.MenuGroupEnd) graphicsMenu_->addSeparator();
  }
  graphicsMenu_->addSeparator();
  graphicsMenu_->addAction(exportAction_);
  connect(graphicsMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateCommands);

  windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
  connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateWindowMenu);
  UpdateWindowMenu();

  helpMenu_ = bar->addMenu(QStringLiteral("&Help"));
  helpMenu_->addActions({action("actContents"), action("actUsersManual"), action("actTechnicalManual")});
  helpMenu_->addSeparator();
  helpMenu_->addAction(action("actAbout"));
}

void TMainForm::BuildToolBar() {
  const auto action = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
  toolBar_ = addToolBar(QStringLiteral("Tools"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->addActions({action("actNew"), action("actOpen"), action("actSave")});
  toolBar_->addSeparator();
  toolBar_->addActions({action("actTitle"), action("actMethod"), action("actMaterial"), circularAction_,
                        noncircularAction_, action("actSoilLayers")});
  toolBar_->addSeparator();
  toolBar_->addActions({action("actRun"), action("actViewOutput"), action("actSoilCoordinates")});
  toolBar_->addSeparator();
  toolBar_->addActions({plotActions_[Index(TResultPlotId::Total)], plotActions_[Index(TResultPlotId::Combine)],
                        plotActions_[Index(TResultPlotId::TzCurves)], plotActions_[Index(TResultPlotId::Axial)]});
}

// ---------------------------------------------------------------------------------------------------
// State shown by the window

TGraphPlot& TMainForm::ResultPlot(TResultPlotId plot) const {
  return *plots_.at(Index(plot));
}

TTitleDialog* TMainForm::TitleDialog() const { return inputs_->Title(); }

TDlgSoilLayers* TMainForm::SoilLayersDialog() const { return inputs_->SoilLayers(); }

bool TMainForm::IsModified() const { return project_->IsModified(); }

fs::path TMainForm::ProjectPath() const { return fs::path(project_->Data.FileName); }

fs::path TMainForm::CompanionPath(const char* extension) const {
  return fs::path(project_->Data.FileName).replace_extension(extension);
}

bool TMainForm::ResultsAvailable() const { return resultsLoaded_ && FileExists(PlotFileName(ProjectPath())); }

void TMainForm::UpdateCaption() {
  const QString file = ToQString(project_->Data.FileName);
  baseCaption_ = MainCaption(file) + QLatin1String(kModifiedMark);
  RefreshCaption();
  RefreshModifiedMark();
  pathLabel_->setText(project_->Data.FileName == kNewProjectFileName
                          ? QStringLiteral("New project, not saved yet")
                          : QDir::toNativeSeparators(file));
}

void TMainForm::RefreshCaption() {
  if (settingCaption_ || baseCaption_.isEmpty()) return;
  QString caption = baseCaption_;
  if (mdiArea_ != nullptr) {
    QMdiSubWindow* shown = mdiArea_->activeSubWindow();
    if (shown == nullptr || !shown->isMaximized()) {
      shown = nullptr;
      for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::StackingOrder)) {
        if (child->isMaximized() && child->isVisible()) shown = child;
      }
    }
    if (shown != nullptr && !shown->windowTitle().isEmpty()) {
      caption += QStringLiteral(" - [") + shown->windowTitle() + QLatin1Char(']');
    }
  }
  settingCaption_ = true;
  // A maximised child answers a new caption by composing its own; a few rounds settle it.
  for (int round = 0; round < 3 && windowTitle() != caption; ++round) setWindowTitle(caption);
  settingCaption_ = false;
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange) RefreshCaption();
}

void TMainForm::UpdateCommands() {
  const TProgramData& d = project_->Data;
  RefreshModifiedMark();

  // The section commands follow the pile's shape.
  circularAction_->setEnabled(d.Circular);
  noncircularAction_->setEnabled(!d.Circular);
  shapeCircularAction_->setChecked(d.Circular);
  shapeNoncircularAction_->setChecked(!d.Circular);
  extraTzAction_->setChecked(d.ExtraTzCurves);

  // Computation: each editor command needs its file.
  const bool named = d.FileName != kNewProjectFileName;
  editInputAction_->setEnabled(named && FileExists(ProjectPath()));
  editNotesAction_->setEnabled(named && FileExists(CompanionPath(".tv7r")));
  editOutputAction_->setEnabled(named && FileExists(CompanionPath(".tv7o")));
  editWaveAction_->setEnabled(named && FileExists(CompanionPath(".gwi")));

  // Graphics: every result command needs the loaded results and the plot data file; some plots have
  // nothing to show for the project.
  const bool results = ResultsAvailable();
  for (const TResultPlotRow& row : kResultPlots) {
    const bool shown =
        (row.InTension || d.LoadDirection != LoadDirection::Tension) && (!row.NeedsExtraTz || d.ExtraTzCurves);
    plotActions_[Index(row.Id)]->setEnabled(results && shown);
  }
  exportAction_->setEnabled(results);
  reportAction_->setEnabled(results);
}

void TMainForm::UpdateUnitsMenu() {
  englishAction_->setChecked(project_->Data.Units == UnitSystem::English);
  siAction_->setChecked(project_->Data.Units == UnitSystem::SI);
}

void TMainForm::UpdateRecentItems() {
  const QStringList& entries = settings_.Recent.Entries();
  const QDir current = QDir::current();
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* item = recentActions_[static_cast<std::size_t>(i)];
    if (i < entries.size()) {
      item->setText(RecentMenuText(i + 1, entries.at(i), current));
      item->setToolTip(QDir::toNativeSeparators(entries.at(i)));
      // The status bar names the folder, so that two projects of the same name can be told apart.
      item->setStatusTip(QDir::toNativeSeparators(entries.at(i)));
      item->setVisible(true);
    } else {
      item->setText(QString());
      item->setVisible(false);
    }
  }
  recentSeparator_->setVisible(!entries.isEmpty());
}

void TMainForm::UpdateWindowMenu() {
  windowMenu_->clear();
  windowItems_.clear();
  windowMenu_->addAction(cascadeAction_);
  windowMenu_->addAction(arrangeAction_);
  windowSeparator_ = windowMenu_->addSeparator();
  const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
  windowSeparator_->setVisible(!children.isEmpty());
  constexpr int kListedWindows = 50;
  for (int i = 0; i < std::min<qsizetype>(children.size(), kListedWindows); ++i) {
    QMdiSubWindow* child = children.at(i);
    QString text = child->windowTitle();
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* item = windowMenu_->addAction(text);
    item->setCheckable(true);
    item->setChecked(child == mdiArea_->activeSubWindow());
    connect(item, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
      if (!child) return;
      if (child->isMinimized()) child->showNormal();
      mdiArea_->setActiveSubWindow(child);
    });
    windowItems_.append(item);
  }
}

// ---------------------------------------------------------------------------------------------------
// Child windows

bool TMainForm::CommitActiveChild() { return inputs_->CommitActive(); }

void TMainForm::RefillProjectWindows() {
  for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
    if (auto* window = dynamic_cast<IProjectWindow*>(child->widget())) window->FillFromProject();
  }
}

void TMainForm::SubWindowActivated(QMdiSubWindow* window) {
  if (window != nullptr) {
    connect(window, &QMdiSubWindow::windowStateChanged, this, &TMainForm::RefreshCaption, Qt::UniqueConnection);
    connect(window, &QObject::destroyed, this, &TMainForm::RefreshCaption,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
  }
  RefreshCaption();
  RefreshModifiedMark();
  // Input windows write their fields back when they lose activation and fill them when they gain it.
  if (lastActive_ && lastActive_ != window) {
    if (auto* previous = dynamic_cast<IProjectWindow*>(lastActive_->widget())) previous->WriteToProject();
  }
  if (window != nullptr && window != lastActive_) {
    if (auto* next = dynamic_cast<IProjectWindow*>(window->widget())) next->FillFromProject();
  }
  lastActive_ = window;
}

void TMainForm::CloseChildWindows(bool keepPlots) {
  if (!keepPlots) {
    mdiArea_->closeAllSubWindows();
    return;
  }
  for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
    if (qobject_cast<TPlotForm*>(child->widget()) == nullptr) child->close();
  }
}

void TMainForm::CloseResultWindows() {
  for (TGraphPlot* plot : plots_) plot->CloseWindow();
  // The CPT profile shows the field record of the project just left.
  cptProfile_->CloseWindow();
}

void TMainForm::ShowTitleDialog() { inputs_->ShowTitle(); }

void TMainForm::ShowSoilLayersDialog() { inputs_->ShowSoilLayers(); }

void TMainForm::SetPileShape(bool circular) {
  if (project_->Data.Circular != circular) {
    project_->Data.Circular = circular;
    project_->MarkModified();
  }
  inputs_->CloseOtherSection();
  UpdateCommands();
}

void TMainForm::ShowElevation() {
  CommitActiveChild();
  if (!elevation_) {
    auto* view = new TDlgSideView(*project_, messages_, options_.PlotDialogs);
    view->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* child = mdiArea_->addSubWindow(view);
    child->resize(child->sizeHint());
    elevation_ = view;
  }
  QWidget* frame = elevation_->parentWidget();
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(frame));
}

void TMainForm::ExportPlots() {
  CommitActiveChild();
  TExportPlots plots{};
  for (const TResultPlotRow& row : kResultPlots) plots[Index(row.Id)] = &ResultPlot(row.Id).Data();
  TExportDialog dialog(*project_, plots, [this] { return ResultsAvailable(); }, messages_, options_.ExportDialogs,
                       this);
  dialog.exec();
}

void TMainForm::ExportReport() {
  CommitActiveChild();
  ExportCalculationReport(this, *project_, *messages_, options_.ReportFile ? options_.ReportFile : StandardReportFile);
}

void TMainForm::ShowSoilTable() { TTableForm::ShowWindow(project_->SoilLayers(), this, messages_); }

void TMainForm::ArrangeIcons() {
  // Minimised windows in a row along the bottom of the work area, left to right.
  int x = 0;
  const int bottom = mdiArea_->viewport()->height();
  for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
    if (!child->isMinimized()) continue;
    const QSize size = child->size();
    child->move(x, bottom - size.height());
    x += size.width();
  }
}

// ---------------------------------------------------------------------------------------------------
// Settings and the recent files

void TMainForm::WriteSettingsNow() { WriteSettings(*store_, settings_); }

void TMainForm::AddRecent(const QString& path) {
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
  try {
    command();
  } catch (const std::exception& fault) {
    messages_->Warning(fault.what());
  }
  RefreshModifiedMark();
}

void TMainForm::RefreshModifiedMark() {
  if (project_) setWindowModified(project_->IsModified());
}

bool TMainForm::ConfirmSave() {
  if (!IsModified()) return true;
  switch (messages_->AskSaveChanges(kSavePromptMessage)) {
    case TSaveAnswer::Cancel:
      return false;
    case TSaveAnswer::No:
      return true;
    case TSaveAnswer::Yes:
      break;
  }
  saveSucceeded_ = true;
  const bool saved = Save();
  return saved && project_->Data.FileName != kNewProjectFileName;
}

void TMainForm::ShowFileResult(const std::vector<std::string>& messages, bool ok) {
  if (messages.empty()) return;
  std::string text;
  for (const std::string& m : messages) {
    if (!text.empty()) text += '\n';
    text += m;
  }
  if (ok) {
    messages_->Information(text);
  } else {
    messages_->Warning(text);
  }
}

void TMainForm::NewCommand() {
  CommitActiveChild();
  if (!ConfirmSave()) return;
  project_->NewProject();
  resultsLoaded_ = false;
  resultsCurrent_ = false;
  // The plot windows would otherwise go on showing the results of the project just left.
  CloseResultWindows();
  UpdateCaption();
  UpdateCommands();
  RefillProjectWindows();
}

void TMainForm::OpenCommand() {
  CommitActiveChild();
  if (!ConfirmSave()) return;
  const QString folder = project_->Data.FileName == kNewProjectFileName
                             ? QDir::currentPath()
                             : QFileInfo(ToQString(project_->Data.FileName)).absolutePath();
  const std::optional<TOpenChoice> choice = fileDialogs_->OpenProject(this, folder);
  if (!choice || choice->File.isEmpty()) return;
  // The extension decides the generation of the three known kinds; the filter decides for others.
  OpenFile(choice->File, ProjectFileGeneration(ToPath(choice->File), choice->Generation));
}

bool TMainForm::ProjectFileIsThere(const QString& file) {
  const QString clean = CleanAbsolute(file);
  if (QFileInfo(clean).isFile()) return true;
  QString text = QLatin1String(kMissingFileMessage) + QLatin1Char('\n') + QDir::toNativeSeparators(clean);
  if (settings_.Recent.Remove(clean)) {
    WriteSettingsNow();
    UpdateRecentItems();
    text += QLatin1Char('\n') + QLatin1String(kMissingRecentNote);
  }
  messages_->Information(text.toStdString());
  return false;
}

void TMainForm::OpenFile(const QString& path, int generation) {
  // Reading a file that is not there would leave an empty project named after it.
  if (!ProjectFileIsThere(path)) return;
  const QString file = CleanAbsolute(path);
  const QFileInfo info(file);
  QDir::setCurrent(info.absolutePath());
  const TFileResult result = LoadProject(*project_, ToPath(file), generation);
  UpdateCaption();
  ShowFileResult(result.Messages, result.Ok);
  CloseResultWindows();
  LoadResultsOfProject();
  AddRecent(file);
  UpdateCommands();
  RefillProjectWindows();
}

void TMainForm::LoadResultsOfProject() {
  resultsLoaded_ = false;
  resultsCurrent_ = false;
  const fs::path plotFile = PlotFileName(ProjectPath());
  if (!FileExists(plotFile)) return;
  try {
    ApplyResults(LoadResults(plotFile, ResultProjectOf(*project_)));
    resultsLoaded_ = true;
    resultsCurrent_ = true;
  } catch (const std::exception&) {
    // A plot data file that does not belong to the project as it is now: no results, and no message.
  }
}

void TMainForm::ApplyResults(const TResults& results) {
  const auto records = results.Plots();
  for (std::size_t i = 0; i < records.size(); ++i) {
    FillPlot(plots_[i]->Data(), *records[i]);
    plots_[i]->DataChanged(true);
  }
  // The design method's curve for the wave-equation export.
  TProgramData& d = project_->Data;
  d.ResultDepth.fill(0);
  d.ResultUnitSkin.fill(0);
  d.ResultTip.fill(0);
  const std::size_t n = std::min<std::size_t>(results.ResultDepth.size(), kResultPoints);
  for (std::size_t j = 0; j < n; ++j) {
    d.ResultDepth[j] = results.ResultDepth[j];
    d.ResultUnitSkin[j] = results.ResultUnitSkin[j];
    d.ResultTip[j] = results.ResultTip[j];
  }
  d.ResultPointCount = results.ResultPointCount;
}

bool TMainForm::NeedsSaveAs() const {
  const QString file = ToQString(project_->Data.FileName);
  return project_->Data.FileName == kNewProjectFileName || GenerationOf(file) != kCurrentGeneration ||
         project_->MustSaveAs();
}

bool TMainForm::SaveCommand() {
  if (!CommitActiveChild()) return false;
  saveSucceeded_ = true;
  return Save();
}

bool TMainForm::SaveAsCommand() {
  if (!CommitActiveChild()) return false;
  saveSucceeded_ = true;
  return SaveAs();
}

TChangedFileAnswer TMainForm::ResolveChangedFile() {
  if (!project_->FileChangedOnDisk()) return TChangedFileAnswer::Overwrite;
  const QString file = ToQString(project_->Data.FileName);
  const TChangedFileAnswer answer =
      messages_->AskChangedFile(std::string(kChangedFileMessage) + '\n' + QDir::toNativeSeparators(file).toStdString() +
                                '\n' + kChangedFileQuestion);
  if (answer != TChangedFileAnswer::Reload) return answer;
  OpenFile(file, kCurrentGeneration);
  // A file that no longer reads completely was reported by the open; nothing goes on with it.
  return project_->UnreadableProjectFile().empty() ? TChangedFileAnswer::Reload : TChangedFileAnswer::Cancel;
}

bool TMainForm::Save() {
  if (NeedsSaveAs()) return SaveAs();
  switch (ResolveChangedFile()) {
    case TChangedFileAnswer::Cancel:
      saveSucceeded_ = false;
      return false;
    case TChangedFileAnswer::Reload:
      return true;  // the project is what the file holds
    case TChangedFileAnswer::Overwrite:
      break;
  }
  // The results describe the project as it was run; a changed project saved is another project.
  if (project_->IsModified()) resultsCurrent_ = false;
  const TFileResult result = SaveProject(*project_);
  ShowFileResult(result.Messages, result.Ok);
  if (!result.Ok) saveSucceeded_ = false;
  UpdateCommands();
  return result.Ok;
}

bool TMainForm::SaveAs() {
  QString proposed = ToQString(project_->Data.FileName);
  QFileInfo info(proposed);
  if (GenerationOf(proposed) != kCurrentGeneration) {
    proposed = info.dir().filePath(info.completeBaseName() + QStringLiteral(".tv7d"));
  }
  proposed = CleanAbsolute(proposed);
  const QString title = QStringLiteral("Save ") + ProjectDisplayName(ToQString(project_->Data.FileName)) +
                        QStringLiteral(" As");
  const QString chosen = fileDialogs_->SaveProjectAs(this, title, proposed);
  // The plots go on showing the results while they are still the results of this project.
  const bool keepPlots = resultsLoaded_ && resultsCurrent_ && !project_->IsModified();
  bool saved = false;
  if (chosen.isEmpty()) {
    saveSucceeded_ = false;
  } else {
    const QString file = CleanAbsolute(chosen);
    project_->Data.FileName = file.toStdString();
    UpdateCaption();
    const TFileResult result = SaveProject(*project_);
    ShowFileResult(result.Messages, result.Ok);
    saved = result.Ok;
    if (!saved) saveSucceeded_ = false;
    AddRecent(file);
  }
  UpdateCommands();
  CloseChildWindows(keepPlots);
  return saved;
}

void TMainForm::OpenRecent(int index) {
  CommitActiveChild();
  const QStringList& entries = settings_.Recent.Entries();
  if (index < 0 || index >= entries.size()) return;
  OpenProjectOfKnownKind(entries.at(index), true);
}

void TMainForm::OpenDroppedFiles(const QList<QUrl>& urls) {
  CommitActiveChild();
  for (const QUrl& url : urls) {
    if (url.isLocalFile()) {
      OpenProjectOfKnownKind(url.toLocalFile(), true);
      return;
    }
  }
}

void TMainForm::OpenProjectOfKnownKind(const QString& file, bool prompt) {
  const int generation = GenerationOf(file);
  if (generation != kCurrentGeneration && generation != kPreviousGeneration) return;
  // A file that has gone is reported before the save prompt: the current project stays either way.
  if (!ProjectFileIsThere(file) || (prompt && !ConfirmSave())) return;
  OpenFile(file, generation);
}

void TMainForm::StartWith(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.first().isEmpty()) return;
  QString file = arguments.first();
  if (!QFileInfo(file).fileName().contains(QLatin1Char('.'))) file += QStringLiteral(".tv7d");
  OpenProjectOfKnownKind(file, false);
}

void TMainForm::RunCommand() {
  if (!CommitActiveChild()) return;
  // A grid that stops above the pile's tip is the user's to accept, or to mend in the control options.
  if (const std::optional<std::string> question = TipDepthQuestion(project_->Data);
      question && !messages_->AskProceed(*question)) {
    return;
  }
  saveSucceeded_ = true;
  // A project without a proper name gets one first; cancelling ends the run without a word.
  if (NeedsSaveAs() && !SaveAs()) return;
  if (!saveSucceeded_ || project_->Data.FileName == kNewProjectFileName) return;
  const TChangedFileAnswer changed = ResolveChangedFile();
  if (changed == TChangedFileAnswer::Cancel) return;

  const TEngineCall library = LibraryEngine(ToPath(engineLibrary_));
  const TEngineCall engine = [&library](const TRunFiles& files, const std::function<void()>& starting) {
    TWaitCursor wait;
    return library(files, starting);
  };
  // After a reload the project is its file, which the engine reads as it is.
  const TRunOutcome outcome = changed == TChangedFileAnswer::Reload ? RunProjectFile(*project_, engine, *messages_)
                                                                    : RunAnalysis(*project_, engine, *messages_);
  if (outcome.EngineCalled) {
    // No window may go on showing the results of the previous run.
    CloseChildWindows();
    resultsLoaded_ = outcome.Results.has_value();
    resultsCurrent_ = resultsLoaded_;
    if (outcome.Results) ApplyResults(*outcome.Results);
    // The first thing an engineer looks at after a run.
    if (resultsLoaded_) ShowPlot(TResultPlotId::Total);
  }
  UpdateCommands();
}

void TMainForm::SetUnitsCommand(UnitSystem units) {
  if (!CommitActiveChild()) {
    UpdateUnitsMenu();
    return;
  }
  if (project_->Data.Units != units) {
    project_->SetUnits(units);
    project_->MarkModified();
    RefillProjectWindows();
  }
  UpdateUnitsMenu();
}

void TMainForm::ShowPlot(TResultPlotId id) {
  CommitActiveChild();
  // The plot window is captioned with the plot's name.
  if (!ResultPlot(id).Show()) messages_->Information(kNoPlotDataMessage);
}

// ---------------------------------------------------------------------------------------------------
// The editor and the help documents

bool TMainForm::StartEditor(const QString& file) {
  const TEditorLaunch launch = EditorLaunchFor(settings_.EditorCommand, QDir::toNativeSeparators(file));
  return launch.UseDefaultApplication ? shell_->OpenUrl(QUrl::fromLocalFile(file))
                                      : shell_->StartDetached(launch.Program, launch.Arguments);
}

void TMainForm::OpenInEditor(const fs::path& file) {
  const QString path = FromPath(file);
  if (StartEditor(path)) return;
  if (settings_.EditorCommand.isEmpty()) {
    // Without a default application for the file, it is shown inside the program.
    ShowDocument(path, TDocumentKind::Text);
  } else {
    messages_->Information(std::string(kEditorFailedMessage) + ":\n" + settings_.EditorCommand.toStdString() +
                           "\n" + kEditorWhereMessage);
  }
}

void TMainForm::ShowDocument(const QString& path, TDocumentKind kind) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
    auto* shown = qobject_cast<TDocumentWindow*>(child->widget());
    if (shown == nullptr || shown->Path() != absolute) continue;
    shown->Reload();
    if (child->isMinimized()) child->showNormal();
    mdiArea_->setActiveSubWindow(child);
    return;
  }
  auto* document = new TDocumentWindow(absolute, kind, nullptr, messages_);
  QMdiSubWindow* child = mdiArea_->addSubWindow(document);
  child->setAttribute(Qt::WA_DeleteOnClose);
  child->resize(child->sizeHint().boundedTo(mdiArea_->viewport()->size()));
  child->show();
  mdiArea_->setActiveSubWindow(child);
}

void TMainForm::EditInputText() {
  CommitActiveChild();
  if (FileExists(ProjectPath())) OpenInEditor(fs::absolute(ProjectPath()));
}

void TMainForm::EditRunNotes() {
  CommitActiveChild();
  if (FileExists(CompanionPath(".tv7r"))) OpenInEditor(fs::absolute(CompanionPath(".tv7r")));
}

void TMainForm::EditOutputText() {
  CommitActiveChild();
  const fs::path report = CompanionPath(".tv7o");
  if (project_->Data.FileName == kNewProjectFileName || !FileExists(report)) {
    messages_->Information(kNoOutputMessage);
    return;
  }
  // The report is read inside the program unless the user has chosen an editor for it.
  if (settings_.EditorCommand.isEmpty()) {
    ShowDocument(FromPath(fs::absolute(report)), TDocumentKind::Text);
  } else {
    OpenInEditor(fs::absolute(report));
  }
}

void TMainForm::EditWaveFile() {
  CommitActiveChild();
  if (FileExists(CompanionPath(".gwi"))) OpenInEditor(fs::absolute(CompanionPath(".gwi")));
}

void TMainForm::OpenManual(const QString& name) {
  QStringList folders;
  if (!options_.DocsFolder.isEmpty()) {
    folders.append(options_.DocsFolder);
  } else {
    const QString program = FromPath(ProgramFolder());
    // Beside the program, in an installation's share folder, or in the source tree of a build folder.
    folders = {program + QStringLiteral("/docs"), program + QStringLiteral("/../docs"),
               program + QStringLiteral("/../share/doc/torva"), program + QStringLiteral("/../../docs")};
  }
  for (const QString& folder : folders) {
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (QFileInfo(path).isFile()) {
      ShowDocument(path, TDocumentKind::Markdown);
      return;
    }
  }
  messages_->Information("The document " + name.toStdString() + " was not found in " +
                         QDir::toNativeSeparators(QDir::cleanPath(folders.first())).toStdString() + ".");
}

void TMainForm::HelpContents() {
  CommitActiveChild();
  OpenManual(QStringLiteral("manual.md"));
}

void TMainForm::HelpUsersManual() {
  CommitActiveChild();
  OpenManual(QStringLiteral("manual.md"));
}

void TMainForm::HelpTechnicalManual() {
  CommitActiveChild();
  OpenManual(QStringLiteral("methods.md"));
}

void TMainForm::ShowAbout() {
  CommitActiveChild();
  // Modal, but without a local event loop: the command returns at once.
  aboutBox_->open();
}

// ---------------------------------------------------------------------------------------------------
// Window events

void TMainForm::closeEvent(QCloseEvent* event) {
  CommitActiveChild();
  if (!ConfirmSave()) {
    event->ignore();
    return;
  }
  settings_.WindowGeometry = saveGeometry();
  WriteSettingsNow();
  CloseChildWindows();
  event->accept();
}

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
  RunGuarded([this, &urls] { OpenDroppedFiles(urls); });
}

}  // namespace torva::frontend
