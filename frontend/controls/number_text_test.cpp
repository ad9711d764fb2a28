// Number texts: the general form at 10 and 8 significant digits (switch points between positional and
// scientific notation, rounding that carries into a new digit, signs, zero), the three-digit scientific
// form, the strict reader, round trips, and the same texts under a locale whose decimal separator is ",".
#include "controls/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <ostream>
#include <random>
#include <string>

#include "controls/test_case_name.h"

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// General form

struct GeneralCase {
  long double value;
  int digits;
  const char* expected;
};

// Printed by the test runner when a row fails (no reals through streams: the row's text says enough).
void PrintTo(const GeneralCase& c, std::ostream* os) {
  *os << "G" << c.digits << " expected \"" << c.expected << '"';
}

// clang-format off
const GeneralCase kGeneralCases[] = {
  // Plain values of the data file.
  {0.0L,                  10, "0"},
  {-0.0L,                 10, "0"},                // no sign on a negative zero
  {1.0L,                  10, "1"},                // trailing point dropped
  {2.5L,                  10, "2.5"},
  {0.3048,                10, "0.3048"},           // the double nearest 0.3048, rounded to 10 digits
  {-1234.5678,            10, "-1234.5678"},
  {100.0L,                10, "100"},              // integer zeros are not trailing fraction zeros
  {0.1,                   10, "0.1"},
  {1.0L / 3.0L,           10, "0.3333333333"},
  {2.0L / 3.0L,           10, "0.6666666667"},     // last digit rounds up
  {123456.789012L,        10, "123456.789"},       // cut to 10 significant digits
  // Small magnitudes: positional down to 0.00001, scientific below.
  {0.000001,              10, "1E-6"},             // the data file's own example
  {0.00001,               10, "0.00001"},          // the smallest positional magnitude
  {-0.00001,              10, "-0.00001"},
  {0.0000099999,          10, "9.9999E-6"},        // just below it
  {0.00000999999999999L,  10, "0.00001"},          // rounds up to 0.00001: the rounded value decides
  {-2.25E-7,              10, "-2.25E-7"},         // negative mantissa and exponent
  {0.000012345678L,        8, "0.000012345678"},   // 8 digits after the leading zeros
  {-0.0000012L,            8, "-1.2E-6"},
  // Large magnitudes: positional up to as many integer digits as significant digits.
  {1234567890.0L,         10, "1234567890"},       // 10 integer digits
  {9999999999.4L,         10, "9999999999"},
  {9999999999.5L,         10, "1E10"},             // rounds to 11 integer digits
  {12345678901.0L,        10, "1.23456789E10"},    // the data file's own example: 11 digits, last zero dropped
  {1E10,                  10, "1E10"},
  {1.5E20,                10, "1.5E20"},           // exponent without sign or leading zeros
  {-1.5E20,               10, "-1.5E20"},
  {1E300,                 10, "1E300"},
  {std::numeric_limits<double>::max(),        10, "1.797693135E308"},
  {std::numeric_limits<double>::denorm_min(), 10, "4.940656458E-324"},
  // Grid cells (8 digits).
  {9.99999999999L,         8, "10"},               // carry into a new integer digit
  {-9.99999999999L,        8, "-10"},
  {99999999.6L,            8, "1E8"},              // carry past the 8 integer digits
  {12345678.0L,            8, "12345678"},
  {123456789.0L,           8, "1.2345679E8"},      // 9 integer digits: scientific, rounded
  {1234.56789L,            8, "1234.5679"},
  {0.3048,                 8, "0.3048"},
  // Exact binary ties go to the even digit; a value just off a tie is decided by its side.
  {0.125L,                 2, "0.12"},
  {0.375L,                 2, "0.38"},
  {0.15,                   1, "0.1"},              // the double nearest 0.15 is just below it
  // Long doubles keep their extra digits; a double's text shows its exact binary value.
  {0.1L,                  18, "0.1"},
  {0.1,                   18, "0.100000000000000006"},
  {1.0L / 3.0L,           18, "0.333333333333333333"},
  // Digit counts below 1 count as 1.
  {26.0L,                  0, "3E1"},
  {26.0L,                  1, "3E1"},
  // Values no file may hold still give a recognisable text.
  {std::numeric_limits<long double>::quiet_NaN(), 10, "NAN"},
  {std::numeric_limits<long double>::infinity(),  10, "INF"},
  {-std::numeric_limits<long double>::infinity(), 10, "-INF"},
};
// clang-format on

