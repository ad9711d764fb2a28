#include "main/first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace torva::frontend {

namespace {

// Watches one window for its first paint event, then acts once and goes.
class TAfterFirstPaint : public QObject {
 public:
  TAfterFirstPaint(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: the rest of this paint (the child widgets, the flush to the screen) is done first.
      QMetaObject::invokeMethod(qApp, std::move(then_), Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> then) {
  window.installEventFilter(new TAfterFirstPaint(window, std::move(then)));
}

}  // namespace torva::frontend
