// Project data file and CPT data file: the exact text the writer produces, the three generations the
// reader takes, reading errors, and the saves that must not destroy or overwrite a file.
#include "model/project_file.h"
#include "testing/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <vector>


#include "testing/gone_process.h"

namespace torva::frontend {
namespace {
namespace fs = std::filesystem;

// Reads in binary mode so that the CR LF line ends and the code-page bytes are compared exactly as
// they sit on disk.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Binary mode keeps each "\r\n" a test writes as two bytes; opening truncates, so an existing file
// is replaced whole.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// Puts a CR before every LF, so "a\n\nb\n" becomes "a\r\n\r\nb\r\n". The text given must hold no
// CR of its own, or that line would end in CR CR LF.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Every line, the last included, gets its CR LF, as the writer ends its lines; no lines give an
// empty string, which is how the "empty file" case is made.
std::string JoinCrlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// A new project's defaults fix every value, so the whole file is pinned byte for byte. Marking it
// modified first lets the last check show that a successful save clears the modified state.
TEST(ProjectFileTest, NewProjectIsWrittenByteForByte) {
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "new.tv7d").string();
  project.MarkModified();
  const TFileResult result = SaveProject(project);
  ASSERT_TRUE(result.Ok) << (result.Messages.empty() ? "" : result.Messages[0]);
  EXPECT_TRUE(result.Messages.empty());

  // Twenty lines: the three text records, the control line (units, print interval, point count 2
  // for the one layer, closed-end flag), the pile geometry, then the rest of the pile data, the
  // method flags, profile bottom and section area, two points of the one sand layer each followed
  // by its properties, the extra t-z flag, load direction, clay and plug, the section count with
  // its area mode, two section rows and the critical depth line.
  const std::string expected = Crlf(
      "New Pile\n"
      "\n"
      "\n"
      "1 1 2 0 \n"
      "0 0 0 0 0 0 0\n"
      "0 0\n"
      "0 1 1 0 4 1 0\n"
      "0 0 0 1 0 0 0 0 0 \n"
      "0 0\n"
      "0.0 1 0 0 0 0 \n"
      "0 0 0.0 0 0.0 0.0 0 0 0 1 1 0 \n"
      "0 1 0 0 0 0 \n"
      "0 0 0.0 0 0.0 0.0 0 0 0 1 1 0 \n"
      "0\n"
      "0 1\n"
      "0 0\n"
      "2 0\n"
      "0 0\n"
      "0 0\n"
      "0 0\n");
  // With no CPT points the companion file is " 1 0": English units and a count of zero, with no
  // point lines.
  EXPECT_EQ(ReadBytes(folder / "new.tv7d"), expected);
  // No CPT points: the CPT data file holds its first line only.
  EXPECT_EQ(ReadBytes(folder / "new.cpt"), " 1 0\r\n");
  EXPECT_EQ(project.Data.CptFileName, (folder / "new.cpt").string());
  EXPECT_FALSE(project.IsModified());
}

// Pins the significant digits of the writer: values of the record use ten, layer values eight.
// 12345678901 has eleven digits and becomes 1.234567890E10, written "1.23456789E10" once its
// trailing zero goes. The profile bottom 123456789 at eight digits rounds to 1.2345679E8, while
// the section area at ten keeps all nine.
TEST(ProjectFileTest, RealsUseTenSignificantDigitsAndLayerValuesEight) {
  TProject project;
  TProgramData& d = project.Data;
  d.Circular = false;
  d.Perimeter = 0.000001;
  d.TipArea = 2.5;
  d.OuterDiameter = 0.3048;
  d.ElasticModulus = 1.5E20;
  d.TotalLength = 12345678901;
  d.StickupLength = -2.25E-7;
  d.SectionArea = 123456789;
  project.SoilLayers().Cell(layer_col::Bottom, 0).SetFloat(123456789);
  project.LayerProperties(0)->Cell(sand_col::UnitWeight, 0).SetFloat(9.99999999999);

  const std::vector<std::string> lines = ProjectFileLines(project);
  EXPECT_EQ(lines[4], "1E-6 2.5 0.3048 0 1.5E20 1.23456789E10 -2.25E-7");
  EXPECT_EQ(lines[8], "1.2345679E8 123456789");  // profile bottom G8, section area G10
  // The unit weight 9.99999999999 rounds to 10 at eight significant digits, the fourth item of the
  // top point line.
  EXPECT_EQ(lines[9], "0.0 1 0 10 0 0 ");
  EXPECT_EQ(lines[11], "1.2345679E8 1 0 0 0 0 ");
}

TEST(ProjectFileTest, CircularPileWithStalePerimeterIsWrittenWithZeros) {
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "round.tv7d").string();
  project.Data.Circular = true;
  project.Data.Perimeter = 12.5;
  project.Data.TipArea = 7;
  project.Data.OuterDiameter = 18;
  ASSERT_TRUE(SaveProject(project).Ok);
  EXPECT_EQ(ReadBytes(folder / "round.tv7d").find("0 0 18 0 0 0 0\r\n"), std::string("New Pile\r\n\r\n\r\n1 1 2 0 \r\n").size());
  // SaveProject applies the repairs to the record itself, so the stale tip area of 7 is gone after
  // the save, not just in the file.
  EXPECT_EQ(project.Data.TipArea, 0);  // the repair stays in the record

  // Reading back proves that the zeros written are what the reader then takes for the perimeter of
  // a circular pile.
  TProject reread;
  ASSERT_TRUE(LoadProject(reread, folder / "round.tv7d", 1).Ok);
  EXPECT_TRUE(reread.Data.Circular);
  EXPECT_EQ(reread.Data.Perimeter, 0);
}

// Neither a save nor a file is needed: ProjectFileLines itself applies the repairs, and the
// default print interval and increment length are already 1, so the lines match a new project.
TEST(ProjectFileTest, WriterRepairsIncrementAndPrintInterval) {
  TProject project;
  project.Data.IncrementLength = 0;
  project.Data.PrintInterval = 0;
  const std::vector<std::string> lines = ProjectFileLines(project);
  EXPECT_EQ(lines[3], "1 1 2 0 ");
  EXPECT_EQ(lines[6], "0 1 1 0 4 1 0");
  // The repaired values stay in the project after the lines are made, not only in the text.
  EXPECT_EQ(project.Data.IncrementLength, 1);
  EXPECT_EQ(project.Data.PrintInterval, 1);
}

// Each named code of the record goes into the file as its integer and comes back as the same name.
// The lines are those of a new project (one sand layer, two cross-section rows) with one code changed.
TEST(ProjectFileTest, NamedCodesAreWrittenAsTheirFileCodesAndReadBack) {
  // `why` labels the case, `set` changes one code of a new project, `line` is the index in the
  // returned lines (0 is the title) and `expected` the text that line must then hold.
  struct TCase {
    const char* why;
    std::function<void(TProgramData&)> set;
    std::size_t line;
    const char* expected;
  };
  // clang-format off
  const TCase cases[] = {
      {"S.I. units",              [](TProgramData& d) { d.Units = UnitSystem::SI; },                            3,  "2 1 2 0 "},
      {"H-pile",                  [](TProgramData& d) { d.PileType = PileType::HPile; },                       6,  "0 1 6 0 4 1 0"},
      {"user-specified design",   [](TProgramData& d) { d.DesignMethod = MethodNumber::UserSpecified; },      6,  "0 1 1 0 5 1 0"},
      {"reduced resistance",      [](TProgramData& d) { d.Resistance = ResistanceBasis::Reduced; },            6,  "0 1 1 0 4 1 1"},
      {"FHWA and UWA selected",   [](TProgramData& d) { d.MethodSelected = {MethodNumber::FHWA, MethodNumber::UWA}; },
                                                                                                                7,  "1 0 0 0 0 0 0 0 1 "},
      {"extra t-z curves",        [](TProgramData& d) { d.ExtraTzCurves = true; },                             13, "1"},
      {"tension",                 [](TProgramData& d) { d.LoadDirection = LoadDirection::Tension; },           14, "1 1"},
      {"drained clay, unplugged", [](TProgramData& d) { d.Clay = ClayCondition::Drained;
                                                        d.PlugCondition = PlugCondition::Unplugged; },         15, "1 2"},
      {"cross-section table",     [](TProgramData& d) { d.AreaMode = AreaMode::Table; },                       16, "2 2"},
      {"user critical depth",     [](TProgramData& d) { d.CriticalDepthOption = CriticalDepthOption::UserDepth;
                                                        // Option 2 is the user depth, written with the depth
                                                        // itself as the line's second item.
                                                        d.CriticalDepth = 12.5; },                              19, "2 12.5"},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempFolder folder;
    TProject project;
    project.Data.FileName = (folder / "codes.tv7d").string();
    c.set(project.Data);
    // The save applies the writer's repairs first, so `written` below is taken from the repaired
    // record and the save and the text compared are the same.
    ASSERT_TRUE(SaveProject(project).Ok);
    const std::vector<std::string> written = ProjectFileLines(project);
    ASSERT_GT(written.size(), c.line);
    EXPECT_EQ(written[c.line], c.expected);

    TProject reread;
    ASSERT_TRUE(LoadProject(reread, folder / "codes.tv7d", 1).Ok);
    // Comparing all lines of the reread project with those written checks that the changed code
    // and every other code come back unchanged.
    EXPECT_EQ(ProjectFileLines(reread), written);
  }
}

