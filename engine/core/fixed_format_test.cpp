// Edit descriptors of the report and plot files: exact field text for rounding ties, binary values just
// below or above a tie, optional leading zeros, carries into a new digit or exponent, overflow to
// asterisks and bad widths.
#include "core/fixed_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

namespace torva::fields {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------------
// Fw.d

struct RealCase {
  double value;
  int w;
  int d;
  const char* expected;
};

// Printed by the test runner when a row fails (no doubles through streams: the row's text says enough).
void PrintTo(const RealCase& c, std::ostream* os) {
  *os << "w=" << c.w << " d=" << c.d << " expected \"" << c.expected << '"';
}

class FixedField : public ::testing::TestWithParam<RealCase> {};

TEST_P(FixedField, ProducesExactText) {
  const RealCase& c = GetParam();
  EXPECT_EQ(F(c.value, c.w, c.d), c.expected);
}

// clang-format off
constexpr RealCase kFixedCases[] = {
  // Leading zero: kept when the width allows it, dropped when it is the one column too many.
  {0.5,          4, 2, "0.50"},        // 4 columns hold "0.50"
  {0.5,          3, 2, ".50"},         // 3 columns: zero dropped
  {-0.5,         5, 2, "-0.50"},       // sign and zero fit
  {-0.5,         4, 2, "-.50"},        // zero dropped to make room for the sign
  {-0.5,         3, 2, "***"},         // "-.50" needs 4 columns
  {0.0,          4, 2, "0.00"},        // zero itself
  // Exact binary ties round away from zero (to-even would give the other answer in each row).
  {0.125,        5, 2, " 0.13"},       // 1/8 is exact; to-even would give 0.12
  {-0.125,       6, 2, " -0.13"},      // same tie, negative side
  {0.625,        5, 2, " 0.63"},       // 5/8 exact; to-even 0.62
  {0.25,         4, 1, " 0.3"},        // 1/4 exact; to-even 0.2
  {0.0625,       6, 3, " 0.063"},      // 1/16 exact; to-even 0.062
  {2.5,          3, 0, " 3."},         // tie to a whole number; to-even 2
  {-2.5,         4, 0, " -3."},        // negative whole-number tie
  {99.5,         4, 0, "100."},        // tie carries into a new digit and fills the field
  {9.75,         4, 1, " 9.8"},        // 39/4 exact; to-even 9.8 too, so this pins the carry-free path
  // Decimal literals that look like ties but are not in binary.
  {0.15,         4, 1, " 0.1"},        // stored as 0.14999999999999999444...
  {0.35,         4, 1, " 0.3"},        // stored as 0.34999999999999997779...
  {0.45,         4, 1, " 0.5"},        // stored as 0.45000000000000001110...
  {2.675,        5, 2, " 2.67"},       // stored as 2.67499999999999982236...
  {1.005,        5, 2, " 1.00"},       // stored as 1.00499999999999989341...
  {1.0 / 3.0,   20, 17, " 0.33333333333333331"},  // 17 decimals of the stored 0.33333333333333331482...
  // No decimals: the point still closes the field, and a zero before it is not optional.
  {12.4,         5, 0, "  12."},       // F5.0 of 12.4
  {0.4,          3, 0, " 0."},         // rounds to 0; "0." keeps its zero
  {-0.4,         3, 0, " 0."},         // rounds to 0: no minus
  // Values rounding to zero print without a minus.
  {-0.001,       5, 2, " 0.00"},       // -0.001 to 2 decimals is 0.00
  {-0.001,       3, 2, ".00"},         // and needs no column for a sign
  {-0.0,         5, 2, " 0.00"},       // negative zero
  {5e-324,       6, 2, "  0.00"},      // smallest subnormal
  // Ordinary report values.
  {62.0,        10, 2, "     62.00"},  // F10.2 of a 62 ft pile length
  {123.456,      7, 3, "123.456"},     // exactly fills the field
  {-1234.5678,  10, 1, "   -1234.6"},  // negative, rounding up in magnitude
  {9.96,         5, 1, " 10.0"},       // carry into a new digit
  // Overflow to asterisks.
  {1000000.0,    9, 1, "1000000.0"},   // nine characters fill F9.1 exactly, no blank needed
  {10000000.0,   9, 1, "*********"},   // a 10000000 kip capacity needs 10 columns
  {999999.94,    9, 1, " 999999.9"},   // just fits with one blank left
  {999999.96,    9, 1, "1000000.0"},   // rounds up and still fits exactly
  {9999999.96,   9, 1, "*********"},   // rounds up to 10000000.0: one column too many
  {-99999.0,     8, 2, "********"},    // "-99999.00" needs 9
  {1e308,       10, 2, "**********"},  // far too large
  {kInf,         6, 2, "******"},      // not finite
  {-kInf,        6, 2, "******"},
  {kNaN,         6, 2, "******"},
  // Nonsense widths and decimals.
  {1.0,          0, 2, ""},            // no field
  {1.0,         -3, 2, ""},            // negative width: no field
  {1.0,          4, -1, "****"},       // negative decimals
  {0.5,          3, 3, "***"},         // d = w can never fit ".ddd"
  {0.5,          5, INT_MAX, "*****"}, // absurd d must not overflow
  // Fields wider than the quick builder's buffer, and widths on its edge.
  {-0.5,        45, 3, "                                       -0.500"},
  {123.456,     40, 2, "                                  123.46"},
  {-1e12,       40, 2, "                       -1000000000000.00"},  // beyond the double product
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, FixedField, ::testing::ValuesIn(kFixedCases));

// Independent of the table: for a sweep of values, every field is exactly w wide and, read back, lies
// within half a unit of the last decimal of the value it came from.
TEST(FixedFieldSweep, WidthAndRoundingHoldForManyValues) {
  for (int i = -2000; i <= 2000; ++i) {
    const double value = i * 0.7371 + i * i * 0.0013;  // irregular spacing, both signs
    for (int d = 0; d <= 4; ++d) {
      const std::string text = F(value, 14, d);
      ASSERT_EQ(text.size(), 14U) << text;
      const auto first = text.find_first_not_of(' ');
      ASSERT_NE(first, std::string::npos) << text;
      double back = 0.0;
      const auto result = std::from_chars(text.data() + first, text.data() + text.size(), back);
      ASSERT_EQ(result.ec, std::errc()) << text;
      // Half a unit, plus room for the rounding of the read-back subtraction itself (values < 10^4).
      EXPECT_LE(std::fabs(back - value), 0.5 * std::pow(10.0, -d) + 1e-9) << text;
    }
  }
}

// ---------------------------------------------------------------------------------------------------
// Ew.d

class ExponentField : public ::testing::TestWithParam<RealCase> {};

TEST_P(ExponentField, ProducesExactText) {
  const RealCase& c = GetParam();
  EXPECT_EQ(E(c.value, c.w, c.d), c.expected);
}

// clang-format off
constexpr RealCase kExponentCases[] = {
  // The "no limit" stand-in of the soil echo and the modulus line of the axial stiffness data.
  {9999999.0,    8, 2, "0.10E+08"},    // unlimited unit friction shown as 0.10E+08
  {29000000.0,  10, 3, " 0.290E+08"},  // steel modulus 29000000 psi in E10.3
  {0.0,          9, 2, " 0.00E+00"},   // zero has exponent 00
  {-0.0,         9, 2, " 0.00E+00"},   // negative zero: no minus
  // Sign and the optional zero.
  {-9999999.0,   9, 2, "-0.10E+08"},   // sign and zero fit in 9
  {-9999999.0,   8, 2, "-.10E+08"},    // zero dropped to fit 8
  {-9999999.0,   7, 2, "*******"},     // does not fit even without the zero
  {0.5,          7, 1, "0.5E+00"},     // fills 7 columns
  {0.5,          6, 1, ".5E+00"},      // one column short: zero dropped
  {0.5,          5, 1, "*****"},       // ".5E+00" needs 6
  // Mantissa range and carries.
  {1.0,          8, 2, "0.10E+01"},    // 1 is 0.10 x 10^1
  {0.1,          8, 2, "0.10E+00"},    // stored just above 0.1: exponent stays 0
  {0.996,        8, 2, "0.10E+01"},    // 0.996 rounds to 1.00: carry into the exponent
  {0.099999,     8, 2, "0.10E+00"},    // 0.099999 rounds to 0.100: carry from E-01 to E+00
  {123456.0,    12, 5, " 0.12346E+06"},// 12345.6 in the last place rounds up
  // At the ends of the quick path's powers of ten (10^-22 to 10^22) and just beyond them.
  {1e22,        10, 3, " 0.100E+23"},  // 10^22 exactly
  {1.5e22,      10, 3, " 0.150E+23"},  // the highest decade the powers reach
  {9.9996e21,   10, 3, " 0.100E+23"},  // a carry into it
  {9.9996e22,   10, 3, " 0.100E+24"},  // beyond the powers, with a carry
  {1e-22,       10, 3, " 0.100E-21"},  // stored just above 10^-22
  {5e-23,       10, 3, " 0.500E-22"},  // the lowest decade the powers reach
  {1e-23,       10, 3, " 0.100E-22"},  // beyond the powers
  // Ties away from zero, above and below the point.
  {0.125,        8, 2, "0.13E+00"},    // 1/8 exact; to-even 0.12
  {2500.0,       8, 1, " 0.3E+04"},    // exact tie in the hundreds; to-even 0.2
  {-2500.0,      8, 1, "-0.3E+04"},    // negative tie
  {2499.0,       8, 1, " 0.2E+04"},    // just below the tie
  {2501.0,       8, 1, " 0.3E+04"},    // just above the tie
  {0.15,         8, 1, " 0.1E+00"},    // stored below 0.15: not a tie
  {99.5,         8, 2, "0.10E+03"},    // tie at the third digit carries 0.995 into 0.10E+03
  // Two- and three-digit exponents.
  {1e-100,       8, 2, "0.10E-99"},    // stored as 1.00000000000000002e-100: exponent -99
  {1e-101,       8, 2, "0.10-100"},    // exponent -100: the letter is dropped
  {1e200,        8, 2, "0.10+201"},    // stored as 9.99999999999999970e199, rounds to 0.10 x 10^201
  {5e-324,      10, 2, "  0.49-323"},  // smallest subnormal 4.94e-324
  {1.7976931348623157e308, 8, 2, "0.18+309"},  // largest double
  // Not finite, nonsense widths.
  {kInf,         8, 2, "********"},
  {kNaN,         8, 2, "********"},
  {1.0,          8, 0, "********"},    // a mantissa with no digits shows nothing
  {1.0,          8, -1, "********"},   // negative decimals
  {1.0,          0, 2, ""},            // no field
  {1.0,          6, 2, "******"},      // ".10E+01" needs 7
  {1.0,          8, INT_MAX, "********"},  // absurd d must not overflow
  // Fields wider than the quick builder's buffer, and widths on its edge.
  {-0.5,        45, 3, "                                   -0.500E+00"},
  {2.5e-7,      40, 4, "                              0.2500E-06"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, ExponentField, ::testing::ValuesIn(kExponentCases));

// ---------------------------------------------------------------------------------------------------
// Iw and Iw.m

struct IntegerCase {
  long long value;
  int w;
  int m;  // -2: plain Iw
  const char* expected;
};

void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << c.value << " w=" << c.w << " m=" << c.m << " expected \"" << c.expected << '"';
}

constexpr int kPlain = -2;

class IntegerField : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerField, ProducesExactText) {
  const IntegerCase& c = GetParam();
  const std::string text = c.m == kPlain ? I(c.value, c.w) : I(c.value, c.w, c.m);
  EXPECT_EQ(text, c.expected);
}

