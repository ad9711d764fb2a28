#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field_cpt.h"

namespace torva::cpt {
namespace {

std::string fixture(const char* name) { return std::string(TORVA_CPT_TESTDATA) + "/" + name; }

// Semicolons between columns, decimal commas, a line of text above the header, a row of units under it
// and an empty fs field.
TEST(DelimitedReader, ReadsDecimalCommasWithAUnitRow) {
  const FieldCpt r = readFieldCpt(fixture("decimal_comma.csv"));
  EXPECT_EQ(r.format, FieldFormat::Delimited);
  EXPECT_EQ(r.depth, (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(r.qc, (std::vector<double>{1250, 2500}));  // MPa
  EXPECT_DOUBLE_EQ(r.fs[0], 10.5);                     // kPa
  EXPECT_TRUE(std::isnan(r.fs[1]));
  EXPECT_EQ(r.u2, (std::vector<double>{3, 4.5}));
}

// Blanks between columns with units in brackets apart from their names; a friction ratio is no fs.
TEST(DelimitedReader, ReadsBlankSeparatedColumnsWithUnitsInBrackets) {
  const FieldCpt r = readFieldCpt(fixture("blanks_units.txt"));
  EXPECT_EQ(r.qc, (std::vector<double>{1000, 2000}));
  EXPECT_EQ(r.fs, (std::vector<double>{10, 30}));
  ASSERT_EQ(r.columns.size(), 3u);
  EXPECT_EQ(r.columns[2].name, "fs [kPa]");
  EXPECT_EQ(r.columns[2].column, 3);
}

// Commas between columns, units after an underscore, and qt in a column of its own before qc.
TEST(DelimitedReader, FindsQtAndQcByNameWhereverTheyStand) {
  DelimitedChoice choice;
  choice.depthUnit = "m";  // "z" has no unit in the header
  const FieldCpt r = readFieldCpt(fixture("comma_qt.csv"), "", choice);
  EXPECT_EQ(r.depth, (std::vector<double>{1, 2}));
  EXPECT_EQ(r.qc, (std::vector<double>{2000, 3000}));
  EXPECT_EQ(r.qt, (std::vector<double>{2200, 3300}));
  EXPECT_EQ(correctedConeResistance(r), r.qt);  // the file's own qt
  EXPECT_EQ(r.u2, (std::vector<double>{100, 150}));
}

// Columns and units the user chose in the preview, for a file whose header names neither.
TEST(DelimitedReader, TakesTheChosenColumnsAndUnits) {
  const char* text = "h1\tcol a\tcol b\n0,1\t5\t7,5\n0,2\t6\t8,0\n";
  DelimitedChoice choice;
  choice.depthColumn = 1;
  choice.qcColumn = 3;
  choice.depthUnit = "ft";
  choice.stressUnit = "tsf";
  const FieldCpt r = readDelimited(text, "t.txt", choice);
  EXPECT_DOUBLE_EQ(r.depth[1], 0.2 * 0.3048);
  EXPECT_DOUBLE_EQ(r.qc[0], 7.5 * 2000 * 0.45359237 * 9.80665 / (0.3048 * 0.3048) /
                                1000);  // decimal comma found in a tab-separated file
  choice.decimalMark = DecimalMark::Point;
  EXPECT_THROW(readDelimited(text, "t.txt", choice), FieldCptError);
}

struct DelimitedCase {
  const char* why;
  const char* text;
  const char* message;
};

class DelimitedRefuses : public testing::TestWithParam<DelimitedCase> {};

TEST_P(DelimitedRefuses, NamingFileLineAndWhat) {
  try {
    readDelimited(GetParam().text, "cpt.csv");
    FAIL() << "read";
  } catch (const FieldCptError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("cpt.csv, ") + GetParam().message);
  }
}

// clang-format off
const DelimitedCase kBadDelimited[] = {
  {"Empty",     "\n\n",                                   "line 1: the file is empty"},
  {"NoNumbers", "depth,qc\nm,MPa\n",                      "line 2: no row of numbers was found"},
  {"NoQc",      "depth (m),resistance (MPa)\n1,2\n",      "line 1: no column of cone resistance qc was found by name in the header row; choose it"},
  {"NoUnit",    "depth,qc (MPa)\n1,2\n",                  "line 1: the header row gives no unit of depth (column 1); choose the depth unit"},
  {"BadUnit",   "depth (m);qc (kg)\n1;2\n",               "line 1: the unit \"kg\" of qc is not a stress unit known here"},
  {"Text",      "depth (m);qc (MPa)\n1;2\n2;n/a\n",       "line 3: column 2 holds \"n/a\" where a number belongs"},
  {"Upwards",   "depth (m);qc (MPa)\n1;2\n1;3\n",         "line 3: the depth 1 m is not below the depth 1 m of the point before it"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DelimitedRefuses, testing::ValuesIn(kBadDelimited),
                         [](const testing::TestParamInfo<DelimitedCase>& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace torva::cpt
