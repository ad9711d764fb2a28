#include "core/pile_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/grids.h"

namespace torva::engine {
namespace {

using testing::TestProject;

struct GeometryCase {
  const char* what;
  const char* geometry;  // perimeter, tip area, OD, ID, E, TL, PSL
  const char* units;
  double taper;          // degrees
  double tipDiameter;    // ft | m
  double fullTipArea;    // ft² | m²
  double steelArea;
};

TEST(PileGeometry, DimensionsInTheLengthUnit) {
  const double tan05 = std::tan(0.5 / 57.2958);
  // clang-format off
  const GeometryCase cases[] = {
      {"24 in pipe", "0 0 24 22 29000000 60 0", "1", 0, 2.0, 0.78539753 * 4,
       0.78539753 * (576.0 - 484) / 144},
      {"square pile by perimeter and tip area", "48 144 0 0 4000000 60 0", "1", 0, 48 / 3.1416 / 12, 1.0,
       0.78539753 * (48 / 3.1416) * (48 / 3.1416) / 144},
      {"timber taper 0.5 deg over 40 ft", "0 0 14 0 1600000 40 0", "1", 0.5, 14.0 / 12 - 2 * tan05 * 40,
       0.78539753 * std::pow(14.0 / 12 - 2 * tan05 * 40, 2), 0.78539753 * 196 / 144},
      {"S.I. pipe", "0 0 1524 1460 210000000 60 5", "2", 0, 1.524, 0.78539753 * 1.524 * 1.524,
       0.78539753 * (1524.0 * 1524 - 1460.0 * 1460) / 1e6},
  };
  // clang-format on
  for (const GeometryCase& c : cases) {
    TestProject p;
    p.units = c.units;
    p.geometry = c.geometry;
    p.profileBottom = "70";
    p.layers = {{"70"}};
    RunInput in = testing::inputOf(p);
    in.taperAngle = c.taper;
    std::vector<std::string> warnings;
    const PileGeometry g = pileGeometry(in, warnings);
    EXPECT_NEAR(g.tipDiameter, c.tipDiameter, 1e-12) << c.what;
    EXPECT_NEAR(g.fullTipArea, c.fullTipArea, 1e-12) << c.what;
    EXPECT_NEAR(g.steelArea, c.steelArea, 1e-12) << c.what;
    EXPECT_TRUE(warnings.empty()) << c.what;
  }
}

TEST(PileGeometry, TaperClosingAboveTheTipStopsAtZero) {
  TestProject p;
  p.geometry = "0 0 14 0 1600000 40 0";
  RunInput in = testing::inputOf(p);
  in.taperAngle = 2;
  std::vector<std::string> warnings;
  const PileGeometry g = pileGeometry(in, warnings);
  EXPECT_EQ(g.tipDiameter, 0);
  EXPECT_EQ(g.fullTipArea, 0);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST(PileGeometry, NodeCountTruncatesTheEmbeddedLength) {
  TestProject p;
  p.geometry = "0 0 12 0 29000000 60 2.5";
  p.increment = "0.7";
  RunInput in = testing::inputOf(p);
  std::vector<std::string> warnings;
  EXPECT_EQ(pileGeometry(in, warnings).nodes, 83);  // trunc(57.5 / 0.7 = 82.14) + 1
}

}  // namespace
}  // namespace torva::engine
