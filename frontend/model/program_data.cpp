// The project record and tables: the layouts of the soil layer table, the three layer property
// templates, the extra t-z depth table and the cross-section table, and the whole-project operations.
#include "model/program_data.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "controls/unit_patterns.h"

namespace torva::frontend {
namespace {

// Joins note lines with carriage returns, as the table window shows them.
std::string JoinLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += '\r';
    text += line;
  }
  return text;
}

// The middle dot that starts each note of the soil layer table.
#define TORVA_BULLET "\u00B7 "

const std::string& SoilLayerComments() {
  static const std::string text = JoinLines({
      "Max. Side Friction and Max. End Bearing:",
      TORVA_BULLET "If entries are left as zero, the program assumes no limits in side transfer",
      TORVA_BULLET "Use a very small number (eg. 0.001) for layers where load transfer should be ignored",
      TORVA_BULLET "The bottom of the last layer has to be deeper than the pile tip by 2 pile diameters.",
      TORVA_BULLET "The user can use the reduction factors for LRFD requirement or other design considerations "
                   "such as driving strength loss.",
  });
  return text;
}

#undef TORVA_BULLET

const std::string& SandComments() {
  static const std::string text = JoinLines({
      "Friction Angle may be computed from Blow Counts if Blow Counts is a value other than zero",
      "API recommendations for Ko (coefficient of lateral earth pressure) are:",
      "Ko = 1 for full-displacement piles, and Ko = 0.8 for open-ended pipe piles",
      "API recommendations for Nq (bearing capacity factor) may vary from 8 to 50 according to the density "
      "of sand",
      "Ko and Nq are required input, but only used by the API method ",
      "These values may be different for other computation methods (FHWA, USACE, etc.)",
      "The interface friction angle is 5 degrees less than the inputted internal friction angle",
  });
  return text;
}

const std::string& ClayComments() {
  static const std::string text = JoinLines({
      "Remolded Shear Strength is only used for open-ended pipe piles to compute",
      "the resistance in skin friction along the inner surface of the pipe as the",
      "soil plug enters the pipe.  A reduced strength may account for the fact",
      "that the internal plug may be highly disturbed as it enters the pile.",
      "PI and YSR are required only for Offshore-Pile Design Methods.",
  });
  return text;
}

constexpr const char* kStress = "F/L2^2";      // lb/ft^2 | kN/m^2
constexpr const char* kUnitWeight = "F/L2^3";  // lb/ft^3 | kN/m^3
constexpr const char* kDepth = "L2";           // ft | m
constexpr const char* kArea = "L^2";           // in^2 | m^2
constexpr const char* kDiameter = "L1";        // in | mm
constexpr const char* kModulus = "F/L^2";      // lb/in^2 | kN/m^2

void AddFloat(TGridTable& table, std::vector<std::string> headers, std::string pattern = {},
              long double defaultValue = 0, std::vector<TUnitMarker> markers = {}) {
  auto column = std::make_unique<TFloatColumn>(std::move(headers), std::move(pattern), defaultValue);
  column->SetMarkers(std::move(markers));
  table.AddColumn(std::move(column));
}

void AddInt(TGridTable& table, std::vector<std::string> headers, int minimum, int maximum) {
  table.AddColumn(std::make_unique<TIntColumn>(std::move(headers), 0, minimum, maximum));
}

// The common frame of the three layer property templates: two rows, top and bottom of the layer.
void SetUpPropertyTemplate(TGridTable& table, const char* caption, int identifier) {
  table.SetIdentifier(identifier);
  table.SetCaption(caption);
  table.SetTopLeft("Location, 1=Top, 2=Bottom");
  table.SetMinRows(kLayerPropertyRows);
  table.SetMaxRows(kLayerPropertyRows);
}

void AddUserColumns(TGridTable& table) {
  AddFloat(table, {"Unit Skin Friction,", "User Specified"}, kStress);
  AddFloat(table, {"Unit End Bearing,", "User Specified"}, kStress);
}

