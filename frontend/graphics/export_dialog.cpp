#include "graphics/export_dialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <vector>

#include "controls/data_edit.h"
#include "controls/qt_text.h"
#include "graphics/plot_workbook.h"
#include "model/program_data.h"

namespace torva::frontend {

QString AskSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& extension,
                    const QString& proposed) {
  QFileDialog dialog(parent, caption, proposed);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(extension);
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

QString TStandardExportDialogs::WorkbookFile(QWidget* parent, const QString& proposed) {
  return AskSaveFile(parent, QStringLiteral("Export to Excel"), QStringLiteral("Excel Workbook (*.xlsx)"),
                     QStringLiteral("xlsx"), proposed);
}

bool TStandardExportDialogs::OpenWorkbook(const QString& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

TExportDialog::TExportDialog(const TProject& project, TExportPlots plots, std::function<bool()> resultsAvailable,
                             IMessages* messages, IExportDialogs* dialogs, QWidget* parent)
    : QDialog(parent),
      project_(project),
      plots_(plots),
      resultsAvailable_(std::move(resultsAvailable)),
      messages_(messages),
      dialogs_(dialogs) {
  setObjectName(QStringLiteral("DlgExportExcel"));
  setWindowTitle(QStringLiteral("Export to Excel"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  for (const char* note : kExportNotes) layout->addWidget(new QLabel(QLatin1String(note), this));
  auto* group = new QGroupBox(QStringLiteral("Available Plots"), this);
  list_ = new QListWidget(group);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(list_);
  layout->addWidget(group, 1);

  selectAll_ = new QPushButton(QStringLiteral("Select All"), this);
  unselectAll_ = new QPushButton(QStringLiteral("Unselect All"), this);
  generate_ = new QPushButton(QStringLiteral("Generate Excel File"), this);
  close_ = new QPushButton(QStringLiteral("Close Window"), this);
  auto* selection = new QHBoxLayout;
  selection->addWidget(selectAll_);
  selection->addWidget(unselectAll_);
  layout->addLayout(selection);
  auto* actions = new QHBoxLayout;
  actions->addWidget(generate_);
  actions->addWidget(close_);
  layout->addLayout(actions);

  for (const TResultPlotRow& row : kResultPlots) list_->addItem(QLatin1String(row.Caption));
  connect(selectAll_, &QPushButton::clicked, this, [this] { SelectAll(true); });
  connect(unselectAll_, &QPushButton::clicked, this, [this] { SelectAll(false); });
  connect(generate_, &QPushButton::clicked, this, &TExportDialog::Generate);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // A check set or cleared by hand may make the workbook possible or empty.
  connect(list_, &QListWidget::itemChanged, this, &TExportDialog::UpdateGenerate);
}

TExportDialog::~TExportDialog() = default;

IMessages& TExportDialog::Messages() {
  if (messages_ != nullptr) return *messages_;
  if (!ownMessages_) ownMessages_ = std::make_unique<TMessageBoxMessages>(this);
  return *ownMessages_;
}

void TExportDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Refresh();
}

void TExportDialog::Refresh() {
  const TProgramData& d = project_.Data;
  const std::array<bool, kResultPlotCount> offered =
      OfferedPlots(resultsAvailable_ && resultsAvailable_(), d.LoadDirection, d.ExtraTzCurves);
  for (int i = 0; i < kResultPlotCount; ++i) {
    QListWidgetItem* item = list_->item(i);
    const bool on = offered[static_cast<std::size_t>(i)];
    item->setFlags(on ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled : Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  UpdateGenerate();
}

void TExportDialog::SelectAll(bool checked) {
  for (int i = 0; i < list_->count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    if (item->flags().testFlag(Qt::ItemIsEnabled)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  UpdateGenerate();
}

void TExportDialog::UpdateGenerate() {
  bool any = false;
  for (int i = 0; i < list_->count(); ++i) any = any || list_->item(i)->checkState() == Qt::Checked;
  generate_->setEnabled(any);
}

QString TExportDialog::ProposedFile() const {
  const QFileInfo project(ToQString(project_.Data.FileName));
  return QDir(project.absolutePath()).filePath(project.completeBaseName() + QStringLiteral(".xlsx"));
}

void TExportDialog::Generate() {
  std::vector<const TPlotData*> chosen;
  for (int i = 0; i < list_->count(); ++i) {
    if (list_->item(i)->checkState() == Qt::Checked) chosen.push_back(plots_[static_cast<std::size_t>(i)]);
  }
  if (chosen.empty()) return;
  IExportDialogs* dialogs = dialogs_;
  if (dialogs == nullptr) {
    if (!ownDialogs_) ownDialogs_ = std::make_unique<TStandardExportDialogs>();
    dialogs = ownDialogs_.get();
  }
  const QString file = dialogs->WorkbookFile(this, ProposedFile());
  if (file.isEmpty()) return;
  try {
    WriteWorkbook(file.toStdString(), chosen);
  } catch (const EWorkbookError& e) {
    Messages().Warning(e.what());
    return;
  }
  if (!dialogs->OpenWorkbook(file)) {
    Messages().Information(std::string(kWorkbookWrittenMessage) + "\n" + QDir::toNativeSeparators(file).toStdString());
  }
}

}  // namespace torva::frontend
