// Runs the torva-run program as a user would and checks its lines, files and exit status.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/zip_archive.h"

namespace {

struct Result {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// torva-run (or the copy `program`) with `arguments`, its command line preceded by `environment`
// ("env -u DISPLAY ").
Result runner(const std::string& arguments, const std::string& environment = "",
              const std::string& program = TORVA_RUNNER) {
  static int calls = 0;
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path() /
      ("torva-run-test-" + std::to_string(::getpid()) + "-stderr-" + std::to_string(++calls));
  const std::string command = environment + program + " " + arguments + " 2>'" + errors.string() + "'";
  Result r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = contentOf(errors);
  std::filesystem::remove(errors);
  return r;
}

// Copies `from` to `to` with line `number` (from 1) replaced by `text`.
void copyWithLine(const std::filesystem::path& from, const std::filesystem::path& to, int number, const std::string& text) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) out << (n == number ? text + "\r" : line) << '\n';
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
  const auto original = [&] { return contentOf(dir_ / "older-pipe.tv6d"); };
  const std::string before = original();
  const Result r = runner("--json " + path("older-pipe.tv6d"));
  EXPECT_EQ(r.exitStatus, 0) << r.out;
  EXPECT_EQ(original(), before);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "older-pipe.tv7d"));
  EXPECT_NE(r.out.find("\"savedAs\":\"" + (dir_ / "older-pipe.tv7d").string() + "\",\"replaced\":false"), std::string::npos)
      << r.out;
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