void BuildSandTemplate(TGridTable& table) {
  SetUpPropertyTemplate(table, "Sand Layer Data", kSandTemplateId);
  table.SetComments(SandComments());
  AddFloat(table, {"Effective", "Unit Weight"}, kUnitWeight);
  AddFloat(table, {"Friction Angle", "(degrees)"});
  AddInt(table, {"Blow Counts", "N (optional)"}, 0, 100);
  AddFloat(table, {"Ko"});
  AddFloat(table, {"Nq", "(API)"});
  AddFloat(table, {"Qc from CPT", "(optional)"}, kStress);
  AddUserColumns(table);
  table.SetRowCount(kLayerPropertyRows);
}

void BuildClayTemplate(TGridTable& table) {
  SetUpPropertyTemplate(table, "Clay Layer Data", kClayTemplateId);
  table.SetComments(ClayComments());
  AddFloat(table, {"Effective", "Unit Weight"}, kUnitWeight);
  AddFloat(table, {"Undrained", "Shear Strength"}, kStress);
  AddFloat(table, {"Remolded", "Shear Strength"}, kStress);
  AddFloat(table, {"Plastic Index,", "PI, % (optional)"});
  AddFloat(table, {"Yield Stress Ratio,", "YSR (optional)"});
  AddFloat(table, {"Qc from CPT", "(optional)"}, kStress);
  AddUserColumns(table);
  AddInt(table, {"Adhesion", "Method"}, 0, 4);
  table.SetRowCount(kLayerPropertyRows);
}

void BuildSiltTemplate(TGridTable& table) {
  SetUpPropertyTemplate(table, "Silt Layer Data", kSiltTemplateId);
  AddFloat(table, {"Effective", "Unit Weight"}, kUnitWeight);
  AddFloat(table, {"Friction Angle", "(degrees)"});
  AddInt(table, {"Blow Counts", "N (optional)"}, 0, 100);
  AddFloat(table, {"Ko"});
  AddFloat(table, {"Undrained", "Shear Strength"}, kStress);
  AddFloat(table, {"Dummy"});
  AddUserColumns(table);
  table.SetRowCount(kLayerPropertyRows);
}

void BuildSoilLayerTable(TGridTable& table) {
  table.SetIdentifier(kSoilLayerTableId);
  table.SetCaption("Soil Properties");
  table.SetTopLeft("Layer");
  table.SetComments(SoilLayerComments());
  table.SetMinRows(1);
  table.SetMaxRows(kMaxSoilLayers);
  // Rows are created only once the nested-table column knows its templates.
  table.SetRowCount(0);
  table.AddColumn(std::make_unique<TEnumColumn>(std::vector<std::string>{"Soil Type"},
                                                std::vector<std::string>{"sand", "clay", "silt"}));
  AddFloat(table, {"Depth at Bottom ", "of each Layer"}, kDepth);
  table.AddColumn(std::make_unique<TTableColumn>(
      std::vector<std::string>{"Layer Data"},
      std::vector<int>{kSandTemplateId, kClayTemplateId, kSiltTemplateId}));
  AddFloat(table, {"Max. Side Friction"}, kStress, 0, {kNoLimit, kApiSideLimitRequest});
  AddFloat(table, {"Max. End Bearing"}, kStress, 0, {kNoLimit});
  AddFloat(table, {"Reduction/Resistance ", "Factors on Side Friction"}, {}, 1);
  AddFloat(table, {"Reduction/Resistance ", "Factors on End Bearing"}, {}, 1);
  table.SetRowCount(1);
}

void BuildTzDepthTable(TGridTable& table) {
  table.SetCaption("Depths for Internally-generated t-z curves");
  table.SetMinRows(1);
  // The analysis prints t-z curves at no more than 100 extra depths.
  table.SetMaxRows(100);
  AddFloat(table, {"Depth below the ground", "surface"}, kDepth);
}

