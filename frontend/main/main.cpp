// torva7: the desktop program. Starts into the main window, opening the project file named on the
// command line when there is one. "torva7 --version" prints the version and the engine library a run
// would load, and exits: a check of an installation. "torva7 --quit-after-first-paint [project]"
// writes "painted" and ends (status 0) as soon as its window has painted for the first time: what the
// desktop benchmark (main/desktop_benchmark.cpp) times of a start.
#include <QApplication>
#include <QStringList>

#include <iostream>

#include "main/about_box.h"
#include "main/main_window.h"
#include "model/run_pipeline.h"

int main(int argc, char** argv) {
  using namespace torva::frontend;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("torva7"));
  QApplication::setOrganizationName(QLatin1String(kSettingsOrganization));

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  const QString first = arguments.value(0);
  if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
    std::cout << "torva7 " << kVersionText << "\nengine library " << EngineLibraryFor(ProgramFolder()).string() << '\n';
    return 0;
  }
  const bool quitAfterFirstPaint = arguments.removeAll(QStringLiteral("--quit-after-first-paint")) > 0;
  TMainForm window;
  if (quitAfterFirstPaint) {
    AfterFirstPaint(window, [] {
      std::cout << "painted" << std::endl;
      QCoreApplication::exit(0);  // no close: nothing is asked, and the settings stay as they are
    });
  }
  window.show();
  window.StartWith(arguments);
  return QApplication::exec();
}
