// The calculation report library torva-run loads for --pdf (report_library.h).
#include "report_library.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "graphics/calculation_report.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"

namespace {

using namespace torva::frontend;

void WriteOne(TorvaReportJob& job) {
  TProject project;
  const TFileResult read = LoadProject(project, job.Project, 1);
  if (!read.Ok) throw EReportError(read.Messages.empty() ? std::string("Cannot read ") + job.Project : read.Messages[0]);
  const TResults results = LoadResults(PlotFileName(job.Project), ResultProjectOf(project));
  WriteCalculationReport(job.Pdf, project, results, ReportInfoToday(project));
}

// Qt's notes about the environment ("XDG_RUNTIME_DIR not set") are no concern of a batch run, whose
// standard error says why a project stopped; what goes wrong with a report comes back in its job.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "torva-run: %s\n", qPrintable(text));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void TorvaWriteReports(TorvaReportJob* jobs, std::size_t count) {
  const QtMessageHandler previous = qInstallMessageHandler(QuietQt);
  // The platform is given on the command line, which outranks QT_QPA_PLATFORM.
  static char name[] = "torva-run";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  char* argv[] = {name, option, platform, nullptr};
  int argc = 3;
  QGuiApplication application(argc, argv);
  for (std::size_t i = 0; i < count; ++i) {
    TorvaReportJob& job = jobs[i];
    try {
      WriteOne(job);
    } catch (const std::exception& e) {
      job.Failed = 1;
      if (job.ErrorSize == 0) continue;
      const std::size_t n = std::min(job.ErrorSize - 1, std::strlen(e.what()));
      std::memcpy(job.Error, e.what(), n);
      job.Error[n] = '\0';
    }
  }
  qInstallMessageHandler(previous);
}