// clang-format off
constexpr IntegerCase kIntegerCases[] = {
  {555,       4, kPlain, " 555"},       // right-aligned
  {12345,     4, kPlain, "****"},       // too wide
  {-123,      4, kPlain, "-123"},       // sign fills the field
  {-1234,     4, kPlain, "****"},       // sign makes it too wide
  {0,         3, kPlain, "  0"},        // zero shows one digit
  {2024,      4, kPlain, "2024"},       // the year of the date line in I4
  {LLONG_MIN, 20, kPlain, "-9223372036854775808"},  // most negative value fits exactly
  {LLONG_MIN, 19, kPlain, "*******************"},   // and one column short
  {7,         0, kPlain, ""},           // no field
  {7,         2, 2, "07"},              // I2.2 of a day, hour or minute
  {0,         2, 2, "00"},              // midnight
  {-7,        4, 3, "-007"},            // zero padding after the sign
  {-7,        3, 3, "***"},             // padded form needs 4
  {2024,      4, 2, "2024"},            // more digits than the minimum
  {0,         2, 0, "  "},              // a zero with no required digits is blank
  {0,         2, 1, " 0"},              // one required digit
  {5,         2, 3, "**"},              // m > w cannot fit
  {5,         2, -1, "**"},             // negative m
  {LLONG_MIN, 21, 20, "-09223372036854775808"},  // padding the most negative value
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, IntegerField, ::testing::ValuesIn(kIntegerCases));

