#include "core/blow_count.h"

#include <gtest/gtest.h>

namespace torva::engine {
namespace {

struct Case {
  double n, s, phi;
  const char* why;
};

TEST(FrictionAngleFromBlowCount, RegionsOfTheChart) {
  // clang-format off
  const Case cases[] = {
      {20, 0,  45,   "s = 0, 20 <= N < 55: C20(20) + (20/20)(45 - 36)"},
      {4,  10, 32,   "N < 6: C0(4) - (10/20)(34 - 30)"},
      {14, 10, 37.4, "6 <= N < 20: C0(14) = 41.2, C20(14) = 33.6, 41.2 - 0.5 x 7.6"},
      {60, 10, 47.5, "N >= 55 at s <= 20 follows the middle region: C40(60) + (30/20)(45 - 40)"},
      {30, 30, 37.5, "middle region: C20(30) - (10/20)(39 - 36)"},
      {5,  30, 30,   "middle region, N <= 6"},
      {8,  30, 31,   "middle region: 30 + 0.5 (8 - 6)"},
      {70, 30, 43.5, "middle region: C40(70) + (10/20)(45 - 42)"},
      {95, 30, 50,   "middle region, N >= 90"},
      {30, 50, 36,   "s >= 40: C40(30)"},
      {4,  50, 30,   "s >= 40, low N: 30 degrees up to N = 6"},
      {8,  50, 30.5, "s >= 40: linear from 30 at N = 6 to 31 at N = 10"},
      {10, 40, 31,   "s >= 40 at N = 10 meets C40(10)"},
      {95, 45, 44,   "s >= 40, N >= 90: the last value of C40"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_NEAR(frictionAngleFromBlowCount(c.n, c.s), c.phi, 1e-12) << c.why;
}

TEST(FrictionAngleFromBlowCount, NoValueDependsOnAnEarlierCall) {
  const double first = frictionAngleFromBlowCount(5, 45);
  frictionAngleFromBlowCount(30, 10);
  EXPECT_EQ(frictionAngleFromBlowCount(5, 45), first);
}

}  // namespace
}  // namespace torva::engine
