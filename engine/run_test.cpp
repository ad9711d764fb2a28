#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

#include "api.h"
#include "core/limits.h"
#include "testing/calendar.h"
#include "testing/gone_process.h"
#include "testing/project_text.h"
#include "testing/temp_dir.h"

namespace torva::engine {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::TestLayer;
using testing::TestProject;
using testing::writeFile;

std::tm fixedTime() { return testing::calendarTime(2026, 1, 31, 23, 59, 58); }

struct RunResult {
  RunOutcome outcome;
  std::string report;
  std::string plot;
  std::string console;
};

class RunTest : public ::testing::Test {
 protected:
  RunResult runProject(const std::string& projectText, const std::string& cptText = " 1 0\r\n") {
    const RunFiles files = filesForProject(dir_ / "pile.tv7d");
    writeFile(files.input, projectText);
    writeFile(files.cpt, cptText);
    std::ostringstream console;
    RunOptions options;
    options.console = &console;
    options.localTime = fixedTime;
    RunResult r;
    r.outcome = run(files, options);
    r.report = readFile(files.report);
    r.plot = readFile(files.plot);
    r.console = console.str();
    return r;
  }

  std::string header() const {
    const std::string eq = "     " + std::string(73, '=') + "\n";
    const std::string dash = "     " + std::string(73, '-') + "\n";
    return eq + "\n" + "                      TORVA for Windows, Version 2015.7.4    \n\n" +
           "                       A Program for Analyzing the Axial Capacity \n" +
           "                       and Short-term Settlement of Driven Piles \n" +
           "                                 under Axial Loading. \n\n" + eq + "\n\n" +
           "     Path to file locations      : " + dir_.path().string() + "/\n" +
           "     Name of input data file     : pile.tv7d\n" +
           "     Name of output file         : pile.tv7o\n" +
           "     Name of plot output file    : pile.tv7p\n\n" + dash +
           "                          Time and Date of Analysis\n" + dash + "\n" +
           "               Date:  January 31, 2026     Time:  23:59:58\n";
  }

