// Checks and adjustments of the soil profile made once per run, before the grids are built.
#pragma once

#include <vector>

#include "core/run_input.h"

namespace torva::engine {

// Depth the soil profile must reach: the embedded length plus two outside diameters, ft | m.
double requiredSoilDepth(const RunInput& input);

// Number of soil elements of the computation grid, trunc(bottom / increment + 0.000001), returned
// unconverted so that a count beyond any integer is still compared safely against the limit.
double soilElementCount(double profileBottom, double increment);

// Collapses profile intervals thinner than half an increment into a jump and widens those thinner
// than one increment to a full increment, so that every layer the grid can see spans at least one
// element. The interval at i is measured before any change made at i.
void adjustThinLayers(std::vector<SoilProfilePoint>& profile, double increment);

}  // namespace torva::engine
