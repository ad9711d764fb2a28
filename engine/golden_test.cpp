// Whole report and plot files of small projects, compared with files reviewed line by line. To renew
// them after a deliberate change, run with TORVA_UPDATE_GOLDEN=1 and review the differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "api.h"
#include "testing/calendar.h"
#include "testing/temp_dir.h"

namespace torva::engine {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

std::tm fixedTime() { return testing::calendarTime(2026, 6, 15, 14, 30); }

std::string withoutFolder(std::string text, const std::string& folder) {
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
    text.replace(at, folder.size(), "<folder>");
  return text;
}

class Golden : public ::testing::TestWithParam<const char*> {};

TEST_P(Golden, ReportAndPlotFiles) {
  const std::string name = GetParam();
  const std::filesystem::path source = std::filesystem::path(TORVA_TESTDATA) / name;
  TempDir dir;
  const RunFiles files = filesForProject(dir / (name + ".tv7d"));
  std::filesystem::copy_file(source.string() + ".tv7d", files.input);
  std::filesystem::copy_file(source.string() + ".cpt", files.cpt);
  RunOptions options;
  options.localTime = fixedTime;
  ASSERT_EQ(run(files, options).status, kRunCompleted);

  const std::string report = withoutFolder(readFile(files.report), dir.path().string());
  const std::string plot = readFile(files.plot);
  if (std::getenv("TORVA_UPDATE_GOLDEN")) {
    writeFile(source.string() + ".tv7o", report);
    writeFile(source.string() + ".tv7p", plot);
  }
  EXPECT_EQ(report, readFile(source.string() + ".tv7o"));
  EXPECT_EQ(plot, readFile(source.string() + ".tv7p"));
}

INSTANTIATE_TEST_SUITE_P(Projects, Golden, ::testing::Values("english-pipe", "si-tension"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace torva::engine
