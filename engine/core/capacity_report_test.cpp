#include "core/capacity_report.h"

#include <gtest/gtest.h>

#include <limits>

namespace torva::engine {
namespace {

PileGeometry threeNodes() {
  PileGeometry pile;
  pile.increment = 1;
  pile.nodes = 3;
  return pile;
}

SlotResult rows(double badValue) {
  SlotResult slot;
  slot.skin = {0, 10.25, 20};
  slot.tip = {1, 2, badValue};
  slot.total = {1, 12.25, 20 + badValue};
  slot.unitSide = {0.1, 0.2, 0.3};
  slot.mechanism = {TipMechanism::FullSection, TipMechanism::Coring, TipMechanism::FullSection};
  return slot;
}

TEST(CapacityTable, RowsMarkCoringAndHeadingsFollowTheLoading) {
  const Lines compression =
      capacityTableLines(MethodNumber::API, rows(3), threeNodes(), 1, false, unitLabels(UnitSystem::English));
  const Lines expected = {"",
                          "",
                          "",
                          "                            **********************",
                          "                            *  API RP-2A (1994)  *",
                          "                            **********************",
                          "",
                          "             PILE       TOTAL SKIN       END       ULTIMATE",
                          "          PENETRATION   FRICTION       BEARING     CAPACITY",
                          "              FT.          KIP           KIP          KIP",
                          "              0.00           0.0           1.0          1.0",
                          "              1.00          10.3           2.0*        12.3",
                          "              2.00          20.0           3.0         23.0"};
  EXPECT_EQ(compression, expected);
  const Lines tension =
      capacityTableLines(MethodNumber::UWA, rows(3), threeNodes(), 2, true, unitLabels(UnitSystem::SI));
  EXPECT_EQ(tension[3], "             *********************************************");
  EXPECT_EQ(tension[7], "             PILE       TOTAL SKIN       SELF      ULTIMATE");
  EXPECT_EQ(tension[8], "          PENETRATION   FRICTION        WEIGHT     CAPACITY");
  EXPECT_EQ(tension[9], "              M.           KN.           KN.          KN.");
  EXPECT_EQ(tension.size(), 12u);  // nodes 1 and 3
}

TEST(CapacityTable, NonFiniteValuesPrintAsAsterisksWithAWarning) {
  const Lines lines = capacityTableLines(MethodNumber::API, rows(std::numeric_limits<double>::quiet_NaN()),
                                         threeNodes(), 1, false, unitLabels(UnitSystem::English));
  EXPECT_EQ(lines[12], "              2.00          20.0      ********    *********");
  EXPECT_EQ(lines.back(), " WARNING - SOME VALUES OF THIS TABLE ARE NOT FINITE NUMBERS AND PRINT AS ASTERISKS.");
}

TEST(CapacityTable, CombinedTipRowOfThePassOneMethods) {
  PileGeometry pile = threeNodes();
  pile.increment = 30.25;  // tip at 60.5
  SlotResult fhwa = rows(3), usace = rows(4), lambda = rows(5);
  EXPECT_EQ(combinedTipRow(pile, fhwa, usace, lambda),
            "       60.5   20.0     3.0    23.0   20.0     4.0    24.0   20.0     5.0    25.0");
}

TEST(PlotFile, HeaderAndCurveRows) {
  EXPECT_EQ(plotHeaderLine(3, 13, UnitSystem::SI, MethodNumber::API), " 3 13 2 4");
  const Lines curve = plotCurveLines(rows(3), threeNodes(), 2);
  const Lines expected = {"     0.00       0.0       1.0        1.0      0.100",
                          "     2.00      20.0       3.0       23.0      0.300"};
  EXPECT_EQ(curve, expected);
}

}  // namespace
}  // namespace torva::engine