// A selection flag is 0 or 1: any other value is refused with the analysis's message, and selects no
// method in the project that was being read.
TEST(ProjectFileTest, SelectionFlagOtherThanOneIsNoSelection) {
  // A saved new project gives a valid file whose method flags select API only, the fourth of nine;
  // the test then spoils just the first flag.
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "flags.tv7d").string();
  ASSERT_TRUE(SaveProject(project).Ok);
  std::vector<std::string> lines = ProjectFileLines(project);
  ASSERT_EQ(lines[7], "0 0 0 1 0 0 0 0 0 ");
  // A flag of 2 on the first method is outside 0 to 1, so reading stops at that item.
  lines[7] = "2 0 0 1 0 0 0 0 0 ";
  WriteBytes(folder / "flags.tv7d", JoinCrlf(lines));

  TProject reread;
  // Reading stops at the first flag, so every flag after it keeps the new project's default, which
  // already selects API only; that is why the reread line equals the default line.
  const TFileResult read = LoadProject(reread, folder / "flags.tv7d", 1);
  EXPECT_FALSE(read.Ok);
  ASSERT_EQ(read.Messages.size(), 1u);
  EXPECT_NE(read.Messages[0].find("line 8, selection flag of method 1: 2 is outside the range 0 to 1"), std::string::npos)
      << read.Messages[0];
  EXPECT_FALSE(reread.Data.MethodSelected[MethodNumber::FHWA]);
  EXPECT_TRUE(reread.Data.MethodSelected[MethodNumber::API]);
  EXPECT_EQ(ProjectFileLines(reread)[7], "0 0 0 1 0 0 0 0 0 ");
}

// User unit skin friction and end bearing of sand and clay points reach the file (and stay in the
// tables) only while the user-specified method is the design method.
TEST(ProjectFileTest, UserLoadTransferValuesAreZeroUnlessTheDesignMethodIsUserSpecified) {
  // `designMethod` picks the design method, `sandTop` and `clayTop` are the property lines
  // expected for every sand and clay point, and `kept` is what the tables must hold afterwards.
  struct TCase {
    MethodNumber designMethod;
    const char* sandTop;
    const char* clayTop;
    long double kept;
  };
  // Only under the user-specified method do the items 1.5 and 30 reach the lines; under API and
  // FHWA the writer zeroes them, in the file and in the tables.
  const TCase cases[] = {
      {MethodNumber::API, "0 0 0.0 0 0.0 0.0 0 0 0 1 1 0 ", "0 0 0 0 0 0 0 0 0 1 1 0 ", 0},
      {MethodNumber::FHWA, "0 0 0.0 0 0.0 0.0 0 0 0 1 1 0 ", "0 0 0 0 0 0 0 0 0 1 1 0 ", 0},
      {MethodNumber::UserSpecified, "0 0 0.0 0 0.0 0.0 0 1.5 30 1 1 0 ", "0 0 0 0 0 0 0 1.5 30 1 1 0 ", 1.5},
  };
  for (const TCase& c : cases) {
    // The trace shows the method's file code, since no name string is kept for a method here.
    SCOPED_TRACE(fileCode(c.designMethod));
    TProject project;
    project.Data.DesignMethod = c.designMethod;
    // Three layers: row 0 keeps the new table's sand type, row 1 is made clay and row 2 silt.
    TGridTable& layers = project.SoilLayers();
    layers.SetRowCount(3);
    layers.Cell(layer_col::SoilType, 1).SetInteger(fileCode(SoilType::Clay));
    layers.Cell(layer_col::SoilType, 2).SetInteger(fileCode(SoilType::Silt));
    // Both points of every layer get 1.5 and 30 through the sand columns, the silt layer included.
    for (int layer = 0; layer < 3; ++layer) {
      for (int point = 0; point < 2; ++point) {
        project.LayerProperties(layer)->Cell(sand_col::UserSkinFriction, point).SetFloat(1.5);
        project.LayerProperties(layer)->Cell(sand_col::UserEndBearing, point).SetFloat(30);
      }
    }
    const std::vector<std::string> lines = ProjectFileLines(project);
    EXPECT_EQ(lines[10], c.sandTop);
    EXPECT_EQ(lines[12], c.sandTop);
    EXPECT_EQ(lines[14], c.clayTop);
    EXPECT_EQ(lines[16], c.clayTop);
    // Silt never carries them in the file, and keeps them in its table.
    EXPECT_EQ(lines[18], "0 0 0 0 0.0 0.0 0.0 0.0 0.0 1 1 0 ");
    // The repair leaves the silt table alone: the 1.5 set on its bottom point stays.
    EXPECT_EQ(project.LayerProperties(2)->GetFloat(silt_col::UserSkinFriction, 1), 1.5);
    // For sand and clay the table values follow `kept`: zeroed unless the method is
    // user-specified, when 1.5 stays.
    for (int layer = 0; layer < 2; ++layer) {
      for (int point = 0; point < 2; ++point) {
        EXPECT_EQ(project.LayerProperties(layer)->GetFloat(sand_col::UserSkinFriction, point), c.kept);
      }
    }
  }
}

// An empty project gives just the first line: units 1 and count 0.
TEST(ProjectFileTest, CptDataFileHoldsUnitsCountAndPointsInScientificForm) {
  TProject project;
  EXPECT_EQ(CptFileLines(project), std::vector<std::string>{" 1 0"});
  // Switching to S.I. changes the first item to 2.
  project.SetUnits(UnitSystem::SI);
  // Eight significant digits: the two deep points stay apart and a field qc keeps its digits.
  project.SetCptPoints({{0.5, 510}, {12.5, -0.03}, {100.1, 12345.67}, {100.2, 12345.68}});
  // At eight significant digits 100.1 and 100.2 stay apart ("1.0010000E+02" and "1.0020000E+02")
  // and 12345.67 keeps all its digits as 1.2345670E+04. A negative qc puts its sign right after
  // the two leading blanks.
  EXPECT_EQ(CptFileLines(project),
            (std::vector<std::string>{" 2 4", "  5.0000000E-01  5.1000000E+02", "  1.2500000E+01  -3.0000000E-02",
                                      "  1.0010000E+02  1.2345670E+04", "  1.0020000E+02  1.2345680E+04"}));
}

// A text record with a line break would shift every record after it.
TEST(ProjectFileTest, LineBreaksInTextRecordsAreWrittenAsBlanks) {
  // The CR and the LF each become one blank, so "Pile A\r\nPile B" is written "Pile A  Pile B"
  // with two blanks.
  TProject project;
  project.Data.Title = "Pile A\r\nPile B";
  project.Data.Designer = "R. Lindqvist \u00E9";
  const std::vector<std::string> lines = ProjectFileLines(project);
  EXPECT_EQ(lines[0], "Pile A  Pile B");
  // A non-ASCII character alone is left as it is.
  EXPECT_EQ(lines[1], "R. Lindqvist \u00E9");
  // The control line is still the fourth line, so no record after the title moved.
  EXPECT_EQ(lines[3], "1 1 2 0 ");
}

// Each of the four non-ASCII characters of the title becomes one byte in the file: the five bytes
// of "Pieu ", then 1, 2, 1, 4, 1, 3 and 1, plus CR LF, make the twenty bytes compared.
TEST(ProjectFileTest, TitlesAreSavedInTheAnsiCodePageAndReadBack) {
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "accents.tv7d").string();
  project.Data.Title = "Pieu \u00E0 b\u00E9ton \u2013 15\u00B0";
  ASSERT_TRUE(SaveProject(project).Ok);
  EXPECT_EQ(ReadBytes(folder / "accents.tv7d").substr(0, 20), "Pieu \xE0 b\xE9ton \x96 15\xB0\r\n");
  TProject reread;
  // Reading converts the code-page bytes back, so the reread title equals the one saved.
  ASSERT_TRUE(LoadProject(reread, folder / "accents.tv7d", 1).Ok);
  EXPECT_EQ(reread.Data.Title, project.Data.Title);
}

