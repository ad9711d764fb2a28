#include "core/soil_profile.h"

#include <gtest/gtest.h>

namespace torva::engine {
namespace {

std::vector<SoilProfilePoint> profileAt(std::initializer_list<double> depths) {
  std::vector<SoilProfilePoint> profile;
  for (double d : depths) {
    SoilProfilePoint p;
    p.depth = d;
    profile.push_back(p);
  }
  return profile;
}

std::vector<double> depthsOf(const std::vector<SoilProfilePoint>& profile) {
  std::vector<double> depths;
  for (const auto& p : profile) depths.push_back(p.depth);
  return depths;
}

TEST(AdjustThinLayers, CollapsesBelowHalfAndWidensBelowOneIncrement) {
  // Layers 0-10, 10-10.4 (0.4 ft: collapses), 10.4-20, 20-20.7 (0.7 ft: becomes 1 ft), 20.7-30. Each
  // interval is measured after the change above it, so the layer below a collapsed one starts at 10 ft
  // and the one below the widened layer starts at 21 ft.
  auto profile = profileAt({0, 10, 10, 10.4, 10.4, 20, 20, 20.7, 20.7, 30});
  adjustThinLayers(profile, 1.0);
  const std::vector<double> expected = {0, 10, 10, 10, 10, 20, 20, 21, 21, 30};
  const auto got = depthsOf(profile);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << "point " << i + 1;
}

TEST(AdjustThinLayers, ExactlyHalfAnIncrementGrowsAndExactlyOneStays) {
  auto profile = profileAt({0, 0.5, 0.5, 2});
  adjustThinLayers(profile, 1.0);
  EXPECT_EQ(depthsOf(profile), (std::vector<double>{0, 1, 1, 2}));
}

TEST(RequiredSoilDepth, EmbeddedLengthPlusTwoDiameters) {
  RunInput in;
  in.totalLength = 80;
  in.stickupLength = 5;
  in.outsideDiameter = 24;
  EXPECT_DOUBLE_EQ(requiredSoilDepth(in), 79);  // 75 ft + 2 × 2 ft
  in.units = UnitSystem::SI;
  in.totalLength = 60;
  in.outsideDiameter = 1524;
  EXPECT_DOUBLE_EQ(requiredSoilDepth(in), 55 + 3.048);
}

TEST(SoilElementCount, TruncatesWithTolerance) {
  EXPECT_EQ(soilElementCount(50, 0.1), 500);  // 50 / 0.1 is a hair below 500 in binary
  EXPECT_EQ(soilElementCount(50, 0.09), 555);
  EXPECT_EQ(soilElementCount(62, 3), 20);
  EXPECT_GT(soilElementCount(1e300, 1e-300), 500);  // no integer conversion on the way
}

}  // namespace
}  // namespace torva::engine
