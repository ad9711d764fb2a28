// The plot option dialogs: the graph title, legend names, listed curves and bitmap size dialogs of a
// plot window's Plot menu.
#include "graphics/plot_options.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/data_edit.h"
#include "controls/qt_text.h"
#include "graphics/graph_plot.h"

namespace torva::frontend {

// ---------------------------------------------------------------------------------------------------
// Graph title

TGraphTitleDialog::TGraphTitleDialog(TPlotData& data, QWidget* parent) : QDialog(parent), data_(data) {
  setWindowTitle(QStringLiteral("Graph Caption"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Enter Graph Caption"), this);
  title_ = new QLineEdit(ToQString(data.Title), this);
  title_->setMinimumWidth(320);
  label->setBuddy(title_);
  auto* group = new QGroupBox(QStringLiteral("Caption Location"), this);
  auto* groupLayout = new QHBoxLayout(group);
  top_ = new QRadioButton(QStringLiteral("Top"), group);
  bottom_ = new QRadioButton(QStringLiteral("Bottom"), group);
  groupLayout->addWidget(top_);
  groupLayout->addWidget(bottom_);
  (data.TitleOnTop ? top_ : bottom_)->setChecked(true);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(label);
  layout->addWidget(title_);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

void TGraphTitleDialog::done(int result) {
  data_.Title = title_->text().toStdString();
  data_.TitleOnTop = top_->isChecked();
  QDialog::done(result);
}

// ---------------------------------------------------------------------------------------------------
// Legend names

TEditLegendDialog::TEditLegendDialog(TPlotData& data, IMessages& messages, QWidget* parent)
    : QDialog(parent), data_(data), messages_(messages) {
  setWindowTitle(QStringLiteral("Legend"));
  auto* layout = new QVBoxLayout(this);
  auto* select = new QLabel(QStringLiteral("Select line to modify:"), this);
  names_ = new QListWidget(this);
  for (int i = 0; i < data.CurveCount(); ++i) names_->addItem(ToQString(data.DisplayName(i)));
  select->setBuddy(names_);
  auto* type = new QLabel(QStringLiteral("Type new legend below:"), this);
  edit_ = new QLineEdit(this);
  type->setBuddy(edit_);
  edit_->installEventFilter(this);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  ok->setAutoDefault(false);
  cancel->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addWidget(select);
  layout->addWidget(names_);
  layout->addWidget(type);
  layout->addWidget(edit_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  setMinimumSize(195, 167);

  connect(names_, &QListWidget::currentRowChanged, this, &TEditLegendDialog::Select);
  connect(names_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Select(names_->row(item)); });
  connect(edit_, &QLineEdit::returnPressed, this, &TEditLegendDialog::CommitEdit);

  // Centred on the screen.
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TEditLegendDialog::Select(int row) {
  if (row < 0 || row >= names_->count()) return;
  editedRow_ = row;
  edit_->setText(names_->item(row)->text());
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, ToQColor(CurveColour(row)));
  edit_->setPalette(palette);
}

void TEditLegendDialog::CommitEdit() {
  if (editedRow_ < 0 || editedRow_ >= names_->count()) return;
  QListWidgetItem* item = names_->item(editedRow_);
  if (edit_->text().isEmpty()) {
    messages_.Information(kLineNeedsNameMessage);
    edit_->setText(item->text());
    return;
  }
  item->setText(edit_->text());
}

bool TEditLegendDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::FocusOut) CommitEdit();
  return QDialog::eventFilter(watched, event);
}

void TEditLegendDialog::accept() {
  CommitEdit();
  for (int i = 0; i < names_->count() && i < data_.CurveCount(); ++i) {
    data_.Curve(i).Name = names_->item(i)->text().toStdString();
  }
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------
// Listed curves

std::string ActiveCurveEntry(bool listed, const std::string& name) {
  return std::string(listed ? " yes : " : " no  : ") + "   " + name;
}

TActiveCurvesDialog::TActiveCurvesDialog(TPlotData& data, QWidget* parent) : QDialog(parent), data_(data) {
  setWindowTitle(QStringLiteral("Active Curves"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select Curve to Activate/Deactivate"), this));
  auto* headings = new QHBoxLayout;
  headings->addWidget(new QLabel(QStringLiteral("Active :"), this));
  headings->addWidget(new QLabel(QStringLiteral("Curve"), this));
  headings->addStretch();
  layout->addLayout(headings);
  entries_ = new QListWidget(this);
  entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QFont fixed = entries_->font();
  fixed.setFamily(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  entries_->setFont(fixed);  // keeps " yes : " and " no  : " in one column
  for (int i = 0; i < data.CurveCount(); ++i) {
    states_.push_back(data.Curve(i).Listed);
    entries_->addItem(QString());
    ShowEntry(i);
  }
  layout->addWidget(entries_);
  auto* all = new QPushButton(QStringLiteral("Activate All"), this);
  auto* none = new QPushButton(QStringLiteral("Deactivate All"), this);
  auto* selected = new QPushButton(QStringLiteral("Activate/Deactivate Selected"), this);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  for (QPushButton* b : {all, none, selected, cancel}) b->setAutoDefault(false);
  ok->setDefault(true);
  connect(all, &QPushButton::clicked, this, [this] { SetAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(selected, &QPushButton::clicked, this, &TActiveCurvesDialog::ToggleSelected);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(entries_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Toggle(entries_->row(item)); });
  auto* changes = new QHBoxLayout;
  changes->addWidget(all);
  changes->addWidget(none);
  changes->addWidget(selected);
  layout->addLayout(changes);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

void TActiveCurvesDialog::ShowEntry(int row) {
  entries_->item(row)->setText(ToQString(ActiveCurveEntry(states_[static_cast<std::size_t>(row)], data_.DisplayName(row))));
}

void TActiveCurvesDialog::SetAll(bool listed) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    states_[i] = listed;
    ShowEntry(static_cast<int>(i));
  }
}

void TActiveCurvesDialog::Toggle(int row) {
  if (row < 0 || row >= static_cast<int>(states_.size())) return;
  states_[static_cast<std::size_t>(row)] = !states_[static_cast<std::size_t>(row)];
  ShowEntry(row);
}

void TActiveCurvesDialog::ToggleSelected() {
  for (QListWidgetItem* item : entries_->selectedItems()) Toggle(entries_->row(item));
}

void TActiveCurvesDialog::accept() {
  for (std::size_t i = 0; i < states_.size() && static_cast<int>(i) < data_.CurveCount(); ++i) {
    data_.Curve(static_cast<int>(i)).Listed = states_[i];
  }
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------
// Saved bitmaps

TPixelSize BitmapSize(double widthInches, double heightInches, int pixelsPerInch) {
  return {static_cast<int>(std::lround(std::min(widthInches * pixelsPerInch, 2e9))),
          static_cast<int>(std::lround(std::min(heightInches * pixelsPerInch, 2e9)))};
}

QImage AllocateBitmap(TPixelSize size, int pixelsPerInch) {
  constexpr int kLargestSide = 32767;  // beyond this the painter cannot address the pixels
  constexpr double kLargestBytes = 1024.0 * 1024.0 * 1024.0;
  if (size.Width <= 0 || size.Height <= 0 || size.Width > kLargestSide || size.Height > kLargestSide) return {};
  if (4.0 * size.Width * size.Height > kLargestBytes) return {};
  QImage image(size.Width, size.Height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const int dotsPerMeter = static_cast<int>(std::lround(pixelsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  return image;
}

QImage ToColourDepth(const QImage& image, TColourDepth depth) {
  switch (depth) {
    case TColourDepth::BlackAndWhite:
      return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    case TColourDepth::Colours256:
      return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    case TColourDepth::HighColour:
      return image.convertToFormat(QImage::Format_RGB16);
    case TColourDepth::TrueColour:
      return image.convertToFormat(QImage::Format_RGB888);
    case TColourDepth::Colours16: {
      // At most sixteen colours: white and every curve colour.
      QList<QRgb> table{qRgb(255, 255, 255)};
      for (const TRgb& c : kCurveColours) {
        const QRgb rgb = qRgb(c.r, c.g, c.b);
        if (!table.contains(rgb)) table.push_back(rgb);
      }
      return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    }
  }
  return image;
}

TSaveAttributesDialog::TSaveAttributesDialog(IMessages* messages, TPixelSize window, int windowPixelsPerInch,
                                             QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Save Attributes"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const auto addEntry = [&](int row, const char* caption, long double value, long double minimum, bool whole) {
    auto* label = new QLabel(this);
    auto* edit = new TDataEdit(this);
    edit->SetMessages(messages);
    edit->SetIntegerOnly(whole);
    edit->SetMinVal(minimum);
    edit->SetNumber(value);
    edit->SetEditLabel(label);
    edit->SetCaption(ToQString(caption));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
  };
  constexpr double kSmallest = 2;  // inches either way
  constexpr int kFewestPixelsPerInch = 10;
  height_ = addEntry(0, "&Height (in)", kPrintPictureHeight, kSmallest, false);
  width_ = addEntry(1, "&Width (in)", kPrintPictureWidth, kSmallest, false);
  pixels_ = addEntry(2, "&Pixels Per Inch", kPrintPicturePixelsPerInch, kFewestPixelsPerInch, true);
  layout->addLayout(grid);
  const int windowPpi = std::max(kFewestPixelsPerInch, windowPixelsPerInch);
  const auto setWindowSize = [this, window, windowPpi, kSmallest] {
    SetSize(std::max(kSmallest, static_cast<double>(window.Width) / windowPpi),
            std::max(kSmallest, static_cast<double>(window.Height) / windowPpi), windowPpi);
  };
  windowSize_ = new QPushButton(QStringLiteral("Wi&ndow Size"), this);
  printSize_ = new QPushButton(QStringLiteral("P&rint Size"), this);
  windowSize_->setAutoDefault(false);
  printSize_->setAutoDefault(false);
  connect(windowSize_, &QPushButton::clicked, this, setWindowSize);
  connect(printSize_, &QPushButton::clicked, this,
          [this] { SetSize(kPrintPictureWidth, kPrintPictureHeight, kPrintPicturePixelsPerInch); });
  auto* sizes = new QHBoxLayout;
  sizes->addWidget(windowSize_);
  sizes->addWidget(printSize_);
  layout->addLayout(sizes);
  setWindowSize();

  auto* group = new QGroupBox(QStringLiteral("Colors"), this);
  auto* groupLayout = new QVBoxLayout(group);
  colours_ = new QButtonGroup(this);
  const char* names[] = {"Black and White", "256 Colors", "High Color (16 bit)", "True Color (24 bit)", "16 Colors"};
  for (int i = 0; i < 5; ++i) {
    auto* button = new QRadioButton(ToQString(names[i]), group);
    colours_->addButton(button, i);
    groupLayout->addWidget(button);
  }
  SetColours(TColourDepth::TrueColour);
  layout->addWidget(group);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

TColourDepth TSaveAttributesDialog::Colours() const { return static_cast<TColourDepth>(colours_->checkedId()); }

void TSaveAttributesDialog::SetColours(TColourDepth depth) {
  colours_->button(static_cast<int>(depth))->setChecked(true);
}

void TSaveAttributesDialog::SetSize(double widthInches, double heightInches, int pixelsPerInch) {
  width_->SetNumber(widthInches);
  height_->SetNumber(heightInches);
  pixels_->SetNumber(pixelsPerInch);
}

void TSaveAttributesDialog::accept() {
  for (TDataEdit* edit : {height_, width_, pixels_}) {
    if (!edit->ValidateEntry()) return;
  }
  ppi_ = static_cast<int>(pixels_->Number());
  const TPixelSize size =
      BitmapSize(static_cast<double>(width_->Number()), static_cast<double>(height_->Number()), ppi_);
  bitmap_ = AllocateBitmap(size, ppi_);
  if (bitmap_.isNull()) {
    done(kOutOfMemory);
    return;
  }
  QDialog::accept();
}

}  // namespace torva::frontend
