/*
 * Main-window MDI area whose lastActive_ guarded pointer pairs write-back and fill: when
 * activation moves, the previous project window writes its fields before the next one fills them.
 * Activation changes must go through HandOver for this pairing to hold. The other methods walk
 * subWindowList to refill, close, lay out, find and list children.
 */
#include "main/work_area.h"

#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>

#include "dialogs/project_window.h"
#include "graphics/plot_form.h"

namespace torva::frontend {

TWorkArea::TWorkArea(QWidget* parent) : QMdiArea(parent) {
  setObjectName(QStringLiteral("MdiArea"));
  setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  setBackground(QColor(128, 128, 128));
}

void TWorkArea::HandOver(QMdiSubWindow* window) {
  // Reactivating the same window neither writes back nor refills.
  if (lastActive_ && lastActive_ != window) {
    if (auto* previous = dynamic_cast<IProjectWindow*>(lastActive_->widget())) previous->WriteToProject();
  }
  if (window != nullptr && window != lastActive_) {
    if (auto* next = dynamic_cast<IProjectWindow*>(window->widget())) next->FillFromProject();
  }
  // Kept even when null, so the next hand-over has nothing to write back.
  lastActive_ = window;
}

void TWorkArea::RefillProjectWindows() {
  for (QMdiSubWindow* child : subWindowList()) {
    if (auto* window = dynamic_cast<IProjectWindow*>(child->widget())) window->FillFromProject();
  }
}

void TWorkArea::CloseChildWindows(bool keepPlots) {
  if (!keepPlots) {
    closeAllSubWindows();
    return;
  }
  for (QMdiSubWindow* child : subWindowList()) {
    // Only windows whose widget is not a TPlotForm are closed.
    if (qobject_cast<TPlotForm*>(child->widget()) == nullptr) child->close();
  }
}

void TWorkArea::ArrangeIcons() {
  int x = 0;
  const int bottom = viewport()->height();
  for (QMdiSubWindow* child : subWindowList()) {
    if (!child->isMinimized()) continue;
    const QSize size = child->size();
    // Two minimised windows 160 wide in a 400-high viewport go to x 0 and 160, bottom edges on the
    // viewport's.
    child->move(x, bottom - size.height());
    x += size.width();
  }
}

QMdiSubWindow* TWorkArea::MaximisedChild() const {
  QMdiSubWindow* shown = activeSubWindow();
  if (shown != nullptr && shown->isMaximized()) return shown;
  shown = nullptr;
  // Stacking order runs bottom to top, so the last match kept is the topmost.
  for (QMdiSubWindow* child : subWindowList(QMdiArea::StackingOrder)) {
    if (child->isMaximized() && child->isVisible()) shown = child;
  }
  return shown;
}

void TWorkArea::FillWindowMenu(QMenu& menu, const QList<QAction*>& fixed) {
  menu.clear();
  menu.addActions(fixed);
  const QList<QMdiSubWindow*> children = subWindowList();
  menu.addSeparator()->setVisible(!children.isEmpty());
  constexpr int kListedWindows = 50;
  for (int i = 0; i < std::min<qsizetype>(children.size(), kListedWindows); ++i) {
    QMdiSubWindow* child = children.at(i);
    QString text = child->windowTitle();
    // Doubled so a title's & shows literally instead of marking a shortcut.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* item = menu.addAction(text);
    item->setCheckable(true);
    item->setChecked(child == activeSubWindow());
    // The guarded pointer lets an entry whose window closed after the menu was built do nothing.
    connect(item, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
      if (!child) return;
      if (child->isMinimized()) child->showNormal();
      setActiveSubWindow(child);
    });
  }
}

}  // namespace torva::frontend
