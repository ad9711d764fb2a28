// Every example, and projects whose limits ask for the API table or for none, run as written and again
// after the program's own switch of unit system, there and back: the capacity tables of every method
// and the design method's load-settlement curve must agree row by row in both systems, since the pile
// and the soil are the same; the project switched back must be the project as written, limits that
// stand for a choice included.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "controls/number_text.h"
#include "controls/test_case_name.h"
#include "model/cpt_record.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "testing/folders.h"

namespace torva::frontend {
namespace {

struct Recorder : IMessages {
  void Information(const std::string&) override {}
  void Warning(const std::string& text) override { ADD_FAILURE() << text; }
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The project `name` of `source` (with its CPT file, when it has one) opened from a private copy.
void OpenCopy(TProject& project, const TempFolder& folder, const std::filesystem::path& source, const std::string& name) {
  for (const char* ext : {".tv7d", ".cpt"}) {
    const std::filesystem::path from = source / (name + ext);
    if (std::filesystem::exists(from))
      std::filesystem::copy_file(from, folder / ("copy" + std::string(ext)),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(LoadProject(project, folder / "copy.tv7d", 1).Ok) << name;
}

// The project saved under `saveAs` and run through the engine library.
TResults RunSaved(TProject& project, const TempFolder& folder, const std::string& saveAs) {
  project.Data.FileName = (folder / (saveAs + ".tv7d")).string();
  Recorder messages;
  const TRunOutcome outcome = RunAnalysis(project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_EQ(outcome.EngineStatus, 0) << saveAs;
  return outcome.Results.value_or(TResults{});
}

// The example `name` opened from a private copy, switched to `units`, given what `prepare` gives it,
// saved under `saveAs` and run through the engine library.
TResults runExample(const TempFolder& folder, const std::string& name, UnitSystem units, const std::string& saveAs,
                    const std::function<void(TProject&)>& prepare = {}) {
  TProject project;
  OpenCopy(project, folder, TORVA_EXAMPLES, name);
  project.SetUnits(units);
  if (prepare) prepare(project);
  return RunSaved(project, folder, saveAs);
}

// English to S.I. factors of a plot's axes: depth ft to m, forces kips to kN, stresses kips/ft² to kPa.
constexpr double kMetresPerFoot = 0.3048;
constexpr double kKilonewtonsPerKip = 4.4482216152605;
constexpr double kKpaPerKsf = kKilonewtonsPerKip / (kMetresPerFoot * kMetresPerFoot);

// A value printed in the plot data file with the same number of decimals in both unit systems, `half`
// being half its last digit: the English value and the converted S.I. value agree within 0.01 % beyond
// the rounding of the two printed numbers (the engine's S.I. constants, such as 47.88 kPa per kip/ft²,
// are rounded to a few parts in a million). A limit lost in a switch moves a capacity by several per
// cent.
bool agree(double english, double si, double factor, double half) {
  return std::abs(si / factor - english) <= 0.0001 * std::abs(english) + half + half / factor;
}

// Row by row, every curve of a capacity plot; `half` is half the last printed digit of its values.
void expectSameCurves(const TResultPlot& english, const TResultPlot& si, double factor, double half,
                      const std::string& example) {
  constexpr double kDepthHalf = 0.005;  // depths are printed with two decimals
  ASSERT_EQ(english.Curves.size(), si.Curves.size()) << example << " " << english.Name;
  for (std::size_t c = 0; c < english.Curves.size(); ++c) {
    const TResultCurve& e = english.Curves[c];
    const TResultCurve& s = si.Curves[c];
    ASSERT_EQ(e.Points.size(), s.Points.size()) << example << " " << english.Name << " " << e.Name;
    for (std::size_t r = 0; r < e.Points.size(); ++r) {
      const double depth = static_cast<double>(e.Points[r].y);
      const double value = static_cast<double>(e.Points[r].x);
      const double siDepth = static_cast<double>(s.Points[r].y);
      const double siValue = static_cast<double>(s.Points[r].x);
      EXPECT_TRUE(agree(depth, siDepth, kMetresPerFoot, kDepthHalf))
          << example << " " << english.Name << " " << e.Name << ": " << depth << " ft against " << siDepth << " m";
      EXPECT_TRUE(agree(value, siValue, factor, half))
          << example << " " << english.Name << " " << e.Name << " at " << depth << " ft: " << value
          << " in English units against " << siValue << " in S.I. units (" << siValue / factor << ")";
    }
  }
}

// The load-settlement curve of the design method, printed with four significant digits: head load
// (kips | kN) and head movement (in | m) agree within 0.2 %, which covers the rounding of the two numbers.
void expectSameSettlement(const TResultPlot& english, const TResultPlot& si, const std::string& example) {
  ASSERT_EQ(english.Curves.size(), 1u) << example;
  ASSERT_EQ(si.Curves.size(), 1u) << example;
  const auto& e = english.Curves[0].Points;
  const auto& s = si.Curves[0].Points;
  ASSERT_EQ(e.size(), s.size()) << example;
  const auto close = [](double english, double si, double factor) {
    return std::abs(si / factor - english) <= 0.002 * std::abs(english) + 1e-12;
  };
  for (std::size_t k = 0; k < e.size(); ++k) {
    const double load = static_cast<double>(e[k].x), movement = static_cast<double>(e[k].y);
    EXPECT_TRUE(close(load, static_cast<double>(s[k].x), kKilonewtonsPerKip))
        << example << " point " << k << ": " << load << " kips against " << static_cast<double>(s[k].x) << " kN";
    EXPECT_TRUE(close(movement, static_cast<double>(s[k].y), kMetresPerFoot / 12))
        << example << " point " << k << ": " << movement << " in against " << static_cast<double>(s[k].y) << " m";
  }
}

// Every capacity table and the load-settlement curve of one project run in both unit systems.
void expectSameResults(const TResults& english, const TResults& si, const std::string& example) {
  ASSERT_FALSE(english.Skin.Curves.empty()) << example;
  expectSameCurves(english.USkin, si.USkin, kKpaPerKsf, 0.0005, example);
  expectSameCurves(english.Skin, si.Skin, kKilonewtonsPerKip, 0.05, example);
  expectSameCurves(english.Tip, si.Tip, kKilonewtonsPerKip, 0.05, example);
  expectSameCurves(english.Total, si.Total, kKilonewtonsPerKip, 0.05, example);
  expectSameSettlement(english.Axial, si.Axial, example);
}

// The same run twice: every point of every capacity curve and of the load-settlement curve equal.
void expectEqualResults(const TResults& first, const TResults& again, const std::string& example) {
  for (const auto plot : {&TResults::USkin, &TResults::Skin, &TResults::Tip, &TResults::Total, &TResults::Axial}) {
    const TResultPlot& a = first.*plot;
    const TResultPlot& b = again.*plot;
    ASSERT_EQ(a.Curves.size(), b.Curves.size()) << example << " " << a.Name;
    for (std::size_t c = 0; c < a.Curves.size(); ++c) {
      const auto& p = a.Curves[c].Points;
      const auto& q = b.Curves[c].Points;
      ASSERT_EQ(p.size(), q.size()) << example << " " << a.Name << " " << a.Curves[c].Name;
      for (std::size_t k = 0; k < p.size(); ++k) {
        EXPECT_TRUE(p[k].x == q[k].x && p[k].y == q[k].y) << example << " " << a.Name << " " << a.Curves[c].Name;
      }
    }
  }
}

// Limits of every layer that ask for the API table (maximum side friction) or for none (either limit):
// kept as such, and as the same choice in the other unit system.
void expectMarkersFollow(const TProject& before, const TProject& after, const std::string& example) {
  const TGridTable& was = before.SoilLayers();
  const TGridTable& is = after.SoilLayers();
  const auto marker = [](long double value, UnitSystem units) {
    return units == UnitSystem::English ? kApiSideLimitRequest.English == value : kApiSideLimitRequest.SI == value;
  };
  for (int row = 0; row < was.RowCount(); ++row) {
    for (int col : {layer_col::MaxSideFriction, layer_col::MaxEndBearing}) {
      const long double value = was.GetFloat(col, row);
      if (value == 0) EXPECT_EQ(is.GetFloat(col, row), 0) << example << " layer " << row + 1;
    }
    EXPECT_EQ(marker(was.GetFloat(layer_col::MaxSideFriction, row), before.Data.Units),
              marker(is.GetFloat(layer_col::MaxSideFriction, row), after.Data.Units))
        << example << " layer " << row + 1;
  }
}

// A project to run in both unit systems: a project file of `source` and what `prepare` changes in it,
// in the project's own units.
struct SwitchCase {
  const char* name;
  const char* source;
  void (*prepare)(TProject&);
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name << (c.prepare != nullptr ? " edited" : ""); }

// The example with every sand asking for the API side friction table and the last sand limiting end
// bearing to 9999 lb/ft² (9.999 kips/ft², a limit like any other); clays without limits.
void RequestApiLimits(TProject& project) {
  TGridTable& layers = project.SoilLayers();
  int lastSand = -1;
  for (int row = 0; row < layers.RowCount(); ++row) {
    const bool sand = LayerSoilType(layers, row) == SoilType::Sand;
    layers.Cell(layer_col::MaxSideFriction, row).SetFloat(sand ? kApiSideLimitRequest.English : 0);
    layers.Cell(layer_col::MaxEndBearing, row).SetFloat(0);
    if (sand) lastSand = row;
  }
  ASSERT_GE(lastSand, 0);
  layers.Cell(layer_col::MaxEndBearing, lastSand).SetFloat(9999);
}

class UnitSystems : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(UnitSystems, SwitchThereAndBackKeepsEveryAnswer) {
  const SwitchCase& c = GetParam();
  TempFolder folder;
  TProject project;
  OpenCopy(project, folder, c.source, c.name);
  if (c.prepare != nullptr) c.prepare(project);
  const UnitSystem native = project.Data.Units;
  const UnitSystem other = native == UnitSystem::English ? UnitSystem::SI : UnitSystem::English;
  TProject written;  // the project as its file holds it, to compare the switched one with
  const TResults first = RunSaved(project, folder, "native");
  ASSERT_TRUE(LoadProject(written, folder / "native.tv7d", 1).Ok);

  project.SetUnits(other);
  expectMarkersFollow(written, project, c.name);
  const TResults switched = RunSaved(project, folder, "switched");
  if (native == UnitSystem::English) expectSameResults(first, switched, c.name);
  else expectSameResults(switched, first, c.name);

  project.SetUnits(native);
  const TResults back = RunSaved(project, folder, "back");
  EXPECT_EQ(ReadText(folder / "back.tv7d"), ReadText(folder / "native.tv7d")) << c.name;
  expectEqualResults(first, back, c.name);
}

// clang-format off
const SwitchCase kSwitchCases[] = {
  {"pipe-clay-sand",   TORVA_EXAMPLES,       nullptr},            // English: the API limits typed as values
  {"timber-taper",     TORVA_EXAMPLES,       nullptr},            // English, FHWA design on a tapered pile
  {"offshore-cpt",     TORVA_EXAMPLES,       nullptr},            // S.I., all nine methods
  {"pipe-clay-sand",   TORVA_EXAMPLES,       RequestApiLimits},   // English, API side limits asked for
  {"open-pipe-limits", TORVA_MODEL_TESTDATA, nullptr},            // S.I.: 9999 kPa asks for the API side
                                                                  // limit, 0 for none, and a 9999 kPa end
                                                                  // bearing limit on the dense sand
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Projects, UnitSystems, ::testing::ValuesIn(kSwitchCases), TCaseName());

// A field cone sounding beside the offshore example's pile: depth (m) and qc (MPa).
struct FieldPoint {
  double depth;
  double qc;
};
constexpr FieldPoint kFieldRecord[] = {{0.5, 0.306},  {5, 0.445},   {10, 10.1},  {15, 13.7}, {20, 4.32},
                                       {25, 1.19},    {30, 1.4},    {35, 8.34},  {40, 9.54}, {45, 1.58},
                                       {50, 5.38},    {55, 19.7},   {60, 22.0}};

// The field record as the CPT data window reads it into a project in `units`: in S.I. units the record
// as measured with Ua = 1000 (MPa to kPa); in English units its twin with the depths in feet and Ua
// bringing MPa to ksf.
void readFieldRecord(TProject& project, const std::filesystem::path& file, UnitSystem units) {
  const bool english = units == UnitSystem::English;
  {
    std::ofstream out(file, std::ios::binary);
    out << (english ? "Depth(ft) qc(MPa)\r\n" : "Depth(m) qc(MPa)\r\n");
    for (const FieldPoint& p : kFieldRecord)
      out << formatG(english ? p.depth / kMetresPerFoot : p.depth, 17) << ' ' << formatG(p.qc, 17) << "\r\n";
  }
  const long double ua = english ? 1000 / kKpaPerKsf : 1000;
  const TCptRecordRead read = ReadCptRecord(file, {static_cast<int>(std::size(kFieldRecord)), 1, 2, ua});
  ASSERT_TRUE(read.Ok) << read.Message;
  project.SetCptPoints(CptPointsOfRecord(read.Points, units, units));
}

// The record's qc reaches the analysis in each project's own stress unit (lb/ft² | kPa): the cone
// methods, which take qc from the record in the sand layers, give the same capacities in both systems.
TEST(UnitSystemsOfACptRecord, FieldRecordGivesTheSameConeCapacitiesInBothSystems) {
  TempFolder folder;
  const TResults english = runExample(folder, "offshore-cpt", UnitSystem::English, "english", [&](TProject& project) {
    readFieldRecord(project, folder / "record-ft.txt", UnitSystem::English);
  });
  const TResults si = runExample(folder, "offshore-cpt", UnitSystem::SI, "si", [&](TProject& project) {
    readFieldRecord(project, folder / "record-m.txt", UnitSystem::SI);
  });
  const TResults example = runExample(folder, "offshore-cpt", UnitSystem::SI, "example");
  // The record is not the example's own sounding, so the cone methods' capacities follow it.
  ASSERT_EQ(si.Total.Curves.size(), example.Total.Curves.size());
  for (const char* cone : {"NGI", "MTD", "FUGRO", "UWA"}) {
    const auto curve = [cone](const TResults& results) {
      for (const TResultCurve& c : results.Total.Curves)
        if (c.Name == cone) return c;
      ADD_FAILURE() << cone << " has no capacity curve";
      return TResultCurve{};
    };
    ASSERT_FALSE(curve(si).Points.empty());
    EXPECT_NE(curve(si).Points.back().x, curve(example).Points.back().x) << cone;
  }
  expectSameCurves(english.USkin, si.USkin, kKpaPerKsf, 0.0005, "field record");
  expectSameCurves(english.Skin, si.Skin, kKilonewtonsPerKip, 0.05, "field record");
  expectSameCurves(english.Tip, si.Tip, kKilonewtonsPerKip, 0.05, "field record");
  expectSameCurves(english.Total, si.Total, kKilonewtonsPerKip, 0.05, "field record");
}

}  // namespace
}  // namespace torva::frontend
