// Runs the torva-run program as a user would and checks its lines, files and exit status.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Result {
  int exitStatus = -1;
  std::string out;
};

Result runner(const std::string& arguments) {
  const std::string command = std::string(TORVA_RUNNER) + " " + arguments + " 2>/dev/null";
  Result r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class TorvaRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("torva-run-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    for (const char* name : {"pipe-clay-sand", "offshore-cpt", "timber-taper"})
      for (const char* ext : {".tv7d", ".cpt"})
        std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (std::string(name) + ext),
                                   dir_ / (std::string(name) + ext),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }

  std::filesystem::path dir_;
};

TEST_F(TorvaRun, RunsEveryExampleAndNamesItsFiles) {
  const Result r = runner(path("pipe-clay-sand.tv7d") + " " + path("offshore-cpt.tv7d") + " " +
                          path("timber-taper.tv7d"));
  EXPECT_EQ(r.exitStatus, 0) << r.out;
  for (const char* name : {"pipe-clay-sand", "offshore-cpt", "timber-taper"}) {
    const std::string base = (dir_ / name).string();
    EXPECT_NE(r.out.find("completed  " + base + ".tv7d  report " + base + ".tv7o  plot " + base + ".tv7p  wave " + base +
                         ".gwi\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(std::filesystem::exists(base + ".gwi"));
    EXPECT_TRUE(std::filesystem::exists(base + ".tv7o"));
    EXPECT_TRUE(std::filesystem::exists(base + ".tv7p"));
  }
}

TEST_F(TorvaRun, AStoppedRunMakesTheExitStatusOne) {
  std::ofstream(dir_ / "broken.tv7d") << "only a title\n";
  std::ofstream(dir_ / "broken.cpt") << " 1 0\n";
  const Result r = runner(path("pipe-clay-sand.tv7d") + " " + path("broken.tv7d"));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.out.find("completed  " + (dir_ / "pipe-clay-sand.tv7d").string()), std::string::npos);
  EXPECT_NE(r.out.find("stopped    " + (dir_ / "broken.tv7d").string()), std::string::npos);
}

TEST_F(TorvaRun, UsageErrorsAndInformation) {
  EXPECT_EQ(runner("").exitStatus, 2);
  EXPECT_EQ(runner("--frobnicate " + path("pipe-clay-sand.tv7d")).exitStatus, 2);
  const Result help = runner("--help");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out.rfind("Usage: torva-run", 0), 0u);
  const Result version = runner("--version");
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, "torva-run 2015.7.4\n");
}

TEST_F(TorvaRun, ParallelRunsWriteWhatOneAtATimeWrites) {
  ASSERT_EQ(runner(path("pipe-clay-sand.tv7d") + " " + path("offshore-cpt.tv7d") + " " + path("timber-taper.tv7d"))
                .exitStatus,
            0);
  std::vector<std::string> serial;
  for (const char* name : {"pipe-clay-sand", "offshore-cpt", "timber-taper"}) {
    std::ifstream in(dir_ / (std::string(name) + ".tv7p"));
    serial.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const Result parallel = runner("-j 3 " + path("pipe-clay-sand.tv7d") + " " + path("offshore-cpt.tv7d") + " " +
                                 path("timber-taper.tv7d"));
  EXPECT_EQ(parallel.exitStatus, 0);
  int i = 0;
  for (const char* name : {"pipe-clay-sand", "offshore-cpt", "timber-taper"}) {
    std::ifstream in(dir_ / (std::string(name) + ".tv7p"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), serial[i++]) << name;
  }
  // The lines keep the order of the command line.
  EXPECT_LT(parallel.out.find("pipe-clay-sand.tv7d"), parallel.out.find("offshore-cpt.tv7d"));
  EXPECT_EQ(runner("-j 0 " + path("pipe-clay-sand.tv7d")).exitStatus, 2);
}

TEST_F(TorvaRun, JsonSummary) {
  const Result r = runner("--json " + path("pipe-clay-sand.tv7d"));
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.out.rfind("{\"projects\":[", 0), 0u);
  EXPECT_NE(r.out.find("\"status\":\"completed\""), std::string::npos);
  EXPECT_NE(r.out.find("{\"method\":4,\"name\":\"API\",\"skinFriction\":"), std::string::npos);
  EXPECT_NE(r.out.find("\"settlement\":[{\"topLoad\":"), std::string::npos);
  EXPECT_EQ(r.out.find("completed  "), std::string::npos);  // the document only
}

TEST_F(TorvaRun, SummaryListsEachSelectedMethod) {
  const Result r = runner("--summary " + path("pipe-clay-sand.tv7d"));
  EXPECT_NE(r.out.find("capacity at the tip, 80.00 ft below ground (kip):"), std::string::npos);
  for (const char* name : {"FHWA", "USACE", "Lambda", "API *"}) EXPECT_NE(r.out.find("      " + std::string(name)), std::string::npos);
}

TEST_F(TorvaRun, AnOlderGenerationRunsAsItsTwinAndStaysUntouched) {
  for (const char* ext : {".tv6d", ".cpt"})
    std::filesystem::copy_file(std::filesystem::path(TORVA_CLI_TESTDATA) / (std::string("older-pipe") + ext),
                               dir_ / (std::string("older-pipe") + ext));
  const auto original = [&] {
    std::ifstream in(dir_ / "older-pipe.tv6d", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string before = original();
  const Result r = runner("--json " + path("older-pipe.tv6d"));
  EXPECT_EQ(r.exitStatus, 0) << r.out;
  EXPECT_EQ(original(), before);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "older-pipe.tv7d"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "older-pipe.gwi"));
  // The same pile as the current-generation example: the same API capacity at the tip.
  const Result current = runner("--json " + path("pipe-clay-sand.tv7d"));
  const auto api = [](const std::string& json) { return json.substr(json.find("{\"method\":4"), 120); };
  EXPECT_EQ(api(r.out), api(current.out));
}

TEST_F(TorvaRun, AProjectNamedLikeAResultFileIsRefused) {
  std::filesystem::copy_file(dir_ / "pipe-clay-sand.tv7d", dir_ / "odd.tv7o");
  const Result r = runner(path("odd.tv7o"));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "odd.tv7o"));
}

}  // namespace
