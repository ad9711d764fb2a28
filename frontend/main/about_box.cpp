#include "main/about_box.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>


namespace torva::frontend {

QPixmap ProgramPixmap(int size) {
  // A pile driven through two soil layers: the program's mark, drawn so that it scales to any size.
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size / 32.0;
  p.scale(s, s);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(214, 190, 140));  // sand
  p.drawRect(QRectF(2, 10, 28, 9));
  p.setBrush(QColor(150, 120, 95));  // clay
  p.drawRect(QRectF(2, 19, 28, 11));
  p.setPen(QPen(QColor(60, 60, 60), 0.8));
  p.drawLine(QPointF(2, 10), QPointF(30, 10));
  p.setBrush(QColor(90, 110, 140));  // the pile
  p.drawRect(QRectF(13.5, 7, 5, 20));
  p.setBrush(QColor(200, 40, 40));  // the load arrow
  p.drawPolygon(QPolygonF({QPointF(16, 6), QPointF(12, 1), QPointF(20, 1)}));
  return pixmap;
}

TAboutBox::TAboutBox(QWidget* parent, QDate today) : QDialog(parent), fixedToday_(today) {
  setWindowTitle(QStringLiteral("About TORVA"));
  setModal(true);

  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramPixmap(64));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  auto* product = new QLabel(QStringLiteral("TORVA"), this);
  QFont productFont = product->font();
  productFont.setPointSizeF(productFont.pointSizeF() * 2.0);
  productFont.setBold(true);
  product->setFont(productFont);

  auto* version = new QLabel(QStringLiteral("Version ") + QLatin1String(kVersionText) + QStringLiteral(" - Offshore"),
                             this);
  QFont versionFont = version->font();
  versionFont.setBold(true);
  version->setFont(versionFont);

  auto* description = new QLabel(
      QStringLiteral("A program for analyzing the axial capacity and short-term settlement of driven piles under "
                     "axial loading."),
      this);
  description->setWordWrap(true);
  description->setMinimumWidth(320);

  today_ = new QLabel(this);
  release_ = new QLabel(this);
  auto* dates = new QGridLayout;
  dates->addWidget(new QLabel(QStringLiteral("Today's Date:"), this), 0, 0);
  dates->addWidget(today_, 0, 1);
  dates->addWidget(new QLabel(QStringLiteral("Current Release Date:"), this), 1, 0);
  dates->addWidget(release_, 1, 1);
  dates->setColumnStretch(1, 1);
  dates->setHorizontalSpacing(12);

  auto* text = new QVBoxLayout;
  text->addWidget(product);
  text->addWidget(version);
  text->addSpacing(8);
  text->addWidget(description);
  text->addSpacing(8);
  text->addLayout(dates);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addSpacing(12);
  top->addLayout(text, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  RefreshDates();
}

QString TAboutBox::TodayText() const { return today_->text(); }
QString TAboutBox::ReleaseText() const { return release_->text(); }

void TAboutBox::showEvent(QShowEvent* event) {
  RefreshDates();
  QDialog::showEvent(event);
}

void TAboutBox::RefreshDates() {
  const QLocale locale = QLocale::system();
  const QDate today = fixedToday_.isValid() ? fixedToday_ : QDate::currentDate();
  today_->setText(locale.toString(today, QLocale::ShortFormat));
  release_->setText(locale.toString(QDate(kReleaseYear, kReleaseMonth, kReleaseDay), QLocale::ShortFormat));
}

}  // namespace torva::frontend