// ---------------------------------------------------------------------------------------------------
// Aw, A, nX, n("text")

TEST(TextFields, PadCutTrimRepeat) {
  EXPECT_EQ(A("KN.", 5), "KN.  ");       // unit label padded on the right
  EXPECT_EQ(A("SAND", 3), "SAN");        // cut to the width from the left end
  EXPECT_EQ(A("SAND", 4), "SAND");       // exactly the width
  EXPECT_EQ(A("", 2), "  ");             // empty text is all blanks
  EXPECT_EQ(A("SAND", 0), "");           // no field
  EXPECT_EQ(A("SAND", -1), "");
  EXPECT_EQ(A("  pile.tv7d   "), "  pile.tv7d");  // only trailing blanks go
  EXPECT_EQ(A("     "), "");
  EXPECT_EQ(A(""), "");
  EXPECT_EQ(X(5), "     ");
  EXPECT_EQ(X(0), "");
  EXPECT_EQ(X(-2), "");
  EXPECT_EQ(repeat("=", 73), std::string(73, '='));  // banner rule
  EXPECT_EQ(repeat("ab", 3), "ababab");
  EXPECT_EQ(repeat("ab", 0), "");
  EXPECT_EQ(repeat("ab", -4), "");
  EXPECT_EQ(repeat("", 3), "");
}

