#include "dialogs/cpt_data_dialog.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "controls/data_edit.h"
#include "controls/evaluator.h"
#include "controls/qt_text.h"
#include "dialogs/cpt_import_dialog.h"
#include "dialogs/record_boxes.h"
#include "field_cpt.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_form.h"
#include "model/program_data.h"

namespace torva::frontend {

namespace {

constexpr std::array<TCptView, 3> kViews = {TCptView::Qc, TCptView::Spt, TCptView::Su};
constexpr std::array<const char*, 3> kViewCaptions = {" Graphics Button - Qc versus depth",
                                                      " Graphics Button - Converted SPT versus depth",
                                                      " Graphics Button - Converted Su versus depth"};

// The box's value, none while its text is not a valid expression.
std::optional<long double> ValueOf(const TDataEdit* box) {
  try {
    return box->Number();
  } catch (const ETorvaError&) {
    return std::nullopt;
  }
}

// A count box's value as the count it stands for.
int CountOf(const TDataEdit* box) { return static_cast<int>(RoundHalfEven(box->Number())); }

// The items of the record's unit system, in the order of the unit system numbers.
constexpr std::array<const char*, 2> kRecordUnitItems = {"English: depth in ft, Qc \u00D7 Ua in ksf",
                                                         "S.I.: depth in m, Qc \u00D7 Ua in kPa"};

UnitSystem UnitsOf(const QComboBox* box) { return box->currentIndex() == 1 ? UnitSystem::SI : UnitSystem::English; }
int ItemOf(UnitSystem units) { return units == UnitSystem::SI ? 1 : 0; }

// Ua as the project keeps it, in double precision: the record is read with the factor that is saved, so
// that reading it again after the project is reopened gives the same points.
double KeptUa(long double ua) { return static_cast<double>(ua); }

// A note under a box, in the box's column.
QLabel* Note(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

TCptDataWindow::TCptDataWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TInputWindow(parent), project_(project), messages_(messages) {
  setWindowTitle(QStringLiteral("Data of Cone Penetration Test"));

  auto* fileLabel = new QLabel(QStringLiteral("Name of file for input cone data"), this);
  file_ = new QLineEdit(this);
  fileLabel->setBuddy(file_);
  browseButton_ = new QPushButton(QStringLiteral("&Browse..."), this);
  editFileButton_ = new QPushButton(QStringLiteral("Edit File"), this);
  importFieldButton_ = new QPushButton(QStringLiteral("&Import Field Test (GEF, AGS 4, CSV)..."), this);

  const auto countBox = [this](long double minVal, long double maxVal) {
    auto* box = new TDataEdit(this);
    box->SetIntegerOnly(true);
    box->SetMaxVal(maxVal);
    box->SetMinVal(minVal);
    box->SetMessages(messages_);
    return box;
  };
  dataLines_ = countBox(kMinCptDataLines, kIntegerEntryMax);
  headerLines_ = countBox(kIntegerEntryMin, kMaxCptHeaderLines);
  headerLines_->SetNumber(0);
  columns_ = countBox(kMinCptColumns, kMaxCptColumns);
  recordUnits_ = new QComboBox(this);
  for (const char* item : kRecordUnitItems) recordUnits_->addItem(QString::fromUtf8(item));
  ua_ = new TDataEdit(this);
  ua_->SetMaxVal(kMaxCptStressFactor);
  ua_->SetNumber(1);
  ua_->SetMessages(messages_);
  for (TDataEdit* box : {dataLines_, headerLines_, columns_, ua_}) WidenForValues(box);

  const auto boxRow = [this](QGridLayout* grid, int row, const char* caption, TDataEdit* box) {
    auto* label = new QLabel(this);
    box->SetEditLabel(label);
    box->SetCaption(QString::fromLatin1(caption));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  };
  auto* entries = new QGridLayout;
  boxRow(entries, 0, "Number of data lines to be read from the file", dataLines_);
  boxRow(entries, 1, "Number of header lines in file containing cone data", headerLines_);
  boxRow(entries, 2, "Number of data columns per line to be read from the data file", columns_);
  entries->addWidget(Note("( The first two columns are reserved for Depth and  Qc )", this), 3, 1, 1, 2);
  auto* unitsLabel = new QLabel(QStringLiteral("Units of the depths and stresses in the file"), this);
  unitsLabel->setBuddy(recordUnits_);
  entries->addWidget(unitsLabel, 4, 0);
  entries->addWidget(recordUnits_, 4, 1, 1, 2, Qt::AlignLeft);
  boxRow(entries, 5, "Unit conversion factor for stress, Ua", ua_);
  entries->addWidget(Note("( ksf is required for English units and kPa is used for S.I. units)", this), 6, 1, 1, 2);
  entries->addWidget(Note("(Ex. Ua=1000 if MPa instead of kPa is used in the field CPT data.)", this), 7, 1, 1, 2);
  entries->setColumnStretch(2, 1);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browseButton_);
  fileRow->addWidget(editFileButton_);

  auto* views = new QVBoxLayout;
  for (std::size_t i = 0; i < kViews.size(); ++i) {
    auto* button = new QPushButton(QString::fromLatin1(kViewCaptions.at(i)), this);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    viewButtons_.at(i) = button;
    views->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, i] { ShowView(kViews.at(i)); });
  }

