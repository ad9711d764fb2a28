#include "core/load_transfer_curves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "core/load_transfer_report.h"
#include "testing/grids.h"

namespace torva::engine {
namespace {

using testing::TestProject;

// Two layers 0-10 and 10-30 (profile points 0, 10, 10, 30), a 12 in pile 25 long.
RunInput twoLayers(const char* units, const char* stickup) {
  TestProject p;
  p.units = units;
  p.geometry = std::string(units[0] == '1' ? "0 0 12 0 29000000 " : "0 0 300 0 210000000 ") + "25 " + stickup;
  p.profileBottom = "30";
  p.layers = {{"10", 2, "110", "0.0 {W} 0.0 0.0", "0 0 1000 400 2 20 0 0 0 1 1 0"}, {"30", 1, "60"}};
  return testing::inputOf(p);
}

// Skin friction rising by 1 kip per foot from the surface: a uniform slope.
DesignResults uniformSkin(const TransferFrame& f) {
  DesignResults d;
  for (int i = 0; i < f.nodes; ++i) d.skin.push_back(i * f.increment);
  d.tipResistance = 50;
  return d;
}

std::vector<double> depthsOf(const CurveSet& set) {
  std::vector<double> depths;
  for (const TzCurve& c : set.curves) depths.push_back(c.depth);
  return depths;
}

void expectDepths(const std::vector<double>& got, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << what << " curve " << i + 1;
}

TEST(LoadTransferCurves, DepthsOfTheLayerCurves) {
  for (const auto& [units, stickup, expected] :
       {std::tuple{"1", "0", std::vector<double>{0, 60.3, 119.5, 120, 240.3, 359.5}},
        // The same offsets in metres: 0.3 in = 0.00762 m below mid-depth, 0.5 in = 0.0127 m above the bottom.
        std::tuple{"2", "0", std::vector<double>{0, 5 + 0.3 / 39.37, 10 - 0.5 / 39.37, 10, 20 + 0.3 / 39.37,
                                                 30 - 0.5 / 39.37}},
        std::tuple{"1", "5", std::vector<double>{0, 30, 59.9, 60, 120.3, 179.5, 180, 300.3, 419.5}}}) {
    RunInput in = twoLayers(units, stickup);
    std::vector<std::string> warnings;
    const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
    const CurveSet set = makeLoadTransferCurves(in, f, uniformSkin(f));
    expectDepths(depthsOf(set), expected, units);
    EXPECT_EQ(set.curves[0].soil, CurveClass::Clay);
    EXPECT_EQ(set.curves.back().soil, CurveClass::Sand);
  }
}

TEST(LoadTransferCurves, StickupCurvesCarryNothingAndAreNotPrinted) {
  RunInput in = twoLayers("1", "5");
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  const CurveSet set = makeLoadTransferCurves(in, f, uniformSkin(f));
  ASSERT_EQ(set.stickupCurves, 3);
  for (int k = 0; k < 3; ++k)
    for (double t : set.curves[k].t) EXPECT_EQ(t, 0);
  EXPECT_EQ(tzPlotCount(set), " 6");
  Lines curves;
  writeTzCurves(set, f, curves);
  ASSERT_EQ(curves.size(), 6u * 11);
  // Printed depths below the ground surface: 0, 5.025, 9.958, 10, 20.025, 29.958 ft.
  EXPECT_EQ(curves[0], "            1         10      0.0000E+00");
  EXPECT_EQ(curves[11], "            2         10      0.5025E+01");
  EXPECT_EQ(curves[22], "            3         10      0.9958E+01");
  EXPECT_EQ(curves[55], "            6         10      0.2996E+02");
}

TEST(LoadTransferCurves, LayersThinnerThanElevenHundredthsGetNoCurves) {
  for (const auto& [bottom, curves] : {std::pair{"10.1", 3u}, std::pair{"10.11", 6u}}) {
    RunInput in = twoLayers("1", "0");
    in.profile[2].depth = 10;
    in.profile[3].depth = std::stod(bottom);
    std::vector<std::string> warnings;
    const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
    EXPECT_EQ(makeLoadTransferCurves(in, f, uniformSkin(f)).curves.size(), curves) << bottom;
  }
}

TEST(PeakLoadTransfer, SlopeOfTheSkinFrictionPerUnitShaftArea) {
  RunInput in = twoLayers("1", "0");
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  // 1 kip/ft on a 12 in pile: 1000 / 12 / 12 / 3.1416 psi, at any depth, the tip included.
  const double expected = 1000.0 / 12 / 12 / 3.1416;
  for (double z : {0.0, 60.0, 299.0, 400.0}) EXPECT_NEAR(peakLoadTransfer(f, uniformSkin(f), z), expected, 1e-12) << z;
}

TEST(PeakLoadTransfer, TakesTheCentralDifferenceAtTheNodeBelowTheDepth) {
  TransferFrame f;
  f.english = false;
  f.diameter = 1;
  f.increment = 0.5;
  f.nodes = 21;
  DesignResults skin;
  for (int i = 1; i <= f.nodes; ++i) skin.skin.push_back(0.25 * i * i);  // C(i) = i² / 4
  // At z the node below is i = floor(z / h) + 2 (z on a node counts as above the next one);
  // between nodes the slope is (C(i+1) − C(i−1)) / 2h = i / 2h, and at the tip (C(P) − C(P−1)) / h.
  for (int k = 0; k <= 45; ++k) {
    const double z = 0.25 * k;
    const int i = std::min(k / 2 + 2, f.nodes);
    const double slope = i == f.nodes ? (skin.skin[20] - skin.skin[19]) / 0.5 : i / 1.0;
    EXPECT_NEAR(peakLoadTransfer(f, skin, z), slope / 3.1416, 1e-9) << z;
  }
}

TEST(UsaceSandModulus, Table) {
  EXPECT_DOUBLE_EQ(usaceSandModulus(28), 6000);
  EXPECT_NEAR(usaceSandModulus(30), 8666.6, 1e-9);
  EXPECT_NEAR(usaceSandModulus(34), 12666.6, 1e-9);
  EXPECT_DOUBLE_EQ(usaceSandModulus(34.0001), 14000);
  EXPECT_DOUBLE_EQ(usaceSandModulus(40), 18000);
}

TEST(CurveShapes, CurvesStartAtTheOriginAndMovementsIncrease) {
  for (bool usace : {false, true}) {
    for (CurveClass soil : {CurveClass::Sand, CurveClass::Clay}) {
      TransferFrame f;
      f.usace = usace;
      f.diameter = 24;
      TzCurve c;
      c.soil = soil;
      c.peak = 5;
      c.frictionAngle = 33;
      shapeCurve(f, c);
      EXPECT_EQ(c.z[0], 0);
      EXPECT_EQ(c.t[0], 0);
      for (int j = 1; j < kCurvePoints; ++j) EXPECT_GT(c.z[j], c.z[j - 1]);
      for (double t : c.t) EXPECT_LE(t, 5 + 1e-12);
      if (!usace) {
        EXPECT_DOUBLE_EQ(*std::max_element(c.t.begin(), c.t.end()), 5);
      }
    }
  }
}

TEST(CurveShapes, UsaceSandWithNoPeakIsZeroNotADivision) {
  TransferFrame f;
  f.usace = true;
  TzCurve c;
  c.soil = CurveClass::Sand;
  c.peak = 0;
  shapeCurve(f, c);
  for (double t : c.t) EXPECT_EQ(t, 0);
}

TEST(TipCurve, ApiTypeReachesQmaxAtOneTenthOfTheDiameter) {
  RunInput in = twoLayers("1", "0");
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  const TipCurve tip = makeLoadTransferCurves(in, f, uniformSkin(f)).tip;
  EXPECT_DOUBLE_EQ(tip.q[8], 50000);  // 50 kips in lb
  EXPECT_DOUBLE_EQ(tip.q[9], 50000);
  EXPECT_DOUBLE_EQ(tip.w[9], 0.2 * 12);
}

TEST(TipCurve, UsaceSandIsLimitedToTheTipCapacity) {
  RunInput in = twoLayers("1", "0");
  in.designMethod = MethodNumber::USACE;
  for (auto& p : in.profile) p.frictionAngle = 40;
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  const TipCurve tip = makeLoadTransferCurves(in, f, uniformSkin(f)).tip;
  // w_c = 0.05 × 12 in = 0.6 in; below it Q = Qmax (w / w_c)^0.25, beyond it Qmax, not 1.351 Qmax.
  EXPECT_NEAR(tip.q[7], 50000 * std::pow(0.5 / 0.6, 0.25), 1e-9);
  EXPECT_DOUBLE_EQ(tip.q[9], 50000);
  EXPECT_DOUBLE_EQ(tip.w[9], 2.0);
}

TEST(TipCurve, UsaceClayIsLimitedToo) {
  RunInput in = twoLayers("2", "0");
  in.designMethod = MethodNumber::USACE;
  for (auto& p : in.profile) p.soilType = SoilType::Clay;
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  const TipCurve tip = makeLoadTransferCurves(in, f, uniformSkin(f)).tip;
  // D = 0.3 m: Q = 0.5 Qmax √(w / 0.003 m); at w = 0.0001/39.37 m it is small, at 2/39.37 m it is Qmax.
  EXPECT_NEAR(tip.q[1], 0.5 * 50 * std::sqrt(0.0001 / 39.37 / 0.003), 1e-12);
  EXPECT_DOUBLE_EQ(tip.q[9], 50);
}

TEST(VerificationCurves, DepthsWithinTheProfileOnly) {
  RunInput in = twoLayers("1", "0");
  in.extraTzCurves = true;
  in.extraDepths = {30, 30.01, -1, 5};
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  const auto curves = verificationCurves(in, f, uniformSkin(f));
  ASSERT_EQ(curves.size(), 4u);
  EXPECT_TRUE(curves[0].valid);   // the bottom of the profile
  EXPECT_FALSE(curves[1].valid);  // 0.01 below it
  EXPECT_FALSE(curves[2].valid);
  EXPECT_EQ(curves[3].curve.soil, CurveClass::Clay);
  EXPECT_DOUBLE_EQ(curves[3].curve.depth, 60);
  EXPECT_EQ(verificationPlotCount(curves), " 2");
  Lines report, plot;
  writeVerificationCurves(curves, report, plot);
  EXPECT_EQ(plot.size(), 22u);
  EXPECT_EQ(report.size(), 11u + 2 + 2 + 11);
  EXPECT_EQ(report[11], "            2         10      0.3001E+02");
  EXPECT_EQ(report[12], "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE");
  EXPECT_EQ(plot[11], report[15]);  // the fourth curve follows the first in the plot file
}

TEST(VerificationCurves, ADepthInAThinLayerOnlyUsesThePairHoldingIt) {
  RunInput in = twoLayers("1", "0");
  // The profile becomes 0-0.05 (clay), 0.05-0.1 (sand): no layer of 0.11 or more.
  in.profile[1].depth = in.profile[2].depth = 0.05;
  in.profile[3].depth = 0.1;
  in.profile[2].frictionAngle = 30;
  in.profile[3].frictionAngle = 34;
  in.extraDepths = {0.075};
  std::vector<std::string> warnings;
  const TransferFrame f = transferFrame(in, pileGeometry(in, warnings));
  const auto curves = verificationCurves(in, f, uniformSkin(f));
  ASSERT_TRUE(curves[0].valid);
  EXPECT_EQ(curves[0].curve.soil, CurveClass::Sand);
  EXPECT_NEAR(curves[0].curve.frictionAngle, 32, 1e-9);
}

}  // namespace
}  // namespace torva::engine
