// What the main window asks of the user and of the system, behind small interfaces so that tests can
// answer in their place: the message boxes and questions, the Open and Save As dialogs, and handing
// documents and programs to the system. The T classes are the real things.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string>

#include "controls/data_edit.h"
#include "model/user_questions.h"

class QWidget;

namespace torva::frontend {

// Title of the program's message boxes.
inline constexpr const char* kApplicationTitle = "Torva 2015";

// Modal message boxes over the main window, titled "Torva 2015".
class TMessageBoxWindowMessages : public IWindowMessages {
 public:
  explicit TMessageBoxWindowMessages(QWidget* parent);
  void Information(const std::string& text) override { boxes_.Information(text); }
  void Warning(const std::string& text) override { boxes_.Warning(text); }
  TSaveAnswer AskSaveChanges(const std::string& text) override;
  TChangedFileAnswer AskChangedFile(const std::string& text) override;
  bool AskProceed(const std::string& text) override;

 private:
  QWidget* parent_;
  TMessageBoxMessages boxes_;
};

// The file chosen in the Open dialog, and the file generation of the filter it was chosen with
// (1 "TORVA 2015(*.tv7d)", 2 "TORVA 2014(*.tv6d)", 3 "TORVA Ostra 5(*.tvd)" and "All Files").
struct TOpenChoice {
  QString File;
  int Generation = 1;
};

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // The Open dialog (title "Open", the file must exist); none when cancelled.
  virtual std::optional<TOpenChoice> OpenProject(QWidget* parent, const QString& folder) = 0;
  // The Save As dialog with `title`, proposing `proposed`; asks before overwriting. Empty when
  // cancelled.
  virtual QString SaveProjectAs(QWidget* parent, const QString& title, const QString& proposed) = 0;
};

// Qt's file dialogs with the program's filters and the default extension "tv7d".
class TStandardFileDialogs : public IFileDialogs {
 public:
  std::optional<TOpenChoice> OpenProject(QWidget* parent, const QString& folder) override;
  QString SaveProjectAs(QWidget* parent, const QString& title, const QString& proposed) override;
};

// Handing files to other programs: a document to the system's default application, or a program
// started on its own (no shell). Both return false when nothing could be started.
class ISystemShell {
 public:
  virtual ~ISystemShell() = default;
  virtual bool OpenUrl(const QUrl& url) = 0;
  virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// QDesktopServices::openUrl and QProcess::startDetached.
class TDesktopShell : public ISystemShell {
 public:
  bool OpenUrl(const QUrl& url) override;
  bool StartDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace torva::frontend
