#include "core/load_transfer_report.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/fixed_format.h"

namespace torva::engine {

using fields::repeat;
using fields::X;

namespace {

// The movement column of the t-z curves, E16.4: the same movements recur on curve after curve.
using MovementColumn = fields::RepeatedColumn<16, 4>;

// 40X,E17.4,E16.4: point j of a t-z curve, into `line`.
void pointLine(fields::FieldLine& line, MovementColumn& movements, int j, double t, double z) {
  line.clear();
  line.x(40).e(t, 17, 4);
  movements.e(line, static_cast<std::size_t>(j), z);
}

// 8X,I5,I11,E16.4: a curve's number, point count and depth, into `line`.
void curveHeadLine(fields::FieldLine& line, long long number, double depth) {
  line.clear();
  line.x(8).i(number, 5).i(kCurvePoints, 11).e(depth, 16, 4);
}

// The points of one curve; `movements` keeps the movement column, which repeats from curve to curve.
void writeCurvePoints(LineSink& to, fields::FieldLine& line, MovementColumn& movements, const TzCurve& c) {
  for (int j = 0; j < kCurvePoints; ++j) {
    pointLine(line, movements, j, c.t[j], c.z[j]);
    to.line(line.view());
  }
}

Lines box(const char* first, const char* second) {
  const std::string stars = X(16) + repeat("*", 49);
  return {"", "", stars, X(16) + first, X(16) + second, stars, "", ""};
}

}  // namespace

Lines tzHeadLines(const TransferFrame& f) {
  const char* depth = f.english ? "FT." : "M. ";
  const char* transfer = f.english ? "PSI" : "KPA";
  const char* move = f.english ? "IN." : "M. ";
  return {X(8) + "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD " + "TRANSFER   PILE MOVEMENT",
          X(11) + "NO." + X(6) + "POINTS" + X(8) + depth + X(14) + transfer + X(13) + move, ""};
}

Lines loadSettlementHeadingLines(bool tension) {
  Lines lines = {"",
                 "",
                 X(12) + "NOTES:",
                 X(12) + "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN",
                 X(12) + "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION",
                 X(12) + "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
                 ""};
  if (tension) {
    for (const char* line : {"", "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE", "  BOUYANCY EFFECT.", ""})
      lines.push_back(*line ? X(12) + line : std::string());
  }
  for (std::string_view line : box("* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
                                    "* CURVES FOR AXIAL LOADING                      *"))
    lines.push_back(line);
  return lines;
}

std::string tzPlotCount(const CurveSet& set) { return " " + std::to_string(set.curves.size() - set.stickupCurves); }

void writeTzCurves(const CurveSet& set, const TransferFrame& f, LineSink& both) {
  const double psl = f.english ? f.stickup / 12 : f.stickup;
  long long written = 0;
  fields::FieldLine line;
  MovementColumn movements;
  for (const TzCurve& c : set.curves) {
    const double below = (f.english ? c.depth / 12 : c.depth) - psl;
    if (below < 0) continue;  // stick-up curves carry nothing and are not shown
    curveHeadLine(line, ++written, below);
    both.line(line.view());
    writeCurvePoints(both, line, movements, c);
  }
}

Lines tipCurveLines(const TipCurve& tip, const TransferFrame& f) {
  Lines lines = {"", "", "", X(8) + "TIP   LOAD" + X(8) + "TIP MOVEMENT",
                 X(12) + (f.english ? "KIP" : "KN.") + X(15) + (f.english ? "IN." : "M. "), ""};
  fields::FieldLine line;
  for (int j = 0; j < kCurvePoints; ++j) {
    line.clear();
    lines.push_back(line.e(f.english ? tip.q[j] / 1000 : tip.q[j], 18, 4).e(tip.w[j], 19, 4).view());
  }
  return lines;
}

void writeLoadDistribution(const LoadSettlement& result, const TransferFrame& f, LineSink& plot) {
  // Every tip movement cuts the pile into the same segments: their depths are formatted once.
  fields::RepeatedColumn<10, 3> depths;
  fields::FieldLine line;
  for (const SettlementPoint& point : result.points)
    for (std::size_t k = 0; k < point.segments.size(); ++k) {
      const SegmentResult& s = point.segments[k];
      line.clear();
      depths.e(line.x(3), k, f.english ? s.midDepth / 12 : s.midDepth);
      line.x(3).e(f.english ? s.averageLoad / 1000 : s.averageLoad, 10, 3);
      line.x(3).e(s.movement, 10, 3);
      plot.line(line.view());
    }
}

Lines loadSettlementHeadLines(const TransferFrame& f) {
  const char* force = f.english ? "KIP" : "KN.";
  const char* move = f.english ? "IN." : "M. ";
  return {"", "", "", X(22) + "LOAD VERSUS SETTLEMENT CURVE", X(22) + repeat("*", 28), "", "", "",
          X(8) + "TOP  LOAD     TOP MOVEMENT       TIP  LOAD " + X(5) + "TIP MOVEMENT",
          X(11) + force + X(13) + move + X(14) + force + X(12) + move};
}

Lines loadSettlementRows(const LoadSettlement& result, const TransferFrame& f) {
  const double scale = f.english ? 1000 : 1;
  Lines lines;
  fields::FieldLine line;
  for (const SettlementPoint& p : result.points) {
    line.clear();
    line.e(p.topLoad / scale, 17, 4).e(p.topMovement, 16, 4).e(p.tipLoad / scale, 16, 4).e(p.tipMovement, 16, 4);
    lines.push_back(line.view());
  }
  return lines;
}

Lines verificationHeadLines(const TransferFrame& f) {
  Lines lines = box("* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
                    "* (t-z) CURVES FOR VERIFICATION                 *");
  lines.append(tzHeadLines(f));
  return lines;
}

std::string verificationPlotCount(const std::vector<VerificationCurve>& curves) {
  long long valid = 0;
  for (const VerificationCurve& v : curves) valid += v.valid ? 1 : 0;
  return " " + std::to_string(valid);
}

void writeVerificationCurves(const std::vector<VerificationCurve>& curves, LineSink& report, LineSink& plot) {
  BothSinks both(report, plot);
  fields::FieldLine line;
  MovementColumn movements;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const VerificationCurve& v = curves[i];
    curveHeadLine(line, static_cast<long long>(i + 1), v.depth);
    if (!v.valid) {
      report.line(line.view());
      report.line(X(15) + "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE");
      continue;
    }
    both.line(line.view());
    writeCurvePoints(both, line, movements, v.curve);
  }
}

}  // namespace torva::engine
