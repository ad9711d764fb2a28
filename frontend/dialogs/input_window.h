// The input windows' common ground: a child window of the main window that edits part of the project,
// writes its fields back when it loses the activation and when it closes, and stays (asking to be
// brought back) while one of its entries is refused.
#pragma once

#include <QWidget>

#include "dialogs/project_window.h"

namespace torva::frontend {

class TInputWindow : public QWidget, public IProjectWindow {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Deactivation: the window's fields go into the project (Commit); a refused entry writes nothing and
  // asks for the window to come back (returnRequested).
  void WriteToProject() override;

 signals:
  // Asked to close by its "Close" button (the main window closes the child window around it).
  void CloseRequested();
  // A refused entry keeps the window: the main window should make it the active child again.
  void returnRequested();

 protected:
  // Checks the window's entries and writes them into the project; false, with the refusal explained
  // and nothing written, when one is refused.
  virtual bool Commit() = 0;
  // Closing writes back first; a refused entry keeps the window open.
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace torva::frontend
