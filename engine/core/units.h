// The engine's two unit systems and the unit labels the report prints.
#pragma once

#include <string>

namespace torva::engine {

enum class UnitSystem { English = 1, SI = 2 };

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

}  // namespace torva::engine
