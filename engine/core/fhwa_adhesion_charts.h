// Tomlinson's adhesion charts for piles driven into stiff clay, as given in FHWA-HI-97-013 (Hannigan et
// al., 1998) after Tomlinson (1979): the adhesion factor α = fs / su against the undrained shear strength
// su (kips/ft²), one curve per penetration ratio L/b (depth of penetration into the clay over the pile
// width), for three layering cases:
//   case 1 (graph A)  stiff clay under sands or sandy gravels,
//   case 2 (graph B)  stiff clay under soft clays or silts,
//   case 3 (graph C)  stiff clay without overlying strata.
// Plain data only (no engine code), so that the desktop program can draw the same charts the engine
// reads; fhwa_charts.cpp checks the tables and reads them.
#pragma once

#include <array>

namespace torva::engine::fhwa {

// The abscissa of every adhesion curve: su, kips/ft².
inline constexpr std::array<double, 10> kSu = {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};

// Case 1: penetration ratios of the curves and α at each su.
inline constexpr std::array<double, 3> kCase1Ratio = {10, 20, 40};
inline constexpr std::array<std::array<double, 10>, 3> kCase1 = {{
    {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.0, 1.0, 1.0, 1.0, 0.95, 0.875, 0.75, 0.75, 0.75, 0.75},
    {1.0, 1.0, 0.9, 0.815, 0.68, 0.5, 0.44, 0.4, 0.4, 0.4},
}};

// Case 2.
inline constexpr std::array<double, 2> kCase2Ratio = {10, 20};
inline constexpr std::array<std::array<double, 10>, 2> kCase2 = {{
    {0.7, 0.519, 0.398, 0.334, 0.298, 0.272, 0.246, 0.226, 0.206, 0.186},
    {0.97, 0.84, 0.746, 0.694, 0.675, 0.656, 0.626, 0.599, 0.568, 0.54},
}};

// Case 3.
inline constexpr std::array<double, 2> kCase3Ratio = {10, 40};
inline constexpr std::array<std::array<double, 10>, 2> kCase3 = {{
    {1.0, 0.984, 0.923, 0.829, 0.688, 0.443, 0.303, 0.245, 0.238, 0.238},
    {1.0, 1.0, 1.0, 1.0, 0.9, 0.701, 0.502, 0.388, 0.315, 0.299},
}};

}  // namespace torva::engine::fhwa
