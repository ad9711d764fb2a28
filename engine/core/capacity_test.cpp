#include "core/capacity.h"

#include <gtest/gtest.h>

#include "core/api_method.h"
#include "core/capacity_report.h"
#include "core/fhwa_method.h"
#include "core/lambda_method.h"
#include "core/usace_method.h"
#include "testing/grids.h"

namespace torva::engine {
namespace {

using testing::TestProject;

using testing::inputOf;

struct WeightCase {
  double length;
  double weight;
  const char* why;
};

TEST(SelfWeight, DryAboveAndBuoyantBelowTheWaterTable) {
  // English steel pile, As = 28.8 in² = 0.2 ft², OD 12 in, water table at 10 ft.
  TestProject p;
  p.layers = {{"10", 1, "120"}, {"62", 1, "60"}};
  RunInput in = inputOf(p);
  in.constantArea = 28.8;
  std::vector<std::string> warnings;
  const PileGeometry pile = pileGeometry(in, warnings);
  ASSERT_EQ(in.waterTableDepth, 10);
  // clang-format off
  const WeightCase cases[] = {
      {30, 0.2 * 0.49 * 10 + 0.2 * (0.49 - 0.0624) * 20, "2.69 kips: buoyant below 10 ft"},
      {5,  0.2 * 0.49 * 5,                               "dry"},
      {9,  0.2 * 0.49 * 9,                               "toe zone reaches the water but the pile does not: dry"},
  };
  // clang-format on
  for (const WeightCase& c : cases) EXPECT_NEAR(selfWeight(in, pile, c.length), c.weight, 1e-12) << c.why;
  EXPECT_NEAR(selfWeight(in, pile, 30), 2.6904, 1e-4);
}

TEST(SelfWeight, ClosedPipeWithConstantAreaDisplacesTheGrossSection) {
  TestProject p;
  p.layers = {{"10", 1, "120"}, {"62", 1, "60"}};
  RunInput in = inputOf(p);
  in.constantArea = 28.8;
  in.closedEnd = true;
  std::vector<std::string> warnings;
  const PileGeometry pile = pileGeometry(in, warnings);
  const double gross = 0.78539753 * 144 / 144;
  EXPECT_NEAR(selfWeight(in, pile, 30), 0.2 * 0.49 * 30 - gross * 0.0624 * 20, 1e-12);
}

// A pile in a uniform clay, su = 1 ksf, so that the unit end bearing is 9 ksf everywhere.
struct TipSetup {
  RunInput input;
  PileGeometry pile;
  std::vector<SoilElement> elements;
  SlotResult slot;
};

TipSetup tipSetup(const char* geometry, bool closed, int plug) {
  TestProject p;
  p.geometry = geometry;
  p.layers = {{"62", 2, "60", "0.0 {W} 0.0 0.0", "0 0 1000 500 1 20 0 0 0 1 1 0"}};
  TipSetup s;
  s.input = inputOf(p);
  s.input.closedEnd = closed;
  s.input.plugCondition = static_cast<PlugCondition>(plug);
  std::vector<std::string> warnings;
  s.elements = testing::gridOf(s.input, warnings);
  s.pile = pileGeometry(s.input, warnings);
  runApiMethod(s.input, s.pile, s.elements, s.slot, warnings);
  capacityStep(s.input, s.pile, s.elements, s.slot);
  return s;
}

TEST(CapacityStep, FullSectionAverageOverThreeDiameters) {
  const TipSetup s = tipSetup("0 0 12 0 29000000 60 0", false, 0);  // solid 12 in section
  const double area = 0.78539753;                                   // ft²
  EXPECT_NEAR(s.slot.tip[30], 9 * area, 1e-9);                      // window wholly in the clay
  EXPECT_NEAR(s.slot.tip[0], 9 * area / 2, 1e-9);                   // half the window above ground
  for (TipMechanism m : s.slot.mechanism) EXPECT_EQ(m, TipMechanism::FullSection);
}

TEST(CapacityStep, ClosedEndedPipeAlwaysFullSection) {
  const TipSetup s = tipSetup("0 0 24 23 29000000 60 0", true, 0);
  for (TipMechanism m : s.slot.mechanism) EXPECT_EQ(m, TipMechanism::FullSection);
}

TEST(CapacityStep, UnpluggedPipeCoresAtEveryNode) {
  const TipSetup s = tipSetup("0 0 24 23 29000000 60 0", false, 2);
  const double annulus = 0.78539753 * (24.0 * 24 - 23.0 * 23) / 144;
  for (std::size_t j = 0; j < s.slot.tip.size(); ++j) {
    EXPECT_EQ(s.slot.mechanism[j], TipMechanism::Coring) << j;
    EXPECT_NEAR(s.slot.tip[j], 9 * annulus, 1e-9) << j;  // no plug friction when unplugged
  }
}

TEST(CapacityStep, CoringAddsThePlugFrictionInsideTheEndSection) {
  // Open pipe, plug computed by the program: the plug friction in clay is α × remolded su over
  // each element, π × EID × Δz per element, from the surface to the tip.
  const TipSetup s = tipSetup("0 0 24 23 29000000 60 0", false, 0);
  const std::size_t j = 10;  // 10 ft
  double plug = 0;
  for (std::size_t k = 0; k < j; ++k) plug += s.slot.plugTop[k] * 3.14159 * 23.0 / 12 * 1.0;
  const double annulus = 9 * 0.78539753 * (24.0 * 24 - 23.0 * 23) / 144;
  const double full = 9 * 0.78539753 * 4;
  const double coring = annulus + plug;
  ASSERT_LT(coring, full);
  EXPECT_NEAR(s.slot.tip[j], coring, 1e-9);
  EXPECT_EQ(s.slot.mechanism[j], TipMechanism::Coring);
  // Plugged on the user's word: the full section.
  const TipSetup plugged = tipSetup("0 0 24 23 29000000 60 0", false, 1);
  EXPECT_NEAR(plugged.slot.tip[j], full, 1e-9);
}

// S.I. open pipe 914 × 25 mm (ID 864 mm), 25 m into sand below the water table: γ' = 10 kN/m³, K = 1,
// φ = 35°, Nq = 40, and the given maximum unit side friction (9999 asks for the API limit).
struct OpenPipe {
  RunInput input;
  PileGeometry pile;
  std::vector<SoilElement> elements;
};

OpenPipe openPipeInSand(const std::string& maxSideFriction, int soilType = 1) {
  TestProject p;
  p.units = "2";
  p.geometry = "0 0 914 864 210000000 25 0";
  p.increment = "0.5";
  p.profileBottom = "30";
  // The lines of the layer as the layout of its soil type has them: a sand has no su, YSR or PI, a clay
  // no K, friction angle or Nq.
  const bool sand = soilType == 1;
  p.layers = {{"30", soilType, "10", sand ? "1 {W} 35 40" : "0.0 {W} 0.0 0.0",
               maxSideFriction + (sand ? " 0 0.0 20 0.0 0.0 0 0 0 1 1 0" : " 0 40 20 1 20 0 0 0 1 1 0")}};
  OpenPipe o;
  o.input = inputOf(p);
  std::vector<std::string> warnings;
  o.elements = testing::gridOf(o.input, warnings);
  o.pile = pileGeometry(o.input, warnings);
  return o;
}

TEST(CapacityStep, CoringCarriesThePlugFrictionCappedByTheApiLimit) {
  OpenPipe o = openPipeInSand("9999");
  SlotResult slot;
  std::vector<std::string> warnings;
  runApiMethod(o.input, o.pile, o.elements, slot, warnings);
  capacityStep(o.input, o.pile, o.elements, slot);
  // API RP-2A: f = K σ'v tan(φ − 5°) = 10 z tan 30° = 5.773503 z kPa, capped at the API limit for φ = 35°,
  // 2.0 ksf = 2.0 × 47.88 = 95.76 kPa from z = 16.586 m, inside the element from 16.5 to 17 m (its top
  // value 5.773503 × 16.5 kPa, its bottom value capped). Inside the pile, over π × 0.864 m:
  const double cap = 2.0 * 47.88;
  const double inside = 3.141593 * 0.864 *
                        (5.773503 * 16.5 * 16.5 / 2 + (5.773503 * 16.5 + cap) / 2 * 0.5 + cap * (25 - 17));
  // The annulus bears Nq σ'v = 40 × 250 = 10000 kPa, capped at the API limit 200 ksf = 9576 kPa.
  const double annulus = 200 * 47.88 * 3.141593 / 4 * (0.914 * 0.914 - 0.864 * 0.864);
  const double full = 200 * 47.88 * 3.141593 / 4 * 0.914 * 0.914;
  ASSERT_LT(annulus + inside, full) << "the fixture must core at the tip";
  EXPECT_EQ(slot.mechanism.back(), TipMechanism::Coring);
  EXPECT_NEAR(slot.tip.back(), annulus + inside, 1e-5 * full);
}

// Each method limits the friction inside the plug as it limits the friction on the pile wall: a
// user's maximum of 20 kPa bounds both in sand and in clay (where the plug takes the remolded strength).
TEST(PlugFriction, NeverAboveTheLimitTheMethodAppliesToTheWall) {
  using Routine = void (*)(const OpenPipe&, SlotResult&);
  struct Case {
    const char* method;
    Routine routine;
  };
  // clang-format off
  const Case cases[] = {
      {"API RP-2A",      [](const OpenPipe& o, SlotResult& s) { std::vector<std::string> w; runApiMethod(o.input, o.pile, o.elements, s, w); }},
      {"USACE",          [](const OpenPipe& o, SlotResult& s) { runUsaceMethod(o.input, o.pile, o.elements, s); }},
      {"FHWA",           [](const OpenPipe& o, SlotResult& s) { FhwaState f; runFhwaMethod(o.input, o.pile, o.elements, {}, f, s); }},
      {"revised Lambda", [](const OpenPipe& o, SlotResult& s) { runLambdaMethod(o.input, o.pile, o.elements, s); }},
  };
  // clang-format on
  for (const int soilType : {1, 2}) {
    const OpenPipe o = openPipeInSand("20", soilType);
    for (const Case& c : cases) {
      SlotResult slot;
      c.routine(o, slot);
      double largest = 0;
      for (std::size_t k = 0; k < o.elements.size(); ++k) largest = std::max({largest, slot.plugTop[k], slot.plugBottom[k]});
      EXPECT_DOUBLE_EQ(largest, 20) << c.method << ", soil type " << soilType << ": the plug reaches the cap, never more";
    }
  }
}

TEST(CapacityStep, TensionReplacesTipByTheSelfWeight) {
  TipSetup s = tipSetup("0 0 24 23 29000000 60 0", false, 2);
  s.input.tension = true;
  capacityStep(s.input, s.pile, s.elements, s.slot);
  for (int j = 1; j <= s.pile.nodes; ++j) {
    EXPECT_NEAR(s.slot.tip[j - 1], selfWeight(s.input, s.pile, nodeDepth(s.pile, j)), 1e-12);
    EXPECT_EQ(s.slot.mechanism[j - 1], TipMechanism::FullSection);
  }
}

TEST(FormTotals, EndBearingFactorOfTheElementAtEachNode) {
  SlotResult slot;
  slot.skin = {0, 10, 20};
  slot.tip = {4, 8, 12};
  std::vector<SoilElement> elements(3);
  elements[2].endFactor = 0.5;
  formTotals(elements, slot);
  EXPECT_EQ(slot.tip, (std::vector<double>{4, 8, 6}));
  EXPECT_EQ(slot.total, (std::vector<double>{4, 18, 26}));
}

TEST(TabulatedNodes, ReportAndPlotRows) {
  EXPECT_EQ(tabulatedNodes(61, 5).size(), 13u);
  EXPECT_EQ(plotNodes(61, 5).size(), 13u);
  const std::vector<int> seven = tabulatedNodes(61, 7);
  EXPECT_EQ(seven, (std::vector<int>{1, 8, 15, 22, 29, 36, 43, 50, 57}));
  const std::vector<int> plotted = plotNodes(61, 7);
  ASSERT_EQ(plotted.size(), 10u);
  EXPECT_EQ(plotted.back(), 61);
}

}  // namespace
}  // namespace torva::engine
