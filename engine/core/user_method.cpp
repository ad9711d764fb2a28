#include "core/user_method.h"

#include "core/capacity.h"
#include "core/run_context.h"

namespace torva::engine {

bool hasUserValues(const std::vector<SoilElement>& elements) {
  for (const SoilElement& e : elements)
    if (e.userSideFriction != 0 || e.userEndBearing != 0) return true;
  return false;
}

void runUserMethod(const RunInput& input, const PileGeometry& pile, const std::vector<SoilElement>& elements,
                   SlotResult& out) {
  const int p = pile.nodes;
  const double area = input.tipArea > 0.0001 ? input.tipArea : kQuarterPi * pile.diameter * pile.diameter;
  out.unitSide.assign(p, 0);
  out.skin.assign(p, 0);
  out.tip.assign(p, 0);
  out.mechanism.assign(p, TipMechanism::FullSection);
  out.total.assign(p, 0);
  out.tip[0] = area * elements[0].userEndBearing;
  for (int j = 0; j < p; ++j) out.unitSide[j] = elements[j].userSideFriction;
  for (int j = 0; j + 1 < p; ++j) {
    out.tip[j + 1] = area * elements[j].userEndBearing;
    const double factor = j == 0 ? 1.0 : elements[j + 1].sideFactor;
    out.skin[j + 1] = out.skin[j] + pile.perimeter * elements[j].userSideFriction * pile.increment * factor;
  }
  out.skinUnfactored = out.skin;
  out.loadTransferSkin = out.skin;
  if (input.tension)
    for (int j = 1; j <= p; ++j) out.tip[j - 1] = selfWeight(input, pile, nodeDepth(pile, j));
  for (int j = 0; j < p; ++j) out.total[j] = out.skin[j] + out.tip[j];
  out.computed = true;
}

void computeUser(RunContext& ctx, SlotResult& out) {
  if (hasUserValues(ctx.elements)) {
    runUserMethod(ctx.input, ctx.pile, ctx.elements, out);
    return;
  }
  if (!ctx.input.selected[MethodNumber::UserSpecified]) return;
  ctx.warnings.insert(ctx.warnings.end(),
                      {"", " WARNING - THE USER-SPECIFIED METHOD IS SELECTED BUT NO USER-SPECIFIED UNIT SIDE FRICTION",
                       "           OR UNIT END BEARING WAS GIVEN; ITS CURVE IS ZERO."});
  const std::size_t p = static_cast<std::size_t>(ctx.pile.nodes);
  out.unitSide = out.skin = out.tip = out.total = std::vector<double>(p, 0.0);
  out.mechanism.assign(p, TipMechanism::FullSection);
}

}  // namespace torva::engine
