// What the desktop program keeps the engineer waiting for: a start of torva7 as a process of its own
// until its main window has painted for the first time, and, in the main window, opening the largest
// project the engine accepts (engine/bench/largest_project.h), its run through the engine library as
// the Run command does it, and every result plot it offers opened from the Graphics menu and painted.
// Offscreen (QT_QPA_PLATFORM=offscreen unless set otherwise); a failed start, run or plot is reported
// as an error, never timed.
//
// Run by hand: build/frontend/main/desktop_benchmark --benchmark_repetitions=5
// --benchmark_report_aggregates_only=true (take the medians).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QSettings>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/largest_project.h"
#include "bench/temporary_folder.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_form.h"
#include "main/main_window.h"
#include "model/run_pipeline.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace torva::frontend;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// ---------------------------------------------------------------------------------------------------
// A start of the program

struct StartCost {
  std::string fault;     // empty when the program painted and exited with status 0
  double toPaint = 0;    // wall time from the start of the process to its "painted", s
  double toExit = 0;     // wall time from its start to its end, s
  double cpu = 0;        // user and system time of the whole process, s
  double peakRss = 0;    // its peak resident memory, MB
};

// Starts "torva7 --quit-after-first-paint" (its errors thrown away), reads its output until it says
// "painted", and waits for its end. A program that has not painted within a minute is killed.
StartCost startToFirstPaint() {
  StartCost cost;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    cost.fault = "no pipe";
    return cost;
  }
  std::vector<std::string> arguments = {TORVA_DESKTOP_PROGRAM, "--quit-after-first-paint"};
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const bool started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (!started) {
    ::close(pipe[0]);
    cost.fault = "torva7 did not start";
    return cost;
  }
  std::string output;
  const auto deadline = start + std::chrono::minutes(1);
  while (output.find("painted\n") == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd readable{pipe[0], POLLIN, 0};
    char buffer[256];
    ssize_t got = 0;
    if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) != 1 ||
        (got = ::read(pipe[0], buffer, sizeof buffer)) <= 0) {
      break;
    }
    output.append(buffer, static_cast<std::size_t>(got));
  }
  cost.toPaint = secondsSince(start);
  ::close(pipe[0]);
  const bool painted = output.find("painted\n") != std::string::npos;
  if (!painted) ::kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) {
    cost.fault = "torva7 could not be waited for";
    return cost;
  }
  cost.toExit = secondsSince(start);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  cost.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  cost.peakRss = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!painted) {
    cost.fault = "torva7 ended or was stopped before its window painted";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    cost.fault = "torva7 did not exit with status 0 after its first paint";
  }
  return cost;
}

// The time shown is the wall time from the start of the process to its first painted window; the
// processor time of the whole process (its exit included), the wall time to its end and its peak
// memory are counters beside it.
void DesktopStartToFirstPaint(benchmark::State& state) {
  double cpu = 0, toExit = 0, peakRss = 0;
  for (auto _ : state) {
    const StartCost cost = startToFirstPaint();
    if (!cost.fault.empty()) {
      state.SkipWithError(cost.fault.c_str());
      return;
    }
    state.SetIterationTime(cost.toPaint);
    cpu += cost.cpu;
    toExit += cost.toExit;
    peakRss = std::max(peakRss, cost.peakRss);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / n);
  state.counters["to_exit_ms"] = benchmark::Counter(toExit * 1e3 / n);
  state.counters["peak_rss_MB"] = benchmark::Counter(peakRss);
}
BENCHMARK(DesktopStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------------
// Open, run and every plot of the largest project

// Keeps what is shown; a question is kept too and answered No or Cancel, except that a run goes on
// when asked (the largest project's grid stops at 46.92 m of its 47 m).
class KeptMessages : public IWindowMessages {
 public:
  void Information(const std::string& text) override { shown.push_back(text); }
  void Warning(const std::string& text) override { shown.push_back(text); }
  TSaveAnswer AskSaveChanges(const std::string& text) override {
    shown.push_back(text);
    return TSaveAnswer::No;
  }
  TChangedFileAnswer AskChangedFile(const std::string& text) override {
    shown.push_back(text);
    return TChangedFileAnswer::Cancel;
  }
  // The run's question before a grid that stops short of the tip; answered, not counted as shown.
  bool AskProceed(const std::string& text) override {
    asked.push_back(text);
    return true;
  }
  std::vector<std::string> shown;
  std::vector<std::string> asked;
};

// The Open dialog that chooses `file`; Save As is cancelled.
class ChosenFile : public IFileDialogs {
 public:
  std::optional<TOpenChoice> OpenProject(QWidget*, const QString&) override { return TOpenChoice{file, 1}; }
  QString SaveProjectAs(QWidget*, const QString&, const QString&) override { return {}; }
  QString file;
};

// Nothing is started outside the program.
class NoShell : public ISystemShell {
 public:
  bool OpenUrl(const QUrl&) override { return false; }
  bool StartDetached(const QString&, const QStringList&) override { return false; }
};

// Every widget of the application that has received a paint event since the last clear.
class PaintLog : public QObject {
 public:
  bool painted(const QObject* widget) const { return widgets_.count(widget) != 0; }
  void clear() { widgets_.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) widgets_.insert(watched);
    return false;
  }

 private:
  std::set<const QObject*> widgets_;
};

