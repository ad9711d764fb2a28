#include "core/node_values.h"

#include <algorithm>
#include <cmath>

#include "core/limits.h"

namespace torva::engine {

int elementAt(const PileGeometry& pile, int elementCount, double z) {
  // Element k (0-based) spans k Δz to (k + 1) Δz; the element grid is uniform.
  const double k = std::ceil((z - kDepthTolerance) / pile.increment) - 1;
  return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(elementCount - 1)));
}

double valueAt(const PileGeometry& pile, const std::vector<double>& top, const std::vector<double>& bottom,
               double z) {
  const int e = elementAt(pile, static_cast<int>(top.size()), z);
  const double elementTop = e * pile.increment;
  return top[e] + (bottom[e] - top[e]) / pile.increment * (z - elementTop);
}

std::vector<double> nodeUnitFriction(const PileGeometry& pile, const std::vector<double>& top,
                                     const std::vector<double>& bottom, double zeroFrictionLength) {
  std::vector<double> f(static_cast<std::size_t>(pile.nodes));
  for (int j = 1; j <= pile.nodes; ++j) {
    const double z = nodeDepth(pile, j);
    f[j - 1] = z - zeroFrictionLength <= -kDepthTolerance ? 0.0 : valueAt(pile, top, bottom, z);
  }
  return f;
}

}  // namespace torva::engine