// The engine reads cross-section rows for any count from 1 and this reader only for counts above 1: the
// writer therefore never writes a count below the table's minimum of 2.
TEST(ProjectFileTest, CrossSectionTableIsWrittenWithAtLeastTwoRows) {
  // The table is cut to one row; cells are addressed column first, so (0,0) and (1,0) are the two
  // items of that row.
  TProject project;
  project.Sections().SetRowCount(1);
  project.Sections().Cell(0, 0).SetFloat(12);
  project.Sections().Cell(1, 0).SetFloat(150);
  // The critical depth line is last, so the count line, the two rows and it are the last four
  // lines.
  const std::vector<std::string> lines = ProjectFileLines(project);
  const std::size_t n = lines.size();
  // The count is raised to the minimum of 2 with area mode 0; the first row holds 12 and 150, the
  // added row zeros.
  EXPECT_EQ(lines[n - 4], "2 0");
  EXPECT_EQ(lines[n - 3], "12 150");
  EXPECT_EQ(lines[n - 2], "0 0");
  // The added row stays in the table itself, not only in the file.
  EXPECT_EQ(project.Sections().RowCount(), 2);
}

// Two depths are set (column 0, rows 0 and 1) while the extra t-z flag is still off.
TEST(ProjectFileTest, ExtraTzDepthsAreWrittenOnlyWhenRequested) {
  TProject project;
  project.TzDepths().SetRowCount(2);
  project.TzDepths().Cell(0, 0).SetFloat(10);
  project.TzDepths().Cell(0, 1).SetFloat(25.5);
  // With the flag off only "0" is written and the depths are left out, so the load direction line
  // follows at index 14.
  std::vector<std::string> lines = ProjectFileLines(project);
  EXPECT_EQ(lines[13], "0");
  EXPECT_EQ(lines[14], "0 1");
  // Turning the flag on adds the count line and one line per depth, each with a trailing blank,
  // which moves the load direction line three lines down to index 17.
  project.Data.ExtraTzCurves = true;
  lines = ProjectFileLines(project);
  EXPECT_EQ(lines[13], "1");
  EXPECT_EQ(lines[14], "2");
  EXPECT_EQ(lines[15], "10 ");
  EXPECT_EQ(lines[16], "25.5 ");
  EXPECT_EQ(lines[17], "0 1");
}

// The global C++ locale is given a comma decimal point and dot thousands grouped by three, and the
// C numeric locale is set to a German one where the system has it, so both routes by which a
// number could take the locale are tried.
TEST(ProjectFileTest, SavingUnderACommaLocaleStillWritesPoints) {
  struct TCommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "comma.tv7d").string();
  project.Data.OuterDiameter = 1524.5;
  project.Data.ElasticModulus = 210000000;
  project.SetCptPoints({{0.5, 1234.5}});
  // locale::global returns the locale it replaced, which is put back once the save is done.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new TCommaDecimal));
  // The name is copied into a string because the pointer setlocale returns can be overwritten by
  // the next setlocale call.
  const std::string cLocale = std::setlocale(LC_NUMERIC, nullptr);
  // Where no such locale exists the call returns null and only the C++ locale is changed; the
  // decimal point check below is then skipped.
  const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  const TFileResult result = SaveProject(project);
  // Taken while the locale is still set, so it shows whether the save left the C numeric locale as
  // it found it.
  const std::string decimalPoint = std::localeconv()->decimal_point;
  // Both locales are put back before any ASSERT, so a failing check cannot leave them set for the
  // tests that follow.
  std::setlocale(LC_NUMERIC, cLocale.c_str());
  std::locale::global(previous);
  ASSERT_TRUE(result.Ok);
  if (commaLocale) {
    EXPECT_EQ(decimalPoint, ",");  // the locale is left as it was
  }
  const std::string text = ReadBytes(folder / "comma.tv7d");
  // 1524.5 keeps its point and 210000000 gets no thousands separators, whatever the locale.
  EXPECT_NE(text.find("\r\n0 0 1524.5 0 210000000 0 0\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "comma.cpt"), " 1 1\r\n  5.0000000E-01  1.2345000E+03\r\n");
}

// ---------------------------------------------------------------------------------------------------
// Reading

TEST(ProjectFileTest, GenerationFollowsTheExtension) {
  // `chosen` stands for the filter picked in the open dialog; `generation` is what must come back.
  struct TCase {
    const char* path;
    int chosen;
    int generation;
  };
  // The extension decides in any letter case and whatever folder precedes it ("b/a.Tv6D" gives 2);
  // only ".txt", ".dat" and no extension fall back to `chosen`.
  const TCase cases[] = {
      {"a.tv7d", 3, 1}, {"a.TV7D", 2, 1}, {"a.tv6d", 1, 2}, {"b/a.Tv6D", 3, 2}, {"a.tvd", 1, 3},
      {"a.txt", 2, 2},  {"a", 3, 3},      {"a.dat", 1, 1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ProjectFileGeneration(c.path, c.chosen), c.generation) << c.path;
  }
}

// The lines of a saved project with `layers` layers, to be altered by a test.
std::vector<std::string> SavedLines(int layers) {
  // Each layer's bottom is 10 times its number (10, 20, 30, ...) and its bottom point's friction
  // angle 30 plus its index, so a test can tell which layers were read.
  TProject project;
  project.SoilLayers().SetRowCount(layers);
  for (int layer = 0; layer < layers; ++layer) {
    project.SoilLayers().Cell(layer_col::Bottom, layer).SetFloat(10.0 * (layer + 1));
    project.LayerProperties(layer)->Cell(sand_col::FrictionAngle, 1).SetFloat(30 + layer);
  }
  // A non-zero section area keeps the derived area mode away from the pile section mode.
  project.Data.SectionArea = 3;
  return ProjectFileLines(project);
}

// Two points a layer: an odd count is no layer count, and is refused (the analysis would read one point
// more or less than the front end's layers).
TEST(ProjectFileTest, LayerPointCountMustBeEven) {
  struct TCase {
    int layersWritten;
    const char* count;
    int layersRead;  // 0: refused
  };
  // A count of 5 on two layers and 7 on four are odd and refused; 6 on three layers is even and
  // reads all three.
  const TCase cases[] = {{2, "5", 0}, {4, "7", 0}, {3, "6", 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.count);
    TempFolder folder;
    std::vector<std::string> lines = SavedLines(c.layersWritten);
    // The control line keeps English units and print interval 1, and ends with closed-end flag 1.
    lines[3] = std::string("1 1 ") + c.count + " 1 ";
    WriteBytes(folder / "count.tv7d", JoinCrlf(lines));
    TProject project;
    const TFileResult result = LoadProject(project, folder / "count.tv7d", 1);
    if (c.layersRead == 0) {
      ASSERT_FALSE(result.Ok);
      EXPECT_EQ(result.Messages[0], (folder / "count.tv7d").string() + ", line 4, soil profile point count: " + c.count +
                                        " is odd; a soil layer has two points");
      continue;
    }
    ASSERT_TRUE(result.Ok) << (result.Messages.empty() ? "" : result.Messages[0]);
    ASSERT_EQ(project.SoilLayers().RowCount(), c.layersRead);
    // The last layer read is the third: its bottom is 10 × 3 = 30 and its friction angle 30 + 2 =
    // 32, which the test writes as 29 + 3.
    EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::Bottom, c.layersRead - 1), 10.0 * c.layersRead);
    EXPECT_EQ(project.LayerProperties(c.layersRead - 1)->GetFloat(sand_col::FrictionAngle, 1), 29 + c.layersRead);
    // The closed-end flag 1 written into the control line is what sets ClosedEnd.
    EXPECT_TRUE(project.Data.ClosedEnd);
    EXPECT_EQ(project.Sections().RowCount(), 2);
  }
}

// The control line lacks its closed-end word; the pile is read as open-ended and the geometry is
// still read from the next line.
TEST(ProjectFileTest, ControlLineWithThreeWordsReadsAnOpenEndedPile) {
  TempFolder folder;
  std::vector<std::string> lines = SavedLines(1);
  lines[3] = "1 3 2";
  // The last item, 4, is the stick-up length, checked below to show the geometry line was read
  // whole.
  lines[4] = "0 0 24 22.5 29000000 80 4";
  WriteBytes(folder / "three.tv7d", JoinCrlf(lines));
  TProject project;
  ASSERT_TRUE(LoadProject(project, folder / "three.tv7d", 1).Ok);
  EXPECT_FALSE(project.Data.ClosedEnd);
  EXPECT_EQ(project.Data.PrintInterval, 3);
  EXPECT_EQ(project.Data.OuterDiameter, 24);  // R5 follows at once
  EXPECT_EQ(project.Data.StickupLength, 4);
}

