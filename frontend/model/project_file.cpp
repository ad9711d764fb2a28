// Project data file and CPT data file: the writer lays out the records of the project data file from
// the project record and tables; the reader takes the record that the one reading of the layout gives
// (common/project_format) into them.
#include "model/project_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>

#include "controls/number_text.h"
#include "controls/text_file.h"
#include "core/temporary_files.h"
#include "model/cpt_record.h"
#include "project_format/format_limits.h"
#include "project_format/project_layout.h"

namespace torva::frontend {
namespace fs = std::filesystem;

namespace {

// The literal placeholders of the layer point records, written where a soil type has no value.
constexpr const char* kEmptyReal = "0.0";
constexpr const char* kEmptyCode = "0";

// The value of a set yes/no flag in the file.
constexpr int kFlagYes = 1;

std::string I(long long value) { return formatInteger(value); }

std::string G10(long double value) { return formatG10(value); }
std::string G8(long double value) { return formatG8(value); }

// A value kept in double precision with the fewest significant digits that read back as it, laid out as
// 18 digits of a long double are: Ua typed as 0.001 is written as such, not as 0.00100000000000000002.
std::string ShortestG(double value) {
  char buffer[32];
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  long double decimal = 0;
  std::from_chars(buffer, shortest.ptr, decimal, std::chars_format::scientific);
  return formatG(decimal, 18);
}

// One record line: the words separated by one blank, and with a blank after the last one when the
// record is laid out so.
std::string Record(std::initializer_list<std::string> words, bool trailingBlank) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (trailingBlank) line += ' ';
  return line;
}

// A text record (title, designer, job number) is one line of the file: a line break inside it would
// shift every record after it, so it is written as a blank.
std::string TextRecord(const std::string& text) {
  std::string line = text;
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

// The layer point records of one soil layer: for each of its two points the point line and the
// property line, each value followed by a blank.
void WriteLayer(TProject& project, int layer, SoilType type, std::vector<std::string>& lines) {
  const TProgramData& d = project.Data;
  TGridTable& layers = project.SoilLayers();
  TGridTable& properties = *project.LayerProperties(layer);
  const std::string maxSide = G8(layers.GetFloat(layer_col::MaxSideFriction, layer));
  const std::string maxEnd = G8(layers.GetFloat(layer_col::MaxEndBearing, layer));
  const std::string sideFactor = G8(layers.GetFloat(layer_col::SideFactor, layer));
  const std::string endFactor = G8(layers.GetFloat(layer_col::EndFactor, layer));

  for (int point = 0; point < kLayerPropertyRows; ++point) {
    std::string depth;
    if (point == 1) {
      depth = G8(layers.GetFloat(layer_col::Bottom, layer));
    } else if (layer == 0) {
      depth = kEmptyReal;
    } else {
      depth = G8(layers.GetFloat(layer_col::Bottom, layer - 1));
    }
    auto value = [&](int col) { return G8(properties.GetFloat(col, point)); };

    // The user's unit load transfers mean nothing to the other methods: they are saved as zeros.
    if (type != SoilType::Silt && d.DesignMethod != MethodNumber::UserSpecified) {
      for (int col : {sand_col::UserSkinFriction, sand_col::UserEndBearing}) {
        if (properties.GetFloat(col, point) != 0) properties.Cell(col, point).SetFloat(0);
      }
    }

    switch (type) {
      case SoilType::Sand:
        lines.push_back(Record({depth, I(fileCode(type)), value(sand_col::Ko), value(sand_col::UnitWeight),
                                value(sand_col::FrictionAngle), value(sand_col::Nq)},
                               true));
        lines.push_back(Record({maxSide, maxEnd, kEmptyReal, I(properties.GetInteger(sand_col::BlowCount, point)),
                                kEmptyReal, kEmptyReal, value(sand_col::Qc), value(sand_col::UserSkinFriction),
                                value(sand_col::UserEndBearing), sideFactor, endFactor, kEmptyCode},
                               true));
        break;
      case SoilType::Clay:
        lines.push_back(Record({depth, I(fileCode(type)), kEmptyReal, value(clay_col::UnitWeight), kEmptyReal, kEmptyReal},
                               true));
        lines.push_back(Record({maxSide, maxEnd, value(clay_col::Su), value(clay_col::RemoldedSu),
                                value(clay_col::Ysr), value(clay_col::PlasticIndex), value(clay_col::Qc),
                                value(clay_col::UserSkinFriction), value(clay_col::UserEndBearing), sideFactor,
                                endFactor, I(properties.GetInteger(clay_col::AdhesionMethod, point))},
                               true));
        break;
      case SoilType::Silt:
        lines.push_back(Record({depth, I(fileCode(type)), value(silt_col::Ko), value(silt_col::UnitWeight),
                                value(silt_col::FrictionAngle), kEmptyReal},
                               true));
        lines.push_back(Record({maxSide, maxEnd, value(silt_col::Su),
                                I(properties.GetInteger(silt_col::BlowCount, point)), kEmptyReal, kEmptyReal,
                                kEmptyReal, kEmptyReal, kEmptyReal, sideFactor, endFactor, kEmptyCode},
                               true));
        break;
    }
  }
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

TFileResult Refused(std::string message) {
  TFileResult result;
  result.Ok = false;
  result.Messages.push_back("The project was not saved: " + std::move(message));
  return result;
}

// The start of the name of the marker that a save puts beside the project file while it puts the
// project file and its CPT data file in place: ".pile.tv7d.torva-pair-" (then the process number).
std::string PairSaveMarkerPrefix(const fs::path& file) { return torva::temporaryPrefixBeside(file) + "pair-"; }

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// The marker of one save of the pair, on disk from its construction; removed when it goes out of
// scope unless kept (the pair was left half in place). A completed save also removes the markers of
// saves whose process is gone: the pair on disk is whole again.
class TPairSaveMarker {
 public:
  explicit TPairSaveMarker(const fs::path& file)
      : folder_(FolderOf(file)), prefix_(PairSaveMarkerPrefix(file)),
        path_(torva::temporaryStem(folder_, prefix_) + "saving") {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int error = errno;
      throw ETextFileError(file, "Cannot write " + Quoted(file) + ": cannot mark the save in " + Quoted(folder_) +
                                     ": " + std::generic_category().message(error));
    }
    ::close(fd);
    // The marker is on the disk before either file is put in place.
    const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
  }
  ~TPairSaveMarker() {
    if (!kept_) ::unlink(path_.c_str());
  }
  TPairSaveMarker(const TPairSaveMarker&) = delete;
  TPairSaveMarker& operator=(const TPairSaveMarker&) = delete;

  void Keep() { kept_ = true; }
  void Completed() { torva::removeStaleTemporaries(folder_, prefix_); }

 private:
  fs::path folder_;
  std::string prefix_;
  std::string path_;
  bool kept_ = false;
};

namespace format = project_format;

// A code of the file under its name; a value the name does not list is kept as read, so that it is
// written back unchanged.
template <typename Named>
  requires std::is_enum_v<Named>
Named FromFileCode(int code) {
  return static_cast<Named>(code);
}
static_assert(format::kMaxCptStressFactor == static_cast<double>(kMaxCptStressFactor));
static_assert(format::kMaxSectionRows == kMaxSectionRows && format::kMaxProfilePoints == 2 * kMaxSoilLayers);

// Gives layer `layer` soil type `type` and returns its property table, two rows, numbered for the
// window caption.
TGridTable& SetSoilType(TProject& p, int layer, int type) {
  p.SoilLayers().Cell(layer_col::SoilType, layer).SetInteger(type);
  TGridTable& properties = *p.LayerProperties(layer);
  properties.SetRowNumber(layer + 1);
  properties.SetRowCount(kLayerPropertyRows);
  return properties;
}

// The values of one layer point into row `point` (0 top, 1 bottom) of the layer's property table and
// its row of the soil layer table.
void SetPoint(TProject& p, int layer, int point, const format::LayerPoint& f, int generation) {
  TGridTable& layers = p.SoilLayers();
  TGridTable& properties = *p.LayerProperties(layer);
  auto real = [&](int col, double value) { properties.Cell(col, point).SetFloat(value); };
  auto whole = [&](int col, int value) { properties.Cell(col, point).SetInteger(value); };
  layers.Cell(layer_col::MaxSideFriction, layer).SetFloat(f.maxSideFriction);
  layers.Cell(layer_col::MaxEndBearing, layer).SetFloat(f.maxEndBearing);
  if (format::hasFactors(generation, f.soilType)) {
    layers.Cell(layer_col::SideFactor, layer).SetFloat(f.sideFactor);
    layers.Cell(layer_col::EndFactor, layer).SetFloat(f.endFactor);
  }
  switch (f.soilType) {
    case fileCode(SoilType::Sand):
      real(sand_col::Ko, f.earthPressureK);
      real(sand_col::UnitWeight, f.unitWeight);
      real(sand_col::FrictionAngle, f.frictionAngle);
      real(sand_col::Nq, f.bearingFactorNq);
      whole(sand_col::BlowCount, f.blowCount);
      real(sand_col::Qc, f.qc);
      real(sand_col::UserSkinFriction, f.userSideFriction);
      real(sand_col::UserEndBearing, f.userEndBearing);
      break;
    case fileCode(SoilType::Clay):
      real(clay_col::UnitWeight, f.unitWeight);
      real(clay_col::Su, f.su);
      real(clay_col::RemoldedSu, f.remoldedSu);
      real(clay_col::Ysr, f.ysr);
      real(clay_col::PlasticIndex, f.plasticityIndex);
      real(clay_col::Qc, f.qc);
      real(clay_col::UserSkinFriction, f.userSideFriction);
      real(clay_col::UserEndBearing, f.userEndBearing);
      whole(clay_col::AdhesionMethod, f.adhesionMethod);
      break;
    default:  // silt
      real(silt_col::Ko, f.earthPressureK);
      real(silt_col::UnitWeight, f.unitWeight);
      real(silt_col::FrictionAngle, f.frictionAngle);
      real(silt_col::Su, f.su);
      whole(silt_col::BlowCount, f.blowCount);
      break;
  }
}

// Takes what the file says into a project that was emptied for it: the records read whole, when the
// reading stopped at an error, and everything otherwise.
void SetProject(TProject& p, const format::ProjectRecord& r) {
  using format::Record;
  TProgramData& d = p.Data;
  const auto reached = [&r](Record record) { return r.reached >= record; };
  if (reached(Record::Title)) d.Title = cp1252ToUtf8(r.title);
  if (reached(Record::Designer)) d.Designer = cp1252ToUtf8(r.designer);
  if (reached(Record::JobNumber)) d.JobNumber = cp1252ToUtf8(r.jobNumber);
  if (!reached(Record::Control)) return;
  // The unit system comes first, so that everything after it is taken in the file's units.
  p.SetUnits(FromFileCode<UnitSystem>(r.units));
  d.PrintInterval = r.printInterval;
  d.ClosedEnd = r.closedEnd == kFlagYes;
  if (!reached(Record::PileGeometry)) return;
  d.Perimeter = r.perimeter;
  d.Circular = d.Perimeter == 0;
  d.TipArea = r.tipArea;
  d.OuterDiameter = r.outsideDiameter;
  d.InnerDiameter = r.insideDiameter;
  d.ElasticModulus = r.modulus;
  d.TotalLength = r.totalLength;
  if (r.generation <= 2) d.StickupLength = r.stickupLength;
  if (!reached(Record::EndSection)) return;
  d.EndSectionLength = r.endSectionLength;
  d.EndSectionDiameter = r.endSectionDiameter;
  if (!reached(Record::Options)) return;
  // The cone-method switch is not kept: the offshore methods are always available.
  d.ZeroFrictionLength = r.zeroFrictionLength;
  d.IncrementLength = r.increment;
  d.PileType = FromFileCode<PileType>(r.pileType);
  d.TaperAngle = r.taperAngle;
  d.DesignMethod = FromFileCode<MethodNumber>(r.designMethod);
  if (r.generation <= 2) d.Resistance = FromFileCode<ResistanceBasis>(r.reducedResistance);
  if (!reached(Record::MethodSelection)) return;
  // The oldest files computed every method, the user-specified one only when it is the design method.
  for (int k = 1; k <= kMethodCount; ++k) {
    const auto method = static_cast<MethodNumber>(k);
    d.MethodSelected.set(method, r.generation <= 2 ? r.methodSelected[static_cast<std::size_t>(k - 1)] == kFlagYes
                                                   : method != MethodNumber::UserSpecified || d.DesignMethod == method);
  }
  if (!reached(Record::Profile)) return;
  d.ProfileDepth = r.profileBottom;
  d.SectionArea = r.sectionArea;

  // The layers of the points read whole: a layer whose bottom point is missing keeps its top.
  TGridTable& layers = p.SoilLayers();
  for (std::size_t i = 0; i < r.points.size(); ++i) {
    const format::LayerPoint& f = r.points[i];
    const int layer = static_cast<int>(i / 2);
    const int point = static_cast<int>(i % 2);
    if (point == 0) {
      layers.SetRowCount(layer + 1);
      SetSoilType(p, layer, f.soilType);
    } else {
      layers.Cell(layer_col::Bottom, layer).SetFloat(f.depth);
    }
    SetPoint(p, layer, point, f, r.generation);
  }
  if (!reached(Record::ExtraTzDepths)) return;
  d.ExtraTzCurves = r.extraTzCurves == kFlagYes;
  TGridTable& depths = p.TzDepths();
  depths.SetRowCount(static_cast<int>(r.extraDepths.size()));
  for (std::size_t row = 0; row < r.extraDepths.size(); ++row) depths.Cell(0, static_cast<int>(row)).SetFloat(r.extraDepths[row]);
  if (!reached(Record::Loading)) return;
  d.LoadDirection = FromFileCode<LoadDirection>(r.loadDirection);
  d.TensionFactor = r.tensionFactor;
  if (!reached(Record::ClayAndPlug)) return;
  d.Clay = FromFileCode<ClayCondition>(r.clayCondition);
  d.PlugCondition = FromFileCode<PlugCondition>(r.plugCondition);
  if (!reached(Record::Sections)) return;
  d.AreaMode = FromFileCode<AreaMode>(r.areaMode);
  TGridTable& sections = p.Sections();
  sections.SetRowCount(r.sectionRowCount > 1 ? static_cast<int>(r.sections.size()) : r.sectionRowCount);
  for (std::size_t row = 0; row < r.sections.size(); ++row) {
    sections.Cell(0, static_cast<int>(row)).SetFloat(r.sections[row].distanceFromHead);
    sections.Cell(1, static_cast<int>(row)).SetFloat(r.sections[row].area);
  }
  if (!reached(Record::CriticalDepth) || r.generation > 2) return;
  d.CriticalDepthOption = FromFileCode<CriticalDepthOption>(r.criticalDepthOption);
  d.CriticalDepth = r.criticalDepth;
}

// Reads the companion CPT data file into the project's CPT point list: the unit flag (not used: the
// points are taken in the project's units, as the engine takes them), the points, then the settings of
// the record they were read from, when the file holds them. Throws InputError; the points read before an
// error stay in the list.
void ReadCptFile(TProject& project, const fs::path& path) {
  format::RecordReader in = format::RecordReader::fromFile(path);
  format::CptFileRecord record;
  const auto keep = [&] {
    for (const format::CptPoint& point : record.points) project.CptPoints.push_back({point.depth, point.qc});
    project.Data.CptPointCount = static_cast<int>(project.CptPoints.size());
  };
  try {
    format::readCptRecord(in, record);
  } catch (const format::InputError&) {
    keep();
    throw;
  }
  keep();
  if (!record.hasSettings) return;
  TProgramData& d = project.Data;
  d.CptDataLines = record.settings.dataLines;
  d.CptHeaderLines = record.settings.headerLines;
  d.CptColumns = record.settings.columns;
  d.CptStressFactor = record.settings.stressFactor;
  // Files written before the unit system was kept end the line at Ua: their records were read in the
  // project's units.
  d.CptRecordUnits = record.settings.units != 0 ? FromFileCode<UnitSystem>(record.settings.units) : d.Units;
  d.CptSourceFile = cp1252ToUtf8(record.settings.sourceFile);
}

// Gives every table at least its minimum rows, the templates first (the soil layer table builds a new
// row from the sand template).
void EnsureMinimumRows(TProject& project) {
  for (TGridTable* table : {&project.SandTemplate(), &project.ClayTemplate(), &project.SiltTemplate(),
                            &project.SoilLayers(), &project.TzDepths(), &project.Sections()}) {
    table->EnsureMinRows();
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

int ProjectFileGeneration(const fs::path& path, int chosen) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".tv7d") return 1;
  if (extension == ".tv6d") return 2;
  if (extension == ".tvd") return 3;
  return chosen;
}

std::vector<std::string> ProjectFileLines(TProject& project) {
  TProgramData& d = project.Data;
  TGridTable& layers = project.SoilLayers();

  // Repairs that stay in the project.
  if (d.PrintInterval == 0) d.PrintInterval = 1;
  if (d.Circular) d.TipArea = 0;
  if (d.IncrementLength == 0) d.IncrementLength = DefaultIncrementLength(d.Units);
  // Every table at its minimum rows: in particular the cross-section table keeps at least two rows, so
  // that its rows are always written (the engine reads rows for any count from 1, this reader only for
  // counts above 1).
  EnsureMinimumRows(project);
  for (int layer = 0; layer < layers.RowCount(); ++layer) {
    TGridTable* properties = project.LayerProperties(layer);
    if (!LayerSoilType(layers, layer) || properties == nullptr) {
      throw EGridError("soil layer " + I(layer + 1) + " has the soil type " +
                       I(layers.GetInteger(layer_col::SoilType, layer)) +
                       ", which is not 1 (sand), 2 (clay) or 3 (silt).");
    }
    properties->EnsureMinRows();
  }

  std::vector<std::string> lines;
  lines.push_back(TextRecord(d.Title));
  lines.push_back(TextRecord(d.Designer));
  lines.push_back(TextRecord(d.JobNumber));
  lines.push_back(Record({I(fileCode(d.Units)), I(d.PrintInterval), I(2LL * layers.RowCount()), d.ClosedEnd ? "1" : "0"}, true));
  lines.push_back(Record({G10(d.Circular ? 0 : d.Perimeter), G10(d.TipArea), G10(d.OuterDiameter),
                          G10(d.InnerDiameter), G10(d.ElasticModulus), G10(d.TotalLength), G10(d.StickupLength)},
                         false));
  lines.push_back(Record({G10(d.EndSectionLength), G10(d.EndSectionDiameter)}, false));
  lines.push_back(Record({G10(d.ZeroFrictionLength), G10(d.IncrementLength), I(fileCode(d.PileType)),
                          G10(d.TaperAngle), I(fileCode(d.DesignMethod)), "1", I(fileCode(d.Resistance))},
                         false));
  std::string methods;
  for (int k = 1; k <= kMethodCount; ++k) methods += d.MethodSelected[static_cast<MethodNumber>(k)] ? "1 " : "0 ";
  lines.push_back(methods);
  const long double profileBottom = layers.GetFloat(layer_col::Bottom, layers.RowCount() - 1);
  lines.push_back(Record({G8(profileBottom), G10(d.SectionArea)}, false));

  for (int layer = 0; layer < layers.RowCount(); ++layer) WriteLayer(project, layer, *LayerSoilType(layers, layer), lines);

  lines.push_back(d.ExtraTzCurves ? "1" : "0");
  if (d.ExtraTzCurves) {
    const TGridTable& depths = project.TzDepths();
    lines.push_back(I(depths.RowCount()));
    for (int row = 0; row < depths.RowCount(); ++row) lines.push_back(Record({G8(depths.GetFloat(0, row))}, true));
  }
  lines.push_back(Record({G10(fileCode(d.LoadDirection)), G10(d.TensionFactor)}, false));
  lines.push_back(Record({G10(fileCode(d.Clay)), G10(fileCode(d.PlugCondition))}, false));
  const TGridTable& sections = project.Sections();
  lines.push_back(Record({G10(sections.RowCount()), G10(fileCode(d.AreaMode))}, false));
  if (sections.RowCount() > 1) {
    for (int row = 0; row < sections.RowCount(); ++row) {
      lines.push_back(Record({G8(sections.GetFloat(0, row)), G8(sections.GetFloat(1, row))}, false));
    }
  }
  lines.push_back(Record({G10(fileCode(d.CriticalDepthOption)), G10(d.CriticalDepth)}, false));
  return lines;
}

std::vector<std::string> CptFileLines(const TProject& project) {
  std::vector<std::string> lines;
  lines.push_back(" " + I(fileCode(project.Data.Units)) + " " + I(static_cast<long long>(project.CptPoints.size())));
  // As many significant digits as each value needs to reach the analysis unchanged, and eight at the
  // least, as the files written so far: with a fixed count a finely spaced deep record would run
  // together (100.1 and 100.2 m both 1.00E+02 with three digits) and the factor of an English record
  // or a switch of unit system would shift its cone resistances.
  for (const TCptPoint& point : project.CptPoints) {
    lines.push_back("  " + formatEExact(point.Depth, 8, 2) + "  " + formatEExact(point.Qc, 8, 2));
  }
  // The analysis reads the points only; the record's settings follow them, so that the CPT data window
  // reads the record again as the points were read.
  const TProgramData& d = project.Data;
  if (HasCptRecordSettings(d)) {
    lines.push_back(std::string(kCptRecordKey) + " " + I(d.CptDataLines) + " " + I(d.CptHeaderLines) + " " +
                    I(d.CptColumns) + " " + ShortestG(d.CptStressFactor) + " " + I(fileCode(d.CptRecordUnits)));
    lines.push_back(TextRecord(d.CptSourceFile));
  }
  return lines;
}

TFileResult SaveProject(TProject& project) {
  TProgramData& d = project.Data;
  const fs::path file(d.FileName);
  const fs::path cpt = CompanionCptPath(file);

  // Files a save must never overwrite.
  if (!project.UnreadableProjectFile().empty() && SameFile(file, project.UnreadableProjectFile())) {
    return Refused(Quoted(file) +
                   " could not be read completely when it was opened, and saving would replace it with what "
                   "was read. Save the project under another name.");
  }
  if (SameFile(cpt, file)) {
    return Refused("its CPT data file " + Quoted(cpt) +
                   " would be the project file itself. Save the project under a name with another extension.");
  }
  if (!d.CptSourceFile.empty() && SameFile(cpt, fs::path(d.CptSourceFile))) {
    return Refused("its CPT data file " + Quoted(cpt) +
                   " is the CPT record file named in the CPT data dialog, which saving would overwrite. Save "
                   "the project under another name.");
  }
  if (!project.UnreadableCptFile().empty() && SameFile(cpt, project.UnreadableCptFile())) {
    return Refused("its CPT data file " + Quoted(cpt) +
                   " could not be read when the project was opened, and saving would overwrite it. Save the "
                   "project under another name.");
  }

  // Both texts are complete before anything is written.
  std::vector<std::string> projectLines;
  try {
    projectLines = ProjectFileLines(project);
  } catch (const EGridError& fault) {
    return Refused(fault.what());
  }
  d.CptPointCount = static_cast<int>(project.CptPoints.size());
  const std::vector<std::string> cptLines = CptFileLines(project);

  // Both files are written whole before either is put in place; the CPT data file goes first, then
  // the project file. A project file that cannot be put in place has the previous CPT data file put
  // back. From just before the first until just after the second, a marker beside the project file
  // says that the two files are being put in place, so that a save killed between them, which leaves
  // a CPT data file that does not belong to the project file, is noticed when the project is opened.
  // A completed save removes the markers of saves whose process is gone.
  try {
    TPendingFile cptFile(cpt, textFileBytes(cptLines));
    TPendingFile projectFile(file, textFileBytes(projectLines));
    TPairSaveMarker marker(file);
    cptFile.CommitUndoably();
    try {
      projectFile.Commit();
    } catch (const ETextFileError& fault) {
      if (cptFile.Undo()) throw;
      marker.Keep();
      d.CptFileName = cpt.string();
      TFileResult result;
      result.Ok = false;
      result.Messages.push_back("The CPT data file was saved, but the project file was not: " +
                                std::string(fault.what()) +
                                ". The two files on disk do not belong together until the project is saved.");
      project.SetCptDiskStamp(FileStampOf(cpt));
      return result;
    }
    marker.Completed();
  } catch (const ETextFileError& fault) {
    return Refused(std::string(fault.what()) + ". The files on disk are left as they were.");
  }
  d.CptFileName = cpt.string();
  project.SetDiskStamp(FileStampOf(file));
  project.SetCptDiskStamp(FileStampOf(cpt));
  project.ClearModified();
  return {};
}

TFileResult LoadProject(TProject& project, const fs::path& path, int generation) {
  if (generation != 1 && generation != 2) generation = 3;
  project.NewProject();
  project.Data.FileName = path.string();
  for (TGridTable* table : {&project.SoilLayers(), &project.TzDepths(), &project.Sections()}) {
    table->SetRowCount(0);
  }

  // Taken before reading, so that a change made while the file is read counts as a change.
  const std::optional<TFileStamp> stamp = FileStampOf(path);
  TFileResult result;
  try {
    format::RecordReader reader = format::RecordReader::fromFile(path);
    format::ProjectRecord record;
    try {
      format::readProjectRecord(reader, generation, record);
    } catch (const format::InputError&) {
      SetProject(project, record);
      throw;
    }
    SetProject(project, record);
  } catch (const format::InputError& fault) {
    result.Ok = false;
    result.Messages.emplace_back(fault.what());
  } catch (...) {
    EnsureMinimumRows(project);
    throw;
  }
  EnsureMinimumRows(project);
  project.UpdateUserColumns();
  project.ClearModified();
  project.SetDiskStamp(stamp);
  if (!result.Ok) {
    // What was read is kept, but it is not the whole file: saving it over the file would lose the rest.
    project.MarkModified();
    project.ProtectProjectFile(path);
  }

  // The companion CPT data file holds the project's CPT points; without it a later save would write an
  // empty one in its place.
  const fs::path cpt = CompanionCptPath(path);
  std::error_code ec;
  if (!SameFile(cpt, path) && fs::exists(cpt, ec)) {
    project.SetCptDiskStamp(FileStampOf(cpt));
    try {
      ReadCptFile(project, cpt);
    } catch (const format::InputError& fault) {
      project.ProtectCptFile(cpt);
      result.Messages.push_back("The CPT data file " + Quoted(cpt) + " could not be read: " + fault.what() +
                                "\nIt is kept as it is: saving the project under its present name is refused "
                                "until new CPT data are read.");
    }
  }

  // A save that put the CPT data file in place but was stopped before the project file followed.
  if (torva::hasTemporary(FolderOf(path), PairSaveMarkerPrefix(path))) {
    result.Messages.push_back(std::string(kInterruptedSaveMessage) + "\n" + path.string() + "\n" + cpt.string());
    project.MarkModified();
  }
  return result;
}

}  // namespace torva::frontend