// A project that cannot be read (a forgotten extension, a folder, a pipe, a file larger than any
// project, a file not laid out as a project) is not run, and the report, plot data, wave-equation,
// workbook and calculation report files of its name stay as an earlier run left them.
TEST_F(TorvaRun, AProjectThatCannotBeReadTouchesNoneOfItsOutputs) {
  const std::vector<std::string> outputs = {".tv7o", ".tv7p", ".gwi", ".xlsx", ".pdf"};
  const auto contents = [&] {
    std::vector<std::string> all;
    for (const std::string& ext : outputs) all.push_back(contentOf(dir_ / ("pipe-clay-sand" + ext)));
    return all;
  };
  ASSERT_EQ(runner("--xlsx --pdf " + path("pipe-clay-sand.tv7d")).exitStatus, 0);
  const std::vector<std::string> before = contents();
  for (const std::string& file : before) ASSERT_FALSE(file.empty());
  const std::filesystem::path project = dir_ / "pipe-clay-sand.tv7d";
  const std::string pristine = contentOf(project);
  ASSERT_EQ(::mkfifo((dir_ / "pipe-clay-sand.fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ / "pipe-clay-sand.folder");
  struct Case {
    const char* what;
    const char* name;  // the project given
    std::function<void()> spoil;
    std::string error;  // on standard error
    bool run;           // tried, not refused before
  };
  const Case cases[] = {
      {"extension forgotten", "pipe-clay-sand", [] {}, "the project file cannot be read", false},
      {"a pipe", "pipe-clay-sand.fifo", [] {}, "the project file cannot be read", false},
      {"a folder", "pipe-clay-sand.folder", [] {}, "the project file cannot be read", false},
      {"larger than any project", "pipe-clay-sand.tv7d",
       [&] { std::filesystem::resize_file(project, std::uintmax_t{1} << 40); },
       project.string() + ": larger than the 42315776 bytes an input file can hold", true},
      {"not laid out as a project", "pipe-clay-sand.tv7d",
       [&] { copyWithLine(dir_ / "pristine.tv7d", project, 5, "0 0 24 22.5 29E6 80 O"); },
       project.string() + ", line 5, stick-up length: expected a number, found \"O\"", true},
  };
  std::ofstream(dir_ / "pristine.tv7d", std::ios::binary) << pristine;
  for (const Case& c : cases) {
    std::ofstream(project, std::ios::binary | std::ios::trunc) << pristine;
    c.spoil();
    const Result r = runner("--xlsx --pdf " + path(c.name), "timeout 60 ");
    EXPECT_EQ(r.exitStatus, 1) << c.what;
    EXPECT_NE(r.out.find("stopped    " + (dir_ / c.name).string() + (c.run ? "  report " : "  not run\n")),
              std::string::npos)
        << c.what << "\n" << r.out;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(contents(), before) << c.what;
  }
}

// A project followed by more numbers than any project holds stops alone, with a message that names the
// file and the bound, before it is held in memory; the other projects of the batch run. A project of
// just the bound's size is read whole by the pre-run checks and the analysis alike.
TEST_F(TorvaRun, AProjectLargerThanAnyProjectStopsAlone) {
  constexpr std::uintmax_t kBound = 16 * 256 * (50 + 80 + 100 + 100 + 10001);  // lines of 256 characters, 16-fold
  for (const std::uintmax_t size : {kBound, kBound + 1}) {
    std::filesystem::copy_file(dir_ / "pipe-clay-sand.tv7d", dir_ / "huge.tv7d",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(dir_ / "pipe-clay-sand.cpt", dir_ / "huge.cpt",
                               std::filesystem::copy_options::overwrite_existing);
    {
      std::ofstream out(dir_ / "huge.tv7d", std::ios::app | std::ios::binary);
      // Padded with lines of blanks, which a project file may hold between and after its records.
      const std::string numbers = std::string(999, ' ') + "\n";
      for (std::uintmax_t left = size - std::filesystem::file_size(dir_ / "pipe-clay-sand.tv7d"); left > 0;) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uintmax_t>(left, numbers.size()));
        out << numbers.substr(numbers.size() - piece);
        left -= piece;
      }
    }
    ASSERT_EQ(std::filesystem::file_size(dir_ / "huge.tv7d"), size);
    const Result r = runner("-j 2 " + path("huge.tv7d") + " " + path("timber-taper.tv7d"));
    EXPECT_NE(r.out.find("completed  " + (dir_ / "timber-taper.tv7d").string()), std::string::npos) << r.out;
    if (size == kBound) {
      EXPECT_EQ(r.exitStatus, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_NE(r.out.find("completed  " + (dir_ / "huge.tv7d").string()), std::string::npos) << r.out;
    } else {
      EXPECT_EQ(r.exitStatus, 1) << r.err;
      EXPECT_NE(r.out.find("stopped    " + (dir_ / "huge.tv7d").string()), std::string::npos) << r.out;
      EXPECT_NE(r.err.find((dir_ / "huge.tv7d").string() + ": larger than the 42315776 bytes an input file can hold"),
                std::string::npos)
          << r.err;
    }
  }
}

// Control characters in a project's name are shown as escapes, so that each project keeps its one line.
TEST_F(TorvaRun, AProjectNameWithALineBreakStaysOnItsLine) {
  std::filesystem::copy_file(dir_ / "timber-taper.tv7d", dir_ / "two\nlines.tv7d");
  std::filesystem::copy_file(dir_ / "timber-taper.cpt", dir_ / "two\nlines.cpt");
  const Result r = runner(path("two\nlines.tv7d"));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  const std::string shown = (dir_ / "two\\nlines").string();
  EXPECT_EQ(r.out, "completed  " + shown + ".tv7d  report " + shown + ".tv7o  plot " + shown + ".tv7p  wave " + shown +
                       ".gwi\n");
}

// Projects whose names differ only in the extension would write the same report, plot data and
// wave-equation files: the later one is refused, also when the two would run side by side.
TEST_F(TorvaRun, ProjectsSharingTheirResultFilesRunOnlyTheFirst) {
  std::filesystem::copy_file(dir_ / "offshore-cpt.tv7d", dir_ / "pipe-clay-sand.dat");
  for (const char* jobs : {"", "-j 2 "}) {
    const Result r = runner(jobs + path("pipe-clay-sand.tv7d") + " " + path("pipe-clay-sand.dat"));
    EXPECT_EQ(r.exitStatus, 1) << jobs;
    EXPECT_NE(r.out.find("completed  " + (dir_ / "pipe-clay-sand.tv7d").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stopped    " + (dir_ / "pipe-clay-sand.dat").string() + "  not run\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("are those of " + (dir_ / "pipe-clay-sand.tv7d").string()), std::string::npos) << r.err;
    EXPECT_NE(contentOf(dir_ / "pipe-clay-sand.tv7o").find("Name of input data file     : pipe-clay-sand.tv7d"),
              std::string::npos);
  }
}

// A run whose analysis went through but one of whose files cannot be written has failed.
TEST_F(TorvaRun, AWaveFileThatCannotBeWrittenFailsTheRun) {
  std::filesystem::create_directory(dir_ / "pipe-clay-sand.gwi");  // a folder in the wave file's place
  const Result r = runner(path("pipe-clay-sand.tv7d"));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.out.rfind("failed     " + (dir_ / "pipe-clay-sand.tv7d").string(), 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("  wave "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("pipe-clay-sand.gwi"), std::string::npos) << r.err;
  const Result json = runner("--json " + path("pipe-clay-sand.tv7d"));
  EXPECT_NE(json.out.find("\"status\":\"failed\""), std::string::npos) << json.out;
}

// A twin is saved over an existing .tv7d only with --overwrite, and never over a file that another
// project of the same run saves or reads; each line says which .tv7d was written.
TEST_F(TorvaRun, AnOlderGenerationNeverReplacesAnotherTv7dUnasked) {
  struct Case {
    const char* what;
    const char* before;     // content of older-pipe.tv7d before the run; "" none
    const char* arguments;  // project names are beside the test's files
    int exitStatus;
    std::vector<std::string> lines;  // in the output, "@" standing for the test's folder
    const char* error;               // on standard error
    bool twinKept;                   // older-pipe.tv7d is as it was before
  };
  // clang-format off
  const Case cases[] = {
      {"no twin yet", "", "@/older-pipe.tv6d", 0,
       {"completed  @/older-pipe.tv6d  saved as @/older-pipe.tv7d  report @/older-pipe.tv7o"}, "", false},
      {"a twin from before", "kept\n", "@/older-pipe.tv6d", 1,
       {"stopped    @/older-pipe.tv6d  not run\n"},
       "@/older-pipe.tv7d already exists and is left as it is (--overwrite replaces it)", true},
      {"a twin from before, overwritten", "kept\n", "--overwrite @/older-pipe.tv6d", 0,
       {"completed  @/older-pipe.tv6d  saved over @/older-pipe.tv7d  report"}, "", false},
      {"the same project twice", "", "@/older-pipe.tv6d @/older-pipe.tv6d", 1,
       {"completed  @/older-pipe.tv6d  saved as", "stopped    @/older-pipe.tv6d  not run\n"},
       "@/older-pipe.tv7d belongs to @/older-pipe.tv6d, an earlier project of this run", false},
      {"the twin is a project of the run too", "kept\n", "--overwrite @/older-pipe.tv6d @/older-pipe.tv7d", 1,
       {"completed  @/older-pipe.tv6d  saved over", "stopped    @/older-pipe.tv7d  not run\n"},
       "@/older-pipe.tv7d: not run: @/older-pipe.tv7d belongs to @/older-pipe.tv6d", false},
  };
  // clang-format on
  const auto here = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir_.string());
    return text;
  };
  for (const Case& c : cases) {
    for (const char* ext : {".tv6d", ".cpt"})
      std::filesystem::copy_file(std::filesystem::path(TORVA_CLI_TESTDATA) / (std::string("older-pipe") + ext),
                                 dir_ / (std::string("older-pipe") + ext), std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir_ / "older-pipe.tv7d");
    if (*c.before) std::ofstream(dir_ / "older-pipe.tv7d") << c.before;
    const Result r = runner(here(c.arguments));
    EXPECT_EQ(r.exitStatus, c.exitStatus) << c.what << "\n" << r.out << r.err;
    for (const std::string& line : c.lines) EXPECT_NE(r.out.find(here(line)), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_NE(r.err.find(here(c.error)), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(contentOf(dir_ / "older-pipe.tv7d") == c.before, c.twinKept) << c.what;
  }
  EXPECT_NE(runner("--help").out.find("--overwrite"), std::string::npos);
}

// The pre-run checks of the desktop program stop a project of any generation before the engine runs.
TEST_F(TorvaRun, EveryGenerationIsCheckedBeforeItRuns) {
  struct Case {
    const char* what;
    const char* source;  // a file of the examples or the test data
    const char* project;
    int line;            // the line changed
    const char* text;
    const char* warning;
  };
  // clang-format off
  const Case cases[] = {
      // 14 in butt, 40 ft: a taper of 1 degree closes the pile above its tip; atan(7 / 480) / 0.01745.
      {"current generation", TORVA_EXAMPLES "/timber-taper.tv7d", "steep.tv7d", 7, "0 0.5 2 1.0 1 1 0",
       "Taper angle is large since it generates a negative diameter at tip of pile. Taper angle should be "
       "smaller than 0.836 degrees. Please check input data (Pile Material Window)"},
      {"older generation", TORVA_CLI_TESTDATA "/older-pipe.tv6d", "stiffless.tv6d", 5, "0 0 24 22.5 0 80 0",
       "Modulus of Elasticity should be greater than zero. Please check input data (Pile Material Window)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::filesystem::path project = dir_ / c.project;
    copyWithLine(c.source, project, c.line, c.text);
    std::filesystem::copy_file(std::filesystem::path(c.source).replace_extension(".cpt"),
                               std::filesystem::path(project).replace_extension(".cpt"));
    const Result r = runner(path(c.project));
    EXPECT_EQ(r.exitStatus, 1) << c.what;
    EXPECT_NE(r.out.find("stopped    " + project.string()), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_NE(r.err.find(c.warning), std::string::npos) << c.what << "\n" << r.err;
    // The engine never ran: no report.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(project).replace_extension(".tv7o"))) << c.what;
  }
}

// The sheet names of a workbook, in order.
std::vector<std::string> sheetsOf(const std::filesystem::path& workbook) {
  std::string index;
  for (const torva::frontend::TZipEntry& part : torva::frontend::ReadZipArchive(workbook))
    if (part.Name == "xl/workbook.xml") index = part.Data;
  std::vector<std::string> names;
  const std::string key = "<sheet name=\"";
  for (std::size_t at = index.find(key); at != std::string::npos; at = index.find(key, at + 1)) {
    const std::size_t start = at + key.size();
    names.push_back(index.substr(start, index.find('"', start) - start));
  }
  return names;
}

TEST_F(TorvaRun, XlsxWritesTheWorkbookOfEveryPlotTheRunMade) {
  const Result r = runner("--xlsx " + path("pipe-clay-sand.tv7d") + " " + path("offshore-cpt.tv7d"));
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  const std::filesystem::path pipe = dir_ / "pipe-clay-sand.xlsx";
  const std::filesystem::path offshore = dir_ / "offshore-cpt.xlsx";
  EXPECT_NE(r.out.find(".gwi  workbook " + pipe.string() + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(".gwi  workbook " + offshore.string() + "\n"), std::string::npos) << r.out;
  // Without t-z curves at extra depths the pipe pile has nine plots; the offshore pile, which asks for
  // them, all ten: the legend, then a data sheet and a chart for each.
  const std::vector<std::string> pipeSheets = sheetsOf(pipe);
  ASSERT_EQ(pipeSheets.size(), 19u);
  EXPECT_EQ(pipeSheets.front(), "Legend");
  EXPECT_EQ(pipeSheets.back(), "Plot_9");
  EXPECT_EQ(sheetsOf(offshore).size(), 21u);
}

TEST_F(TorvaRun, AWorkbookThatCannotBeWrittenIsReportedAndFailsTheRun) {
  std::filesystem::create_directory(dir_ / "pipe-clay-sand.xlsx");  // a folder in the workbook's place
  const Result r = runner("--xlsx " + path("pipe-clay-sand.tv7d"));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.out.find("failed     "), std::string::npos) << r.out;  // the analysis itself went through
  EXPECT_EQ(r.out.find("workbook"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find((dir_ / "pipe-clay-sand.xlsx").string()), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "pipe-clay-sand.xlsx"));
}

// The workbook and report writers are libraries loaded only when asked for. A copy of torva-run with
// neither beside it still runs, and a file it cannot write fails the run with the library's name.
TEST_F(TorvaRun, AMissingWriterLibraryFailsOnlyTheFilesItWrites) {
  const std::filesystem::path alone = dir_ / "alone" / "torva-run";
  std::filesystem::create_directories(alone.parent_path());
  std::filesystem::copy_file(TORVA_RUNNER, alone);
  const Result plain = runner(path("pipe-clay-sand.tv7d"), "", alone.string());
  EXPECT_EQ(plain.exitStatus, 0) << plain.err;
  for (const auto& [option, library] : {std::pair{"--xlsx", "libtorva-workbook.so"}, {"--pdf", "libtorva-report.so"}}) {
    const Result r = runner(std::string(option) + " " + path("pipe-clay-sand.tv7d"), "", alone.string());
    EXPECT_EQ(r.exitStatus, 1) << option;
    EXPECT_NE(r.out.find("failed     "), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(library), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pipe-clay-sand.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pipe-clay-sand.pdf"));
}

TEST_F(TorvaRun, PdfWritesTheCalculationReportOfEachProjectWithoutADisplay) {
  // No display and no platform named: the report is painted offscreen all the same.
  const Result r = runner("--pdf " + path("pipe-clay-sand.tv7d") + " " + path("offshore-cpt.tv7d"),
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ");
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  for (const char* name : {"pipe-clay-sand", "offshore-cpt"}) {
    const std::filesystem::path pdf = dir_ / (std::string(name) + ".pdf");
    EXPECT_NE(r.out.find(".gwi  pdf " + pdf.string() + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(contentOf(pdf).substr(0, 5), "%PDF-") << name;
  }
  const Result json = runner("--json --pdf " + path("timber-taper.tv7d"));
  EXPECT_NE(json.out.find("\"pdf\":\"" + (dir_ / "timber-taper.pdf").string() + "\""), std::string::npos) << json.out;
  std::filesystem::remove(dir_ / "timber-taper.pdf");
  EXPECT_EQ(runner(path("timber-taper.tv7d")).exitStatus, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "timber-taper.pdf")) << "no report unless asked for";
}

TEST_F(TorvaRun, AReportThatCannotBeWrittenIsReportedAndFailsTheRun) {
  const std::filesystem::path pdf = dir_ / "pipe-clay-sand.pdf";
  std::filesystem::create_directory(pdf);  // a folder in the report's place
  const Result r = runner("--pdf " + path("pipe-clay-sand.tv7d"));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.out.find("failed     "), std::string::npos) << r.out;  // the analysis itself went through
  EXPECT_EQ(r.out.find("  pdf "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(pdf.string()), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(pdf));
  // Nothing but the run's own files beside the project: no part of a report.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    if (entry.path().filename().string().find("pipe-clay-sand") != std::string::npos)
      files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"pipe-clay-sand.cpt", "pipe-clay-sand.gwi", "pipe-clay-sand.pdf",
                                             "pipe-clay-sand.tv7d", "pipe-clay-sand.tv7o", "pipe-clay-sand.tv7p"}));
}

}  // namespace

// The offshore record of 2,500 points to 50 m, as AGS 4, GEF and CSV: the same capacities by every
// method, the four cone methods on the open-ended pipe pile among them, and the project's own CPT data
// file left as it was.
TEST_F(TorvaRun, AFieldCptRunsTheSameFromAgsGefAndCsv) {
  const std::string cptBefore = contentOf(dir_ / "offshore-cpt.cpt");
  const Result own = runner("--summary " + path("offshore-cpt.tv7d"));
  std::vector<std::string> outputs;
  for (const char* ext : {"ags", "gef", "csv"}) {
    const std::string record = std::string(TORVA_EXAMPLES) + "/field-cpt/offshore-2500." + ext;
    const Result r = runner("--summary --cpt '" + record + "' " + path("offshore-cpt.tv7d"));
    EXPECT_EQ(r.exitStatus, 0) << ext << "\n" << r.out << r.err;
    outputs.push_back(r.out);
  }
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_EQ(outputs[2], outputs[0]);
  for (const char* method : {"NGI", "MTD", "FUGRO", "UWA"}) EXPECT_NE(outputs[0].find(method), std::string::npos);
  EXPECT_NE(outputs[0], own.out);  // the record, not the project's 120 points, was run
  EXPECT_EQ(contentOf(dir_ / "offshore-cpt.cpt"), cptBefore);

  // qt = qc + (1 − a)·u2 with a = 0.75 and u2 > 0 everywhere is larger than qc: other capacities.
  const Result qt = runner("--summary --cone qt --cpt '" + std::string(TORVA_EXAMPLES) +
                           "/field-cpt/offshore-2500.gef' " + path("offshore-cpt.tv7d"));
  EXPECT_EQ(qt.exitStatus, 0) << qt.err;
  EXPECT_NE(qt.out, outputs[0]);
}

TEST_F(TorvaRun, AFieldCptThatCannotBeReadRunsNothing) {
  std::ofstream(dir_ / "bad.gef") << "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n#EOH=\n0.1 1\n";
  const Result r = runner("--cpt " + path("bad.gef") + " " + path("offshore-cpt.tv7d"));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err, "torva-run: " + (dir_ / "bad.gef").string() +
                       ", line 3: no #COLUMNINFO of quantity 2 (cone resistance)\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "offshore-cpt.tv7o"));
  const Result noRatio = runner("--cone qt --cpt '" + std::string(TORVA_CPT_TESTDATA) + "/blanks_units.txt' " +
                                path("offshore-cpt.tv7d"));
  EXPECT_EQ(noRatio.exitStatus, 1);
  EXPECT_NE(noRatio.err.find("qt is asked for, but the record gives neither qt nor"), std::string::npos) << noRatio.err;
  EXPECT_EQ(runner("--cone qx --cpt x " + path("offshore-cpt.tv7d")).exitStatus, 2);
}
