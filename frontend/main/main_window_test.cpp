// The main window driven as the engineer drives it: start with a project named on the command line,
// the recent files, the save prompt, the title dialog, drag and drop, the editor and help commands, and
// a real analysis run through the engine library that fills the result plots and enables the Graphics
// commands; plus screenshots of the window and of four result plots for a look by eye.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QPrinter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

// Readable failure messages for Qt texts.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// Google Test prints a value through a PrintTo overload that it can find for the value's type.
// These two make a failing comparison on QString or QStringList show the text. A list prints as {
// "a" "b" }, not as raw bytes.
static void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  // Each item is quoted and preceded by a space. An empty list therefore prints as "{ }".
  for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
  *out << " }";
}

#include <deque>
#include <filesystem>

#include "controls/test_case_name.h"
#include "controls/grid_table_fixture_test.h"
#include "dialogs/onshore_example_test.h"
#include "controls/table_form.h"
#include "dialogs/soil_layers_dialog.h"
#include "dialogs/title_dialog.h"
#include "graphics/export_dialog.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_form.h"
#include "main/about_box.h"
#include "main/document_window.h"
#include "main/input_windows.h"
#include "main/main_window.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------------
// Test doubles

// Records every message; answers the questions from a script (a question nobody expected fails and
// is cancelled).
class ScriptedMessages : public IWindowMessages {
 public:
  // Information and Warning both append to the same `shown` list, in the order they arrive. A test
  // can compare the whole sequence of messages with one EXPECT_EQ, but it cannot tell the two
  // kinds apart.
  void Information(const std::string& text) override { shown.push_back(QString::fromStdString(text)); }
  void Warning(const std::string& text) override { shown.push_back(QString::fromStdString(text)); }
  // The prompt text goes into `prompts` and the next scripted answer is taken from `answers`. With
  // nothing scripted, the test fails and Cancel comes back, so the window keeps its project.
  TSaveAnswer AskSaveChanges(const std::string& text) override {
    return Answer(answers, prompts, QString::fromStdString(text), TSaveAnswer::Cancel);
  }
  // Same scheme as the save question, with its own script and record. An unexpected changed-file
  // question answers Cancel.
  TChangedFileAnswer AskChangedFile(const std::string& text) override {
    return Answer(changedFileAnswers, changedFilePrompts, QString::fromStdString(text), TChangedFileAnswer::Cancel);
  }
  // An unscripted proceed question answers false, so the command that asked stops.
  bool AskProceed(const std::string& text) override {
    return Answer(proceedAnswers, proceedPrompts, QString::fromStdString(text), false);
  }
  // Matches a whole message exactly, not a part of it.
  bool Shown(const QString& text) const { return std::find(shown.begin(), shown.end(), text) != shown.end(); }

  // Every Information and Warning text, oldest first; tests clear it between steps that they check
  // separately.
  std::vector<QString> shown;
  // Texts of the save questions asked, one per call, whether or not an answer was scripted.
  std::vector<QString> prompts;
  // Answers for the save questions, used front first; each question consumes one.
  std::deque<TSaveAnswer> answers;
  // Texts of the changed-file questions asked, one per call, whether or not an answer was
  // scripted.
  std::vector<QString> changedFilePrompts;
  // Answers for the changed-file questions, used front first.
  std::deque<TChangedFileAnswer> changedFileAnswers;
  // Texts of the Ok/Cancel proceed questions asked, one per call.
  std::vector<QString> proceedPrompts;
  // Answers for the proceed questions, used front first; each question consumes one.
  std::deque<bool> proceedAnswers;

 private:
  // The question is recorded before the script is consulted. A test can therefore count questions
  // even when one of them was unexpected and failed.
  template <typename T>
  static T Answer(std::deque<T>& script, std::vector<QString>& asked, const QString& text, T cancel) {
    asked.push_back(text);
    if (script.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return cancel;
    }
    const T answer = script.front();
    script.pop_front();
    return answer;
  }
};

// Stands in for the open and save dialogs. OpenProject counts its calls and hands back whatever
// `openAnswer` holds, which is nothing unless a test sets it.
class ScriptedFileDialogs : public IFileDialogs {
 public:
  std::optional<TOpenChoice> OpenProject(QWidget*, const QString&) override {
    ++openCalls;
    return openAnswer;
  }
  // The title and the proposed path are recorded before `saveAnswer` is returned. Tests can check
  // what the dialog would have shown even when the answer cancels it.
  QString SaveProjectAs(QWidget*, const QString& title, const QString& proposed) override {
    saveTitles.push_back(title);
    saveProposals.push_back(proposed);
    return saveAnswer;
  }
  // Returned unchanged by every OpenProject call until a test replaces it.
  std::optional<TOpenChoice> openAnswer;
  // Number of OpenProject calls so far; the open command test expects exactly one.
  int openCalls = 0;
  QString saveAnswer;  // empty: the user cancels
  std::vector<QString> saveTitles;
  std::vector<QString> saveProposals;
};

// Records every URL and program launch instead of running anything. `succeed` decides what both
// OpenUrl and StartDetached report, so a test can make them fail together.
class RecordingShell : public ISystemShell {
 public:
  bool OpenUrl(const QUrl& url) override {
    urls.push_back(url);
    return succeed;
  }
  bool StartDetached(const QString& program, const QStringList& arguments) override {
    programs.push_back(program);
    arguments_.push_back(arguments);
    return succeed;
  }
  // One switch for both calls. The editor test sets it false once and relies on that for
  // StartDetached and then for OpenUrl.
  bool succeed = true;
  // Every URL passed to OpenUrl, oldest first.
  std::vector<QUrl> urls;
  // Every program passed to StartDetached, oldest first.
  std::vector<QString> programs;
  // Kept in step with `programs`: entry i holds the arguments that went with programs[i].
  std::vector<QStringList> arguments_;
};

// ---------------------------------------------------------------------------------------------------
// Helpers

QString ExamplesFolder() { return QStringLiteral(TORVA_EXAMPLES); }

// Copies an example's project and CPT files into `folder` under `base` (the example's name when empty);
// returns the project file's path.
QString CopyExample(const QString& example, const QString& folder, QString base = {}) {
  // With no base given, the copies keep the example's own name.
  if (base.isEmpty()) base = example;
  // The project file and the CPT data file are copied under the same base. For example,
  // pipe-clay-sand with base p3 gives p3.tv7d and p3.cpt in `folder`.
  for (const char* extension : {".tv7d", ".cpt"}) {
    const QString from = ExamplesFolder() + QLatin1Char('/') + example + QLatin1String(extension);
    const QString to = folder + QLatin1Char('/') + base + QLatin1String(extension);
    // QFile::copy does not replace an existing file, so any earlier copy is removed first.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    // QFile::copy carries over the source's permissions. This makes each copy writable and
    // removable by the tests that save over it, edit it on disk or delete it.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
  }
  return folder + QLatin1Char('/') + base + QStringLiteral(".tv7d");
}

// The caption as the window shows it: "*" where the project has unsaved changes.
QString Caption(const QWidget& window) {
  // The title holds Qt's "[*]" placeholder. It becomes "*" while the window is marked modified and
  // disappears otherwise: "...- Pipe-clay-sand[*]" reads "...- Pipe-clay-sand*" with unsaved
  // changes.
  return QString(window.windowTitle()).replace(QStringLiteral("[*]"),
                                               window.isWindowModified() ? QStringLiteral("*") : QString());
}

// Objects released with deleteLater are deleted only when their DeferredDelete events are
// delivered. Tests have no running event loop, so this delivers them by hand.
void ProcessDeferredDeletes() {
  // After this call, closed child windows are really gone, and accessors such as TitleDialog() can
  // be expected to return null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Handles whatever the deletions posted in turn, for example re-activation of another child
  // window or a caption update.
  QCoreApplication::processEvents();
}

// Counts the paint events of the widget it watches.
class TPaintCounter : public QObject {
 public:
  // Counts into an int that the caller owns. Parenting to the watched window makes the filter go
  // away with it.
  TPaintCounter(int& paints, QObject* parent) : QObject(parent), paints_(paints) {}

 protected:
  // Returns false so that every paint still reaches the widget; the filter only counts.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int& paints_;
};

class MainWindowTest : public testing::Test {
 protected:
  // Settings live in the temporary folder, so recent files and window sizes written by one test
  // never reach the user's settings or the next test. The working folder is saved because opening
  // a project moves it to the project's folder.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previousFolder = QDir::currentPath();
    settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  }
  void TearDown() override {
    window.reset();
    ProcessDeferredDeletes();
    QDir::setCurrent(previousFolder);
  }

  TMainFormOptions Options(QString engine = QStringLiteral(TORVA_ENGINE_LIBRARY)) {
    TMainFormOptions options;
    options.Settings = settings.get();
    options.EngineLibrary = std::move(engine);
    options.DocsFolder = QStringLiteral(TORVA_DOCS);
    options.Messages = &messages;
    options.FileDialogs = &dialogs;
    options.Shell = &shell;
    return options;
  }

  // Any earlier window is destroyed, and its deferred deletions flushed, before the next is built.
  // So at most one TMainForm exists at a time, and whatever the old one writes to the settings as
  // it goes is there for the new one to read.
  TMainForm& MakeWindow(TMainFormOptions options) {
    window.reset();
    ProcessDeferredDeletes();
    window = std::make_unique<TMainForm>(std::move(options));
    window->show();
    // Waits until the window is exposed. Geometry, activation and paint checks then act on a
    // mapped window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  TMainForm& MakeWindow() { return MakeWindow(Options()); }

  // Actions are found by object name. A missing one fails the test with its name, and the null
  // still comes back to the caller.
  QAction* Action(const char* name) const {
    QAction* action = window->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  // Each plot's command is named "act_" followed by ResultPlotName of the plot.
  QAction* PlotAction(TResultPlotId plot) const {
    return Action((std::string("act_") + ResultPlotName(plot)).c_str());
  }
  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  QTemporaryDir dir;
  QString previousFolder;
  std::unique_ptr<QSettings> settings;
  ScriptedMessages messages;
  ScriptedFileDialogs dialogs;
  RecordingShell shell;
  std::unique_ptr<TMainForm> window;
};

// ---------------------------------------------------------------------------------------------------
// Caption and program start

TEST(Caption, DisplayNameOfTheProjectFile) {
  // One row: a project file path and the caption text expected for it.
  struct Case {
    const char* file;
    const char* shown;
  };
  // clang-format off
  const Case cases[] = {
      {"/work/pipe-clay-sand.tv7d", "Pipe-clay-sand"},
      {"/work/a.tv7d",              "A"},              // the whole file name is longer than one character
      {"/work/JOB.TV7D",            "JOB"},            // the extension in any letter case
      {"/work/old.tv6d",            "Old.tv6d"},       // other extensions stay
      {"/work/site.2/xy",           "Xy"},
      {"/work/x",                   "x"},               // a one-character file name stays as it is
      {"NewTORVA.tv7d",             "NewTORVA"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each path in the table goes through ProjectDisplayName on its own. A failure names the path,
    // e.g. "/work/pipe-clay-sand.tv7d" must give "Pipe-clay-sand" with its first letter raised.
    EXPECT_EQ(ProjectDisplayName(QLatin1String(c.file)), QLatin1String(c.shown)) << c.file;
  }
  // MainCaption puts the program's caption in front of the display name: "/work/a.tv7d" ends in "
  // - A".
  EXPECT_EQ(MainCaption(QStringLiteral("/work/a.tv7d")), QStringLiteral("TORVA 2015.7.4 - Offshore - A"));
}

// Before StartWith the window holds the new project, named NewTORVA. After StartWith the file
// named on the command line is the project: its title, its five soil layers, no unsaved changes
// and one recent entry.
TEST_F(MainWindowTest, CommandLineOpensTheProject) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - NewTORVA"));
  w.StartWith({file});
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand"));
  EXPECT_EQ(w.Project().Data.Title, "24-in open-ended pipe pile, 80 ft, soft clay over sand and stiff clay");
  EXPECT_EQ(w.Project().SoilLayers().RowCount(), 5);
  EXPECT_FALSE(w.IsModified());
  // The recent list keeps the absolute path, whatever form the argument had.
  EXPECT_EQ(w.Settings().Recent.Entries(), QStringList{QFileInfo(file).absoluteFilePath()});
  // Both sides are made canonical, so a symbolic link inside the temporary path cannot fail the
  // comparison. The expectation is that the working folder is now the project's folder.
  EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
  EXPECT_TRUE(messages.shown.empty());
}

// The example is copied as job.tv7d, but the command line names just "job". The .tv7d file must
// still be found and opened.
TEST_F(MainWindowTest, CommandLineNameWithoutExtensionGetsTv7d) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path(), QStringLiteral("job"));
  TMainForm& w = MakeWindow();
  w.StartWith({dir.filePath(QStringLiteral("job"))});
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Job"));
  // The project records the full path with the extension added.
  EXPECT_EQ(w.Project().Data.FileName, QFileInfo(file).absoluteFilePath().toStdString());
}

