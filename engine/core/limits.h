// Sizes that bound one analysis run. Inputs beyond them are refused with a message before any
// storage is sized from them.
#pragma once

#include <cmath>

namespace torva::engine {

inline constexpr int kMaxProfilePoints = 80;   // two points per soil layer, so at most 40 layers
inline constexpr int kMaxNodes = 500;          // soil elements along the profile
inline constexpr int kMaxExtraDepths = 100;    // depths of extra printed t-z curves
inline constexpr int kMaxSectionRows = 100;    // rows of the cross-section table
// Points of a cone penetration record: a test of 100 m read at every centimetre, both ends counted.
inline constexpr int kMaxCptPoints = 10001;

// The largest input file read, in bytes. A project or CPT file holds some fifty lines of settings and
// titles and one line for each profile point, extra t-z depth, cross-section row and CPT point at the
// most; a line is taken as 256 characters and the whole given a sixteen-fold margin (about 42 MB, the
// bound the front end's reader keeps too). A larger file cannot be a project, and is refused before it
// is held in memory.
inline constexpr int kMaxInputLines = 50 + kMaxProfilePoints + kMaxExtraDepths + kMaxSectionRows + kMaxCptPoints;
inline constexpr long kMaxInputFileBytes = 16L * 256 * kMaxInputLines;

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
