#include "core/soil_grid.h"

#include <gtest/gtest.h>

#include "testing/grids.h"

namespace torva::engine {
namespace {

using testing::TestLayer;
using testing::TestProject;

using testing::inputOf;

std::vector<SoilElement> grid(const RunInput& in, std::vector<std::string>* warnings = nullptr) {
  std::vector<std::string> local;
  return testing::gridOf(in, warnings ? *warnings : local);
}

TEST(SoilGrid, EffectiveStressAddsUnitWeightTimesIncrement) {
  TestProject p;
  p.increment = "0.5";
  p.layers = {{"10", 1, "120"}, {"62", 1, "60"}};
  const auto e = grid(inputOf(p));
  EXPECT_DOUBLE_EQ(e[19].bottom, 10);
  EXPECT_NEAR(e[19].stressBottom, 1.2, 1e-12);  // 20 × 0.5 ft × 120 lb/ft³ = 1200 lb/ft²
  EXPECT_NEAR(e[20].stressBottom, 1.23, 1e-12);
  EXPECT_EQ(e[20].stressTop, e[19].stressBottom);
}

TEST(SoilGrid, PropertiesAreInterpolatedAtMidDepthWithTheTypeOfTheIntervalTop) {
  TestProject p;
  p.layers = {{"62", 1, "100", "0.8 {W} 30 20"}};
  const RunInput in = inputOf(p);
  RunInput varying = in;
  varying.profile[1].frictionAngle = 40;  // 30° at the surface, 40° at 62 ft
  const auto e = grid(varying);
  EXPECT_NEAR(e[0].frictionAngle, 30 + 10 * 0.5 / 62, 1e-12);
  EXPECT_NEAR(e[30].frictionAngle, 30 + 10 * 30.5 / 62, 1e-12);
  EXPECT_EQ(e[30].soilType, SoilType::Sand);
}

TEST(SoilGrid, ALayerBoundaryConvertedToFeetStillFallsOnItsElementBoundary) {
  // A clay above a sand at 44 m with a 2 m increment, switched to feet and written to eight digits:
  // the boundary reads 144.35696 ft, the 22nd element boundary 22 × 6.5616798 = 144.3569556 ft,
  // 4.4e-6 ft above it. The element below must still be sand, as in the metric project.
  TestProject p;
  p.increment = "6.5616798";
  p.profileBottom = "230";
  p.layers = {{"144.35696", 2, "110", "0.0 {W} 0.0 0.0", "0 0 1000 400 2 20 0 0 0 1 1 0"},
              {"230", 1, "60", "0.8 {W} 32 20"}};
  const auto e = grid(inputOf(p));
  ASSERT_GT(e.size(), 22u);
  EXPECT_EQ(e[21].soilType, SoilType::Clay);
  EXPECT_EQ(e[22].soilType, SoilType::Sand);
  EXPECT_EQ(e[22].frictionAngle, 32);
  EXPECT_EQ(e[22].top, 22 * 6.5616798);  // a whole multiple of the increment, not a running sum
}

TEST(SoilGrid, CoversTheTipAndItsEndBearingWindowBelowTheProfile) {
  // 60 ft embedded, 3 ft increment, 12 in pile: the end bearing averages down to 61.5 ft while the
  // profile stops at 62 ft, which holds 20 whole elements only.
  TestProject p;
  p.increment = "3";
  p.layers = {{"30", 2, "110", "0.0 {W} 0.0 0.0", "0 0 1000 400 2 20 0 0 0 1 1 0"},
              {"62", 1, "60", "0.8 {W} 32 20", "0 0 0.0 0 0.0 0.0 0 0 0 0.9 0.8 0"}};
  const RunInput in = inputOf(p);
  EXPECT_EQ(soilElementsNeeded(in), 22);
  const auto e = grid(in);
  ASSERT_EQ(e.size(), 22u);
  const SoilElement& below = e[21];  // 63 to 66 ft, below the last profile point
  EXPECT_DOUBLE_EQ(below.top, 63);
  EXPECT_EQ(below.soilType, SoilType::Sand);
  EXPECT_EQ(below.frictionAngle, 32);
  EXPECT_EQ(below.sideFactor, 0.9);
  EXPECT_EQ(below.endFactor, 0.8);
  EXPECT_NEAR(below.stressBottom, (30 * 110 + 36 * 60) / 1000.0, 1e-12);
}

TEST(SoilGrid, DerivedFrictionAngleAndStrength) {
  TestProject p;
  // Sand with φ = 0 and N = 20; sand with φ = 32 and N = 20; clay with su = 0 and qc = 30000 lb/ft².
  p.layers = {{"20", 1, "120", "0.8 {W} 0 20", "0 0 0.0 20 0.0 0.0 0 0 0 1 1 0"},
              {"40", 1, "120", "0.8 {W} 32 20", "0 0 0.0 20 0.0 0.0 0 0 0 1 1 0"},
              {"62", 2, "120", "0.0 {W} 0.0 0.0", "0 0 0 0 2 20 30000 0 0 1 1 0"}};
  const auto e = grid(inputOf(p));
  // Element 1: σ'v bottom = 0.12 ksf = 0.8333 lb/in², N = 20: C20(20) + ((20 − s)/20)(45 − 36).
  const double s = 120.0 / 144;
  EXPECT_NEAR(e[0].frictionAngle, 36 + (20 - s) / 20 * 9, 1e-9);
  EXPECT_EQ(e[25].frictionAngle, 32);
  EXPECT_NEAR(e[50].su, 2.0, 1e-12);  // 30 ksf / 15
}

TEST(SoilGrid, SiltBlowCountIsNeverARemoldedStrength) {
  TestProject p;
  p.layers = {{"62", 3, "110", "0.8 {W} 28 0.0", "0 0 800 12 0.0 0.0 0.0 0.0 0.0 1 1 0"}};
  const auto e = grid(inputOf(p));
  EXPECT_DOUBLE_EQ(e[10].su, 0.8);
  EXPECT_DOUBLE_EQ(e[10].suRemolded, 0.8);  // not the blow count of 12 (0.012 after the unit change)
}

TEST(SoilGrid, SIStrengthFromConeResistance) {
  TestProject p;
  p.units = "2";
  p.geometry = "0 0 500 0 210000000 20 0";
  p.profileBottom = "25";
  p.layers = {{"25", 2, "8", "0.0 {W} 0.0 0.0", "0 0 0 0 2 20 3000 0 0 1 1 0"}};
  EXPECT_NEAR(grid(inputOf(p))[3].su, 200, 1e-12);
}

struct CriticalCase {
  const char* what;
  int option;
  double userDepth;
  double expected;  // zc of the element at 40 ft
};

TEST(SoilGrid, CriticalDepth) {
  TestProject p;
  p.geometry = "0 0 24 0 29000000 60 0";
  p.profileBottom = "70";
  p.layers = {{"10", 2, "110", "0.0 {W} 0.0 0.0", "0 0 1000 400 2 20 0 0 0 1 1 0"},
              {"70", 1, "105", "0.8 {W} 34 20"}};
  // clang-format off
  const CriticalCase cases[] = {
      {"by density: 15 × 2 ft for φ = 34", 0, 0,  30},
      {"user-specified",                   2, 25, 25},
      {"first bottom above 3.5 ksf",       1, 0,  33},  // 1.1 + 23 × 0.105 = 3.515 ksf at 33 ft
      {"user depth of 0 means no cap",     2, 0,  kNoCriticalDepth},
  };
  // clang-format on
  for (const CriticalCase& c : cases) {
    RunInput in = inputOf(p);  // selects USACE, which uses the critical depth
    in.criticalDepthOption = static_cast<CriticalDepthOption>(c.option);
    in.criticalDepth = c.userDepth;
    std::vector<std::string> warnings;
    const auto e = grid(in, &warnings);
    EXPECT_DOUBLE_EQ(e[40].criticalDepth, c.expected) << c.what;
    if (c.expected < kNoCriticalDepth) {
      // Below zc the stress stays at its value at zc.
      const double atZc = c.expected <= 10 ? 0.11 * c.expected : 1.1 + 0.105 * (c.expected - 10);
      EXPECT_NEAR(e[50].stressCapped, atZc, 1e-9) << c.what;
      EXPECT_NEAR(e[5].stressCapped, e[5].stressBottom, 1e-12) << c.what;
    } else {
      EXPECT_EQ(e[50].stressCapped, e[50].stressBottom) << c.what;
      EXPECT_EQ(warnings.size(), 1u) << c.what;
    }
  }
}

TEST(SoilGrid, DensityCriticalDepthAboveTheFirstSandIsTenDiameters) {
  TestProject p;
  p.geometry = "0 0 24 0 29000000 60 0";
  p.profileBottom = "70";
  p.layers = {{"30", 2, "110", "0.0 {W} 0.0 0.0", "0 0 1000 400 2 20 0 0 0 1 1 0"},
              {"70", 1, "100", "0.8 {W} 37 20"}};
  const auto e = grid(inputOf(p));
  EXPECT_DOUBLE_EQ(e[10].criticalDepth, 20);  // clay above the sand: 10 × 2 ft
  EXPECT_DOUBLE_EQ(e[40].criticalDepth, 40);  // dense sand: 20 × 2 ft
  EXPECT_GT(e[40].stressCapped, 0);           // never zero because no sand was met yet
}

TEST(SoilGrid, SIStressThresholdIs167Point58) {
  TestProject p;
  p.units = "2";
  p.geometry = "0 0 500 0 210000000 40 0";
  p.increment = "1";
  p.profileBottom = "50";
  // 4.2 kN/m³: σ'v passes 167.58 kPa at the bottom of element 40 (168 kPa), not at 185 kPa.
  p.layers = {{"50", 1, "4.2", "0.8 {W} 32 20"}};
  RunInput in = inputOf(p);
  in.criticalDepthOption = CriticalDepthOption::AtStress;
  EXPECT_DOUBLE_EQ(grid(in)[0].criticalDepth, 40);
}

}  // namespace
}  // namespace torva::engine