class GeneralForm : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralForm, ProducesExactText) {
  const GeneralCase& c = GetParam();
  EXPECT_EQ(formatG(c.value, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(NumberText, GeneralForm, ::testing::ValuesIn(kGeneralCases), TCaseName());

TEST(NumberText, G10AndG8AreTheGeneralFormAtTenAndEightDigits) {
  EXPECT_EQ(formatG10(12345678901.0), "1.23456789E10");
  EXPECT_EQ(formatG10(0.000001), "1E-6");
  EXPECT_EQ(formatG8(9.99999999999), "10");
  EXPECT_EQ(formatG8(123456789.0), "1.2345679E8");
  EXPECT_EQ(formatG10(123456789.0), "123456789");
}

// ---------------------------------------------------------------------------------------------------
// Three-digit scientific form

struct ScientificCase {
  double value;
  int exponentDigits;
  const char* expected;
};

void PrintTo(const ScientificCase& c, std::ostream* os) {
  *os << "E3." << c.exponentDigits << " expected \"" << c.expected << '"';
}

// clang-format off
const ScientificCase kScientificCases[] = {
  {12.5,     2, "1.25E+01"},     // the CPT file's own example
  {-0.03,    2, "-3.00E-02"},    // its negative example: trailing zeros kept
  {12.5,     1, "1.25E+1"},      // the wave-equation file's one-digit exponent
  {-0.03,    1, "-3.00E-2"},
  {6.2832,   2, "6.28E+00"},     // perimeter of a 24 in pile in ft
  {125000.0, 2, "1.25E+05"},
  {999.6,    2, "1.00E+03"},     // rounding carries into the exponent
  {9.996,    1, "1.00E+1"},
  {1.5E-7,   1, "1.50E-7"},
  {1E100,    2, "1.00E+100"},    // a three-digit exponent is never cut
  {12.5,     3, "1.25E+001"},
  {0.0,      2, "0.00E+00"},
  {-0.0,     2, "0.00E+00"},     // no sign on a negative zero
  {0.0,      1, "0.00E+0"},
  {0.0,      0, "0.00E+0"},      // at least one exponent digit
  {1.125,    2, "1.12E+00"},     // an exact binary tie goes to the even digit
  {1.135,    2, "1.14E+00"},     // the double nearest 1.135 is just above it
  {std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
  {-std::numeric_limits<double>::infinity(), 2, "-INF"},
};
// clang-format on

class ScientificForm : public ::testing::TestWithParam<ScientificCase> {};

TEST(ScientificFormDigits, CarriesTheGivenNumberOfSignificantDigits) {
  EXPECT_EQ(formatE(12.5, 8, 2), "1.2500000E+01");
  EXPECT_EQ(formatE(10651.707, 8, 2), "1.0651707E+04");
  EXPECT_EQ(formatE(-0.000123456789, 8, 2), "-1.2345679E-04");
  EXPECT_EQ(formatE(0.0, 8, 2), "0.0000000E+00");
  EXPECT_EQ(formatE(9.99999999, 8, 2), "1.0000000E+01");  // rounding carries into the exponent
  EXPECT_EQ(formatE(12.5, 1, 2), "1E+01");
}

// The CPT data file's form: digits are added only where the value needs them to read back.
TEST(ScientificFormDigits, ExactFormAddsDigitsUntilTheValueReadsBack) {
  EXPECT_EQ(formatEExact(12.5, 8, 2), "1.2500000E+01");
  EXPECT_EQ(formatEExact(12.5, 3, 2), "1.25E+01");
  EXPECT_EQ(formatEExact(0.1, 3, 2), "1.00E-01");
  EXPECT_EQ(formatEExact(100.000001, 8, 2), "1.00000001E+02");  // eight digits would give 1.0000000E+02
  EXPECT_EQ(formatEExact(-4.1234567891, 3, 2), "-4.1234567891E+00");
  EXPECT_EQ(formatEExact(0.1 + 0.2, 8, 2), "3.0000000000000004E-01");  // seventeen digits at the most
  EXPECT_EQ(formatEExact(0.0, 8, 2), "0.0000000E+00");
}

TEST(ScientificFormDigits, ExactFormReadsBackForEveryDouble) {
  std::mt19937_64 random(20150704);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int checked = 0; checked < 20000;) {
    const std::uint64_t pattern = bits(random);
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = formatEExact(value, 8, 2);
    double back = 0;
    ASSERT_TRUE(parseNumber(text, back)) << text;
    ASSERT_EQ(back, value) << text;
    ++checked;
  }
}

TEST_P(ScientificForm, ProducesExactText) {
  const ScientificCase& c = GetParam();
  EXPECT_EQ(formatE3(c.value, c.exponentDigits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(NumberText, ScientificForm, ::testing::ValuesIn(kScientificCases), TCaseName());

// ---------------------------------------------------------------------------------------------------
// Reading

struct ParseCase {
  const char* text;
  bool ok;
  double expected;  // when ok
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// clang-format off
const ParseCase kParseCases[] = {
  {"0",              true,  0.0},
  {"1.5",            true,  1.5},
  {"-2.25E-7",       true,  -2.25E-7},
  {"+2",             true,  2.0},
  {"1E-6",           true,  1E-6},          // the general form's own texts read back
  {"1.23456789E10",  true,  12345678900.0},
  {"1.25E+01",       true,  12.5},          // the three-digit form's texts read back
  {"-3.00E-02",      true,  -0.03},
  {"1e3",            true,  1000.0},
  {"5.",             true,  5.0},
  {".5",             true,  0.5},
  {"-.5",            true,  -0.5},
  {"00012",          true,  12.0},
  {"",               false, 0.0},
  {" 1",             false, 0.0},           // no blanks: the caller splits the words
  {"1 ",             false, 0.0},
  {"1,5",            false, 0.0},           // "," is never a decimal separator
  {"1,000.5",        false, 0.0},
  {"1.5.2",          false, 0.0},
  {".",              false, 0.0},
  {"+",              false, 0.0},
  {"-",              false, 0.0},
  {"--1",            false, 0.0},
  {"+-1",            false, 0.0},
  {"-+1",            false, 0.0},
  {"1e",             false, 0.0},
  {"1e+",            false, 0.0},
  {"e5",             false, 0.0},
  {"0x10",           false, 0.0},
  {"nan",            false, 0.0},
  {"NAN",            false, 0.0},
  {"inf",            false, 0.0},
  {"-INF",           false, 0.0},
  {"infinity",       false, 0.0},
  {"1d5",            false, 0.0},
};
// clang-format on

class NumberReading : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberReading, AcceptsOnlyAWholeDecimalNumber) {
  const ParseCase& c = GetParam();
  constexpr double kUntouched = 4242.0;
  double value = kUntouched;
  ASSERT_EQ(parseNumber(c.text, value), c.ok);
  EXPECT_EQ(value, c.ok ? c.expected : kUntouched);
  // The extended reader agrees on what is a number, and on the value to double precision.
  long double extended = kUntouched;
  ASSERT_EQ(parseNumber(c.text, extended), c.ok);
  EXPECT_EQ(static_cast<double>(extended), c.ok ? c.expected : kUntouched);
}

INSTANTIATE_TEST_SUITE_P(NumberText, NumberReading, ::testing::ValuesIn(kParseCases), TCaseName());

TEST(NumberText, ExtendedReaderKeepsExtendedPrecision) {
  long double value = 0;
  ASSERT_TRUE(parseNumber("0.1", value));
  EXPECT_EQ(value, 0.1L);
  EXPECT_NE(value, static_cast<long double>(0.1));
}

// Values beyond the type's range, too large or so small that nonzero digits would read as zero, fail.
TEST(NumberText, RangeIsThatOfTheTargetType) {
  double value = 7;
  EXPECT_FALSE(parseNumber("1e400", value));
  EXPECT_FALSE(parseNumber("-1e400", value));
  EXPECT_FALSE(parseNumber("1e-400", value));
  EXPECT_EQ(value, 7.0);
  EXPECT_TRUE(parseNumber("1e-320", value));  // a subnormal double is still a value
  EXPECT_GT(value, 0.0);
  EXPECT_TRUE(parseNumber("0e-400", value));  // zero digits are zero at any exponent
  EXPECT_EQ(value, 0.0);

  long double extended = 7;
  ASSERT_TRUE(parseNumber("1e400", extended));  // beyond double, within extended
  EXPECT_GT(extended, static_cast<long double>(std::numeric_limits<double>::max()));
  ASSERT_TRUE(parseNumber("-1e-400", extended));
  EXPECT_LT(extended, 0.0L);
  extended = 7;
  EXPECT_FALSE(parseNumber("1e5000", extended));
  EXPECT_FALSE(parseNumber("1e-5000", extended));
  EXPECT_EQ(extended, 7.0L);
}

TEST(NumberText, NegativeZeroReadsAsNegativeZero) {
  double value = 1;
  ASSERT_TRUE(parseNumber("-0", value));
  EXPECT_EQ(value, 0.0);
  EXPECT_TRUE(std::signbit(value));
}

// Seventeen significant digits tell every double apart and twenty-one every extended value, so
// writing then reading gives back the same bits, from subnormals to the largest values.
TEST(NumberText, WrittenTextReadsBackToTheSameValue) {
  std::mt19937_64 random(20150704);
  std::uniform_int_distribution<std::uint64_t> bits;
  int checked = 0;
  while (checked < 20000) {
    const std::uint64_t pattern = bits(random);
    double value;
    static_assert(sizeof value == sizeof pattern);
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    double back = 0;
    ASSERT_TRUE(parseNumber(formatG(value, 17), back)) << formatG(value, 17);
    ASSERT_EQ(back, value) << formatG(value, 17);
    long double wide = value * 1.000000000000000001L;  // uses the extra bits of the extended format
    long double wideBack = 0;
    ASSERT_TRUE(parseNumber(formatG(wide, 21), wideBack)) << formatG(wide, 21);
    ASSERT_EQ(wideBack, wide) << formatG(wide, 21);
    ++checked;
  }
}

// ---------------------------------------------------------------------------------------------------
// Locale independence

// A C++ locale whose numbers use "," as decimal point and "." for thousands, as in much of Europe.
class CommaPunctuation : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Sets the global C++ locale and, when the system has one, a C locale with a "," decimal point; puts
// both back when it goes out of scope.
class CommaLocale {
 public:
  CommaLocale() : previousCpp_(std::locale()) {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previousC_ = current;
    std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
        cLocaleSet_ = true;
        break;
      }
    }
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    std::locale::global(previousCpp_);
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool cLocaleSet() const { return cLocaleSet_; }

 private:
  std::locale previousCpp_;
  std::string previousC_ = "C";
  bool cLocaleSet_ = false;
};

TEST(NumberText, WholeNumbersInDecimalToTheEndsOfTheRange) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-12), "-12");
  EXPECT_EQ(formatInteger(2147483647), "2147483647");
  EXPECT_EQ(formatInteger(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(formatInteger(LLONG_MAX), "9223372036854775807");
}

TEST(NumberText, TextsAreTheSameUnderACommaLocale) {
  const CommaLocale locale;
  if (!locale.cLocaleSet()) {
    RecordProperty("c_locale", "no C locale with a comma decimal point is installed; C++ locale only");
  }
  // The C++ global locale really is in force for anything that would consult it.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  for (const GeneralCase& c : kGeneralCases) {
    EXPECT_EQ(formatG(c.value, c.digits), c.expected);
  }
  for (const ScientificCase& c : kScientificCases) {
    EXPECT_EQ(formatE3(c.value, c.exponentDigits), c.expected);
  }
  for (const ParseCase& c : kParseCases) {
    double value = 4242.0;
    EXPECT_EQ(parseNumber(c.text, value), c.ok) << c.text;
    long double extended = 4242.0L;
    EXPECT_EQ(parseNumber(c.text, extended), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.expected) << c.text;
      EXPECT_EQ(static_cast<double>(extended), c.expected) << c.text;
    }
  }
}

}  // namespace
}  // namespace torva::frontend