// A section line without an area mode: the mode is derived and the next word is the critical depth line.
TEST(ProjectFileTest, SectionLineWithOneWordDerivesTheAreaMode) {
  struct TCase {
    std::vector<std::string> sectionLines;
    const char* sectionArea;
    AreaMode areaMode;
    int rows;
  };
  // With one word the mode is derived: count 2 with area 3 gives the table, count 1 with area 3
  // the constant area, count 0 with area 0 the pile section. With two words the mode is read even
  // though the area is 0.
  const TCase cases[] = {
      {{"2", "5 100", "40 80"}, "3", AreaMode::Table, 2},
      {{"1"}, "3", AreaMode::Constant, 2},
      {{"0"}, "0", AreaMode::PileSection, 2},
      {{"2 1", "5 100", "40 80"}, "0", AreaMode::Constant, 2},  // with two words the mode is read
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.sectionLines[0]);
    TempFolder folder;
    std::vector<std::string> lines = SavedLines(1);
    lines[8] = std::string("10 ") + c.sectionArea;
    const std::size_t n = lines.size();
    // Drops the count line, the two section rows and the critical depth line, the last four lines
    // of the saved file, before the case's lines are put in their place.
    std::vector<std::string> text(lines.begin(), lines.begin() + static_cast<long>(n) - 4);
    text.insert(text.end(), c.sectionLines.begin(), c.sectionLines.end());
    // A user critical depth follows the sections; reading it back as 12.5 shows that the reader
    // took no word too many or too few.
    text.push_back("2 12.5");
    WriteBytes(folder / "sections.tv7d", JoinCrlf(text));
    TProject project;
    const TFileResult result = LoadProject(project, folder / "sections.tv7d", 1);
    ASSERT_TRUE(result.Ok) << (result.Messages.empty() ? "" : result.Messages[0]);
    EXPECT_EQ(project.Data.AreaMode, c.areaMode);
    // Counts of 1 and 0 still leave the table at its minimum of two rows.
    EXPECT_EQ(project.Sections().RowCount(), c.rows);
    EXPECT_EQ(project.Data.CriticalDepthOption, CriticalDepthOption::UserDepth);
    EXPECT_EQ(project.Data.CriticalDepth, 12.5);
    if (c.sectionLines.size() > 1) {
      // Column 0, row 1 and column 1, row 1: the second row of the case's table.
      EXPECT_EQ(project.Sections().GetFloat(0, 1), 40);
      EXPECT_EQ(project.Sections().GetFloat(1, 1), 80);
    }
  }
}

// Each example project reads into the values its description gives, and saving it again gives the
// same two files byte for byte: the engine reads them already, so it reads what this writer writes.
TEST(ProjectFileTest, ExampleProjectsSurviveLoadAndSaveUnchanged) {
  // Only the ".tv7d" files of the folder are checked, each with the CPT data file beside it.
  const fs::path examples = TORVA_EXAMPLES;
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".tv7d") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++checked;
    TempFolder folder;
    // The test works on copies so that the save below never touches the examples themselves.
    const fs::path copy = folder / entry.path().filename().string();
    fs::copy_file(entry.path(), copy);
    fs::copy_file(CompanionCptPath(entry.path()), CompanionCptPath(copy));

    TProject project;
    // The extension gives generation 1 for every file here; the 3 is never used.
    const TFileResult loaded = LoadProject(project, copy, ProjectFileGeneration(copy, 3));
    ASSERT_TRUE(loaded.Ok) << (loaded.Messages.empty() ? "" : loaded.Messages[0]);
    EXPECT_TRUE(loaded.Messages.empty());
    EXPECT_FALSE(project.IsModified());
    EXPECT_FALSE(project.MustSaveAs());
    // Marked modified so that the save really writes both files, whose bytes are then compared
    // with the originals.
    project.MarkModified();
    const TFileResult saved = SaveProject(project);
    ASSERT_TRUE(saved.Ok) << (saved.Messages.empty() ? "" : saved.Messages[0]);
    EXPECT_EQ(ReadBytes(copy), ReadBytes(entry.path()));
    EXPECT_EQ(ReadBytes(CompanionCptPath(copy)), ReadBytes(CompanionCptPath(entry.path())));
  }
  // Three examples are expected; the count stops the test from passing on an empty or mislaid
  // folder.
  EXPECT_EQ(checked, 3);
}

// The values compared come from the example's description; one point per kind of record is
// checked.
TEST(ProjectFileTest, OffshoreExampleReadsIntoItsValues) {
  TProject project;
  const TFileResult result = LoadProject(project, fs::path(TORVA_EXAMPLES) / "offshore-cpt.tv7d", 1);
  ASSERT_TRUE(result.Ok);
  const TProgramData& d = project.Data;
  EXPECT_EQ(d.Title, "1524 mm offshore pipe pile, 55 m penetration, interbedded sand and clay");
  EXPECT_EQ(d.Designer, "M. Okafor");
  EXPECT_EQ(d.Units, UnitSystem::SI);
  EXPECT_EQ(d.PrintInterval, 4);
  EXPECT_TRUE(d.Circular);
  EXPECT_EQ(d.OuterDiameter, 1524);
  EXPECT_EQ(d.InnerDiameter, 1460);
  EXPECT_EQ(d.ElasticModulus, 210000000);
  EXPECT_EQ(d.TotalLength, 60);
  EXPECT_EQ(d.StickupLength, 5);
  EXPECT_EQ(d.IncrementLength, 0.5L);
  EXPECT_EQ(d.DesignMethod, MethodNumber::API);
  // Every method row, not just some, is selected in this example.
  for (const MethodRow& row : kMethodRows) EXPECT_TRUE(d.MethodSelected[row.number]) << row.curveName;
  EXPECT_EQ(d.ProfileDepth, 70);
  EXPECT_TRUE(d.ExtraTzCurves);
  EXPECT_EQ(d.CriticalDepthOption, CriticalDepthOption::AtStress);
  EXPECT_EQ(project.SoilLayers().Units(), kSIUnits);
  ASSERT_EQ(project.SoilLayers().RowCount(), 6);
  // The soil type is held in the table as its file code, so the comparison is with fileCode.
  EXPECT_EQ(project.SoilLayers().GetInteger(layer_col::SoilType, 0), fileCode(SoilType::Clay));
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::Bottom, 0), 8);
  const TGridTable& crust = *project.LayerProperties(0);
  EXPECT_EQ(crust.GetFloat(clay_col::Su, 0), 40);
  EXPECT_EQ(crust.GetFloat(clay_col::RemoldedSu, 0), 15);
  EXPECT_EQ(crust.GetFloat(clay_col::Ysr, 0), 5);
  EXPECT_EQ(crust.GetFloat(clay_col::PlasticIndex, 0), 40);
  EXPECT_EQ(crust.GetFloat(clay_col::Qc, 1), 900);
  EXPECT_EQ(crust.GetFloat(clay_col::UnitWeight, 1), 8.5L);
  const TGridTable& sand = *project.LayerProperties(1);
  EXPECT_EQ(sand.GetFloat(sand_col::Ko, 0), 0.8);
  EXPECT_EQ(sand.GetFloat(sand_col::FrictionAngle, 1), 35);
  EXPECT_EQ(sand.GetFloat(sand_col::Nq, 1), 40);
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::MaxSideFriction, 1), 96);
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::MaxEndBearing, 1), 9600);
  ASSERT_EQ(project.TzDepths().RowCount(), 3);
  EXPECT_EQ(project.TzDepths().GetFloat(0, 2), 54);
  // The companion CPT data file is read with the project.
  ASSERT_EQ(project.CptPoints.size(), 120u);
  EXPECT_EQ(d.CptPointCount, 120);
  EXPECT_EQ(project.CptPoints[0], (TCptPoint{0.5L, 510}));
}

