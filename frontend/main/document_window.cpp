#include "main/document_window.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "controls/data_edit.h"
#include "controls/text_file.h"
#include "model/result_loading.h"

namespace torva::frontend {

TDocumentWindow::TDocumentWindow(const QString& path, TDocumentKind kind, QWidget* parent, IMessages* messages)
    : QWidget(parent),
      path_(QFileInfo(path).absoluteFilePath()),
      kind_(kind),
      messages_(messages),
      browser_(new QTextBrowser(this)),
      print_(new QPushButton(QStringLiteral("&Print..."), this)),
      saveAs_(new QPushButton(QStringLiteral("Save &As..."), this)) {
  setWindowTitle(QFileInfo(path_).fileName());
  browser_->setReadOnly(true);
  if (kind_ == TDocumentKind::Text) {
    browser_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    browser_->setLineWrapMode(QTextEdit::NoWrap);
  } else {
    browser_->setOpenExternalLinks(true);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print_);
  buttons->addWidget(saveAs_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(browser_, 1);
  layout->addLayout(buttons);

  askPrinter_ = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  };
  askSavePath_ = [this](const QString& proposed) {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Save a Copy As"), proposed);
  };
  connect(print_, &QPushButton::clicked, this, &TDocumentWindow::Print);
  connect(saveAs_, &QPushButton::clicked, this, &TDocumentWindow::SaveAs);
  Reload();
}

QSize TDocumentWindow::sizeHint() const {
  // A report is 80 columns wide; a manual reads well at about the same width.
  const int width = browser_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 88;
  return {width, width * 3 / 4};
}

bool TDocumentWindow::Reload() {
  if (!QFileInfo(path_).isFile()) {
    Inform("The file " + path_.toStdString() + " could not be found.");
    return false;
  }
  if (kind_ == TDocumentKind::Markdown) {
    // The browser takes Markdown by the file's extension and resolves the links between the manuals.
    browser_->setSource(QUrl::fromLocalFile(path_), QTextDocument::MarkdownResource);
    return true;
  }
  try {
    QString text;
    // The report is the largest text file of a project.
    for (const std::string& line : readTextFile(path_.toStdString(), kMaxReportFileBytes)) {
      text += QString::fromStdString(line);
      text += QLatin1Char('\n');
    }
    browser_->setPlainText(text);
  } catch (const std::exception& e) {
    Inform("The file " + path_.toStdString() + " could not be read: " + e.what());
    return false;
  }
  return true;
}

void TDocumentWindow::PrintTo(QPrinter& printer) const { browser_->document()->print(&printer); }

bool TDocumentWindow::SaveCopy(const QString& path) {
  QFile source(path_);
  if (!source.open(QIODevice::ReadOnly)) {
    Inform("The file " + path_.toStdString() + " could not be read: " + source.errorString().toStdString());
    return false;
  }
  // Written beside the destination and renamed over it only when complete.
  QSaveFile copy(path);
  if (!copy.open(QIODevice::WriteOnly) || copy.write(source.readAll()) < 0 || !copy.commit()) {
    Inform("The file " + path.toStdString() + " could not be written: " + copy.errorString().toStdString());
    return false;
  }
  return true;
}

void TDocumentWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(windowTitle());
  if (askPrinter_(printer)) PrintTo(printer);
}

void TDocumentWindow::SaveAs() {
  const QString path = askSavePath_(path_);
  if (!path.isEmpty() && QFileInfo(path).absoluteFilePath() != path_) SaveCopy(path);
}

void TDocumentWindow::Inform(const std::string& text) const {
  if (messages_ != nullptr) {
    messages_->Information(text);
  } else {
    TMessageBoxMessages(const_cast<TDocumentWindow*>(this)).Information(text);
  }
}

}  // namespace torva::frontend