// A whole report line built from fields: a capacity table row 11X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1.
TEST(TextFields, CapacityRowColumns) {
  const std::string row = X(11) + F(30.0, 7, 2) + X(6) + F(123.45, 8, 1) + X(6) + F(67.8, 8, 1) + X(4) +
                          F(191.25, 9, 1);
  // 123.45 is stored just above the tie; 191.25 is an exact tie and goes up.
  EXPECT_EQ(row, "             30.00         123.5          67.8        191.3");
  EXPECT_EQ(row.size(), 11U + 7 + 6 + 8 + 6 + 8 + 4 + 9);
}

TEST(FieldLine, BuildsTheSameTextAsTheSeparateFields) {
  // Every kind of field, including those the quick path hands to the exact one: an exact tie, a value
  // too wide for its field, a value that is not finite, a three-digit exponent and an empty field.
  const double kInf = std::numeric_limits<double>::infinity();
  FieldLine line;
  line.x(11).f(30.0, 7, 2).text("*   ").f(191.25, 9, 1).f(0.125, 5, 2).f(-123456.0, 6, 1).f(kInf, 5, 1);
  line.e(-0.5, 9, 3).e(1e200, 8, 2).e(0.0, 10, 4).f(1.0, 0, 0).x(-2).text("|");
  // A field that fills its columns after one that does not leave a blank gets a blank in front.
  const std::string expected = X(11) + F(30.0, 7, 2) + "*   " + F(191.25, 9, 1) + F(0.125, 5, 2) + " " +
                               F(-123456.0, 6, 1) + " " + F(kInf, 5, 1) + " " + E(-0.5, 9, 3) + " " +
                               E(1e200, 8, 2) + " " + E(0.0, 10, 4) + "|";
  EXPECT_EQ(line.view(), expected);
  EXPECT_EQ(line.view(), "             30.00*       191.3 0.13 ****** ***** -.500E+00 0.10+201 0.0000E+00|");
  line.clear();
  EXPECT_EQ(line.view(), "");
  line.e(12.5, 10, 3);
  EXPECT_EQ(line.view(), " 0.125E+02");
  // Blanks after a clear stay blank where the longer line before held text.
  line.x(30).text("|");
  EXPECT_EQ(line.view(), " 0.125E+02" + X(30) + "|");
}

