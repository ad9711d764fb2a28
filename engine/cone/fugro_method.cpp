// Fugro 2004: compression f = 0.08 qc (σ'v/pa)^0.05 (h/R*)^-0.90 (× h/4R* within 4 R* of the tip),
// tension f = 0.045 qc (σ'v/pa)^0.15 max(h/R*, 4)^-0.85; qb = 8.5 pa √(qc/pa) Ar^0.25.
#include <algorithm>
#include <cmath>

#include "cone/cone_methods.h"

namespace torva::engine {

namespace {

double sandFriction(const ConeFrame& f, double qc, double stress, double hr) {
  const double s = std::max(stress, 0.0) / f.pa;
  if (f.tension) return 0.045 * qc * std::pow(s, 0.15) * std::pow(std::max(hr, 4.0), -0.85);
  double friction = 0.08 * qc * std::pow(s, 0.05) * std::pow(hr, -0.90);
  if (hr <= 4) friction *= hr / 4;
  return friction;
}

}  // namespace

void runFugroMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& f,
                    const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings) {
  const double ar = 1 - (f.insideDiameter / f.diameter) * (f.insideDiameter / f.diameter);
  const auto friction = [&](const SoilElement& e, double qc) -> ElementFriction {
    const double hr = f.tipDistance(e) / f.equivalentRadius();
    return {sandFriction(f, qc, e.stressTop, hr), sandFriction(f, qc, e.stressBottom, hr)};
  };
  const auto endBearing = [&](const SoilElement&, double qc) {
    return 8.5 * f.pa * std::sqrt(qc / f.pa) * std::pow(std::max(ar, 0.0), 0.25);
  };
  runSharedConeMethod(input, pile, f, elements, slot, warnings, friction, endBearing);
}

void computeFugro(RunContext& ctx, SlotResult& out) { computeConeMethod(ctx, out, runFugroMethod); }

}  // namespace torva::engine
