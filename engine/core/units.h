// The engine's two unit systems and the unit labels the report prints.
#pragma once

#include <string>

#include "vocabulary/unit_system.h"

namespace torva::engine {

// Labels of the report's columns and results: three characters each, the unit weight five.
struct UnitLabels {
  std::string length;      // "FT." | "M. "
  std::string diameter;    // "IN." | "MM."
  std::string force;       // "KIP" | "KN."
  std::string stress;      // "KSF" | "KPA"
  std::string unitWeight;  // "LB/CF" | "KN/CM"
  std::string area;        // "IN2" | "M2 "
  std::string modulus;     // "PSI" | "KPA"
};

UnitLabels unitLabels(UnitSystem units);

// Divisor from the diameter unit (in | mm) to the length unit (ft | m).
constexpr double diameterPerLength(UnitSystem units) { return units == UnitSystem::English ? 12.0 : 1000.0; }

// Kilopascals in one kip per square foot: the one factor by which the methods' charts, limits and
// thresholds, given in kips/ft², are read in S.I. units, so that a pile gives the same capacity in
// either unit system.
inline constexpr double kKpaPerKsf = 47.88;
// Metres in one foot.
inline constexpr double kMetresPerFoot = 0.3048;

// A stress given in kips/ft², in the project's stress unit (kips/ft² | kPa).
constexpr double stressFromKsf(double ksf, UnitSystem units) {
  return units == UnitSystem::English ? ksf : ksf * kKpaPerKsf;
}
// A length given in feet, in the project's length unit (ft | m).
constexpr double lengthFromFeet(double feet, UnitSystem units) {
  return units == UnitSystem::English ? feet : feet * kMetresPerFoot;
}

}  // namespace torva::engine
