// Wave-equation input export: a whole English file against a reviewed golden file, the S.I. lines,
// which depth points get a resistance row, the title field, the pile values by pile type and section,
// the soil values by layer, and the refusals.
#include "model/wave_file.h"


#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls/evaluator.h"
#include "controls/number_text.h"
#include "controls/test_case_name.h"
#include "controls/text_file.h"
#include "testing/folders.h"

namespace torva::frontend {
namespace {

namespace fs = std::filesystem;

const fs::path kTestData = TORVA_MODEL_TESTDATA;

// Lines before the resistance rows and after them.
constexpr std::size_t kLeadLines = 10;
constexpr std::size_t kTrailLines = 7;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path TempProject(const std::string& name) {
  const fs::path dir = ScratchPath("wave_file_test");
  fs::create_directories(dir);
  return dir / name;
}

// The English pipe fixture and the project it was computed from.
TResults EnglishPipeResults() {
  TResultProject project;
  project.MethodSelected = {MethodNumber::API, MethodNumber::UserSpecified};
  project.Layers = {{SoilType::Clay, 12}, {SoilType::Sand, 40}};
  return LoadResults(kTestData / "english-pipe.tv7p", project);
}

TWaveProject EnglishPipe() {
  TWaveProject project;
  project.Title = "Golden English pipe: clay over sand";
  project.Units = UnitSystem::English;
  project.OuterDiameter = 18;
  project.InnerDiameter = 17;
  project.ElasticModulus = 29000000;
  project.PileType = PileType::SteelPipe;
  project.Circular = true;
  project.Layers = {{SoilType::Clay, 12}, {SoilType::Sand, 40}};
  return project;
}

// Results of `count` points at depths 0, 1, 2, ... (ft or m), with no resistance.
TResults Synthetic(int count, int units = 1) {
  TResults results;
  results.Units = units;
  results.ResultPointCount = count;
  for (int i = 0; i < count; ++i) {
    results.ResultDepth.push_back(i);
    results.ResultUnitSkin.push_back(0);
    results.ResultTip.push_back(0);
  }
  return results;
}

std::vector<std::string> Rows(const std::vector<std::string>& lines) {
  return std::vector<std::string>(lines.begin() + kLeadLines, lines.end() - kTrailLines);
}

// The five numbers of the pile line: tip depth, area, modulus, unit weight, perimeter.
std::vector<std::string> PileLine(const TWaveProject& project, const TResults& results) {
  const std::string line = WaveFileLines(project, results)[5];
  std::vector<std::string> fields;
  for (std::size_t at = 2; fields.size() < 5; at += 10) fields.push_back(line.substr(at, 8));
  return fields;
}

TEST(WaveFile, EnglishFileMatchesTheReviewedGolden) {
  const fs::path project = TempProject("english-pipe.tv7d");
  const fs::path wave = WriteWaveFile(project, EnglishPipe(), EnglishPipeResults());
  EXPECT_EQ(wave, project.parent_path() / "english-pipe.gwi");
  EXPECT_EQ(Bytes(wave), Bytes(kTestData / "english-pipe.gwi"));
  fs::remove(wave);
}

TEST(WaveFile, SiLines) {
  TResultProject loaded;
  loaded.MethodSelected = {MethodNumber::API};
  loaded.LoadDirection = LoadDirection::Tension;
  const TResults results = LoadResults(kTestData / "si-tension.tv7p", loaded);
  TWaveProject project;
  project.Title = "Golden SI closed pipe in tension";
  project.Units = UnitSystem::SI;
  project.OuterDiameter = 610;
  project.InnerDiameter = 580;
  project.ElasticModulus = 210000000;
  project.Layers = {{SoilType::Clay, 6}, {SoilType::Sand, 20}};
  const std::vector<std::string> lines = WaveFileLines(project, results);
  ASSERT_EQ(lines.size(), kLeadLines + 9 + kTrailLines);
  EXPECT_EQ(lines[0], "Golden SI closed pipe in tension          VER. 2000 0 0");
  EXPECT_EQ(lines[2], "    9.8100    9.8100");
  // D = 15 m; A = (610² − 580²) · 0.7854 / 100 = 280.39 cm²; E' = 210000; γp = 77.28; p = 1.916 m.
  EXPECT_EQ(lines[5], "  1.50E+01  2.80E+02  2.10E+05  7.73E+01  1.92E+00     4.000     1.000     0.010");
  // The point at 6 m is the clay layer's bottom and still clay; the next one, at 8 m, is sand.
  EXPECT_EQ(lines[kLeadLines + 3], " 6.00E+0 2.55E+1 9.10E+0   2.540   2.500   6.50E-1   0.150   2.00E+0    1.50    1.00");
  EXPECT_EQ(lines[kLeadLines + 4], " 8.00E+0 3.18E+1 1.17E+1   2.540   2.500   1.60E-1   0.150   1.20E+0    1.50    1.00");
  EXPECT_EQ(lines[kLeadLines + 8], " 1.50E+1 5.50E+1 2.09E+1   2.540   2.500   1.60E-1   0.150   1.20E+0    1.50    1.00");
  EXPECT_EQ(lines[kLeadLines + 9 + 2], "  3.75E+00      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000");
  EXPECT_EQ(lines[kLeadLines + 9 + 5], "  1.50E+01      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000");
}

struct RowCase {
  int points;
  std::vector<int> rows;  // the depth points written, in order
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.points << " points"; }

std::vector<int> Every(int step, int last, int extra) {
  std::vector<int> rows;
  for (int i = 0; i <= last; i += step) rows.push_back(i);
  if (extra >= 0) rows.push_back(extra);
  return rows;
}

class RowSelection : public testing::TestWithParam<RowCase> {};

// b = N div 100; rows at every (b+1)-th point, trunc(N / (b+1)) of them, then the last point.
const RowCase kRowCases[] = {
    {1, {0}},
    {99, Every(1, 98, -1)},      // b = 0: every point
    {100, Every(2, 98, 99)},     // b = 1: 50 rows up to point 98, then 99
    {250, Every(3, 246, 249)},   // b = 2: 83 rows up to point 246, then 249
    {300, Every(4, 296, 299)},   // b = 3: 75 rows
    {501, Every(6, 492, 500)},   // b = 5: 83 rows
};

TEST_P(RowSelection, WritesTheRightDepthPoints) {
  const RowCase& c = GetParam();
  const std::vector<std::string> rows = Rows(WaveFileLines(EnglishPipe(), Synthetic(c.points)));
  ASSERT_EQ(rows.size(), c.rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string depth = " " + formatE3(c.rows[k], 1) + " ";
    EXPECT_EQ(rows[k].substr(0, depth.size()), depth) << "row " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(WaveFile, RowSelection, testing::ValuesIn(kRowCases), TCaseName());

TEST(WaveFile, TitleIsFortyCharactersOfTheFilesCodePage) {
  struct Case {
    std::string title;
    std::string field;  // the first 40 bytes of the file
  };
  const Case cases[] = {
      {"New Pile", "New Pile" + std::string(32, ' ')},
      {"A title of exactly fifty characters, cut at forty!",
       "A title of exactly fifty characters, cut"},
      // Ø, ü and the en dash are one byte each in the file.
      {"Pfahl \xC3\x98 0.6 m \xE2\x80\x93 S\xC3\xBC" "d", "Pfahl \xD8 0.6 m \x96 S\xFC" "d" + std::string(21, ' ')},
      // π has no place in the code page.
      {"\xCF\x80 pile", "? pile" + std::string(34, ' ')},
  };
  const fs::path project = TempProject("title.tv7d");
  for (const Case& c : cases) {
    TWaveProject wave = EnglishPipe();
    wave.Title = c.title;
    const std::string bytes = Bytes(WriteWaveFile(project, wave, EnglishPipeResults()));
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), c.field + "  VER. 2000 1 0") << c.title;
  }
  fs::remove(WaveFileName(project));
}

TEST(WaveFile, PileValuesByTypeAndSection) {
  struct Case {
    const char* what;
    int units;     // code of the unit system
    int pileType;  // code of the pile type
    bool circular;
    std::vector<std::string> fields;  // tip depth, area, modulus, unit weight, perimeter
    long double steelArea = 100;
  };
  // Depths 0..9 (tip at 9); OD 24, ID 22.5 (in | mm); E 29000000; for a noncircular section a
  // perimeter of 60 and a steel area of 100 (in, in² | mm, m²), or no steel area.
  // clang-format off
  const Case cases[] = {
    // A = (576 − 506.25) · 0.7854 = 54.78 in²; p = 3.1416 · 24 / 12 = 6.2832 ft.
    {"steel pipe",         1, 1, true,  {"9.00E+00", "5.48E+01", "2.90E+04", "4.92E+02", "6.28E+00"}},
    {"timber",             1, 2, true,  {"9.00E+00", "5.48E+01", "2.90E+04", "5.00E+01", "6.28E+00"}},
    {"precast circular",   1, 3, true,  {"9.00E+00", "5.48E+01", "2.90E+04", "1.50E+02", "6.28E+00"}},
    {"Raymond step-taper", 1, 4, true,  {"9.00E+00", "5.48E+01", "2.90E+04", "4.92E+02", "6.28E+00"}},
    // Noncircular: the steel area and the perimeter of the section (60 / 12 = 5 ft).
    {"H-pile",             1, 6, false, {"9.00E+00", "1.00E+02", "2.90E+04", "4.92E+02", "5.00E+00"}},
    {"precast square",     1, 3, false, {"9.00E+00", "1.00E+02", "2.90E+04", "1.50E+02", "5.00E+00"}},
    // Without a steel area the area is 0 (never the box area of the section's tip).
    {"H-pile, no area",    1, 6, false, {"9.00E+00", "0.00E+00", "2.90E+04", "4.92E+02", "5.00E+00"}, 0},
    // S.I.: A = 54.78 / 100 cm² (diameters taken as mm); p = 3.1416 · 24 / 1000 m.
    {"steel pipe SI",      2, 1, true,  {"9.00E+00", "5.48E-01", "2.90E+04", "7.73E+01", "7.54E-02"}},
    {"timber SI",          2, 2, true,  {"9.00E+00", "5.48E-01", "2.90E+04", "7.90E+00", "7.54E-02"}},
    {"precast SI",         2, 3, true,  {"9.00E+00", "5.48E-01", "2.90E+04", "2.36E+01", "7.54E-02"}},
    // 100 m² = 1000000 cm²; 60 mm = 0.06 m.
    {"H-pile SI",          2, 6, false, {"9.00E+00", "1.00E+06", "2.90E+04", "7.73E+01", "6.00E-02"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    TWaveProject project = EnglishPipe();
    project.Units = static_cast<UnitSystem>(c.units);
    project.PileType = static_cast<PileType>(c.pileType);
    project.Circular = c.circular;
    project.OuterDiameter = 24;
    project.InnerDiameter = 22.5;
    project.Perimeter = 60;
    project.SteelArea = c.steelArea;
    EXPECT_EQ(PileLine(project, Synthetic(10, c.units)), c.fields) << c.what;
    // Only an area written as 0 has a warning.
    const bool missing = c.fields[1] == "0.00E+00";
    EXPECT_EQ(WaveFileWarnings(project), missing ? std::vector<std::string>{kWaveAreaMissingMessage}
                                                 : std::vector<std::string>{})
        << c.what;
  }
}

TEST(WaveFile, SoilValuesFollowTheLayerHoldingEachPoint) {
  // Sand to 10, a clay layer 10 to 12 thinner than the point spacing, sand below; a last clay layer.
  TWaveProject project = EnglishPipe();
  project.Layers = {{SoilType::Sand, 10}, {SoilType::Clay, 12}, {SoilType::Sand, 25}, {SoilType::Clay, 40}};
  TResults results = Synthetic(7);
  results.ResultDepth = {0, 5, 10, 15, 20, 30, 45};  // 45 lies below the last layer: it keeps the last
  const std::vector<std::string> rows = Rows(WaveFileLines(project, results));
  ASSERT_EQ(rows.size(), 7u);
  const char* expected[] = {"5.00E-2", "5.00E-2", "5.00E-2", "5.00E-2", "5.00E-2", "2.00E-1", "2.00E-1"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // V1 starts after the depth, skin, tip and the two fixed values.
    EXPECT_EQ(rows[i].substr(43, 7), expected[i]) << "point " << i << ": " << rows[i];
  }
  // Silt takes the clay values.
  project.Layers = {{SoilType::Silt, 100}};
  EXPECT_EQ(Rows(WaveFileLines(project, Synthetic(1)))[0].substr(43, 7), "2.00E-1");
}

TEST(WaveFile, RefusesResultsItCannotWrite) {
  EXPECT_THROW(WaveFileLines(EnglishPipe(), Synthetic(0)), ETorvaError);
  TResults shortArrays = Synthetic(5);
  shortArrays.ResultTip.resize(4);
  EXPECT_THROW(WaveFileLines(EnglishPipe(), shortArrays), ETorvaError);
  // Results of an S.I. run do not go into an English project's file.
  EXPECT_THROW(WaveFileLines(EnglishPipe(), Synthetic(5, 2)), ETorvaError);
}

TEST(WaveFile, WriteFailureNamesTheFile) {
  const fs::path project = ScratchPath("wave_file_no_such_folder") / "pile.tv7d";
  try {
    WriteWaveFile(project, EnglishPipe(), EnglishPipeResults());
    FAIL() << "no error";
  } catch (const ETextFileError& error) {
    EXPECT_EQ(error.path(), WaveFileName(project));
  }
}

}  // namespace
}  // namespace torva::frontend
