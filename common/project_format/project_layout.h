// The project data file (".tv7d") as the file lays it out: one reading that the analysis and the front
// end both use, so that they accept and refuse the same files, with the same message, and take the same
// value from each place of the file.
//
// The reader follows the line rule of RecordReader: every record is one line, and a word the layout
// does not consume is refused. It refuses what is not a project file of the generation asked for: a
// count beyond what a project holds, a code outside its table, a placeholder that is not 0, a layer
// whose two points disagree on the soil type or whose top is not the bottom of the layer above, and
// any word after the last record. It converts no unit and repairs nothing: the record holds what the
// file says, codes as the file's integers.
//
// Generations: 1 (".tv7d", the one the writer writes and the analysis reads), 2 (".tv6d", without the
// last value of each property line) and 3 (".tvd", which also lacks the stick-up length, the resistance
// option, the method selection line, the factors of sand and clay layers and the critical depth line).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "project_format/record_reader.h"

namespace torva::project_format {

inline constexpr int kMethodCount = 9;  // method selection flags, methods 1 to 9

// The records of the file in their order; a record counts as read once all of it was.
enum class Record {
  Nothing,
  Title,
  Designer,
  JobNumber,
  Control,
  PileGeometry,
  EndSection,
  Options,
  MethodSelection,
  Profile,
  LayerPoints,
  ExtraTzDepths,
  Loading,
  ClayAndPlug,
  Sections,
  CriticalDepth,  // the last record: the whole file was read
};

// One point of the soil profile, its point line and its property line; two per soil layer, its top
// and its bottom, with the layer's limits and factors on both. Values a soil type has no place for
// are 0.
struct LayerPoint {
  int line = 0;  // the line of the point line, from 1
  double depth = 0;
  int soilType = 0;  // 1 sand, 2 clay, 3 silt
  double earthPressureK = 0;   // sand, silt
  double unitWeight = 0;       // effective
  double frictionAngle = 0;    // sand, silt
  double bearingFactorNq = 0;  // sand
  double maxSideFriction = 0;  // 0: no limit
  double maxEndBearing = 0;    // 0: no limit
  double su = 0;               // clay, silt
  double remoldedSu = 0;       // clay
  int blowCount = 0;           // sand, silt
  double ysr = 0;              // clay
  double plasticityIndex = 0;  // clay
  double qc = 0;               // sand, clay
  double userSideFriction = 0; // sand, clay
  double userEndBearing = 0;   // sand, clay
  double sideFactor = 0;       // when hasFactors()
  double endFactor = 0;        // when hasFactors()
  int adhesionMethod = 0;      // clay, generation 1
};

struct SectionRow {
  double distanceFromHead = 0;
  double area = 0;
};

// What a project data file says, record by record. Lines are counted from 1, for messages about values
// that the file holds correctly but a reader cannot work with.
struct ProjectRecord {
  int generation = 1;
  Record reached = Record::Nothing;  // the last record read whole

  std::string title, designer, jobNumber;  // whole lines, as in the file

  int units = 0;  // 1 English, 2 S.I.
  int printInterval = 0;
  int pointCount = 0;  // two per soil layer
  int closedEnd = 0;   // 0 when the control line ends at the point count

  int geometryLine = 0;
  double perimeter = 0, tipArea = 0, outsideDiameter = 0, insideDiameter = 0, modulus = 0, totalLength = 0;
  double stickupLength = 0;  // generations 1 and 2

  double endSectionLength = 0, endSectionDiameter = 0;

  int optionsLine = 0;
  double zeroFrictionLength = 0, increment = 0;
  int pileType = 0;
  double taperAngle = 0;
  int designMethod = 0;
  int coneSwitch = 0;
  int reducedResistance = 0;  // generations 1 and 2

  std::array<int, kMethodCount> methodSelected{};  // flag of method k at k - 1; generations 1 and 2

  double profileBottom = 0, sectionArea = 0;

  std::vector<LayerPoint> points;  // those read whole

  int extraTzCurves = 0;
  std::vector<double> extraDepths;  // when extraTzCurves is 1

  int loadDirection = 0;
  double tensionFactor = 0;
  int clayCondition = 0, plugCondition = 0;

  int sectionRowCount = 0;
  // A section line without it (older files) has the mode its data imply: the table for two rows or
  // more, else the constant area when one is given, else the pile's section.
  int areaMode = 0;
  std::vector<SectionRow> sections;  // only when sectionRowCount is above 1

  int criticalDepthOption = 0;  // generations 1 and 2
  double criticalDepth = 0;
};

// Whether a point of soil type `soilType` carries the layer's two factors in files of `generation`.
inline bool hasFactors(int generation, int soilType) { return generation <= 2 || soilType == 3; }

// Reads the project data file from `in` as generation 1, 2 or 3 into `record`, which should be new.
// Throws InputError, naming the file, line and item, at the first record the layout refuses; `record`
// then holds the records before it (`record.reached`, and the points read whole).
void readProjectRecord(RecordReader& in, int generation, ProjectRecord& record);

// One point of a CPT data file: depth and cone resistance, in the project's units.
struct CptPoint {
  int line = 0;  // from 1
  double depth = 0;
  double qc = 0;
};

// How the CPT points were taken from the user's record file, kept after the points by the front end.
struct CptRecordSettings {
  int dataLines = 0, headerLines = 0, columns = 0;
  double stressFactor = 1;  // Ua
  int units = 0;            // 0 when the line ends at Ua (files written before it was kept)
  std::string sourceFile;   // the record file's name, the whole line
};

// The largest magnitude of the Ua factor kept with the record settings.
inline constexpr double kMaxCptStressFactor = 1e100;

// What a CPT data file says.
struct CptFileRecord {
  int unitFlag = 0;  // 1 English, 2 S.I., as written; not checked against the project
  std::vector<CptPoint> points;  // those read whole
  bool hasSettings = false;
  CptRecordSettings settings;
};

// Reads a CPT data file: the unit flag and the point count, one point a line in order of depth, then
// optionally the record settings ("RECORD", the data line, header line and column counts, Ua and the
// record's unit system) and the record file's name on the next line. Throws InputError naming the file,
// line and item; `record` then holds the points read before the error.
void readCptRecord(RecordReader& in, CptFileRecord& record);

}  // namespace torva::project_format
