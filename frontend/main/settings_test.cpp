// The recent-file list, its menu texts, the settings store and the editor launch: plain logic, no
// window.
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "controls/test_case_name.h"

// Readable failure messages for Qt texts.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
static void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '{';
  for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
  *out << " }";
}

#include "main/settings.h"

namespace torva::frontend {
namespace {

QStringList Numbered(int from, int to) {
  QStringList list;
  for (int i = from; i <= to; ++i) list.append(QStringLiteral("/p/f%1.tv7d").arg(i));
  return list;
}

TRecentFiles RecentOf(const QStringList& entries) {
  TRecentFiles recent;
  recent.Assign(entries);
  return recent;
}

struct RecentCase {
  const char* what;
  QStringList before;
  QString added;
  QStringList after;
};

void PrintTo(const RecentCase& c, std::ostream* os) { *os << c.what; }

class RecentAdd : public testing::TestWithParam<RecentCase> {};

TEST_P(RecentAdd, PutsThePathFirstAndKeepsTheRestInOrder) {
  const RecentCase& c = GetParam();
  TRecentFiles recent = RecentOf(c.before);
  recent.Add(c.added);
  EXPECT_EQ(recent.Entries(), c.after) << c.what;
  EXPECT_EQ(recent.Count(), c.after.size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RecentAdd, testing::Values(
    RecentCase{"into an empty list", {}, "/p/a.tv7d", {"/p/a.tv7d"}},
    RecentCase{"the first entry again: nothing changes", {"/p/a.tv7d", "/p/b.tv7d"}, "/p/a.tv7d",
               {"/p/a.tv7d", "/p/b.tv7d"}},
    RecentCase{"the fifth moves up, the four above it move down one", Numbered(1, 7), "/p/f5.tv7d",
               {"/p/f5.tv7d", "/p/f1.tv7d", "/p/f2.tv7d", "/p/f3.tv7d", "/p/f4.tv7d", "/p/f6.tv7d", "/p/f7.tv7d"}},
    RecentCase{"the tenth moves up", Numbered(1, 10), "/p/f10.tv7d",
               QStringList{"/p/f10.tv7d"} + Numbered(1, 9)},
    RecentCase{"a new path on a full list pushes the tenth out", Numbered(1, 10), "/p/new.tv7d",
               QStringList{"/p/new.tv7d"} + Numbered(1, 9)},
    RecentCase{"paths differing in letter case are different files", {"/p/a.tv7d"}, "/p/A.tv7d",
               {"/p/A.tv7d", "/p/a.tv7d"}},
    RecentCase{"an empty path is ignored", {"/p/a.tv7d"}, "", {"/p/a.tv7d"}}),
    TCaseName());
// clang-format on

TEST(RecentFiles, AssignSkipsEmptyEntriesAndKeepsTen) {
  QStringList stored = Numbered(1, 12);
  stored.insert(1, QString());
  stored.insert(4, QString());
  const TRecentFiles recent = RecentOf(stored);
  EXPECT_EQ(recent.Entries(), Numbered(1, 10));
}

TEST(RecentFiles, MenuTextShowsPathsInsideTheCurrentFolderRelativeToIt) {
  const QDir current(QStringLiteral("/work/projects"));
  EXPECT_EQ(RecentMenuText(1, QStringLiteral("/work/projects/a.tv7d"), current), QStringLiteral("1 a.tv7d"));
  EXPECT_EQ(RecentMenuText(2, QStringLiteral("/work/projects/site 2/b.tv7d"), current),
            QStringLiteral("2 site 2/b.tv7d"));
  EXPECT_EQ(RecentMenuText(10, QStringLiteral("/work/other/c.tv7d"), current),
            QStringLiteral("10 /work/other/c.tv7d"));
  // A folder whose name merely starts like the current one is outside it.
  EXPECT_EQ(RecentMenuText(3, QStringLiteral("/work/projects2/d.tv7d"), current),
            QStringLiteral("3 /work/projects2/d.tv7d"));
  EXPECT_EQ(RecentMenuText(4, QStringLiteral("/work/projects/R&D.tv7d"), current), QStringLiteral("4 R&&D.tv7d"));
}

class SettingsStore : public testing::Test {
 protected:
  QString File() const { return dir.filePath(QStringLiteral("torva.ini")); }
  QTemporaryDir dir;
};

TEST_F(SettingsStore, RoundTripUnderTheVersionGroup) {
  TSettings written;
  written.EditorCommand = QStringLiteral("/usr/bin/gedit");
  written.Recent.Assign({QStringLiteral("/p/a.tv7d"), QStringLiteral("/p/b.tv6d")});
  {
    QSettings store(File(), QSettings::IniFormat);
    WriteSettings(store, written);
  }
  QSettings raw(File(), QSettings::IniFormat);
  EXPECT_EQ(raw.value(QStringLiteral("2015.7.4/Word Processor")).toString(), QStringLiteral("/usr/bin/gedit"));
  EXPECT_EQ(raw.value(QStringLiteral("2015.7.4/File1")).toString(), QStringLiteral("/p/a.tv7d"));
  EXPECT_EQ(raw.value(QStringLiteral("2015.7.4/File2")).toString(), QStringLiteral("/p/b.tv6d"));
  // Unused entries are written empty, so that a shorter list replaces a longer one completely.
  EXPECT_TRUE(raw.contains(QStringLiteral("2015.7.4/File10")));
  EXPECT_EQ(raw.value(QStringLiteral("2015.7.4/File10")).toString(), QString());

  const TSettings read = ReadSettings(raw);
  EXPECT_EQ(read.EditorCommand, written.EditorCommand);
  EXPECT_EQ(read.Recent.Entries(), written.Recent.Entries());
}

TEST_F(SettingsStore, ShorterListReplacesLongerOne) {
  QSettings store(File(), QSettings::IniFormat);
  TSettings settings;
  settings.Recent.Assign(Numbered(1, 10));
  WriteSettings(store, settings);
  settings.Recent.Assign({QStringLiteral("/p/only.tv7d")});
  WriteSettings(store, settings);
  EXPECT_EQ(ReadSettings(store).Recent.Entries(), QStringList{QStringLiteral("/p/only.tv7d")});
}

TEST_F(SettingsStore, MissingValuesGiveDefaultsAndGapsClose) {
  {
    QSettings store(File(), QSettings::IniFormat);
    store.setValue(QStringLiteral("2015.7.4/File2"), QStringLiteral("/p/b.tv7d"));
    store.setValue(QStringLiteral("2015.7.4/File5"), QStringLiteral("/p/e.tv7d"));
  }
  QSettings store(File(), QSettings::IniFormat);
  const TSettings read = ReadSettings(store);
  EXPECT_TRUE(read.EditorCommand.isEmpty());
  EXPECT_EQ(read.Recent.Entries(), (QStringList{QStringLiteral("/p/b.tv7d"), QStringLiteral("/p/e.tv7d")}));
}

TEST_F(SettingsStore, UnreadableStoreGivesEmptySettings) {
  QFile file(File());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Not an INI file: a group header that never closes.
  file.write("[2015.7.4\nWord Processor=/usr/bin/vi\nFile1=/p/a.tv7d\n");
  file.close();
  QSettings store(File(), QSettings::IniFormat);
  if (store.status() == QSettings::NoError) GTEST_SKIP() << "this Qt reads the malformed file without an error";
  const TSettings read = ReadSettings(store);
  EXPECT_TRUE(read.EditorCommand.isEmpty());
  EXPECT_EQ(read.Recent.Count(), 0);
}

TEST(EditorLaunch, NoCommandUsesTheDefaultApplication) {
  const TEditorLaunch launch = EditorLaunchFor(QStringLiteral("  "), QStringLiteral("/p/a.tv7o"));
  EXPECT_TRUE(launch.UseDefaultApplication);
}

TEST(EditorLaunch, CommandIsStartedWithThePathAsItsOneArgument) {
  const TEditorLaunch plain = EditorLaunchFor(QStringLiteral("/usr/bin/gedit"), QStringLiteral("/p/my job/a.tv7o"));
  EXPECT_FALSE(plain.UseDefaultApplication);
  EXPECT_EQ(plain.Program, QStringLiteral("/usr/bin/gedit"));
  EXPECT_EQ(plain.Arguments, QStringList{QStringLiteral("/p/my job/a.tv7o")});

  const TEditorLaunch quoted =
      EditorLaunchFor(QStringLiteral("\"/opt/My Editor/edit\""), QStringLiteral("/p/\"odd\".tv7o"));
  EXPECT_EQ(quoted.Program, QStringLiteral("/opt/My Editor/edit"));
  EXPECT_EQ(quoted.Arguments, QStringList{QStringLiteral("/p/\"odd\".tv7o")});
}

}  // namespace
}  // namespace torva::frontend
