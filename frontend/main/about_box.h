// The about box: product, version, what the program does, today's date and the release date.
#pragma once

#include <QDate>
#include <QDialog>
#include <QPixmap>

class QLabel;

namespace torva::frontend {

inline constexpr const char* kVersionText = "2015.7.4";
// Release date of this version.
inline constexpr int kReleaseYear = 2016;
inline constexpr int kReleaseMonth = 8;
inline constexpr int kReleaseDay = 18;

// The program's mark (a pile driven through two soil layers) at size x size pixels: the about box's
// picture and the main window's icon.
QPixmap ProgramPixmap(int size);

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // `today` is shown as today's date; a null date shows the date of the moment the box is shown.
  explicit TAboutBox(QWidget* parent = nullptr, QDate today = {});

  // The date texts shown (in the user's short date format).
  QString TodayText() const;
  QString ReleaseText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshDates();

  QDate fixedToday_;
  QLabel* today_ = nullptr;
  QLabel* release_ = nullptr;
};

}  // namespace torva::frontend
