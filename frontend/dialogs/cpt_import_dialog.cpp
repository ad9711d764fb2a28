#include "dialogs/cpt_import_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/qt_text.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_data.h"
#include "model/program_data.h"

namespace torva::frontend {

// The profile of the record, drawn as the CPT profile plot draws it.
class TProfilePreview : public QWidget {
 public:
  explicit TProfilePreview(QWidget* parent) : QWidget(parent) { setMinimumSize(320, 420); }
  void SetPlot(const TResultPlot& plot) {
    FillPlot(data_, plot);
    shown_ = true;
    update();
  }
  void Clear() {
    shown_ = false;
    update();
  }
  QSize sizeHint() const override { return {360, 480}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (shown_) RenderPlot(painter, data_, rect());
  }

 private:
  TPlotData data_;
  bool shown_ = false;
};

namespace {

constexpr const char* kConeItems[] = {"Measured cone resistance qc",
                                      "Corrected cone resistance qt = qc + (1 \u2212 a) u2"};

}  // namespace

TCptImportWindow::TCptImportWindow(TProject& project, const std::string& file, QWidget* parent)
    : QDialog(parent), project_(project), file_(file) {
  setWindowTitle(QStringLiteral("Import Cone Penetration Test"));
  tests_ = new QComboBox(this);
  cone_ = new QComboBox(this);
  for (const char* item : kConeItems) cone_->addItem(QString::fromUtf8(item));
  description_ = new QLabel(this);
  description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  description_->setWordWrap(true);
  description_->setMinimumWidth(360);
  preview_ = new TProfilePreview(this);
  import_ = new QPushButton(QStringLiteral("&Import"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("File"), new QLabel(ToQString(file), this));
  form->addRow(QStringLiteral("Test"), tests_);
  form->addRow(QStringLiteral("Cone resistance for the cone methods"), cone_);
  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addWidget(description_);
  left->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(import_);
  buttons->addWidget(cancel);
  left->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(preview_, 1);

  try {
    const std::string text = cpt::readFieldFile(file);
    for (const std::string& test : cpt::fieldTests(text, file)) tests_->addItem(ToQString(test));
  } catch (const cpt::FieldCptError& e) {
    description_->setText(ToQString(e.what()));
  }
  tests_->setEnabled(tests_->count() > 1);
  connect(tests_, &QComboBox::currentIndexChanged, this, &TCptImportWindow::ReadTest);
  connect(cone_, &QComboBox::currentIndexChanged, this, &TCptImportWindow::ShowPreview);
  connect(import_, &QPushButton::clicked, this, &TCptImportWindow::Import);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  ReadTest();
}

TConeResistance TCptImportWindow::Cone() const {
  return cone_->currentIndex() == 1 ? TConeResistance::Qt : TConeResistance::Qc;
}

void TCptImportWindow::ReadTest() {
  record_.reset();
  if (tests_->count() > 0) {
    try {
      record_ = cpt::readFieldCpt(file_, tests_->currentText().toStdString());
    } catch (const cpt::FieldCptError& e) {
      description_->setText(ToQString(e.what()));
    }
  }
  // qt only where the record gives it or its u2 and area ratio; qc is the choice of the others.
  const bool corrected = record_ && HasCorrectedResistance(*record_);
  if (!corrected) cone_->setCurrentIndex(0);
  cone_->setEnabled(corrected);
  ShowPreview();
}

void TCptImportWindow::ShowPreview() {
  import_->setEnabled(record_.has_value());
  if (!record_) {
    preview_->Clear();
    return;
  }
  const TFieldCptPreview preview = FieldCptPreview(*record_, Cone(), project_.Data.Units);
  QString text;
  for (const std::string& line : preview.Lines) text += ToQString(line) + "\n";
  description_->setText(text.trimmed());
  preview_->SetPlot(preview.Profile);
}

void TCptImportWindow::Import() {
  if (!record_) return;
  AttachFieldCpt(project_, *record_, file_, Cone());
  project_.MarkModified();
  accept();
}

}  // namespace torva::frontend
