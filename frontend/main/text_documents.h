// The texts of the main window's Computation and Help commands: the project's files (input, run notes,
// report, wave-equation file) handed to the editor the user has set, or to the system's default
// application, or shown inside the program; and the manuals, rendered inside the program. A file that
// is shown already is brought forward and read again.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>

#include "main/document_window.h"

class QMdiArea;

namespace torva::frontend {

class ISystemShell;
class IMessages;

class TTextDocuments {
 public:
  // Windows go into `area`; programs are started through `shell`; `editorCommand` gives the command
  // the user has set (empty: the default application); the manuals are looked for in `docsFolder`
  // (empty: beside the program, see TMainFormOptions). None is owned.
  TTextDocuments(QMdiArea& area, ISystemShell& shell, IMessages& messages, std::function<QString()> editorCommand,
                 QString docsFolder);

  // Starts the editor command the user has set, or the default application, on `file`; false when
  // nothing could be started.
  bool StartEditor(const QString& file);
  // `file` in the editor; without a default application for it, shown inside the program; an editor
  // command that cannot be started is reported.
  void OpenInEditor(const std::filesystem::path& file);
  // The report: read inside the program unless the user has chosen an editor for it.
  void ShowReport(const std::filesystem::path& file);
  // Shows a manual of the docs folder (manual.md or methods.md), rendered, inside the program.
  void OpenManual(const QString& name);
  // Shows a file inside the program (brought forward and read again when it is already shown).
  void ShowDocument(const QString& path, TDocumentKind kind);

 private:
  QMdiArea& area_;
  ISystemShell& shell_;
  IMessages& messages_;
  std::function<QString()> editorCommand_;
  QString docsFolder_;
};

}  // namespace torva::frontend
