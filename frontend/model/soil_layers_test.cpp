// Soil type changes of a layer: what each change keeps of the layer's properties, and when silt may be
// chosen.
#include "model/soil_layers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "controls/test_case_name.h"

namespace torva::frontend {
namespace {

// Fills every column of both rows of layer 0's property table with a value of its own (column c, row r:
// 100 c + 10 r + 1, blow counts and the adhesion method as whole numbers within their ranges).
void FillProperties(TProject& project) {
  TGridTable& table = *project.LayerProperties(0);
  for (int c = 0; c < table.ColumnCount(); ++c) {
    for (int r = 0; r < kLayerPropertyRows; ++r) {
      if (table.Column(c).Kind() == TColumnKind::Int) {
        table.Cell(c, r).SetInteger(c == clay_col::AdhesionMethod ? 2 + r : 10 + 2 * r);
      } else {
        table.Cell(c, r).SetFloat(100 * c + 10 * r + 1);
      }
    }
  }
}

struct TypeChangeCase {
  std::string name;
  SoilType from;
  SoilType to;
  // Column of the new table -> column of the old table it must hold; -1: the template's default.
  std::array<int, 9> source;
};

void PrintTo(const TypeChangeCase& c, std::ostream* out) { *out << c.name; }

class SoilTypeChange : public testing::TestWithParam<TypeChangeCase> {};

TEST_P(SoilTypeChange, CarriesTheRelatedValuesAndDefaultsTheRest) {
  const TypeChangeCase& c = GetParam();
  TProject project;
  ChangeSoilType(project, 0, c.from);
  FillProperties(project);
  const TGridTable* before = project.LayerProperties(0);

  ChangeSoilType(project, 0, c.to);

  EXPECT_EQ(LayerSoilType(project.SoilLayers(), 0), c.to);
  const TGridTable& after = *project.LayerProperties(0);
  ASSERT_NE(&after, before) << "the layer gets a fresh property table";
  const TGridTable& fresh =
      c.to == SoilType::Sand ? project.SandTemplate() : c.to == SoilType::Clay ? project.ClayTemplate() : project.SiltTemplate();
  ASSERT_EQ(after.ColumnCount(), fresh.ColumnCount());
  for (int col = 0; col < after.ColumnCount(); ++col) {
    for (int row = 0; row < kLayerPropertyRows; ++row) {
      const int source = c.source.at(col);
      const bool whole = after.Column(col).Kind() == TColumnKind::Int;
      const long double expected = source < 0 ? (whole ? fresh.GetInteger(col, row) : fresh.GetFloat(col, row))
                                   : whole    ? 10 + 2 * row
                                              : 100 * source + 10 * row + 1;
      const long double actual = whole ? after.GetInteger(col, row) : after.GetFloat(col, row);
      EXPECT_EQ(actual, expected) << "column " << col << ", row " << row;
    }
  }
}

// Unit weight (0) and the user-specified skin friction and end bearing (6, 7) always stay.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Layers, SoilTypeChange, testing::Values(
    TypeChangeCase{"SandToSiltKeepsAngleBlowCountsAndKo", SoilType::Sand, SoilType::Silt, {0, 1, 2, 3, -1, -1, 6, 7, -1}},
    TypeChangeCase{"SiltToSandKeepsAngleBlowCountsAndKo", SoilType::Silt, SoilType::Sand, {0, 1, 2, 3, -1, -1, 6, 7, -1}},
    TypeChangeCase{"SandToClayKeepsOnlyWeightAndUserValues", SoilType::Sand, SoilType::Clay, {0, -1, -1, -1, -1, -1, 6, 7, -1}},
    TypeChangeCase{"ClayToSandKeepsOnlyWeightAndUserValues", SoilType::Clay, SoilType::Sand, {0, -1, -1, -1, -1, -1, 6, 7, -1}},
    TypeChangeCase{"ClayToSiltMovesTheShearStrength", SoilType::Clay, SoilType::Silt, {0, -1, -1, -1, 1, -1, 6, 7, -1}},
    TypeChangeCase{"SiltToClayMovesTheShearStrength", SoilType::Silt, SoilType::Clay, {0, 4, -1, -1, -1, -1, 6, 7, -1}}),
    TCaseName());
// clang-format on

TEST(SoilTypeChangeOnce, ChoosingTheTypeInForceKeepsTheTable) {
  TProject project;
  FillProperties(project);
  const TGridTable* before = project.LayerProperties(0);
  ChangeSoilType(project, 0, SoilType::Sand);
  EXPECT_EQ(project.LayerProperties(0), before);
  EXPECT_EQ(project.LayerProperties(0)->GetFloat(sand_col::Nq, 1), 411);
}

TEST(SiltAllowed, OnlyWhileUsaceIsTheOneSelectedMethod) {
  TProgramData data;
  data.MethodSelected = {};
  EXPECT_FALSE(SiltAllowed(data));
  data.MethodSelected.set(MethodNumber::USACE, true);
  EXPECT_TRUE(SiltAllowed(data));
  data.MethodSelected.set(MethodNumber::UWA, true);
  EXPECT_FALSE(SiltAllowed(data));
  data.MethodSelected.set(MethodNumber::USACE, false);
  EXPECT_FALSE(SiltAllowed(data));
}

}  // namespace
}  // namespace torva::frontend