  TempDir dir_;
};

const std::string kResultsHeading =
    "\n\n\n1\n          **********************\n          * COMPUTATION RESULT *\n          **********************\n";

TEST_F(RunTest, CleanRunWritesHeaderEchoHeadingAndTables) {
  const RunResult r = runProject(TestProject().text());
  EXPECT_EQ(r.outcome.status, kRunCompleted);
  EXPECT_TRUE(r.outcome.messages.empty());
  EXPECT_EQ(r.report.rfind(header() + "\n\n\n1\n          *********************\n          * INPUT INFORMATION *\n", 0), 0u);
  const auto results = r.report.find(kResultsHeading);
  ASSERT_NE(results, std::string::npos);
  EXPECT_NE(r.report.find("*  API RP-2A (1994)  *", results), std::string::npos);
  EXPECT_EQ(r.plot.rfind(" 4 61 1 4\n", 0), 0u);  // FHWA, USACE, revised Lambda and API, 61 rows each
  EXPECT_NE(r.console.find("TORVA for Windows, Version 2015.7.4"), std::string::npos);
  EXPECT_NE(r.console.find("\n\n         COMPUTATION IS PROCEEDING........\n"), std::string::npos);
}

struct DepthCase {
  const char* what;
  const char* bottom;  // of the profile; OD 12 in and 60 ft embedded need 62 ft
  int status;
};

TEST_F(RunTest, ProfileMustReachEmbeddedLengthPlusTwoDiameters) {
  // clang-format off
  const DepthCase cases[] = {
      {"exactly at the required depth", "62",    kRunCompleted},
      {"0.01 ft shallower",             "61.99", kRunStopped},
      {"deeper",                        "70",    kRunCompleted},
  };
  // clang-format on
  for (const DepthCase& c : cases) {
    TestProject p;
    p.profileBottom = c.bottom;
    p.layers = {{c.bottom}};
    const RunResult r = runProject(p.text());
    EXPECT_EQ(r.outcome.status, c.status) << c.what;
    if (c.status == kRunStopped) {
      EXPECT_EQ(r.report, header() +
                              "\n\n          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   61.99 FT.\n"
                              "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      62.00 FT.\n")
          << c.what;
      EXPECT_EQ(r.plot, "") << c.what;
    }
  }
}

TEST_F(RunTest, SIRequiredDepthUsesMillimetres) {
  TestProject p;
  p.units = "2";
  p.geometry = "0 0 1524 1460 210000000 60 5";  // 55 m embedded + 2 × 1.524 m = 58.048 m
  p.increment = "0.5";
  for (const auto& [bottom, status] : {std::pair{"58.048", kRunCompleted}, std::pair{"58.038", kRunStopped}}) {
    p.profileBottom = bottom;
    p.layers = {{bottom, 1, "9"}};
    const RunResult r = runProject(p.text());
    EXPECT_EQ(r.outcome.status, status) << bottom;
  }
}

TEST_F(RunTest, LastPointAboveRequiredDepthOnlyWarnsOnTheConsole) {
  TestProject p;
  p.profileBottom = "70";
  p.layers = {{"61"}};
  const RunResult r = runProject(p.text());
  EXPECT_EQ(r.outcome.status, kRunCompleted);
  EXPECT_NE(r.console.find("          WAS PROVIDED AT THE DEPTH      62.00 FT.\n"), std::string::npos);
  EXPECT_EQ(r.report.find("NO SOIL"), std::string::npos);
  ASSERT_EQ(r.outcome.messages.size(), 1u);
}

TEST_F(RunTest, NodeCountLimit) {
  struct NodeCase {
    const char* increment;
    int status;
  };
  // A 50 ft profile: 0.1 ft gives 500 nodes, 0.09 ft gives 555.
  for (const NodeCase& c : {NodeCase{"0.1", kRunCompleted}, NodeCase{"0.09", kRunStopped}}) {
    TestProject p;
    p.geometry = "0 0 12 0 29000000 40 0";
    p.profileBottom = "50";
    p.layers = {{"50"}};
    p.increment = c.increment;
    const RunResult r = runProject(p.text());
    EXPECT_EQ(r.outcome.status, c.status) << c.increment;
    const std::string message =
        "\n\n YOUR NUMBERS OF SEGMENT  555 IS LARGER THAN\n"
        " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \n"
        " SEGMENT OR CONSULT VALMOR, INC. FOR CHANGING THE DEFAULT VALUE\n";
    if (c.status == kRunStopped) {
      const std::string tail = kResultsHeading + message;
      ASSERT_GE(r.report.size(), tail.size());
      EXPECT_EQ(r.report.substr(r.report.size() - tail.size()), tail);
      EXPECT_NE(r.console.find(message), std::string::npos);
      EXPECT_EQ(r.plot, "");
    } else {
      EXPECT_EQ(r.report.find("SEGMENT"), std::string::npos);
    }
  }
}

TEST_F(RunTest, UserMethodSelectedWithoutUserValuesKeepsThePlotFileWhole) {
  TestProject p;
  std::string text = p.text();
  text.replace(text.find("1 1 1 1 0 0 0 0 0 "), 18, "0 0 0 1 1 0 0 0 0 ");  // API and user-specified
  const RunResult r = runProject(text);
  EXPECT_EQ(r.outcome.status, kRunCompleted);
  EXPECT_NE(r.report.find(" WARNING - THE USER-SPECIFIED METHOD IS SELECTED BUT NO USER-SPECIFIED UNIT SIDE FRICTION\n"
                          "           OR UNIT END BEARING WAS GIVEN; ITS CURVE IS ZERO.\n"),
            std::string::npos);
  EXPECT_EQ(r.report.find("GENERAL METHOD"), std::string::npos);
  // Header: two curves of 61 rows; the user's curve first, all zeros, then the API curve; then the
  // count of t-z curves (3 for the one layer).
  ASSERT_EQ(r.plot.rfind(" 2 61 1 4\n", 0), 0u);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = r.plot.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(r.plot.substr(at, end - at));
  ASSERT_GT(lines.size(), 123u);
  EXPECT_EQ(lines[61], "    60.00       0.0       0.0        0.0      0.000");
  EXPECT_EQ(lines[62].substr(0, 9), "     0.00");
  EXPECT_EQ(lines[123], " 3");
}

TEST_F(RunTest, LargestProjectRunsWithStickupAndAllExtraDepths) {
  // 40 layers of alternating sand and clay, 500 elements, a stick-up and 100 extra depths: every
  // table and curve set at its largest.
  TestProject p;
  p.geometry = "0 0 12 11 29000000 55 3";
  p.increment = "0.12";
  p.profileBottom = "60";
  p.layers.clear();
  for (int i = 1; i <= 40; ++i) {
    TestLayer layer{std::to_string(1.5 * i)};
    if (i % 2 == 0) {
      layer.soilType = 2;
      layer.pointTail = "0.0 {W} 0.0 0.0";
      layer.properties = "0 0 " + std::to_string(500 + 20 * i) + " 300 2 20 0 0 0 1 1 0";
    }
    layer.unitWeight = i < 3 ? "115" : "60";
    p.layers.push_back(layer);
  }
  std::string depths;
  for (int i = 1; i <= 100; ++i) depths += "\n" + std::to_string(0.6 * i) + " ";
  p.extraTz = "1\n100" + depths;
  const RunResult r = runProject(p.text());
  ASSERT_EQ(r.outcome.status, kRunCompleted) << (r.outcome.messages.empty() ? "" : r.outcome.messages[0]);
  // 40 layers give 120 curves below the ground; the three stick-up curves are not counted.
  EXPECT_NE(r.plot.find("\n 120\n"), std::string::npos);
  EXPECT_NE(r.plot.find("\n 100\n"), std::string::npos);  // every extra depth lies in the profile
  EXPECT_EQ(r.report.find("NOT A FINITE NUMBER"), std::string::npos);
  EXPECT_EQ(r.report.find("DID NOT CONVERGE"), std::string::npos);
}

// A project whose files cannot be read as a project stops the run with a message naming the file (and
// the line and item where its text leaves the layout), and touches neither output: the report and the
// plot file stay as the earlier run left them, beside that run's other files.
struct UnreadableCase {
  const char* name;
  void (*make)(const RunFiles& files);  // spoils the project as it stands in the test folder
  std::string message;                  // the message, after the path of the file it names
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

std::string withGeometry(const char* geometry) {
  TestProject p;
  p.geometry = geometry;
  return p.text();
}

// clang-format off
const UnreadableCase kUnreadable[] = {
  {"Missing",        [](const RunFiles& f) { std::filesystem::remove(f.input); },
                     ".tv7d: the file cannot be opened (No such file or directory)"},
  {"AFolder",        [](const RunFiles& f) { std::filesystem::remove(f.input); std::filesystem::create_directory(f.input); },
                     ".tv7d: not a regular file (a folder, device or pipe), so it is not read"},
  {"APipe",          [](const RunFiles& f) { std::filesystem::remove(f.input); ::mkfifo(f.input.c_str(), 0600); },
                     ".tv7d: not a regular file (a folder, device or pipe), so it is not read"},
  {"LargerThanAny",  [](const RunFiles& f) { std::filesystem::resize_file(f.input, std::uintmax_t{1} << 40); },
                     ".tv7d: larger than the " + std::to_string(kMaxInputFileBytes) +
                         " bytes an input file can hold, so it is not read"},
  {"ALetterForZero", [](const RunFiles& f) { writeFile(f.input, withGeometry("0 0 1O 0 29000000 60 0")); },
                     ".tv7d, line 5, outside diameter: expected a number, found \"1O\""},
  {"AFractionCount", [](const RunFiles& f) { writeFile(f.input, "t\nd\nj\n1 1 4.5 0\n"); },
                     ".tv7d, line 4, soil profile point count: expected a whole number, found \"4.5\""},
  {"EndsEarly",      [](const RunFiles& f) { writeFile(f.input, "only a title\n"); },
                     ".tv7d, line 2, designer line: the file ends before this line"},
  {"CptEndsEarly",   [](const RunFiles& f) { writeFile(f.cpt, " 1 2\r\n  1.00E+00  2.00E+03\r\n"); },
                     ".cpt, line 3, depth of CPT point 2: the file ends before this value"},
  {"CptMissing",     [](const RunFiles& f) { std::filesystem::remove(f.cpt); },
                     ".cpt: the file cannot be opened (No such file or directory)"},
};
// clang-format on

class UnreadableProject : public RunTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableProject, StopsAndTouchesNeitherOutput) {
  const UnreadableCase& c = GetParam();
  const RunFiles files = filesForProject(dir_ / "pile.tv7d");
  ASSERT_EQ(runProject(TestProject().text()).outcome.status, kRunCompleted);
  const std::string report = readFile(files.report), plot = readFile(files.plot);
  c.make(files);
  const RunOutcome outcome = run(files, {});
  EXPECT_EQ(outcome.status, kRunStopped);
  const std::filesystem::path named = std::string(c.message).starts_with(".cpt") ? files.cpt : files.input;
  EXPECT_EQ(outcome.messages,
            std::vector<std::string>{std::filesystem::path(named).replace_extension().string() + c.message});
  EXPECT_EQ(readFile(files.report), report);
  EXPECT_EQ(readFile(files.plot), plot);
}

INSTANTIATE_TEST_SUITE_P(RunTest, UnreadableProject, ::testing::ValuesIn(kUnreadable),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// Values that used to run "successfully" into a crash, a division by zero or a report of asterisks: each
// now stops the run with one ERROR line naming the item, and no result table.
struct RefusedCase {
  const char* why;
  std::string (*project)();  // the project file's text
  const char* error;         // the report's ERROR line after the file name
};

std::string changed(void (*change)(TestProject&)) {
  TestProject p;
  change(p);
  return p.text();
}

// clang-format off
const RefusedCase kRefused[] = {
    {"a print interval near 2^31 overflowed the row loop",
     [] { return changed([](TestProject& p) { p.printInterval = "2147483000"; }); },
     ", line 4, print interval: 2147483000 is outside the range 1 to 500"},
    {"E = 0 divides the load-settlement by A E",
     [] { return changed([](TestProject& p) { p.geometry = "0 0 12 0 0 60 0"; }); },
     ", line 5, modulus of elasticity: 0 must be greater than 0"},
    {"a negative E",
     [] { return changed([](TestProject& p) { p.geometry = "0 0 12 0 -29000000 60 0"; }); },
     ", line 5, modulus of elasticity: -29000000 must be greater than 0"},
    {"a first point below ground collapsed the first interval of the grid",
     [] {
       std::string text = TestProject().text();
       text.replace(text.find("\n0.0 1 "), 7, "\n5 1 ");
       return text;
     },
     ", line 10, depth of profile point 1: 5 must be 0, the ground surface"},
    {"decreasing depths",
     [] { return changed([](TestProject& p) { p.layers = {{"30"}, {"20"}, {"62"}}; }); },
     ", line 16, depth of profile point 4: 20 lies above the point before it, at 30"},
    {"a loading direction that is neither compression (0) nor tension (1)",
     [] {
       std::string text = TestProject().text();
       text.replace(text.find("\n0 1\n0 0\n"), 5, "\n2 1");
       return text;
     },
     ", line 15, loading direction: 2 is outside the range 0 to 1"},
    {"an increment longer than the pile gave one row at 0 ft",
     [] { return changed([](TestProject& p) { p.increment = "61"; }); },
     ", line 7, computation increment: 61 is longer than the embedded length of the pile, 60"},
};
// clang-format on

TEST_F(RunTest, InputThatCannotGiveAResultIsRefused) {
  for (const RefusedCase& c : kRefused) {
    const RunResult r = runProject(c.project());
    EXPECT_EQ(r.outcome.status, kRunStopped) << c.why;
    EXPECT_NE(r.report.find(" ERROR - " + (dir_ / "pile.tv7d").string() + c.error + "\n"), std::string::npos)
        << c.why << "\n" << r.report.substr(r.report.size() > 300 ? r.report.size() - 300 : 0);
    EXPECT_EQ(r.report.find("COMPUTATION RESULT"), std::string::npos) << c.why;
  }
}

TEST_F(RunTest, ANonFiniteResultStopsTheRunInsteadOfPrintingAsterisks) {
  TestProject p;
  p.layers = {{"62", 1, "1.7e308"}};  // σ'v overflows within the pile
  const RunResult r = runProject(p.text());
  EXPECT_EQ(r.outcome.status, kRunStopped);
  const auto error = r.report.find(" ERROR - ");
  ASSERT_NE(error, std::string::npos) << r.report;
  const std::string line = r.report.substr(error, r.report.find('\n', error) - error);
  EXPECT_NE(line.find(" METHOD: the capacity at a depth of "), std::string::npos) << line;
  EXPECT_NE(line.find(" FT. is not a finite number; check the soil and pile values there"), std::string::npos) << line;
  EXPECT_EQ(r.report.find("NOT FINITE NUMBERS AND PRINT AS ASTERISKS"), std::string::npos);
}

// A CPT data file that is read but whose points are refused is told in the report, as a refused
// value of the project data file is.
TEST_F(RunTest, BadCptFileStopsWithAReportLine) {
  const RunResult r = runProject(TestProject().text(), " 1 2\r\n  2.00E+00  2.00E+03\r\n  1.00E+00  2.00E+03\r\n");
  EXPECT_EQ(r.outcome.status, kRunStopped);
  EXPECT_NE(r.report.find(" ERROR - " + (dir_ / "pile.cpt").string() +
                          ", line 3, depth of CPT point 2: lies above the point before it; the points must be in "
                          "order of depth\n"),
            std::string::npos)
      << r.report;
  EXPECT_EQ(r.plot, "");
}

// A run killed half-way leaves the temporary files of its report and plot file beside the project;
// the next run of the project removes them, but never those of a run another live process is making.
TEST_F(RunTest, ARunRemovesWhatAKilledRunLeftButNotALiveOnes) {
  const std::string killed = std::to_string(torva::engine::testing::goneProcessId());
  const std::string live = std::to_string(::getppid());
  std::vector<std::string> kept;
  for (const char* file : {".pile.tv7o.torva-", ".pile.tv7p.torva-"}) {
    writeFile(dir_ / (file + killed + "-Ab3xY9"), "half a file");
    writeFile(dir_ / (file + live + "-Ab3xY9"), "half a file");
    kept.push_back(file + live + "-Ab3xY9");
  }
  ASSERT_EQ(runProject(TestProject().text()).outcome.status, kRunCompleted);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    if (entry.path().filename().string().starts_with(".")) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, kept);
}

TEST_F(RunTest, UnwritableReportIsAMessageNotACrash) {
  RunFiles files = filesForProject(dir_ / "pile.tv7d");
  writeFile(files.input, TestProject().text());
  writeFile(files.cpt, " 1 0\r\n");
  files.report = dir_ / "no-such-folder" / "pile.tv7o";
  const RunOutcome outcome = run(files, {});
  EXPECT_EQ(outcome.status, kRunStopped);
  ASSERT_FALSE(outcome.messages.empty());
  EXPECT_NE(outcome.messages[0].find("pile.tv7o: the file cannot be created"), std::string::npos);
}

// A console that does something once, when the run says that the computation proceeds.
struct OnComputationConsole : std::streambuf {
  std::function<void()> action;
  std::string text;
  int overflow(int c) override {
    text += static_cast<char>(c);
    if (action && text.ends_with("COMPUTATION IS PROCEEDING")) std::exchange(action, nullptr)();
    return c;
  }
};

TEST_F(RunTest, AReportThatCannotBePutInPlaceLeavesTheEarlierPlotFile) {
  RunFiles files = filesForProject(dir_ / "pile.tv7d");
  writeFile(files.input, TestProject().text());
  writeFile(files.cpt, " 1 0\r\n");
  writeFile(files.plot, "old plot data\n");
  // While the run computes, a folder takes the report's place.
  OnComputationConsole hook;
  hook.action = [&] {
    std::filesystem::create_directory(files.report);
    writeFile(files.report / "kept", "kept\n");
  };
  std::ostream console(&hook);
  RunOptions options;
  options.console = &console;
  const RunOutcome outcome = run(files, options);
  EXPECT_EQ(outcome.status, kRunStopped);
  ASSERT_FALSE(outcome.messages.empty());
  EXPECT_NE(outcome.messages.back().find("pile.tv7o: the file cannot be put in place"), std::string::npos);
  EXPECT_EQ(readFile(files.plot), "old plot data\n");
}

// Two files of one run that are one file, by name, symbolic link or hard link: the run stops, leaves
// that file as it was and writes the report only when the report is not one of them.
struct AliasCase {
  const char* name;
  std::filesystem::path RunFiles::*output;  // the report or plot file, made to be...
  std::filesystem::path RunFiles::*other;   // ...this other file of the run
  enum { SamePath, SymbolicLink, HardLink } how;
  bool reportWritten;
  const char* why;
};
void PrintTo(const AliasCase& c, std::ostream* out) { *out << c.name; }

class OutputAlias : public RunTest, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(OutputAlias, StopsAndLeavesTheFileAsItWas) {
  const AliasCase& c = GetParam();
  RunFiles files = filesForProject(dir_ / "pile.tv7d");
  writeFile(files.input, TestProject().text());
  writeFile(files.cpt, " 1 0\r\n");
  writeFile(files.plot, "old plot data\n");
  const std::filesystem::path target = files.*c.other;
  const std::string kept = readFile(target);
  std::filesystem::path& output = files.*c.output;
  if (c.how == AliasCase::SamePath) {
    output = target;
  } else {
    output = dir_ / "alias";
    if (c.how == AliasCase::SymbolicLink)
      std::filesystem::create_symlink(target, output);
    else
      std::filesystem::create_hard_link(target, output);
  }
  const RunOutcome outcome = run(files, {});
  EXPECT_EQ(outcome.status, kRunStopped);
  EXPECT_EQ(readFile(target), kept);
  ASSERT_FALSE(outcome.messages.empty());
  EXPECT_NE(outcome.messages[0].find("is the same file as the"), std::string::npos) << outcome.messages[0];
  // A report that is one of the files is not written; any other tells why the run stopped.
  if (c.reportWritten) {
    EXPECT_NE(readFile(files.report).find(" ERROR - the plot data file "), std::string::npos);
  } else {
    EXPECT_EQ(readFile(files.report), kept);
  }
}

// clang-format off
const AliasCase kAliasCases[] = {
  {"ReportIsTheProject",        &RunFiles::report, &RunFiles::input, AliasCase::SamePath,     false, "the project would become its own report"},
  {"ReportLinksToTheProject",   &RunFiles::report, &RunFiles::input, AliasCase::SymbolicLink, false, "a link leads to the project"},
  {"ReportIsHardLinkedToCpt",   &RunFiles::report, &RunFiles::cpt,   AliasCase::HardLink,     false, "a second name of the CPT data"},
  {"ReportIsThePlotFile",       &RunFiles::report, &RunFiles::plot,  AliasCase::SamePath,     false, "one of the two results would be lost"},
  {"PlotIsTheCptFile",          &RunFiles::plot,   &RunFiles::cpt,   AliasCase::SamePath,     true,  "the CPT data would become curves"},
  {"PlotLinksToTheProject",     &RunFiles::plot,   &RunFiles::input, AliasCase::SymbolicLink, true,  "a link leads to the project"},
  {"PlotIsHardLinkedToProject", &RunFiles::plot,   &RunFiles::input, AliasCase::HardLink,     true,  "a second name of the project"},
};
INSTANTIATE_TEST_SUITE_P(RunFiles, OutputAlias, ::testing::ValuesIn(kAliasCases),
                         [](const ::testing::TestParamInfo<AliasCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(RunTest, APipeOrDeviceIsNeitherReadNorReplaced) {
  RunFiles files = filesForProject(dir_ / "pile.tv7d");
  writeFile(files.input, TestProject().text());
  writeFile(files.cpt, " 1 0\r\n");
  const std::filesystem::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto stillAPipe = [&] { return std::filesystem::is_fifo(pipe); };

  // An input that is a pipe is refused at once instead of waiting for a writer.
  for (std::filesystem::path RunFiles::*input : {&RunFiles::input, &RunFiles::cpt}) {
    RunFiles piped = files;
    piped.*input = pipe;
    const RunOutcome outcome = run(piped, {});
    EXPECT_EQ(outcome.status, kRunStopped);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].rfind(pipe.string() + ": not a regular file", 0), 0u) << outcome.messages[0];
  }
  // Outputs that are a pipe or a device stay what they are; a report that cannot be written is not.
  RunFiles toPipe = files;
  toPipe.plot = pipe;
  EXPECT_EQ(run(toPipe, {}).status, kRunStopped);
  EXPECT_TRUE(stillAPipe());
  EXPECT_NE(readFile(toPipe.report).find(" ERROR - the plot data file " + pipe.string() + " is not a regular file"),
            std::string::npos);
  RunFiles toDevice = files;
  toDevice.plot = "/dev/null";
  EXPECT_EQ(run(toDevice, {}).status, kRunStopped);
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  RunFiles reportToPipe = files;
  reportToPipe.report = pipe;
  const RunOutcome outcome = run(reportToPipe, {});
  EXPECT_EQ(outcome.status, kRunStopped);
  EXPECT_TRUE(stillAPipe());
  ASSERT_FALSE(outcome.messages.empty());
  EXPECT_NE(outcome.messages[0].find("is not a regular file"), std::string::npos);
}

TEST_F(RunTest, EarlierResultsAreReplacedEvenWhenTheRunStops) {
  writeFile(dir_ / "pile.tv7p", "old plot data\n");
  TestProject p;
  p.increment = "0";
  EXPECT_EQ(runProject(p.text()).plot, "");
  // No temporary file is left beside the results.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 4);  // project, CPT, report, plot
}

// A process whose global locale writes decimal commas and groups thousands, as a desktop user's may.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(RunTest, ACommaLocaleReadsAndWritesTheSameNumbers) {
  TestProject p;
  p.profileBottom = "61.99";
  p.layers = {{"61.99"}};
  const RunResult plain = runProject(p.text());
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const RunResult comma = runProject(p.text());
  std::locale::global(previous);
  EXPECT_EQ(comma.outcome.status, plain.outcome.status);
  EXPECT_EQ(comma.report, plain.report);
  EXPECT_NE(comma.report.find("   61.99 FT."), std::string::npos);
  EXPECT_EQ(comma.console, plain.console);
}

