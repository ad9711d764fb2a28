// Sizes that bound one analysis run. Inputs beyond them are refused with a message before any
// storage is sized from them.
#pragma once

namespace torva::engine {

inline constexpr int kMaxProfilePoints = 80;   // two points per soil layer, so at most 40 layers
inline constexpr int kMaxNodes = 500;          // soil elements along the profile
inline constexpr int kMaxExtraDepths = 100;    // depths of extra printed t-z curves
inline constexpr int kMaxSectionRows = 100;    // rows of the cross-section table
inline constexpr int kMaxCptPoints = 1000;     // points of a cone penetration record

// Depth comparisons along the grids allow this much rounding, in the project's length unit.
inline constexpr double kDepthTolerance = 0.000001;

// A maximum unit side friction or end bearing of 0 means "no limit" and is held as this value.
inline constexpr double kUnlimited = 9999999.0;

}  // namespace torva::engine
