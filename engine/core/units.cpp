#include "core/units.h"

namespace torva::engine {

UnitLabels unitLabels(UnitSystem units) {
  if (units == UnitSystem::English) return {"FT.", "IN.", "KIP", "KSF", "LB/CF", "IN2", "PSI"};
  return {"M. ", "MM.", "KN.", "KPA", "KN/CM", "M2 ", "KPA"};
}

}  // namespace torva::engine