TEST(ProjectFileTest, PipeExampleReadsIntoItsValues) {
  TProject project;
  ASSERT_TRUE(LoadProject(project, fs::path(TORVA_EXAMPLES) / "pipe-clay-sand.tv7d", 1).Ok);
  const TProgramData& d = project.Data;
  EXPECT_EQ(d.Units, UnitSystem::English);
  EXPECT_EQ(d.PrintInterval, 5);
  EXPECT_EQ(d.ElasticModulus, 29000000);
  EXPECT_EQ(d.InnerDiameter, 22.5L);
  for (const MethodRow& row : kMethodRows) {
    // Exactly the methods whose file codes are 1 to 4 are selected.
    EXPECT_EQ(d.MethodSelected[row.number], fileCode(row.number) <= 4) << row.curveName;
  }
  ASSERT_EQ(project.SoilLayers().RowCount(), 5);
  const TGridTable& mediumSand = *project.LayerProperties(2);
  EXPECT_EQ(mediumSand.GetInteger(sand_col::BlowCount, 0), 14);
  EXPECT_EQ(mediumSand.GetInteger(sand_col::BlowCount, 1), 18);
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::MaxSideFriction, 2), 1700);
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::MaxEndBearing, 4), 200000);
  // The file holds no extra t-z depths, so the table keeps its minimum of one row.
  EXPECT_EQ(project.TzDepths().RowCount(), 1);  // not in the file: its minimum
  EXPECT_TRUE(project.CptPoints.empty());
}

// A generation 2 file misses the last value of each layer point, yet every other value of every
// kind of layer is read into its place.
TEST(ProjectFileTest, PreviousGenerationLacksOnlyTheLastValueOfEachPoint) {
  TProject project;
  const fs::path path = fs::path(TORVA_MODEL_TESTDATA) / "generation2.tv6d";
  // The ".tv6d" extension overrides the chosen 1 and gives generation 2.
  const TFileResult result = LoadProject(project, path, ProjectFileGeneration(path, 1));
  ASSERT_TRUE(result.Ok) << (result.Messages.empty() ? "" : result.Messages[0]);
  const TProgramData& d = project.Data;
  // LoadProject takes the path it read as the project's file name.
  EXPECT_EQ(d.FileName, path.string());
  EXPECT_EQ(d.JobNumber, "JOB-62");
  EXPECT_TRUE(d.ClosedEnd);
  EXPECT_EQ(d.StickupLength, 2);
  EXPECT_EQ(d.DesignMethod, MethodNumber::USACE);
  EXPECT_EQ(d.Resistance, ResistanceBasis::Reduced);
  EXPECT_TRUE(d.MethodSelected[MethodNumber::USACE]);
  EXPECT_FALSE(d.MethodSelected[MethodNumber::RevisedLambda]);
  ASSERT_EQ(project.SoilLayers().RowCount(), 3);
  const TGridTable& layers = project.SoilLayers();
  EXPECT_EQ(layers.GetFloat(layer_col::SideFactor, 0), 0.9);
  EXPECT_EQ(layers.GetFloat(layer_col::EndFactor, 0), 0.8);
  EXPECT_EQ(project.LayerProperties(0)->GetInteger(sand_col::BlowCount, 1), 14);
  EXPECT_EQ(layers.GetInteger(layer_col::SoilType, 1), fileCode(SoilType::Clay));
  EXPECT_EQ(project.LayerProperties(1)->GetFloat(clay_col::Su, 1), 800);
  EXPECT_EQ(project.LayerProperties(1)->GetInteger(clay_col::AdhesionMethod, 1), 0);
  EXPECT_EQ(layers.GetInteger(layer_col::SoilType, 2), fileCode(SoilType::Silt));
  EXPECT_EQ(project.LayerProperties(2)->GetFloat(silt_col::Su, 1), 450);
  EXPECT_EQ(project.LayerProperties(2)->GetInteger(silt_col::BlowCount, 0), 9);
  EXPECT_EQ(layers.GetFloat(layer_col::EndFactor, 2), 0.6);
  EXPECT_EQ(layers.GetFloat(layer_col::Bottom, 2), 40);
  ASSERT_EQ(project.TzDepths().RowCount(), 2);
  EXPECT_EQ(project.TzDepths().GetFloat(0, 1), 30);
  EXPECT_EQ(d.LoadDirection, LoadDirection::Tension);
  EXPECT_EQ(d.TensionFactor, 0.8);
  EXPECT_EQ(d.PlugCondition, PlugCondition::Plugged);
  EXPECT_EQ(d.AreaMode, AreaMode::Table);
  EXPECT_EQ(project.Sections().GetFloat(1, 1), 110);
  EXPECT_EQ(d.CriticalDepthOption, CriticalDepthOption::UserDepth);
  EXPECT_EQ(d.CriticalDepth, 35);
  // A file read without error leaves the project unmodified.
  EXPECT_FALSE(project.IsModified());
}

// Generation 3 misses several records; each is checked to take its default: no stick-up,
// unfactored resistance, every method but the user-specified one selected, side factor 1 and the
// critical depth chosen by density with depth 0.
TEST(ProjectFileTest, OldestGenerationLacksStickupFactorsMethodsAndCriticalDepth) {
  TProject project;
  const fs::path path = fs::path(TORVA_MODEL_TESTDATA) / "generation3.tvd";
  const TFileResult result = LoadProject(project, path, ProjectFileGeneration(path, 1));
  ASSERT_TRUE(result.Ok) << (result.Messages.empty() ? "" : result.Messages[0]);
  const TProgramData& d = project.Data;
  EXPECT_EQ(d.Units, UnitSystem::SI);
  EXPECT_FALSE(d.ClosedEnd);
  EXPECT_EQ(d.TotalLength, 20);
  EXPECT_EQ(d.StickupLength, 0);
  EXPECT_EQ(d.IncrementLength, 0.5L);
  EXPECT_EQ(d.DesignMethod, MethodNumber::FHWA);
  EXPECT_EQ(d.Resistance, ResistanceBasis::Unfactored);
  for (const MethodRow& row : kMethodRows) {
    EXPECT_EQ(d.MethodSelected[row.number], row.number != MethodNumber::UserSpecified) << row.curveName;
  }
  EXPECT_EQ(d.SectionArea, 0.05);
  const TGridTable& layers = project.SoilLayers();
  ASSERT_EQ(layers.RowCount(), 3);
  EXPECT_EQ(layers.GetFloat(layer_col::MaxEndBearing, 0), 5000);
  EXPECT_EQ(layers.GetFloat(layer_col::SideFactor, 0), 1);  // not in the file: the default
  EXPECT_EQ(project.LayerProperties(1)->GetFloat(clay_col::Ysr, 1), 1.8);
  // Unlike sand and clay, silt has its factors in this generation, so 0.9 is read from the file.
  EXPECT_EQ(layers.GetFloat(layer_col::SideFactor, 2), 0.9);  // silt carries its factors
  EXPECT_EQ(project.LayerProperties(2)->GetFloat(silt_col::Su, 1), 42);
  EXPECT_EQ(project.LayerProperties(2)->GetInteger(silt_col::BlowCount, 1), 12);
  EXPECT_EQ(d.AreaMode, AreaMode::Constant);
  EXPECT_EQ(d.CriticalDepthOption, CriticalDepthOption::ByDensity);
  EXPECT_EQ(d.CriticalDepth, 0);

  // Saved, it becomes a current-generation file that reads back the same.
  TempFolder folder;
  // Saving under a ".tv7d" name writes the current generation.
  project.Data.FileName = (folder / "converted.tv7d").string();
  ASSERT_TRUE(SaveProject(project).Ok);
  TProject reread;
  ASSERT_TRUE(LoadProject(reread, folder / "converted.tv7d", 1).Ok);
  // The converted file read back gives the same lines as the project it came from.
  EXPECT_EQ(ProjectFileLines(reread), ProjectFileLines(project));
}

// Each record is one line: the pile geometry line of the oldest generation lacks the stick-up length,
// and the line ends before it.
TEST(ProjectFileTest, ReadingAnOlderFileAsCurrentIsRefusedAtThePileGeometry) {
  // The generation 3 file read as generation 1: the pile geometry line ends after six values,
  // where a stick-up length is expected.
  TProject project;
  const TFileResult result = LoadProject(project, fs::path(TORVA_MODEL_TESTDATA) / "generation3.tvd", 1);
  EXPECT_FALSE(result.Ok);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0], (fs::path(TORVA_MODEL_TESTDATA) / "generation3.tvd").string() +
                                    ", line 5, stick-up length: the line ends before this value");
  // The control line before it was read whole and keeps S.I.; the geometry record was not, so the
  // outside diameter stays at the new project's 0.
  EXPECT_EQ(project.Data.Units, UnitSystem::SI);
  EXPECT_EQ(project.Data.OuterDiameter, 0);
}

