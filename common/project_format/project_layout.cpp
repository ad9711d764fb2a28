// The project data file and CPT data file read record by record, one line a record, with every check
// that makes a file refused.
#include "project_format/project_layout.h"

#include <cmath>
#include <string_view>

#include "project_format/format_limits.h"

namespace torva::project_format {

namespace {

// The soil codes as the file writes them; readSoilType refuses any other number.
constexpr int kSand = 1;
constexpr int kClay = 2;
constexpr int kSilt = 3;

// A count or a code read from the file, refused unless it lies in [low, high].
int readInRange(RecordReader& in, Item item, int low, int high) {
  const int value = in.readInt(item);
  // Both bounds are inclusive: readInRange(in, item, 0, 2) takes 0, 1 and 2.
  if (value < low || value > high)
    in.fail(item, std::to_string(value) + " is outside the range " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

// A flag: 0 or 1.
int readFlag(RecordReader& in, Item item) { return readInRange(in, item, 0, 1); }

// A place the layout fills with a literal 0 ("0.0" or "0"): whatever stands there is read, and must be 0,
// since no reader has anywhere to keep it.
void readPlaceholder(RecordReader& in, Item item, const char* soil) {
  const double value = in.readReal(item);
  // The check compares values, not text, so "0.0", "-0" and "0e5" all pass and "0.001" is refused.
  if (value != 0) in.fail(item, "must be 0 for " + std::string(soil) + ", which has no such value, found " + shownNumber(value));
}

// Any type other than 1 or 2 gets the silt name.
const char* soilName(int type) { return type == kSand ? "a sand" : type == kClay ? "a clay" : "a silt"; }

int readSoilType(RecordReader& in, int i) {
  const Item item("soil type of profile point", i);
  const int type = in.readInt(item);
  if (type < kSand || type > kSilt)
    in.fail(item, "must be 1 (sand), 2 (clay) or 3 (silt), found " + std::to_string(type));
  return type;
}

// The point line and the property line of profile point i (from 1).
LayerPoint readLayerPoint(RecordReader& in, const ProjectRecord& r, int i) {
  LayerPoint p;
  const int generation = r.generation;
  in.startRecord();
  const Item depthItem("depth of profile point", i);
  p.depth = in.readReal(depthItem);
  // The line of the point's first record, kept with the point.
  p.line = in.line();
  // A layer's top is the bottom of the layer above; the first layer's top is the ground surface.
  if (i == 1 && p.depth != 0) in.fail(depthItem, shownNumber(p.depth) + " must be 0, the ground surface");
  if (i > 1 && i % 2 == 1 && p.depth != r.points.back().depth)
    in.fail(depthItem, shownNumber(p.depth) + " must be the bottom of the layer above, " + shownNumber(r.points.back().depth));
  p.soilType = readSoilType(in, i);
  // A layer's bottom point must carry the soil type of its top.
  if (i % 2 == 0 && p.soilType != r.points.back().soilType)
    in.fail(Item("soil type of profile point", i), "must be that of the layer's top, " +
                                                       std::to_string(r.points.back().soilType) + ", found " +
                                                       std::to_string(p.soilType));
  const char* soil = soilName(p.soilType);
  const Item k("earth pressure coefficient of profile point", i);
  const Item weight("effective unit weight of profile point", i);
  const Item phi("friction angle of profile point", i);
  const Item nq("bearing capacity factor of profile point", i);
  // Every column is read even where its value is thrown away, so the values after it stay in their
  // places. Sand reads K, phi and Nq; silt reads K and phi with Nq a 0; clay has all three as 0s.
  if (p.soilType == kClay) readPlaceholder(in, k, soil); else p.earthPressureK = in.readReal(k);
  p.unitWeight = in.readReal(weight);
  if (p.soilType == kClay) readPlaceholder(in, phi, soil); else p.frictionAngle = in.readReal(phi);
  if (p.soilType == kSand) p.bearingFactorNq = in.readReal(nq); else readPlaceholder(in, nq, soil);

  in.startRecord();
  p.maxSideFriction = in.readReal(Item("maximum unit side friction of profile point", i));
  p.maxEndBearing = in.readReal(Item("maximum unit end bearing of profile point", i));
  const Item su("undrained shear strength of profile point", i);
  const Item remolded("remolded shear strength or blow count of profile point", i);
  const Item ysr("yield stress ratio of profile point", i);
  const Item pi("plasticity index of profile point", i);
  const Item qc("cone resistance of profile point", i);
  const Item userSide("user unit side friction of profile point", i);
  const Item userEnd("user unit end bearing of profile point", i);
  // On the property line, su belongs to clay and silt. In the place after it, a clay has a
  // remolded strength (a real) and sand or silt a blow count (an integer). YSR and PI are clay's
  // alone, and the cone and user values belong to sand and clay.
  if (p.soilType == kSand) readPlaceholder(in, su, soil); else p.su = in.readReal(su);
  if (p.soilType == kClay) p.remoldedSu = in.readReal(remolded); else p.blowCount = in.readInt(remolded);
  if (p.soilType == kClay) p.ysr = in.readReal(ysr); else readPlaceholder(in, ysr, soil);
  if (p.soilType == kClay) p.plasticityIndex = in.readReal(pi); else readPlaceholder(in, pi, soil);
  if (p.soilType == kSilt) {
    readPlaceholder(in, qc, soil);
    readPlaceholder(in, userSide, soil);
    readPlaceholder(in, userEnd, soil);
  } else {
    p.qc = in.readReal(qc);
    p.userSideFriction = in.readReal(userSide);
    p.userEndBearing = in.readReal(userEnd);
  }
  // The two LRFD factors stand on the line only where hasFactors holds for this generation and
  // soil.
  if (hasFactors(generation, p.soilType)) {
    p.sideFactor = in.readReal(Item("LRFD factor on side friction of profile point", i));
    p.endFactor = in.readReal(Item("LRFD factor on end bearing of profile point", i));
  }
  // The comparison runs at the bottom point, so the top's values, kept by r.points.back(), are the
  // ones a bottom must match.
  if (i % 2 == 0) {
    // The layer's limits and factors stand on both its points, and the front end keeps one of each.
    const LayerPoint& top = r.points.back();
    const auto same = [&](const char* name, double value, double topValue) {
      if (value != topValue)
        in.fail(Item(name, i), "must be that of the layer's top, " + shownNumber(topValue) + ", found " + shownNumber(value));
    };
    same("maximum unit side friction of profile point", p.maxSideFriction, top.maxSideFriction);
    same("maximum unit end bearing of profile point", p.maxEndBearing, top.maxEndBearing);
    same("LRFD factor on side friction of profile point", p.sideFactor, top.sideFactor);
    same("LRFD factor on end bearing of profile point", p.endFactor, top.endFactor);
  }
  // Only generation 1 has the adhesion method: 0 to 4 for a clay, a 0 otherwise.
  if (generation == 1) {
    const Item adhesion("adhesion method of profile point", i);
    if (p.soilType == kClay) p.adhesionMethod = readInRange(in, adhesion, 0, 4); else readPlaceholder(in, adhesion, soil);
  }
  return p;
}

void readLayerPoints(RecordReader& in, ProjectRecord& r) {
  // pointCount was bounded to 2..80 by the control record, so the reserve is small.
  r.points.reserve(static_cast<std::size_t>(r.pointCount));
  // Points go in from 1 in file order, since each point checks itself against r.points.back() and
  // the pairing rules count from 1.
  for (int i = 1; i <= r.pointCount; ++i) r.points.push_back(readLayerPoint(in, r, i));
  // reached names the last record stored whole, as each step here and in readTail sets it.
  r.reached = Record::LayerPoints;
}

void readTail(RecordReader& in, ProjectRecord& r) {
  in.startRecord();
  r.extraTzCurves = readFlag(in, "extra t-z curve flag");
  // The count line and one line per depth follow only when the flag is 1; with 0 the next line is
  // the loading record.
  if (r.extraTzCurves == 1) {
    in.startRecord();
    const int count = readInRange(in, "extra t-z depth count", 0, kMaxExtraDepths);
    r.extraDepths.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
      in.startRecord();
      r.extraDepths.push_back(in.readReal(Item("extra t-z depth", i)));
    }
  }
  r.reached = Record::ExtraTzDepths;

  in.startRecord();
  const int direction = readFlag(in, "loading direction");
  r.tensionFactor = in.readReal("tension reduction factor");
  // Stored only after the factor was read, so a refused factor leaves the direction unset as well.
  r.loadDirection = direction;
  r.reached = Record::Loading;

  in.startRecord();
  const int clay = readFlag(in, "clay condition");
  r.plugCondition = readInRange(in, "plug condition", 0, 2);
  r.clayCondition = clay;
  r.reached = Record::ClayAndPlug;

  in.startRecord();
  const int rows = readInRange(in, "cross-section row count", 0, kMaxSectionRows);
  // The default follows what is known: two or more rows give 2, otherwise a nonzero constant area
  // from the profile record gives 1, else 0. With 0 rows and an area of 0.5, the mode is 1. A
  // value written on the line replaces it.
  int areaMode = rows >= 2 ? 2 : r.sectionArea != 0 ? 1 : 0;
  if (in.moreOnLine()) areaMode = readInRange(in, "area mode", 0, 2);
  std::vector<SectionRow> sections;
  // A count of 1 is kept as the count, but no row line is read for it.
  if (rows > 1) {
    sections.reserve(static_cast<std::size_t>(rows));
    for (int i = 1; i <= rows; ++i) {
      in.startRecord();
      SectionRow row;
      row.distanceFromHead = in.readReal(Item("distance from pile head of section row", i));
      row.area = in.readReal(Item("area of section row", i));
      sections.push_back(row);
    }
  }
  r.sectionRowCount = rows;
  r.areaMode = areaMode;
  r.sections = std::move(sections);
  r.reached = Record::Sections;

  // Only generations 1 and 2 hold the critical depth line; generation 3 ends after the sections,
  // yet reached still becomes CriticalDepth below.
  if (r.generation <= 2) {
    in.startRecord();
    const int option = readInRange(in, "critical depth option", 0, 2);
    r.criticalDepth = in.readReal("user critical depth");
    r.criticalDepthOption = option;
  }
  in.finish();
  r.reached = Record::CriticalDepth;
}

}  // namespace

// Each record's values are read into locals and kept only once the whole record was read, so that a
// record refused half-way leaves nothing of itself behind.
void readProjectRecord(RecordReader& in, int generation, ProjectRecord& r) {
  // Any generation other than 1 or 2 is read as 3: a 0 or a 7 gives the newest layout.
  r.generation = generation == 1 || generation == 2 ? generation : 3;
  const bool g12 = r.generation <= 2;
  r.title = in.readLine("title line");
  r.reached = Record::Title;
  r.designer = in.readLine("designer line");
  r.reached = Record::Designer;
  r.jobNumber = in.readLine("job number line");
  r.reached = Record::JobNumber;

  {
    in.startRecord();
    const int units = in.readInt("unit system");
    if (units != 1 && units != 2) in.fail("unit system", "must be 1 (English) or 2 (S.I.), found " + std::to_string(units));
    const int printInterval = in.readInt("print interval");
    if (printInterval > kMaxPrintInterval)
      in.fail("print interval", std::to_string(printInterval) + " is outside the range 1 to " + std::to_string(kMaxPrintInterval));
    // Two points to a layer make the count even, so 2 to 80 points give 1 to 40 layers.
    const int count = readInRange(in, "soil profile point count", 2, kMaxProfilePoints);
    if (count % 2 != 0) in.fail("soil profile point count", std::to_string(count) + " is odd; a soil layer has two points");
    // Older files end the line here: an open-ended pile.
    const int closedEnd = in.moreOnLine() ? readFlag(in, "closed-end flag") : 0;
    r.units = units;
    r.printInterval = printInterval;
    r.pointCount = count;
    r.closedEnd = closedEnd;
    r.reached = Record::Control;
  }
  {
    in.startRecord();
    const double perimeter = in.readReal("perimeter");
    // Taken after the perimeter is read, so geometryLine is the line of this record.
    const int line = in.line();
    const double tipArea = in.readReal("tip area");
    const double outside = in.readReal("outside diameter");
    const double inside = in.readReal("inside diameter");
    const double modulus = in.readReal("modulus of elasticity");
    const double total = in.readReal("total pile length");
    // Generation 3 has no stick-up value and stores 0.
    const double stickup = g12 ? in.readReal("stick-up length") : 0;
    r.geometryLine = line;
    r.perimeter = perimeter;
    r.tipArea = tipArea;
    r.outsideDiameter = outside;
    r.insideDiameter = inside;
    r.modulus = modulus;
    r.totalLength = total;
    r.stickupLength = stickup;
    r.reached = Record::PileGeometry;
  }
  {
    in.startRecord();
    const double length = in.readReal("enhanced end section length");
    r.endSectionDiameter = in.readReal("enhanced end section inside diameter");
    r.endSectionLength = length;
    r.reached = Record::EndSection;
  }
  {
    in.startRecord();
    const double zeroFriction = in.readReal("zero-friction length");
    const int line = in.line();
    const double increment = in.readReal("computation increment");
    const int pileType = in.readInt("pile type");
    if (pileType < 1 || pileType > 7) in.fail("pile type", "must be 1 to 7, found " + std::to_string(pileType));
    const double taper = in.readReal("taper angle");
    const int design = in.readInt("design method");
    if (design < 1 || design > kMethodCount) in.fail("design method", "must be 1 to 9, found " + std::to_string(design));
    const int cone = readFlag(in, "cone-method switch");
    // Generation 3 has no resistance option and stores 0.
    const int reduced = g12 ? readFlag(in, "resistance option") : 0;
    r.optionsLine = line;
    r.zeroFrictionLength = zeroFriction;
    r.increment = increment;
    r.pileType = pileType;
    r.taperAngle = taper;
    r.designMethod = design;
    r.coneSwitch = cone;
    r.reducedResistance = reduced;
    r.reached = Record::Options;
  }
  // Generation 3 has no selection line; methodSelected is left as it was, but reached moves on
  // regardless.
  if (g12) {
    in.startRecord();
    std::array<int, kMethodCount> flags{};
    // Flags go in as method k at index k - 1, one flag per method, kMethodCount in all.
    for (int k = 1; k <= kMethodCount; ++k) flags[static_cast<std::size_t>(k - 1)] = readFlag(in, Item("selection flag of method", k));
    r.methodSelected = flags;
  }
  r.reached = Record::MethodSelection;
  {
    in.startRecord();
    const double bottom = in.readReal("bottom depth of the last soil layer");
    // This area decides the default area mode in readTail, so this record must be read before the
    // tail.
    r.sectionArea = in.readReal("constant cross-section area");
    r.profileBottom = bottom;
    r.reached = Record::Profile;
  }
  // The layer points need pointCount from the control record and are read straight after the
  // profile record.
  readLayerPoints(in, r);
  readTail(in, r);
}

void readCptRecord(RecordReader& in, CptFileRecord& record) {
  in.startRecord();
  record.unitFlag = in.readInt("CPT unit flag");
  // Up to 10001 points, each on a line of its own holding depth then cone resistance.
  const int count = readInRange(in, "CPT point count", 0, kMaxCptPoints);
  record.points.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    in.startRecord();
    CptPoint point;
    point.depth = in.readReal(Item("depth of CPT point", i));
    point.line = in.line();
    point.qc = in.readReal(Item("cone resistance of CPT point", i));
    record.points.push_back(point);
  }
  in.startRecord();
  // The settings line may be missing; the record then ends here, with hasSettings left as it was.
  if (in.atEnd()) return;
  // The record settings, which only the front end uses.
  CptRecordSettings s;
  in.readKeyword("record settings", "RECORD");
  s.dataLines = in.readInt("data line count of the record settings");
  s.headerLines = in.readInt("header line count of the record settings");
  s.columns = in.readInt("column count of the record settings");
  s.stressFactor = in.readReal("stress factor Ua of the record settings");
  // Written as !(… <= …) so that a NaN, for which every comparison is false, fails as well.
  if (!(std::fabs(s.stressFactor) <= kMaxCptStressFactor))
    in.fail("stress factor Ua of the record settings", shownNumber(s.stressFactor) + " is beyond 1E100 in magnitude");
  // The unit system is optional on the settings line; without it s.units keeps its default.
  if (in.moreOnLine()) {
    s.units = in.readInt("unit system of the record settings");
    if (s.units != 1 && s.units != 2)
      in.fail("unit system of the record settings", "must be 1 (English) or 2 (S.I.), found " + std::to_string(s.units));
  }
  s.sourceFile = in.readLine("record file name");
  in.finish();
  // The settings are stored only once the file name line and the closing check have passed.
  record.settings = std::move(s);
  record.hasSettings = true;
}

}  // namespace torva::project_format
