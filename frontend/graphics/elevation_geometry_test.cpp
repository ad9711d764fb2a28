#include "graphics/elevation_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controls/test_case_name.h"
#include "model/program_data.h"

namespace torva::frontend {
namespace {

// A straight pile 60 ft long standing 5 ft above the ground, through sand to 20 ft, clay to 40 ft and
// silt to 70 ft.
TElevation StickupPile() {
  TElevation e;
  e.PileWidth = 2;
  e.Stickup = 5;
  e.TotalLength = 60;
  e.Layers = {{SoilType::Sand, 0, 20}, {SoilType::Clay, 20, 40}, {SoilType::Silt, 40, 70}};
  return e;
}

// ---------------------------------------------------------------------------------------------------
// Pile width

struct WidthCase {
  const char* why;
  UnitSystem units;
  long double outerDiameter;
  long double perimeter;
  double width;  // ft | m
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.why; }

// clang-format off
constexpr WidthCase kWidthCases[] = {
    {"noncircular 48 in perimeter is a 1 ft square",     UnitSystem::English, 0,      48,   1.0},
    {"diameter below 0.0001 counts as none",             UnitSystem::English, 0.00005L, 48,  1.0},
    {"24 in pipe is 2 ft wide",                          UnitSystem::English, 24,     0,    2.0},
    {"1524 mm pipe is 1.524 m wide",                     UnitSystem::SI, 1524,   0,    1.524},
    {"noncircular 2000 mm perimeter is a 0.5 m square",  UnitSystem::SI, 0,      2000, 0.5},
};
// clang-format on

class PileWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(PileWidthTest, IsInTheUnitOfTheDepths) {
  TProgramData data;
  data.Units = GetParam().units;
  data.OuterDiameter = GetParam().outerDiameter;
  data.Perimeter = GetParam().perimeter;
  EXPECT_DOUBLE_EQ(ElevationPileWidth(data), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Piles, PileWidthTest, testing::ValuesIn(kWidthCases), TCaseName());

TEST(Elevation, TakesTheLayersFromTheProjectEachTopTheBottomAbove) {
  TProject project;
  project.Data.Perimeter = 48;  // noncircular, English
  project.Data.StickupLength = 5;
  project.Data.TotalLength = 60;
  TGridTable& layers = project.SoilLayers();
  layers.SetRowCount(2);
  layers.Cell(layer_col::SoilType, 0).SetInteger(fileCode(SoilType::Clay));
  layers.Cell(layer_col::Bottom, 0).SetFloat(12.5L);
  layers.Cell(layer_col::SoilType, 1).SetInteger(fileCode(SoilType::Sand));
  layers.Cell(layer_col::Bottom, 1).SetFloat(80);
  const TElevation e = ElevationOf(project);
  EXPECT_DOUBLE_EQ(e.PileWidth, 1.0);
  EXPECT_DOUBLE_EQ(e.Stickup, 5);
  ASSERT_EQ(e.Layers.size(), 2u);
  EXPECT_EQ(e.Layers[0].SoilType, SoilType::Clay);
  EXPECT_DOUBLE_EQ(e.Layers[0].Top, 0);
  EXPECT_DOUBLE_EQ(e.Layers[1].Top, 12.5);
  EXPECT_DOUBLE_EQ(e.Layers[1].Bottom, 80);
}

// ---------------------------------------------------------------------------------------------------
// Outline and world window

TEST(Elevation, PileWithStickupRunsFromAboveTheGroundToItsPenetration) {
  // Stick-up 5 ft, total 60 ft: the head 5 ft above the ground line, the tip at 55 ft.
  const std::array<TWorldPoint, 4> outline = PileOutline(StickupPile());
  EXPECT_EQ(outline[0], (TWorldPoint{-1, -5}));
  EXPECT_EQ(outline[1], (TWorldPoint{1, -5}));
  EXPECT_EQ(outline[2], (TWorldPoint{-1, 55}));
  EXPECT_EQ(outline[3], (TWorldPoint{1, 55}));
}

TEST(Elevation, TaperMovesEachSideInwardAtTheTip) {
  TElevation e = StickupPile();
  e.TaperAngle = 0.5;
  const std::array<TWorldPoint, 4> outline = PileOutline(e);
  const double inward = 60 * std::tan(0.5 * 3.1416 / 180);  // 0.5236 ft
  EXPECT_NEAR(outline[2].X, -1 + inward, 1e-12);
  EXPECT_NEAR(outline[3].X, 1 - inward, 1e-12);
  EXPECT_EQ(outline[0].X, -1);  // the head keeps its width
}

TEST(Elevation, WorldWindowHoldsPileGroundAndLastLayerWithAMargin) {
  const std::optional<TWorldWindow> w = ActivationWindow(StickupPile());
  ASSERT_TRUE(w.has_value());
  EXPECT_DOUBLE_EQ(w->XMin, -1.05);
  EXPECT_DOUBLE_EQ(w->XMax, 1.05);
  EXPECT_DOUBLE_EQ(w->YMin, -5.25);
  EXPECT_DOUBLE_EQ(w->YMax, 73.5);  // the silt's bottom at 70 ft is deeper than the tip at 55 ft

  // A pile buried below the ground still shows the ground line: every range starts from 0.
  TElevation buried = StickupPile();
  buried.Stickup = -3;
  buried.TotalLength = 10;
  buried.Layers = {{SoilType::Sand, 0, 5}};
  const std::optional<TWorldWindow> b = ActivationWindow(buried);
  ASSERT_TRUE(b.has_value());
  EXPECT_DOUBLE_EQ(b->YMin, 0);
  EXPECT_DOUBLE_EQ(b->YMax, 13 * 1.05);
}

TEST(Elevation, WithoutSoilLayersTheViewKeepsItsWindow) {
  TElevation e = StickupPile();
  e.Layers.clear();
  EXPECT_FALSE(ActivationWindow(e).has_value());
}

// ---------------------------------------------------------------------------------------------------
// Isotropic scale

TEST(Elevation, NarrowWorldWindowIsWidenedSoBothAxesShareOneScale) {
  // 2.1 by 63 units in 600 by 400 pixels: r = (600 / 400) / (2.1 / 63) = 45, so x is widened 45 times.
  const TWorldWindow window{-1.05, 1.05, 0, 63};
  EXPECT_NEAR(AspectRatio(window, 600, 400), 45, 1e-9);
  const std::optional<TWorldWindow> w = IsotropicWindow(window, 600, 400);
  ASSERT_TRUE(w.has_value());
  EXPECT_NEAR(w->XMin, -47.25, 1e-9);
  EXPECT_NEAR(w->XMax, 47.25, 1e-9);
  EXPECT_DOUBLE_EQ(w->YMax, 63);
}

struct ClientCase {
  int width;
  int height;
};
void PrintTo(const ClientCase& c, std::ostream* os) { *os << c.width << " by " << c.height; }

class ResizeTest : public testing::TestWithParam<ClientCase> {};

TEST_P(ResizeTest, KeepsThePilesProportions) {
  // Whatever the client area's shape, a unit of length is as many pixels across as down, so the pile
  // drawn is 2 ft wide for every 60 ft of length.
  const TWorldWindow base = *ActivationWindow(StickupPile());
  const auto [width, height] = GetParam();
  const std::optional<TWorldWindow> w = IsotropicWindow(base, width, height);
  ASSERT_TRUE(w.has_value());
  EXPECT_NEAR(width / (w->XMax - w->XMin), height / (w->YMax - w->YMin), 1e-9);
  EXPECT_LE(w->XMin, base.XMin);  // the window only grows: the whole picture stays in view
  EXPECT_LE(w->YMin, base.YMin);
  EXPECT_GE(w->YMax, base.YMax);
  const TElevationMapping map{*w, width, height};
  const std::array<TWorldPoint, 4> pile = PileOutline(StickupPile());
  const TPixelPoint head = map.ToPixel(pile[1].X, pile[1].Depth);
  const TPixelPoint tip = map.ToPixel(pile[2].X, pile[2].Depth);
  EXPECT_NEAR(static_cast<double>(head.X - tip.X) / (tip.Y - head.Y), 2.0 / 60, 2.0 / (tip.Y - head.Y));
}

INSTANTIATE_TEST_SUITE_P(Clients, ResizeTest,
                         testing::Values(ClientCase{648, 420}, ClientCase{300, 900}, ClientCase{1200, 150},
                                         ClientCase{97, 97}),
                         TCaseName());

TEST(Elevation, UndefinedScaleIsNoWindow) {
  const TWorldWindow base = *ActivationWindow(StickupPile());
  EXPECT_FALSE(IsotropicWindow(base, 600, 0).has_value());
  EXPECT_FALSE(IsotropicWindow(base, 0, 400).has_value());
  EXPECT_FALSE(IsotropicWindow(TWorldWindow{-1e308, 1e308, 0, 1}, 600, 400).has_value());  // overflows
}

TEST(Elevation, MappingPutsDepthDownwardAndReadsItBack) {
  const TElevationMapping map{{-10, 10, -5, 95}, 200, 500};
  EXPECT_EQ(map.ToPixel(0, -5), (TPixelPoint{100, 0}));
  EXPECT_EQ(map.ToPixel(10, 95), (TPixelPoint{200, 500}));
  EXPECT_DOUBLE_EQ(map.DepthAt(250), 45);
  // A window without depth extent maps every depth to row 0 rather than dividing by zero.
  EXPECT_EQ((TElevationMapping{{-1, 1, 0, 0}, 200, 500}).Row(10), 0);
}

// ---------------------------------------------------------------------------------------------------
// Texts

TEST(Elevation, LabelsNameEverySoilTypeWithItsDepths) {
  EXPECT_EQ(LayerLabel({SoilType::Sand, 0, 20}), "depth= 0 - 20; Sand");
  EXPECT_EQ(LayerLabel({SoilType::Clay, 20, 40.5}), "depth= 20 - 40.5; Clay");
  EXPECT_EQ(LayerLabel({SoilType::Silt, 40.5, 70}), "depth= 40.5 - 70; Silt");
}

TEST(Elevation, DepthReadoutHasOneDecimal) {
  EXPECT_EQ(DepthReadout(12.345), "  Depth: 12.3");
  EXPECT_EQ(DepthReadout(-4.96), "  Depth: -5.0");
}

// ---------------------------------------------------------------------------------------------------
// The printed page

TEST(Elevation, PageRunsFromThePileHeadToTheLastLayerBottom) {
  // 5 ft stick-up and the last layer's bottom at 70 ft on a 3000 by 2000 page: S = 1600 / 75 px/ft.
  const TPrintedProfile page = PrintedProfile(StickupPile(), 3000, 2000);
  EXPECT_EQ(page.Background, (TPixelRect{300, 200, 2700, 1800}));
  EXPECT_EQ(page.Pile.Top, 200);                      // the head at 10 % of the height
  EXPECT_EQ(page.Lines.back().From.Y, 1800);          // the last layer's bottom at 90 %
  EXPECT_EQ(page.Lines.front().From.Y, 307);          // ground: round(5 * 1600 / 75 + 200) = 307
  EXPECT_EQ(page.Pile.Bottom, 1480);                  // tip: round(60 * 1600 / 75 + 200)
  EXPECT_EQ(page.Lines.size(), 1u + 10u + 3u);        // ground line, its hatch and the three layers
  ASSERT_EQ(page.Labels.size(), 3u);
  EXPECT_EQ(page.Labels[2].Text, "depth= 40 - 70; Silt");
  EXPECT_EQ(page.Labels[2].At, (TPixelPoint{300, 1160}));  // x = 0.15 H, the silt's top at 40 ft
}

TEST(Elevation, PrintedTaperedPileHasParallelSides) {
  TElevation tapered = StickupPile();
  tapered.TaperAngle = 0.5;
  const TPrintedProfile straight = PrintedProfile(StickupPile(), 3000, 2000);
  const TPrintedProfile page = PrintedProfile(tapered, 3000, 2000);
  // The bar keeps the head's width all the way down, though the screen outline narrows.
  EXPECT_EQ(page.Pile, straight.Pile);
  EXPECT_EQ(page.Pile.Width(), 2 * 21);  // half-width round(2 * 1600 / 75 / 2) = 21
  const std::array<TWorldPoint, 4> outline = PileOutline(tapered);
  EXPECT_LT(outline[3].X - outline[2].X, outline[1].X - outline[0].X);
}

TEST(Elevation, PrintingIsRefusedWhenTheScaleWouldBeUndefined) {
  EXPECT_FALSE(PrintRefusal(StickupPile()).has_value());
  TElevation noLayers = StickupPile();
  noLayers.Layers.clear();
  EXPECT_EQ(PrintRefusal(noLayers), "The soil profile cannot be printed: the project has no soil layers.");
  TElevation noLength = StickupPile();
  noLength.TotalLength = 0;
  EXPECT_EQ(PrintRefusal(noLength), "The soil profile cannot be printed: the pile's total length is zero.");
  TElevation flat = StickupPile();
  flat.Stickup = 0;
  flat.Layers = {{SoilType::Sand, 0, 0}};
  EXPECT_EQ(PrintRefusal(flat),
            "The soil profile cannot be printed: the profile from the pile head to the bottom of the last layer has "
            "no height.");
}

}  // namespace
}  // namespace torva::frontend
