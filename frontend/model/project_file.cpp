// Project data file and CPT data file: the writer lays out records R1 to R17 of the project data file
// from the project record and tables; the reader walks the same records word by word.
#include "model/project_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <system_error>

#include "controls/number_text.h"
#include "controls/text_file.h"
#include "controls/word_reader.h"
#include "model/cpt_record.h"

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

// Nearest whole number of n / 2, an exact half going to the even neighbour (5 gives 2, 7 gives 4).
int HalfToEven(int n) {
  const long long half = n / 2;  // toward zero
  if (n % 2 == 0) return static_cast<int>(half);
  const long long away = n > 0 ? half + 1 : half - 1;
  return static_cast<int>(half % 2 == 0 ? half : away);
}

// The values of a layer point (point line, then property line) in the order of the file, named as
// the analysis names them in its messages.
constexpr std::array<const char*, 18> kPointItems = {
    "depth",                       "soil type",
    "earth pressure coefficient",  "effective unit weight",
    "friction angle",              "bearing capacity factor",
    "maximum unit side friction",  "maximum unit end bearing",
    "undrained shear strength",    "remolded shear strength or blow count",
    "yield stress ratio",          "plasticity index",
    "cone resistance",             "user unit side friction",
    "user unit end bearing",       "LRFD factor on side friction",
    "LRFD factor on end bearing",  "adhesion method"};

// Reads the records of a project data file into a project that was emptied for it. Each value is read
// under the name the analysis gives it, so that a reading error names the same line and item as the
// analysis does (Item()).
class TProjectReader {
 public:
  TProjectReader(TProject& project, TWordReader& in, int generation)
      : p_(project), d_(project.Data), in_(in), generation_(generation) {}

  // The value being read when reading stopped.
  const std::string& Item() const { return item_; }

