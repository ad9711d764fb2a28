// The desktop program's per-user settings: the list of recently used project files and the external
// editor command, kept with QSettings under organisation "Valmor", application "TORVA", group
// "2015.7.4" (on Windows the registry key HKEY_CURRENT_USER\Software\Valmor\TORVA\2015.7.4; elsewhere
// the platform's settings file). Values: "Word Processor" (the editor command) and "File1" to "File10"
// (the recent files, most recent first).
//
// Also here, as plain logic the window only applies: how a recent file is shown in the File menu and
// how a text file is handed to the editor.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

class QSettings;

namespace torva::frontend {

inline constexpr int kRecentFileCount = 10;

inline constexpr const char* kSettingsOrganization = "Valmor";
inline constexpr const char* kSettingsApplication = "TORVA";
inline constexpr const char* kSettingsGroup = "2015.7.4";
inline constexpr const char* kEditorKey = "Word Processor";
inline constexpr const char* kRecentKeyPrefix = "File";
inline constexpr const char* kWindowGeometryKey = "Window Geometry";

// The recently used project files, most recent first, at most kRecentFileCount, no empty entries.
class TRecentFiles {
 public:
  // Puts `path` first. Already first: nothing changes. Further down the list: it moves to the front and
  // the entries before it move down one. Not listed: every entry moves down one, the tenth drops out.
  // Paths are compared as given (the window adds absolute, cleaned paths). An empty path is ignored.
  void Add(const QString& path);
  // Replaces the list by `entries` in their order, skipping empty ones and keeping the first ten.
  void Assign(const QStringList& entries);
  // Drops `path` from the list (a file that has gone); false when it was not listed.
  bool Remove(const QString& path) { return entries_.removeAll(path) > 0; }
  void Clear() { entries_.clear(); }

  const QStringList& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  QStringList entries_;
};

// The File menu text of recent entry `number` (1-based): the number, a blank and the path, where a
// path inside `currentFolder` is shown relative to it. An "&" of the path is doubled so that it shows
// as itself and does not mark an access key.
QString RecentMenuText(int number, const QString& path, const QDir& currentFolder);

// Everything the program keeps between sessions.
struct TSettings {
  // The program that opens text files (input, report, run notes, wave-equation file). Empty: the
  // system's default application for the file.
  QString EditorCommand;
  TRecentFiles Recent;
  // The main window's size, place and maximised state as Qt saves them; empty before the first close.
  QByteArray WindowGeometry;
};

// Reads the settings; anything missing keeps its default. When the settings store cannot be read the
// editor command and the recent list are both left empty.
TSettings ReadSettings(QSettings& store);
// Writes the editor command, all ten "File" values (unused ones empty) and the window geometry, and
// flushes the store.
// Failures are silent: the settings are a convenience.
void WriteSettings(QSettings& store, const TSettings& settings);

// How a text file is opened in the editor: by the system's default application for the file (no
// editor command), or by starting the command's program directly, without a shell, with the file's
// path as its one argument (so that blanks and quotes in either need no quoting).
struct TEditorLaunch {
  bool UseDefaultApplication = true;
  QString Program;
  QStringList Arguments;
};
TEditorLaunch EditorLaunchFor(const QString& editorCommand, const QString& file);

// Shown when the editor cannot be started.
inline constexpr const char* kEditorFailedMessage = "An error occurred in running the Word Processor";
// Says where the editor command is set, after the command that failed.
inline constexpr const char* kEditorWhereMessage = "The text editor is set in Options > Control Options.";

}  // namespace torva::frontend