TEST(FieldLine, IntegerFieldsAreTheSameAsIw) {
  // Zero, one digit of either sign, values that just fit or just overflow five columns with and
  // without a sign, and the extremes of the type, in every width from none to roomy.
  const long long values[] = {0, 7, -7, 99999, -9999, 100000, -10000, LLONG_MAX, LLONG_MIN};
  FieldLine line;
  for (const long long v : values) {
    for (int w = -1; w <= 21; ++w) {
      line.clear();
      EXPECT_EQ(line.x(1).i(v, w).view(), " " + I(v, w)) << v << " w=" << w;
    }
  }
  line.clear();
  EXPECT_EQ(line.i(120, 5).i(-3, 3).i(123456, 5).view(), "  120 -3 *****");
}

// A value that fills its field never runs into the text before it; where a blank already stands in
// front, the layout is kept to the column.
TEST(FieldLine, KeepsValuesThatFillTheirFieldsApart) {
  struct Case {
    const char* layout;
    std::string (*line)();
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
    {"5X,F6.1,F7.1,F8.1: the second fills",  [] { FieldLine l; return std::string(l.x(5).f(55.0, 6, 1).f(25700.9, 7, 1).f(10358.5, 8, 1).view()); },
     "       55.0 25700.9 10358.5"},
    {"the same, nothing fills: unchanged",   [] { FieldLine l; return std::string(l.x(5).f(55.0, 6, 1).f(2570.9, 7, 1).f(1035.5, 8, 1).view()); },
     "       55.0 2570.9  1035.5"},
    {"F7.1 after F6.1, both fill",           [] { FieldLine l; return std::string(l.f(1055.0, 6, 1).f(25700.9, 7, 1).view()); },
     "1055.0 25700.9"},
    {"E9.2 after a marker",                  [] { FieldLine l; return std::string(l.e(9999999, 8, 2).text("*").e(-1e7, 9, 2).view()); },
     "0.10E+08* -0.10E+08"},
    {"E8.2 after text, filling",             [] { FieldLine l; return std::string(l.text("SAND").e(0.5, 8, 2).view()); },
     "SAND 0.50E+00"},
    {"Iw after Iw, filling",                 [] { FieldLine l; return std::string(l.i(12345, 5).i(678, 3).view()); },
     "12345 678"},
    {"a field of asterisks",                 [] { FieldLine l; return std::string(l.f(1.5, 4, 1).f(1e9, 5, 1).view()); },
     " 1.5 *****"},
    {"the first field of a line",            [] { FieldLine l; return std::string(l.f(25700.9, 7, 1).view()); },
     "25700.9"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.line(), c.expected) << c.layout;

  // A kept text of a repeated column keeps apart as a fresh field does.
  RepeatedColumn<10, 3> column;
  for (int block = 0; block < 2; ++block) {
    FieldLine l;
    column.e(l.text("|"), 0, -1.5);
    EXPECT_EQ(l.view(), "| -0.150E+01") << "block " << block;
  }
  // The blank counts against the line's room: a field that would not fit with it is refused whole.
  FieldLine full;
  full.x(static_cast<int>(FieldLine::kCapacity) - 6).text("1");
  EXPECT_THROW(full.f(12.0, 5, 2), std::length_error);
  EXPECT_EQ(full.view().size(), FieldLine::kCapacity - 5);
}

TEST(FieldLine, ALineLongerThanItsRoomIsRefused) {
  FieldLine line;
  line.x(static_cast<int>(FieldLine::kCapacity) - 4);
  EXPECT_THROW(line.f(1.0, 5, 1), std::length_error);
  EXPECT_EQ(line.view().size(), FieldLine::kCapacity - 4);  // nothing of the refused field
  line.f(1.0, 4, 1);
  EXPECT_EQ(line.view().substr(line.view().size() - 4), " 1.0");
}

TEST(RepeatedColumn, GivesEachValueTheTextOfAFreshField) {
  // Rows met again with the same value, with another one, negative zero after zero, NaN twice, and rows
  // first met out of order.
  struct Step {
    std::size_t row;
    double value;
  };
  const Step steps[] = {{0, 12.5}, {1, 0.0},  {0, 12.5}, {1, -0.0}, {0, 12.6},
                        {0, 12.5}, {3, kNaN}, {3, kNaN}, {2, 1e5},  {3, 7.0}};
  RepeatedColumn<10, 3> column;
  FieldLine repeated, fresh;
  for (const Step& step : steps) {
    repeated.clear();
    fresh.clear();
    column.e(repeated.x(2), step.row, step.value);
    fresh.x(2).e(step.value, 10, 3);
    EXPECT_EQ(repeated.view(), fresh.view()) << "row " << step.row;
  }
}

}  // namespace
}  // namespace torva::fields