// Reading stops at the first error and keeps what was read; the project is then modified and its file
// protected from a save over it.
TEST(ProjectFileTest, ReadingErrorsKeepWhatWasRead) {
  // getline splits at LF, and dropping the last character of each line removes its CR; this takes
  // every line of the example to end in CR LF.
  const std::vector<std::string> example = [] {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(fs::path(TORVA_EXAMPLES) / "pipe-clay-sand.tv7d"));
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
    return lines;
  }();
  auto firstLines = [&](std::size_t n) { return std::vector<std::string>(example.begin(), example.begin() + n); };
  // Copies the example and replaces one line.
  auto replaced = [&](std::size_t index, std::string line) {
    std::vector<std::string> lines = example;
    lines[index] = std::move(line);
    return lines;
  };
  // Takes the lines by value so that the insertion is made into a copy; the new line goes before
  // `index`.
  auto inserted = [](std::vector<std::string> lines, std::size_t index, std::string line) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    return lines;
  };
  // `message` is the text after the path and its comma; `kept` checks what the project holds after
  // reading stopped.
  struct TCase {
    const char* name;
    std::vector<std::string> lines;
    std::string message;
    std::function<void(TProject&)> kept;
  };
  const TCase cases[] = {
      {"empty file", {}, "line 1, title line: the file ends before this line", [](TProject& p) {
         EXPECT_EQ(p.Data.Title, "New Pile");
         EXPECT_EQ(p.SoilLayers().RowCount(), 1);
       }},
      {"ends after the pile geometry", firstLines(5),
       "line 6, enhanced end section length: the file ends before this value", [](TProject& p) {
         EXPECT_EQ(p.Data.PrintInterval, 5);
         EXPECT_EQ(p.Data.OuterDiameter, 24);
         EXPECT_EQ(p.Data.ElasticModulus, 29000000);
         EXPECT_EQ(p.Data.IncrementLength, 1);
         EXPECT_EQ(p.SoilLayers().RowCount(), 1);
         EXPECT_EQ(p.Sections().RowCount(), 2);
       }},
      {"ends inside the second layer", firstLines(15),
       "line 16, depth of profile point 4: the file ends before this value", [](TProject& p) {
         ASSERT_EQ(p.SoilLayers().RowCount(), 2);
         EXPECT_EQ(p.SoilLayers().GetFloat(layer_col::Bottom, 0), 6);
         EXPECT_EQ(p.LayerProperties(0)->GetFloat(clay_col::Su, 1), 700);
         EXPECT_EQ(p.LayerProperties(1)->GetFloat(clay_col::Su, 0), 500);
         // The second layer exists with its top properties, while its bottom point's values stay
         // at 0.
         EXPECT_EQ(p.LayerProperties(1)->GetFloat(clay_col::Su, 1), 0);
       }},
      // A line break slipped in before the designer: the job number is taken for the unit system.
      {"stray line break in the designer line",
       inserted(replaced(2, "1042"), 1, ""),
       "line 4, unit system: must be 1 (English) or 2 (S.I.), found 1042", [](TProject& p) {
         EXPECT_EQ(p.Data.JobNumber, "J. Harlow");
         // The refused unit system leaves the new project's English units.
         EXPECT_EQ(p.Data.Units, UnitSystem::English);
       }},
      {"comma in a number", replaced(4, "0 0 24,0 22.5 29000000 80 0"),
       "line 5, outside diameter: expected a number, found \"24,0\"", [](TProject& p) {
         EXPECT_EQ(p.Data.Units, UnitSystem::English);
         // The geometry line is refused as a whole at its third item, so the outside diameter
         // keeps 0.
         EXPECT_EQ(p.Data.OuterDiameter, 0);
       }},
      {"fraction for an integer", replaced(3, "1 5.5 10 0 "),
       "line 4, print interval: expected a whole number, found \"5.5\"", [](TProject& p) {
         EXPECT_EQ(p.Data.Title, "24-in open-ended pipe pile, 80 ft, soft clay over sand and stiff clay");
         EXPECT_EQ(p.Data.PrintInterval, 1);
       }},
      {"unknown soil type", replaced(11, "6 4 0.0 115 0.0 0.0 "),
       "line 12, soil type of profile point 2: must be 1 (sand), 2 (clay) or 3 (silt), found 4",
       [](TProject& p) {
         // A point is kept whole or not at all: the layer keeps its top, not the bottom's depth.
         ASSERT_EQ(p.SoilLayers().RowCount(), 1);
         EXPECT_EQ(p.SoilLayers().GetInteger(layer_col::SoilType, 0), fileCode(SoilType::Clay));
         EXPECT_EQ(p.LayerProperties(0)->GetFloat(clay_col::Su, 0), 900);
         EXPECT_EQ(p.SoilLayers().GetFloat(layer_col::Bottom, 0), 0);
       }},
      {"more extra t-z depths than the analysis prints",
       inserted(replaced(29, "1"), 30, "101"),
       "line 31, extra t-z depth count: 101 is outside the range 0 to 100", [](TProject& p) {
         EXPECT_EQ(p.SoilLayers().RowCount(), 5);
         // The flag and its depths are one record, so the flag read as 1 is not kept when the
         // count is refused.
         EXPECT_EQ(p.Data.ExtraTzCurves, 0);  // the record of the depths was not read whole
         EXPECT_EQ(p.TzDepths().RowCount(), 1);
       }},
  };
  // Each case is written to its own folder, read, then saved once over its file and once under a
  // new name.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path path = folder / "broken.tv7d";
    const std::string bytes = JoinCrlf(c.lines);
    WriteBytes(path, bytes);
    TProject project;
    const TFileResult result = LoadProject(project, path, 1);
    EXPECT_FALSE(result.Ok);
    ASSERT_EQ(result.Messages.size(), 1u);
    EXPECT_EQ(result.Messages[0], path.string() + ", " + c.message);
    c.kept(project);
    // A read that stopped at an error marks the project modified and its file protected.
    EXPECT_TRUE(project.IsModified());
    EXPECT_TRUE(project.MustSaveAs());

    // A save over the unreadable file is refused and leaves it alone; Save As works.
    const TFileResult refused = SaveProject(project);
    EXPECT_FALSE(refused.Ok);
    ASSERT_EQ(refused.Messages.size(), 1u);
    EXPECT_NE(refused.Messages[0].find("could not be read completely"), std::string::npos);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_FALSE(fs::exists(folder / "broken.cpt"));
    // A new name is a Save As, which lifts the protection.
    project.Data.FileName = (folder / "mended.tv7d").string();
    EXPECT_FALSE(project.MustSaveAs());
    EXPECT_TRUE(SaveProject(project).Ok);
    EXPECT_FALSE(project.IsModified());
  }
}

// A file that cannot be opened leaves the new project, with the path it was asked to read as its
// file name. The text in brackets is the system's description of the error.
TEST(ProjectFileTest, MissingFileGivesTheOpenErrorAndANewProject) {
  TempFolder folder;
  TProject project;
  const TFileResult result = LoadProject(project, folder / "absent.tv7d", 1);
  EXPECT_FALSE(result.Ok);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0], (folder / "absent.tv7d").string() + ": the file cannot be opened (No such file or directory)");
  EXPECT_EQ(project.Data.FileName, (folder / "absent.tv7d").string());
  EXPECT_EQ(project.Data.Title, "New Pile");
  EXPECT_EQ(project.SoilLayers().RowCount(), 1);
}

// ---------------------------------------------------------------------------------------------------
// Saves that must not destroy or overwrite a file

// A project in `folder` named `name`, saved once (with CPT points), then changed.
void SaveChangedProject(TProject& project, const TempFolder& folder, const std::string& name) {
  // The first save puts two CPT points on disk; the changes after it (title, one point) exist only
  // in memory, so a test can tell an old file from a new one.
  project.Data.FileName = (folder / name).string();
  project.SetCptPoints({{1, 100}, {2, 200}});
  ASSERT_TRUE(SaveProject(project).Ok);
  project.Data.Title = "Changed";
  project.SetCptPoints({{1, 150}});
  project.MarkModified();
}

// The old project file is moved aside and a folder put in its place, so the new project file
// cannot replace it.
TEST(ProjectFileTest, FailedProjectWriteLeavesBothFilesAsTheyWere) {
  TempFolder folder;
  TProject project;
  SaveChangedProject(project, folder, "pile.tv7d");
  const std::string oldProject = ReadBytes(folder / "pile.tv7d");
  const std::string oldCpt = ReadBytes(folder / "pile.cpt");

  // The project file's place is taken by a folder: the project file cannot be replaced.
  fs::rename(folder / "pile.tv7d", folder / "kept.tv7d");
  fs::create_directory(folder / "pile.tv7d");
  const TFileResult result = SaveProject(project);
  EXPECT_FALSE(result.Ok);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0].rfind("The project was not saved: Cannot write \"", 0), 0u) << result.Messages[0];
  // The CPT data file keeps its two old points although the project now holds one: the failed save
  // left it alone.
  EXPECT_EQ(ReadBytes(folder / "pile.cpt"), oldCpt);
  EXPECT_EQ(ReadBytes(folder / "kept.tv7d"), oldProject);
  // A failed save leaves the project modified.
  EXPECT_TRUE(project.IsModified());
  // Any entry in the folder fails the test: no partly written file is left behind.
  for (const auto& entry : fs::directory_iterator(folder / "pile.tv7d")) ADD_FAILURE() << entry.path();
}

