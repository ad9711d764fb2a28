#include "core/soil_profile.h"

#include <cmath>

#include "core/limits.h"

namespace torva::engine {

double requiredSoilDepth(const RunInput& input) {
  return input.embeddedLength() + 2.0 * input.outsideDiameter / diameterPerLength(input.units);
}

double soilElementCount(double profileBottom, double increment) {
  return wholeIncrements(profileBottom, increment);
}

void adjustThinLayers(std::vector<SoilProfilePoint>& profile, double increment) {
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const double t = profile[i + 1].depth - profile[i].depth;
    if (t < 0.5 * increment)
      profile[i + 1].depth = profile[i].depth;
    else if (t < increment)
      profile[i + 1].depth = profile[i].depth + increment;
  }
}

}  // namespace torva::engine