namespace torva::fields {
namespace {

// A deterministic pseudo-random sequence (xorshift64) for the sweeps: the same values every run.
struct XorShift {
  std::uint64_t state;
  std::uint64_t operator()() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

// Independent reference for Fw.d: digits of the exact binary value, an exact tie away from zero.
std::string referenceFixed(double v, int d) {
  const double ax = std::fabs(v);
  char buffer[400];
  auto text = [&](int precision) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, ax, std::chars_format::fixed, precision).ptr);
  };
  std::string digits = text(d);
  const double scaled = std::ldexp(ax, d + 1);
  if (scaled == std::floor(scaled)) {
    std::string longer = text(d + 1);
    if (longer.back() == '5') {
      // Round the d-digit text up by one unit in its last place.
      digits = longer.substr(0, longer.size() - 1);
      if (!digits.empty() && digits.back() == '.') digits.pop_back();
      int i = static_cast<int>(digits.size()) - 1;
      for (; i >= 0; --i) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
          ++digits[i];
          break;
        }
        digits[i] = '0';
      }
      if (i < 0) digits.insert(digits.begin(), '1');
    }
  }
  return digits;
}

TEST(FixedFieldFastPath, AgreesWithTheExactDigitsOnManyValues) {
  // Values of report magnitudes, including many that lie exactly on ties.
  XorShift next{88172645463325252ULL};
  for (int i = 0; i < 200000; ++i) {
    const int d = static_cast<int>(next() % 5);
    double v;
    switch (next() % 3) {
      case 0: v = static_cast<double>(next() % 100000000) / 1000.0; break;            // decimal-looking
      case 1: v = static_cast<double>(next() % 2000000) / 64.0; break;                // exact binary ties
      default: v = std::ldexp(static_cast<double>(next() % (1ULL << 53)), -40); break;  // arbitrary bits
    }
    if (next() % 2) v = -v;
    std::string expected = referenceFixed(v, d);
    const bool zero = expected.find_first_not_of("0.") == std::string::npos;
    if (d == 0) expected += '.';
    if (v < 0 && !zero) expected.insert(0, "-");
    const std::string got = F(v, 30, d);
    ASSERT_EQ(got.substr(got.find_first_not_of(' ')), expected) << v << " d=" << d;
  }
}

