/*
 * Exposes a pile project to Python through pybind11 as Project, Pile, Options, Layer and
 * PropertyRow objects. Pile and Options views hold a bare pointer to the project, kept alive by
 * keep_alive on their getters, and a layer view holds the Python project itself. Setters check
 * each number against a Bound from the field tables and raise ValueError naming the Python field.
 * Codes travel as words through the Word tables. ReadProject, SaveProject and WriteRunCopy turn
 * file failures into Error, and FieldOfItem maps the item names in the project file's messages
 * back to Python field names.
 */
#include "project_view.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "controls/text_file.h"
#include "model/field_limits.h"
#include "model/project_file.h"

namespace py = pybind11;

namespace torva::python {
namespace {

using frontend::TGridTable;
using frontend::TProgramData;
using frontend::TProject;

// One named code of a project and the word Python uses for it.
template <typename Code>
struct Word {
  Code code;
  const char* text;
};

// WordOf and CodeOf search these tables in order, and that order is also the order in which the
// choices appear in a ValueError.
constexpr auto kUnitWords = std::to_array<Word<UnitSystem>>({{UnitSystem::English, "english"}, {UnitSystem::SI, "si"}});
constexpr auto kSoilWords =
    std::to_array<Word<SoilType>>({{SoilType::Sand, "sand"}, {SoilType::Clay, "clay"}, {SoilType::Silt, "silt"}});
constexpr auto kDirectionWords =
    std::to_array<Word<LoadDirection>>({{LoadDirection::Compression, "compression"}, {LoadDirection::Tension, "tension"}});
constexpr auto kClayWords =
    std::to_array<Word<ClayCondition>>({{ClayCondition::Undrained, "undrained"}, {ClayCondition::Drained, "drained"}});
constexpr auto kPlugWords = std::to_array<Word<PlugCondition>>(
    {{PlugCondition::Computed, "program"}, {PlugCondition::Plugged, "plugged"}, {PlugCondition::Unplugged, "unplugged"}});
constexpr auto kResistanceWords = std::to_array<Word<ResistanceBasis>>(
    {{ResistanceBasis::Unfactored, "unfactored"}, {ResistanceBasis::Reduced, "reduced"}});
constexpr auto kAreaWords = std::to_array<Word<AreaMode>>(
    {{AreaMode::PileSection, "section"}, {AreaMode::Constant, "constant"}, {AreaMode::Table, "table"}});
constexpr auto kCriticalDepthWords = std::to_array<Word<CriticalDepthOption>>(
    {{CriticalDepthOption::ByDensity, "density"}, {CriticalDepthOption::AtStress, "stress"},
     {CriticalDepthOption::UserDepth, "user"}});

// The word of `code`; a code no word names (as read from a file) shows as its number.
template <typename Code>
std::string WordOf(std::span<const Word<Code>> words, Code code) {
  // A linear search: a code missing from the table, such as an unlisted number read from a file,
  // is shown as the digits that fileCode gives.
  for (const Word<Code>& w : words)
    if (w.code == code) return w.text;
  return std::to_string(fileCode(code));
}

template <typename Code>
Code CodeOf(std::span<const Word<Code>> words, const std::string& text, const char* what) {
  // The choices are gathered during the search, so a miss can list them all: units 'metric' gives
  // "units must be one of 'english', 'si', not 'metric'". Matching is exact and case-sensitive.
  std::string choices;
  for (const Word<Code>& w : words) {
    if (text == w.text) return w.code;
    choices += std::string(choices.empty() ? "" : ", ") + "'" + w.text + "'";
  }
  throw py::value_error(std::string(what) + " must be one of " + choices + ", not '" + text + "'");
}

MethodNumber MethodNamed(const std::string& name) {
  // Same search over kMethodRows by curve name; on a miss the error lists every curve name.
  std::string choices;
  for (const MethodRow& row : kMethodRows) {
    if (name == row.curveName) return row.number;
    choices += std::string(choices.empty() ? "" : ", ") + "'" + std::string(row.curveName) + "'";
  }
  throw py::value_error("a method is one of " + choices + ", not '" + name + "'");
}

// The values a field set from Python may take. The project file holds finite numbers only (a NaN or
// an infinity would be saved as a word that no reader takes), and a value beyond a bound is one the
// analysis refuses or cannot use.
struct Bound {
  // With both ends infinite, a default Bound (kAnyValue) refuses only non-finite values and
  // fractions where whole is set.
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool lowOpen = false;  // `low` itself is refused
  bool whole = false;    // the field holds a whole number
};
constexpr Bound kAnyValue{};
constexpr Bound kNotNegative{.low = 0};  // a size, a depth, or a limit where 0 means "no limit"
// lowOpen makes 0 itself a refusal: elastic_modulus 0 gives "must be greater than 0".
constexpr Bound kPositive{.low = 0, .lowOpen = true};

// A number as the messages show it, the shortest text that reads back as it ("1e+300", "nan").
std::string Shown(double value) {
  // std::to_chars without a format gives the shortest text that reads back to the same double,
  // which always fits in 32 characters.
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// `value`, unless `bound` refuses it: then ValueError naming the field, the value and the bound.
double Checked(const std::string& field, double value, const Bound& bound) {
  // refuse always throws, so each call below ends Checked; the last return only satisfies the
  // return type.
  const auto refuse = [&](const std::string& why) { throw py::value_error(field + ": " + Shown(value) + " " + why); };
  // Needed before the range test: +inf would otherwise pass any bound whose high is infinite.
  if (!std::isfinite(value)) refuse("is not a number a project file can hold");
  // Wholeness is tested before the range, so 12.5 for a whole-number field reports "is not a whole
  // number" even if it is also out of range.
  if (bound.whole && value != std::trunc(value)) refuse("is not a whole number");
  // For kPositive, 0 is below (0 <= 0), and for kNotNegative, -1 is below (-1 < 0); a NaN never
  // gets here.
  const bool below = bound.lowOpen ? value <= bound.low : value < bound.low;
  if (!below && value <= bound.high) return value;
  // A finite high bound gives a range message, e.g. a pile_type of 8 gives "pile.pile_type: 8 is
  // outside the range 1 to 7".
  if (std::isfinite(bound.high)) refuse("is outside the range " + Shown(bound.low) + " to " + Shown(bound.high));
  // Reached only when the value is below low and high is infinite.
  refuse((bound.lowOpen ? "must be greater than " : "must not be less than ") + Shown(bound.low));
  return value;
}

// A field of the project record: the view that shows it in Python ("pile", "options"), its name there and
// in the project file's messages ("item"), and the values it may take.
template <typename T>
struct RecordField {
  const char* view;
  const char* name;
  // The member of TProgramData that both the getter and the setter use.
  T TProgramData::*member;
  Bound bound;
  const char* item;
  const char* doc;
};
// Each item must match the words in the project file's messages, since FieldOfItem looks fields up
// by them; view picks the Python class that shows the field.
constexpr auto kRecordReals = std::to_array<RecordField<double>>({
    {"pile", "total_length", &TProgramData::TotalLength, kNotNegative, "total pile length",
     "length of the pile (length)"},
    {"pile", "stickup_length", &TProgramData::StickupLength, kAnyValue, "stick-up length",
     "length above the ground surface (length)"},
    {"pile", "outer_diameter", &TProgramData::OuterDiameter, kNotNegative, "outside diameter",
     "outer diameter (small_length)"},
    {"pile", "inner_diameter", &TProgramData::InnerDiameter, kNotNegative, "inside diameter",
     "inner diameter (small_length)"},
    // The pile's axial stiffness divides the load transfer: the analysis refuses a modulus of 0 or less.
    {"pile", "elastic_modulus", &TProgramData::ElasticModulus, kPositive, "modulus of elasticity",
     "modulus of elasticity (modulus)"},
    {"pile", "perimeter", &TProgramData::Perimeter, kNotNegative, "perimeter",
     "perimeter of a noncircular section (small_length)"},
    {"pile", "tip_area", &TProgramData::TipArea, kNotNegative, "tip area", "tip area of a noncircular section (area)"},
    {"pile", "section_area", &TProgramData::SectionArea, kNotNegative, "constant cross-section area",
     "constant cross-section area (area)"},
    {"pile", "end_section_length", &TProgramData::EndSectionLength, kNotNegative, "enhanced end section length",
     "enhanced end section, 0 for none (length)"},
    {"pile", "end_section_diameter", &TProgramData::EndSectionDiameter, kNotNegative,
     "enhanced end section inside diameter", "its diameter (small_length)"},
    {"pile", "zero_friction_length", &TProgramData::ZeroFrictionLength, kNotNegative, "zero-friction length",
     "length without friction (length)"},
    {"pile", "taper_angle", &TProgramData::TaperAngle, kAnyValue, "taper angle", "taper angle (degrees)"},
    {"options", "critical_depth", &TProgramData::CriticalDepth, kAnyValue, "user critical depth",
     "the user's critical depth (length)"},
    {"options", "increment_length", &TProgramData::IncrementLength,
     {.low = frontend::kSmallestIncrement, .high = frontend::kLongestIncrement}, "computation increment",
     "computation increment (length)"},
    {"options", "tension_factor", &TProgramData::TensionFactor,
     {.low = frontend::kMinTensionFactor, .high = frontend::kMaxTensionFactor}, "tension reduction factor",
     "factor on skin friction in tension"},
});
// The pile type: a named code, shown to Python as its number in the project file.
struct CodeField {
  const char* view;
  const char* name;
  Bound bound;
  const char* item;
  const char* doc;
};
// Exposed as a bare integer rather than a word; the bound keeps it to the whole numbers 1 to 7
// before it is cast to PileType.
constexpr CodeField kPileTypeField{"pile", "pile_type", {.low = 1, .high = 7, .whole = true}, "pile type",
                                   "pile type, 1 to 7 as in the desktop program's list"};

// An int member still goes through Checked as a double; the whole flag makes the cast back to int
// exact.
constexpr auto kRecordIntegers = std::to_array<RecordField<int>>({
    {"options", "print_interval", &TProgramData::PrintInterval,
     {.low = 1, .high = frontend::kWidestPrintInterval, .whole = true}, "print interval", "report every n-th increment"},
});

// A real column of the soil layer table: its name in Python and in the project file's messages, and its
// values, as in RecordField.
struct LayerColumn {
  const char* name;
  int column;
  Bound bound;
  const char* item;
  const char* doc;
};
// The "depth" item of bottom is also matched by hand in FieldOfItem, where a top depth becomes the
// bottom of the layer above.
constexpr auto kLayerReals = std::to_array<LayerColumn>({
    {"bottom", frontend::layer_col::Bottom, kNotNegative, "depth", "depth of the layer's bottom below ground (length)"},
    // A negative limit would be taken as no limit at all.
    {"max_side_friction", frontend::layer_col::MaxSideFriction, kNotNegative, "maximum unit side friction",
     "limit on unit skin friction (stress), 0 for none"},
    {"max_end_bearing", frontend::layer_col::MaxEndBearing, kNotNegative, "maximum unit end bearing",
     "limit on unit end bearing (stress), 0 for none"},
    {"side_factor", frontend::layer_col::SideFactor, kAnyValue, "LRFD factor on side friction",
     "factor on skin friction"},
    {"end_factor", frontend::layer_col::EndFactor, kAnyValue, "LRFD factor on end bearing", "factor on end bearing"},
});

// A soil layer as Python names it: "layers[2]", from 0.
std::string LayerField(int row) { return "layers[" + std::to_string(row) + "]"; }

// A view of one part of a project, which outlives it: keep_alive on the pile and options getters, and
// the project's Python object held by a layer view.
struct PileView {
  // Holds no ownership; the keep_alive on the pile getter keeps the project alive for as long as
  // this view lives.
  TProject* project;
};
struct OptionsView {
  TProject* project;
};
struct LayerView {
  // Holding the Python object is what keeps the TProject behind project alive; layer views do not
  // use keep_alive.
  py::object owner;  // the Python project, kept alive by the view
  TProject* project;
  int layer;
  // Checked on each use, because remove_layer can shrink the table after the view was made; a view
  // past the end then raises IndexError.
  int Row() const {
    if (layer >= project->SoilLayers().RowCount()) throw py::index_error("the layer no longer exists");
    return layer;
  }
  std::string Field() const { return LayerField(layer); }
};
struct PropertyRowView {
  LayerView layer;
  int point;  // 0 top of the layer, 1 bottom
  // E.g. layer 2, point 1, friction_angle gives "layers[2].base['friction_angle']", the name used
  // in ValueError messages.
  std::string Field(const char* name) const {
    return layer.Field() + (point == 0 ? ".top" : ".base") + "['" + name + "']";
  }
};

// A column of a layer property table by the name Python gives it.
struct PropertyColumn {
  const char* name;
  int column;
  bool integer;
};
// integer selects GetInteger or SetInteger and, when the value is set, the column's own minimum
// and maximum.
constexpr auto kSandColumns = std::to_array<PropertyColumn>({
    {"unit_weight", frontend::sand_col::UnitWeight, false},
    {"friction_angle", frontend::sand_col::FrictionAngle, false},
    {"blow_count", frontend::sand_col::BlowCount, true},
    {"ko", frontend::sand_col::Ko, false},
    {"nq", frontend::sand_col::Nq, false},
    {"qc", frontend::sand_col::Qc, false},
    {"user_skin_friction", frontend::sand_col::UserSkinFriction, false},
    {"user_end_bearing", frontend::sand_col::UserEndBearing, false},
});
constexpr auto kClayColumns = std::to_array<PropertyColumn>({
    {"unit_weight", frontend::clay_col::UnitWeight, false},
    {"su", frontend::clay_col::Su, false},
    {"remolded_su", frontend::clay_col::RemoldedSu, false},
    {"plasticity_index", frontend::clay_col::PlasticIndex, false},
    {"ysr", frontend::clay_col::Ysr, false},
    {"qc", frontend::clay_col::Qc, false},
    {"user_skin_friction", frontend::clay_col::UserSkinFriction, false},
    {"user_end_bearing", frontend::clay_col::UserEndBearing, false},
    {"adhesion_method", frontend::clay_col::AdhesionMethod, true},
});
constexpr auto kSiltColumns = std::to_array<PropertyColumn>({
    {"unit_weight", frontend::silt_col::UnitWeight, false},
    {"friction_angle", frontend::silt_col::FrictionAngle, false},
    {"blow_count", frontend::silt_col::BlowCount, true},
    {"ko", frontend::silt_col::Ko, false},
    {"su", frontend::silt_col::Su, false},
    {"user_skin_friction", frontend::silt_col::UserSkinFriction, false},
    {"user_end_bearing", frontend::silt_col::UserEndBearing, false},
});

// Looked up at each call, so changing a layer's soil type also changes which names its rows
// accept; a layer with no soil type is treated as sand.
std::span<const PropertyColumn> ColumnsOf(const PropertyRowView& row) {
  switch (frontend::LayerSoilType(row.layer.project->SoilLayers(), row.layer.Row()).value_or(SoilType::Sand)) {
    case SoilType::Clay: return kClayColumns;
    case SoilType::Silt: return kSiltColumns;
    case SoilType::Sand: break;
  }
  return kSandColumns;
}

// An unknown name raises KeyError(name), as a Python mapping does: 'su' on a sand row is refused.
const PropertyColumn& ColumnOf(const PropertyRowView& row, const std::string& name) {
  for (const PropertyColumn& c : ColumnsOf(row))
    if (name == c.name) return c;
  throw py::key_error(name);
}

// Row() runs first, so a removed layer raises IndexError before its property table is reached.
TGridTable& PropertiesOf(const PropertyRowView& row) {
  return *row.layer.project->LayerProperties(row.layer.Row());
}

py::object GetProperty(const PropertyRowView& row, const PropertyColumn& c) {
  const TGridTable& table = PropertiesOf(row);
  if (c.integer) return py::int_(table.GetInteger(c.column, row.point));
  // Float columns are returned as Python floats by way of double.
  return py::float_(static_cast<double>(table.GetFloat(c.column, row.point)));
}

// A layer's soil type; its property rows start from the type's template values.
void SetSoilType(TProject& project, int layer, SoilType type) {
  // The type code is written before the property table's row count is set, so the rows are set up
  // with the new type already in place.
  project.SoilLayers().Cell(frontend::layer_col::SoilType, layer).SetInteger(fileCode(type));
  project.LayerProperties(layer)->SetRowCount(frontend::kLayerPropertyRows);
}

// The fields of `rows` that view `view` shows ("pile"), in the project's units, each checked where it is
// set.
template <typename T, std::size_t N, typename View>
void RecordFields(py::class_<View>& c, const char* view, const std::array<RecordField<T>, N>& rows) {
  // One table serves both Pile and Options by filtering on view. Capturing row by reference is
  // sound because rows is always a namespace-level table that lives for the whole program.
  for (const RecordField<T>& row : rows) {
    if (std::string_view(row.view) != view) continue;
    c.def_property(
        row.name, [&row](const View& v) { return v.project->Data.*row.member; },
        [&row](View& v, T x) {
          // The field is named as Python sees it, e.g. "options.increment_length".
          const std::string field = std::string(row.view) + "." + row.name;
          // The project is marked modified only after Checked accepts the value; a refused value
          // leaves the record unchanged.
          v.project->Data.*row.member = static_cast<T>(Checked(field, static_cast<double>(x), row.bound));
          v.project->MarkModified();
        },
        row.doc);
  }
}

// A named code of the project record shown as a word.
template <auto Member, typename View, typename Code, std::size_t N>
void WordField(py::class_<View>& c, const char* name, const std::array<Word<Code>, N>& words, const char* doc) {
  // words is captured by reference, which holds because only the namespace-level tables are
  // passed; name is a string literal and is captured by value.
  c.def_property(
      name, [&words](const View& v) { return WordOf<Code>(words, v.project->Data.*Member); },
      [&words, name](View& v, const std::string& text) {
        // CodeOf throws before the assignment, so an unknown word leaves the member unchanged.
        v.project->Data.*Member = CodeOf<Code>(words, text, name);
        v.project->MarkModified();
      },
      doc);
}

template <bool TProgramData::*Member, typename View>
void BoolField(py::class_<View>& c, const char* name, const char* doc) {
  c.def_property(
      name, [](const View& v) { return v.project->Data.*Member; },
      [](View& v, bool x) {
        v.project->Data.*Member = x;
        v.project->MarkModified();
      },
      doc);
}

// The real columns of the soil layer table, each checked where it is set.
void LayerFields(py::class_<LayerView>& c) {
  // These setters write the layer table cell; ValueError names the field as, e.g.,
  // "layers[0].max_side_friction".
  for (const LayerColumn& row : kLayerReals) {
    c.def_property(
        row.name, [&row](const LayerView& v) { return static_cast<double>(v.project->SoilLayers().GetFloat(row.column, v.Row())); },
        [&row](LayerView& v, double x) {
          v.project->SoilLayers().Cell(row.column, v.Row()).SetFloat(Checked(v.Field() + "." + row.name, x, row.bound));
        },
        row.doc);
  }
}

std::string Joined(const std::vector<std::string>& messages) {
  std::string text;
  // Each message is made one line, and the messages are joined by newlines, so two messages give
  // exactly two lines.
  for (const std::string& m : messages) text += (text.empty() ? "" : "\n") + OneLine(m);
  return text;
}

}  // namespace

// Line breaks become spaces, so one message stays one line within a joined warning or error text.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// The keys are the unit kinds named in parentheses in the field docs; any system other than
// English gets the S.I. names.
py::dict UnitNames(UnitSystem units) {
  const bool english = units == UnitSystem::English;
  py::dict names;
  names["length"] = english ? "ft" : "m";
  names["small_length"] = english ? "in" : "mm";
  names["area"] = english ? "in^2" : "m^2";
  names["modulus"] = english ? "lb/in^2" : "kN/m^2";
  names["stress"] = english ? "lb/ft^2" : "kN/m^2";
  names["unit_weight"] = english ? "lb/ft^3" : "kN/m^3";
  names["force"] = english ? "kips" : "kN";
  names["unit_skin_friction"] = english ? "kips/ft^2" : "kN/m^2";
  names["movement"] = english ? "in" : "m";
  names["unit_load_transfer"] = english ? "psi" : "kPa";
  return names;
}

std::unique_ptr<TProject> ReadProject(const std::filesystem::path& path) {
  auto project = std::make_unique<TProject>();
  // A failed read raises Error with every message. A read that succeeds with messages raises a
  // UserWarning prefixed with the path instead.
  const frontend::TFileResult read = frontend::LoadProject(*project, path, frontend::ProjectFileGeneration(path, 3));
  // A reading error names the file, its line and the value, as the analysis does.
  if (!read.Ok) throw Error(Joined(read.Messages));
  if (!read.Messages.empty()) {
    const std::string text = path.string() + ": " + Joined(read.Messages);
    // PyErr_WarnEx returns nonzero when the warning filters turn the warning into an exception;
    // error_already_set passes that exception on to Python.
    if (PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 1) != 0) throw py::error_already_set();
  }
  return project;
}

std::string FieldOfItem(const std::string& item) {
  // The record fields are tried first, then the pile type; only then are profile-point items
  // parsed.
  for (const auto& row : kRecordReals)
    if (item == row.item) return std::string(row.view) + "." + row.name;
  for (const auto& row : kRecordIntegers)
    if (item == row.item) return std::string(row.view) + "." + row.name;
  if (item == kPileTypeField.item) return std::string(kPileTypeField.view) + "." + kPileTypeField.name;
  // "<value> of profile point <n>": two points a layer, its top and then its bottom.
  constexpr std::string_view kOfPoint = " of profile point ";
  // An item without " of profile point " is returned unchanged, as the file's own wording.
  const std::size_t at = item.find(kOfPoint);
  if (at == std::string::npos) return item;
  int point = 0;
  const char* number = item.data() + at + kOfPoint.size();
  const auto [end, error] = std::from_chars(number, item.data() + item.size(), point);
  // The number must run to the end of the item and be at least 1: "point 0" or "point 2a" returns
  // the item unchanged.
  if (error != std::errc() || end != item.data() + item.size() || point < 1) return item;
  const std::string value = item.substr(0, at);
  // Two points per layer: point 4 gives layer 1 and its bottom ("layers[1].bottom"), and point 3
  // gives layer 1's top, whose depth is "layers[0].bottom".
  const int layer = (point - 1) / 2;
  const bool top = point % 2 == 1;
  if (value == "depth") {
    // The depth of a layer's top is the bottom of the layer above it.
    if (!top) return LayerField(layer) + ".bottom";
    // Point 1's depth has no layer above it and falls through, ending as "layers[0].top (depth)".
    if (layer > 0) return LayerField(layer - 1) + ".bottom";
  }
  // "depth" is skipped here so a top depth is never named as the layer's own bottom.
  for (const LayerColumn& row : kLayerReals)
    if (value == row.item && value != "depth") return LayerField(layer) + "." + row.name;
  if (value == "soil type") return LayerField(layer) + ".soil_type";
  // Other soil values keep the file's word: "friction angle of profile point 2" gives
  // "layers[0].base (friction angle)".
  return LayerField(layer) + (top ? ".top" : ".base") + " (" + value + ")";
}

void SaveProject(TProject& project, const std::filesystem::path& path) {
  // The file name is set before the save, because frontend::SaveProject writes the project to its
  // own FileName.
  project.Data.FileName = path.string();
  const frontend::TFileResult saved = frontend::SaveProject(project);
  if (!saved.Ok) throw Error(path.string() + ": " + Joined(saved.Messages));
}

void WriteRunCopy(TProject& project, const std::filesystem::path& path) {
  try {
    // The lines are built before CptPointCount is updated and before either file is written.
    const std::vector<std::string> lines = frontend::ProjectFileLines(project);
    project.Data.CptPointCount = static_cast<int>(project.CptPoints.size());
    frontend::writeTextFileAtomically(path, lines, "\r\n", frontend::TDurability::Regenerable);
    frontend::writeTextFileAtomically(frontend::CompanionCptPath(path), frontend::CptFileLines(project), "\r\n",
                                      frontend::TDurability::Regenerable);
  } catch (const std::runtime_error& fault) {  // a layer without a soil type, a file not written
    // The message is prefixed with the project's own file name, not with `path`.
    throw Error(project.Data.FileName + ": " + fault.what());
  }
}

void BindProject(py::module_& m) {
  py::class_<PileView> pile(m, "Pile", "The pile of a project: geometry and material, in the project's units.");
  RecordFields(pile, "pile", kRecordReals);
  // The getter returns the file's integer code, not a word, since pile types have no word table.
  pile.def_property(
      kPileTypeField.name, [](const PileView& v) { return fileCode(v.project->Data.PileType); },
      [](PileView& v, int code) {
        const std::string field = std::string(kPileTypeField.view) + "." + kPileTypeField.name;
        // The int is checked as a double against 1 to 7, so pile type 0 raises ValueError before
        // the cast.
        v.project->Data.PileType = static_cast<PileType>(Checked(field, code, kPileTypeField.bound));
        v.project->MarkModified();
      },
      kPileTypeField.doc);
  BoolField<&TProgramData::Circular>(pile, "circular", "circular section");
  BoolField<&TProgramData::ClosedEnd>(pile, "closed_end", "closed-ended pipe");
  WordField<&TProgramData::AreaMode>(pile, "area_mode", kAreaWords,
                                     "cross-section area: 'section', 'constant' or from the 'table'");

  py::class_<OptionsView> options(m, "Options", "How the analysis runs.");
  WordField<&TProgramData::LoadDirection>(options, "load_direction", kDirectionWords, "'compression' or 'tension'");
  WordField<&TProgramData::Clay>(options, "clay", kClayWords, "'undrained' or 'drained'");
  WordField<&TProgramData::PlugCondition>(options, "plug", kPlugWords,
                                          "plugging decided by the 'program', 'plugged' or 'unplugged'");
  WordField<&TProgramData::Resistance>(options, "resistance", kResistanceWords, "'unfactored' or 'reduced'");
  WordField<&TProgramData::CriticalDepthOption>(options, "critical_depth_option", kCriticalDepthWords,
                                                "USACE critical depth: by 'density', at a 'stress', or 'user'");
  RecordFields(options, "options", kRecordReals);
  RecordFields(options, "options", kRecordIntegers);
  options.def_property(
      "extra_tz_curves", [](const OptionsView& v) { return v.project->Data.ExtraTzCurves; },
      [](OptionsView& v, bool on) {
        v.project->Data.ExtraTzCurves = on;
        v.project->MarkModified();
      },
      "t-z curves at the extra depths of the project");

  py::class_<PropertyRowView> row(m, "PropertyRow",
                                  "The soil properties at the top or bottom of a layer, by name, in the project's "
                                  "units (stress, unit_weight; angles in degrees).");
  // The names depend on the layer's current soil type, as ColumnsOf reads it at each call.
  row.def("keys", [](const PropertyRowView& r) {
    std::vector<std::string> names;
    for (const PropertyColumn& c : ColumnsOf(r)) names.emplace_back(c.name);
    return names;
  });
  row.def("__getitem__", [](const PropertyRowView& r, const std::string& name) {
    return GetProperty(r, ColumnOf(r, name));
  });
  // Values arrive as doubles; integer columns must then be whole and within the column's own
  // range.
  row.def("__setitem__", [](PropertyRowView& r, const std::string& name, double value) {
    const PropertyColumn& c = ColumnOf(r, name);
    TGridTable& table = PropertiesOf(r);
    if (c.integer) {
      // Whole numbers within the column's own bounds (blow counts 0 to 100, adhesion methods 0 to 4).
      const auto& column = dynamic_cast<const frontend::TIntColumn&>(table.Column(c.column));
      const Bound bound{.low = static_cast<double>(column.Minimum()),
                        .high = static_cast<double>(column.Maximum()),
                        .whole = true};
      table.Cell(c.column, r.point).SetInteger(static_cast<int>(Checked(r.Field(c.name), value, bound)));
    } else {
      table.Cell(c.column, r.point).SetFloat(Checked(r.Field(c.name), value, kAnyValue));
    }
  });
  row.def("to_dict", [](const PropertyRowView& r) {
    py::dict values;
    for (const PropertyColumn& c : ColumnsOf(r)) values[c.name] = GetProperty(r, c);
    return values;
  });
  // Builds the same dict as to_dict and formats it, e.g. "PropertyRow({'unit_weight': 120.0,
  // ...})".
  row.def("__repr__", [](const PropertyRowView& r) {
    py::dict values;
    for (const PropertyColumn& c : ColumnsOf(r)) values[c.name] = GetProperty(r, c);
    return py::str("PropertyRow({})").format(values);
  });

  py::class_<LayerView> layer(m, "Layer", "One soil layer, top to bottom, in the project's units.");
  layer.def_property(
      "soil_type",
      [](const LayerView& v) {
        // The cell holds the file code; a code that no soil word names is shown as its number.
        const int code = v.project->SoilLayers().GetInteger(frontend::layer_col::SoilType, v.Row());
        return WordOf<SoilType>(kSoilWords, static_cast<SoilType>(code));
      },
      [](LayerView& v, const std::string& text) {
        // SetSoilType runs even when the type is unchanged, so setting the same type again also
        // passes through the property rows' row-count step.
        SetSoilType(*v.project, v.Row(), CodeOf<SoilType>(kSoilWords, text, "soil_type"));
      },
      "'sand', 'clay' or 'silt'; a new type starts the property rows afresh");
  LayerFields(layer);
  // The new view keeps owner, so a row view also keeps the Python project alive; its index is
  // checked again at each use.
  layer.def_property_readonly(
      "top", [](const LayerView& v) { return PropertyRowView{LayerView{v.owner, v.project, v.Row()}, 0}; },
      "properties at the top of the layer");
  layer.def_property_readonly(
      "base", [](const LayerView& v) { return PropertyRowView{LayerView{v.owner, v.project, v.Row()}, 1}; },
      "properties at the bottom of the layer");

  py::class_<TProject>(m, "Project",
                       "A pile project as read from a .tv7d file (torva.read_project): every value in the unit "
                       "system `units`, whose unit names `unit_names` gives.")
      .def(py::init<>(), "A new project: one sand layer, English units.")
      .def_property_readonly("file", [](const TProject& p) { return p.Data.FileName; })
      .def_property(
          "title", [](const TProject& p) { return p.Data.Title; },
          [](TProject& p, std::string s) {
            p.Data.Title = std::move(s);
            p.MarkModified();
          })
      .def_property(
          "designer", [](const TProject& p) { return p.Data.Designer; },
          [](TProject& p, std::string s) {
            p.Data.Designer = std::move(s);
            p.MarkModified();
          })
      .def_property(
          "job_number", [](const TProject& p) { return p.Data.JobNumber; },
          [](TProject& p, std::string s) {
            p.Data.JobNumber = std::move(s);
            p.MarkModified();
          })
      .def_property(
          "units", [](const TProject& p) { return WordOf<UnitSystem>(kUnitWords, p.Data.Units); },
          [](TProject& p, const std::string& text) { p.SetUnits(CodeOf<UnitSystem>(kUnitWords, text, "units")); },
          "'english' or 'si'; setting it converts every value of the project")
      .def_property_readonly(
          "unit_names", [](const TProject& p) { return UnitNames(p.Data.Units); },
          "the unit of each kind of value in the project's system")
      .def_property(
          "methods",
          [](const TProject& p) {
            // The names follow kMethodRows order, not the order in which they were set.
            std::vector<std::string> names;
            for (const MethodRow& r : kMethodRows)
              if (p.Data.MethodSelected[r.number]) names.emplace_back(r.curveName);
            return names;
          },
          [](TProject& p, const std::vector<std::string>& names) {
            // Built apart from the record, so one unknown name raises before the selection
            // changes; a repeated name is set twice and counts once.
            MethodSet selected;
            for (const std::string& name : names) selected.set(MethodNamed(name), true);
            p.Data.MethodSelected = selected;
            p.MarkModified();
          },
          "the methods whose capacity is computed, by name ('FHWA', 'API', ...)")
      .def_property(
          "design_method", [](const TProject& p) { return std::string(methodCurveName(p.Data.DesignMethod)); },
          [](TProject& p, const std::string& name) {
            // The method is set before UpdateUserColumns, so that call sees the new method.
            p.Data.DesignMethod = MethodNamed(name);
            p.UpdateUserColumns();
            p.MarkModified();
          },
          "the method of the t-z curves, load distribution and settlement")
      .def_property_readonly(
          "pile", [](TProject& p) { return PileView{&p}; }, py::keep_alive<0, 1>())
      .def_property_readonly(
          "options", [](TProject& p) { return OptionsView{&p}; }, py::keep_alive<0, 1>())
      .def_property_readonly(
          "layers",
          [](py::object self) {
            // self is taken as a py::object so each LayerView can hold it.
            TProject& p = self.cast<TProject&>();
            std::vector<LayerView> layers;
            for (int i = 0; i < p.SoilLayers().RowCount(); ++i) layers.push_back(LayerView{self, &p, i});
            return layers;
          },
          "the soil layers, top to bottom")
      .def(
          "add_layer",
          [](py::object self, const std::string& soilType) {
            TProject& p = self.cast<TProject&>();
            TGridTable& layers = p.SoilLayers();
            // The limit and the soil word are both checked before AddRows, so a refused call adds
            // no row.
            if (!layers.CanAddRows()) throw py::value_error("the project has the most layers it may have");
            const SoilType type = CodeOf<SoilType>(kSoilWords, soilType, "soil_type");
            layers.AddRows();
            SetSoilType(p, layers.RowCount() - 1, type);
            return LayerView{self, &p, layers.RowCount() - 1};
          },
          py::arg("soil_type") = "sand", "appends a layer below the others")
      .def(
          "remove_layer",
          [](TProject& p, int index) {
            TGridTable& layers = p.SoilLayers();
            // Python-style negative indexes are refused rather than counted from the end.
            if (index < 0 || index >= layers.RowCount()) throw py::index_error("no such layer");
            // CanDeleteRows refuses deleting the only layer, so a project always keeps at least
            // one.
            if (!layers.CanDeleteRows()) throw py::value_error("a project keeps at least one layer");
            layers.DeleteRows(index);
          },
          "removes the layer at `index`")
      .def(
          "save", [](TProject& p, const std::filesystem::path& path) { SaveProject(p, path); }, py::arg("path"),
          "writes the project file (and its CPT data file beside it); the project then belongs to it");
}

}  // namespace torva::python
