// The engine's input values for one run, as read from the project data file and converted to the
// engine's units (stresses in kips/ft² or kPa; see input_reader.h for the conversions).
#pragma once

#include <string>
#include <vector>

#include "vocabulary/codes.h"
#include "vocabulary/methods.h"
#include "core/units.h"

namespace torva::engine {

// One point of the soil profile: two per soil layer, its top and its bottom. The layer's limits and
// factors are repeated on both points.
struct SoilProfilePoint {
  double depth = 0;                // below the ground surface, ft | m
  SoilType soilType = SoilType::Sand;
  double earthPressureK = 0;       // coefficient of lateral earth pressure
  double unitWeight = 0;           // effective unit weight, lb/ft³ | kN/m³
  double frictionAngle = 0;        // degrees
  double bearingFactorNq = 0;
  double maxSideFriction = 0;      // kips/ft² | kPa; kUnlimited when the file gave 0
  double maxEndBearing = 0;        // kips/ft² | kPa; kUnlimited when the file gave 0
  bool sideFrictionUnlimited = false;
  bool endBearingUnlimited = false;
  double su = 0;                   // undrained shear strength, kips/ft² | kPa
  double suRemolded = 0;           // remolded strength, kips/ft² | kPa (silt: its blow count, scaled alike)
  double ysrOrBlowCount = 0;       // yield stress ratio of clay; SPT blow count N of sand
  double plasticityIndex = 0;      // %, as read
  double qc = 0;                   // cone resistance as read, lb/ft² | kPa
  double userSideFriction = 0;     // user-specified unit side friction as read, lb/ft² | kPa
  double userEndBearing = 0;       // user-specified unit end bearing as read, lb/ft² | kPa
  double sideFactor = 1;           // LRFD factor on unit side friction
  double endFactor = 1;            // LRFD factor on unit end bearing
  double adhesionMethod = 0;       // clay adhesion method code
};

struct SectionRow {
  double distanceFromHead = 0;  // ft | m
  double area = 0;              // in² | m²
};

inline constexpr double kNoWaterTable = 99999.0;

struct RunInput {
  std::string title, designer, jobNumber;  // first 72 characters of each line

  UnitSystem units = UnitSystem::English;
  int printInterval = 1;  // every n-th pile node is tabulated
  bool closedEnd = false;

  // Pile section. For a non-circular section (perimeter > 0) the outside diameter is that of the
  // circle with the same perimeter and the inside diameter is 0.
  double perimeter = 0;            // in | mm
  double tipArea = 0;              // ft² | m²
  double tipAreaAsRead = 0;        // in² | m²
  double outsideDiameter = 0;      // in | mm
  double outsideDiameterAsRead = 0;
  double insideDiameter = 0;       // in | mm
  double insideDiameterAsRead = 0;
  double modulus = 0;              // lb/in² | kPa
  double totalLength = 0;          // ft | m, as read (the embedded length is totalLength - stickupLength)
  double stickupLength = 0;        // ft | m
  double endSectionLength = 0;     // enhanced end section, ft | m
  double endSectionDiameter = 0;   // its inside diameter, in | mm

  double zeroFrictionLength = 0;   // ft | m
  double increment = 0;            // computation increment, ft | m
  PileType pileType = PileType::SteelPipe;
  double taperAngle = 0;           // degrees
  MethodNumber designMethod = MethodNumber::API;
  bool coneMethods = true;         // the cone methods are computed (file code 1) or not (0)
  bool reducedResistance = false;  // load transfer from the LRFD-reduced (code 1) or unfactored (0) skin friction
  MethodSet selected;

  double profileBottom = 0;        // bottom of the last soil layer, ft | m
  double constantArea = 0;         // in² | m²
  std::vector<SoilProfilePoint> profile;
  // Depth of the first profile point whose effective unit weight is that of submerged soil;
  // kNoWaterTable when there is none.
  double waterTableDepth = kNoWaterTable;

  bool extraTzCurves = false;
  std::vector<double> extraDepths; // ft | m

  bool tension = false;            // the pile is pulled (file code 1), not pushed (code 0)
  double tensionFactor = 1.0;
  bool drainedClay = false;        // clay under drained (file code 1) or undrained (0) conditions
  PlugCondition plugCondition = PlugCondition::Computed;
  AreaMode areaMode = AreaMode::PileSection;
  std::vector<SectionRow> sections;
  CriticalDepthOption criticalDepthOption = CriticalDepthOption::ByDensity;
  double criticalDepth = 0;        // ft | m

  double embeddedLength() const { return totalLength - stickupLength; }
};

}  // namespace torva::engine
