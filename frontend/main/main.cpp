// torva7: the desktop program. Starts into the main window, opening the project file named on the
// command line when there is one. "torva7 --version" prints the version and the engine library a run
// would load, and exits: a check of an installation.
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
  TMainForm window;
  window.show();
  window.StartWith(arguments);
  return QApplication::exec();
}