// An empty text file, here to stand for an argument that is a file but not a project.
TEST_F(MainWindowTest, CommandLineWithoutAProjectKeepsTheNewProject) {
  QFile text(Path("notes.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.close();
  struct Case {
    QString argument;
    std::vector<QString> shown;
  };
  // Each row holds an argument and the exact messages it should produce.
  const Case cases[] = {
      // A project file that is not there is named; another kind of file, or none, is passed over.
      {Path("missing.tv7d"), {QLatin1String(kMissingFileMessage) + QLatin1Char('\n') + Path("missing.tv7d")}},
      {Path("notes.txt"), {}},
      {QString(), {}},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    TMainForm& w = MakeWindow();
    w.StartWith({c.argument});
    // In every case the new project stays, unmodified, and nothing enters the recent list.
    EXPECT_EQ(w.Project().Data.FileName, kNewProjectFileName) << c.argument.toStdString();
    EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - NewTORVA"));
    EXPECT_FALSE(w.IsModified());
    EXPECT_EQ(w.Settings().Recent.Count(), 0);
    EXPECT_EQ(messages.shown, c.shown) << c.argument.toStdString();
  }
}

// "torva7 --quit-after-first-paint", the end point of the desktop start benchmark: the program says
// "painted" and ends with status 0 once its window has painted, and not before.
TEST_F(MainWindowTest, QuitAfterFirstPaintEndsTheProgramOnceTheWindowHasPainted) {
  // The window is built directly, not through MakeWindow, so the callback can be registered before
  // show() triggers the first paint.
  window = std::make_unique<TMainForm>(Options());
  int paints = 0;
  window->installEventFilter(new TPaintCounter(paints, window.get()));
  QEventLoop loop;
  int paintsBefore = -1;
  // The callback records how many paints had happened when it ran, then leaves the loop with
  // status 0.
  AfterFirstPaint(*window, [&] {
    paintsBefore = paints;
    loop.exit(0);
  });
  window->show();
  // If the callback never runs, the loop leaves with 1 after 30 seconds. The EXPECT below then
  // fails instead of the test hanging.
  QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
  EXPECT_EQ(loop.exec(), 0);
  // At least one paint before the callback shows that it ran after painting, not merely after
  // show().
  EXPECT_GE(paintsBefore, 1);

  // The same switch on the built program, run as a separate process on the offscreen platform so
  // no display is needed.
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());  // the user's settings stay untouched
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(TORVA_DESKTOP_PROGRAM), {QStringLiteral("--quit-after-first-paint")});
  // Allows up to 60 seconds for the program to start, paint and exit. A timeout reports the
  // process error text.
  ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  // Standard output must be exactly one line reading "painted".
  EXPECT_EQ(program.readAllStandardOutput(), QByteArray("painted\n"));
}

// ---------------------------------------------------------------------------------------------------
// Recent files

