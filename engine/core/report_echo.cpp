#include "core/report_echo.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/angles.h"
#include "core/applied_limits.h"
#include "core/fixed_format.h"
#include "core/lambda_method.h"
#include "core/usace_method.h"

namespace torva::engine {

using fields::A;
using fields::E;
using fields::F;
using fields::repeat;
using fields::X;

namespace {

// A perimeter above this marks a non-circular section, as when the input is read.
constexpr double kTinyPerimeter = 0.0000000001;

// The embedded length and the enhanced end section length count as equal within this (ft | m). The
// reader makes a missing end section 0.0000001 shorter than the pile, which must count as equal.
constexpr double kSameLength = 0.000001;

// User-specified unit resistances and cone resistances are held as read: lb/ft² in English units,
// printed in kips/ft².
double inStressUnit(double asRead, UnitSystem units) { return units == UnitSystem::English ? asRead / 1000.0 : asRead; }

// Every line of the echo starts with ten blanks (10X).
constexpr int kIndentWidth = 10;
const std::string kIndent = X(kIndentWidth);

std::string label3(std::string_view label) { return A(label, 3); }

// 10X,"text",F10.2,1X,A3: one value of the pile data with its unit.
std::string valueLine(std::string_view text, double value, std::string_view label) {
  return kIndent + std::string(text) + F(value, 10, 2) + X(1) + label3(label);
}

std::string methodLine(std::span<const MethodEntry> methods, MethodNumber method) {
  for (const MethodEntry& m : methods)
    if (m.number == method) return kIndent + m.echoName;
  return kIndent;
}

// Square, rectangular and H sections are given by perimeter and tip area instead of diameters.
bool isNonCircular(const RunInput& in) {
  return in.pileType == PileType::HPile || (in.pileType == PileType::PrecastConcrete && in.perimeter > kTinyPerimeter);
}

// Pipe piles and circular precast piles have a wall, hence an inside diameter.
bool hasWall(const RunInput& in) { return in.pileType == PileType::SteelPipe || in.pileType == PileType::PrecastConcrete; }

std::string pileEndLine(const RunInput& in) {
  return kIndent + (in.closedEnd ? "- Close-Ended Pile" : "- Open-Ended Pile");
}

Lines headingLines() {
  const std::string stars = kIndent + repeat("*", 21);
  return {"", "", "", "1", stars, kIndent + "* INPUT INFORMATION *", stars};
}

Lines titleLines(const RunInput& in) {
  return {"", "", "", kIndent + A(in.title, 70), "", kIndent + "DESIGNER   : " + A(in.designer, 60), "",
          kIndent + "JOB NUMBER : " + A(in.jobNumber, 60)};
}

// The method whose unit resistances shape the t-z curves, and whether they are reduced.
Lines designMethodLines(const RunInput& in, std::span<const MethodEntry> methods) {
  Lines lines = {"", "", kIndent + "METHOD FOR UNIT LOAD TRANSFERS : ", "", methodLine(methods, in.designMethod)};
  if (in.reducedResistance)
    lines.push_back(kIndent + "  Reduced Unit Side Friction and " + "Unit Side Resistance are used.");
  else
    lines.push_back(kIndent + "  Unfactored Unit Side Friction and " + "Unit Side Resistance are used.");
  return lines;
}

// How the USACE method limits the effective stress in sand.
Lines criticalDepthLines(const RunInput& in, const UnitLabels& labels) {
  Lines lines = {kIndent + "  # Critical Depth Method for Sand:"};
  switch (in.criticalDepthOption) {
    case CriticalDepthOption::ByDensity:
      lines.push_back(kIndent + "    10 to 20 Pile Diameter based on the Density");
      break;
    case CriticalDepthOption::AtStress:
      lines.push_back(kIndent + "    At Effective Stress Reaching 3,500 psf (167.6 kPa)");
      break;
    case CriticalDepthOption::UserDepth:
      lines.push_back(valueLine("    At User-Specified Critical Depth =", in.criticalDepth, labels.length));
      break;
  }
  return lines;
}

Lines capacityMethodLines(const RunInput& in, const UnitLabels& labels, std::span<const MethodEntry> methods) {
  Lines lines = {"", "", "", kIndent + "COMPUTATION METHOD(S) FOR PILE CAPACITY : ", ""};
  for (int k = 1; k <= kMethodCount; ++k) {
    const auto method = static_cast<MethodNumber>(k);
    if (!in.selected[method]) continue;
    lines.push_back(methodLine(methods, method));
    if (method == MethodNumber::USACE) lines.append(criticalDepthLines(in, labels));
    if (method == MethodNumber::ICP)
      lines.push_back(kIndent + (in.drainedClay ? "  # Use Drained Condition for Clay"
                                                        : "  # Use Undrained Condition for Clay"));
  }
  return lines;
}

Lines loadingLines(const RunInput& in) {
  const bool tension = in.tension;
  Lines lines = {"", "", kIndent + "TYPE OF LOADING : ", kIndent + (tension ? "- TENSION  " : "- COMPRESSION  ")};
  if (tension) {
    lines.push_back(kIndent + "  REDUCTION FACTOR FOR TENSION LOADING =" + F(in.tensionFactor, 10, 2));
    lines.push_back(kIndent + "  (MULTIPLIES THE SKIN FRICTION OF THE FHWA, USACE, LAMBDA 2 AND API METHODS");
    lines.push_back(kIndent + "   AFTER THEIR LIMITS, AND THE USER-SPECIFIED UNIT SIDE FRICTION; THE CONE");
    lines.push_back(kIndent + "   METHODS USE THEIR OWN UPLIFT RULES)");
  }
  return lines;
}

Lines pileTypeLines(const RunInput& in) {
  Lines lines = {"", "", kIndent + "PILE TYPE : ", ""};
  switch (in.pileType) {
    case PileType::SteelPipe:
      lines.push_back(kIndent + "Steel pipe pile or " + "non-tapered portion of monotube pile");
      lines.push_back(pileEndLine(in));
      break;
    case PileType::Timber: lines.push_back(kIndent + "Timber pile"); break;
    case PileType::PrecastConcrete:
      if (isNonCircular(in)) {
        lines.push_back(kIndent + "Precast concrete pile " + "(Square/Rectangular/Orthogonal)");
      } else {
        lines.push_back(kIndent + "Precast concrete pile (Circular/Tubular)");
        lines.push_back(pileEndLine(in));
      }
      break;
    case PileType::RaymondStepTaper: lines.push_back(kIndent + "Raymond step-taper pile"); break;
    case PileType::RaymondUniformTaper: lines.push_back(kIndent + "Raymond Uniform taper pile"); break;
    case PileType::HPile: lines.push_back(kIndent + "H-Pile/Steel Pile"); break;
    case PileType::TaperedMonotube: lines.push_back(kIndent + "Tapered portion of Monotube pile"); break;
  }
  // The taper angle only matters to the API method, which raises the side friction of a tapered pile.
  const bool tapered = in.pileType == PileType::Timber || in.pileType == PileType::RaymondStepTaper || in.pileType == PileType::RaymondUniformTaper || in.pileType == PileType::TaperedMonotube;
  if (tapered && in.selected[MethodNumber::API] && in.taperAngle > 0)
    lines.push_back(kIndent + "Angle of taper for a tapered pile  (degrees) =" + F(in.taperAngle, 10, 2));
  return lines;
}

// Cross-section area of the pile for the stiffness echo (in² | m²), from the section as read: the tip
// area of a non-circular section, the wall ring of a pipe or circular precast pile (π/4 (OD² − ID²)),
// the full circle of the others (π/4 OD²). Diameters are in mm in S.I. units, hence the 10⁶.
double sectionArea(const RunInput& in) {
  if (in.areaMode == AreaMode::Constant) return in.constantArea;
  if (isNonCircular(in)) return in.tipAreaAsRead;
  const double od = in.outsideDiameterAsRead;
  const double id = in.insideDiameterAsRead;
  double area = hasWall(in) ? kPiFiveFigures * 0.25 * (od * od - id * id) : kPiFiveFigures * 0.25 * (od * od);
  if (in.units == UnitSystem::SI) area /= 1000000.0;
  return area;
}

Lines stiffnessLines(const RunInput& in, const UnitLabels& labels) {
  Lines lines = {"", "", kIndent + "DATA FOR AXIAL STIFFNESS : ", "",
                 kIndent + "- MODULUS OF ELASTICITY     =" + E(in.modulus, 10, 3) + X(1) + label3(labels.modulus)};
  if (in.areaMode == AreaMode::Table) {
    lines.push_back(kIndent + "- CROSS SECTION AREA ALONG DEPTH");
    lines.push_back(kIndent + " DEPTH," + label3(labels.length) + X(10) + " AREA," + label3(labels.area));
    fields::FieldLine line;
    for (const SectionRow& row : in.sections) {
      line.clear();
      lines.push_back(line.x(kIndentWidth).f(row.distanceFromHead, 10, 2).x(10).f(row.area, 10, 2).view());
    }
  } else {
    lines.push_back(valueLine("- CROSS SECTION AREA        =", sectionArea(in), labels.area));
  }
  return lines;
}

// Total length, stick-up, zero-friction length and computation increment, common to every section.
Lines lengthLines(const RunInput& in, const UnitLabels& labels) {
  return {valueLine("- TOTAL PILE LENGTH, TL     =", in.totalLength, labels.length),
          valueLine("- PILE STICKUP LENGTH, PSL  =", in.stickupLength, labels.length),
          valueLine("- ZERO FRICTION LENGTH, ZFL =", in.zeroFrictionLength, labels.length)};
}

Lines incrementLines(const RunInput& in, const UnitLabels& labels) {
  return {kIndent + "- INCREMENT OF PILE LENGTH",
          valueLine("  USED IN COMPUTATION       =", in.increment, labels.length)};
}

Lines plugConditionLines(const RunInput& in) {
  Lines lines = {"", "", kIndent + "PLUGGED/UNPLUGGED CONDITIONS : "};
  switch (in.plugCondition) {
    case PlugCondition::Computed: lines.push_back(kIndent + "Internal Pile Plug Calculated by Program"); break;
    case PlugCondition::Plugged: lines.push_back(kIndent + "Plugged for open-ended pile"); break;
    case PlugCondition::Unplugged: lines.push_back(kIndent + "Unplugged for open-ended pile"); break;
  }
  return lines;
}

Lines pilePropertyLines(const RunInput& in, const UnitLabels& labels) {
  if (isNonCircular(in)) {
    Lines lines = {"", "", kIndent + "NONCIRCULAR PILE PROPERTIES : ", ""};
    lines.append(lengthLines(in, labels));
    lines.push_back(valueLine("- PERIMETER OF PILE         =", in.perimeter, labels.diameter));
    lines.push_back(valueLine("- TIP AREA OF PILE          =", in.tipAreaAsRead, labels.area));
    lines.append(incrementLines(in, labels));
    return lines;
  }

  Lines lines = {"", "", kIndent + "CIRCULAR PILE PROPERTIES : ", "",
                 valueLine("- OUTSIDE DIAMETER, OD      =", in.outsideDiameterAsRead, labels.diameter)};
  if (hasWall(in))
    lines.push_back(valueLine("- INTERNAL DIAMETER, ID     =", in.insideDiameterAsRead, labels.diameter));
  lines.append(lengthLines(in, labels));
  lines.append(incrementLines(in, labels));

  // The enhanced end section and the plug concern the inside of a pipe: always for steel pipe, only
  // when open-ended for precast concrete.
  const bool openInside = in.pileType == PileType::SteelPipe || (in.pileType == PileType::PrecastConcrete && !in.closedEnd);
  if (!openInside) return lines;
  const double embedded = in.embeddedLength();
  if (embedded - in.endSectionLength > kSameLength || in.endSectionLength - embedded > kSameLength) {
    lines.push_back(kIndent + "- LENGTH OF ENHANCED ");
    lines.push_back(valueLine("  END SECTION               =", in.endSectionLength, labels.length));
    lines.push_back(kIndent + "- INTERNAL DIAMETER OF ");
    lines.push_back(valueLine("  ENHANCED END SECTION      =", in.endSectionDiameter, labels.diameter));
  }
  lines.append(plugConditionLines(in));
  return lines;
}

// The soil's name in the four columns of its A4 field.
const char* soilName(SoilType type) {
  switch (type) {
    case SoilType::Sand: return "SAND";
    case SoilType::Clay: return "CLAY";
    case SoilType::Silt: return "SILT";
  }
  return "    ";  // the field stays four columns wide whatever the type
}

// "A", "A AND B", "A, B AND C".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " AND " : ", ") + items[i];
  return text;
}

// Which selected methods take the K of the sand and silt points, and what each takes where K is 0:
// one value serves API RP-2A, USACE and revised Lambda alike.
void earthPressureLines(const RunInput& in, Lines& lines) {
  struct KUser {
    MethodNumber method;
    const char* name;
    double whereNone;
  };
  const KUser users[] = {{MethodNumber::API, "API RP-2A", 0.0},
                         {MethodNumber::USACE, "USACE", usaceDefaultEarthPressure(in.tension)},
                         {MethodNumber::RevisedLambda, "REVISED LAMBDA", kLambdaDefaultEarthPressure}};
  bool granular = false, noneGiven = false;
  for (const SoilProfilePoint& p : in.profile) {
    if (p.soilType == SoilType::Clay) continue;
    granular = true;
    noneGiven = noneGiven || p.earthPressureK == 0;
  }
  std::vector<std::string> takers, defaults;
  for (const KUser& u : users) {
    if (!in.selected[u.method]) continue;
    takers.emplace_back(u.name);
    const std::string value = F(u.whereNone, 5, 2);
    defaults.push_back(std::string(u.name) + " " + value.substr(value.find_first_not_of(' ')));
  }
  if (!granular || takers.empty()) return;
  lines.append({"", kIndent + "* LATERAL EARTH PRESSURE K AS GIVEN IS TAKEN BY " + listed(takers) + "."});
  if (noneGiven) lines.push_back(kIndent + "  WHERE K IS 0: " + listed(defaults) + ".");
}

// The soil profile: depth, soil type, K, effective unit weight, friction angle and Nq of each point.
// This and the other tables of the profile points go into `lines` directly, each row built in place
// (a FieldLine): with the largest profiles they are most of the echo.
void soilProfileLines(const RunInput& in, const UnitLabels& labels, Lines& lines) {
  lines.append({"",
                "",
                "",
                kIndent + "SOIL INFORMATIONS :",
                "",
                kIndent + X(53),
                "",
                kIndent + "                  LATERAL    EFFECTIVE    FRICTION   BEARING",
                kIndent + "          SOIL    EARTH      UNIT         ANGLE      CAPACITY",
                kIndent + " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR",
                kIndent + X(2) + label3(labels.length) + X(24) + A(labels.unitWeight, 5)});
  fields::FieldLine line;
  for (const SoilProfilePoint& p : in.profile) {
    line.clear();
    line.x(kIndentWidth).f(p.depth, 7, 2).x(3).text(soilName(p.soilType)).f(p.earthPressureK, 10, 2);
    lines.push_back(line.f(p.unitWeight, 13, 2).f(p.frictionAngle, 13, 2).f(p.bearingFactorNq, 10, 2).view());
  }
  earthPressureLines(in, lines);
}

// Maximum unit resistances (an asterisk marks "no limit"), strengths, column 11 (blow count of sand,
// yield stress ratio of clay) and the user-specified unit resistances.
void strengthLines(const RunInput& in, const UnitLabels& labels, Lines& lines) {
  const std::string s = label3(labels.stress);
  lines.append({"",
                "",
                "",
                kIndent + "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ",
                kIndent + "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  " + "UNIT END",
                kIndent + "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   B" + "EARING",
                kIndent + X(2) + s + X(7) + s + X(8) + s + X(7) + s + X(15) + s + X(7) + s});
  bool anyUnlimited = false;
  fields::FieldLine line;
  for (const SoilProfilePoint& p : in.profile) {
    anyUnlimited = anyUnlimited || p.sideFrictionUnlimited || p.endBearingUnlimited;
    line.clear();
    line.x(kIndentWidth).e(p.maxSideFriction, 8, 2).text(p.sideFrictionUnlimited ? "*" : " ");
    line.e(p.maxEndBearing, 9, 2).text(p.endBearingUnlimited ? "*" : " ");
    line.f(p.su, 11, 2).f(p.suRemolded, 10, 2).f(p.ysrOrBlowCount, 7, 2);
    line.f(inStressUnit(p.userSideFriction, in.units), 11, 2).f(inStressUnit(p.userEndBearing, in.units), 10, 2);
    lines.push_back(line.view());
  }
  if (anyUnlimited)
    lines.append({"", kIndent + "* NO MAXIMUM UNIT FRICTION OR UNIT BEARING GIVEN (0): HELD",
                   kIndent + "  AS 0.10E+08. A METHOD MAY STILL APPLY A LIMIT OF ITS OWN:",
                   kIndent + "  SEE THE LIMITS APPLIED BELOW."});
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Which limit bounds the unit side friction and the unit end bearing of each layer (a pair of profile
// points) in each selected method, the methods that apply the same limits on one row, then what each
// limit named means.
void appliedLimitLines(const RunInput& in, const UnitLabels& labels, std::span<const MethodEntry> methods,
                       Lines& lines) {
  std::vector<MethodNumber> selected;
  for (int k = 1; k <= kMethodCount; ++k)
    if (in.selected[static_cast<MethodNumber>(k)]) selected.push_back(static_cast<MethodNumber>(k));
  const auto name = [&](MethodNumber method) -> std::string {
    for (const MethodEntry& m : methods)
      if (m.number == method) return m.shortName;
    return "";
  };
  const auto groupsAt = [&](const SoilProfilePoint& p) {
    return limitGroups(selected, p.soilType == SoilType::Sand, p.maxSideFriction, p.maxEndBearing);
  };
  lines.append({"", "", "", kIndent + "LIMITS APPLIED TO THE UNIT RESISTANCES, BY LAYER AND METHOD", "",
                kIndent + "LAYER  SOIL     TOP  BOTTOM  UNIT SIDE FRICTION  UNIT END BEARING    METHODS",
                kIndent + X(16) + label3(labels.length) + X(5) + label3(labels.length)});
  std::array<bool, 5> used{};
  bool apiRequest = false;
  // One layer's rows: the first names the layer, the others only the limits and their methods.
  const auto layerRows = [&](int layer, const SoilProfilePoint& top, const SoilProfilePoint& bottom) {
    fields::FieldLine line;
    bool first = true;
    for (const LimitGroup& group : groupsAt(top)) {
      std::string names;
      for (const MethodNumber m : group.methods) names += (names.empty() ? "" : ", ") + name(m);
      if (group.methods.size() == selected.size() && selected.size() > 1) names = upperCase(kAllSelectedMethods);
      line.clear();
      if (first) line.x(kIndentWidth).i(layer, 5).x(2).text(soilName(top.soilType)).f(top.depth, 8, 2).f(bottom.depth, 8, 2);
      else line.x(kIndentWidth + 27);
      line.x(2).text(A(upperCase(limitSourceName(group.limits.sideFriction)), 20));
      line.text(A(upperCase(limitSourceName(group.limits.endBearing)), 20)).text(names);
      lines.push_back(line.view());
      used[static_cast<std::size_t>(group.limits.sideFriction)] = true;
      used[static_cast<std::size_t>(group.limits.endBearing)] = true;
      first = false;
    }
    apiRequest = apiRequest || top.maxSideFriction == kUseApiSideLimit;
  };
  const std::vector<SoilProfilePoint>& points = in.profile;
  for (std::size_t i = 0; i < points.size(); i += 2) {
    const int layer = static_cast<int>(i / 2) + 1;
    const SoilProfilePoint& top = points[i];
    const SoilProfilePoint& bottom = i + 1 < points.size() ? points[i + 1] : top;
    // The front end gives both points of a layer the layer's maxima; a file whose points differ gets
    // a row set for each point.
    if (groupsAt(bottom) == groupsAt(top)) {
      layerRows(layer, top, bottom);
    } else {
      layerRows(layer, top, top);
      layerRows(layer, bottom, bottom);
    }
  }
  lines.push_back("");
  for (std::size_t s = 0; s < used.size(); ++s) {
    if (!used[s]) continue;
    const auto source = static_cast<LimitSource>(s);
    lines.push_back(kIndent + A(upperCase(limitSourceName(source)), 20) + ": " + upperCase(limitSourceMeaning(source)));
  }
  if (apiRequest)
    lines.append({kIndent + "A MAXIMUM UNIT FRICTION OF 9999 " + std::string(labels.stress) +
                      " ASKS THE API METHOD FOR ITS TABLE IN SAND;",
                  kIndent + "ELSEWHERE A METHOD THAT LIMITS THE SHAFT TAKES IT AS A MAXIMUM OF 9999."});
}

// The LRFD factors on unit side friction and unit end bearing of each profile point.
void lrfdLines(const RunInput& in, const UnitLabels& labels, Lines& lines) {
  lines.append({"", "", "", kIndent + "         LRFD FACTOR  LRFD FACTOR    ",
                kIndent + "          ON UNIT      ON UNIT       ", kIndent + " DEPTH    FRICTION     BEARING   ",
                kIndent + X(2) + label3(labels.length)});
  fields::FieldLine line;
  for (const SoilProfilePoint& p : in.profile) {
    line.clear();
    lines.push_back(line.x(kIndentWidth).f(p.depth, 7, 2).x(1).f(p.sideFactor, 8, 3).x(4).f(p.endFactor, 8, 3).view());
  }
}

// Plasticity index, yield stress ratio and cone resistance used by the cone methods.
void coneDataLines(const RunInput& in, const UnitLabels& labels, Lines& lines) {
  lines.append({"",
                "",
                kIndent + X(53),
                "",
                kIndent + "        PLASTIC    YIELD      Qc                             ",
                kIndent + "         INDEX    STRESS     FROM                            ",
                kIndent + " DEPTH     PI      RATIO     CPT                             ",
                kIndent + X(2) + label3(labels.length) + X(6) + "%" + X(17) + label3(labels.stress)});
  fields::FieldLine line;
  for (const SoilProfilePoint& p : in.profile) {
    line.clear();
    line.x(kIndentWidth).f(p.depth, 7, 2).x(1).f(p.plasticityIndex, 6, 2).x(3).f(p.ysrOrBlowCount, 6, 2).x(3);
    lines.push_back(line.e(inStressUnit(p.qc, in.units), 10, 3).view());
  }
}

}  // namespace

Lines inputEchoLines(const RunInput& input, const UnitLabels& labels, std::span<const MethodEntry> methods) {
  // Room for the whole echo at once: some hundred lines of headings and pile data, and a row of
  // each of the four profile tables per point, none wider than about 100 columns.
  Lines lines;
  lines.reserve(100 + 4 * input.profile.size() + input.sections.size(), 100);
  lines.append(headingLines());
  lines.append(titleLines(input));
  lines.append(designMethodLines(input, methods));
  lines.append(capacityMethodLines(input, labels, methods));
  lines.append(loadingLines(input));
  lines.append(pileTypeLines(input));
  lines.append(stiffnessLines(input, labels));
  lines.append(pilePropertyLines(input, labels));
  soilProfileLines(input, labels, lines);
  strengthLines(input, labels, lines);
  appliedLimitLines(input, labels, methods, lines);
  lrfdLines(input, labels, lines);
  if (input.coneMethods) coneDataLines(input, labels, lines);
  return lines;
}

}  // namespace torva::engine
