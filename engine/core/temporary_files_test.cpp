// Temporaries that carry their process: what a killed process left is removed, what a live one is
// writing, or anything not named as a temporary of the kind, is kept.
#include "core/temporary_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/gone_process.h"
#include "testing/temp_dir.h"

namespace torva {
namespace {

using engine::testing::TempDir;
using engine::testing::writeFile;

std::vector<std::string> entriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TemporaryFiles, NamesCarryTheTargetAndTheProcess) {
  EXPECT_EQ(temporaryPrefixBeside("/work/pile.tv7d"), ".pile.tv7d.torva-");
  EXPECT_EQ(temporaryStem("/tmp", "torva-run-"), "/tmp/torva-run-" + std::to_string(::getpid()) + "-");
  // A long name is cut so that the whole temporary's name stays within 255 characters.
  EXPECT_EQ(temporaryPrefixBeside(std::string(250, 'a')), "." + std::string(200, 'a') + ".torva-");
}

TEST(TemporaryFiles, OnlyTheTemporariesOfGoneProcessesAreRemoved) {
  TempDir dir;
  const std::string gone = std::to_string(engine::testing::goneProcessId());
  const std::string live = std::to_string(::getppid());  // the process that started the tests
  const std::string self = std::to_string(::getpid());
  struct Entry {
    std::string name;
    bool kept;
    const char* why;
  };
  const std::vector<Entry> entries = {
      {".pile.tv7d.torva-" + gone + "-Ab3xY9", false, "a killed save's file"},
      {".pile.tv7d.torva-" + live + "-Ab3xY9", true, "a live process is writing it"},
      {".pile.tv7d.torva-" + self + "-Ab3xY9", true, "this process is writing it"},
      {".pile.tv7d.torva-" + gone + "-Ab3xY", true, "not six letters"},
      {".pile.tv7d.torva-" + gone + "-Ab3x.9", true, "not letters and digits"},
      {".pile.tv7d.torva-x" + gone + "-Ab3xY9", true, "no process number"},
      {".pile.tv7d.torva--" + gone + "-Ab3xY9", true, "a negative number"},
      {".pile.tv7d.Ab3xY9", true, "named as before process numbers were: whose, cannot be told"},
      {".other.tv7d.torva-" + gone + "-Ab3xY9", true, "another file's temporary"},
      {"pile.tv7d", true, "the file itself"},
  };
  for (const Entry& e : entries) writeFile(dir / e.name, "x");
  std::filesystem::create_directory(dir / (".pile.tv7d.torva-" + gone + "-folder"));  // a killed run's folder
  writeFile(dir / (".pile.tv7d.torva-" + gone + "-folder") / "names.dat", "x");

  removeStaleTemporaries(dir.path(), ".pile.tv7d.torva-");

  std::vector<std::string> expected;
  for (const Entry& e : entries)
    if (e.kept) expected.push_back(e.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entriesOf(dir.path()), expected);
}

TEST(TemporaryFiles, ALinkIsRemovedAndNotWhatItPointsTo) {
  TempDir dir;
  std::filesystem::create_directory(dir / "kept");
  writeFile(dir / "kept" / "data", "x");
  const std::string gone = std::to_string(engine::testing::goneProcessId());
  std::filesystem::create_directory_symlink(dir / "kept", dir / ("torva-run-" + gone + "-Ab3xY9"));
  removeStaleTemporaries(dir.path(), "torva-run-");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"kept"});
  EXPECT_EQ(engine::testing::readFile(dir / "kept" / "data"), "x");
}

}  // namespace
}  // namespace torva