TEST_F(MainWindowTest, RecentFilesOrderMenuAndPersistence) {
  // Eleven copies, p1 to p11: one more than the recent list holds, so one must drop out.
  QStringList files;
  for (int i = 1; i <= 11; ++i) {
    files.append(CopyExample(QStringLiteral("pipe-clay-sand"), dir.path(), QStringLiteral("p%1").arg(i)));
  }
  {
    TMainForm& w = MakeWindow();
    // With an empty list, even the first menu item is hidden.
    EXPECT_FALSE(w.RecentActions()[0]->isVisible());
    // Opens p1 to p6 in turn; each new file goes to the top, so p6 ends first.
    for (int i = 0; i < 6; ++i) w.OpenFile(files[i], 1);
    // Opening the same file twice keeps it once, at the top.
    w.OpenFile(files[5], 1);
    // After p6 is reopened the list still has six entries, with p6 first.
    EXPECT_EQ(w.Settings().Recent.Entries(),
              (QStringList{files[5], files[4], files[3], files[2], files[1], files[0]}));
    // The fifth entry (p2) moves to the top; the four above it move down one.
    w.OpenRecent(4);
    // Trace: before, the list is p6 p5 p4 p3 p2 p1. Index 4 is p2; it moves to the top, giving p2
    // p6 p5 p4 p3 p1.
    EXPECT_EQ(w.Settings().Recent.Entries(),
              (QStringList{files[1], files[5], files[4], files[3], files[2], files[0]}));
    // OpenRecent really opens the file, so the caption shows P2.
    EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - P2"));
    // Menu items: numbered, relative to the current folder (the last project's), the rest hidden.
    EXPECT_EQ(w.RecentActions()[0]->text(), QStringLiteral("1 p2.tv7d"));
    EXPECT_EQ(w.RecentActions()[5]->text(), QStringLiteral("6 p1.tv7d"));
    // The status tip carries the full path in the platform's separators, while the item text is
    // shortened.
    EXPECT_EQ(w.RecentActions()[0]->statusTip(), QDir::toNativeSeparators(files[1]));
    EXPECT_TRUE(w.RecentActions()[5]->isVisible());
    EXPECT_FALSE(w.RecentActions()[6]->isVisible());
    // p7 to p11 push in one after another, making eleven distinct files.
    for (int i = 6; i < 11; ++i) w.OpenFile(files[i], 1);
    // Ten at most: the oldest (p1) dropped out.
    EXPECT_EQ(w.Settings().Recent.Count(), kRecentFileCount);
    EXPECT_FALSE(w.Settings().Recent.Entries().contains(files[0]));
    // Ten entries fill the ten menu items.
    EXPECT_TRUE(w.RecentActions()[9]->isVisible());
  }
  // A later session reads the same list back.
  QSettings reread(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  TMainFormOptions options = Options();
  options.Settings = &reread;
  TMainForm& again = MakeWindow(options);
  // Trace: after p7 to p11 the list reads p11 p10 p9 p8 p7 p2 p6 p5 p4 p3, p1 having dropped. So
  // the first entry is files[10] and the last is files[2].
  EXPECT_EQ(again.Settings().Recent.Entries().first(), files[10]);
  EXPECT_EQ(again.Settings().Recent.Entries().last(), files[2]);
  EXPECT_EQ(again.RecentActions()[0]->text(), QStringLiteral("1 p11.tv7d"));
}

// Recent list order after the two opens: current at index 0, gone at index 1. The file behind
// index 1 is then deleted while the project has an unsaved edit.
TEST_F(MainWindowTest, AMissingRecentFileIsReportedDroppedAndTheProjectStays) {
  const QString current = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  const QString gone = CopyExample(QStringLiteral("timber-taper"), dir.path(), QStringLiteral("gone"));
  TMainForm& w = MakeWindow();
  w.OpenFile(gone, 1);
  w.OpenFile(current, 1);
  ASSERT_TRUE(QFile::remove(gone));
  w.Project().Data.Title = "edited, not saved";
  w.Project().MarkModified();

  // No save prompt (a prompt would fail the test): there is nothing to open.
  w.OpenRecent(1);
  // The message joins three parts with line breaks: the missing-file text, the path, and the note
  // about the recent list.
  EXPECT_EQ(messages.shown, std::vector<QString>{QLatin1String(kMissingFileMessage) + QLatin1Char('\n') + gone +
                                                 QLatin1Char('\n') + QLatin1String(kMissingRecentNote)});
  // The open project, its unsaved title and its modified mark all survive the failed open.
  EXPECT_EQ(w.Project().Data.FileName, current.toStdString());
  EXPECT_EQ(w.Project().Data.Title, "edited, not saved");
  EXPECT_TRUE(w.IsModified());
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand"));
  // Only the missing entry is removed, and the menu hides the item that held it.
  EXPECT_EQ(w.Settings().Recent.Entries(), QStringList{current});
  EXPECT_FALSE(w.RecentActions()[1]->isVisible());
  // The settings keep the shorter list.
  QSettings reread(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  // ReadSettings on a fresh QSettings reads back what the window wrote.
  EXPECT_EQ(ReadSettings(reread).Recent.Entries(), QStringList{current});
}

// A project file the reader cannot follow: the message names the file, the line and the value, as the
// analysis and torva-run name them ("..., line 4, unit system: ...").
TEST_F(MainWindowTest, AProjectFileThatCannotBeReadIsNamedByLineAndValue) {
  // A copy named bad.tv7d that is then damaged in two places.
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path(), QStringLiteral("bad"));
  QFile project(file);
  ASSERT_TRUE(project.open(QIODevice::ReadOnly));
  // Splitting on '\n' leaves the '\r' of each CRLF line in place. The edited lines carry their own
  // '\r' so the line endings stay uniform.
  QList<QByteArray> lines = project.readAll().split('\n');
  project.close();
  // A line break slipped in before the designer line, and a job number that reads as a number.
  lines[2] = "1042\r";
  lines.insert(1, "\r");
  ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Joining with '\n' puts back the CRLF endings, since each line still ends in '\r'.
  project.write(lines.join('\n'));
  project.close();

  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  // The one message names the file, the line number counted from 1, the field, the allowed values
  // and the value found.
  EXPECT_EQ(messages.shown, std::vector<QString>{file + QStringLiteral(", line 4, unit system: must be 1 (English) "
                                                                      "or 2 (S.I.), found 1042")});
  // After the failed read the project is expected to report MustSaveAs.
  EXPECT_TRUE(w.Project().MustSaveAs());
}

// An entry of another kind, a text file, written straight into the settings under the key the
// window reads. sync() puts it in the INI file before the window is built.
TEST_F(MainWindowTest, RecentEntryOfAnotherKindIsNotOpened) {
  QFile other(Path("data.txt"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  settings->setValue(QStringLiteral("2015.7.4/File1"), Path("data.txt"));
  settings->sync();
  TMainForm& w = MakeWindow();
  ASSERT_EQ(w.Settings().Recent.Count(), 1);
  // Opening it leaves the new project in place and asks no save question.
  w.OpenRecent(0);
  EXPECT_EQ(w.Project().Data.FileName, kNewProjectFileName);
  EXPECT_TRUE(messages.prompts.empty());
}

// ---------------------------------------------------------------------------------------------------
// Save prompt, Save and Save As

struct PromptCase {
  // Text printed for the case in failure messages and test names.
  const char* what;
  // The project was opened from a file, so it has a name to save under.
  bool named;            // the project has been saved under a name before
  // The answer scripted for the one save question New asks.
  TSaveAnswer answer;
  const char* saveAsTo;  // the Save As answer, "" cancels it
  // New went on and replaced the project.
  bool replaced;         // New went on
  // The reread file holds the changed title, meaning Yes really saved.
  bool savedTitle;       // the changed title is in the file afterwards
};

// Lets Google Test print a case as its description instead of its bytes.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.what; }

// Each instance runs with one PromptCase, given by GetParam().
class SavePrompt : public MainWindowTest, public testing::WithParamInterface<PromptCase> {};

// Each case prepares the same situation: a changed title, one scripted answer to the save question
// and one Save As answer. It then checks what New did with them.
TEST_P(SavePrompt, NewAsksFirst) {
  const PromptCase& c = GetParam();
  TMainForm& w = MakeWindow();
  QString file;
  if (c.named) {
    file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
    w.OpenFile(file, 1);
  }
  w.Project().Data.Title = "Changed title";
  w.Project().MarkModified();
  // An empty `saveAsTo` turns into an empty Save As answer, which cancels.
  dialogs.saveAnswer = *c.saveAsTo ? Path(c.saveAsTo) : QString();
  messages.answers = {c.answer};

  w.NewCommand();

  // New asks exactly one save question, whatever the answer.
  EXPECT_EQ(messages.prompts, std::vector<QString>{QStringLiteral("Do you want to save any changes?")}) << c.what;
  // The changed title is gone exactly when New went on.
  EXPECT_EQ(w.Project().Data.Title == "Changed title", !c.replaced) << c.what;
  // The file name is the new project's when New went on, or when the project was never named.
  EXPECT_EQ(w.Project().Data.FileName == kNewProjectFileName, c.replaced || !c.named) << c.what;
  // The file to check is the project's own file for a named project, or the Save As target when
  // one was given. In the "Save As cancelled" case it is empty and nothing is reread.
  const QString savedFile = c.named ? file : (*c.saveAsTo ? Path(c.saveAsTo) : QString());
  if (!savedFile.isEmpty()) {
    TProject reread;
    LoadProject(reread, fs::path(savedFile.toStdString()), 1);
    EXPECT_EQ(reread.Data.Title == "Changed title", c.savedTitle) << c.what;
  }
  // Save As was asked only for the project without a name.
  EXPECT_EQ(dialogs.saveTitles.size(), c.answer == TSaveAnswer::Yes && !c.named ? 1u : 0u) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Answers, SavePrompt, testing::Values(
    PromptCase{"Cancel keeps the project",                     true,  TSaveAnswer::Cancel, "",        false, false},
    PromptCase{"No drops the changes",                         true,  TSaveAnswer::No,     "",        true,  false},
    PromptCase{"Yes saves to the project's own file",          true,  TSaveAnswer::Yes,    "",        true,  true},
    PromptCase{"Yes on a new project, Save As cancelled",      false, TSaveAnswer::Yes,    "",        false, false},
    PromptCase{"Yes on a new project, saved under a name",     false, TSaveAnswer::Yes,    "mine.tv7d", true, true}),
    TCaseName());
// clang-format on

TEST_F(MainWindowTest, UnmodifiedProjectIsReplacedWithoutAPrompt) {
  // An unmodified project: New must go on without any question. Any question would also fail
  // through the empty script.
  TMainForm& w = MakeWindow();
  w.OpenFile(CopyExample(QStringLiteral("pipe-clay-sand"), dir.path()), 1);
  w.NewCommand();
  EXPECT_TRUE(messages.prompts.empty());
  EXPECT_EQ(w.Project().Data.FileName, kNewProjectFileName);
}

// The first close consumes Cancel: close() returns false and the window stays visible. The second
// close consumes No and is allowed to close.
TEST_F(MainWindowTest, ClosingAsksAndCancelKeepsTheWindowOpen) {
  TMainForm& w = MakeWindow();
  w.Project().MarkModified();
  messages.answers = {TSaveAnswer::Cancel};
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  messages.answers = {TSaveAnswer::No};
  EXPECT_TRUE(w.close());
}

// The open dialog answers with the offshore-cpt file and filter 3. The file must still be read by
// its .tv7d extension, and because this example is in SI units, the units show it.
TEST_F(MainWindowTest, OpenCommandAsksThenOpensTheChosenFile) {
  TMainForm& w = MakeWindow();
  w.Project().MarkModified();
  const QString file = CopyExample(QStringLiteral("offshore-cpt"), dir.path());
  // The extension decides how the file is read, whatever filter it was chosen with.
  dialogs.openAnswer = TOpenChoice{file, 3};
  messages.answers = {TSaveAnswer::No};
  // The project was marked modified, so the save question is asked first and answered No.
  w.OpenCommand();
  EXPECT_EQ(dialogs.openCalls, 1);
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Offshore-cpt"));
  EXPECT_EQ(w.Project().Data.Units, UnitSystem::SI);
  EXPECT_TRUE(messages.shown.empty());
}

// Save, then Save As, on one project, checking the titles and proposals the dialog is given.
TEST_F(MainWindowTest, SaveAsProposesTheNameAndTitlesTheDialog) {
  TMainForm& w = MakeWindow();
  // Sets the working folder, since the proposal for an unnamed project is built from it.
  QDir::setCurrent(dir.path());
  // Save on a project without a name goes through Save As.
  dialogs.saveAnswer = Path("a.tv7d");
  ASSERT_TRUE(w.SaveCommand());
  ASSERT_EQ(dialogs.saveTitles.size(), 1u);
  // The dialog's title carries the project's display name.
  EXPECT_EQ(dialogs.saveTitles[0], QStringLiteral("Save NewTORVA As"));
  // The proposal is the new project's name with .tv7d, as an absolute path in the working folder.
  EXPECT_EQ(dialogs.saveProposals[0], QDir(dir.path()).absoluteFilePath(QStringLiteral("NewTORVA.tv7d")));
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - A"));
  // Saving writes the CPT data file beside the project file, under the same base name.
  EXPECT_TRUE(QFileInfo::exists(Path("a.tv7d")));
  EXPECT_TRUE(QFileInfo::exists(Path("a.cpt")));
  // A saved project goes to the top of the recent list.
  EXPECT_EQ(w.Settings().Recent.Entries().first(), Path("a.tv7d"));
  // A project with a proper name saves without asking.
  w.Project().Data.Designer = "R. Engineer";
  w.Project().MarkModified();
  EXPECT_TRUE(w.SaveCommand());
  // No second dialog was asked for: the count is still one.
  EXPECT_EQ(dialogs.saveTitles.size(), 1u);
  EXPECT_FALSE(w.IsModified());
  // Save As proposes the present name.
  dialogs.saveAnswer.clear();
  // An empty answer cancels Save As, which then returns false.
  EXPECT_FALSE(w.SaveAsCommand());
  ASSERT_EQ(dialogs.saveTitles.size(), 2u);
  // This time the title and proposal follow the present name, a.tv7d.
  EXPECT_EQ(dialogs.saveTitles[1], QStringLiteral("Save A As"));
  EXPECT_EQ(dialogs.saveProposals[1], Path("a.tv7d"));
  // A cancelled Save As leaves the project's file name as it was.
  EXPECT_EQ(w.Project().Data.FileName, Path("a.tv7d").toStdString());
}

// The project is saved as old.tv7d by this program and renamed to old.tv6d before the window opens
// it.
TEST_F(MainWindowTest, SaveOnAnOlderGenerationFileGoesThroughSaveAsWithTv7d) {
  // An older project file: a project written by this program, read back as the previous generation.
  TProject project;
  project.Data.FileName = Path("old.tv7d").toStdString();
  project.Data.ElasticModulus = 29000000;
  ASSERT_TRUE(SaveProject(project).Ok);
  ASSERT_TRUE(QFile::rename(Path("old.tv7d"), Path("old.tv6d")));
  TMainForm& w = MakeWindow();
  w.OpenFile(Path("old.tv6d"), 2);
  messages.shown.clear();
  dialogs.saveAnswer.clear();
  // Save on a file of the older kind goes through Save As. The proposal swaps in .tv7d, and the
  // title keeps the display name with its extension, Old.tv6d. The empty answer cancels, so no
  // old.tv7d is written.
  EXPECT_FALSE(w.SaveCommand());
  ASSERT_EQ(dialogs.saveProposals.size(), 1u);
  EXPECT_EQ(dialogs.saveProposals[0], Path("old.tv7d"));
  EXPECT_EQ(dialogs.saveTitles[0], QStringLiteral("Save Old.tv6d As"));
  EXPECT_FALSE(QFileInfo::exists(Path("old.tv7d")));
}

// One file saved by this program is copied under several names. Only the name decides how each
// copy is taken when dropped.
TEST_F(MainWindowTest, DroppedFilesOpenByTheGenerationOfTheirExtension) {
  // A project written by this program serves as every kind of file: the extension alone decides.
  TProject project;
  project.Data.FileName = Path("job.tv7d").toStdString();
  project.Data.ElasticModulus = 29000000;
  ASSERT_TRUE(SaveProject(project).Ok);
  // Copies for the upper-case previous extension, the oldest extension and a plain text name.
  for (const char* name : {"OLD.TV6D", "old.tvd", "old.txt"}) ASSERT_TRUE(QFile::copy(Path("job.tv7d"), Path(name)));
  struct Case {
    const char* dropped;
    std::string opened;  // the project's file afterwards
    bool mustSaveAs;     // an older generation is saved under a new name
  };
  const Case cases[] = {
      {"OLD.TV6D", Path("OLD.TV6D").toStdString(), true},  // the previous generation, any letter case
      {"job.tv7d", Path("job.tv7d").toStdString(), false},
      {"old.tvd", kNewProjectFileName, false},  // the oldest generation opens only from the Open dialog
      {"old.txt", kNewProjectFileName, false},
  };
  // A fresh window for each dropped file. The Save As titles are cleared per case, so the count
  // below belongs to this case alone.
  for (const Case& c : cases) {
    TMainForm& w = MakeWindow();
    w.OpenDroppedFiles({QUrl::fromLocalFile(Path(c.dropped))});
    EXPECT_EQ(w.Project().Data.FileName, c.opened) << c.dropped;
    dialogs.saveTitles.clear();
    // Only a file that was opened is saved. One Save As dialog means Save had to ask for a new
    // name; none means Save wrote in place.
    if (c.opened != kNewProjectFileName) {
      w.SaveCommand();
      EXPECT_EQ(dialogs.saveTitles.size(), c.mustSaveAs ? 1u : 0u) << c.dropped;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Title dialog, units, window menu

TEST_F(MainWindowTest, TitleDialogWritesBackBeforeACommandActsAndWhenClosed) {
  // The title window is filled from the opened example, written back by a command without a Close,
  // and listed in the Window menu.
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.ShowTitleDialog();
  TTitleDialog* title = w.TitleDialog();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->windowTitle(), QStringLiteral("Project Title"));
  // The designer comes from the example's file.
  EXPECT_EQ(title->DesignerEdit()->text(), QStringLiteral("J. Harlow"));
  EXPECT_EQ(title->TitleEdit()->maxLength(), 80);
  EXPECT_EQ(title->CloseButton()->text(), QStringLiteral("Close"));

  // The text is typed but never committed by leaving the field. The Save command below still has
  // to see it.
  title->TitleEdit()->setText(QStringLiteral("Pier 7, pile B2"));
  title->JobNumberEdit()->setText(QStringLiteral("EX-202"));
  EXPECT_TRUE(w.SaveCommand());  // the command sees the typed text
  TProject reread;
  LoadProject(reread, fs::path(file.toStdString()), 1);
  EXPECT_EQ(reread.Data.Title, "Pier 7, pile B2");
  EXPECT_EQ(reread.Data.JobNumber, "EX-202");

  // Listed in the Window menu by its caption.
  QMenu* windowMenu = nullptr;
  for (QAction* top : w.menuBar()->actions()) {
    if (top->text() == QStringLiteral("&Window")) windowMenu = top->menu();
  }
  ASSERT_NE(windowMenu, nullptr);
  // The menu is never shown here, so its aboutToShow signal is emitted by hand, as opening it
  // would. The list is then expected to hold the title window's caption next to the fixed entries.
  emit windowMenu->aboutToShow();
  QStringList texts;
  for (QAction* item : windowMenu->actions()) texts.append(item->text());
  EXPECT_TRUE(texts.contains(QStringLiteral("Project Title")));
  EXPECT_TRUE(texts.contains(QStringLiteral("&Cascade")));

  // Closing with the button writes back and frees the window; a designer change marks the project.
  title->DesignerEdit()->setText(QStringLiteral("K. Other"));
  // The Close button frees the window through deferred deletion. The flush is needed before
  // TitleDialog() can return null.
  QTest::mouseClick(title->CloseButton(), Qt::LeftButton);
  ProcessDeferredDeletes();
  EXPECT_EQ(w.TitleDialog(), nullptr);
  EXPECT_EQ(w.Project().Data.Designer, "K. Other");
  // The changed designer is written back when the window closes and marks the project.
  EXPECT_TRUE(w.IsModified());
  // The next command creates it afresh, filled from the project.
  w.ShowTitleDialog();
  // A new title window is built and reads the designer's value back from the project.
  EXPECT_EQ(w.TitleDialog()->DesignerEdit()->text(), QStringLiteral("K. Other"));
}

// Soil layers window: a cell value committed by a command, a refused entry that keeps the window
// active, and the window freed by its Close button.
TEST_F(MainWindowTest, SoilLayersDialogCommitsBeforeACommandAndComesBackAfterARefusal) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  Action("actSoilLayers")->trigger();
  TSoilLayersWindow* soil = w.SoilLayersDialog();
  ASSERT_NE(soil, nullptr);
  // Triggering the command also makes the window the active child.
  EXPECT_EQ(w.MdiArea()->activeSubWindow()->widget(), soil);
  EXPECT_EQ(soil->Model()->rowCount(), 5);

  // A depth typed into the last layer is in the file the Save command writes.
  QLineEdit* depth = TypeIntoCell(*soil->Grid(), soil->Cell(4, 2), QStringLiteral("100+5"));
  ASSERT_NE(depth, nullptr);
  EXPECT_TRUE(w.SaveCommand());
  TProject reread;
  LoadProject(reread, fs::path(file.toStdString()), 1);
  EXPECT_EQ(reread.SoilLayers().GetFloat(layer_col::Bottom, 4), 105);

  // A refused entry: the title window takes the activation, the soil layers window takes it back.
  depth = TypeIntoCell(*soil->Grid(), soil->Cell(3, 2), QStringLiteral("abc"));
  ASSERT_NE(depth, nullptr);
  w.ShowTitleDialog();
  // A short wait lets the activation changes settle before the active child is checked.
  QTest::qWait(20);
  EXPECT_EQ(w.MdiArea()->activeSubWindow()->widget(), soil);
  EXPECT_FALSE(messages.shown.empty());
  // The refused entry leaves the project's earlier value, 72, and a message was shown.
  EXPECT_EQ(w.Project().SoilLayers().GetFloat(layer_col::Bottom, 3), 72);
  // Nor does Save pass over it: the file keeps the last good profile.
  messages.shown.clear();
  EXPECT_FALSE(w.SaveCommand());
  EXPECT_FALSE(messages.shown.empty());
  TProject unchanged;
  LoadProject(unchanged, fs::path(file.toStdString()), 1);
  EXPECT_EQ(unchanged.SoilLayers().GetFloat(layer_col::Bottom, 3), 72);

  // The same command shows the same window; its Close button frees it.
  depth->setText(QStringLiteral("73"));
  Action("actSoilLayers")->trigger();
  // The command does not build a second window; it returns the open one.
  EXPECT_EQ(w.SoilLayersDialog(), soil);
  QTest::mouseClick(soil->CloseButton(), Qt::LeftButton);
  ProcessDeferredDeletes();
  EXPECT_EQ(w.SoilLayersDialog(), nullptr);
  // Closing wrote the corrected 73 back to the project.
  EXPECT_EQ(w.Project().SoilLayers().GetFloat(layer_col::Bottom, 3), 73);
}

// A project built from File > New through every input window, as an engineer enters the onshore
// example from its data sheet, saves and runs: the project file is the example's, record for record,
// and so is the report below its date.
TEST_F(MainWindowTest, OnshoreExampleBuiltFromANewProjectMatchesTheExample) {
  TMainForm& w = MakeWindow();
  TInputWindows& windows = w.InputWindows();
  // Clicks a window's Close button and flushes deferred deletions, so the next command builds a
  // fresh window. The ASSERT inside the lambda only ends the lambda, not the test.
  const auto close = [](QPushButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ProcessDeferredDeletes();
  };

  w.ShowTitleDialog();
  TypeInto(w.TitleDialog()->TitleEdit(), QStringLiteral("24-in open-ended pipe pile, 80 ft, soft clay over sand and stiff clay"));
  TypeInto(w.TitleDialog()->DesignerEdit(), QStringLiteral("J. Harlow"));
  TypeInto(w.TitleDialog()->JobNumberEdit(), QStringLiteral("EX-101"));
  close(w.TitleDialog()->CloseButton());

  // API designs; FHWA, USACE and revised Lambda are compared; ICP/MTD only while the clays' plasticity
  // and yield stress ratio are entered.
  Action("actMethod")->trigger();
  TMethodsWindow* methods = windows.Methods();
  ASSERT_NE(methods, nullptr);
  // API is chosen as the design method, the comparison boxes are cleared, then four methods are
  // ticked, ICP among them.
  QTest::mouseClick(methods->DesignChoice(MethodNumber::API), Qt::LeftButton);
  QTest::mouseClick(methods->ClearSelectionsButton(), Qt::LeftButton);
  for (MethodNumber method : {MethodNumber::FHWA, MethodNumber::USACE, MethodNumber::RevisedLambda, MethodNumber::ICP}) {
    QTest::mouseClick(methods->CapacityBox(method), Qt::LeftButton);
  }
  // CloseButton takes an index here and later; the two calls pass 0 and 1 as they stand.
  close(methods->CloseButton(0));

  Action("actMaterial")->trigger();
  TPileMaterialWindow* material = windows.Material();
  ASSERT_NE(material, nullptr);
  QTest::mouseClick(material->PileTypeChoice(PileType::SteelPipe), Qt::LeftButton);
  QTest::mouseClick(material->SteelOpenChoice(), Qt::LeftButton);
  // The modulus is typed as a plain number in the project's units, the new project's own.
  TypeInto(material->ModulusBox(), QStringLiteral("29000000"));
  QTest::mouseClick(material->AreaChoice(AreaMode::PileSection), Qt::LeftButton);
  close(material->CloseButton());

  Action("actCircular")->trigger();
  TCircularSectionWindow* section = windows.CircularSection();
  ASSERT_NE(section, nullptr);
  // Outside and inside diameters and total length go into the boxes keyed by their pile marks.
  TypeInto(section->BoxOf(TPileMark::OD), QStringLiteral("24"));
  TypeInto(section->BoxOf(TPileMark::ID), QStringLiteral("22.5"));
  TypeInto(section->BoxOf(TPileMark::TL), QStringLiteral("80"));
  QTest::mouseClick(section->PlugChoice(PlugCondition::Computed), Qt::LeftButton);
  close(section->CloseButton());

  Action("actControlOptions")->trigger();
  TControlOptionsWindow* options = windows.ControlOptions();
  ASSERT_NE(options, nullptr);
  // Increment of 5, as typed into the control options window.
  TypeInto(options->IntervalBox(), QStringLiteral("5"));
  close(options->CloseButton());

  Action("actSoilLayers")->trigger();
  ASSERT_NE(w.SoilLayersDialog(), nullptr);
  EnterOnshoreProfile(*w.SoilLayersDialog(), w.Project(), messages);
  close(w.SoilLayersDialog()->CloseButton());

  Action("actMethod")->trigger();
  // The ICP box is clicked a second time after the profile is in, changing its state from the
  // earlier click.
  QTest::mouseClick(windows.Methods()->CapacityBox(MethodNumber::ICP), Qt::LeftButton);
  close(windows.Methods()->CloseButton(1));
  // No message of any kind may have appeared while the data was entered. On failure, the first one
  // is printed.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().toStdString();

  // The new project has no name, so Run saves it first through Save As. This answer gives it the
  // example's file name in the temporary folder.
  dialogs.saveAnswer = Path("pipe-clay-sand.tv7d");
  w.RunCommand();
  // The run shows the completion message and nothing else.
  EXPECT_EQ(messages.shown, std::vector<QString>{QLatin1String(kCompletedMessage)});

  // Reads a file as text lines, each trimmed. Differences in line endings and surrounding blanks
  // do not count, and a file that fails to open fails the check with its path.
  const auto lines = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    std::vector<std::string> read;
    for (const QByteArray& line : file.readAll().split('\n')) read.push_back(line.trimmed().toStdString());
    return read;
  };
  const std::vector<std::string> saved = lines(Path("pipe-clay-sand.tv7d"));
  const std::vector<std::string> example = lines(ExamplesFolder() + QStringLiteral("/pipe-clay-sand.tv7d"));
  ASSERT_EQ(saved.size(), example.size());
  // Record by record, so a failure names the first record that differs, counted from 1.
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i], example[i]) << "record " << i + 1;

  // The report of the example itself, run from a folder of its own.
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("example")));
  // The example itself is copied into its own subfolder and run there, so its report does not
  // overwrite the one just written beside the built project.
  w.OpenFile(CopyExample(QStringLiteral("pipe-clay-sand"), Path("example")), 1);
  w.RunCommand();
  // The first report sits in the temporary folder; the example's report sits in its subfolder.
  const std::vector<std::string> report = lines(Path("pipe-clay-sand.tv7o"));
  const std::vector<std::string> exampleReport = lines(Path("example/pipe-clay-sand.tv7o"));
  ASSERT_EQ(report.size(), exampleReport.size());
  // Below the folder, the file names and the date and time of the analysis.
  for (std::size_t i = 22; i < report.size(); ++i) {
    ASSERT_EQ(report[i], exampleReport[i]) << "report line " << i + 1;
  }
}

