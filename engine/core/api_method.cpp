#include "core/api_method.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/angles.h"
#include "core/fixed_format.h"
#include "core/interpolate.h"
#include "core/limits.h"
#include "core/node_values.h"
#include "core/run_context.h"
#include "core/skin_integration.h"

namespace torva::engine {

namespace {

constexpr double kTiny = 0.0000000001;

// API limits against φ (degrees), sand, in kips/ft²: side friction and end bearing. In S.I. units they
// are converted by the one stress factor, so that the limits agree between the unit systems (the
// rounded S.I. figures of the tables differ from the English ones by up to 2 %).
constexpr std::array<double, 5> kPhi = {20, 25, 30, 35, 40};
constexpr std::array<double, 5> kSideLimitKsf = {1.0, 1.4, 1.7, 2.0, 2.4};
constexpr std::array<double, 5> kEndLimitKsf = {40, 60, 100, 200, 250};
static_assert(strictlyIncreasing(kPhi));

bool isSet(double maximum) { return maximum != kUnlimited; }

}  // namespace

ApiUnitFriction apiUnitFriction(const SoilElement& e) {
  ApiUnitFriction f;
  if (e.isClay()) {
    const double stress = std::max(e.stressBottom, kTiny);
    const double psi = std::max(e.su / stress, kTiny);
    f.alpha = std::min(psi <= 1 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25), 1.0);
    f.top = f.bottom = f.alpha * e.su;
    f.plugTop = f.alpha * e.suRemolded;
    f.plugBottom = f.alpha * e.su;
  } else {
    f.delta = std::max(e.frictionAngle - 5, 0.0);
    const double tanDelta = tanDegrees(f.delta);
    f.top = f.plugTop = e.earthPressureK * e.stressTop * tanDelta;
    f.bottom = f.plugBottom = e.earthPressureK * e.stressBottom * tanDelta;
  }
  return f;
}

double apiSideFrictionLimit(double frictionAngle, UnitSystem units) {
  return stressFromKsf(interpolate(kPhi, kSideLimitKsf, frictionAngle), units);
}

double apiEndBearingLimit(double frictionAngle, UnitSystem units) {
  return stressFromKsf(interpolate(kPhi, kEndLimitKsf, frictionAngle), units);
}

double apiLimitingSideFriction(const SoilElement& e, UnitSystem units) {
  if (e.maxSideFriction == kUseApiSideLimit && e.soilType == SoilType::Sand)
    return apiSideFrictionLimit(e.frictionAngle, units);
  return e.maxSideFriction;
}

EndBearingPair apiUnitEndBearing(const SoilElement& e, UnitSystem units) {
  return apiUnitEndBearing(e, units, e.bearingFactorNq);
}

EndBearingPair apiUnitEndBearing(const SoilElement& e, UnitSystem units, double nq) {
  if (e.isClay()) return clayEndBearing(e);
  const double limit = isSet(e.maxEndBearing) ? e.maxEndBearing : apiEndBearingLimit(e.frictionAngle, units);
  return {std::min(nq * e.stressTop, limit), std::min(nq * e.stressBottom, limit)};
}

void runApiMethod(const RunInput& input, const PileGeometry& pile, const std::vector<SoilElement>& elements,
                  SlotResult& out, std::vector<std::string>& warnings) {
  const std::size_t m = elements.size();
  std::vector<double> top(m), bottom(m);
  out.plugTop.assign(m, 0);
  out.plugBottom.assign(m, 0);
  out.endBearingTop.assign(m, 0);
  out.endBearingBottom.assign(m, 0);
  bool warned = false;
  for (std::size_t k = 0; k < m; ++k) {
    const SoilElement& e = elements[k];
    if (!warned && !e.isClay() && e.frictionAngle < 5 && e.top < pile.length) {
      // One line for the run: the interface angle is floored at 0 wherever this happens.
      warnings.push_back(" WARNING - SAND WITH A FRICTION ANGLE BELOW 5 DEGREES FROM DEPTH" + fields::F(e.top, 8, 2) +
                         "; THE API INTERFACE ANGLE THERE IS 0.");
      warned = true;
    }
    const ApiUnitFriction f = apiUnitFriction(e);
    top[k] = f.top;
    bottom[k] = f.bottom;
    storePlugFriction(out, k, f.plugTop, f.plugBottom, apiLimitingSideFriction(e, input.units));
    const EndBearingPair q = apiUnitEndBearing(e, input.units);
    out.endBearingTop[k] = q.top;
    out.endBearingBottom[k] = q.bottom;
  }

  const int p = pile.nodes;
  std::vector<double> f = nodeUnitFriction(pile, top, bottom, input.zeroFrictionLength);
  std::vector<double> limit(static_cast<std::size_t>(p));
  for (int j = 0; j < p; ++j) limit[j] = apiLimitingSideFriction(elements[j], input.units);

  out.unitSide.assign(p, 0);
  out.skin.assign(p, 0);
  out.skinUnfactored.assign(p, 0);
  out.unitSide[0] = std::min(f[0], limit[0]);
  for (int j = 0; j + 1 < p; ++j) {
    out.unitSide[j + 1] = std::min(f[j + 1], limit[j + 1]);
    double dq = (f[j] + f[j + 1]) / 2 * pile.perimeter * pile.increment;
    const double dqLimit = (limit[j] + limit[j + 1]) / 2 * pile.perimeter * pile.increment;
    if (dq - dqLimit > kDepthTolerance) dq = dqLimit;
    out.skinUnfactored[j + 1] = out.skinUnfactored[j] + dq;
    out.skin[j + 1] = out.skin[j] + dq * elements[j + 1].sideFactor;
  }
  out.loadTransferSkin = input.reducedResistance ? out.skin : out.skinUnfactored;
  out.computed = true;
  reduceForTension(input, out);
}

void computeApi(RunContext& ctx, SlotResult& out) {
  runApiMethod(ctx.input, ctx.pile, ctx.elements, out, ctx.warnings);
}

}  // namespace torva::engine
