// The work area of the main window: the child windows (input windows, plots, documents) inside it, the
// hand-over between input windows as one becomes active after another, and the Window menu's list.
#pragma once

#include <QMdiArea>
#include <QPointer>

class QAction;
class QMenu;

namespace torva::frontend {

class TWorkArea : public QMdiArea {
  Q_OBJECT

 public:
  explicit TWorkArea(QWidget* parent = nullptr);

  // Input windows write their fields back when they lose activation and fill them when they gain it:
  // the window that was active hands over to `window` (null when none is active now).
  void HandOver(QMdiSubWindow* window);
  // Makes every open project window fill its fields again (after the project was replaced).
  void RefillProjectWindows();
  // Closes every child window (dialogs write back first), or every one but the plot windows.
  void CloseChildWindows(bool keepPlots);
  // Minimised windows in a row along the bottom of the area, left to right.
  void ArrangeIcons();
  // The child window shown maximised (the active one, else the topmost visible one); null when none.
  QMdiSubWindow* MaximisedChild() const;
  // The Window menu: `fixed` commands, then (after a separator) the child windows, the active one
  // checked; choosing one brings it forward.
  void FillWindowMenu(QMenu& menu, const QList<QAction*>& fixed);

 private:
  QPointer<QMdiSubWindow> lastActive_;
};

}  // namespace torva::frontend