  void Read() {
    // R1 to R3: whole lines, kept verbatim.
    d_.Title = cp1252ToUtf8(Line("title line"));
    d_.Designer = cp1252ToUtf8(Line("designer line"));
    d_.JobNumber = cp1252ToUtf8(Line("job number line"));

    // R4: the unit system comes first, so that everything after it is taken in the file's units.
    const int units = Integer("unit system");
    if (units != kEnglishUnits && units != kSIUnits) {
      in_.FailItem("must be 1 (English) or 2 (S.I.), found " + I(units));
    }
    const int controlWords = in_.WordCount();
    p_.SetUnits(static_cast<UnitSystem>(units));
    d_.PrintInterval = Integer("print interval");
    const int layerCount = HalfToEven(Integer("soil profile point count"));
    d_.ClosedEnd = controlWords == 4 && Flag("closed-end flag");

    // R5, R6
    d_.Perimeter = Float("perimeter");
    d_.Circular = d_.Perimeter == 0;
    d_.TipArea = Float("tip area");
    d_.OuterDiameter = Float("outside diameter");
    d_.InnerDiameter = Float("inside diameter");
    d_.ElasticModulus = Float("modulus of elasticity");
    d_.TotalLength = Float("total pile length");
    if (generation_ <= 2) d_.StickupLength = Float("stick-up length");
    d_.EndSectionLength = Float("enhanced end section length");
    d_.EndSectionDiameter = Float("enhanced end section inside diameter");

    // R7: the edition marker is read and ignored (the offshore methods are always available).
    d_.ZeroFrictionLength = Float("zero-friction length");
    d_.IncrementLength = Float("computation increment");
    d_.PileType = Code<PileType>("pile type");
    d_.TaperAngle = Float("taper angle");
    d_.DesignMethod = Code<MethodNumber>("design method");
    Integer("cone-method switch");
    if (generation_ <= 2) d_.Resistance = Code<ResistanceBasis>("resistance option");

    // R8; the oldest files computed every method, the user-specified one only when it is the design
    // method.
    for (int k = 1; k <= kMethodCount; ++k) {
      const auto method = static_cast<MethodNumber>(k);
      if (generation_ <= 2) {
        d_.MethodSelected.set(method, Flag("selection flag of method " + I(k)));
      } else {
        d_.MethodSelected.set(method, method != MethodNumber::UserSpecified || d_.DesignMethod == method);
      }
    }

    // R9
    d_.ProfileDepth = Float("bottom depth of the last soil layer");
    d_.SectionArea = Float("constant cross-section area");

    // R10: rows are added as they are read, so that a garbled count cannot make the table huge.
    for (int layer = 0; layer < layerCount; ++layer) ReadLayer(layer);

    // R11, R12
    d_.ExtraTzCurves = Flag("extra t-z curve flag");
    if (d_.ExtraTzCurves) {
      const int rows = Integer("extra t-z depth count");
      TGridTable& depths = p_.TzDepths();
      if (rows > depths.MaxRows()) {
        in_.FailItem("The number of extra t-z depths, " + I(rows) + ", is more than " + I(depths.MaxRows()) + ".");
      }
      for (int row = 0; row < rows; ++row) {
        depths.SetRowCount(row + 1);
        depths.Cell(0, row).SetFloat(Float("extra t-z depth " + I(row + 1)));
      }
    }

    // R13, R14
    d_.LoadDirection = Code<LoadDirection>("loading direction");
    d_.TensionFactor = Float("tension reduction factor");
    d_.Clay = Code<ClayCondition>("clay condition");
    d_.PlugCondition = Code<PlugCondition>("plug condition");

    // R15, R16: files without an area mode get the one their data imply.
    const int sectionRows = Integer("cross-section row count");
    TGridTable& sections = p_.Sections();
    if (in_.WordCount() < 2) {
      d_.AreaMode = sectionRows >= 2 ? AreaMode::Table : d_.SectionArea != 0 ? AreaMode::Constant : AreaMode::PileSection;
    } else {
      d_.AreaMode = Code<AreaMode>("area mode");
    }
    if (sectionRows > 1) {
      for (int row = 0; row < sectionRows; ++row) {
        sections.SetRowCount(row + 1);
        sections.Cell(0, row).SetFloat(Float("distance from pile head of section row " + I(row + 1)));
        sections.Cell(1, row).SetFloat(Float("area of section row " + I(row + 1)));
      }
    } else {
      sections.SetRowCount(sectionRows);
    }

    // R17
    if (generation_ <= 2) {
      d_.CriticalDepthOption = Code<CriticalDepthOption>("critical depth option");
      d_.CriticalDepth = Float("user critical depth");
    }
  }

 private:
  std::string Line(std::string item) {
    item_ = std::move(item);
    return in_.ReadLine();
  }
  long double Float(std::string item) {
    item_ = std::move(item);
    return in_.ReadFloat();
  }
  std::int32_t Integer(std::string item) {
    item_ = std::move(item);
    return in_.ReadInteger();
  }
  // A yes/no flag of the file: 1 is yes, any other value no (as the analysis reads it).
  bool Flag(std::string item) { return Integer(std::move(item)) == kFlagYes; }
  // A code of the file under its name; a value the name does not list is kept as read, so that it is
  // written back unchanged.
  template <typename Named>
  Named Code(std::string item) {
    return static_cast<Named>(Integer(std::move(item)));
  }

  // The name of value `field` (0 to 17) of profile point `point` (from 1: two points a layer).
  static std::string PointItem(std::size_t field, int point) {
    return std::string(kPointItems.at(field)) + " of profile point " + I(point);
  }

  // A soil type the tables can hold; any other code stops the reading, since neither the layout of
  // the values that follow nor a layer property table for them is known.
  SoilType ReadSoilType(int layer, int point) {
    const int type = Integer(PointItem(1, point));
    if (type < fileCode(SoilType::Sand) || type > fileCode(SoilType::Silt)) {
      in_.FailItem("Soil type " + I(type) + " of layer " + I(layer + 1) + " is not 1 (sand), 2 (clay) or 3 (silt).");
    }
    return static_cast<SoilType>(type);
  }

