// Fugro 2004: compression f = 0.08 qc (σ'v/pa)^0.05 (h/R*)^-0.90 (× h/4R* within 4 R* of the tip),
// tension f = 0.045 qc (σ'v/pa)^0.15 max(h/R*, 4)^-0.85; qb = 8.5 pa √(qc/pa) Ar^0.25.
#include <algorithm>
#include <cmath>

#include "cone/cone_methods.h"

namespace torva::engine {

namespace {

double sandFriction(const ConeFrame& f, double qc, double stress, double hr) {
  const double s = std::max(stress, 0.0) / f.paFriction;
  if (f.tension) return 0.045 * qc * std::pow(s, 0.15) * std::pow(std::max(hr, 4.0), -0.85);
  double friction = 0.08 * qc * std::pow(s, 0.05) * std::pow(hr, -0.90);
  if (hr <= 4) friction *= hr / 4;
  return friction;
}

}  // namespace

void runFugroMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& f,
                    const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings) {
  const std::size_t m = elements.size();
  ConeFriction friction(m);
  slot.endBearingTop.assign(m, 0);
  slot.endBearingBottom.assign(m, 0);
  const double ar = 1 - (f.insideDiameter / f.diameter) * (f.insideDiameter / f.diameter);
  for (std::size_t k = 0; k < m; ++k) {
    const SoilElement& e = elements[k];
    ElementFriction outer;
    EndBearingPair q;
    if (e.isClay()) {
      outer = coneClayFriction(f, e, warnings);
      q = coneClayEndBearing(input, f, e);
    } else {
      const double qc = elementQc(f, e, f.paFriction);
      if (qc > 0) {
        const double hr = f.tipDistance(e) / f.equivalentRadius();
        outer = {sandFriction(f, qc, e.stressTop, hr), sandFriction(f, qc, e.stressBottom, hr)};
      }
      const double qcEnd = std::max(elementQc(f, e, f.paEndBearing), 0.0);
      const double qb = 8.5 * f.paEndBearing * std::sqrt(qcEnd / f.paEndBearing) * std::pow(std::max(ar, 0.0), 0.25);
      q = coneEndBearingLimit({qb, qb}, e);
    }
    friction.outerTop[k] = friction.innerTop[k] = outer.top;
    friction.outerBottom[k] = friction.innerBottom[k] = outer.bottom;
    slot.endBearingTop[k] = q.top;
    slot.endBearingBottom[k] = q.bottom;
  }
  coneTail(input, pile, f, elements, friction, slot);
}

}  // namespace torva::engine