// The CPT data file is put in place before the project file: when it cannot be, neither is.
TEST(ProjectFileTest, FailedCptWriteLeavesBothFilesAsTheyWere) {
  // A folder in the place of the CPT data file, which is put in place first, so that step fails.
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "pile.tv7d").string();
  project.SetCptPoints({{1, 100}});
  project.MarkModified();
  fs::create_directory(folder / "pile.cpt");
  const TFileResult result = SaveProject(project);
  EXPECT_FALSE(result.Ok);
  ASSERT_EQ(result.Messages.size(), 1u);
  // The message begins with the CPT data file's path.
  EXPECT_EQ(result.Messages[0].rfind("The project was not saved: Cannot write \"" + (folder / "pile.cpt").string(), 0), 0u)
      << result.Messages[0];
  EXPECT_TRUE(fs::is_directory(folder / "pile.cpt"));
  // The project file was never put in place either.
  EXPECT_FALSE(fs::exists(folder / "pile.tv7d"));
  EXPECT_TRUE(project.IsModified());
}

// The names in a folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save killed after it put the CPT data file in place and before the project file followed leaves
// its marker beside the project file: opening the project says so and marks it modified, and the next
// save, which writes both files whole again, takes the marker away. A save that completes leaves
// nothing but the two files.
TEST(ProjectFileTest, ASaveStoppedBetweenTheTwoFilesIsToldOnOpening) {
  // One complete save first: the folder holds only the two files.
  TempFolder folder;
  const fs::path file = folder / "pile.tv7d";
  {
    TProject project;
    project.Data.FileName = file.string();
    project.SetCptPoints({{1, 100}});
    ASSERT_TRUE(SaveProject(project).Ok);
  }
  EXPECT_EQ(Entries(folder / ""), (std::vector<std::string>{"pile.cpt", "pile.tv7d"}));
  // The marker name: a dot, the project file's name, "torva-pair-", the id from goneProcessId and
  // "saving", put beside the two files as a stopped save would leave it.
  const std::string marker =
      ".pile.tv7d.torva-pair-" + std::to_string(engine::testing::goneProcessId()) + "-saving";
  WriteBytes(folder / marker, "");

  TProject project;
  // The interrupted save does not make the read fail: Ok is true and the only message names the
  // project file, then its CPT data file.
  const TFileResult opened = LoadProject(project, file, 1);
  EXPECT_TRUE(opened.Ok);
  EXPECT_EQ(opened.Messages, std::vector<std::string>{std::string(kInterruptedSaveMessage) + "\n" + file.string() +
                                                      "\n" + (folder / "pile.cpt").string()});
  EXPECT_TRUE(project.IsModified());

  // Saving again writes both files whole and removes the marker, leaving only the two files.
  ASSERT_TRUE(SaveProject(project).Ok);
  EXPECT_EQ(Entries(folder / ""), (std::vector<std::string>{"pile.cpt", "pile.tv7d"}));
  TProject reopened;
  // Opened again, the project gives no message and is not modified.
  EXPECT_TRUE(LoadProject(reopened, file, 1).Messages.empty());
  EXPECT_FALSE(reopened.IsModified());
}

// The project file and its CPT data file edited on disk after the project was opened: each is named,
// the project file first; a save makes both the project's again. A CPT data file made where there was
// none is a change; one that has gone holds nothing to lose.
TEST(ProjectFileTest, BothFilesAreWatchedForChangesOnDisk) {
  // The two paths watched: the project file and its companion.
  TempFolder folder;
  const fs::path file = folder / "pile.tv7d";
  const fs::path cpt = folder / "pile.cpt";
  TProject project;
  project.Data.FileName = file.string();
  // Nothing has been read or written, so there are no stamps and nothing counts as changed.
  EXPECT_TRUE(project.FilesChangedOnDisk().empty());  // never read or written
  ASSERT_TRUE(SaveProject(project).Ok);
  ASSERT_TRUE(LoadProject(project, file, 1).Ok);
  EXPECT_TRUE(project.FilesChangedOnDisk().empty());

  // A CPT data file written over the one saved is named alone.
  WriteBytes(cpt, " 1 1\r\n  1.0E+00  5.0E+02\r\n");
  EXPECT_EQ(project.FilesChangedOnDisk(), std::vector<fs::path>{cpt});
  // With both changed, the project file is named first.
  WriteBytes(file, ReadBytes(file) + "\r\n");
  EXPECT_EQ(project.FilesChangedOnDisk(), (std::vector<fs::path>{file, cpt}));
  // A save takes new stamps for both files, so neither counts as changed.
  ASSERT_TRUE(SaveProject(project).Ok);
  EXPECT_TRUE(project.FilesChangedOnDisk().empty());

  // A CPT data file that has gone is no change: there is nothing on disk to lose.
  fs::remove(cpt);
  EXPECT_TRUE(project.FilesChangedOnDisk().empty());
  TProject opened;  // opened without a CPT data file
  ASSERT_TRUE(LoadProject(opened, file, 1).Ok);
  EXPECT_TRUE(opened.FilesChangedOnDisk().empty());
  // Opened without a CPT data file, one that appears later counts as a change.
  WriteBytes(cpt, " 1 0\r\n");
  EXPECT_EQ(opened.FilesChangedOnDisk(), std::vector<fs::path>{cpt});
}

// Two points are saved, then the project is reopened, its title changed and saved again.
TEST(ProjectFileTest, OpeningThenSavingKeepsTheCptPoints) {
  TempFolder folder;
  {
    TProject project;
    project.Data.FileName = (folder / "pile.tv7d").string();
    project.SetCptPoints({{0.5, 510}, {1, 519}});
    ASSERT_TRUE(SaveProject(project).Ok);
  }
  const std::string cpt = ReadBytes(folder / "pile.cpt");
  TProject project;
  ASSERT_TRUE(LoadProject(project, folder / "pile.tv7d", 1).Ok);
  EXPECT_EQ(project.Data.CptPointCount, 2);
  project.Data.Title = "Edited";
  project.MarkModified();
  ASSERT_TRUE(SaveProject(project).Ok);
  // The points read from the companion file are written back byte for byte.
  EXPECT_EQ(ReadBytes(folder / "pile.cpt"), cpt);
}