// Independent reference for Ew.d: 0.ddd x 10^x from the exact binary value, an exact tie away from zero.
std::string referenceExponent(double v, int d) {
  const double ax = std::fabs(v);
  if (ax == 0) return "." + std::string(static_cast<std::size_t>(d), '0') + "E+00";
  // d + 25 significant digits in scientific form are exact enough to see a tie at digit d + 1.
  char buffer[128];
  const std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, ax, std::chars_format::scientific, d + 25).ptr);
  std::string digits = text.substr(0, 1) + text.substr(2, static_cast<std::size_t>(d + 25));
  int exponent = std::stoi(text.substr(text.find('e') + 1)) + 1;
  const std::string rest = digits.substr(static_cast<std::size_t>(d));
  digits.resize(static_cast<std::size_t>(d));
  // A 5 at digit d + 1 is a tie or more (25 digits say which well enough): ties go away from zero.
  const bool up = rest[0] >= '5';
  if (up) {
    int i = d - 1;
    for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > 999) return "";  // no room for the exponent
  // "E+ee" up to 99; three digits take the letter's place.
  std::string out = "." + digits + (magnitude > 99 ? "" : "E") + (exponent < 0 ? "-" : "+");
  if (magnitude < 10) out += '0';
  return out + std::to_string(magnitude);
}

TEST(ExponentFieldFastPath, AgreesWithTheExactDigitsOnManyValues) {
  XorShift next{1181783497276652981ULL};
  for (int i = 0; i < 200000; ++i) {
    const int d = 1 + static_cast<int>(next() % 5);
    double v;
    switch (next() % 3) {
      case 0: v = static_cast<double>(next() % 100000000) / 1000.0; break;
      case 1: v = static_cast<double>(next() % 2000000) / 64.0; break;
      default: v = std::ldexp(static_cast<double>(next() % (1ULL << 53)), static_cast<int>(next() % 120) - 90); break;
    }
    if (next() % 2) v = -v;
    const std::string expected = std::string(v < 0 ? "-" : "") + "0" + referenceExponent(v, d);
    const std::string got = E(v, 30, d);
    ASSERT_EQ(got.substr(got.find_first_not_of(' ')), expected) << v << " d=" << d;
  }
}

// The field as the edit descriptors place a body of digits: sign, then the body right-aligned in w
// columns, with the optional zero before the point only where a column is left for it; w asterisks
// when even the body and sign do not fit.
std::string placed(bool minus, bool optionalZero, const std::string& body, int w) {
  const std::size_t needed = (minus ? 1U : 0U) + body.size();
  const auto width = static_cast<std::size_t>(w);
  if (needed > width) return std::string(width, '*');
  const bool zero = optionalZero && needed < width;
  return std::string(width - needed - (zero ? 1U : 0U), ' ') + (minus ? "-" : "") + (zero ? "0" : "") + body;
}

// Fw.d from the independent reference digits, for any width, decimals and value.
std::string expectedFixed(double v, int w, int d) {
  if (!std::isfinite(v) || d >= w) return std::string(static_cast<std::size_t>(w), '*');
  const std::string digits = referenceFixed(v, d);
  const bool minus = std::signbit(v) && digits.find_first_not_of("0.") != std::string::npos;
  if (d == 0) return placed(minus, false, digits + ".", w);
  const bool optionalZero = digits[0] == '0';  // "0.50": the zero may go
  return placed(minus, optionalZero, optionalZero ? digits.substr(1) : digits, w);
}

// Ew.d from the independent reference mantissa, for any width, digits and value.
std::string expectedExponent(double v, int w, int d) {
  const std::string stars(static_cast<std::size_t>(w), '*');
  if (!std::isfinite(v) || d <= 0 || d > w - 5) return stars;
  const std::string body = referenceExponent(v, d);
  return body.empty() ? stars : placed(std::signbit(v) && v != 0, true, body, w);
}

