/*
 * Checks readFileNumber three ways: against a table of spellings and their outcomes, against
 * std::from_chars for the extended type, and on a Fortran-exponent text too long for the stack
 * copy. The table test starts every value at 7, so a refused text shows that it left the value
 * alone. It also compares sign bits, so a negative zero from TooSmall is told from a positive one.
 * The extended test pairs fixed edge texts of the quick path with 20000 seeded random texts, and
 * wants the very bytes from_chars gives.
 */
#include "common/numbers/file_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace torva::numbers {
namespace {

// kPlain takes neither extra spelling and kFileSpellings takes both, so each "taken" row pairs
// with a refused row above it.
constexpr Spellings kPlain{};
constexpr Spellings kFileSpellings{.leadingPlus = true, .fortranExponent = true};

struct Case {
  const char* text;
  Spellings spellings;
  NumberRead expected;
  // Looked at only when the row expects Read or TooSmall; in the other rows the 0 is a filler.
  double value;  // when Read or TooSmall
  const char* why;
};

// clang-format off
const Case kCases[] = {
    {"-0.3048",   kPlain,         NumberRead::Read,       -0.3048, "a sign, digits and a point"},
    {".5",        kPlain,         NumberRead::Read,       0.5,     "no digit before the point"},
    {"5.",        kPlain,         NumberRead::Read,       5,       "no digit after the point"},
    {"1.5e+3",    kPlain,         NumberRead::Read,       1500,    "an exponent with its sign"},
    {"+2.5",      kPlain,         NumberRead::NotANumber, 0,       "a '+' only where the caller takes it"},
    {"+2.5",      kFileSpellings, NumberRead::Read,       2.5,     "taken"},
    {"+-2.5",     kFileSpellings, NumberRead::NotANumber, 0,       "one sign at most"},
    {"++2.5",     kFileSpellings, NumberRead::NotANumber, 0,       "one sign at most"},
    {"1.25D+01",  kPlain,         NumberRead::NotANumber, 0,       "a D exponent only where the caller takes it"},
    {"1.25D+01",  kFileSpellings, NumberRead::Read,       12.5,    "taken"},
    {"-25d-1",    kFileSpellings, NumberRead::Read,       -2.5,    "lower-case d"},
    {"1e",        kFileSpellings, NumberRead::NotANumber, 0,       "an exponent needs a digit"},
    {"1e5e5",     kFileSpellings, NumberRead::NotANumber, 0,       "one exponent"},
    {"1,5",       kFileSpellings, NumberRead::NotANumber, 0,       "a decimal comma is not a number"},
    {"inf",       kFileSpellings, NumberRead::NotANumber, 0,       "from_chars would read it"},
    {"-nan",      kFileSpellings, NumberRead::NotANumber, 0,       "from_chars would read it"},
    {"",          kFileSpellings, NumberRead::NotANumber, 0,       "nothing"},
    {"-",         kFileSpellings, NumberRead::NotANumber, 0,       "a sign alone"},
    {"1e999-5",   kFileSpellings, NumberRead::NotANumber, 0,       "out of range but not a number either"},
    {"1e400",     kPlain,         NumberRead::TooLarge,   0,       "beyond 1.8e308"},
    {"0.01e311",  kPlain,         NumberRead::TooLarge,   0,       "leading digit at 10^309"},
    {"1D400",     kFileSpellings, NumberRead::TooLarge,   0,       "with a D exponent too"},
    {"-1e-400",   kPlain,         NumberRead::TooSmall,   -0.0,    "below the smallest subnormal 4.9e-324"},
    {"12000e-330", kPlain,        NumberRead::TooSmall,   0,       "leading digit at 10^-326"},
    {"0e99999",   kPlain,         NumberRead::Read,       0,       "zero with any exponent is zero"},
};
// clang-format on

TEST(ReadFileNumber, TakesTheCallersSpellingsAndTellsLargeFromSmall) {
  for (const Case& c : kCases) {
    // 7 is neither zero nor any row's value, so an untouched value cannot pass for a read one.
    double value = 7;
    EXPECT_EQ(readFileNumber(c.text, value, c.spellings), c.expected) << c.text << ": " << c.why;
    if (c.expected == NumberRead::Read || c.expected == NumberRead::TooSmall) {
      EXPECT_EQ(value, c.value) << c.text;
      // EXPECT_EQ finds 0.0 and -0.0 equal, so the sign is checked on its own; the "-1e-400" row
      // needs the negative zero.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(value, 7) << c.text << ": a refused text leaves the value as it was";
    }
  }
}

TEST(ReadFileNumber, ExtendedRangeReachesBeyondTheDouble) {
  long double value = 0;
  // An exponent of 400 is past the quick path's limit of 27, so this text and the two below go to
  // std::from_chars; 1e5000 and -1e-5000 are expected outside the extended range on either side,
  // the second leaving a negative zero.
  ASSERT_EQ(readFileNumber("1e400", value), NumberRead::Read);
  EXPECT_EQ(value, 1e400L);
  EXPECT_EQ(readFileNumber("1e5000", value), NumberRead::TooLarge);
  EXPECT_EQ(readFileNumber("-1e-5000", value), NumberRead::TooSmall);
  EXPECT_TRUE(value == 0 && std::signbit(value));
}

// The extended type's quick path (up to 19 digits, powers of ten up to 27) and the texts beyond it must
// give the bits std::from_chars gives, the sign of a zero included: the edges of the quick path, then
// random digit strings with points and exponents on both sides of them.
TEST(ReadFileNumber, ExtendedValuesAreThoseOfFromChars) {
  // 19 nines is the longest digit run the quick path takes and 20 nines one more; 1e27/1e28 and
  // 1e-27/1e-28 sit on either side of the power limit; "12345678901234567.89e-3" holds 19 digits
  // at a scale of -2 - 3 = -5.
  std::vector<std::string> texts = {"9999999999999999999", "99999999999999999999", "1e27", "1e28", "1e-27",
                                    "1e-28", "-0", "-0.0e-5", "0.1", "9999999999999999999e-27", "1.5e+27",
                                    "123456789.0123456789", "12345678901234567.89e-3", ".5", "5."};
  // A fixed seed makes every run read the same texts, so a failure repeats.
  std::mt19937_64 random(20261213);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 20000; ++i) {
    std::string text = below(3) == 0 ? "-" : "";
    // Each side of the point gets 0 to 22 digits, so digit counts run from 0 to 44, on both sides
    // of the 19-digit limit.
    for (int k = below(23); k > 0; --k) text += static_cast<char>('0' + below(10));
    text += '.';
    for (int k = below(23); k > 0; --k) text += static_cast<char>('0' + below(10));
    // A text with no digit at all gets a 7, since neither reader takes "." alone.
    if (text == "." || text == "-.") text += '7';
    // Exponents run from 0 to 39, some written "e-" and some "E" with no sign, so scales land on
    // both sides of ±27.
    if (below(2) == 0) text += (below(2) == 0 ? "e-" : "E") + std::to_string(below(40));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    long double expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    long double value = 0;
    ASSERT_EQ(readFileNumber(text, value), NumberRead::Read) << text;
    // Ten bytes are compared rather than using ==, so a negative zero must match in sign and bytes
    // past the tenth play no part.
    ASSERT_EQ(std::memcmp(&value, &expected, 10), 0) << text << " read as " << value << ", not " << expected;
  }
}

TEST(ReadFileNumber, LongTextWithDExponentIsReadWhole) {
  // Longer than the copy kept on the stack: 70 digits of 1/3 and a D exponent.
  const std::string text = "0." + std::string(70, '3') + "D1";
  double value = 0;
  ASSERT_EQ(readFileNumber(text, value, kFileSpellings), NumberRead::Read);
  EXPECT_EQ(value, 10.0 / 3.0);
}

}  // namespace
}  // namespace torva::numbers