void BuildSectionTable(TGridTable& table) {
  table.SetIdentifier(kSectionTableId);
  table.SetCaption("Cross Section Area");
  table.SetMinRows(kMinSectionRows);
  table.SetMaxRows(kMaxSectionRows);
  AddFloat(table, {"Distance from ", "pile head,"}, kDepth);
  AddFloat(table, {"Cross section area,"}, kArea);
  table.SetRowCount(kMinSectionRows);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

TProject::TProject() : registry_(std::make_unique<TTableRegistry>()) {
  BuildTables();
  NewProject();
}

TProject::~TProject() {
  // Nested tables and templates leave the registry before it goes.
  soilLayers_.reset();
  tzDepths_.reset();
  sections_.reset();
  sand_.reset();
  clay_.reset();
  silt_.reset();
}

void TProject::BuildTables() {
  // The templates exist before the soil layer table builds its first row from them.
  sand_ = std::make_unique<TGridTable>(*registry_);
  clay_ = std::make_unique<TGridTable>(*registry_);
  silt_ = std::make_unique<TGridTable>(*registry_);
  soilLayers_ = std::make_unique<TGridTable>(*registry_);
  tzDepths_ = std::make_unique<TGridTable>(*registry_);
  sections_ = std::make_unique<TGridTable>(*registry_);
  BuildSandTemplate(*sand_);
  BuildClayTemplate(*clay_);
  BuildSiltTemplate(*silt_);
  BuildSoilLayerTable(*soilLayers_);
  BuildTzDepthTable(*tzDepths_);
  BuildSectionTable(*sections_);
}

std::vector<TGridTable*> TProject::Tables() {
  return {soilLayers_.get(), sand_.get(), clay_.get(), silt_.get(), tzDepths_.get(), sections_.get()};
}

TGridTable* TProject::LayerProperties(int layer) {
  return soilLayers_->Cell(layer_col::Properties, layer).GetTable();
}

const TGridTable* TProject::LayerProperties(int layer) const {
  return soilLayers_->GetTable(layer_col::Properties, layer);
}

void TProject::NewProject() {
  Data = TProgramData{};
  CptPoints.clear();
  for (TGridTable* table : Tables()) {
    table->SetRowCount(0);
    table->SetUnits(kEnglishUnits);
  }
  // The templates first: the soil layer table's new row is built from the sand template.
  for (TGridTable* table : {sand_.get(), clay_.get(), silt_.get(), soilLayers_.get(), tzDepths_.get(),
                            sections_.get()}) {
    table->EnsureMinRows();
  }
  UpdateUserColumns();
  unreadableProject_.clear();
  unreadableCpt_.clear();
  diskStamp_.reset();
  cptDiskStamp_.reset();
  ClearModified();
}

void TProject::SetUnits(UnitSystem units) {
  if (units == Data.Units) return;
  const UnitSystem from = Data.Units;
  const auto convert = [from, units](double& value, const char* pattern) {
    value = static_cast<double>(ConvertValue(value, pattern, fileCode(from), fileCode(units)));
  };
  // A new project that nothing has been typed into yet is not a design to convert: the switch chooses its
  // units, and the computation increment is that system's round default (0.25 m, not 1 ft as 0.3048 m).
  const bool untouchedNewProject = !IsModified() && Data.FileName == kNewProjectFileName &&
                                   Data.IncrementLength == DefaultIncrementLength(from);
  Data.Units = units;
  for (TGridTable* table : Tables()) table->SetUnits(fileCode(units));

  TProgramData& d = Data;
  for (double* small : {&d.Perimeter, &d.OuterDiameter, &d.InnerDiameter, &d.EndSectionDiameter}) {
    convert(*small, kDiameter);
  }
  convert(d.TipArea, kArea);
  convert(d.SectionArea, kArea);
  convert(d.ElasticModulus, kModulus);
  for (double* length : {&d.TotalLength, &d.EndSectionLength, &d.ZeroFrictionLength, &d.IncrementLength,
                              &d.ProfileDepth, &d.StickupLength, &d.CriticalDepth}) {
    convert(*length, kDepth);
  }
  if (untouchedNewProject) d.IncrementLength = DefaultIncrementLength(units);
  // The CPT data file is read by the engine in the project's units, so the points follow the switch:
  // depths in ft | m, cone resistance in lb/ft^2 | kN/m^2.
  ConvertCptPoints(CptPoints, from, units);
  // A record read before keeps the units of its file; without one, a record is read in the project's.
  if (!HasCptRecordSettings(d)) d.CptRecordUnits = units;
}

std::optional<SoilType> LayerSoilType(const TGridTable& layers, int layer) {
  const int code = layers.GetInteger(layer_col::SoilType, layer);
  for (SoilType type : {SoilType::Sand, SoilType::Clay, SoilType::Silt}) {
    if (code == fileCode(type)) return type;
  }
  return std::nullopt;
}

bool HasCptRecordSettings(const TProgramData& d) {
  const TProgramData fresh;
  return d.CptSourceFile != fresh.CptSourceFile || d.CptDataLines != fresh.CptDataLines ||
         d.CptHeaderLines != fresh.CptHeaderLines || d.CptColumns != fresh.CptColumns ||
         d.CptStressFactor != fresh.CptStressFactor;
}

void ConvertCptPoints(std::vector<TCptPoint>& points, UnitSystem from, UnitSystem to) {
  for (TCptPoint& point : points) {
    point.Depth = static_cast<double>(ConvertValue(point.Depth, kDepth, fileCode(from), fileCode(to)));
    point.Qc = static_cast<double>(ConvertValue(point.Qc, kStress, fileCode(from), fileCode(to)));
  }
}

void TProject::UpdateUserColumns() {
  const bool shown = Data.DesignMethod == MethodNumber::UserSpecified;
  auto apply = [shown](TGridTable& table) {
    for (int col : {sand_col::UserSkinFriction, sand_col::UserEndBearing}) {
      if (col < table.ColumnCount()) table.Column(col).SetVisible(shown);
    }
  };
  apply(*sand_);
  apply(*clay_);
  apply(*silt_);
  for (int row = 0; row < soilLayers_->RowCount(); ++row) {
    if (TGridTable* properties = LayerProperties(row)) apply(*properties);
  }
}

void TProject::SetCptPoints(std::vector<TCptPoint> points) {
  CptPoints = std::move(points);
  Data.CptPointCount = static_cast<int>(CptPoints.size());
  unreadableCpt_.clear();
}

bool TProject::IsModified() const {
  if (modified_) return true;
  for (const auto* table : {sand_.get(), clay_.get(), silt_.get(), soilLayers_.get(), tzDepths_.get(),
                            sections_.get()}) {
    if (table->IsChanged()) return true;
  }
  return false;
}

void TProject::ClearModified() {
  modified_ = false;
  for (TGridTable* table : Tables()) table->ResetChanged();
}

bool TProject::MustSaveAs() const {
  const std::filesystem::path file(Data.FileName);
  const std::filesystem::path cpt = CompanionCptPath(file);
  if (!unreadableProject_.empty() && SameFile(file, unreadableProject_)) return true;
  if (SameFile(cpt, file)) return true;
  if (!Data.CptSourceFile.empty() && SameFile(cpt, std::filesystem::path(Data.CptSourceFile))) return true;
  return !unreadableCpt_.empty() && SameFile(cpt, unreadableCpt_);
}

std::vector<std::filesystem::path> TProject::FilesChangedOnDisk() const {
  std::vector<std::filesystem::path> changed;
  if (!diskStamp_) return changed;
  const std::filesystem::path file(Data.FileName);
  const std::filesystem::path cpt = CompanionCptPath(file);
  for (const auto& [path, then] : {std::pair{file, diskStamp_}, std::pair{cpt, cptDiskStamp_}}) {
    const std::optional<TFileStamp> now = FileStampOf(path);
    if (now && now != then) changed.push_back(path);
  }
  return changed;
}

// ---------------------------------------------------------------------------------------------------

std::optional<TFileStamp> FileStampOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  TFileStamp stamp;
  stamp.Size = static_cast<std::uintmax_t>(status.st_size);
  stamp.ModifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  stamp.Device = static_cast<std::uintmax_t>(status.st_dev);
  stamp.Inode = static_cast<std::uintmax_t>(status.st_ino);
  return stamp;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) {
    const bool same = fs::equivalent(a, b, ec);
    if (!ec) return same;
  }
  auto normal = [](const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    fs::path canonical = fs::weakly_canonical(absolute, error);
    return (error ? absolute : canonical).lexically_normal();
  };
  return normal(a) == normal(b);
}

std::filesystem::path CompanionCptPath(const std::filesystem::path& projectFile) {
  std::filesystem::path path = projectFile;
  path.replace_extension(".cpt");
  return path;
}

}  // namespace torva::frontend
