#include "main/settings.h"

#include <QSettings>

namespace torva::frontend {

void TRecentFiles::Add(const QString& path) {
  if (path.isEmpty()) return;
  const qsizetype at = entries_.indexOf(path);
  if (at == 0) return;
  if (at > 0) entries_.removeAt(at);
  entries_.prepend(path);
  while (entries_.size() > kRecentFileCount) entries_.removeLast();
}

void TRecentFiles::Assign(const QStringList& entries) {
  entries_.clear();
  for (const QString& entry : entries) {
    if (entry.isEmpty()) continue;
    if (entries_.size() == kRecentFileCount) break;
    entries_.append(entry);
  }
}

QString RecentMenuText(int number, const QString& path, const QDir& currentFolder) {
  QString shown = path;
  if (QDir::isAbsolutePath(path)) {
    const QString relative = currentFolder.relativeFilePath(path);
    if (!relative.isEmpty() && !relative.startsWith(QLatin1String("..")) && QDir::isRelativePath(relative)) {
      shown = QDir::toNativeSeparators(relative);
    } else {
      shown = QDir::toNativeSeparators(path);
    }
  }
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  return QString::number(number) + QLatin1Char(' ') + shown;
}

TSettings ReadSettings(QSettings& store) {
  TSettings settings;
  store.beginGroup(QLatin1String(kSettingsGroup));
  settings.EditorCommand = store.value(QLatin1String(kEditorKey)).toString().trimmed();
  settings.WindowGeometry = store.value(QLatin1String(kWindowGeometryKey)).toByteArray();
  QStringList recent;
  for (int i = 1; i <= kRecentFileCount; ++i) {
    recent.append(store.value(QLatin1String(kRecentKeyPrefix) + QString::number(i)).toString());
  }
  store.endGroup();
  if (store.status() != QSettings::NoError) return {};
  settings.Recent.Assign(recent);
  return settings;
}

void WriteSettings(QSettings& store, const TSettings& settings) {
  store.beginGroup(QLatin1String(kSettingsGroup));
  store.setValue(QLatin1String(kEditorKey), settings.EditorCommand);
  if (!settings.WindowGeometry.isEmpty()) {
    store.setValue(QLatin1String(kWindowGeometryKey), settings.WindowGeometry);
  }
  const QStringList& recent = settings.Recent.Entries();
  for (int i = 1; i <= kRecentFileCount; ++i) {
    store.setValue(QLatin1String(kRecentKeyPrefix) + QString::number(i),
                   i <= recent.size() ? recent.at(i - 1) : QString());
  }
  store.endGroup();
  store.sync();
}

TEditorLaunch EditorLaunchFor(const QString& editorCommand, const QString& file) {
  TEditorLaunch launch;
  QString program = editorCommand.trimmed();
  // A program path written in quotation marks (as a path with blanks often is) is the path inside them.
  if (program.size() >= 2 && program.startsWith(QLatin1Char('"')) && program.endsWith(QLatin1Char('"'))) {
    program = program.mid(1, program.size() - 2).trimmed();
  }
  if (program.isEmpty()) return launch;
  launch.UseDefaultApplication = false;
  launch.Program = program;
  launch.Arguments = {file};
  return launch;
}

}  // namespace torva::frontend
