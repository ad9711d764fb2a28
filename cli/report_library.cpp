// The calculation report library torva-run loads for --pdf (output_libraries.h).
#include <QGuiApplication>

#include <cstdio>

#include "graphics/calculation_report.h"
#include "output_job.h"

namespace {

// Qt's notes about the environment ("XDG_RUNTIME_DIR not set") are no concern of a batch run, whose
// standard error says why a project stopped; what goes wrong with a report comes back in its job.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "torva-run: %s\n", qPrintable(text));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void TorvaWriteReports(TorvaOutputJob* jobs, std::size_t count) {
  using namespace torva::frontend;
  const QtMessageHandler previous = qInstallMessageHandler(QuietQt);
  // The platform is given on the command line, which outranks QT_QPA_PLATFORM.
  static char name[] = "torva-run";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  char* argv[] = {name, option, platform, nullptr};
  int argc = 3;
  QGuiApplication application(argc, argv);
  for (std::size_t i = 0; i < count; ++i) {
    const char* pdf = jobs[i].Output;
    torva::cli::WriteOutput(jobs[i], [pdf](const TProject& project, const TResults& results) {
      WriteCalculationReport(pdf, project, results, ReportInfoToday(project));
    });
  }
  qInstallMessageHandler(previous);
}