// The caption's unsaved-changes mark, and the window size carried into the next session through
// the settings.
TEST_F(MainWindowTest, CaptionMarksUnsavedChangesAndTheWindowKeepsItsPlace) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  {
    TMainForm& w = MakeWindow();
    w.OpenFile(file, 1);
    EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand"));
    // A value typed into a window and committed by leaving it marks the caption.
    w.ShowTitleDialog();
    w.TitleDialog()->DesignerEdit()->setText(QStringLiteral("K. Other"));
    w.ShowSoilLayersDialog();
    EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand*"));
    EXPECT_TRUE(w.SaveCommand());
    // Saving clears the mark.
    EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand"));
    // showNormal comes before resize, so the size set is the normal one, not a maximised one.
    // close() must succeed with nothing left unsaved.
    w.showNormal();
    w.resize(900, 640);
    EXPECT_TRUE(w.close());
  }
  TMainForm& again = MakeWindow();
  // The next window opens at the size the previous one had.
  EXPECT_EQ(again.size(), QSize(900, 640));
}

// After a run, the total capacity plot is open and active. Save As then keeps or closes the result
// plots depending on whether the project changed since the run.
TEST_F(MainWindowTest, RunOpensTheTotalCapacityPlotAndSaveAsKeepsPlotsThatStillBelong) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.RunCommand();
  ASSERT_NE(w.ResultPlot(TResultPlotId::Total).Window(), nullptr);
  EXPECT_EQ(w.MdiArea()->activeSubWindow()->widget(), w.ResultPlot(TResultPlotId::Total).Window());
  // A second plot and an input window are opened, so both kinds of child window are checked.
  w.ShowPlot(TResultPlotId::Skin);
  w.ShowTitleDialog();

  // Unchanged since the run: the plots stay, the input windows close as always.
  dialogs.saveAnswer = Path("copy.tv7d");
  EXPECT_TRUE(w.SaveAsCommand());
  // Windows closed by Save As go through deferred deletion, hence the flush before checking.
  ProcessDeferredDeletes();
  EXPECT_NE(w.ResultPlot(TResultPlotId::Total).Window(), nullptr);
  EXPECT_NE(w.ResultPlot(TResultPlotId::Skin).Window(), nullptr);
  EXPECT_EQ(w.TitleDialog(), nullptr);

  // Changed and saved: the plots show another project's results and close.
  w.Project().Data.Title = "changed";
  w.Project().MarkModified();
  // The changed project is saved first. The Save As below then starts from an unmodified project
  // whose data no longer matches the run.
  EXPECT_TRUE(w.SaveCommand());
  dialogs.saveAnswer = Path("other.tv7d");
  EXPECT_TRUE(w.SaveAsCommand());
  ProcessDeferredDeletes();
  EXPECT_EQ(w.ResultPlot(TResultPlotId::Total).Window(), nullptr);
  EXPECT_EQ(w.ResultPlot(TResultPlotId::Skin).Window(), nullptr);
}

