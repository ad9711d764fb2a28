// The project in memory: the project record (`TProgramData`, every scalar setting of one driven pile
// and its analysis) and the grid tables that describe the soil profile, the extra t-z depths and the
// cross-section areas, held together by `TProject`.
//
// One `TProject` is one project. It owns its tables and its own table registry, so that the templates of
// the layer property tables (found by identifier) are always the project's own, and several projects can
// live side by side (the desktop program keeps one current project; tests and the batch runner may
// hold more). The project file reader and writer (project_file.h) fill and read a `TProject`.
//
// All values are held in the project's unit system (`Units`): English (kips, ft, in; stresses in
// lb/ft^2, unit weights in lb/ft^3, modulus in lb/in^2) or S.I. (kN, m, mm; kN/m^2, kN/m^3).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/grid_table.h"
#include "vocabulary/codes.h"
#include "vocabulary/methods.h"
#include "vocabulary/unit_system.h"

namespace torva::frontend {

// The name a project carries until it is first saved.
inline constexpr const char* kNewProjectFileName = "NewTORVA.tv7d";

// The computation increment the program gives where the project has none it can use: 1 ft, or a round
// 0.25 m in S.I. units. Embedded lengths are mostly given in whole or quarter metres, which 0.25 m
// divides into whole increments and 0.3048 m (1 ft) seldom does; it also keeps a 125 m profile within
// the 500 elements of the grid.
inline double DefaultIncrementLength(UnitSystem units) { return units == UnitSystem::SI ? 0.25 : 1.0; }


// Table identifiers by which the tables are known (the layer property templates are looked up by them
// when a layer's soil type is chosen).
inline constexpr int kSandTemplateId = 1;
inline constexpr int kClayTemplateId = 2;
inline constexpr int kSiltTemplateId = 19;
inline constexpr int kSoilLayerTableId = 10;
inline constexpr int kSectionTableId = 46;

// Row limits of the tables.
inline constexpr int kMaxSoilLayers = 40;
inline constexpr int kMinSectionRows = 2;
inline constexpr int kMaxSectionRows = 100;
inline constexpr int kLayerPropertyRows = 2;  // top and bottom of the layer

// Length of the result arrays (indices 0 to 500).
inline constexpr int kResultPoints = 501;

// Columns of the soil layer table.
namespace layer_col {
inline constexpr int SoilType = 0;
inline constexpr int Bottom = 1;
inline constexpr int Properties = 2;
inline constexpr int MaxSideFriction = 3;
inline constexpr int MaxEndBearing = 4;
inline constexpr int SideFactor = 5;
inline constexpr int EndFactor = 6;
}  // namespace layer_col

// The soil type of soil layer `layer` (row from 0) of the soil layer table; none when the row holds a
// code that is no soil type.
std::optional<SoilType> LayerSoilType(const TGridTable& layers, int layer);

// Values of the two limit columns that stand for a choice and keep it through a unit switch. A maximum
// of 0 means no limit. A maximum unit side friction of 9999 in the analysis's stress unit (kips/ft^2 |
// kN/m^2), that is 9999000 lb/ft^2 in an English project, asks for the API limit table in sand in place
// of a limit of the engineer's own.
inline constexpr TUnitMarker kNoLimit{0, 0};
inline constexpr TUnitMarker kApiSideLimitRequest{9999000, 9999};

// Columns of the layer property tables; rows are 0 top of layer, 1 bottom of layer.
namespace sand_col {
inline constexpr int UnitWeight = 0;
inline constexpr int FrictionAngle = 1;
inline constexpr int BlowCount = 2;  // integer
inline constexpr int Ko = 3;
inline constexpr int Nq = 4;
inline constexpr int Qc = 5;
inline constexpr int UserSkinFriction = 6;
inline constexpr int UserEndBearing = 7;
}  // namespace sand_col

namespace clay_col {
inline constexpr int UnitWeight = 0;
inline constexpr int Su = 1;
inline constexpr int RemoldedSu = 2;
inline constexpr int PlasticIndex = 3;
inline constexpr int Ysr = 4;
inline constexpr int Qc = 5;
inline constexpr int UserSkinFriction = 6;
inline constexpr int UserEndBearing = 7;
inline constexpr int AdhesionMethod = 8;  // integer
}  // namespace clay_col

namespace silt_col {
inline constexpr int UnitWeight = 0;
inline constexpr int FrictionAngle = 1;
inline constexpr int BlowCount = 2;  // integer
inline constexpr int Ko = 3;
inline constexpr int Su = 4;
inline constexpr int Unused = 5;
inline constexpr int UserSkinFriction = 6;
inline constexpr int UserEndBearing = 7;
}  // namespace silt_col

// The project record. Units: len ft | m, small in | mm, area in^2 | m^2, modulus lb/in^2 | kN/m^2.
// A default-constructed record is the record of a new project.
struct TProgramData {
  UnitSystem Units = UnitSystem::English;      // unit system of every value in the project
  std::string FileName = kNewProjectFileName;  // full path of the project file
  std::string WaveFileName;                    // wave-equation input file written after a run
  std::string CptFileName;                     // companion CPT data file, set when the project is saved
  std::string Title = "New Pile";
  std::string Designer;
  std::string JobNumber;
  int PrintInterval = 1;          // print every n-th computation increment
  double Perimeter = 0;           // small; noncircular section
  double SectionArea = 0;         // area; constant cross-section area (AreaMode::Constant)
  double TipArea = 0;             // area; noncircular section
  double OuterDiameter = 0;       // small
  double InnerDiameter = 0;       // small
  double ElasticModulus = 0;      // modulus
  double StickupLength = 0;       // len
  double TotalLength = 0;         // len
  double EndSectionLength = 0;    // len; 0 = no enhanced end section
  double EndSectionDiameter = 0;  // small
  double ZeroFrictionLength = 0;  // len
  double IncrementLength = 1;     // len; computation increment
  double ProfileDepth = 0;        // len; bottom of the last layer as last read from a file
  double TaperAngle = 0;          // degrees
  MethodNumber DesignMethod = MethodNumber::API;
  bool ExtraTzCurves = false;  // print t-z curves at the depths of the extra t-z depth table
  torva::PileType PileType = torva::PileType::SteelPipe;
  torva::LoadDirection LoadDirection = torva::LoadDirection::Compression;
  ClayCondition Clay = ClayCondition::Undrained;
  torva::PlugCondition PlugCondition = torva::PlugCondition::Computed;
  torva::AreaMode AreaMode = torva::AreaMode::PileSection;
  double TensionFactor = 1;
  bool Circular = true;
  bool ClosedEnd = false;
  ResistanceBasis Resistance = ResistanceBasis::Unfactored;
  torva::CriticalDepthOption CriticalDepthOption = torva::CriticalDepthOption::ByDensity;
  double CriticalDepth = 0;  // len
  std::array<double, kResultPoints> ResultDepth{};     // len
  std::array<double, kResultPoints> ResultUnitSkin{};  // kips/ft^2 | kN/m^2
  std::array<double, kResultPoints> ResultTip{};       // kips | kN
  // The methods whose capacity is computed; a new project computes the API method.
  MethodSet MethodSelected{MethodNumber::API};
  int ResultPointCount = 0;
  // How the CPT point list was read from the user's record, as the CPT data dialog shows it: the
  // record file, its data, header and column counts, the unit system of the record's depths and cone
  // resistance (ft and ksf | m and kPa once Ua is applied) and the factor Ua that brings the record's
  // cone resistance to ksf | kPa. Kept with the points (in the CPT data file, after them), so that
  // reading the record again gives the same points, in either unit system of the project.
  int CptDataLines = 0;
  int CptColumns = 0;
  int CptHeaderLines = 0;
  UnitSystem CptRecordUnits = UnitSystem::English;  // follows `Units` while the project holds no record settings
  double CptStressFactor = 1;                       // Ua
  int CptPointCount = 0;      // number of points of the CPT point list
  std::string CptSourceFile;  // the user's CPT record file named in the CPT data dialog
};

// One point of the CPT point list: depth (len, down from the ground surface) and cone resistance qc in
// the project's stress unit (lb/ft^2 | kN/m^2).
struct TCptPoint {
  double Depth = 0;
  double Qc = 0;
  friend bool operator==(const TCptPoint&, const TCptPoint&) = default;
};

// True when the project holds settings of a CPT record (a new project holds none): a record file, or
// counts or a factor Ua other than a new project's.
bool HasCptRecordSettings(const TProgramData& d);

// Converts CPT points (depth ft | m, qc lb/ft^2 | kN/m^2) from unit system `from` to `to` by the exact
// sizes of the units, as a unit switch converts the project's values.
void ConvertCptPoints(std::vector<TCptPoint>& points, UnitSystem from, UnitSystem to);

// One state of a file on disk. A file edited since (even to the same size) or replaced by another gets
// another stamp.
struct TFileStamp {
  std::uintmax_t Size = 0;
  std::int64_t ModifiedNanoseconds = 0;
  std::uintmax_t Device = 0;
  std::uintmax_t Inode = 0;  // a file saved by replacing it is a new file
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};
// The stamp of the file at `path` (links followed); none when there is no such file.
std::optional<TFileStamp> FileStampOf(const std::filesystem::path& path);

// A project: the record, the tables and the CPT point list. Not copyable or movable (the tables are
// known by address to their windows); hold it by std::unique_ptr to replace it.
class TProject {
 public:
  // A new project (as `NewProject` leaves it).
  TProject();
  ~TProject();
  TProject(const TProject&) = delete;
  TProject& operator=(const TProject&) = delete;

