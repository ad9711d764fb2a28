#include "core/capacity.h"

#include <gtest/gtest.h>

#include "core/api_method.h"
#include "core/capacity_report.h"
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
  capacityStep(s.input, s.pile, s.elements, PlugFrictionLimit::None, s.slot);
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

TEST(CapacityStep, TensionReplacesTipByTheSelfWeight) {
  TipSetup s = tipSetup("0 0 24 23 29000000 60 0", false, 2);
  s.input.tension = true;
  capacityStep(s.input, s.pile, s.elements, PlugFrictionLimit::None, s.slot);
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