// Where the workbook goes, answered without a dialog; the workbook is "opened" by nobody.
class ScriptedExportDialogs : public IExportDialogs {
 public:
  // Records the proposed workbook path and returns `answer`, or an empty string while no answer is
  // set.
  QString WorkbookFile(QWidget*, const QString& proposed) override {
    proposals.push_back(proposed);
    return answer;
  }
  // Records the path it was asked to open and reports success without opening anything.
  bool OpenWorkbook(const QString& file) override {
    opened.push_back(file);
    return true;
  }
  // Path returned as the chosen workbook file.
  QString answer;
  // Every path proposed to WorkbookFile, oldest first.
  std::vector<QString> proposals;
  // Every workbook OpenWorkbook was asked to open, oldest first.
  std::vector<QString> opened;
};

// The elevation view opens once and becomes active. Export is enabled only after a run, and it
// writes and opens the workbook.
TEST_F(MainWindowTest, ElevationViewAndWorkbookExportAreWired) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  ScriptedExportDialogs exports;
  TMainFormOptions options = Options();
  options.ExportDialogs = &exports;
  TMainForm& w = MakeWindow(options);
  w.OpenFile(file, 1);

  Action("actSoilCoordinates")->trigger();
  ASSERT_NE(w.Elevation(), nullptr);
  EXPECT_EQ(w.MdiArea()->activeSubWindow()->widget(), w.Elevation());
  // A second trigger of the same command must not make a second view. The loop counts the child
  // windows holding it.
  Action("actSoilCoordinates")->trigger();
  int views = 0;
  for (QMdiSubWindow* child : w.MdiArea()->subWindowList()) views += child->widget() == w.Elevation() ? 1 : 0;
  EXPECT_EQ(views, 1) << "one elevation view";

  // Commands are enabled or disabled in UpdateCommands, so it is called before checking Export.
  w.UpdateCommands();
  EXPECT_FALSE(Action("actExport")->isEnabled()) << "no results before a run";
  w.RunCommand();
  EXPECT_TRUE(Action("actExport")->isEnabled());
  exports.answer = Path("pipe.xlsx");
  // The export dialog is modal and trigger() blocks inside it. This timer is queued beforehand and
  // fires inside the dialog's own event loop. It finds the dialog as the active modal widget,
  // presses Generate and closes it.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TExportDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->GenerateButton(), Qt::LeftButton);
    dialog->close();
  });
  Action("actExport")->trigger();
  ASSERT_EQ(exports.proposals.size(), 1u);
  // The workbook proposal is named after the project.
  EXPECT_TRUE(exports.proposals[0].endsWith(QStringLiteral("pipe-clay-sand.xlsx")));
  // A workbook with content was written at the scripted path, and the window asked for it to be
  // opened once.
  EXPECT_GT(QFileInfo(Path("pipe.xlsx")).size(), 0);
  EXPECT_EQ(exports.opened, std::vector<QString>{Path("pipe.xlsx")});
}

TEST_F(MainWindowTest, CalculationReportIsExportedAfterARun) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  std::vector<QString> proposed;
  TMainFormOptions options = Options();
  // The report file callback records the name it is offered and always answers report.pdf in the
  // temporary folder.
  options.ReportFile = [&](QWidget*, const QString& name) {
    proposed.push_back(name);
    return Path("report.pdf");
  };
  TMainForm& w = MakeWindow(options);
  w.OpenFile(file, 1);
  w.UpdateCommands();
  EXPECT_FALSE(Action("actExportReport")->isEnabled()) << "no results before a run";
  w.RunCommand();
  EXPECT_TRUE(Action("actExportReport")->isEnabled());
  Action("actExportReport")->trigger();
  ASSERT_EQ(proposed.size(), 1u);
  EXPECT_TRUE(proposed[0].endsWith(QStringLiteral("pipe-clay-sand.pdf")));
  QFile report(Path("report.pdf"));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  // A PDF file starts with the bytes "%PDF-", so this shows a PDF was written.
  EXPECT_TRUE(report.read(5) == "%PDF-");
}

// Converting to SI changes the project's lengths and the open control options window, marks the
// project and checks the right units command.
TEST_F(MainWindowTest, UnitsCommandConvertsTheProject) {
  TMainForm& w = MakeWindow();
  w.OpenFile(CopyExample(QStringLiteral("pipe-clay-sand"), dir.path()), 1);
  Action("actControlOptions")->trigger();
  ASSERT_NE(w.InputWindows().ControlOptions(), nullptr);
  w.SetUnitsCommand(UnitSystem::SI);
  EXPECT_EQ(w.Project().Data.Units, UnitSystem::SI);
  // Trace: 80 ft times 0.3048 gives 24.384 m, checked to 1e-3.
  EXPECT_NEAR(static_cast<double>(w.Project().Data.TotalLength), 80 * 0.3048, 1e-3);
  // The open window shows the example's 1 ft increment as its exact value in metres.
  EXPECT_EQ(w.InputWindows().ControlOptions()->IncrementBox()->text(), QStringLiteral("0.3048"));
  EXPECT_TRUE(w.IsModified());
  EXPECT_TRUE(Action("actSI")->isChecked());
  EXPECT_FALSE(Action("actEnglish")->isChecked());
  w.SetUnitsCommand(UnitSystem::English);
  // Converting back shows the increment as exactly "1", with no rounding left from the round trip.
  EXPECT_EQ(w.InputWindows().ControlOptions()->IncrementBox()->text(), QStringLiteral("1"));
}

