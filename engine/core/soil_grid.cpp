#include "core/soil_grid.h"

#include <algorithm>
#include <cmath>

#include "core/blow_count.h"
#include "core/fixed_format.h"
#include "core/limits.h"

namespace torva::engine {

namespace {

constexpr double kTiny = 0.0000000001;

// Effective stress at which option 1 places the critical depth: 3.5 kips/ft² (167.58 kPa, as the windows
// and the report name it: "3,500 psf (167.6 kPa)").
constexpr double kCriticalStressKsf = 3.5;

// Sets every interpolated field of `e` to a + (b - a) × w, field by field.
void blend(SoilElement& e, const SoilProfilePoint& a, const SoilProfilePoint& b, double w) {
  auto mix = [w](double x, double y) { return x + (y - x) * w; };
  e.earthPressureK = mix(a.earthPressureK, b.earthPressureK);
  e.unitWeight = mix(a.unitWeight, b.unitWeight);
  e.frictionAngle = mix(a.frictionAngle, b.frictionAngle);
  e.bearingFactorNq = mix(a.bearingFactorNq, b.bearingFactorNq);
  e.maxSideFriction = mix(a.maxSideFriction, b.maxSideFriction);
  e.maxEndBearing = mix(a.maxEndBearing, b.maxEndBearing);
  e.su = mix(a.su, b.su);
  e.suRemolded = mix(a.suRemolded, b.suRemolded);
  e.ysrOrBlowCount = mix(a.ysrOrBlowCount, b.ysrOrBlowCount);
  e.userSideFriction = mix(a.userSideFriction, b.userSideFriction);
  e.userEndBearing = mix(a.userEndBearing, b.userEndBearing);
  e.plasticityIndex = mix(a.plasticityIndex, b.plasticityIndex);
  e.qc = mix(a.qc, b.qc);
  e.sideFactor = mix(a.sideFactor, b.sideFactor);
  e.endFactor = mix(a.endFactor, b.endFactor);
  e.adhesionMethod = mix(a.adhesionMethod, b.adhesionMethod);
}

// Critical depth by density: 10, 15 or 20 diameters for loose, medium and dense sand.
double densityCriticalDepth(double frictionAngle, double diameter) {
  if (frictionAngle < 33) return 10 * diameter;
  if (frictionAngle < 36) return 15 * diameter;
  return 20 * diameter;
}

void setCriticalDepths(const RunInput& input, std::vector<SoilElement>& elements, std::vector<std::string>& warnings) {
  const double diameter = input.outsideDiameter / diameterPerLength(input.units);
  double zc = kNoCriticalDepth;
  switch (input.criticalDepthOption) {
    case CriticalDepthOption::ByDensity:
      // Above the first sand the loosest sand's depth applies, so that no element goes uncapped
      // by accident and none is capped at the ground surface.
      zc = 10 * diameter;
      for (SoilElement& e : elements) {
        if (!e.isClay()) zc = densityCriticalDepth(e.frictionAngle, diameter);
        e.criticalDepth = zc;
      }
      return;
    case CriticalDepthOption::AtStress: {
      const double threshold = stressFromKsf(kCriticalStressKsf, input.units);
      for (std::size_t k = 1; k < elements.size(); ++k) {
        if (elements[k].stressBottom > threshold) {
          zc = elements[k].bottom;
          break;
        }
      }
      break;
    }
    case CriticalDepthOption::UserDepth:
      if (input.criticalDepth > 0) {
        zc = input.criticalDepth;
      } else if (input.selected[MethodNumber::USACE]) {
        warnings.push_back(" WARNING - USER-SPECIFIED CRITICAL DEPTH " + fields::A(fields::F(input.criticalDepth, 10, 2)) +
                           " IS NOT POSITIVE; THE STRESS IS NOT LIMITED.");
      }
      break;
  }
  for (SoilElement& e : elements) e.criticalDepth = zc;
}

// σ'v capped: the stress at the critical depth for every element whose bottom reaches it.
void capStresses(const RunInput& input, std::vector<SoilElement>& elements) {
  const double scale = input.units == UnitSystem::English ? 1000.0 : 1.0;
  // The element holding zc is found once for each critical depth the elements carry.
  double foundFor = 0;
  std::size_t b = 0;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    SoilElement& e = elements[k];
    e.stressCapped = e.stressBottom;
    if (k == 0 || e.bottom < e.criticalDepth) continue;
    // The first element (from the second on) whose bottom reaches zc, and the one above it.
    if (b == 0 || e.criticalDepth != foundFor) {
      b = 1;
      while (b < elements.size() && elements[b].bottom < e.criticalDepth) ++b;
      foundFor = e.criticalDepth;
    }
    const SoilElement& a = elements[b - 1];
    e.stressCapped = a.stressTop + (e.criticalDepth - a.top) * a.unitWeight / scale;
  }
}

}  // namespace

