#include "core/load_settlement.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/fixed_format.h"

namespace torva::engine {

namespace {

constexpr double kInchesPerMetre = 39.37;
// Assumed tip movements, in.
constexpr std::array<double, kTipMovements> kTipMovementsInches = {0.0001, 0.001, 0.005, 0.01, 0.05,
                                                                   0.1,    0.5,   1.0,   2.0};
// Two successive mid-segment movements closer than this have converged: 0.0001 in, in either system.
constexpr double kToleranceInches = 0.0001;

// Length from the pile head to the tip the capacity was computed for (in | m): the pile the load
// transfer is built over, so that its friction is the friction of the capacity tables.
double pileHeadToTip(const TransferFrame& f) { return f.stickup + (f.english ? 12 * f.tipDepth : f.tipDepth); }

double onCurve(const TzCurve& c, double w) {
  if (w == c.z[0]) return c.t[0];
  for (int j = 1; j < kCurvePoints; ++j) {
    if (w < c.z[j]) return c.t[j - 1] + (w - c.z[j - 1]) * (c.t[j] - c.t[j - 1]) / (c.z[j] - c.z[j - 1]);
    if (w == c.z[j]) return c.t[j];
  }
  return c.t[kCurvePoints - 1];
}

std::vector<StiffnessPoint> sectionStiffness(const RunInput& input, const TransferFrame& f, double totalLength) {
  double area;
  if (input.constantArea > 0.00001)
    area = input.constantArea;
  else if (input.tipArea > 0.00001)
    area = f.english ? input.tipArea * 144 : input.tipArea;
  else
    area = kPiFiveFigures * 0.25 * (f.diameter * f.diameter - f.insideDiameter * f.insideDiameter);
  return {{0, area * input.modulus}, {totalLength, area * input.modulus}};
}

}  // namespace

std::vector<StiffnessPoint> axialStiffnessTable(const RunInput& input, const TransferFrame& f,
                                                std::vector<std::string>& warnings) {
  const double totalLength = pileHeadToTip(f);
  if (input.areaMode != AreaMode::Table) return sectionStiffness(input, f, totalLength);
  std::vector<StiffnessPoint> table;
  bool usable = !input.sections.empty();
  for (const SectionRow& row : input.sections) {
    const double depth = f.english ? 12 * row.distanceFromHead : row.distanceFromHead;
    if (!(row.area > 0) || (!table.empty() && !(depth > table.back().depth))) usable = false;
    table.push_back({depth, row.area * input.modulus});
  }
  if (table.size() < 2) usable = false;
  if (!usable) {
    warnings.push_back(" WARNING - THE CROSS-SECTION TABLE NEEDS AT LEAST TWO ROWS WITH INCREASING DEPTHS AND");
    warnings.push_back("           POSITIVE AREAS; THE PILE SECTION IS USED FOR THE AXIAL STIFFNESS.");
    return sectionStiffness(input, f, totalLength);
  }
  return table;
}

double stiffnessAt(const std::vector<StiffnessPoint>& table, double depth) {
  if (depth > table.back().depth) return table.back().stiffness;
  std::size_t j = 1;
  while (j + 1 < table.size() && table[j].depth < depth) ++j;
  const StiffnessPoint& a = table[j - 1];
  const StiffnessPoint& b = table[j];
  return a.stiffness + (depth - a.depth) * (b.stiffness - a.stiffness) / (b.depth - a.depth);
}

CurvePosition curvePositionAt(const std::vector<TzCurve>& curves, double z) {
  CurvePosition at{nullptr, nullptr, z};
  if (curves.empty()) return at;
  if (z <= curves.front().depth) {
    at.lower = &curves.front();
    return at;
  }
  for (std::size_t c = 1; c < curves.size(); ++c) {
    const TzCurve& lower = curves[c];
    if (z < lower.depth) {
      at.upper = &curves[c - 1];
      at.lower = &lower;
      return at;
    }
    if (z == lower.depth) {
      at.lower = &lower;
      return at;
    }
  }
  at.lower = &curves.back();
  return at;
}

CurvePosition orderedCurvePositionAt(const std::vector<TzCurve>& curves, double z) {
  CurvePosition at{nullptr, nullptr, z};
  if (curves.empty()) return at;
  if (z <= curves.front().depth) {
    at.lower = &curves.front();
    return at;
  }
  // The first curve at or below z is the first one the scan from the top would stop at.
  const auto lower = std::lower_bound(curves.begin() + 1, curves.end(), z,
                                      [](const TzCurve& c, double depth) { return c.depth < depth; });
  if (lower == curves.end()) {
    at.lower = &curves.back();
  } else if (lower->depth == z) {
    at.lower = &*lower;
  } else {
    at.upper = &*(lower - 1);
    at.lower = &*lower;
  }
  return at;
}

double unitTransferAt(const CurvePosition& at, double w) {
  if (!at.lower) return 0;
  if (!at.upper) return onCurve(*at.lower, w);
  const double tu = onCurve(*at.upper, w);
  return tu + (at.z - at.upper->depth) * (onCurve(*at.lower, w) - tu) / (at.lower->depth - at.upper->depth);
}

double tipLoadAt(const TipCurve& tip, double w) {
  for (int j = 1; j < kCurvePoints; ++j)
    if (tip.w[j] >= w) return tip.q[j - 1] + (w - tip.w[j - 1]) * (tip.q[j] - tip.q[j - 1]) / (tip.w[j] - tip.w[j - 1]);
  return tip.q[kCurvePoints - 1];
}

double skinAbove(const TransferFrame& f, const DesignResults& design, double depth) {
  if (design.skin.empty() || !(depth > 0)) return 0;
  const double last = static_cast<double>(design.skin.size() - 1);
  const double node = std::min(depth / f.increment, last);
  const auto j = static_cast<std::size_t>(std::min(std::floor(node), std::max(last - 1, 0.0)));
  if (j + 1 >= design.skin.size()) return design.skin[j];
  return design.skin[j] + (node - static_cast<double>(j)) * (design.skin[j + 1] - design.skin[j]);
}

std::vector<TzCurve> curveShapes(const TransferFrame& f, const std::vector<TzCurve>& curves) {
  std::vector<TzCurve> shapes = curves;
  for (TzCurve& c : shapes) {
    const double largest = std::max(c.peak, *std::max_element(c.t.begin(), c.t.end()));
    if (largest > 0) {
      for (double& t : c.t) t /= largest;
    } else {
      c.peak = 1;
      shapeCurve(f, c);
    }
    c.peak = 1;
  }
  return shapes;
}

LoadSettlement computeLoadSettlement(const TransferFrame& f, const CurveSet& set, const DesignResults& design,
                                     const std::vector<StiffnessPoint>& stiffness, int segments,
                                     std::vector<std::string>& warnings) {
  const double totalLength = pileHeadToTip(f);
  const double delta = totalLength / segments;
  const double tolerance = f.english ? kToleranceInches : kToleranceInches / kInchesPerMetre;
  bool reportedStall = false, reportedNonFinite = false;
  LoadSettlement result;
  const std::vector<TzCurve> shapes = curveShapes(f, set.curves);
  const bool ordered = std::is_sorted(shapes.begin(), shapes.end(),
                                      [](const TzCurve& a, const TzCurve& b) { return a.depth < b.depth; });
  // Depth below the ground (ft | m) of a depth from the pile head.
  const auto belowGround = [&f](double z) { return (z - f.stickup) / (f.english ? 12 : 1); };
  const double forceScale = f.english ? 1000 : 1;  // kips to lb
  // Each segment's middle, its place among the curves, its stiffness and the skin friction it carries
  // at full mobilisation are the same for every tip movement: found once, from the tip up, the middle
  // stepping up by the segment length.
  struct SegmentMiddle {
    double z;
    CurvePosition shape;
    double stiffness;
    double skin;  // lb | kN
  };
  std::vector<SegmentMiddle> middles;
  double z = totalLength - delta / 2;
  for (int s = 0; s < segments; ++s, z -= delta) {
    const double skin =
        skinAbove(f, design, belowGround(z + delta / 2)) - skinAbove(f, design, belowGround(z - delta / 2));
    middles.push_back({z, ordered ? orderedCurvePositionAt(shapes, z) : curvePositionAt(shapes, z),
                       stiffnessAt(stiffness, z), skin * forceScale});
  }
  for (int m = 0; m < kTipMovements; ++m) {
    SettlementPoint& point = result.points[m];
    const double wTip = f.english ? kTipMovementsInches[m] : kTipMovementsInches[m] / kInchesPerMetre;
    point.tipMovement = wTip;
    point.tipLoad = tipLoadAt(set.tip, wTip);
    point.segments.reserve(static_cast<std::size_t>(segments));
    double pBottom = point.tipLoad, wBottom = wTip, guess = wTip;
    for (int s = 0; s < segments; ++s) {
      double pTop = 0, pAverage = 0, wTop = 0, wNew = guess;
      const SegmentMiddle& middle = middles[static_cast<std::size_t>(s)];
      const double zMid = middle.z;
      const double ae = middle.stiffness;
      int pass = 0;
      for (; pass < kMaxSegmentPasses; ++pass) {
        const double dq = unitTransferAt(middle.shape, guess) * middle.skin;
        pTop = pBottom + dq;
        pAverage = pBottom + dq / 2;
        wTop = wBottom + delta * pAverage / ae;
        wNew = wBottom + (delta / 2) * ((pTop + pBottom) / 2 + pBottom) / 2 / ae;
        if (!(std::fabs(wNew - guess) > tolerance)) break;
        guess = wNew;
      }
      if (pass == kMaxSegmentPasses && !reportedStall) {
        warnings.push_back(" WARNING - A PILE SEGMENT AT DEPTH" + fields::F(f.english ? zMid / 12 : zMid, 9, 2) +
                           " DID NOT CONVERGE IN " + std::to_string(kMaxSegmentPasses) +
                           " PASSES; ITS LAST MOVEMENT IS USED.");
        reportedStall = true;
      }
      if (!(std::isfinite(wNew) && std::isfinite(pAverage)) && !reportedNonFinite) {
        warnings.push_back(" WARNING - THE LOAD-SETTLEMENT COMPUTATION MET A VALUE THAT IS NOT A FINITE NUMBER.");
        reportedNonFinite = true;
      }
      point.segments.push_back({zMid, pAverage, wNew});
      if (s + 1 == segments) {
        point.topLoad = pTop;
        point.topMovement = wTop;
      } else {
        pBottom = pTop;
        wBottom = wTop;
        guess = wTop;
      }
    }
  }
  return result;
}

}  // namespace torva::engine
