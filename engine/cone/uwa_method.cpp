// UWA: σ'rc = 0.03 qc Ar^0.3 max(h/D, 2)^-0.5, Δσ'rd = 4 G Δr / D with G = 185 qc qc1N^-0.75,
// f = (σ'rc + Δσ'rd) tan δ (0.75 of it in tension); qb = (0.15 + 0.45 Ar) qc.
#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "cone/cone_methods.h"

namespace torva::engine {

namespace {


// Effective area ratio from the incremental filling ratio, with Di in metres.
double areaRatio(const ConeFrame& f) {
  const double diMetres = f.insideDiameter * (f.english ? 0.0254 : 0.001);
  const double ifr = std::min(std::pow(diMetres / 1.5, 0.2), 1.0);
  return 1 - ifr * (f.insideDiameter / f.diameter) * (f.insideDiameter / f.diameter);
}

double sandFriction(const ConeFrame& f, double qc, double radialStress, double stress, double tanDelta) {
  const double dilationDisplacement = f.english ? 0.0007874016 : 0.02;  // 0.02 mm
  const double s = std::max(stress / f.pa, 0.0000001);
  const double qc1n = (qc / f.pa) / std::sqrt(s);
  const double g = 185 * qc / std::pow(qc1n, 0.75);
  const double dilation = 4 * g * dilationDisplacement / f.diameter;
  const double friction = (radialStress + dilation) * tanDelta;
  return f.tension ? 0.75 * friction : friction;
}

}  // namespace

void runUwaMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& f,
                  const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings) {
  const double ar = areaRatio(f);
  const auto friction = [&](const SoilElement& e, double qc) -> ElementFriction {
    const double radial = 0.03 * qc * std::pow(ar, 0.3) * std::pow(std::max(f.tipDistance(e) / f.diameter, 2.0), -0.5);
    const double tanDelta = tanDegrees(std::max(e.frictionAngle - 5, 0.0));
    return {sandFriction(f, qc, radial, e.stressTop, tanDelta), sandFriction(f, qc, radial, e.stressBottom, tanDelta)};
  };
  const auto endBearing = [&](const SoilElement&, double qc) {
    const bool openUnplugged = f.openEnded() && input.plugCondition != PlugCondition::Plugged;
    return std::max((0.15 + 0.45 * ar) * qc, (openUnplugged ? 0.15 : 0.3) * qc);
  };
  runSharedConeMethod(input, pile, f, elements, slot, warnings, friction, endBearing);
}

void computeUwa(RunContext& ctx, SlotResult& out) { computeConeMethod(ctx, out, runUwaMethod); }

}  // namespace torva::engine
