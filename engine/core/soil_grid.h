// The soil grid: equal elements of the computation increment from the ground surface down, each
// carrying the soil properties at its mid-depth and the effective vertical stress at its top and bottom.
#pragma once

#include <string>
#include <vector>

#include "core/run_input.h"

namespace torva::engine {

struct SoilElement {
  double top = 0, bottom = 0;  // ft | m
  SoilType soilType = SoilType::Sand;
  double earthPressureK = 0, unitWeight = 0, frictionAngle = 0, bearingFactorNq = 0;
  double maxSideFriction = 0, maxEndBearing = 0;  // kips/ft² | kPa, kUnlimited for no limit
  double su = 0, suRemolded = 0;                  // kips/ft² | kPa (silt: remolded taken as su)
  double ysrOrBlowCount = 0;
  double userSideFriction = 0, userEndBearing = 0;  // kips/ft² | kPa (scaled from the file's values)
  double plasticityIndex = 0;
  double qc = 0;                                    // as read: lb/ft² | kPa
  double sideFactor = 1, endFactor = 1;             // LRFD factors
  double adhesionMethod = 0;
  double stressTop = 0, stressBottom = 0;           // σ'v, kips/ft² | kPa
  double criticalDepth = 0;                         // zc in force for this element, ft | m
  double stressCapped = 0;                          // σ'v bottom limited at the critical depth

  bool isClay() const { return soilType != SoilType::Sand; }  // clay and silt
};

// No critical depth: the stress is never capped.
inline constexpr double kNoCriticalDepth = 1e30;

// Number of elements the grid needs: down to the bottom of the soil profile, and at least down to the
// pile tip plus the 1.5-diameter averaging window of the end bearing below it.
int soilElementsNeeded(const RunInput& input);

// Builds `count` elements from the (thin-layer adjusted) profile. Elements below the last profile point
// take the properties of that point.
std::vector<SoilElement> buildSoilElements(const RunInput& input, int count);

// Effective stresses, friction angles from blow counts, strengths from cone resistance, and the
// critical depth with the capped stress. Suspect values add report lines to `warnings`.
void deriveSoilParameters(const RunInput& input, std::vector<SoilElement>& elements,
                          std::vector<std::string>& warnings);

}  // namespace torva::engine
