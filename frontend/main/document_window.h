// A document shown inside the program: the analysis report (or any project text file) read-only in a
// fixed-pitch font, or a manual rendered from its Markdown, with "Print..." and "Save As...". The
// program needs no outside viewer for either; an outside editor is used only when the user has set one.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QPrinter;
class QPushButton;
class QTextBrowser;

namespace torva::frontend {

class IMessages;

enum class TDocumentKind {
  Text,      // shown as it is written, in a fixed-pitch font, lines not wrapped
  Markdown,  // rendered; links to the other manuals open in the same window
};

class TDocumentWindow : public QWidget {
  Q_OBJECT

 public:
  // Asks where to print: true with `printer` set up, false when cancelled.
  using TAskPrinter = std::function<bool(QPrinter& printer)>;
  // Asks for the file to save a copy under, proposing `proposed`; empty when cancelled.
  using TAskSavePath = std::function<QString(const QString& proposed)>;

  // Shows the file at `path`; messages go to `messages` (not owned; null shows message boxes).
  TDocumentWindow(const QString& path, TDocumentKind kind, QWidget* parent = nullptr, IMessages* messages = nullptr);

  const QString& Path() const { return path_; }
  TDocumentKind Kind() const { return kind_; }
  QTextBrowser* Browser() const { return browser_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* SaveAsButton() const { return saveAs_; }

  // Reads the file again (after a new run rewrote the report). False, with a message, when it cannot be
  // read.
  bool Reload();

  // Prints the document as shown onto `printer` (a PDF file when the printer is set so).
  void PrintTo(QPrinter& printer) const;
  // Writes a copy of the file, byte for byte, to `path`: whole or not at all. False, with a message
  // naming the file and the reason, when it cannot be written.
  bool SaveCopy(const QString& path);

  void SetAskPrinter(TAskPrinter ask) { askPrinter_ = std::move(ask); }
  void SetAskSavePath(TAskSavePath ask) { askSavePath_ = std::move(ask); }

  QSize sizeHint() const override;

 private:
  void Print();
  void SaveAs();
  void Inform(const std::string& text) const;

  QString path_;
  TDocumentKind kind_;
  IMessages* messages_;
  QTextBrowser* browser_;
  QPushButton* print_;
  QPushButton* saveAs_;
  TAskPrinter askPrinter_;
  TAskSavePath askSavePath_;
};

}  // namespace torva::frontend
