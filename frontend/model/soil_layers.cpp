#include "model/soil_layers.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace torva::frontend {

namespace {

// A value of the old property table and the column of the new table it goes into.
struct TCarried {
  int To;
  bool Whole;  // a blow count (integer column)
  std::array<long double, kLayerPropertyRows> Values;
};

// Sand and silt hold friction angle, blow counts and Ko in the same columns.
static_assert(sand_col::FrictionAngle == silt_col::FrictionAngle && sand_col::BlowCount == silt_col::BlowCount &&
              sand_col::Ko == silt_col::Ko);

// Columns carried from type `from` to type `to`, as (source column, target column) pairs beyond the
// unit weight and the user-specified load transfers, which every change keeps.
std::vector<std::pair<int, int>> RelatedColumns(std::optional<SoilType> from, SoilType to) {
  using enum SoilType;
  const bool sandSilt = (from == Sand && to == Silt) || (from == Silt && to == Sand);
  if (sandSilt) {
    return {{sand_col::FrictionAngle, silt_col::FrictionAngle},
            {sand_col::BlowCount, silt_col::BlowCount},
            {sand_col::Ko, silt_col::Ko}};
  }
  if (from == Silt && to == Clay) return {{silt_col::Su, clay_col::Su}};
  if (from == Clay && to == Silt) return {{clay_col::Su, silt_col::Su}};
  return {};
}

}  // namespace

bool SiltAllowed(const TProgramData& data) {
  return data.MethodSelected[MethodNumber::USACE] && data.MethodSelected.count() == 1;
}

void ChangeSoilType(TProject& project, int layer, SoilType soilType) {
  TGridTable& layers = project.SoilLayers();
  const std::optional<SoilType> from = LayerSoilType(layers, layer);
  if (from == soilType) return;

  std::vector<std::pair<int, int>> columns = {{sand_col::UnitWeight, sand_col::UnitWeight},
                                              {sand_col::UserSkinFriction, sand_col::UserSkinFriction},
                                              {sand_col::UserEndBearing, sand_col::UserEndBearing}};
  for (const auto& related : RelatedColumns(from, soilType)) columns.push_back(related);

  std::vector<TCarried> carried;
  if (const TGridTable* old = project.LayerProperties(layer)) {
    for (const auto& [source, target] : columns) {
      if (source >= old->ColumnCount()) continue;
      TCarried value{target, old->Column(source).Kind() == TColumnKind::Int, {}};
      for (int row = 0; row < kLayerPropertyRows && row < old->RowCount(); ++row) {
        value.Values.at(row) = value.Whole ? old->GetInteger(source, row) : old->GetFloat(source, row);
      }
      carried.push_back(value);
    }
  }

  // The new choice replaces the layer's property table with a fresh one of the new type.
  layers.Cell(layer_col::SoilType, layer).SetInteger(fileCode(soilType));
  TGridTable* fresh = project.LayerProperties(layer);
  if (fresh == nullptr) return;
  for (const TCarried& value : carried) {
    if (value.To >= fresh->ColumnCount()) continue;
    for (int row = 0; row < kLayerPropertyRows && row < fresh->RowCount(); ++row) {
      if (value.Whole) {
        fresh->Cell(value.To, row).SetInteger(static_cast<int>(value.Values.at(row)));
      } else {
        fresh->Cell(value.To, row).SetFloat(value.Values.at(row));
      }
    }
  }
}

}  // namespace torva::frontend
