// For the window tests: the steps a user takes (bringing a window to the front, clicking a button) and
// the screenshots each changed window leaves in the build's screenshots folder for a person to look at.
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace torva::frontend {

// Shows `window` and makes it the active window (a fatal test failure when it does not become active).
void Activate(QWidget& window);

// Clicks `button` as the user does: a radio button or check box on its indicator (the middle of a wide
// one may lie beyond its text, where a click does nothing), any other button in its middle.
void ClickButton(QAbstractButton* button);

// The screenshots folder, made when missing.
QString ScreenshotFolder();
// The path of the file `fileName` in the screenshots folder.
QString ScreenshotPath(const QString& fileName);
// Saves what `widget` shows as "<name>.png" in the screenshots folder.
void SaveScreenshot(QWidget& widget, const QString& name);

}  // namespace torva::frontend
