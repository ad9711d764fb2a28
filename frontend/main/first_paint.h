// The end point of the desktop start benchmark: "torva7 --quit-after-first-paint" ends once the main
// window has painted for the first time.
#pragma once

#include <functional>

class QWidget;

namespace torva::frontend {

// Calls `then` once, when the first paint of `window` is over (its child widgets and the flush to the
// screen included).
void AfterFirstPaint(QWidget& window, std::function<void()> then);

}  // namespace torva::frontend