  // Gives layer `layer` soil type `type` and returns its property table, two rows, numbered for the
  // window caption.
  TGridTable& SetSoilType(int layer, SoilType type) {
    p_.SoilLayers().Cell(layer_col::SoilType, layer).SetInteger(fileCode(type));
    TGridTable& properties = *p_.LayerProperties(layer);
    properties.SetRowNumber(layer + 1);
    properties.SetRowCount(kLayerPropertyRows);
    return properties;
  }

  void ReadLayer(int layer) {
    TGridTable& layers = p_.SoilLayers();
    layers.SetRowCount(layer + 1);
    const int top = 2 * layer + 1;
    Float(PointItem(0, top));  // the top depth: the bottom of the layer above
    SoilType type = ReadSoilType(layer, top);
    TGridTable* properties = &SetSoilType(layer, type);
    for (int point = 0; point < kLayerPropertyRows; ++point) {
      if (point == 1) {
        layers.Cell(layer_col::Bottom, layer).SetFloat(Float(PointItem(0, top + 1)));
        const SoilType bottomType = ReadSoilType(layer, top + 1);
        if (bottomType != type) {
          type = bottomType;
          properties = &SetSoilType(layer, type);
        }
      }
      ReadPoint(layer, point, type, *properties);
    }
  }

  // The values of one point line (after depth and soil type) and its property line.
  void ReadPoint(int layer, int point, SoilType type, TGridTable& properties) {
    TGridTable& layers = p_.SoilLayers();
    const int profilePoint = 2 * layer + point + 1;
    std::size_t field = 2;  // the next value of the point, as kPointItems counts them
    auto next = [&] { return PointItem(field++, profilePoint); };
    auto real = [&](int col) { properties.Cell(col, point).SetFloat(Float(next())); };
    auto whole = [&](int col) { properties.Cell(col, point).SetInteger(Integer(next())); };
    auto layerReal = [&](int col) { layers.Cell(col, layer).SetFloat(Float(next())); };
    auto skip = [&] { Float(next()); };
    auto factors = [&] {
      layerReal(layer_col::SideFactor);
      layerReal(layer_col::EndFactor);
    };

    switch (type) {
      case SoilType::Sand:
        real(sand_col::Ko);
        real(sand_col::UnitWeight);
        real(sand_col::FrictionAngle);
        real(sand_col::Nq);
        layerReal(layer_col::MaxSideFriction);
        layerReal(layer_col::MaxEndBearing);
        skip();
        whole(sand_col::BlowCount);
        skip();
        skip();
        real(sand_col::Qc);
        real(sand_col::UserSkinFriction);
        real(sand_col::UserEndBearing);
        if (generation_ <= 2) factors();
        if (generation_ == 1) skip();
        break;
      case SoilType::Clay:
        skip();
        real(clay_col::UnitWeight);
        skip();
        skip();
        layerReal(layer_col::MaxSideFriction);
        layerReal(layer_col::MaxEndBearing);
        real(clay_col::Su);
        real(clay_col::RemoldedSu);
        real(clay_col::Ysr);
        real(clay_col::PlasticIndex);
        real(clay_col::Qc);
        real(clay_col::UserSkinFriction);
        real(clay_col::UserEndBearing);
        if (generation_ <= 2) {
          factors();
          properties.Cell(clay_col::AdhesionMethod, point).SetInteger(0);
        }
        if (generation_ == 1) whole(clay_col::AdhesionMethod);
        break;
      case SoilType::Silt:
        real(silt_col::Ko);
        real(silt_col::UnitWeight);
        real(silt_col::FrictionAngle);
        skip();
        layerReal(layer_col::MaxSideFriction);
        layerReal(layer_col::MaxEndBearing);
        real(silt_col::Su);
        whole(silt_col::BlowCount);
        for (int k = 0; k < 5; ++k) skip();
        factors();
        if (generation_ == 1) skip();
        break;
    }
  }

  TProject& p_;
  TProgramData& d_;
  TWordReader& in_;
  int generation_;
  std::string item_;
};