// A new project: the input commands enabled, a few hidden, the section commands following the pile
// shape, and the shortcuts and tool-bar hints.
TEST_F(MainWindowTest, InputCommandsFollowThePileShapeAndTheWindowsStillToCome) {
  TMainForm& w = MakeWindow();
  w.UpdateCommands();
  for (const char* name : {"actTitle", "actMethod", "actMaterial", "actSoilLayers", "actCptData", "actExtraTz",
                           "actControlOptions", "actSoilCoordinates"}) {
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  }
  // The CPT data window draws the field record into the main window's CPT profile plot.
  Action("actCptData")->trigger();
  ASSERT_NE(w.InputWindows().CptData(), nullptr);
  EXPECT_EQ(w.MdiArea()->activeSubWindow()->widget(), w.InputWindows().CptData());
  // These two commands exist but are not shown.
  for (const char* name : {"actSoilTable", "actCriticalDepth"}) EXPECT_FALSE(Action(name)->isVisible()) << name;
  // A new project's pile is circular: only the circular section window is offered, until the shape changes.
  EXPECT_TRUE(Action("actCircular")->isEnabled());
  EXPECT_FALSE(Action("actNoncircular")->isEnabled());
  Action("actCircular")->trigger();
  ASSERT_NE(w.InputWindows().CircularSection(), nullptr);
  // Switching the shape to noncircular closes the circular section window through deferred
  // deletion, hence the flush.
  Action("actShapeNoncircular")->trigger();
  ProcessDeferredDeletes();
  EXPECT_FALSE(w.Project().Data.Circular);
  EXPECT_EQ(w.InputWindows().CircularSection(), nullptr) << "the circular section window closes";
  EXPECT_FALSE(Action("actCircular")->isEnabled());
  EXPECT_TRUE(Action("actNoncircular")->isEnabled());
  // The usual Ctrl+N, Ctrl+O and Ctrl+S shortcuts.
  EXPECT_EQ(Action("actNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(Action("actOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(Action("actSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  // Tool-bar hints.
  QStringList hints;
  // Separators have no tooltip, so they are skipped. The list below follows the tool bar's order
  // from left to right.
  for (QAction* button : w.ToolBar()->actions()) {
    if (!button->isSeparator()) hints.append(button->toolTip());
  }
  EXPECT_EQ(hints, (QStringList{"New File", "Open File", "Save File", "Title", "Computational Method",
                                "Pile Material", "Circular Section", "Non-Circular", "Soil layer Data",
                                "Run Data File", "View Output", "View Soil Profile", "Total Capacity",
                                "Combined Plot", "t-z Curves", "Load vs. Settlement"}));
}

// ---------------------------------------------------------------------------------------------------
// Drag and drop, editor, help, about

TEST_F(MainWindowTest, DroppedProjectFileIsOpened) {
  // Drops a project file onto the main window by sending the drag-enter and drop events a real
  // drag would send.
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path(), QStringLiteral("dropped"));
  TMainForm& w = MakeWindow();
  const auto drop = [&w](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    // The drag has to be accepted on entry, or a real drop would never be delivered.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  };
  // A file that is not a project: the drop leaves the new project in place.
  drop(Path("settings.ini"));  // not a project file: nothing happens
  EXPECT_EQ(w.Project().Data.FileName, kNewProjectFileName);
  drop(file);
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Dropped"));
  // A dropped project is added to the recent list like any opened one.
  EXPECT_EQ(w.Settings().Recent.Entries().first(), file);
}

TEST_F(MainWindowTest, EditorCommandsUseTheDefaultApplicationOrTheEditor) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.UpdateCommands();
  // Before a run, only the input text can be edited; View Output stays enabled.
  EXPECT_TRUE(Action("actEditInput")->isEnabled());
  EXPECT_FALSE(Action("actEditOutput")->isEnabled());  // not run yet
  EXPECT_FALSE(Action("actEditNotes")->isEnabled());
  EXPECT_FALSE(Action("actEditWave")->isEnabled());
  EXPECT_TRUE(Action("actViewOutput")->isEnabled());

  // With no editor set, the project file goes to OpenUrl as a file URL.
  w.EditInputText();
  ASSERT_EQ(shell.urls.size(), 1u);
  EXPECT_EQ(shell.urls[0], QUrl::fromLocalFile(file));

  // An editor path with a space in it is passed as the program. The file goes as the single
  // argument, with no splitting on spaces.
  w.SetEditorCommand(QStringLiteral("/opt/editors/my edit"));
  // The editor is stored in the settings under this key.
  EXPECT_EQ(settings->value(QStringLiteral("2015.7.4/Word Processor")).toString(),
            QStringLiteral("/opt/editors/my edit"));
  w.EditInputText();
  ASSERT_EQ(shell.programs.size(), 1u);
  EXPECT_EQ(shell.programs[0], QStringLiteral("/opt/editors/my edit"));
  EXPECT_EQ(shell.arguments_[0], QStringList{file});

  // An editor that cannot be started is named, with where to set another.
  shell.succeed = false;
  w.EditInputText();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], QStringLiteral("An error occurred in running the Word Processor:\n/opt/editors/my edit\n"
                                              "The text editor is set in Options > Control Options."));

  // View Output before any run says so instead of starting the editor on nothing.
  const std::size_t started = shell.programs.size();
  w.EditOutputText();
  EXPECT_TRUE(messages.Shown(QLatin1String(kNoOutputMessage)));
  EXPECT_EQ(shell.programs.size(), started);

  // Without an editor and without a default application, the file is shown inside the program.
  w.SetEditorCommand(QString());
  w.EditInputText();
  auto* shown = qobject_cast<TDocumentWindow*>(w.MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Path(), QFileInfo(file).absoluteFilePath());
  EXPECT_TRUE(shown->Browser()->toPlainText().startsWith(QStringLiteral("24-in open-ended pipe pile")));
}

// The report is read inside the program and checked: read-only, fixed pitch, printed to PDF and
// saved under another name.
TEST_F(MainWindowTest, ReportIsReadInsideTheProgramWithPrintAndSaveAs) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.RunCommand();
  // The number of child windows after the run; the report window must add exactly one.
  const int children = static_cast<int>(w.MdiArea()->subWindowList().size());
  Action("actViewOutput")->trigger();
  EXPECT_TRUE(shell.urls.empty()) << "no outside viewer is needed";
  auto* report = qobject_cast<TDocumentWindow*>(w.MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->windowTitle(), QStringLiteral("pipe-clay-sand.tv7o"));
  EXPECT_TRUE(report->Browser()->isReadOnly());
  EXPECT_TRUE(QFontInfo(report->Browser()->font()).fixedPitch());
  EXPECT_TRUE(report->Browser()->toPlainText().contains(QStringLiteral("INPUT INFORMATION")));
  // The same command brings the same window forward.
  Action("actEditOutput")->trigger();
  EXPECT_EQ(static_cast<int>(w.MdiArea()->subWindowList().size()), children + 1);

  // Printing to a high-resolution PDF file; the size check only shows that pages were written.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("report.pdf"));
  report->PrintTo(printer);
  EXPECT_GT(QFileInfo(Path("report.pdf")).size(), 1000);

  // The save path callback answers copy.txt, so Save As writes there without a dialog. The copy
  // must equal the report byte for byte.
  report->SetAskSavePath([this](const QString&) { return Path("copy.txt"); });
  QTest::mouseClick(report->SaveAsButton(), Qt::LeftButton);
  QFile original(Path("pipe-clay-sand.tv7o")), copy(Path("copy.txt"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), original.readAll());
}

// Both help commands open Markdown files from the docs folder in document windows, not in an
// outside viewer.
TEST_F(MainWindowTest, HelpShowsTheManualsRenderedInsideTheProgram) {
  TMainForm& w = MakeWindow();
  w.HelpContents();
  auto* manual = qobject_cast<TDocumentWindow*>(w.MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(manual->Path().endsWith(QStringLiteral("/manual.md")));
  EXPECT_EQ(manual->Kind(), TDocumentKind::Markdown);
  // Rendered: the first block is the title as a heading, without its Markdown marks.
  const QTextBlock title = manual->Browser()->document()->firstBlock();
  EXPECT_EQ(title.text(), QStringLiteral("TORVA user's manual"));
  EXPECT_EQ(title.blockFormat().headingLevel(), 1);
  w.HelpTechnicalManual();
  auto* methods = qobject_cast<TDocumentWindow*>(w.MdiArea()->activeSubWindow()->widget());
  ASSERT_NE(methods, nullptr);
  EXPECT_TRUE(methods->Path().endsWith(QStringLiteral("/methods.md")));
  EXPECT_TRUE(shell.urls.empty());

  // A docs folder without the manuals: the command reports the missing document by name.
  TMainFormOptions options = Options();
  options.DocsFolder = dir.path();
  TMainForm& nowhere = MakeWindow(options);
  nowhere.HelpUsersManual();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("The document manual.md was not found in ")));
}

TEST_F(MainWindowTest, AboutBox) {
  // Today's date is passed in, so the "today" text can be checked against a fixed date. The
  // release date shown is the program's own, formatted in the system locale's short format.
  TAboutBox box(nullptr, QDate(2024, 3, 5));
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About TORVA"));
  QStringList texts;
  for (QLabel* label : box.findChildren<QLabel*>()) texts.append(label->text());
  for (const char* expected : {"TORVA", "Version 2015.7.4 - Offshore", "Today's Date:", "Current Release Date:",
                               "A program for analyzing the axial capacity and short-term settlement of driven "
                               "piles under axial loading."}) {
    EXPECT_TRUE(texts.contains(QLatin1String(expected))) << expected;
  }
  EXPECT_EQ(box.ReleaseText(), QLocale::system().toString(QDate(2016, 8, 18), QLocale::ShortFormat));
  EXPECT_EQ(box.TodayText(), QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat));
  box.adjustSize();
  // Sized to its contents and saved as a screenshot, for a look by eye.
  box.grab().save(ScreenshotFolder() + QStringLiteral("/main_about_box.png"));

  TMainForm& w = MakeWindow();
  // The About command shows the box modally. accept() then closes it so the test can end.
  w.ShowAbout();
  EXPECT_TRUE(w.AboutBox()->isVisible());
  EXPECT_TRUE(w.AboutBox()->isModal());
  w.AboutBox()->accept();
}

// ---------------------------------------------------------------------------------------------------
// The analysis run

std::vector<std::string> CurveNames(const TGraphPlot& plot) {
  std::vector<std::string> names;
  for (int i = 0; i < plot.Data().CurveCount(); ++i) names.push_back(plot.Data().DisplayName(i));
  return names;
}