  TProgramData Data;
  // The CPT point list, in the order read. `Data.CptPointCount` follows its size (the writer sets it);
  // `SetCptPoints` keeps the two together.
  std::vector<TCptPoint> CptPoints;

  // --- tables (all owned by the project)
  TGridTable& SoilLayers() { return *soilLayers_; }  // "D"
  const TGridTable& SoilLayers() const { return *soilLayers_; }
  TGridTable& SandTemplate() { return *sand_; }  // "tblDataSand"
  TGridTable& ClayTemplate() { return *clay_; }  // "tblDataClay"
  TGridTable& SiltTemplate() { return *silt_; }  // "tblDataSilt"
  TGridTable& TzDepths() { return *tzDepths_; }  // "TblTZDepth"
  const TGridTable& TzDepths() const { return *tzDepths_; }
  TGridTable& Sections() { return *sections_; }  // "Sectionaldata"
  const TGridTable& Sections() const { return *sections_; }
  TTableRegistry& Registry() { return *registry_; }
  // Every table of the project, templates included, in a fixed order.
  std::vector<TGridTable*> Tables();

  // The layer property table of soil layer `layer` (row from 0); nullptr when the row has none.
  TGridTable* LayerProperties(int layer);
  const TGridTable* LayerProperties(int layer) const;

