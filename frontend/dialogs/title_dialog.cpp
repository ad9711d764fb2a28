#include "dialogs/title_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/qt_text.h"
#include "model/program_data.h"

namespace torva::frontend {

TTitleDialog::TTitleDialog(TProject& project, QWidget* parent) : TInputWindow(parent), project_(project) {
  setWindowTitle(QStringLiteral("Project Title"));

  title_ = new QLineEdit(this);
  title_->setMaxLength(kTitleMaxLength);
  designer_ = new QLineEdit(this);
  jobNumber_ = new QLineEdit(this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  connect(close_, &QPushButton::clicked, this, &TTitleDialog::CloseRequested);

  auto* titleLabel = new QLabel(QStringLiteral("Enter line of text for project description:"), this);
  titleLabel->setBuddy(title_);
  auto* designerLabel = new QLabel(QStringLiteral("Name of the Designer : "), this);
  designerLabel->setBuddy(designer_);
  auto* jobLabel = new QLabel(QStringLiteral("Job Number : "), this);
  jobLabel->setBuddy(jobNumber_);

  auto* fields = new QGridLayout;
  fields->addWidget(designerLabel, 0, 0);
  fields->addWidget(designer_, 0, 1);
  fields->addWidget(jobLabel, 1, 0);
  fields->addWidget(jobNumber_, 1, 1);
  fields->setColumnStretch(1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel);
  layout->addWidget(title_);
  layout->addSpacing(6);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons);

  FillFromProject();
}

QSize TTitleDialog::sizeHint() const {
  // Wide enough for a full 80-character description.
  const int width = title_->fontMetrics().averageCharWidth() * (kTitleMaxLength + 4);
  return {std::max(width, 420), QWidget::sizeHint().height()};
}

void TTitleDialog::FillFromProject() {
  const TProgramData& d = project_.Data;
  title_->setText(ToQString(d.Title));
  designer_->setText(ToQString(d.Designer));
  jobNumber_->setText(ToQString(d.JobNumber));
}

bool TTitleDialog::Commit() {
  TProgramData& d = project_.Data;
  bool changed = false;
  const auto store = [&changed](QLineEdit* edit, std::string& field) {
    std::string text = edit->text().toStdString();
    if (text != field) {
      field = std::move(text);
      changed = true;
    }
  };
  store(title_, d.Title);
  store(designer_, d.Designer);
  store(jobNumber_, d.JobNumber);
  if (changed) project_.MarkModified();
  return true;
}

}  // namespace torva::frontend
