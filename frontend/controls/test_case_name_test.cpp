// Names of parameterised test cases: only letters, digits and underscores, the signs of arithmetic
// spelled out so that expressions stay readable and apart.
#include "controls/test_case_name.h"

#include <gtest/gtest.h>

namespace torva::frontend {
namespace {

TEST(CaseName, SpellsTheSignsAndKeepsWordsAndNumbers) {
  struct Case {
    const char* shown;  // what PrintTo shows of the case
    const char* name;
  };
  // clang-format off
  const Case cases[] = {
    {"\"2^-1\" -> 0.5",             "3_2_pow_minus_1_to_0p5"},
    {"\"(2+3)*4\" -> 20",           "3_2_plus_3_times_4_to_20"},
    {"F/L2^2 in 1",                 "3_F_over_L2_pow_2_in_1"},
    {"load-settlement record 1",    "3_load_settlement_record_1"},  // a hyphen between words is no minus
    {"G10 expected \"-2.25E-7\"",   "3_G10_expected_minus_2p25E_minus_7"},
    {"a.tv7d, x = 1",               "3_a_tv7d_x_eq_1"},  // a point between letters is a gap
    {"",                            "3"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(TCaseName::Name(3, c.shown), c.name) << c.shown;
}

}  // namespace
}  // namespace torva::frontend