int soilElementsNeeded(const RunInput& input) {
  const double dz = input.increment;
  const double diameter = input.outsideDiameter / diameterPerLength(input.units);
  const double profileElements = wholeIncrements(input.profileBottom, dz);
  const double tipWindow = std::ceil((input.embeddedLength() + 1.5 * diameter) / dz - kDepthTolerance) + 1;
  return static_cast<int>(std::max(profileElements, tipWindow));
}

std::vector<SoilElement> buildSoilElements(const RunInput& input, int count) {
  const std::vector<SoilProfilePoint>& d = input.profile;
  const std::size_t last = d.size() - 1;
  const double dz = input.increment;
  std::vector<SoilElement> elements(static_cast<std::size_t>(count));
  std::size_t f = 0;
  for (std::size_t k = 0; k < elements.size(); ++k) {
    SoilElement& e = elements[k];
    // Boundaries are whole multiples of the increment, as the pile nodes are, never running sums.
    const double z = static_cast<double>(k) * dz;
    e.top = z;
    e.bottom = static_cast<double>(k + 1) * dz;
    while (f < last && d[f + 1].depth - z <= depthTolerance(z)) ++f;
    if (f == last) {
      // Below the last profile point: the bottom point's properties.
      e.soilType = d[last].soilType;
      blend(e, d[last], d[last], 0);
    } else {
      e.soilType = d[f].soilType;
      const double lambda = z + dz / 2 - d[f].depth;
      const double t = d[f + 1].depth - d[f].depth;
      blend(e, d[f], d[f + 1], lambda / t);
    }
  }
  return elements;
}

void deriveSoilParameters(const RunInput& input, std::vector<SoilElement>& elements,
                          std::vector<std::string>& warnings) {
  const bool english = input.units == UnitSystem::English;
  const double stressScale = english ? 1000.0 : 1.0;
  const bool tension = input.tension;
  double stress = 0;
  for (SoilElement& e : elements) {
    e.stressTop = stress;
    e.stressBottom = stress + input.increment * e.unitWeight / stressScale;
    stress = e.stressBottom;

    // The user's unit values, in the engine's stress unit, reduced in tension.
    const double userScale = (tension ? input.tensionFactor : 1.0) / stressScale;
    e.userSideFriction *= userScale;
    e.userEndBearing *= userScale;

    if (e.frictionAngle < kTiny && e.ysrOrBlowCount > 0) {
      const double psi = english ? e.stressBottom * 1000 / 144 : e.stressBottom / 6.8948;
      e.frictionAngle = frictionAngleFromBlowCount(e.ysrOrBlowCount, psi);
    }
    if (e.su < kTiny) e.su = (english ? e.qc / 1000 : e.qc) / 15;
    // A silt layer carries its blow count where a clay carries its remolded strength; with no remolded
    // strength measured, the plug friction of silt takes the undisturbed one.
    if (e.soilType == SoilType::Silt) e.suRemolded = e.su;
  }
  setCriticalDepths(input, elements, warnings);
  capStresses(input, elements);
}

}  // namespace torva::engine
