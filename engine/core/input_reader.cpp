#include "core/input_reader.h"

#include <cmath>

#include "core/angles.h"
#include "core/limits.h"

namespace torva::engine {

using project_format::ProjectRecord;

namespace {

// Below this a perimeter, a maximum unit resistance or the like counts as zero.
constexpr double kTiny = 0.0000000001;

// Effective unit weights below these are taken as submerged soil (lb/ft³ | kN/m³): 75 lb/ft³, which is
// 75 x 0.0044482216152605 kN / 0.3048³ m³ = 11.78 kN/m³, so that a project and its twin in the other unit
// system find the water table at the same point.
constexpr double kSubmergedWeightEnglish = 75.0;
constexpr double kSubmergedWeightSI = kSubmergedWeightEnglish * 0.0044482216152605 / (0.3048 * 0.3048 * 0.3048);

std::string firstChars(const std::string& line, std::size_t n) { return line.substr(0, std::min(n, line.size())); }

void readControl(const ProjectRecord& r, RunInput& run, std::vector<std::string>& warnings) {
  run.units = static_cast<UnitSystem>(r.units);
  run.printInterval = r.printInterval;
  if (run.printInterval < 1) {
    warnings.push_back(" WARNING - PRINT INTERVAL " + std::to_string(run.printInterval) + " IS LESS THAN 1; 1 IS USED.");
    run.printInterval = 1;
  }
  run.closedEnd = r.closedEnd == 1;
}

// The analysis refuses a project that it cannot compute, although the file is a sound project file (the
// front end opens it, for the user to mend): the message names the line and the value as a reading
// error does.
void readPileGeometry(const ProjectRecord& r, const RecordReader& in, RunInput& run) {
  const auto fail = [&](Item item, const std::string& problem) { in.failAt(r.geometryLine, item, problem); };
  run.perimeter = r.perimeter;
  run.tipAreaAsRead = r.tipArea;
  run.outsideDiameterAsRead = r.outsideDiameter;
  run.insideDiameterAsRead = r.insideDiameter;
  run.modulus = r.modulus;
  // The pile's axial stiffness A E divides the load-settlement and revised Lambda computations.
  if (!(run.modulus > 0)) fail("modulus of elasticity", shownNumber(run.modulus) + " must be greater than 0");
  run.totalLength = r.totalLength;
  run.stickupLength = r.stickupLength;

  run.outsideDiameter = run.outsideDiameterAsRead;
  run.insideDiameter = run.insideDiameterAsRead;
  run.tipArea = run.units == UnitSystem::English ? run.tipAreaAsRead / 144.0 : run.tipAreaAsRead;
  if (run.perimeter > kTiny) {
    // Non-circular section: the circle of equal perimeter stands for it.
    run.insideDiameter = 0;
    run.outsideDiameter = run.perimeter * 1.0 / kPiFiveFigures;
  }
  if (!(run.totalLength - run.stickupLength > 0))
    fail("stick-up length", "must be less than the total pile length, so that the pile is embedded");
  if (!(run.outsideDiameter > 0)) fail("outside diameter", "must be greater than 0");
  if (!(run.insideDiameter < run.outsideDiameter)) fail("inside diameter", "must be less than the outside diameter");
}

void readEndSection(const ProjectRecord& r, RunInput& run) {
  run.endSectionLength = r.endSectionLength;
  run.endSectionDiameter = r.endSectionDiameter;
  if (run.endSectionLength < 0.00001) {
    // No enhanced end section: the whole pile is one, with the pile's own inside diameter.
    run.endSectionDiameter = run.insideDiameter;
    run.endSectionLength = run.totalLength - 0.0000001;
  }
}

void readOptions(const ProjectRecord& r, const RecordReader& in, RunInput& run) {
  run.zeroFrictionLength = r.zeroFrictionLength;
  run.increment = r.increment;
  if (!(run.increment > 0)) in.failAt(r.optionsLine, "computation increment", "must be greater than 0");
  // The pile needs a node at its head and one at its tip at the least.
  if (run.increment > run.embeddedLength() + kDepthTolerance)
    in.failAt(r.optionsLine, "computation increment",
              shownNumber(run.increment) + " is longer than the embedded length of the pile, " + shownNumber(run.embeddedLength()));
  run.pileType = static_cast<PileType>(r.pileType);
  run.taperAngle = r.taperAngle;
  run.designMethod = *methodFromCode(r.designMethod);
  run.coneMethods = r.coneSwitch == 1;
  run.reducedResistance = r.reducedResistance == 1;
  for (int k = 1; k <= kMethodCount; ++k)
    run.selected.set(static_cast<MethodNumber>(k), r.methodSelected[static_cast<std::size_t>(k - 1)] == 1);
  run.profileBottom = r.profileBottom;
  run.constantArea = r.sectionArea;
}

void readProfilePoint(const project_format::LayerPoint& f, const RecordReader& in, RunInput& run, int i) {
  SoilProfilePoint p;
  p.depth = f.depth;
  // The profile runs downwards; two points at one depth bound a layer.
  if (i > 1 && p.depth < run.profile.back().depth)
    in.failAt(f.line, Item("depth of profile point", i),
              shownNumber(p.depth) + " lies above the point before it, at " + shownNumber(run.profile.back().depth));
  p.soilType = static_cast<SoilType>(f.soilType);
  p.earthPressureK = f.earthPressureK;
  p.unitWeight = f.unitWeight;
  p.frictionAngle = f.frictionAngle;
  p.bearingFactorNq = f.bearingFactorNq;
  p.maxSideFriction = f.maxSideFriction;
  p.maxEndBearing = f.maxEndBearing;
  p.su = f.su;
  // A sand's or silt's blow count is carried in the remolded-strength place of the file; a sand's moves
  // to the blow-count place below.
  p.suRemolded = p.soilType == SoilType::Clay ? f.remoldedSu : f.blowCount;
  p.ysrOrBlowCount = f.ysr;
  p.plasticityIndex = f.plasticityIndex;
  p.qc = f.qc;
  p.userSideFriction = f.userSideFriction;
  p.userEndBearing = f.userEndBearing;
  p.sideFactor = f.sideFactor;
  p.endFactor = f.endFactor;
  p.adhesionMethod = f.adhesionMethod;

  if (p.soilType == SoilType::Sand) {
    p.ysrOrBlowCount = p.suRemolded;
    p.suRemolded = 0;
  }
  if (run.waterTableDepth >= kNoWaterTable) {
    const double submerged = run.units == UnitSystem::English ? kSubmergedWeightEnglish : kSubmergedWeightSI;
    if (p.unitWeight < submerged) run.waterTableDepth = p.depth;
  }
  if (run.units == UnitSystem::English) {
    // lb/ft² to kips/ft²
    p.maxSideFriction /= 1000.0;
    p.maxEndBearing /= 1000.0;
    p.su /= 1000.0;
    p.suRemolded /= 1000.0;
  }
  if (p.maxSideFriction < kTiny) {
    p.maxSideFriction = kUnlimited;
    p.sideFrictionUnlimited = true;
  }
  if (p.maxEndBearing < kTiny) {
    p.maxEndBearing = kUnlimited;
    p.endBearingUnlimited = true;
  }
  run.profile.push_back(p);
}

void readLoadingAndSections(const ProjectRecord& r, RunInput& run) {
  run.extraTzCurves = r.extraTzCurves == 1;
  run.extraDepths = r.extraDepths;
  run.tension = r.loadDirection == 1;
  run.tensionFactor = r.tensionFactor;
  run.drainedClay = r.clayCondition == 1;
  run.plugCondition = static_cast<PlugCondition>(r.plugCondition);
  run.areaMode = static_cast<AreaMode>(r.areaMode);
  for (const project_format::SectionRow& row : r.sections) run.sections.push_back({row.distanceFromHead, row.area});
  run.criticalDepthOption = static_cast<CriticalDepthOption>(r.criticalDepthOption);
  run.criticalDepth = r.criticalDepth;
}

}  // namespace

RunInput readProject(RecordReader& in, std::vector<std::string>& warnings) {
  constexpr std::size_t kTextWidth = 72;
  ProjectRecord r;
  readProjectRecord(in, 1, r);
  RunInput run;
  run.title = firstChars(r.title, kTextWidth);
  run.designer = firstChars(r.designer, kTextWidth);
  run.jobNumber = firstChars(r.jobNumber, kTextWidth);
  readControl(r, run, warnings);
  readPileGeometry(r, in, run);
  readEndSection(r, run);
  readOptions(r, in, run);
  for (int i = 1; i <= r.pointCount; ++i) readProfilePoint(r.points[static_cast<std::size_t>(i - 1)], in, run, i);
  readLoadingAndSections(r, run);
  return run;
}

RunInput readProjectFile(const std::filesystem::path& path, std::vector<std::string>& warnings) {
  RecordReader reader = RecordReader::fromFile(path);
  return readProject(reader, warnings);
}

}  // namespace torva::engine
