// Unit systems and unit patterns of the grid tables: a pattern such as "F/L2^2" names a quantity's unit
// by tokens (forces F0 to F6, lengths L0 to L3, each with an exponent) that read as unit names in each
// unit system and convert stored values between English and S.I. units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/codes.h"
#include "vocabulary/unit_system.h"

namespace torva::frontend {


// The unit codes of the tables, boxes and plots: a project's unit system by its code in the project
// file, or the generic dimension letters F, L, M, T.
inline constexpr int kEnglishUnits = fileCode(UnitSystem::English);
inline constexpr int kSIUnits = fileCode(UnitSystem::SI);
inline constexpr int kGenericUnits = 3;

// One token of a unit pattern with its name in each unit system and its size: how many S.I. units one
// English unit is, exactly as the units are defined (a foot is 0.3048 m, a pound-force 4.4482216152605 N),
// so that a converted value lies within a unit in the last place of its exact conversion and shows as
// that decimal (1 ft as 0.3048 m).
struct TUnitToken {
  std::string_view Token;  // "F0", "L2", ...
  std::string_view English;
  std::string_view SI;
  std::string_view Generic;
  long double SIPerEnglish;
};

// The ten tokens: forces F0, F1, F2, F4, F5, F6 and lengths L0, L1, L2, L3 (F4 is a mass, F5 a time and
// L3 an angle, kept under the two letters of the patterns).
const std::vector<TUnitToken>& UnitTokens();

// S.I. units in one English unit of a whole pattern such as "F/L2^2": the numerator's tokens over the
// denominator's, each token's size raised to its exponent (a bare "F" or "L" is F0 or L0, a missing "^"
// is exponent 1). "F/L2^2" gives 0.0044482216152605 / 0.3048^2 = 0.047880259 (kN/m^2 in a lbs/ft^2).
long double SIPerEnglish(std::string_view pattern);

// `value`, in unit system `from`, expressed in system `to`: multiplied by SIPerEnglish(pattern) from
// English to S.I., divided by it from S.I. to English (so a switch there and back shows the value as
// typed), and unchanged for every other pair (generic, or no change).
long double ConvertValue(long double value, std::string_view pattern, int from, int to);

// The pattern with each token replaced by its name in `units` ("F/L2^2" reads "lbs/ft^2" in English,
// "kN/m^2" in S.I., "F/L^2" generic). Systems outside 1 to 3 are taken as the nearest of them.
std::string UnitNames(std::string_view pattern, int units);

// A unit system number taken as the nearest of 1 to 3.
int ClampUnitSystem(int units);

}  // namespace torva::frontend