  close_ = new QPushButton(QStringLiteral("Close"), this);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileLabel);
  layout->addLayout(fileRow);
  auto* importRow = new QHBoxLayout;
  importRow->addWidget(importFieldButton_);
  importRow->addStretch(1);
  layout->addLayout(importRow);
  layout->addSpacing(8);
  layout->addLayout(entries);
  layout->addSpacing(8);
  layout->addLayout(views);
  layout->addStretch(1);
  layout->addLayout(closeRow);

  for (QPushButton* button : {browseButton_, editFileButton_, importFieldButton_, close_}) {
    button->setAutoDefault(false);
  }

  browse_ = [this](const QString& current) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), current, QString::fromLatin1(kCptRecordFilter),
                                        nullptr, QFileDialog::ReadOnly);
  };
  editFile_ = [](const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
  importField_ = [this] {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Import Field Test"), file_->text(),
        QStringLiteral("Cone tests (*.gef *.GEF *.ags *.AGS *.csv *.txt);;All Files (*)"), nullptr,
        QFileDialog::ReadOnly);
    if (file.isEmpty()) return false;
    TCptImportWindow preview(project_, QFile::encodeName(file).toStdString(), this);
    return preview.exec() == QDialog::Accepted;
  };

  connect(file_, &QLineEdit::textChanged, this, &TCptDataWindow::FileNameChanged);
  connect(dataLines_, &QLineEdit::textChanged, this, [this] { CountChanged(dataLines_, &TProgramData::CptDataLines); });
  connect(headerLines_, &QLineEdit::textChanged, this,
          [this] { CountChanged(headerLines_, &TProgramData::CptHeaderLines); });
  connect(columns_, &QLineEdit::textChanged, this, [this] { CountChanged(columns_, &TProgramData::CptColumns); });
  connect(recordUnits_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_ && UnitsOf(recordUnits_) != project_.Data.CptRecordUnits) project_.MarkModified();
  });
  connect(ua_, &QLineEdit::textChanged, this, [this] {
    if (filling_) return;
    const std::optional<long double> value = ValueOf(ua_);
    if (value && KeptUa(*value) != project_.Data.CptStressFactor) project_.MarkModified();
  });
  connect(browseButton_, &QPushButton::clicked, this, &TCptDataWindow::Browse);
  connect(editFileButton_, &QPushButton::clicked, this, &TCptDataWindow::EditFile);
  connect(importFieldButton_, &QPushButton::clicked, this, &TCptDataWindow::ImportField);
  connect(close_, &QPushButton::clicked, this, &TCptDataWindow::CloseRequested);

  FillFromProject();
}

QPushButton* TCptDataWindow::ViewButton(TCptView view) const {
  return viewButtons_.at(static_cast<std::size_t>(view));
}

void TCptDataWindow::FillFromProject() {
  filling_ = true;
  const TProgramData& d = project_.Data;
  file_->setText(ToQString(d.CptSourceFile));
  editFileButton_->setEnabled(!file_->text().isEmpty());
  // A count outside its box's bounds (a new project holds none) shows the nearest bound.
  dataLines_->SetNumber(d.CptDataLines);
  headerLines_->SetNumber(d.CptHeaderLines);
  columns_->SetNumber(d.CptColumns);
  recordUnits_->setCurrentIndex(ItemOf(d.CptRecordUnits));
  ua_->SetStoredNumber(d.CptStressFactor);
  shownCounts_ = {dataLines_->text(), headerLines_->text(), columns_->text()};
  shownUa_ = ua_->text();
  shownRecordUnits_ = UnitsOf(recordUnits_);
  filling_ = false;
}

void TCptDataWindow::FileNameChanged() {
  editFileButton_->setEnabled(!file_->text().isEmpty());
  if (!filling_ && file_->text().toStdString() != project_.Data.CptSourceFile) project_.MarkModified();
}

void TCptDataWindow::CountChanged(TDataEdit* box, int TProgramData::*count) {
  if (filling_) return;
  const std::optional<long double> value = ValueOf(box);
  if (value && *value != project_.Data.*count) project_.MarkModified();
}