TEST_F(RunTest, OffshoreExampleTipRowKeepsItsNumbersApart) {
  const std::filesystem::path examples(TORVA_EXAMPLES);
  const RunResult r = runProject(readFile(examples / "offshore-cpt.tv7d"), readFile(examples / "offshore-cpt.cpt"));
  ASSERT_EQ(r.outcome.status, kRunCompleted);
  // The combined FHWA, USACE and revised Lambda row at the 55 m tip, below the LAMBDA 2 table: the
  // depth and three numbers per method, each a word of its own (F7.1 skin frictions fill their field).
  const std::string marker = "\n       55.0 ";
  const auto at = r.report.find(marker);
  ASSERT_NE(at, std::string::npos);
  std::istringstream row(r.report.substr(at + 1, r.report.find('\n', at + 1) - at - 1));
  std::vector<double> values;
  for (std::string word; row >> word;) {
    double v = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
    EXPECT_TRUE(error == std::errc() && end == word.data() + word.size()) << "not one number: " << word;
    values.push_back(v);
  }
  ASSERT_EQ(values.size(), 10u);
  // FHWA's skin friction (method 1), seven characters in F7.1, read back whole.
  ASSERT_FALSE(r.outcome.capacities.empty());
  ASSERT_EQ(r.outcome.capacities.front().method, MethodNumber::FHWA);
  EXPECT_GE(r.outcome.capacities.front().skinFriction, 10000.0);
  EXPECT_NEAR(values[1], r.outcome.capacities.front().skinFriction, 0.05);
}

