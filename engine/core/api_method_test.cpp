#include "core/api_method.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/limits.h"
#include "testing/grids.h"

namespace torva::engine {
namespace {

using testing::TestProject;

SoilElement clay(double su, double stressBottom) {
  SoilElement e;
  e.soilType = SoilType::Clay;
  e.su = su;
  e.suRemolded = su / 2;
  e.stressBottom = stressBottom;
  e.maxEndBearing = kUnlimited;
  return e;
}

SoilElement sand(double k, double phi, double top, double bottom) {
  SoilElement e;
  e.earthPressureK = k;
  e.frictionAngle = phi;
  e.stressTop = top;
  e.stressBottom = bottom;
  e.maxEndBearing = kUnlimited;
  return e;
}

struct ClayCase {
  double su, stress, alpha, f;
  const char* why;
};

TEST(ApiUnitFriction, ClayAdhesion) {
  // clang-format off
  const ClayCase cases[] = {
      {1.0, 2.0, 0.70710678, 0.70710678, "ψ = 0.5: α = 0.5 × 0.5^-0.5"},
      {2.0, 0.5, 0.35355339, 0.70710678, "ψ = 4: α = 0.5 × 4^-0.25"},
      {0.2, 2.0, 1.0,        0.2,        "ψ = 0.1: α = 1.58, capped at 1"},
      {0.0, 2.0, 1.0,        0.0,        "no strength: ψ at its floor, α = 1, f = 0"},
      {1.0, 0.0, 0.00158114, 0.00158114, "zero stress floored at 1e-10: ψ = 1e10, α = 0.5 × 1e10^-0.25"},
  };
  // clang-format on
  for (const ClayCase& c : cases) {
    const ApiUnitFriction f = apiUnitFriction(clay(c.su, c.stress));
    EXPECT_NEAR(f.alpha, c.alpha, 1e-8) << c.why;
    EXPECT_NEAR(f.top, c.f, 1e-8) << c.why;
    EXPECT_EQ(f.top, f.bottom) << c.why;
    EXPECT_NEAR(f.plugTop, f.alpha * c.su / 2, 1e-12) << c.why;  // α × remolded su
    EXPECT_NEAR(f.plugBottom, f.alpha * c.su, 1e-12) << c.why;
  }
}

TEST(ApiUnitFriction, SandUsesPhiMinusFiveDegrees) {
  const ApiUnitFriction f = apiUnitFriction(sand(0.8, 35, 1.0, 1.1));
  const double tan30 = std::tan(30 / 57.2958);
  EXPECT_NEAR(f.top, 0.8 * 1.0 * tan30, 1e-12);  // 0.462
  EXPECT_NEAR(f.bottom, 0.8 * 1.1 * tan30, 1e-12);  // 0.508
  EXPECT_NEAR(f.top, 0.4619, 1e-4);
  EXPECT_EQ(f.plugTop, f.top);
  EXPECT_EQ(f.plugBottom, f.bottom);
}

TEST(ApiUnitFriction, SandBelowFiveDegreesHasNoFrictionNeverNegative) {
  const ApiUnitFriction f = apiUnitFriction(sand(0.8, 3, 1.0, 1.1));
  EXPECT_EQ(f.delta, 0);
  EXPECT_EQ(f.top, 0);
  EXPECT_EQ(f.bottom, 0);
}

TEST(ApiLimits, InterpolateAndClamp) {
  // S.I. limits are the kips/ft² table times 47.88: (1.7 + 2.5 × 0.3 / 5) × 47.88 = 88.578 kPa.
  EXPECT_NEAR(apiSideFrictionLimit(32.5, UnitSystem::SI), 88.578, 1e-9);
  EXPECT_NEAR(apiSideFrictionLimit(10, UnitSystem::English), 1.0, 1e-12);
  EXPECT_NEAR(apiSideFrictionLimit(45, UnitSystem::English), 2.4, 1e-12);
  EXPECT_NEAR(apiEndBearingLimit(27.5, UnitSystem::English), 80, 1e-12);
  EXPECT_NEAR(apiEndBearingLimit(40, UnitSystem::SI), 11970, 1e-9);  // 250 × 47.88
}

TEST(ApiUnitEndBearing, SandLimitedByApiOrByTheGivenMaximum) {
  SoilElement e = sand(0.8, 30, 7.0, 8.0);
  e.bearingFactorNq = 40;
  EndBearingPair q = apiUnitEndBearing(e, UnitSystem::English);
  EXPECT_DOUBLE_EQ(q.bottom, 100);  // min(40 × 8 = 320, 100)
  e.maxEndBearing = 150;
  q = apiUnitEndBearing(e, UnitSystem::English);
  EXPECT_DOUBLE_EQ(q.bottom, 150);
  e.stressTop = 1.0;
  EXPECT_DOUBLE_EQ(apiUnitEndBearing(e, UnitSystem::English).top, 40);
}

TEST(ApiUnitEndBearing, ClayNineSuLimitedOnlyByAGivenMaximum) {
  SoilElement e = clay(2.0, 1.0);
  EXPECT_DOUBLE_EQ(apiUnitEndBearing(e, UnitSystem::English).top, 18);
  e.maxEndBearing = 10;
  EXPECT_DOUBLE_EQ(apiUnitEndBearing(e, UnitSystem::English).bottom, 10);
  e.maxEndBearing = 0.0005;  // too small to be meant as a limit
  EXPECT_DOUBLE_EQ(apiUnitEndBearing(e, UnitSystem::English).bottom, 18);
}

// Uniform sand, K = 1, φ = 35° (δ = 30°), γ' = 100 lb/ft³, 12 in pile 3 ft embedded, 1 ft increment:
// f at a node z ft deep is 0.1 z tan 30° ksf and the perimeter is 3.14159 ft.
struct IntegrationCase {
  const char* what;
  void (*change)(RunInput&);
  double skinAtTip;
};

TEST(RunApiMethod, CumulativeSkinFriction) {
  TestProject p;
  p.geometry = "0 0 12 0 29000000 3 0";
  p.profileBottom = "10";
  p.layers = {{"10", 1, "100", "1 {W} 35 20"}};
  std::vector<std::string> warnings;
  const RunInput base = testing::inputOf(p);
  const double t = 0.1 * std::tan(30 / 57.2958);
  // clang-format off
  const IntegrationCase cases[] = {
      {"trapezoids 0-1-2-3",         [](RunInput&) {},                                   t * 4.5 * 3.14159},
      {"zero friction above 1.5 ft", [](RunInput& in) { in.zeroFrictionLength = 1.5; }, t * (0 + 1 + 2.5) * 3.14159},
      {"tension factor 0.7",         [](RunInput& in) { in.tension = true; in.tensionFactor = 0.7; },
                                     0.7 * t * 4.5 * 3.14159},
      {"limited to 0.1 ksf",         [](RunInput& in) { for (auto& pt : in.profile) pt.maxSideFriction = 0.1; },
                                     (t / 2 + 1.5 * t + 0.1) * 3.14159},
  };
  // clang-format on
  for (const IntegrationCase& c : cases) {
    RunInput in = base;
    c.change(in);
    const auto elements = testing::gridOf(in, warnings);
    const PileGeometry pile = pileGeometry(in, warnings);
    ASSERT_EQ(pile.nodes, 4);
    SlotResult slot;
    runApiMethod(in, pile, elements, slot, warnings);
    EXPECT_NEAR(slot.skin[3], c.skinAtTip, 1e-9) << c.what;
    EXPECT_EQ(slot.skin[3], slot.skinUnfactored[3]) << c.what;
    EXPECT_EQ(slot.skin[0], 0) << c.what;
  }
}

TEST(RunApiMethod, LrfdSideFactorsOfTheElementBelowEachSegment) {
  TestProject p;
  p.geometry = "0 0 12 0 29000000 3 0";
  p.profileBottom = "10";
  p.layers = {{"10", 1, "100", "1 {W} 35 20", "0 0 0.0 0 0.0 0.0 0 0 0 0.5 1 0"}};
  std::vector<std::string> warnings;
  RunInput in = testing::inputOf(p);
  in.reducedResistance = true;
  const auto elements = testing::gridOf(in, warnings);
  const PileGeometry pile = pileGeometry(in, warnings);
  SlotResult slot;
  runApiMethod(in, pile, elements, slot, warnings);
  EXPECT_NEAR(slot.skin[3], 0.5 * slot.skinUnfactored[3], 1e-12);
  EXPECT_EQ(slot.loadTransferSkin, slot.skin);  // the reduced values when the resistance option is 1
}

TEST(RunApiMethod, SandBelowFiveDegreesWarnsOnce) {
  TestProject p;
  p.layers = {{"62", 1, "100", "1 {W} 3 20"}};
  std::vector<std::string> warnings;
  const RunInput in = testing::inputOf(p);
  const auto elements = testing::gridOf(in, warnings);
  const PileGeometry pile = pileGeometry(in, warnings);
  SlotResult slot;
  runApiMethod(in, pile, elements, slot, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], " WARNING - SAND WITH A FRICTION ANGLE BELOW 5 DEGREES FROM DEPTH    0.00; THE API INTERFACE ANGLE THERE IS 0.");
  EXPECT_EQ(slot.skin.back(), 0);
}

}  // namespace
}  // namespace torva::engine