// The settings of the record the CPT points were read from (file, counts, Ua, the record's unit
// system) follow the points in the CPT data file, where the analysis does not read, and come back when
// the project is opened.
TEST(ProjectFileTest, CptRecordSettingsFollowThePointsAndComeBack) {
  TempFolder folder;
  {
    // The settings are written into the CPT data file after the points only when a record file is
    // named.
    TProject project;
    project.SetUnits(UnitSystem::SI);
    project.Data.FileName = (folder / "pile.tv7d").string();
    project.SetCptPoints({{0.5, 306}, {1, 1250}});
    project.Data.CptSourceFile = (folder / "field record \u00E9.txt").string();
    project.Data.CptDataLines = 13;
    project.Data.CptHeaderLines = 3;
    project.Data.CptColumns = 4;
    project.Data.CptStressFactor = 1000;
    // A record in feet and ksf, read into this S.I. project.
    project.Data.CptRecordUnits = UnitSystem::English;
    ASSERT_TRUE(SaveProject(project).Ok);
  }
  // The first line says S.I. and two points; the settings line gives data lines, header lines,
  // columns, Ua and the record units 1; the file name follows in the code page.
  EXPECT_EQ(ReadBytes(folder / "pile.cpt"),
            " 2 2\r\n  5.0000000E-01  3.0600000E+02\r\n  1.0000000E+00  1.2500000E+03\r\nRECORD 13 3 4 1000 1\r\n" +
                (folder / "field record \xE9.txt").string() + "\r\n");
  TProject project;
  ASSERT_TRUE(LoadProject(project, folder / "pile.tv7d", 1).Ok);
  EXPECT_EQ(project.CptPoints, (std::vector<TCptPoint>{{0.5, 306}, {1, 1250}}));
  EXPECT_EQ(project.Data.CptSourceFile, (folder / "field record \u00E9.txt").string());
  EXPECT_EQ(project.Data.CptDataLines, 13);
  EXPECT_EQ(project.Data.CptHeaderLines, 3);
  EXPECT_EQ(project.Data.CptColumns, 4);
  EXPECT_EQ(project.Data.CptStressFactor, 1000);
  EXPECT_EQ(project.Data.CptRecordUnits, UnitSystem::English);

  // A CPT data file written before the record's unit system was kept: the record was read in the
  // project's units.
  WriteBytes(folder / "pile.cpt", " 2 1\r\n  5.0000000E-01  3.0600000E+02\r\nRECORD 13 3 4 1000\r\nrecord.txt\r\n");
  // The same TProject is read into again; LoadProject makes it new first, so nothing of the
  // previous read is left.
  ASSERT_TRUE(LoadProject(project, folder / "pile.tv7d", 1).Ok);
  EXPECT_EQ(project.Data.CptStressFactor, 1000);
  EXPECT_EQ(project.Data.CptRecordUnits, UnitSystem::SI);
  EXPECT_EQ(project.Data.CptSourceFile, "record.txt");

  // A unit system other than 1 or 2 is refused, naming its item.
  WriteBytes(folder / "pile.cpt", " 2 1\r\n  5.0000000E-01  3.0600000E+02\r\nRECORD 13 3 4 1000 3\r\nrecord.txt\r\n");
  const TFileResult unknownUnits = LoadProject(project, folder / "pile.tv7d", 1);
  ASSERT_EQ(unknownUnits.Messages.size(), 1u);
  EXPECT_NE(unknownUnits.Messages[0].find(", line 3, unit system of the record settings: must be 1 (English) or 2 "
                                          "(S.I.), found 3\n"),
            std::string::npos)
      << unknownUnits.Messages[0];

  // Anything else after the points is refused, naming its line.
  WriteBytes(folder / "pile.cpt", " 2 1\r\n  5.0000000E-01  3.0600000E+02\r\n13 3 4 1000\r\n");
  const TFileResult garbled = LoadProject(project, folder / "pile.tv7d", 1);
  ASSERT_EQ(garbled.Messages.size(), 1u);
  EXPECT_NE(garbled.Messages[0].find(", line 3, record settings: expected \"RECORD\", found \"13\""), std::string::npos)
      << garbled.Messages[0];
  // The settings were not read, so the stress factor keeps the new project's 1.
  EXPECT_EQ(project.Data.CptStressFactor, 1);
}

TEST(ProjectFileTest, UnreadableCptFileIsReportedAndNeverOverwritten) {
  TempFolder folder;
  {
    TProject project;
    project.Data.FileName = (folder / "pile.tv7d").string();
    ASSERT_TRUE(SaveProject(project).Ok);
  }
  const std::string garbled = " 1 3\r\n  1.00E+00  1.00E+02\r\n  2.00E+00  x\r\n";
  WriteBytes(folder / "pile.cpt", garbled);

  TProject project;
  const TFileResult loaded = LoadProject(project, folder / "pile.tv7d", 1);
  // The CPT data file's failure does not fail the load: Ok is true with one message.
  EXPECT_TRUE(loaded.Ok);  // the project itself was read
  ASSERT_EQ(loaded.Messages.size(), 1u);
  EXPECT_EQ(loaded.Messages[0].rfind("The CPT data file \"" + (folder / "pile.cpt").string() +
                                         "\" could not be read: " + (folder / "pile.cpt").string() +
                                         ", line 3, cone resistance of CPT point 2: expected a number, found \"x\"\n",
                                     0),
            0u)
      << loaded.Messages[0];
  // The first point, read whole before the error, is kept.
  ASSERT_EQ(project.CptPoints.size(), 1u);  // the points before the error
  EXPECT_TRUE(project.MustSaveAs());

  // A save under the same name would overwrite the unreadable file and is refused, leaving its
  // bytes alone.
  const TFileResult refused = SaveProject(project);
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(ReadBytes(folder / "pile.cpt"), garbled);

  // Under another name the project and its points are saved.
  project.Data.FileName = (folder / "other.tv7d").string();
  EXPECT_FALSE(project.MustSaveAs());
  ASSERT_TRUE(SaveProject(project).Ok);
  EXPECT_EQ(ReadBytes(folder / "other.cpt"), " 1 1\r\n  1.0000000E+00  1.0000000E+02\r\n");

  // New CPT data read by the user may replace the unreadable file.
  project.Data.FileName = (folder / "pile.tv7d").string();
  project.SetCptPoints({{3, 300}});
  EXPECT_TRUE(SaveProject(project).Ok);
  EXPECT_EQ(ReadBytes(folder / "pile.cpt"), " 1 1\r\n  3.0000000E+00  3.0000000E+02\r\n");
}

// A count the analysis cannot take, below nothing or beyond a record of 100 m at 1 cm, is refused before
// any point is read.
TEST(ProjectFileTest, ACptPointCountOutsideWhatTheAnalysisTakesIsNamedByLineAndItem) {
  TempFolder folder;
  {
    TProject project;
    project.Data.FileName = (folder / "pile.tv7d").string();
    ASSERT_TRUE(SaveProject(project).Ok);
  }
  // -3 is below nothing; 10002 is past 10001, the points of a 100 m record at 1 cm (10000 steps
  // plus the first point).
  for (const char* count : {"-3", "10002"}) {
    // Each count is followed by one valid point, which must not be read since the count is refused
    // first.
    WriteBytes(folder / "pile.cpt", std::string(" 1 ") + count + "\r\n  1.0E+00  5.0E+03\r\n");
    TProject project;
    const TFileResult loaded = LoadProject(project, folder / "pile.tv7d", 1);
    ASSERT_EQ(loaded.Messages.size(), 1u);
    EXPECT_EQ(loaded.Messages[0].rfind("The CPT data file \"" + (folder / "pile.cpt").string() +
                                           "\" could not be read: " + (folder / "pile.cpt").string() +
                                           ", line 1, CPT point count: " + count + " is outside the range 0 to 10001\n",
                                       0),
              0u)
        << loaded.Messages[0];
    // No point was read, not even the valid one after the count.
    EXPECT_TRUE(project.CptPoints.empty());
  }
}

TEST(ProjectFileTest, SaveOverTheUsersCptRecordIsRefused) {
  TempFolder folder;
  // The user's record file sits where the companion of site.tv7d would go.
  const std::string record = "depth qc\r\n1 2\r\n";
  WriteBytes(folder / "site.cpt", record);
  TProject project;
  project.Data.FileName = (folder / "site.tv7d").string();
  // The path runs through "sub/..", which does not exist, yet the record is still taken to be the
  // companion file.
  project.Data.CptSourceFile = (folder / "sub" / ".." / "site.cpt").string();
  // MustSaveAs already reports the clash before any save is tried.
  EXPECT_TRUE(project.MustSaveAs());
  const TFileResult result = SaveProject(project);
  EXPECT_FALSE(result.Ok);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_NE(result.Messages[0].find("CPT record file"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "site.cpt"), record);
  // Nothing was written: the record keeps its bytes and the project file was not made.
  EXPECT_FALSE(fs::exists(folder / "site.tv7d"));
}

TEST(ProjectFileTest, ProjectFileWithTheCptExtensionIsRefused) {
  TempFolder folder;
  TProject project;
  // A project file named "pile.cpt" would have itself as its companion CPT data file.
  project.Data.FileName = (folder / "pile.cpt").string();
  EXPECT_TRUE(project.MustSaveAs());
  const TFileResult result = SaveProject(project);
  EXPECT_FALSE(result.Ok);
  EXPECT_FALSE(fs::exists(folder / "pile.cpt"));
}

TEST(ProjectFileTest, LayerWithoutAValidSoilTypeIsNotSaved) {
  TempFolder folder;
  TProject project;
  project.Data.FileName = (folder / "pile.tv7d").string();
  // Soil type 5 is none of 1, 2 or 3; ProjectFileLines throws for it, and the save turns that into
  // its message.
  project.SoilLayers().Cell(layer_col::SoilType, 0).SetInteger(5);
  const TFileResult result = SaveProject(project);
  EXPECT_FALSE(result.Ok);
  ASSERT_EQ(result.Messages.size(), 1u);
  EXPECT_EQ(result.Messages[0],
            "The project was not saved: soil layer 1 has the soil type 5, which is not 1 (sand), 2 (clay) or 3 "
            "(silt).");
  // Refused before anything was written, so no project file exists.
  EXPECT_FALSE(fs::exists(folder / "pile.tv7d"));
}

}  // namespace
}  // namespace torva::frontend