// Processes the events until `widget` has painted; false when it has not within ten seconds. A timer
// wakes the wait at least every 10 ms; a paint that is due is handled at once.
bool waitForPaint(const PaintLog& log, const QObject* widget) {
  QTimer wake;
  wake.start(10);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  QCoreApplication::processEvents();
  while (!log.painted(widget)) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The engine's banner on the standard output goes to /dev/null while it lives, so that the benchmark's
// own report stays readable.
class QuietOutput {
 public:
  QuietOutput() {
    std::fflush(stdout);
    saved_ = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, 1);
      ::close(null);
    }
  }
  ~QuietOutput() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      ::dup2(saved_, 1);
      ::close(saved_);
    }
  }
  QuietOutput(const QuietOutput&) = delete;
  QuietOutput& operator=(const QuietOutput&) = delete;

 private:
  int saved_ = -1;
};

void processDeferredDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The time shown is the wall time of: File > Open of a fresh copy of the project (no results yet), Run
// (which opens the total capacity plot), then every Graphics command the project enables, in menu
// order, each plot window painted before the next command. The three parts are counters beside it.
void DesktopOpenRunAndPlotLargestProject(benchmark::State& state) {
  const torva::bench::TemporaryFolder folder("torva-desktop-bench");
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  // Opening a project makes its folder the current one; the benchmark leaves as it came.
  const QString previousFolder = QDir::currentPath();
  QSettings settings(QString::fromStdString((folder.path() / "settings.ini").string()), QSettings::IniFormat);
  KeptMessages messages;
  ChosenFile dialogs;
  NoShell shell;
  TMainFormOptions options;
  options.Settings = &settings;
  options.EngineLibrary = QStringLiteral(TORVA_ENGINE_LIBRARY);
  options.Messages = &messages;
  options.FileDialogs = &dialogs;
  options.Shell = &shell;
  const QuietOutput quiet;
  PaintLog paints;
  qApp->installEventFilter(&paints);
  TMainForm window(options);
  window.resize(1100, 760);
  window.show();
  if (!waitForPaint(paints, &window)) {
    state.SkipWithError("the main window did not paint");
    qApp->removeEventFilter(&paints);
    return;
  }

  int copy = 0;
  double open = 0, run = 0, plots = 0;
  int plotCount = 0;
  for (auto _ : state) {
    // Not timed: back to a new project without windows, and a fresh copy of the project to open.
    window.CloseChildWindows();
    window.NewCommand();
    processDeferredDeletes();
    const fs::path project = folder.path() / ("copy" + std::to_string(copy++)) / "largest.tv7d";
    fs::create_directory(project.parent_path());
    std::ofstream(project, std::ios::binary) << torva::bench::largestProject();
    std::ofstream(fs::path(project).replace_extension(".cpt"), std::ios::binary) << torva::bench::largestCpt();
    dialogs.file = QString::fromStdString(project.string());
    messages.shown.clear();
    paints.clear();

    const auto start = Clock::now();
    window.OpenCommand();
    QCoreApplication::processEvents();
    const auto opened = Clock::now();
    window.RunCommand();
    QCoreApplication::processEvents();
    const auto ran = Clock::now();
    std::string fault;
    if (window.Project().Data.FileName != project.string()) {
      fault = "the project was not opened";
    } else if (!window.ResultsLoaded()) {
      fault = "the run loaded no results";
    }
    int shown = 0;
    for (const TResultPlotRow& row : kResultPlots) {
      if (!fault.empty()) break;
      auto* command = window.findChild<QAction*>(QStringLiteral("act_") + QLatin1String(row.Name));
      if (command == nullptr || !command->isEnabled()) continue;
      command->trigger();
      const TPlotForm* form = window.ResultPlot(row.Id).Window();
      if (form == nullptr || !waitForPaint(paints, form->Canvas())) {
        fault = std::string("the plot \"") + row.Caption + "\" was not shown and painted";
        break;
      }
      ++shown;
    }
    const auto end = Clock::now();
    // The run's one message: completed (with the count of the engine's warnings on this project).
    if (fault.empty() && (messages.shown.size() != 1 || messages.shown.front().rfind(kCompletedMessage, 0) != 0)) {
      fault = "unexpected message: " + (messages.shown.empty() ? std::string("none") : messages.shown.back());
    }
    if (fault.empty() && shown != window.MdiArea()->subWindowList().size()) fault = "plot windows missing";
    if (fault.empty() && shown == 0) fault = "no plot was enabled";
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    open += std::chrono::duration<double>(opened - start).count();
    run += std::chrono::duration<double>(ran - opened).count();
    plots += std::chrono::duration<double>(end - ran).count();
    plotCount = shown;
  }
  window.CloseChildWindows();
  processDeferredDeletes();
  qApp->removeEventFilter(&paints);
  QDir::setCurrent(previousFolder);
  if (state.error_occurred()) return;
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = benchmark::Counter(open * 1e3 / n);
  state.counters["run_ms"] = benchmark::Counter(run * 1e3 / n);
  state.counters["plots_ms"] = benchmark::Counter(plots * 1e3 / n);
  state.counters["plots"] = benchmark::Counter(plotCount);
}
BENCHMARK(DesktopOpenRunAndPlotLargestProject)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