// A full analysis through the engine library: the files written, the plot commands enabled, the
// curves loaded, a second run closing the plot windows, and results reloaded or dropped when a
// project is reopened.
TEST_F(MainWindowTest, RunLoadsTheResultsAndEnablesTheGraphics) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.UpdateCommands();
  // Before the run every plot command is disabled.
  for (int i = 0; i < kResultPlotCount; ++i) EXPECT_FALSE(PlotAction(static_cast<TResultPlotId>(i))->isEnabled());

  w.RunCommand();
  ProcessDeferredDeletes();

  EXPECT_EQ(messages.shown, std::vector<QString>{QLatin1String(kCompletedMessage)});
  EXPECT_TRUE(w.ResultsLoaded());
  // The run leaves no names.dat in the engine library's folder.
  EXPECT_FALSE(QFileInfo::exists(QDir(QFileInfo(w.EngineLibrary()).absolutePath()).filePath("names.dat")));
  // The report (.tv7o) and the .gwi file are written beside the project file.
  EXPECT_TRUE(QFileInfo::exists(Path("pipe-clay-sand.tv7o")));
  EXPECT_TRUE(QFileInfo::exists(Path("pipe-clay-sand.gwi")));
  for (TResultPlotId id : {TResultPlotId::USkin, TResultPlotId::Skin, TResultPlotId::Tip, TResultPlotId::Total,
                           TResultPlotId::Load, TResultPlotId::Combine, TResultPlotId::Axial, TResultPlotId::Qw,
                           TResultPlotId::TzCurves}) {
    EXPECT_TRUE(PlotAction(id)->isEnabled()) << ResultPlotName(id);
  }
  // No extra t-z depths in this project.
  EXPECT_FALSE(PlotAction(TResultPlotId::ExtraTz)->isEnabled());
  // A run enables Edit Output and Edit Wave.
  EXPECT_TRUE(Action("actEditOutput")->isEnabled());
  EXPECT_TRUE(Action("actEditWave")->isEnabled());

  // FHWA, USACE, Lambda and API selected, API the design method.
  const std::vector<std::string> methods = {"FHWA", "USACE", "Lambda", "API"};
  // The total plot has one curve per selected method, in this order.
  EXPECT_EQ(CurveNames(w.ResultPlot(TResultPlotId::Total)), methods);
  EXPECT_EQ(CurveNames(w.ResultPlot(TResultPlotId::Axial)),
            std::vector<std::string>{"Load vs settlement at the pile head (API)"});
  EXPECT_EQ(CurveNames(w.ResultPlot(TResultPlotId::Combine)),
            (std::vector<std::string>{"Skin Friction", "Tip Resistance", "Total Capacity"}));
  const TPlotData& total = w.ResultPlot(TResultPlotId::Total).Data();
  EXPECT_EQ(total.XAxisCaption(), "Total Capacity (kips)");
  EXPECT_EQ(total.YAxisCaption(), "Depth (ft)");
  EXPECT_EQ(total.LayerCount(), 5);
  // The combined plot's total is the design method's total.
  const TPlotData& combined = w.ResultPlot(TResultPlotId::Combine).Data();
  ASSERT_EQ(combined.PointCount(), total.PointCount());
  const int last = total.PointCount() - 1;
  EXPECT_EQ(combined.Point(2, last).x, total.Point(3, last).x);
  EXPECT_GT(total.Point(3, last).x, 0);
  // The project keeps the number of result points that the plots hold.
  EXPECT_EQ(w.Project().Data.ResultPointCount, total.PointCount());

  // A Graphics command opens the plot in a child window titled with the plot's caption.
  w.ShowPlot(TResultPlotId::Total);
  TPlotForm* form = w.ResultPlot(TResultPlotId::Total).Window();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Total Capacity vs Depth"));
  // Asking for the total plot again gives the window already open, so there is still exactly one
  // child window.
  EXPECT_EQ(w.MdiArea()->subWindowList().size(), 1);

  // The output goes to the editor the user has set.
  w.SetEditorCommand(QStringLiteral("gedit"));
  w.EditOutputText();
  ASSERT_FALSE(shell.programs.empty());
  // The report path, not the project path, goes to the configured editor.
  EXPECT_EQ(shell.arguments_.back(), QStringList{Path("pipe-clay-sand.tv7o")});

  // A second run closes the plot windows before the new results come in.
  messages.shown.clear();
  w.RunCommand();
  ProcessDeferredDeletes();
  // The flush lets the closed plot windows be deleted before the list is checked.
  EXPECT_TRUE(w.MdiArea()->subWindowList().isEmpty());
  EXPECT_FALSE(w.ResultPlot(TResultPlotId::Total).WindowExists());

  // Reopening the project loads its results again without a run.
  w.NewCommand();
  w.UpdateCommands();
  EXPECT_FALSE(w.ResultsLoaded());
  EXPECT_FALSE(PlotAction(TResultPlotId::Total)->isEnabled());
  w.OpenFile(file, 1);
  EXPECT_TRUE(w.ResultsLoaded());
  EXPECT_TRUE(PlotAction(TResultPlotId::Total)->isEnabled());

  // A plot data file that does not belong to the project (another method selection) is passed over
  // without a word.
  const QString other = CopyExample(QStringLiteral("offshore-cpt"), dir.path());
  ASSERT_TRUE(QFile::copy(Path("pipe-clay-sand.tv7p"), Path("offshore-cpt.tv7p")));
  messages.shown.clear();
  w.OpenFile(other, 1);
  EXPECT_FALSE(w.ResultsLoaded());
  EXPECT_FALSE(PlotAction(TResultPlotId::Total)->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
  w.OpenFile(file, 1);

  // Without its plot data file the results are gone.
  ASSERT_TRUE(QFile::remove(Path("pipe-clay-sand.tv7p")));
  w.UpdateCommands();
  EXPECT_FALSE(PlotAction(TResultPlotId::Total)->isEnabled());
  EXPECT_FALSE(PlotAction(TResultPlotId::Combine)->isEnabled());
}

// The project file edited on disk (say with Edit Input Text) after it was opened: Run Analysis and Save
// ask before writing over it, and do what the answer says.
struct ChangedFileCase {
  // Case name, which also becomes the test's name.
  const char* what;
  // The command under test: Run Analysis when true, Save when false.
  bool run;                   // Run Analysis, else Save
  // The answer scripted for the one changed-file question.
  TChangedFileAnswer answer;
  // Title expected in the project afterwards, and in the file unless the answer was Cancel.
  const char* titleAfter;     // the project's title, also in the file
  // The engine ran: results are loaded and a report exists.
  bool ran;
};

// Lets Google Test print a case as its name.
void PrintTo(const ChangedFileCase& c, std::ostream* os) { *os << c.what; }

class ChangedOnDisk : public MainWindowTest, public testing::WithParamInterface<ChangedFileCase> {};

// The file is changed on disk after it was opened, while the project has its own unsaved edit.
// Then Run or Save is given and the scripted answer decides which version wins.
TEST_P(ChangedOnDisk, AsksBeforeWritingOverTheFile) {
  const ChangedFileCase& c = GetParam();
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.Project().Data.Title = "changed in the program";
  w.Project().MarkModified();
  {
    // The title is the file's first line.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    in.close();
    // Trace: everything before the first '\r', the title line, is replaced by "changed on disk".
    // The '\r' and the rest of the file are kept.
    text = "changed on disk" + text.mid(text.indexOf('\r'));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
  }
  messages.changedFileAnswers = {c.answer};
  if (c.run) {
    w.RunCommand();
  } else {
    w.SaveCommand();
  }
  ProcessDeferredDeletes();

  // Exactly one question, naming the file between the changed-file text and the question.
  ASSERT_EQ(messages.changedFilePrompts.size(), 1u);
  EXPECT_EQ(messages.changedFilePrompts[0], QLatin1String(kChangedFileMessage) + QLatin1Char('\n') + file +
                                                QLatin1Char('\n') + QLatin1String(kChangedFileQuestion));
  EXPECT_EQ(w.Project().Data.Title, c.titleAfter);
  TProject reread;
  ASSERT_TRUE(LoadProject(reread, fs::path(file.toStdString()), 1).Ok);
  // After Cancel the file keeps its on-disk title. After Reload or Overwrite, file and project
  // agree on `titleAfter`.
  EXPECT_EQ(reread.Data.Title, c.answer == TChangedFileAnswer::Cancel ? "changed on disk" : c.titleAfter);
  // The project stays modified only after Cancel.
  EXPECT_EQ(w.IsModified(), c.answer == TChangedFileAnswer::Cancel);
  EXPECT_EQ(w.ResultsLoaded(), c.ran);
  QFile report(Path("pipe-clay-sand.tv7o"));
  EXPECT_EQ(report.exists(), c.ran);
  if (c.ran) {
    // The engine read the version the answer chose.
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    // The report contains the title of the version that was run, which shows which file the engine
    // read.
    EXPECT_TRUE(report.readAll().contains(c.titleAfter));
  }
  // Once answered, the file is the project's again: a second save asks nothing.
  if (c.answer != TChangedFileAnswer::Cancel) {
    // A second Save must succeed with no answer left in the script, so any further question would
    // fail the test.
    EXPECT_TRUE(w.SaveCommand());
  }
}

// Test names are taken from `what`. Google Test accepts only letters, digits and underscores
// there, which is why these names have no spaces.
INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDisk, testing::Values(
    ChangedFileCase{"RunReload", true, TChangedFileAnswer::Reload, "changed on disk", true},
    ChangedFileCase{"RunOverwrite", true, TChangedFileAnswer::Overwrite, "changed in the program", true},
    ChangedFileCase{"RunCancel", true, TChangedFileAnswer::Cancel, "changed in the program", false},
    ChangedFileCase{"SaveReload", false, TChangedFileAnswer::Reload, "changed on disk", false},
    ChangedFileCase{"SaveOverwrite", false, TChangedFileAnswer::Overwrite, "changed in the program", false}),
    [](const testing::TestParamInfo<ChangedFileCase>& info) { return std::string(info.param.what); });

// The CPT data file edited on disk after the project was opened: Save asks the same question, naming
// that file, and Cancel leaves the edit in place.
TEST_F(MainWindowTest, AChangedCptFileIsNamedBeforeItIsWrittenOver) {
  // The CPT file beside the project is edited on disk. Save's question names that file, and Cancel
  // leaves the edit in place.
  const QString file = CopyExample(QStringLiteral("offshore-cpt"), dir.path());
  const QString cpt = Path("offshore-cpt.cpt");
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.Project().Data.Title = "changed in the program";
  w.Project().MarkModified();
  {
    QFile out(cpt);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // New contents for the CPT file, written before Save so they can be compared byte for byte
    // afterwards.
    out.write(" 1 1\r\n  1.0E+00  5.0E+02\r\n");
  }
  messages.changedFileAnswers = {TChangedFileAnswer::Cancel};
  // Cancel makes Save return false without writing.
  EXPECT_FALSE(w.SaveCommand());
  ASSERT_EQ(messages.changedFilePrompts.size(), 1u);
  EXPECT_EQ(messages.changedFilePrompts[0], QLatin1String(kChangedCptFileMessage) + QLatin1Char('\n') + cpt +
                                                QLatin1Char('\n') + QLatin1String(kChangedFileQuestion));
  QFile in(cpt);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), QByteArray(" 1 1\r\n  1.0E+00  5.0E+02\r\n"));
}