// The record settings after the points of a CPT data file, when the file has more lines: the key word,
// the counts, Ua and the record's unit system, then the record file's name on a line of its own. Files
// written before the unit system was kept end the line at Ua: their records were read in the project's
// units.
void ReadCptRecordSettings(TWordReader& in, TProgramData& d) {
  if (!in.AtEnd()) in.ReadLine();  // the rest of the last point's line
  while (!in.AtEnd() && in.WordCount() == 0) in.ReadLine();
  if (in.AtEnd()) return;
  if (in.ReadWord() != kCptRecordKey) {
    in.FailItem("Only the record settings, starting with \"" + std::string(kCptRecordKey) +
                "\", may follow the CPT points.");
  }
  d.CptDataLines = in.ReadInteger();
  d.CptHeaderLines = in.ReadInteger();
  d.CptColumns = in.ReadInteger();
  const long double ua = in.ReadFloat();
  if (!(std::fabs(ua) <= kMaxCptStressFactor)) {
    in.FailItem("The unit conversion factor for stress, Ua, is beyond " + formatG(kMaxCptStressFactor, 10) +
                " in magnitude.");
  }
  d.CptStressFactor = static_cast<double>(ua);
  d.CptRecordUnits = d.Units;
  if (in.WordCount() >= kCptRecordUnitsItem) {
    const int units = in.ReadInteger();
    if (units != kEnglishUnits && units != kSIUnits) {
      in.FailItem("The unit system of the record, " + I(units) + ", is neither " + I(kEnglishUnits) +
                  " (English) nor " + I(kSIUnits) + " (S.I.).");
    }
    d.CptRecordUnits = static_cast<UnitSystem>(units);
  }
  in.ReadLine();
  d.CptSourceFile = cp1252ToUtf8(in.ReadLine());
}

// Reads the companion CPT data file into the project's CPT point list: the unit flag (not used: the
// points are taken in the project's units, as the engine takes them), the number of points and the
// points, then the settings of the record they were read from, when the file holds them. Throws
// EInOutError; the points read before an error stay in the list.
void ReadCptFile(TProject& project, const fs::path& path) {
  TWordReader in(path, kMaxProjectFileBytes);
  in.ReadInteger();
  const int count = in.ReadInteger();
  if (count < 0) in.FailItem("The number of CPT points, " + I(count) + ", is negative.");
  for (int i = 0; i < count; ++i) {
    TCptPoint point;
    point.Depth = in.ReadFloat();
    point.Qc = in.ReadFloat();
    project.CptPoints.push_back(point);
    project.Data.CptPointCount = static_cast<int>(project.CptPoints.size());
  }
  ReadCptRecordSettings(in, project.Data);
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

  TFileResult result;
  try {
    writeTextFileAtomically(file, projectLines);
  } catch (const ETextFileError& fault) {
    // The CPT data file is left alone too, so that the two files on disk still belong together.
    return Refused(std::string(fault.what()) + ". The files on disk are left as they were.");
  }
  project.SetDiskStamp(FileStampOf(file));
  d.CptFileName = cpt.string();
  try {
    writeTextFileAtomically(cpt, cptLines);
  } catch (const ETextFileError& fault) {
    result.Ok = false;
    result.Messages.push_back("The project file was saved, but its CPT data file was not: " +
                              std::string(fault.what()) + ". The previous CPT data file is left as it was.");
    return result;
  }
  project.ClearModified();
  return result;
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
    TWordReader reader(path, kMaxProjectFileBytes);
    TProjectReader projectReader(project, reader, generation);
    try {
      projectReader.Read();
    } catch (const EInOutError& fault) {
      // Named as the analysis names a fault of its input: the file, the line and the value.
      throw EInOutError(path.string() + ", line " + I(fault.Line()) + ", " + projectReader.Item() + ": " +
                        fault.Problem());
    }
  } catch (const EInOutError& fault) {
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
    try {
      ReadCptFile(project, cpt);
    } catch (const EInOutError& fault) {
      project.ProtectCptFile(cpt);
      result.Messages.push_back("The CPT data file " + Quoted(cpt) + " could not be read: " + fault.what() +
                                "\nIt is kept as it is: saving the project under its present name is refused "
                                "until new CPT data are read.");
    }
  }
  return result;
}

}  // namespace torva::frontend
