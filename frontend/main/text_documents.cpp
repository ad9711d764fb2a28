#include "main/text_documents.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

#include "controls/messages.h"
#include "controls/qt_text.h"
#include "main/settings.h"
#include "main/system_adapters.h"
#include "model/run_pipeline.h"

namespace torva::frontend {

TTextDocuments::TTextDocuments(QMdiArea& area, ISystemShell& shell, IMessages& messages,
                               std::function<QString()> editorCommand, QString docsFolder)
    : area_(area),
      shell_(shell),
      messages_(messages),
      editorCommand_(std::move(editorCommand)),
      docsFolder_(std::move(docsFolder)) {}

bool TTextDocuments::StartEditor(const QString& file) {
  const TEditorLaunch launch = EditorLaunchFor(editorCommand_(), QDir::toNativeSeparators(file));
  return launch.UseDefaultApplication ? shell_.OpenUrl(QUrl::fromLocalFile(file))
                                      : shell_.StartDetached(launch.Program, launch.Arguments);
}

void TTextDocuments::OpenInEditor(const std::filesystem::path& file) {
  const QString path = ToQString(file.string());
  if (StartEditor(path)) return;
  const QString command = editorCommand_();
  if (command.isEmpty()) {
    // Without a default application for the file, it is shown inside the program.
    ShowDocument(path, TDocumentKind::Text);
  } else {
    messages_.Information(std::string(kEditorFailedMessage) + ":\n" + command.toStdString() + "\n" +
                          kEditorWhereMessage);
  }
}

void TTextDocuments::ShowReport(const std::filesystem::path& file) {
  if (editorCommand_().isEmpty()) {
    ShowDocument(ToQString(file.string()), TDocumentKind::Text);
  } else {
    OpenInEditor(file);
  }
}

void TTextDocuments::ShowDocument(const QString& path, TDocumentKind kind) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  for (QMdiSubWindow* child : area_.subWindowList()) {
    auto* shown = qobject_cast<TDocumentWindow*>(child->widget());
    if (shown == nullptr || shown->Path() != absolute) continue;
    shown->Reload();
    if (child->isMinimized()) child->showNormal();
    area_.setActiveSubWindow(child);
    return;
  }
  auto* document = new TDocumentWindow(absolute, kind, nullptr, &messages_);
  QMdiSubWindow* child = area_.addSubWindow(document);
  child->setAttribute(Qt::WA_DeleteOnClose);
  child->resize(child->sizeHint().boundedTo(area_.viewport()->size()));
  child->show();
  area_.setActiveSubWindow(child);
}

void TTextDocuments::OpenManual(const QString& name) {
  QStringList folders;
  if (!docsFolder_.isEmpty()) {
    folders.append(docsFolder_);
  } else {
    const QString program = ToQString(ProgramFolder().string());
    // Beside the program, in an installation's share folder, or in the source tree of a build folder.
    folders = {program + QStringLiteral("/docs"), program + QStringLiteral("/../docs"),
               program + QStringLiteral("/../share/doc/torva"), program + QStringLiteral("/../../docs")};
  }
  for (const QString& folder : folders) {
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (QFileInfo(path).isFile()) {
      ShowDocument(path, TDocumentKind::Markdown);
      return;
    }
  }
  messages_.Information("The document " + name.toStdString() + " was not found in " +
                        QDir::toNativeSeparators(QDir::cleanPath(folders.first())).toStdString() + ".");
}

}  // namespace torva::frontend