TEST_F(RunTest, TwoRunsInOneProcessWriteIdenticalFiles) {
  TestProject p;
  p.layers = {{"20", 2, "110", "0.0 {W} 0.0 0.0", "0 0 800 300 2 25 0 0 0 1 1 0"}, {"62", 1, "60"}};
  const RunResult first = runProject(p.text());
  const RunResult second = runProject(p.text());
  EXPECT_EQ(first.report, second.report);
  EXPECT_EQ(first.plot, second.plot);
  EXPECT_EQ(first.console, second.console);
}

TEST_F(RunTest, TheLambdaTableSaysWhichRuleAndBearingFactorGiveItsTip) {
  TestProject p;
  const RunResult pushed = runProject(p.text());
  const auto table = pushed.report.find("*  LAMBDA 2 METHOD   *");
  const auto rule = pushed.report.find("END BEARING OF THE LAMBDA 2 METHOD BY API RP-2A", table);
  ASSERT_NE(table, std::string::npos);
  ASSERT_NE(rule, std::string::npos);
  EXPECT_LT(rule, pushed.report.find("*  API RP-2A (1994)  *"));
  EXPECT_NE(pushed.report.find("NQ x EFFECTIVE STRESS WITH THE NQ OF THE SOIL PROFILE", rule), std::string::npos);

  // In tension the column holds the self weight: no end bearing to explain.
  std::string pulled = p.text();
  pulled.replace(pulled.find("\n0 1\n"), 5, "\n1 0.8\n");
  const RunResult tension = runProject(pulled);
  ASSERT_NE(tension.report.find("- TENSION"), std::string::npos);
  EXPECT_EQ(tension.report.find("END BEARING OF THE LAMBDA 2 METHOD"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------------
// Uplift by each classic method: the example's layered pipe pile (soft clay, sand with the API limits,
// stiff clay, dense sand) with every node tabulated, the one method selected, in compression and in
// tension with the reduction factor 0.8.

struct UpliftCase {
  const char* name;
  int method;  // number in the project file
};

// The example project with only `method` selected, every node printed, and the given loading line.
std::string examplePile(int method, const std::string& loading) {
  std::istringstream in(readFile(std::filesystem::path(TORVA_EXAMPLES) / "pipe-clay-sand.tv7d"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int points = 0;
  std::istringstream(lines.at(3)) >> points >> points >> points;  // unit system, print interval, points
  lines.at(3) = "1 1 " + std::to_string(points) + " 0";
  lines.at(7) = "";
  for (int k = 1; k <= 9; ++k) lines[7] += k == method ? "1 " : "0 ";
  lines.at(9 + 2 * static_cast<std::size_t>(points) + 1) = loading;  // after the points and the extra t-z flag
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The skin friction column of the one capacity curve of a plot data file.
std::vector<double> skinColumn(const std::string& plot) {
  std::istringstream in(plot);
  int curves = 0, rows = 0;
  in >> curves >> rows;
  std::string rest;
  std::getline(in, rest);
  std::vector<double> skin;
  for (int i = 0; i < rows; ++i) {
    double depth = 0, qs = 0, qp = 0, q = 0, f = 0;
    in >> depth >> qs >> qp >> q >> f;
    skin.push_back(qs);
  }
  return skin;
}

// A failing case names itself.
void PrintTo(const UpliftCase& c, std::ostream* out) { *out << c.name; }

class Uplift : public RunTest, public ::testing::WithParamInterface<UpliftCase> {};

TEST_P(Uplift, IsTheFactorTimesTheCompressionShaftAndNeverFallsWithDepth) {
  const int method = GetParam().method;
  const RunResult compression = runProject(examplePile(method, "0 1"));
  const RunResult tension = runProject(examplePile(method, "1 0.8"));
  ASSERT_EQ(compression.outcome.status, kRunCompleted);
  ASSERT_EQ(tension.outcome.status, kRunCompleted);
  const std::vector<double> pushed = skinColumn(compression.plot);
  const std::vector<double> pulled = skinColumn(tension.plot);
  ASSERT_EQ(pulled.size(), 81u);  // 0 to 80 ft
  ASSERT_EQ(pushed.size(), pulled.size());
  for (std::size_t j = 1; j < pulled.size(); ++j) {
    EXPECT_GE(pulled[j], pulled[j - 1]) << j << " ft";
    EXPECT_LE(pulled[j], pushed[j]) << j << " ft";
    // The plot file shows 0.1 kip.
    EXPECT_NEAR(pulled[j], 0.8 * pushed[j], 0.1) << j << " ft";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ClassicMethods, Uplift,
                         ::testing::Values(UpliftCase{"FHWA", 1}, UpliftCase{"USACE", 2},
                                           UpliftCase{"RevisedLambda", 3}, UpliftCase{"API", 4}),
                         [](const ::testing::TestParamInfo<UpliftCase>& info) { return std::string(info.param.name); });
// clang-format on

// A method's result never depends on which other methods are selected: USACE takes the layer's K
// (0.8 in the test project's sand) with or without API RP-2A beside it.
TEST_F(RunTest, UsaceCapacityIsTheSameWithOrWithoutApiSelected) {
  const auto usaceAt = [this](const std::string& selection) {
    std::string text = TestProject().text();
    text.replace(text.find("1 1 1 1 0 0 0 0 0 "), 18, selection);
    text.replace(text.find("0 1 1 0 4 1 0"), 13, "0 1 1 0 2 1 0");  // USACE is the design method
    const RunResult r = runProject(text);
    EXPECT_EQ(r.outcome.status, kRunCompleted);
    for (const MethodCapacity& c : r.outcome.capacities)
      if (c.method == MethodNumber::USACE) return c;
    ADD_FAILURE() << "no USACE capacity with the selection " << selection;
    return MethodCapacity{};
  };
  const MethodCapacity alone = usaceAt("0 1 0 0 0 0 0 0 0 ");
  const MethodCapacity besideApi = usaceAt("0 1 0 1 0 0 0 0 0 ");
  EXPECT_GT(alone.skinFriction, 0);
  EXPECT_EQ(besideApi.skinFriction, alone.skinFriction);
  EXPECT_EQ(besideApi.tipResistance, alone.tipResistance);
  EXPECT_EQ(besideApi.total, alone.total);
}

}  // namespace
}  // namespace torva::engine
