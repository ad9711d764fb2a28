// Unit patterns: the English-to-S.I. ratio of a whole pattern and the unit names of every token in
// each unit system.
#include "controls/unit_patterns.h"

#include <gtest/gtest.h>

#include "controls/test_case_name.h"

namespace torva::frontend {
namespace {

TEST(GridTableUnits, RatioOfLimitPatternIsAsPublished) {
  // 224.8089237 / 3.280839895^2
  EXPECT_NEAR(static_cast<double>(UnitRatio("F/L2^2")), 20.885432, 1e-6);
  EXPECT_NEAR(static_cast<double>(UnitFactor("F/L2^2", kEnglishUnits, kSIUnits)), 0.04788026, 1e-8);
  EXPECT_EQ(UnitFactor("F/L2^2", kEnglishUnits, kGenericUnits), 1);
  EXPECT_EQ(UnitFactor("F/L2^2", kSIUnits, kSIUnits), 1);
}

struct NameCase {
  const char* pattern;
  int units;
  const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.pattern << " in " << c.units; }

class UnitLabels : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnitLabels, NameEveryToken) {
  const NameCase& c = GetParam();
  EXPECT_EQ(UnitNames(c.pattern, c.units), c.expected);
}

// clang-format off
const NameCase kNameCases[] = {
  {"F/L2^2", kEnglishUnits, "lbs/ft^2"},
  {"F/L2^2", kSIUnits,      "kN/m^2"},
  {"F/L2^2", kGenericUnits, "F/L^2"},
  {"F/L2^3", kSIUnits,      "kN/m^3"},
  {"L^2",    kEnglishUnits, "in^2"},
  {"F1-L2",  kEnglishUnits, "kips-ft"},
  {"F4",     kEnglishUnits, "lb-sec2/in"},  // the inserted "in" is not taken for a token again
  {"F0/L0",  kSIUnits,      "kN/m"},        // explicit F0 and L0 name their units too
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(GridTable, UnitLabels, ::testing::ValuesIn(kNameCases), TCaseName());

}  // namespace
}  // namespace torva::frontend
