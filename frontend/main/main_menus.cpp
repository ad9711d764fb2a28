// The menus and the tool bar of the main window, and how their commands follow the project, its files
// and the results.
#include <QActionGroup>
#include <QDir>
#include <QMenuBar>
#include <QToolBar>

#include "main/input_windows.h"
#include "main/main_window.h"
#include "main/tool_glyphs.h"

namespace torva::frontend {

namespace {

std::size_t Index(TResultPlotId plot) { return static_cast<std::size_t>(plot); }

}  // namespace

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
// What the commands show as the project, its files and the results stand

void TMainForm::UpdateCommands() {
  const TProgramData& d = Project().Data;
  RefreshModifiedMark();

  // The section commands follow the pile's shape.
  circularAction_->setEnabled(d.Circular);
  noncircularAction_->setEnabled(!d.Circular);
  shapeCircularAction_->setChecked(d.Circular);
  shapeNoncircularAction_->setChecked(!d.Circular);
  extraTzAction_->setChecked(d.ExtraTzCurves);

  // Computation: each editor command needs its file.
  const bool named = d.FileName != kNewProjectFileName;
  editInputAction_->setEnabled(named && FileIsThere(ProjectPath()));
  editNotesAction_->setEnabled(named && FileIsThere(CompanionPath(".tv7r")));
  editOutputAction_->setEnabled(named && FileIsThere(CompanionPath(".tv7o")));
  editWaveAction_->setEnabled(named && FileIsThere(CompanionPath(".gwi")));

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
  englishAction_->setChecked(Project().Data.Units == UnitSystem::English);
  siAction_->setChecked(Project().Data.Units == UnitSystem::SI);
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

void TMainForm::UpdateWindowMenu() { mdiArea_->FillWindowMenu(*windowMenu_, {cascadeAction_, arrangeAction_}); }

}  // namespace torva::frontend
