// Values along the pile nodes taken from the soil elements' top and bottom values.
#pragma once

#include <vector>

#include "core/pile_geometry.h"

namespace torva::engine {

// Index (0-based) of the element that holds depth z: the first whose bottom reaches z, so that a depth
// on an element boundary belongs to the element above it.
int elementAt(const PileGeometry& pile, int elementCount, double z);

// Value at depth z, linear between the top and bottom values of the element that holds z.
double valueAt(const PileGeometry& pile, const std::vector<double>& top, const std::vector<double>& bottom, double z);

// Unit side friction at each pile node from per-element top and bottom values; 0 above the
// zero-friction length.
std::vector<double> nodeUnitFriction(const PileGeometry& pile, const std::vector<double>& top,
                                     const std::vector<double>& bottom, double zeroFrictionLength);

}  // namespace torva::engine
