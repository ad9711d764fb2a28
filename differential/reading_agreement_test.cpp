// The analysis and the front end read examples/pipe-clay-sand.tv7d, altered by one word, alike: both
// refuse it with the same message naming the line and the word, or both read it to the same values.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "differential/readings.h"
#include "testing/temp_dir.h"

namespace torva::differential {
namespace {

using engine::testing::TempDir;
using engine::testing::writeFile;

std::vector<std::string> ExampleLines() {
  std::ifstream file(std::string(TORVA_EXAMPLES) + "/pipe-clay-sand.tv7d", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

int WordCount(const std::string& line) {
  std::istringstream in(line);
  int n = 0;
  for (std::string word; in >> word;) ++n;
  return n;
}

// Writes `lines` as a project file (with the example's CPT data file beside it) and reads it both ways.
Verdicts ReadLines(const TempDir& folder, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  writeFile(folder / "p.tv7d", text);
  std::ifstream cpt(std::string(TORVA_EXAMPLES) + "/pipe-clay-sand.cpt", std::ios::binary);
  writeFile(folder / "p.cpt", std::string(std::istreambuf_iterator<char>(cpt), {}));
  return ReadBoth(folder / "p.tv7d");
}

// A word after the last value of any record line (lines 4 to 36: the control line to the critical depth
// line) is refused by both, as that word of that line. Before, the analysis skipped it, or the front end
// read it as the next value: "0 1 1" on the loading line was compression to one, tension to the other.
class ExtraWord : public testing::TestWithParam<int> {};

TEST_P(ExtraWord, IsRefusedByBothAsThatWordOfThatLine) {
  const int line = GetParam();
  std::vector<std::string> lines = ExampleLines();
  std::string& altered = lines[static_cast<std::size_t>(line - 1)];
  const int word = WordCount(altered) + 1;
  altered += " 1";
  TempDir folder;
  const Verdicts v = ReadLines(folder, lines);
  EXPECT_EQ(v.disagreement, "");
  EXPECT_FALSE(v.engineRead);
  EXPECT_FALSE(v.frontEndRead);
  const std::string expected = (folder / "p.tv7d").string() + ", line " + std::to_string(line) + ", word " +
                               std::to_string(word) + ": found \"1\" after the last value the line holds";
  EXPECT_EQ(v.engineMessage, expected);
  EXPECT_EQ(v.frontEndMessage, expected);
}

INSTANTIATE_TEST_SUITE_P(PipeClaySand, ExtraWord, testing::Range(4, 37),
                         [](const testing::TestParamInfo<int>& info) { return "Line" + std::to_string(info.param); });

struct Case {
  const char* name;
  int line;              // from 1
  const char* text;      // the line's new text
  const char* message;   // after "<file>, "; empty when both read the file
};

// clang-format off
const Case kCases[] = {
    // why: a word slipped in before the values shifts them; the line then holds one word too many.
    {"WordBeforeTheLoadingValues", 31, "1 0 1",                       "line 31, word 3: found \"1\" after the last value the line holds"},
    // why: the file's own spellings, a Fortran D exponent and a leading +, are numbers to both.
    {"FortranExponentInTheModulus", 5, "0 0 24 22.5 29D6 80 0",       ""},
    {"LeadingPlusSign",            31, "+0 +1",                       ""},
    // why: a negative count made the front end one empty sand layer, which it then saved.
    {"NegativeLayerPointCount",     4, "1 5 -10 0 ",                  "line 4, soil profile point count: -10 is outside the range 2 to 80"},
    // why: an odd count was 2 layers to the front end (ties to even) and 5 points to the analysis.
    {"OddLayerPointCount",          4, "1 5 9 0 ",                    "line 4, soil profile point count: 9 is odd; a soil layer has two points"},
    // why: the front end stored any code, the analysis refused it.
    {"PlugConditionOutsideItsTable", 32, "0 5",                       "line 32, plug condition: 5 is outside the range 0 to 2"},
    // why: a value missing from a line was taken from the next line by both, differently.
    {"ValueMissingFromTheLoadingLine", 31, "0",                       "line 31, tension reduction factor: the line ends before this value"},
    // why: the front end ignored the top depth of a layer and took the bottom of the layer above.
    {"LayerTopAwayFromTheBottomAbove", 14, "5 2 0.0 54 0.0 0.0 ",      "line 14, depth of profile point 3: 5 must be the bottom of the layer above, 6"},
    // why: the front end gave the layer the bottom's soil type, the analysis each point its own.
    {"LayerOfTwoSoilTypes",         12, "6 3 0.0 115 0.0 0.0 ",       "line 12, soil type of profile point 2: must be that of the layer's top, 2, found 3"},
};
// clang-format on

class OneWord : public testing::TestWithParam<Case> {};

TEST_P(OneWord, BothReadersGiveOneVerdict) {
  const Case& c = GetParam();
  std::vector<std::string> lines = ExampleLines();
  lines[static_cast<std::size_t>(c.line - 1)] = c.text;
  TempDir folder;
  const Verdicts v = ReadLines(folder, lines);
  EXPECT_EQ(v.disagreement, "");
  const std::string expected = *c.message == '\0' ? "" : (folder / "p.tv7d").string() + ", " + c.message;
  EXPECT_EQ(v.frontEndMessage, expected);
  EXPECT_EQ(v.engineMessage, expected);
}

INSTANTIATE_TEST_SUITE_P(PipeClaySand, OneWord, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The analysis alone refuses a sound file that it cannot compute; the front end opens it to be mended.
TEST(OneWord, AnalysisAloneRefusesAModulusOfZero) {
  std::vector<std::string> lines = ExampleLines();
  lines[4] = "0 0 24 22.5 0 80 0";
  TempDir folder;
  const Verdicts v = ReadLines(folder, lines);
  EXPECT_TRUE(v.frontEndRead);
  EXPECT_EQ(v.engineMessage, (folder / "p.tv7d").string() + ", line 5, modulus of elasticity: 0 must be greater than 0");
}

}  // namespace
}  // namespace torva::differential
