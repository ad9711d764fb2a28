#include "dialogs/input_window.h"

#include <QCloseEvent>

namespace torva::frontend {

void TInputWindow::WriteToProject() {
  if (!Commit()) emit returnRequested();
}

void TInputWindow::closeEvent(QCloseEvent* event) {
  if (!Commit()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace torva::frontend
