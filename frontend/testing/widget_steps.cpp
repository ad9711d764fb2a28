/*
 * Performs the window tests' user steps through QTest and saves screenshots under the
 * TORVA_SCREENSHOTS folder; ScreenshotPath makes that folder on each call, so a screenshot can be
 * saved first.
 */
#include "testing/widget_steps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace torva::frontend {

void Activate(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void ClickButton(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  const bool choice = qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr;
  // A radio button or check box is clicked 4 pixels from its left edge at half its height: a
  // 20-pixel-high check box gets (4, 10).
  QTest::mouseClick(button, Qt::LeftButton, {}, choice ? QPoint(4, button->height() / 2) : button->rect().center());
}

QString ScreenshotFolder() {
  const QString folder = QStringLiteral(TORVA_SCREENSHOTS);
  QDir().mkpath(folder);
  return folder;
}

QString ScreenshotPath(const QString& fileName) { return ScreenshotFolder() + QLatin1Char('/') + fileName; }

void SaveScreenshot(QWidget& widget, const QString& name) {
  EXPECT_TRUE(widget.grab().save(ScreenshotPath(name + QStringLiteral(".png")))) << name.toStdString();
}

}  // namespace torva::frontend
