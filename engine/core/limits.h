// Sizes that bound one analysis run. Inputs beyond them are refused with a message before any
// storage is sized from them.
#pragma once

#include <cmath>

#include "project_format/format_limits.h"

namespace torva::engine {

inline constexpr int kMaxNodes = 500;          // soil elements along the profile
// The bounds of the input files.
using project_format::kMaxProfilePoints;
using project_format::kMaxExtraDepths;
using project_format::kMaxSectionRows;
using project_format::kMaxCptPoints;
using project_format::kMaxInputFileBytes;

// Depth comparisons along the grids allow this much rounding, in the project's length unit.
inline constexpr double kDepthTolerance = 0.000001;

// Two depths near z that lie closer than this are one point: the fixed tolerance above, and beyond it
// one part in a million of the depth. Project files carry depths and the increment to eight significant
// digits, so after a switch of unit system a layer boundary and the element boundary that stood on it
// can lie a few units of the eighth digit apart; the fixed tolerance alone would let the element
// boundary fall on the other side of the layer boundary in one unit system and not in the other.
inline double depthTolerance(double z) { return kDepthTolerance + 0.000001 * std::abs(z); }

// The number of whole increments in `length`, one that falls short by no more than the depth
// tolerance counting as whole.
inline double wholeIncrements(double length, double increment) {
  return std::trunc((length + depthTolerance(length)) / increment);
}

// A maximum unit side friction or end bearing of 0 means "no limit" and is held as this value.
inline constexpr double kUnlimited = 9999999.0;

}  // namespace torva::engine