// A run in tension: the tip commands are disabled, the combined and load-settlement plots are
// retitled, and the project is saved before the run.
TEST_F(MainWindowTest, TensionRunRetitlesAndDisablesTheTipCommands) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path(), QStringLiteral("uplift"));
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.Project().Data.LoadDirection = LoadDirection::Tension;
  w.Project().MarkModified();
  w.RunCommand();
  ProcessDeferredDeletes();
  // On failure the last message shown explains why no results were loaded.
  ASSERT_TRUE(w.ResultsLoaded()) << (messages.shown.empty() ? "" : messages.shown.back().toStdString());

  EXPECT_FALSE(PlotAction(TResultPlotId::Tip)->isEnabled());
  EXPECT_FALSE(PlotAction(TResultPlotId::Qw)->isEnabled());
  for (TResultPlotId id : {TResultPlotId::Total, TResultPlotId::Combine, TResultPlotId::Axial,
                           TResultPlotId::TzCurves, TResultPlotId::Load}) {
    EXPECT_TRUE(PlotAction(id)->isEnabled()) << ResultPlotName(id);
  }
  // In tension, the combined plot's second curve is the pile's self weight.
  EXPECT_EQ(w.ResultPlot(TResultPlotId::Combine).Data().DisplayName(1), "Self Weight");
  EXPECT_EQ(w.ResultPlot(TResultPlotId::Axial).Data().YAxisCaption(), "Uplift, in.");
  // The load-settlement plot's x axis is expected not to be on top.
  EXPECT_FALSE(w.ResultPlot(TResultPlotId::Axial).Data().XOnTop);
  // The run saved the project first.
  TProject reread;
  LoadProject(reread, fs::path(file.toStdString()), 1);
  EXPECT_EQ(reread.Data.LoadDirection, LoadDirection::Tension);
}

// An unnamed project: Run asks Save As, and the empty answer ends the command with no message and
// no results.
TEST_F(MainWindowTest, RunOfAnUnnamedProjectEndsSilentlyWhenSaveAsIsCancelled) {
  TMainForm& w = MakeWindow();
  w.RunCommand();
  EXPECT_EQ(dialogs.saveTitles.size(), 1u);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(w.ResultsLoaded());
}

// A first window runs with the real library so results exist. A second window then names a library
// path that does not exist.
TEST_F(MainWindowTest, RunWithoutTheEngineLibrarySaysWhyAndKeepsTheEarlierResults) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  MakeWindow().OpenFile(file, 1);
  window->RunCommand();
  ASSERT_TRUE(window->ResultsLoaded());
  messages.shown.clear();

  const QString library = Path("missing/libTORVA2015_DLL.so");
  TMainForm& w = MakeWindow(Options(library));
  w.OpenFile(file, 1);
  w.RunCommand();
  // The message joins the initialisation failure text and the loader's reason with the library's
  // path.
  EXPECT_EQ(messages.shown, std::vector<QString>{QLatin1String(kInitializeFailedMessage) +
                                                 QStringLiteral("\nLibrary could not be located: ") + library});
  // The engine never started: the results of the earlier run are still there to look at.
  EXPECT_TRUE(w.ResultsLoaded());
  // The plot data file from the first run is still there, so the reopened project has its results.
  EXPECT_TRUE(QFileInfo::exists(Path("pipe-clay-sand.tv7p")));
  w.UpdateCommands();
  EXPECT_TRUE(PlotAction(TResultPlotId::Total)->isEnabled());
}

// A zero modulus fails the checks before the engine is called. There is one message, led by the
// modulus text, and no report.
TEST_F(MainWindowTest, RunRefusedByTheChecksDoesNotCallTheEngine) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  w.Project().Data.ElasticModulus = 0;
  w.Project().MarkModified();
  w.RunCommand();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Modulus of Elasticity should be greater than zero.")));
  EXPECT_FALSE(QFileInfo::exists(Path("pipe-clay-sand.tv7o")));
}

// An increment that does not divide the embedded length: Run asks Ok/Cancel first, and the answer
// decides whether the run goes on.
TEST_F(MainWindowTest, RunAsksFirstWhenTheIncrementLeavesTheGridShortOfTheTip) {
  const QString file = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(file, 1);
  // 80 ft embedded at 0.7 ft: 114 whole increments reach 79.80 ft.
  w.Project().Data.IncrementLength = 0.7L;
  w.Project().MarkModified();

  messages.proceedAnswers = {false};
  w.RunCommand();
  ASSERT_EQ(messages.proceedPrompts.size(), 1u);
  // Trace: 80 / 0.7 is 114.29, so 114 whole increments reach 79.80 ft. 80 / 115 gives 0.695652 and
  // 80 / 114 gives 0.7017544, the two increments the question offers.
  EXPECT_TRUE(messages.proceedPrompts[0].contains(QStringLiteral("a pile tip at 79.80 ft.")));
  EXPECT_TRUE(messages.proceedPrompts[0].contains(QStringLiteral("An increment of 0.695652 ft or 0.7017544 ft")));
  // Cancelled: nothing saved, nothing run.
  EXPECT_FALSE(QFileInfo::exists(Path("pipe-clay-sand.tv7o")));
  // The refused run left the project unsaved and wrote no report.
  EXPECT_TRUE(w.IsModified());

  messages.proceedAnswers = {true};
  w.RunCommand();
  EXPECT_EQ(messages.proceedPrompts.size(), 2u);
  EXPECT_TRUE(w.ResultsLoaded());
  EXPECT_TRUE(QFileInfo::exists(Path("pipe-clay-sand.tv7o")));
  const TPlotData& total = w.ResultPlot(TResultPlotId::Total).Data();
  // After Ok, the deepest point of the first total curve is 114 × 0.7 = 79.8 ft, not 80.
  EXPECT_NEAR(total.Curve(0).Points.back().y, 114 * 0.7, 1e-6);
}

// The real message box class: AskProceed blocks in a modal box, so a timer polls every 5 ms until
// the box is active. It then reads the buttons and clicks Ok or Cancel.
TEST_F(MainWindowTest, AskProceedIsAnOkCancelQuestion) {
  TMessageBoxWindowMessages boxes(nullptr);
  for (const bool ok : {true, false}) {
    QMessageBox::StandardButtons buttons;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Before the box is up, the timer fires with no modal widget and tries again.
      if (box == nullptr) return;
      poll.stop();
      buttons = box->standardButtons();
      // The screenshot is taken only on the Ok pass, so the file is written once.
      if (ok) box->grab().save(ScreenshotFolder() + QStringLiteral("/main_tip_depth_question.png"));
      box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
    poll.start(5);
    TProgramData d;
    d.TotalLength = 80;
    d.IncrementLength = 0.7L;
    // TipDepthQuestion gives the question for 80 ft at 0.7 ft. It is dereferenced, so a question
    // is expected for these numbers.
    EXPECT_EQ(boxes.AskProceed(*TipDepthQuestion(d)), ok);
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  }
}

// With a maximised child window, the caption adds the child's caption in brackets. Changing
// projects must keep the project part current and must not restore a caption from closed windows.
TEST_F(MainWindowTest, CaptionStaysTheProjectsWhileChildWindowsAreMaximised) {
  const QString first = CopyExample(QStringLiteral("pipe-clay-sand"), dir.path());
  const QString second = CopyExample(QStringLiteral("timber-taper"), dir.path());
  TMainForm& w = MakeWindow();
  w.OpenFile(first, 1);
  w.RunCommand();
  ProcessDeferredDeletes();
  ASSERT_TRUE(w.ResultsLoaded());
  // A maximised child's caption follows the project's in brackets.
  w.ShowPlot(TResultPlotId::Total);
  w.ShowPlot(TResultPlotId::Combine);
  ProcessDeferredDeletes();
  // The caption shows the last plot opened, in brackets after the project's name.
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand - [Combine Plot]"));
  // Another project closes the plot windows, which must not bring back the caption they remembered.
  w.OpenFile(second, 1);
  ProcessDeferredDeletes();
  EXPECT_TRUE(w.MdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Timber-taper"));
  // A maximised input window and a project change under it.
  w.ShowTitleDialog();
  // parentWidget() is the child window frame holding the title window; maximising that frame is
  // what brings the bracket back.
  w.TitleDialog()->parentWidget()->showMaximized();
  ProcessDeferredDeletes();
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Timber-taper - [Project Title]"));
  // The title window stays open across the project change. The caption takes the new project's
  // name and keeps the bracket.
  w.OpenFile(first, 1);
  ProcessDeferredDeletes();
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand - [Project Title]"));
  // Back to normal size, the bracket goes.
  w.TitleDialog()->parentWidget()->showNormal();
  ProcessDeferredDeletes();
  EXPECT_EQ(Caption(w), QStringLiteral("TORVA 2015.7.4 - Offshore - Pipe-clay-sand"));
}

// ---------------------------------------------------------------------------------------------------
// Screenshots

TEST_F(MainWindowTest, Screenshots) {
  // Screenshots for a look by eye: the whole window with the title window open, four result plots
  // one by one, and the window with all four open.
  const QString folder = ScreenshotFolder();
  const QString file = CopyExample(QStringLiteral("offshore-cpt"), dir.path());
  TMainForm& w = MakeWindow();
  w.resize(1100, 760);
  w.OpenFile(file, 1);
  w.RunCommand();
  ProcessDeferredDeletes();
  ASSERT_TRUE(w.ResultsLoaded()) << (messages.shown.empty() ? "" : messages.shown.back().toStdString());
  // This example has extra t-z depths, so that plot command is enabled.
  EXPECT_TRUE(PlotAction(TResultPlotId::ExtraTz)->isEnabled());

  w.ShowTitleDialog();
  // Lets the title window lay out and paint before the window is grabbed.
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/main_window.png")));
  // The children are closed and freed, so the plot screenshots start from an empty work area.
  w.CloseChildWindows();
  ProcessDeferredDeletes();

  const std::pair<TResultPlotId, const char*> shots[] = {
      {TResultPlotId::Total, "main_plot_total_capacity.png"},
      {TResultPlotId::Combine, "main_plot_combined.png"},
      {TResultPlotId::TzCurves, "main_plot_tz_curves.png"},
      {TResultPlotId::Axial, "main_plot_load_settlement.png"},
  };
  for (const auto& [id, name] : shots) {
    w.ShowPlot(id);
    // Lets each plot window lay out before its grab.
    QCoreApplication::processEvents();
    TPlotForm* form = w.ResultPlot(id).Window();
    ASSERT_NE(form, nullptr) << name;
    EXPECT_TRUE(form->grab().save(folder + QLatin1Char('/') + QLatin1String(name))) << name;
  }
  // All four plot windows are still open for the last screenshot.
  EXPECT_EQ(w.MdiArea()->subWindowList().size(), 4);
  EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/main_window_plots.png")));
}

}  // namespace
}  // namespace torva::frontend
