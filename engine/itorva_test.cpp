// Loads the built shared library the way the desktop program does and calls its entry point.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "testing/project_text.h"
#include "testing/temp_dir.h"

namespace {

using torva::engine::testing::readFile;
using torva::engine::testing::TempDir;
using torva::engine::testing::TestProject;
using torva::engine::testing::writeFile;

using EntryPoint = std::int32_t (*)(std::int32_t);

class SharedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    handle_ = ::dlopen(TORVA_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << ::dlerror();
    itorva_ = reinterpret_cast<EntryPoint>(::dlsym(handle_, "ITORVA"));
    underscored_ = reinterpret_cast<EntryPoint>(::dlsym(handle_, "_ITORVA"));
    ASSERT_NE(itorva_, nullptr);
    ASSERT_NE(underscored_, nullptr);
    // The engine reads names.dat from the current directory: give it a private one.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    if (handle_) ::dlclose(handle_);
  }

  // Runs with standard input from /dev/null, as a program started from a desktop has it.
  std::int32_t callWithoutTerminal(EntryPoint entry, std::int32_t action) {
    const int saved = ::dup(STDIN_FILENO);
    const int devnull = ::open("/dev/null", O_RDONLY);
    ::dup2(devnull, STDIN_FILENO);
    const std::int32_t status = entry(action);
    ::dup2(saved, STDIN_FILENO);
    ::close(devnull);
    ::close(saved);
    return status;
  }

  int fileCount() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      (void)entry;
      ++n;
    }
    return n;
  }

  TempDir dir_;
  std::filesystem::path previous_;
  void* handle_ = nullptr;
  EntryPoint itorva_ = nullptr;
  EntryPoint underscored_ = nullptr;
};

TEST_F(SharedLibrary, OnlyArgumentFourRunsAndOthersTouchNothing) {
  writeFile(dir_ / "names.dat", "2015.7.4\r\n\r\n\r\n0\r\n" + (dir_ / "p.tv7d").string() + "\r\n");
  for (std::int32_t action : {0, 3, 5, -4}) {
    EXPECT_EQ(itorva_(action), 1) << action;
    EXPECT_EQ(underscored_(action), 1) << action;
  }
  EXPECT_EQ(fileCount(), 1);  // names.dat only
}

TEST_F(SharedLibrary, RunsTheProjectNamedInNamesDat) {
  const std::string base = (dir_ / "pile").string();
  writeFile(base + ".tv7d", TestProject().text());
  writeFile(base + ".cpt", " 1 0\r\n");
  writeFile(dir_ / "names.dat", "2015.7.4\r\nline 2\r\nline 3\r\n7\r\n" + base + ".tv7d\r\n" + base +
                                    ".tv7o\r\n" + base + ".tv7p\r\n" + base + ".cpt\r\n");
  EXPECT_EQ(callWithoutTerminal(underscored_, 4), 0);
  const std::string report = readFile(base + ".tv7o");
  EXPECT_EQ(report.rfind("     =====", 0), 0u);
  EXPECT_NE(report.find("Name of input data file     : pile.tv7d\n"), std::string::npos);
  EXPECT_NE(report.find("* COMPUTATION RESULT *"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(base + ".tv7p"));
}

TEST_F(SharedLibrary, IncompleteNamesDatWithoutTerminalReturnsOneAtOnce) {
  writeFile(dir_ / "names.dat", "2015.7.4\r\n\r\n\r\n0\r\n" + (dir_ / "p.tv7d").string() + "\r\n");
  EXPECT_EQ(callWithoutTerminal(itorva_, 4), 1);
  EXPECT_EQ(fileCount(), 1);
}

TEST_F(SharedLibrary, MissingNamesDatReturnsOne) { EXPECT_EQ(callWithoutTerminal(itorva_, 4), 1); }

TEST_F(SharedLibrary, NamesDatThatIsAPipeReturnsOneWithoutWaiting) {
  ASSERT_EQ(::mkfifo((dir_ / "names.dat").c_str(), 0600), 0);
  EXPECT_EQ(callWithoutTerminal(itorva_, 4), 1);
}

// names.dat whose report path is the project data file: the project stays as it was.
TEST_F(SharedLibrary, AReportPathThatIsTheProjectLeavesTheProject) {
  const std::string base = (dir_ / "pile").string();
  writeFile(base + ".tv7d", TestProject().text());
  writeFile(base + ".cpt", " 1 0\r\n");
  writeFile(dir_ / "names.dat", "2015.7.4\r\n\r\n\r\n0\r\n" + base + ".tv7d\r\n" + base + ".tv7d\r\n" + base +
                                    ".tv7p\r\n" + base + ".cpt\r\n");
  EXPECT_EQ(callWithoutTerminal(itorva_, 4), 1);
  EXPECT_EQ(readFile(base + ".tv7d"), TestProject().text());
  EXPECT_FALSE(std::filesystem::exists(base + ".tv7p"));
}

// A project the engine cannot read (here one larger than any project) returns 1 and leaves the report
// and plot file of the earlier run as they were.
TEST_F(SharedLibrary, AProjectThatCannotBeReadLeavesTheOutputs) {
  const std::string base = (dir_ / "pile").string();
  writeFile(base + ".tv7d", TestProject().text());
  writeFile(base + ".cpt", " 1 0\r\n");
  writeFile(dir_ / "names.dat", "2015.7.4\r\n\r\n\r\n0\r\n" + base + ".tv7d\r\n" + base + ".tv7o\r\n" + base +
                                    ".tv7p\r\n" + base + ".cpt\r\n");
  ASSERT_EQ(callWithoutTerminal(itorva_, 4), 0);
  const std::string report = readFile(base + ".tv7o"), plot = readFile(base + ".tv7p");
  std::filesystem::resize_file(base + ".tv7d", std::uintmax_t{1} << 40);
  EXPECT_EQ(callWithoutTerminal(itorva_, 4), 1);
  EXPECT_EQ(readFile(base + ".tv7o"), report);
  EXPECT_EQ(readFile(base + ".tv7p"), plot);
}

}  // namespace
