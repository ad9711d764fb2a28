// The capacity step shared by the methods: tip resistance from the unit end bearing (full section or
// coring through the annulus and the soil plug), the self weight in tension, LRFD factors and totals.
#pragma once

#include <vector>

#include "core/pile_geometry.h"
#include "core/run_input.h"
#include "core/slot_result.h"
#include "core/soil_grid.h"

namespace torva::engine {

struct EndBearingPair {
  double top = 0, bottom = 0;
};

// Unit end bearing of a clay or silt element for every method but the cone methods: 9 su, limited by
// the element's maximum unit end bearing when one is given (above 0.001).
EndBearingPair clayEndBearing(const SoilElement& e);

// Limits both values to the element's maximum unit end bearing when one is given (above 0.001).
EndBearingPair limitedToMaximum(EndBearingPair q, const SoilElement& e);

// Material unit weights for the self weight, kips/ft³ | kN/m³.
double pileUnitWeight(PileType pileType, UnitSystem units);
double waterUnitWeight(UnitSystem units);

// Self weight of the pile embedded to depth `length` below the ground surface, kips | kN; buoyant
// below the water table.
double selfWeight(const RunInput& input, const PileGeometry& pile, double length);

// How the unit friction inside the plug is taken from the slot's plug values: as given, or limited by
// the element's maximum unit side friction.
enum class PlugFrictionLimit { None, MaxSideFriction };

// Whether the full section may carry less than its annulus alone: the ICP/MTD method raises the full
// section's values to the annulus resistance where that is larger.
enum class FullSection { AsComputed, AtLeastAnnulus };

// Fills the slot's tip resistance and mechanism for every node from its unit end bearing and plug
// values (or the self weight in tension).
void capacityStep(const RunInput& input, const PileGeometry& pile, const std::vector<SoilElement>& elements,
                  PlugFrictionLimit plugLimit, SlotResult& slot, FullSection fullSection = FullSection::AsComputed);

// Multiplies the tip resistance by the LRFD factor on end bearing of the element at each node and
// forms the totals.
void formTotals(const std::vector<SoilElement>& elements, SlotResult& slot);

}  // namespace torva::engine