// A value for the sweeps below: report-like decimals, exact binary ties, any bit pattern over the
// whole range of doubles, and the special values, each of either sign.
double sweepValue(std::uint64_t pick, std::uint64_t bits, std::uint64_t scale) {
  double v = 0;
  switch (pick % 6) {
    case 0: v = static_cast<double>(bits % 100000000) / 1000.0; break;                    // decimal-looking
    case 1: v = static_cast<double>(bits % 2000000) / 64.0; break;                        // exact binary ties
    case 2: v = std::ldexp(static_cast<double>(bits % (1ULL << 53)), static_cast<int>(scale % 120) - 80); break;
    case 3: v = std::ldexp(static_cast<double>(bits % (1ULL << 53)), static_cast<int>(scale % 2100) - 1126); break;
    case 4: v = static_cast<double>(bits % 1000) * std::pow(10.0, static_cast<double>(scale % 30) - 15); break;
    default: {
      constexpr double kSpecial[] = {0.0, 0.125, 2.5, 0.5, 0.05, 0.004, 9.995, 99.95, 0.996, 9999999.0, 1e100,
                                     1e-100, 1e300, 5e-324, kInf, kNaN};
      v = kSpecial[bits % std::size(kSpecial)];
    }
  }
  return pick / 6 % 2 ? -v : v;
}

// The quick paths (used by F, E and the field line) against the exact digits of the binary value, in
// every width from too narrow to roomy: rounding, ties away from zero, the optional zero, the sign of
// a value that rounds to zero, three-digit exponents and asterisks must all agree.
TEST(FieldFastPaths, AgreeWithTheExactDigitsInEveryWidth) {
  XorShift next{0x9E3779B97F4A7C15ULL};
  FieldLine line;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t pick = next(), bits = next(), scale = next();
    const double v = sweepValue(pick, bits, scale);
    const int w = 1 + static_cast<int>(next() % 16);
    const int d = static_cast<int>(next() % 8);
    const std::string fixed = expectedFixed(v, w, d);
    ASSERT_EQ(F(v, w, d), fixed) << v << " w=" << w << " d=" << d;
    line.clear();
    ASSERT_EQ(line.f(v, w, d).view(), fixed) << v << " w=" << w << " d=" << d;
    const std::string exponent = expectedExponent(v, w, d);
    ASSERT_EQ(E(v, w, d), exponent) << v << " w=" << w << " d=" << d;
    line.clear();
    ASSERT_EQ(line.e(v, w, d).view(), exponent) << v << " w=" << w << " d=" << d;
  }
}

// One value in the constant layout Fw.d (and Ew.d where the layout allows one) against the exact digits.
template <int W, int D>
void expectConstantLayout(FieldLine& line, double v) {
  if constexpr (D < W) {
    line.clear();
    EXPECT_EQ((line.f(v, W, D).view()), expectedFixed(v, W, D)) << v << " F" << W << "." << D;
  }
  if constexpr (D > 0 && D <= W - 5) {
    line.clear();
    EXPECT_EQ((line.e(v, W, D).view()), expectedExponent(v, W, D)) << v << " E" << W << "." << D;
  }
}

template <int W, int... D>
void expectConstantWidth(FieldLine& line, double v, std::integer_sequence<int, D...>) {
  (expectConstantLayout<W, D>(line, v), ...);
}

// Widths 1 to 17 with 0 to 7 decimals.
template <int... WidthLess1>
void expectConstantLayouts(FieldLine& line, double v, std::integer_sequence<int, WidthLess1...>) {
  (expectConstantWidth<WidthLess1 + 1>(line, v, std::make_integer_sequence<int, 8>{}), ...);
}

// The field line's writers for a width and decimals fixed where they are written: the compiler folds
// each layout's checks and digit loops its own way, so every layout up to E17.4's width is compared
// with the exact digits, on the same kinds of values as above.
TEST(FieldFastPaths, ConstantLayoutsAgreeWithTheExactDigits) {
  XorShift next{0xD1B54A32D192ED03ULL};
  FieldLine line;
  for (int i = 0; i < 10000 && !::testing::Test::HasFailure(); ++i) {
    const std::uint64_t pick = next(), bits = next(), scale = next();
    expectConstantLayouts(line, sweepValue(pick, bits, scale), std::make_integer_sequence<int, 17>{});
  }
}

}  // namespace
}  // namespace torva::fields
