#include "core/pile_geometry.h"

#include <cmath>

#include "core/angles.h"
#include "core/fixed_format.h"
#include "core/limits.h"

namespace torva::engine {

PileGeometry pileGeometry(const RunInput& input, std::vector<std::string>& warnings) {
  const double c = diameterPerLength(input.units);
  PileGeometry p;
  p.length = input.embeddedLength();
  p.increment = input.increment;
  p.nodes = static_cast<int>(wholeIncrements(p.length, p.increment)) + 1;
  p.diameter = input.outsideDiameter / c;
  p.tipDiameter = p.diameter;
  if (input.taperAngle > 0) {
    p.tipDiameter = p.diameter - 2 * std::tan(input.taperAngle / kDegreesPerRadian) * (p.length + input.stickupLength);
    if (p.tipDiameter < 0) {
      warnings.push_back(" WARNING - THE TAPER ANGLE" + fields::F(input.taperAngle, 8, 2) +
                         " DEGREES CLOSES THE PILE ABOVE ITS TIP; A TIP DIAMETER OF 0 IS USED.");
      p.tipDiameter = 0;
    }
  }
  p.perimeter = kPi * input.outsideDiameter / c;
  p.fullTipArea = input.tipArea > 0.0001 ? input.tipArea : kQuarterPi * p.tipDiameter * p.tipDiameter;
  const double od2 = input.outsideDiameter * input.outsideDiameter;
  p.annulusArea = kQuarterPi * (od2 - input.endSectionDiameter * input.endSectionDiameter) / (c * c);
  p.steelArea = kQuarterPi * (od2 - input.insideDiameter * input.insideDiameter) / (c * c);
  p.grossArea = kQuarterPi * od2 / (c * c);
  p.endSectionDiameter = input.endSectionDiameter / c;
  return p;
}

}  // namespace torva::engine
