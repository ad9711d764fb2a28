// torva7: the desktop program. Starts into the main window, opening the project file named on the
// command line when there is one.
#include <QApplication>
#include <QStringList>

#include "main/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("torva7"));
  QApplication::setOrganizationName(QLatin1String(torva::frontend::kSettingsOrganization));

  torva::frontend::TMainForm window;
  window.show();
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  window.StartWith(arguments);
  return QApplication::exec();
}
