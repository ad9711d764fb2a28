#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field_cpt.h"

namespace torva::cpt {
namespace {

std::string fixture(const char* name) { return std::string(TORVA_CPT_TESTDATA) + "/" + name; }

// Three tests at two locations, the rows of one test between those of the others, quoted commas and
// doubled quotes in skipped groups and in the SCPT remarks, MN/m2 and kN/m2 in the UNIT row.
TEST(Ags4Reader, ReadsTheChosenTestInTheUnitsOfItsUnitRow) {
  const FieldCpt r = readFieldCpt(fixture("two_tests.ags"), "CPT01/1");
  EXPECT_EQ(r.format, FieldFormat::Ags4);
  EXPECT_EQ(r.tests, (std::vector<std::string>{"CPT01/1", "CPT01/2", "CPT02/1"}));
  EXPECT_EQ(r.test, "CPT01/1");
  // The row at 2.00 m has no cone resistance and is no point.
  EXPECT_EQ(r.depth, (std::vector<double>{0.5, 1.0, 1.5}));
  EXPECT_EQ(r.qc, (std::vector<double>{1200, 2400, 3600}));  // MN/m2 × 1000
  EXPECT_EQ(r.fs[0], 12);                                    // kPa
  EXPECT_TRUE(std::isnan(r.fs[1]));                          // an empty field is a gap
  EXPECT_EQ(r.u2, (std::vector<double>{30, 45, 60}));        // kN/m2
  EXPECT_DOUBLE_EQ(r.areaRatio, 0.8);                        // SCPG_CAR of CPT01/1
  // qt = qc + (1 − 0.8)·u2.
  const std::vector<double> qt = correctedConeResistance(r);
  EXPECT_DOUBLE_EQ(qt[0], 1200 + 0.2 * 30);
  EXPECT_DOUBLE_EQ(qt[2], 3600 + 0.2 * 60);
}

TEST(Ags4Reader, ALocationWithOneTestIsNamedByItsId) {
  const FieldCpt r = readFieldCpt(fixture("two_tests.ags"), "CPT02");
  EXPECT_EQ(r.test, "CPT02/1");
  EXPECT_EQ(r.qc, (std::vector<double>{3000}));
  EXPECT_TRUE(std::isnan(r.areaRatio));             // SCPG_CAR left empty
  EXPECT_TRUE(correctedConeResistance(r).empty());  // so qt is unknown
  const FieldCpt second = readFieldCpt(fixture("two_tests.ags"), "CPT01/2");
  EXPECT_EQ(second.qc, (std::vector<double>{5000}));
  EXPECT_DOUBLE_EQ(second.areaRatio, 0.7);
}

struct AgsCase {
  const char* why;
  const char* text;
  const char* test;
  const char* message;
};

class Ags4Refuses : public testing::TestWithParam<AgsCase> {};

TEST_P(Ags4Refuses, NamingFileLineAndWhat) {
  try {
    // Without a text of its own a case reads the fixture of three tests.
    const std::string text = GetParam().text ? GetParam().text : readFieldFile(fixture("two_tests.ags"));
    readAgs4(text, "site.ags", GetParam().test);
    FAIL() << "read";
  } catch (const FieldCptError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("site.ags, ") + GetParam().message);
  }
}

#define SCPT_HEAD "\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\"\n"
// clang-format off
const AgsCase kBadAgs[] = {
  {"SeveralTests", nullptr, "",      "line 15: the file holds 3 cone tests (CPT01/1, CPT01/2, CPT02/1); choose one"},
  {"AmbiguousId",  nullptr, "CPT01", "line 15: no cone test \"CPT01\" alone; the file holds CPT01/1, CPT01/2, CPT02/1"},
  {"NoScpt",       "\"GROUP\",\"PROJ\"\n\"HEADING\",\"PROJ_ID\"\n\"DATA\",\"P\"\n", "",
                   "line 3: no cone test: the file has no SCPT group with DATA rows"},
  {"NotAgs",       "\"HEADING\",\"A\"\n", "", "line 1: not an AGS 4 file: its first row is no GROUP row"},
  {"OpenQuote",    SCPT_HEAD "\"DATA\",\"A\",\"1\",\"1.0\",\"2\n", "", "line 3: a quoted field is not closed"},
  {"FieldCount",   SCPT_HEAD "\"DATA\",\"A\",\"1\",\"1.0\"\n", "", "line 3: the row holds 4 fields where the HEADING row holds 5"},
  {"NoUnitRow",    SCPT_HEAD "\"DATA\",\"A\",\"1\",\"1.0\",\"2\"\n", "", "line 1: the SCPT group has no UNIT row"},
  {"UnknownUnit",  SCPT_HEAD "\"UNIT\",\"\",\"\",\"m\",\"t/m2\"\n\"DATA\",\"A\",\"1\",\"1.0\",\"2\"\n", "",
                   "line 1: the unit \"t/m2\" of SCPT_RES is not a stress unit known here"},
  {"Text",         SCPT_HEAD "\"UNIT\",\"\",\"\",\"m\",\"MPa\"\n\"DATA\",\"A\",\"1\",\"1.0\",\"x\"\n", "",
                   "line 4: SCPT_RES holds \"x\" where a number belongs"},
  {"NoResistance", "\"GROUP\",\"SCPT\"\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\"\n\"UNIT\",\"\",\"\",\"m\"\n"
                   "\"DATA\",\"A\",\"1\",\"1.0\"\n", "", "line 1: the SCPT group has no heading SCPT_RES"},
  {"UnknownKind",  SCPT_HEAD "\"NOTE\",\"x\"\n", "", "line 3: the row kind \"NOTE\" is none of GROUP, HEADING, UNIT, TYPE and DATA"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Ags4Refuses, testing::ValuesIn(kBadAgs),
                         [](const testing::TestParamInfo<AgsCase>& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace torva::cpt
