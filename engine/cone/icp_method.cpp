// ICP/MTD: σ'rc = 0.029 qc (σ'v/pa)^0.13 max(h/R*, 8)^-0.38, Δσ'rd = 2 G Δr / R with
// G = qc / (0.0203 + 0.00125 η − 1.216e-6 η²), η = qc / √(σ'v pa); f = (σ'rc + Δσ'rd) tan δ
// (0.8 σ'rc in tension, and 0.9 of it for an open pile); qb = qc (1 − 0.5 log10(D/36 mm)) closed,
// qc (0.5 − 0.25 log10(D/36 mm)) open.
#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "cone/cone_methods.h"

namespace torva::engine {

namespace {

// The shear-modulus denominator peaks at η = 0.00125 / (2 × 0.000001216) ≈ 514 and falls to zero near
// 1044; η is held at the peak so the modulus stays finite and positive.
constexpr double kEtaVertex = 0.00125 / (2 * 0.000001216);

double endBearing(const RunInput& input, const ConeFrame& f, double qc) {
  const double dmm = f.english ? f.diameter * 25.4 : f.diameter;
  if (!f.openEnded()) {
    double qb = qc * (1 - 0.5 * std::log10(dmm / 36));
    if (dmm > 900) qb = std::max(qb, 0.3 * qc);
    return qb;
  }
  if (input.plugCondition == PlugCondition::Unplugged) return qc;
  double qb = qc * (0.5 - 0.25 * std::log10(dmm / 36));
  if (dmm > 900) qb = std::max(qb, 0.15 * qc);
  return qb;
}

}  // namespace

void runIcpMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& f,
                  const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings) {
  const double dilationDisplacement = f.english ? 0.0007874016 : 0.02;  // 0.02 mm
  bool capped = false;
  const auto friction = [&](const SoilElement& e, double qc) -> ElementFriction {
    const double hr = std::max(f.tipDistance(e) / f.equivalentRadius(), 8.0);
    const auto radial = [&](double stress) {
      return 0.029 * qc * std::pow(std::max(stress, 0.0) / f.pa, 0.13) * std::pow(hr, -0.38);
    };
    double eta = qc / std::sqrt(std::max(e.stressBottom, 0.0) * f.pa);
    if (!(eta <= kEtaVertex)) {
      eta = kEtaVertex;
      capped = true;
    }
    const double g = qc / (0.0203 + 0.00125 * eta - 0.000001216 * eta * eta);
    const double dilation = 2 * g * dilationDisplacement / (f.diameter / 2);
    const double tanDelta = tanDegrees(std::max(e.frictionAngle - 5, 0.0));
    const auto shaft = [&](double stress) {
      if (!f.tension) return (radial(stress) + dilation) * tanDelta;
      const double t = (0.8 * radial(stress) + dilation) * tanDelta;
      return f.openEnded() ? 0.9 * t : t;
    };
    return {shaft(e.stressTop), shaft(e.stressBottom)};
  };
  const auto bearing = [&](const SoilElement&, double qc) { return endBearing(input, f, qc); };
  runSharedConeMethod(input, pile, f, elements, slot, warnings, friction, bearing);
  if (capped)
    warnings.push_back(" WARNING - ICP/MTD: qc/SQRT(SIGMA'V*PA) ABOVE 514 WAS HELD AT 514 IN THE SHEAR MODULUS.");
}

void computeIcp(RunContext& ctx, SlotResult& out) { computeConeMethod(ctx, out, runIcpMethod); }

}  // namespace torva::engine
