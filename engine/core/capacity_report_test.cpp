#include "core/capacity_report.h"

#include <gtest/gtest.h>

#include <limits>

#include "methods_table.h"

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

// The report's table and the plot file's curve of one method, as lists of lines.
struct Blocks {
  Lines table, curve;
};
Blocks capacityBlocks(const TableStyle& banner, const SlotResult& slot, const PileGeometry& pile, int printInterval,
                      bool tension, const UnitLabels& labels) {
  Blocks blocks;
  writeCapacityBlocks(banner, slot, capacityRows(pile, printInterval), tension, labels, blocks.table, blocks.curve);
  return blocks;
}

TEST(CapacityTable, RowsMarkCoringAndHeadingsFollowTheLoading) {
  const Lines compression =
      capacityBlocks(methodEntry(MethodNumber::API).banner, rows(3), threeNodes(), 1, false, unitLabels(UnitSystem::English)).table;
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
      capacityBlocks(methodEntry(MethodNumber::UWA).banner, rows(3), threeNodes(), 2, true, unitLabels(UnitSystem::SI)).table;
  EXPECT_EQ(tension[3], "             *********************************************");
  EXPECT_EQ(tension[7], "             PILE       TOTAL SKIN       SELF      ULTIMATE");
  EXPECT_EQ(tension[8], "          PENETRATION   FRICTION        WEIGHT     CAPACITY");
  EXPECT_EQ(tension[9], "              M.           KN.           KN.          KN.");
  EXPECT_EQ(tension.size(), 12u);  // nodes 1 and 3
}

TEST(CapacityTable, NonFiniteValuesPrintAsAsterisksWithAWarning) {
  const Lines lines = capacityBlocks(methodEntry(MethodNumber::API).banner, rows(std::numeric_limits<double>::quiet_NaN()), threeNodes(),
                                     1, false, unitLabels(UnitSystem::English))
                          .table;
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
  // Print interval 2: the table shows nodes 1 and 3, so does the curve.
  const Lines curve =
      capacityBlocks(methodEntry(MethodNumber::API).banner, rows(3), threeNodes(), 2, false, unitLabels(UnitSystem::English)).curve;
  const Lines expected = {"     0.00       0.0       1.0        1.0      0.100",
                          "     2.00      20.0       3.0       23.0      0.300"};
  EXPECT_EQ(curve, expected);
  // Print interval 3 on five nodes tabulates nodes 1 and 4; the curve still ends at the tip, node 5.
  PileGeometry five = threeNodes();
  five.nodes = 5;
  SlotResult slot;
  slot.skin = {0, 1, 2, 3, 4};
  slot.tip = {0, 0, 0, 0, 50};
  slot.total = {0, 1, 2, 3, 54};
  slot.unitSide = {0, 0, 0, 0.25, 0.5};
  slot.mechanism.assign(5, TipMechanism::FullSection);
  const Blocks blocks = capacityBlocks(methodEntry(MethodNumber::API).banner, slot, five, 3, false, unitLabels(UnitSystem::SI));
  ASSERT_EQ(blocks.table.size(), 10u + 2);
  EXPECT_EQ(blocks.table.back(), "              3.00           3.0           0.0          3.0");
  const Lines tail = {"     0.00       0.0       0.0        0.0      0.000",
                      "     3.00       3.0       0.0        3.0      0.250",
                      "     4.00       4.0      50.0       54.0      0.500"};
  EXPECT_EQ(blocks.curve, tail);
}

}  // namespace
}  // namespace torva::engine
