// Every example run in English units and again after the program's own switch to S.I. units: the
// capacity tables of every method and the design method's load-settlement curve must agree row by row,
// since the pile and the soil are the same.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "controls/number_text.h"
#include "model/cpt_record.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"

namespace torva::frontend {
namespace {

struct Recorder : IMessages {
  void Information(const std::string&) override {}
  void Warning(const std::string& text) override { ADD_FAILURE() << text; }
};

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torva-units-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The example `name` opened from a private copy, switched to `units`, given what `prepare` gives it,
// saved under `saveAs` and run through the engine library.
TResults runExample(const Folder& folder, const std::string& name, int units, const std::string& saveAs,
                    const std::function<void(TProject&)>& prepare = {}) {
  for (const char* ext : {".tv7d", ".cpt"})
    std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (name + ext), folder / (saveAs + ext));
  TProject project;
  EXPECT_TRUE(LoadProject(project, folder / (saveAs + ".tv7d"), 1).Ok);
  project.SetUnits(units);
  if (prepare) prepare(project);
  Recorder messages;
  const TRunOutcome outcome = RunAnalysis(project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_EQ(outcome.EngineStatus, 0) << saveAs;
  return outcome.Results.value_or(TResults{});
}

// English to S.I. factors of a plot's axes: depth ft to m, forces kips to kN, stresses kips/ft² to kPa.
constexpr double kMetresPerFoot = 0.3048;
constexpr double kKilonewtonsPerKip = 4.4482216;
constexpr double kKpaPerKsf = 47.880259;

// A value printed in the plot data file with the same number of decimals in both unit systems, `half`
// being half its last digit: the English value and the converted S.I. value agree within 0.1 % beyond
// the rounding of the two printed numbers.
bool agree(double english, double si, double factor, double half) {
  return std::abs(si / factor - english) <= 0.001 * std::abs(english) + half + half / factor;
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
// (kips | kN) and head movement (in | m) agree within 0.1 % beyond the rounding of the two numbers.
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

class UnitSystems : public ::testing::TestWithParam<const char*> {};

TEST_P(UnitSystems, EveryMethodGivesTheSameCapacityTable) {
  Folder folder;
  const TResults english = runExample(folder, GetParam(), 1, "english");
  const TResults si = runExample(folder, GetParam(), 2, "si");
  ASSERT_FALSE(english.Skin.Curves.empty());
  expectSameCurves(english.USkin, si.USkin, kKpaPerKsf, 0.0005, GetParam());
  expectSameCurves(english.Skin, si.Skin, kKilonewtonsPerKip, 0.05, GetParam());
  expectSameCurves(english.Tip, si.Tip, kKilonewtonsPerKip, 0.05, GetParam());
  expectSameCurves(english.Total, si.Total, kKilonewtonsPerKip, 0.05, GetParam());
  expectSameSettlement(english.Axial, si.Axial, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, UnitSystems, ::testing::Values("pipe-clay-sand", "timber-taper", "offshore-cpt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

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
void readFieldRecord(TProject& project, const std::filesystem::path& file, int units) {
  const bool english = units == kEnglishUnits;
  {
    std::ofstream out(file, std::ios::binary);
    out << (english ? "Depth(ft) qc(MPa)\r\n" : "Depth(m) qc(MPa)\r\n");
    for (const FieldPoint& p : kFieldRecord)
      out << formatG(english ? p.depth / kMetresPerFoot : p.depth, 17) << ' ' << formatG(p.qc, 17) << "\r\n";
  }
  const long double ua = english ? 1000 / kKpaPerKsf : 1000;
  const TCptRecordRead read = ReadCptRecord(file, {static_cast<int>(std::size(kFieldRecord)), 1, 2, ua});
  ASSERT_TRUE(read.Ok) << read.Message;
  project.SetCptPoints(CptPointsOfRecord(read.Points, units));
}

// The record's qc reaches the analysis in each project's own stress unit (lb/ft² | kPa): the cone
// methods, which take qc from the record in the sand layers, give the same capacities in both systems.
TEST(UnitSystemsOfACptRecord, FieldRecordGivesTheSameConeCapacitiesInBothSystems) {
  Folder folder;
  const TResults english = runExample(folder, "offshore-cpt", kEnglishUnits, "english", [&](TProject& project) {
    readFieldRecord(project, folder / "record-ft.txt", kEnglishUnits);
  });
  const TResults si = runExample(folder, "offshore-cpt", kSIUnits, "si", [&](TProject& project) {
    readFieldRecord(project, folder / "record-m.txt", kSIUnits);
  });
  const TResults example = runExample(folder, "offshore-cpt", kSIUnits, "example");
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
