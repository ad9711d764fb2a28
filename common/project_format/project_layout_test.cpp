/*
 * Checks readProjectRecord and readCptRecord against the example project file and against small
 * texts built from it. exampleLines loads the example's lines, joined puts them back together with
 * CR LF line ends, and refusal runs the reader on that text and returns either "" or the exact
 * InputError message. Each test therefore compares either the filled record or the whole message.
 * The refusal cases replace one line by its 0-based index and expect the message to name that line
 * counted from 1, together with the item. Passing a record to refusal lets a test look at what was
 * kept after a refusal.
 */
#include "project_format/project_layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace torva::project_format {
namespace {

// The lines of examples/pipe-clay-sand.tv7d, without their line ends: five layers, clay, sand, clay.
std::vector<std::string> exampleLines() {
  std::ifstream file(std::string(TORVA_EXAMPLES) + "/pipe-clay-sand.tv7d", std::ios::binary);
  std::vector<std::string> lines;
  // Drops the last character of each line, which is the carriage return that getline leaves when
  // the file's lines end in CR LF. For an empty string, size() - 1 wraps to npos, and substr then
  // keeps the empty string.
  for (std::string line; std::getline(file, line);) lines.push_back(line.substr(0, line.size() - 1));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, gets a CR LF, so the text ends on a line end; finish then
  // finds no line after the last record.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The message of the refusal, or "" when the text reads.
std::string refusal(const std::string& text, int generation, ProjectRecord* record = nullptr) {
  RecordReader in(text, "p.tv7d");
  // Used when the caller passes no record, so that a test can check only the message.
  ProjectRecord local;
  try {
    readProjectRecord(in, generation, record != nullptr ? *record : local);
  } catch (const InputError& e) {
    // UnreadableInput derives from InputError, so layout faults are caught here as well; any other
    // exception escapes and fails the test.
    return e.what();
  }
  return "";
}

TEST(ProjectLayout, ExampleReadsIntoWhatItsLinesSay) {
  ProjectRecord r;
  // ASSERT rather than EXPECT, so that a refused text stops the test before points is indexed.
  ASSERT_EQ(refusal(joined(exampleLines()), 1, &r), "");
  EXPECT_EQ(r.reached, Record::CriticalDepth);
  EXPECT_EQ(r.jobNumber, "EX-101");
  EXPECT_EQ(r.printInterval, 5);
  EXPECT_EQ(r.pointCount, 10);
  ASSERT_EQ(r.points.size(), 10u);
  // Line 18, "28 1 0.8 60 0 20", and line 19, "1700 100000 0.0 14 0.0 0.0 0 0 0 1 1 0": the sand's top.
  const LayerPoint& sand = r.points[4];
  EXPECT_EQ(sand.line, 18);
  EXPECT_EQ(sand.depth, 28);
  EXPECT_EQ(sand.soilType, 1);
  EXPECT_EQ(sand.earthPressureK, 0.8);
  EXPECT_EQ(sand.bearingFactorNq, 20);
  EXPECT_EQ(sand.maxEndBearing, 100000);
  EXPECT_EQ(sand.blowCount, 14);
  // Read even for a sand because generation 1 carries both factors for every soil type
  // (hasFactors).
  EXPECT_EQ(sand.sideFactor, 1);
  // Line 31, "0 1": compression, tension factor 1; line 33, "2 0": two section rows.
  EXPECT_EQ(r.loadDirection, 0);
  EXPECT_EQ(r.tensionFactor, 1);
  EXPECT_EQ(r.sectionRowCount, 2);
  EXPECT_EQ(r.sections.size(), 2u);
}

struct RefusalCase {
  const char* why;
  std::size_t index;  // the line replaced, from 0
  const char* line;
  const char* message;  // after "p.tv7d, "
};

// One line of the example altered; each is refused where the fault stands.
// clang-format off
const RefusalCase kRefusals[] = {
    {"a word after the loading line's last value",   30, "0 1 1",                   "line 31, word 3: found \"1\" after the last value the line holds"},
    {"a value missing from the geometry line",       4,  "0 0 24 22.5 29000000 80", "line 5, stick-up length: the line ends before this value"},
    {"an odd point count",                           3,  "1 5 9 0 ",                "line 4, soil profile point count: 9 is odd; a soil layer has two points"},
    {"a negative point count",                       3,  "1 5 -10 0 ",              "line 4, soil profile point count: -10 is outside the range 2 to 80"},
    {"a clay with a friction angle",                 9,  "0.0 2 0.0 115 30 0.0 ",   "line 10, friction angle of profile point 1: must be 0 for a clay, which has no such value, found 30"},
    {"a layer's bottom of another soil type",        11, "6 1 0.0 115 0.0 0.0 ",    "line 12, soil type of profile point 2: must be that of the layer's top, 2, found 1"},
    {"a layer's top away from the bottom above",     13, "7 2 0.0 54 0.0 0.0 ",     "line 14, depth of profile point 3: 7 must be the bottom of the layer above, 6"},
    {"a layer's bottom with another limit",          12, "5 0 700 300 3 30 0 0 0 1 1 0 ", "line 13, maximum unit side friction of profile point 2: must be that of the layer's top, 0, found 5"},
    {"a fractional blow count",                      18, "1700 100000 0.0 14.5 0.0 0.0 0 0 0 1 1 0 ", "line 19, remolded shear strength or blow count of profile point 5: expected a whole number, found \"14.5\""},
    {"a selection flag that is no flag",             7,  "1 1 1 2 0 0 0 0 0 ",      "line 8, selection flag of method 4: 2 is outside the range 0 to 1"},
    {"a plug condition outside its table",           31, "0 3",                     "line 32, plug condition: 3 is outside the range 0 to 2"},
    {"words after the last record",                  35, "0 0\r\nnote",             "line 37, word 1: found \"note\" after the last record of the file"},
};
// clang-format on

class ProjectLayoutRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProjectLayoutRefusal, NamesTheLineAndTheItem) {
  std::vector<std::string> lines = exampleLines();
  // Exactly one line differs from the example, so any refusal must come from that line.
  lines[GetParam().index] = GetParam().line;
  // "p.tv7d" is the file name that refusal gives to the RecordReader.
  EXPECT_EQ(refusal(joined(lines), 1), std::string("p.tv7d, ") + GetParam().message) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(Example, ProjectLayoutRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so every
                           // other character of `why` becomes '_'; the `why` texts must stay
                           // distinct for the names to stay unique.
                           for (const char c : std::string(info.param.why)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The spellings of older writers: a control line without the closed-end flag, a section line without
// the area mode, Fortran "D" exponents and a leading "+".
TEST(ProjectLayout, OlderSpellingsRead) {
  std::vector<std::string> lines = exampleLines();
  // Three values: the control line ends at the point count, so closedEnd keeps 0.
  lines[3] = "1 5 10";
  // "2.4D+01" reads as 24 and "2.9D7" as 29000000; "+22.5" reads as 22.5.
  lines[4] = "0 0 2.4D+01 +22.5 2.9D7 80 0";
  lines[8] = "100 12.5";
  lines[32] = "1";  // one section row and no area mode: the constant area, and no row lines
  // Erases indices 33 and 34, the two section row lines that the example's count of 2 called for.
  lines.erase(lines.begin() + 33, lines.begin() + 35);
  ProjectRecord r;
  ASSERT_EQ(refusal(joined(lines), 1, &r), "");
  EXPECT_EQ(r.closedEnd, 0);
  EXPECT_EQ(r.outsideDiameter, 24);
  EXPECT_EQ(r.insideDiameter, 22.5);
  EXPECT_EQ(r.modulus, 29000000);
  EXPECT_EQ(r.sectionRowCount, 1);
  EXPECT_EQ(r.areaMode, 1);
  EXPECT_TRUE(r.sections.empty());
}

// A refused record leaves nothing of itself; the records and points before it stay.
TEST(ProjectLayout, RefusalKeepsTheWholeRecordsBeforeIt) {
  std::vector<std::string> lines = exampleLines();
  // The extra word "x" makes the fourth point's line refused, so that point is not added.
  lines[15] = "28 2 0.0 56 0.0 0.0 x";  // the point line of point 4
  ProjectRecord r;
  EXPECT_NE(refusal(joined(lines), 1, &r), "");
  // Profile is the last record read whole; the points before the refused one stay.
  EXPECT_EQ(r.reached, Record::Profile);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[2].su, 500);
}

TEST(ProjectLayout, CptFileWithRecordSettings) {
  RecordReader in(" 2 2\r\n  1.00E+00  2.50E+03\r\n\r\n  2.00E+00  3.00E+03\r\nRECORD 13 3 4 1000 2\r\nC:\\cpt\\a b.txt\r\n", "p.cpt");
  CptFileRecord r;
  readCptRecord(in, r);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[1].line, 4);
  EXPECT_EQ(r.points[1].qc, 3000);
  ASSERT_TRUE(r.hasSettings);
  EXPECT_EQ(r.settings.dataLines, 13);
  EXPECT_EQ(r.settings.stressFactor, 1000);
  EXPECT_EQ(r.settings.units, 2);
  EXPECT_EQ(r.settings.sourceFile, "C:\\cpt\\a b.txt");

  struct Case {
    const char* text;
    const char* message;
  };
  // In order: a third word on a point line, a negative count, a keyword that is not "RECORD", and
  // a unit system outside 1 and 2.
  const Case refused[] = {
      {" 1 1\n 1 2 3\n", "p.cpt, line 2, word 3: found \"3\" after the last value the line holds"},
      {" 1 -3\n", "p.cpt, line 1, CPT point count: -3 is outside the range 0 to 10001"},
      {" 1 1\n 1 2\nRECORDS 1 2 3 4\nx\n", "p.cpt, line 3, record settings: expected \"RECORD\", found \"RECORDS\""},
      {" 1 0\nRECORD 1 2 3 4 7\nx\n", "p.cpt, line 2, unit system of the record settings: must be 1 (English) or 2 (S.I.), found 7"},
  };
  for (const Case& c : refused) {
    RecordReader bad(c.text, "p.cpt");
    CptFileRecord ignored;
    try {
      readCptRecord(bad, ignored);
      // Reached only when the text was read without a throw.
      ADD_FAILURE() << c.text;
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace torva::project_format
