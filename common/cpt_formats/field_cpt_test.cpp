/*
 * Tests format detection on each case's first rows, the error message for a path that cannot be
 * opened, and the stress unit table. Each unit's kPa value in the table is worked out again from
 * the unit's definition, so the test does not just copy the reader's constants.
 */
#include "field_cpt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field_text.h"

namespace torva::cpt {
namespace {

struct FormatCase {
  const char* why;
  const char* text;
  FieldFormat format;
};

class DetectFormat : public testing::TestWithParam<FormatCase> {};

// The cases cover a leading blank line with CR-LF, a byte order mark before an AGS 4 row, and
// "GROUPS;" as a header that must not count as AGS 4.
TEST_P(DetectFormat, FromTheFirstRow) { EXPECT_EQ(detectFormat(GetParam().text), GetParam().format); }

// clang-format off
const FormatCase kFormats[] = {
  {"Gef",            "#GEFID= 1, 1, 0\n",            FieldFormat::Gef},
  {"GefAfterBlanks", "\n  #GEFID = 1,1,0\r\n",       FieldFormat::Gef},
  {"Ags4",           "\"GROUP\",\"PROJ\"\n",         FieldFormat::Ags4},
  {"Ags4WithBom",    "\xEF\xBB\xBF\"GROUP\",\"PROJ\"\n", FieldFormat::Ags4},
  {"Csv",            "depth,qc\n1,2\n",              FieldFormat::Delimited},
  {"GroupAsHeader",  "GROUPS;qc\n",                  FieldFormat::Delimited},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, DetectFormat, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.why); });

TEST(FieldFile, AFileThatCannotBeOpenedIsNamed) {
  // The message must be exactly the path followed by ": the file cannot be opened", which
  // readFieldFile throws when the ifstream fails to open.
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-record.gef";
  try {
    readFieldCpt(missing);
    FAIL() << "read";
  } catch (const FieldCptError& e) {
    EXPECT_EQ(std::string(e.what()), missing.string() + ": the file cannot be opened");
  }
}

struct UnitCase {
  const char* unit;
  double size;  // kPa, from the unit's definition
};

class StressUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(StressUnits, InKilopascals) {
  const std::optional<double> size = detail::kilopascalsPer(GetParam().unit);
  // ASSERT stops the case before *size is read when the spelling is not known.
  ASSERT_TRUE(size);
  EXPECT_DOUBLE_EQ(*size, GetParam().size);
}

// clang-format off
const UnitCase kUnits[] = {
  {"MPa", 1000}, {"Mpa", 1000}, {"MN/m2", 1000}, {"MN/m^2", 1000}, {"MN/m\xC2\xB2", 1000},
  {"kPa", 1}, {"kN/m2", 1}, {"kN / m2", 1},
  {"tsf", 2000 * 0.45359237 * 9.80665 / (0.3048 * 0.3048) / 1000},  // short ton-force per ft²
  {"psi", 0.45359237 * 9.80665 / (0.0254 * 0.0254) / 1000},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, StressUnits, testing::ValuesIn(kUnits), [](const testing::TestParamInfo<UnitCase>& i) {
  std::string name;
  // Any character that is not ASCII alphanumeric becomes '_' because gtest names allow only
  // letters, digits and underscores; the appended index keeps names unique where two spellings
  // would map alike.
  for (const char c : std::string(i.param.unit)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + std::to_string(i.index);
});

}  // namespace
}  // namespace torva::cpt