  // --- operations
  // Makes this a new project: the default record, no CPT points, every table at its minimum rows with
  // its column defaults (one sand layer, one extra t-z depth, two cross-section rows), English units;
  // no file is protected and nothing is modified.
  void NewProject();

  // Switches the whole project to unit system `units` (clamped into 1..2), converting every length,
  // area, modulus and stress of the record, the tables and the CPT point list. Nothing happens when the
  // system is already in force. The result arrays are not converted (they belong to the last run). The
  // settings of a CPT record keep the record's own unit system: its file does not change with the
  // project.
  void SetUnits(UnitSystem units);

  // Shows the user-specified load transfer columns (6 and 7) of the layer property tables and their
  // templates exactly while `DesignMethod` is 5. Called after a change of the design method.
  void UpdateUserColumns();

  // Replaces the CPT point list (as the CPT data dialog does when it reads the user's record) and sets
  // `CptPointCount`. New points are the user's deliberate choice, so a CPT data file that could not be
  // read when the project was opened may be overwritten by them from now on.
  void SetCptPoints(std::vector<TCptPoint> points);

  // --- modified state
  // The record has no change notification: whoever changes a field calls MarkModified.
  void MarkModified() { modified_ = true; }
  // True after MarkModified or any change of a table (nested tables included).
  bool IsModified() const;
  void ClearModified();

  // --- files that a save must not overwrite
  // A project file whose reading stopped at an error (what was read is kept, but saving over the file
  // would lose the rest of it), and a companion CPT data file that could not be read when the project
  // was opened. Empty when there is none. Both are cleared by `NewProject`.
  const std::filesystem::path& UnreadableProjectFile() const { return unreadableProject_; }
  const std::filesystem::path& UnreadableCptFile() const { return unreadableCpt_; }
  void ProtectProjectFile(std::filesystem::path path) { unreadableProject_ = std::move(path); }
  void ProtectCptFile(std::filesystem::path path) { unreadableCpt_ = std::move(path); }

  // True when a save to `Data.FileName` would be refused because it would overwrite a file it must not:
  // a project file whose reading stopped at an error, a CPT data file that could not be read, the
  // user's CPT record file (`CptSourceFile`), or the project file itself as its own companion (a name
  // ending in ".cpt"). The Save command must then go through Save As.
  bool MustSaveAs() const;

  // --- the project file and its CPT data file on disk
  // The stamp of `Data.FileName` when the project was last read from it or written to it; none for a
  // new project. Cleared by `NewProject`.
  const std::optional<TFileStamp>& DiskStamp() const { return diskStamp_; }
  void SetDiskStamp(std::optional<TFileStamp> stamp) { diskStamp_ = stamp; }
  // The stamp of the companion CPT data file then; none when there was no such file. Cleared by
  // `NewProject`.
  const std::optional<TFileStamp>& CptDiskStamp() const { return cptDiskStamp_; }
  void SetCptDiskStamp(std::optional<TFileStamp> stamp) { cptDiskStamp_ = stamp; }
  // The files of the project that are no longer as the project last read or wrote them, the project
  // file first, then its CPT data file: someone changed them on disk since (or made a CPT data file
  // where there was none), and a save would drop that change. A file that has gone holds nothing to
  // lose. Empty for a project that was never read or written.
  std::vector<std::filesystem::path> FilesChangedOnDisk() const;

 private:
  void BuildTables();

  // The registry is declared first so that it outlives every table listed in it.
  std::unique_ptr<TTableRegistry> registry_;
  std::unique_ptr<TGridTable> sand_;
  std::unique_ptr<TGridTable> clay_;
  std::unique_ptr<TGridTable> silt_;
  std::unique_ptr<TGridTable> soilLayers_;
  std::unique_ptr<TGridTable> tzDepths_;
  std::unique_ptr<TGridTable> sections_;
  bool modified_ = false;
  std::filesystem::path unreadableProject_;
  std::filesystem::path unreadableCpt_;
  std::optional<TFileStamp> diskStamp_;
  std::optional<TFileStamp> cptDiskStamp_;
};

// True when the two paths name the same file: the same existing file (links followed), or, when either
// does not exist, the same absolute normalised path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The companion CPT data file of a project file: the same path with the extension ".cpt".
std::filesystem::path CompanionCptPath(const std::filesystem::path& projectFile);

}  // namespace torva::frontend