bool TCptDataWindow::EntriesAccepted() {
  if (!ValidateEntry(focusWidget())) return false;
  // A box left with an expression that gave an arithmetic fault keeps that text while the focus moved
  // on; it must not be read as a count.
  for (TDataEdit* box : {dataLines_, headerLines_, columns_, ua_}) {
    if (!ValueOf(box) || !box->ValidateEntry()) {
      box->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

bool TCptDataWindow::Commit() {
  if (!EntriesAccepted()) return false;
  TProgramData& d = project_.Data;
  bool changed = false;
  const std::string name = file_->text().toStdString();
  if (name != d.CptSourceFile) {
    d.CptSourceFile = name;
    changed = true;
  }
  const std::array<std::pair<TDataEdit*, int TProgramData::*>, 3> counts = {
      {{dataLines_, &TProgramData::CptDataLines},
       {headerLines_, &TProgramData::CptHeaderLines},
       {columns_, &TProgramData::CptColumns}}};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const auto [box, field] = counts.at(i);
    if (box->text() == shownCounts_.at(i)) continue;
    const int value = CountOf(box);
    if (value != d.*field) {
      d.*field = value;
      changed = true;
    }
    shownCounts_.at(i) = box->text();
  }
  if (const UnitSystem units = UnitsOf(recordUnits_); units != shownRecordUnits_) {
    if (units != d.CptRecordUnits) {
      d.CptRecordUnits = units;
      changed = true;
    }
    shownRecordUnits_ = units;
  }
  if (ua_->text() != shownUa_) {
    const double ua = KeptUa(ua_->Number());
    if (ua != d.CptStressFactor) {
      d.CptStressFactor = ua;
      changed = true;
    }
    shownUa_ = ua_->text();
  }
  if (changed) project_.MarkModified();
  return true;
}

void TCptDataWindow::Inform(const std::string& text) {
  if (messages_ != nullptr) {
    messages_->Information(text);
  } else {
    TMessageBoxMessages(this).Information(text);
  }
}

void TCptDataWindow::Browse() {
  const QString picked = browse_(file_->text());
  if (!picked.isEmpty()) file_->setText(picked);
}

void TCptDataWindow::EditFile() {
  if (!editFile_(file_->text())) Inform(kCptEditorFailedMessage);
}

bool TCptDataWindow::ReadCptRecord(TCptView view, bool report) {
  if (!EntriesAccepted()) return false;
  const TCptRecordLayout layout{CountOf(dataLines_), CountOf(headerLines_), CountOf(columns_), KeptUa(ua_->Number())};
  const TCptRecordRead read = frontend::ReadCptRecord(QFile::encodeName(file_->text()).toStdString(), layout);
  if (!read.Ok) {
    if (report) Inform(std::string(kCptReadFailedMessage) + "\r" + read.Message);
    return false;
  }
  const UnitSystem units = project_.Data.Units;
  std::vector<TCptPoint> points = CptPointsOfRecord(read.Points, UnitsOf(recordUnits_), units);
  if (points != project_.CptPoints) {
    project_.SetCptPoints(std::move(points));
    project_.MarkModified();
  }
  if (plot_ != nullptr) {
    FillPlot(plot_->Data(), CptProfilePlot(project_.CptPoints, view, units));
    plot_->DataChanged(true);
  }
  return true;
}

void TCptDataWindow::ImportField() {
  if (!importField_()) return;
  FillFromProject();
  ShowPoints(TCptView::Qc);
}

void TCptDataWindow::ShowPoints(TCptView view) {
  if (plot_ == nullptr) return;
  FillPlot(plot_->Data(), CptProfilePlot(project_.CptPoints, view, project_.Data.Units));
  plot_->DataChanged(true);
  if (plot_->Show() && plot_->Window() != nullptr) plot_->Window()->setWindowTitle(ToQString(plot_->Data().Caption));
}

void TCptDataWindow::ShowView(TCptView view) {
  const QString name = file_->text();
  if (!QFileInfo::exists(name)) {
    Inform("File " + name.toStdString() + " does not exists");
    return;
  }
  // A GEF or AGS 4 file was read by the import, whose points the project holds; a text file of numbers
  // is read with the window's counts.
  try {
    const std::string path = QFile::encodeName(name).toStdString();
    if (cpt::detectFormat(cpt::readFieldFile(path)) != cpt::FieldFormat::Delimited) {
      ShowPoints(view);
      return;
    }
  } catch (const cpt::FieldCptError&) {
    // Read as a record with the window's counts, which names what is wrong.
  }
  if (!ReadCptRecord(view, true) || plot_ == nullptr) return;
  if (plot_->Show() && plot_->Window() != nullptr) plot_->Window()->setWindowTitle(ToQString(plot_->Data().Caption));
}

}  // namespace torva::frontend
