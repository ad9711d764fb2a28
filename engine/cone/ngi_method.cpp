// NGI: sand f = (z/L) pa F_Dr F_sig F_tip F_load F_mat with Dr = 0.4 ln(qc / 22 √(σ'v pa)),
// F_Dr = 2.1 (Dr − 0.1)^1.7, F_sig = (σ'v/pa)^0.25; clay by an adhesion factor of su/σ'v and PI;
// end bearing 0.8 qc / (1 + Dr²) closed or 0.7 qc / (1 + 3 Dr²) open in sand, 9 su in clay.
#include <algorithm>
#include <cmath>

#include "cone/cone_methods.h"

namespace torva::engine {

namespace {

struct ClayResult {
  double outer = 0, innerTop = 0;
};

ClayResult clayFriction(const ConeFrame& f, const SoilElement& e) {
  const double stress = std::max(e.stressBottom, 0.0000000001);
  const double psi = std::max(e.su / stress, 0.0000000001);
  // Open piles carry a tip factor on the adhesion; the same rule in both unit systems.
  const double tip = f.openEnded() ? 0.8 + 0.2 * std::sqrt(psi) : 1.0;
  const double piPrime = std::max(e.plasticityIndex, 12.000001);
  const double tauMin = 0.06 * std::pow(piPrime - 12, 0.33) * stress;
  if (psi < 0.25) {
    const double friction = 0.08 * std::pow(std::max(e.plasticityIndex, 10.000001) - 10, 0.3) * stress;
    return {friction, friction};  // no adhesion factor here: the plug takes the wall's value
  }
  double alpha;
  double friction;
  if (psi > 1) {
    alpha = 0.5 * std::pow(psi, -0.3);
    friction = alpha * e.su * tip;
  } else {
    const double alpha1 = 0.32 * std::pow(piPrime - 10, 0.3);
    alpha = alpha1 + (psi - 0.25) * (0.5 * std::pow(psi, -0.3) - alpha1) / 0.75;
    friction = std::max(alpha * e.su * tip, tauMin);
  }
  return {friction, std::max(alpha * e.suRemolded * tip, tauMin)};
}

}  // namespace

void runNgiMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& f,
                  const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>&) {
  const std::size_t m = elements.size();
  ConeFriction friction(m);
  slot.endBearingTop.assign(m, 0);
  slot.endBearingBottom.assign(m, 0);
  const double drMin = f.english ? 0.200001 : 0.20001;
  const double tipFactor = f.openEnded() ? 1.0 : 1.6;
  const double loadFactor = f.tension ? 1.0 : 1.3;
  const double materialFactor = input.pileType == PileType::Timber || input.pileType == PileType::PrecastConcrete ? 1.2 : 1.0;
  for (std::size_t k = 0; k < m; ++k) {
    const SoilElement& e = elements[k];
    if (e.isClay()) {
      const ClayResult c = clayFriction(f, e);
      friction.outerTop[k] = friction.outerBottom[k] = friction.innerBottom[k] = c.outer;
      friction.innerTop[k] = c.innerTop;
      const EndBearingPair q = coneEndBearingLimit({9 * e.su, 9 * e.su}, e);
      slot.endBearingTop[k] = q.top;
      slot.endBearingBottom[k] = q.bottom;
      continue;
    }
    const double qc = elementQc(f, e);
    if (qc > 0) {
      const double pa = f.pa;
      const auto density = [&](double stress) {
        const double dr = 0.4 * std::log(qc / (22 * std::sqrt(std::max(stress, 0.0) * pa)));
        return std::isfinite(dr) ? std::max(dr, drMin) : drMin;
      };
      const double dr2 = density(e.stressBottom);
      const double dr1 = k == 0 ? dr2 : density(e.stressTop);
      const auto shaft = [&](double dr, double stress) {
        const double fDr = 2.1 * std::pow(dr - 0.1, 1.7);
        const double fSig = std::pow(std::max(stress, 0.0) / pa, 0.25);
        return e.top / f.length * pa * fDr * fSig * tipFactor * loadFactor * materialFactor;
      };
      friction.outerTop[k] = friction.innerTop[k] = shaft(dr1, e.stressTop);
      friction.outerBottom[k] = friction.innerBottom[k] = shaft(dr2, e.stressBottom);
    }
    const double qcEnd = std::max(elementQc(f, e), 0.0);
    const auto bearing = [&](double stress) {
      if (!(qcEnd > 0) || !(stress > 0)) return 0.0;  // no cone resistance or no stress: no bearing
      const double dr = 0.4 * std::log(qcEnd / (22 * std::sqrt(f.pa * stress)));
      return f.openEnded() ? 0.7 * qcEnd / (1 + 3 * dr * dr) : 0.8 * qcEnd / (1 + dr * dr);
    };
    const EndBearingPair q = coneEndBearingLimit({bearing(e.stressTop), bearing(e.stressBottom)}, e);
    slot.endBearingTop[k] = q.top;
    slot.endBearingBottom[k] = q.bottom;
  }
  coneTail(input, pile, f, elements, friction, slot);
}

void computeNgi(RunContext& ctx, SlotResult& out) { computeConeMethod(ctx, out, runNgiMethod); }

}  // namespace torva::engine
