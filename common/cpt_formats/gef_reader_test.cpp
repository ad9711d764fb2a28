#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "field_cpt.h"

namespace torva::cpt {
namespace {

std::string fixture(const char* name) { return std::string(TORVA_CPT_TESTDATA) + "/" + name; }

// Semicolons between values, "!" after each record, CR-LF line ends, "#KEY = v" beside "#KEY= v",
// the unit written "Mpa", void values and a corrected depth beside the penetration length.
TEST(GefReader, TakesColumnsByQuantityDropsVoidPointsAndPrefersCorrectedDepth) {
  const FieldCpt r = readFieldCpt(fixture("semicolon_voids.gef"));
  EXPECT_EQ(r.format, FieldFormat::Gef);
  // The first record's cone resistance is void: three points remain, at the corrected depths.
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r.depth, (std::vector<double>{0.0399, 0.0598, 0.0797}));
  EXPECT_EQ(r.qc, (std::vector<double>{1250, 2500, 3000}));  // MPa × 1000
  EXPECT_DOUBLE_EQ(r.fs[0], 10);
  EXPECT_TRUE(std::isnan(r.fs[2]));  // void sleeve friction: a gap, the point stays
  EXPECT_TRUE(std::isnan(r.u2[0]));
  EXPECT_DOUBLE_EQ(r.u2[2], 100);
  EXPECT_TRUE(r.qt.empty());
  EXPECT_DOUBLE_EQ(r.areaRatio, 0.75);
  // qt = qc + (1 − a)·u2 with a = 0.75; no u2 counts as 0.
  const std::vector<double> qt = correctedConeResistance(r);
  ASSERT_EQ(qt.size(), 3u);
  EXPECT_DOUBLE_EQ(qt[0], 1250);
  EXPECT_DOUBLE_EQ(qt[1], 2500 + 0.25 * 40);
  EXPECT_DOUBLE_EQ(qt[2], 3000 + 0.25 * 100);
  ASSERT_EQ(r.columns.size(), 4u);
  EXPECT_EQ(r.columns[0].name, "corrected depth");
  EXPECT_EQ(r.columns[1].unit, "Mpa");
}

// Blanks between values, LF line ends, the depth in cm in the second column and no separator keys.
TEST(GefReader, ReadsBlankSeparatedColumnsInTheirOwnUnits) {
  const FieldCpt r = readFieldCpt(fixture("blanks_by_quantity.gef"));
  EXPECT_EQ(r.depth, (std::vector<double>{0.1, 0.12}));  // 10 and 12 cm
  EXPECT_EQ(r.qc, (std::vector<double>{1200, 1300}));    // kPa as written
  EXPECT_EQ(r.fs, (std::vector<double>{15, 16}));
  EXPECT_TRUE(r.u2.empty());
  EXPECT_TRUE(correctedConeResistance(r).empty());  // no u2, no ratio: qt unknown
}

struct BadGef {
  const char* why;
  const char* text;
  const char* message;  // what the message must say, after the file name
};

class GefRefuses : public testing::TestWithParam<BadGef> {};

TEST_P(GefRefuses, NamingFileLineAndWhat) {
  try {
    readGef(GetParam().text, "probe.gef");
    FAIL() << "read";
  } catch (const FieldCptError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("probe.gef, ") + GetParam().message);
  }
}

constexpr const char* kHead = "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n";

// clang-format off
const BadGef kBadGefs[] = {
  {"NotGef",      "#FILEOWNER= x\n#EOH=\n",                              "line 1: not a GEF file: it does not open with #GEFID"},
  {"NoEoh",       "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n",      "line 2: the header ends without its #EOH= line"},
  {"NoQc",        "#GEFID= 1,1,0\n#COLUMNINFO= 1, m, length, 1\n#EOH=\n1 2\n",
                  "line 3: no #COLUMNINFO of quantity 2 (cone resistance)"},
  {"NoDepth",     "#GEFID= 1,1,0\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n1 2\n",
                  "line 3: no #COLUMNINFO of quantity 1 (penetration length) or 11 (corrected depth)"},
  {"UnknownUnit", "#GEFID= 1,1,0\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, kgf, qc, 2\n#EOH=\n1 2\n",
                  "line 3: the unit \"kgf\" of column 2 (qc) is not a stress unit known here"},
  {"ShortRecord", "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n0.1 1\n0.2\n",
                  "line 6: the record ends before column 2 (qc)"},
  {"Text",        "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n0.1 1,5\n",
                  "line 5: column 2 (qc) holds \"1,5\" where a number belongs"},
  {"Upwards",     "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#EOH=\n0.2 1\n0.1 1\n",
                  "line 6: the depth 0.1 m is not below the depth 0.2 m of the point before it"},
  {"HugeColumn",  "#GEFID= 1,1,0\n#COLUMNINFO= 1e300, m, length, 1\n#EOH=\n",
                  "line 2: #COLUMNINFO needs a whole number where it holds \"1e300\""},
  {"AllVoid",     "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, length, 1\n#COLUMNINFO= 2, MPa, qc, 2\n#COLUMNVOID= 2, 999\n#EOH=\n0.1 999\n",
                  "line 6: no point with both a depth and a cone resistance was found"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, GefRefuses, testing::ValuesIn(kBadGefs),
                         [](const testing::TestParamInfo<BadGef>& info) { return std::string(info.param.why); });

// A record of 100 m at 1 cm fits; one point more is refused at the line of that point.
TEST(GefReader, HoldsAHundredMetresAtOneCentimetreAndNoMore) {
  std::string text = kHead;
  text += "#EOH=\n";
  for (int i = 0; i < kMaxFieldPoints; ++i) text += std::to_string(i * 0.01) + " 1\n";
  EXPECT_EQ(kMaxFieldPoints, 10001);
  const FieldCpt r = readGef(text, "long.gef");
  EXPECT_EQ(r.size(), kMaxFieldPoints);
  text += "99999 1\n";
  EXPECT_THROW(
      {
        try {
          readGef(text, "long.gef");
        } catch (const FieldCptError& e) {
          EXPECT_STREQ(e.what(),
                       "long.gef, line 10006: the record holds 10002 points; the analysis takes at most 10001");
          throw;
        }
      },
      FieldCptError);
}

}  // namespace
}  // namespace torva::cpt
