#include "project_format/record_reader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "project_format/format_limits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace torva::project_format {
namespace {

struct RealCase {
  const char* token;
  bool ok;
  double value;
};

// Free-format numbers as people and older programs write them; anything else is refused.
// clang-format off
const RealCase kRealCases[] = {
    {"0",        true,  0},
    {"2.5",      true,  2.5},
    {"+2.5",     true,  2.5},
    {"-0.3048",  true,  -0.3048},
    {".5",       true,  0.5},
    {"5.",       true,  5},
    {"1E-6",     true,  1e-6},
    {"1.5e20",   true,  1.5e20},
    {"1.25D+01", true,  12.5},      // double-precision exponent letter
    {"-3.00E-02", true, -0.03},
    {"",         false, 0},
    {"abc",      false, 0},
    {"1,5",      false, 0},         // a decimal comma is not a number
    {"inf",      false, 0},
    {"nan",      false, 0},
    {"1e999",    false, 0},         // out of range is not finite
    {"0x1p3",    false, 0},
    {"++1",      false, 0},
    {"+-1",      false, 0},         // one sign only
    {"12ft",     false, 0},
};
// clang-format on

TEST(ParseReal, AcceptsFreeFormNumbersOnly) {
  for (const RealCase& c : kRealCases) {
    double value = -1;
    EXPECT_EQ(parseReal(c.token, value), c.ok) << c.token;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.token;
    }
  }
}

// The reading parseReal must match: a token starting with two signs refused; the token without one
// leading '+', its exponent letter D made E,
// read whole by std::from_chars and kept when finite; only digits, point, sign and exponent letters.
bool readByFromChars(std::string_view token, double& value) {
  const std::string_view original = token;
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || token.front() == '+' || (token.size() < original.size() && token.front() == '-')) return false;
  std::string text(token);
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
    if (std::string_view("0123456789.eE+-").find(c) == std::string_view::npos) return false;
  }
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
  return ec == std::errc() && end == last && std::isfinite(value);
}

// Tokens of every shape, from a fixed seed so that every run reads the same ones: the edges of quick
// conversions (2^53, powers of ten 22 and 23, digit counts 19 and 20), subnormals, zeros of both
// signs, long digit strings, printed doubles, and strings of number characters in any order.
std::vector<std::string> comparisonTokens() {
  std::vector<std::string> tokens = {
      "9007199254740991", "9007199254740992", "9007199254740993", "9007199254740994", "-9007199254740993",
      "9007199254740993e-22", "9007199254740992E22", "9007199254740992e23", "900719925474099.3",
      "1e22", "1e23", "1e-22", "1e-23", "123e-22", "0.1e23", "10e22", "1D22", "1d-23", "4.9e-324",
      "2.2250738585072014e-308", "2.2250738585072011e-308", "1e-320", "5e-325", "2.4703282292062328e-324",
      "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "0", "-0", "+0", "-0.0e5", "0e999",
      "-0e-99999", "0e100000", "1e0000000000000000000022", "1e-", "1e+", "1.e5", ".e5", "-.5", "+-1",
      "+", "-", ".", "", "++1", "--1", "-+1", "1e5.5", "1.2.3", "1e5e5", "inf", "-inf", "nan", "0x1p3",
      "1,5", "1 5", "12ft", "1E+05", "1d+05", "1D-05", "0.30000000000000004", "1234567890123456789",
      "12345678901234567890", "18446744073709551615", "18446744073709551616", "0.1234567890123456789",
      "00000000000000000000001", "1.0000000000000000000000", "99999999999999999999e-20"};
  const std::string zeros(80, '0');
  tokens.push_back("0." + zeros + "1");
  tokens.push_back("1" + zeros);
  tokens.push_back("1" + zeros + "e-80");
  tokens.push_back("-" + zeros + "12.5");
  tokens.push_back(std::string(400, '7') + "e-390");

  std::mt19937_64 random(20261212);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  const auto digits = [&](int count) {
    std::string text;
    // Zeros half the time, so that leading, trailing and inner zeros all come up often.
    for (int i = 0; i < count; ++i) text += below(2) == 0 ? '0' : static_cast<char>('0' + below(10));
    return text;
  };
  for (int i = 0; i < 30000; ++i) {
    std::string token;
    const int sign = below(6);
    if (sign == 0) token += '-';
    if (sign == 1) token += '+';
    token += digits(below(3) == 0 ? below(25) : below(8));
    if (below(2) == 0) token += '.' + digits(below(3) == 0 ? below(25) : below(8));
    if (below(2) == 0) {
      token += "eEdD"[below(4)];
      const int exponentSign = below(3);
      if (exponentSign == 1) token += '-';
      if (exponentSign == 2) token += '+';
      token += std::to_string(below(3) == 0 ? below(400) : below(30)).substr(0, static_cast<std::size_t>(below(4)));
    }
    tokens.push_back(token);
  }
  for (int i = 0; i < 10000; ++i) {
    std::string token;
    const int length = below(9);
    for (int k = 0; k < length; ++k) token += "0123456789.eEdD+-x,"[below(19)];
    tokens.push_back(token);
  }
  for (int i = 0; i < 10000; ++i) {
    // Doubles spread over every exponent, printed shortest, to 17 digits and with a D exponent.
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    tokens.push_back(std::string(text, end));
    end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr;
    std::string scientific(text, end);
    tokens.push_back(scientific);
    std::replace(scientific.begin(), scientific.end(), 'e', 'D');
    tokens.push_back(scientific);
  }
  for (int i = 0; i < 10000; ++i) {
    // Doubles from 1e-20 to 1e20, where 17 to 19 digits take whole-number arithmetic.
    const double value = std::pow(10.0, std::ldexp(static_cast<double>(random() >> 11), -53) * 40 - 20);
    char text[64];
    for (const int precision : {16, 17, 18}) {
      char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision).ptr;
      tokens.push_back(std::string(text, end));
    }
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    if (end - text < 40) tokens.push_back(std::string(text, end));
  }
  for (int i = 0; i < 5000; ++i) {
    // Whole numbers of 17 to 19 digits halfway between two doubles (a tie, rounded to even) and one
    // either side of halfway, also written with a point and an exponent.
    const std::uint64_t n = (std::uint64_t{1} << 54) + random() % (std::uint64_t{9} * 1000000000000000000u);
    const std::uint64_t unit = std::uint64_t{1} << (64 - std::countl_zero(n) - 53);
    const std::uint64_t halfway = (n & ~(unit - 1)) + unit / 2;
    for (const std::uint64_t whole : {halfway - 1, halfway, halfway + 1}) {
      const std::string digits = std::to_string(whole);
      tokens.push_back(digits);
      tokens.push_back(digits.substr(0, 4) + "." + digits.substr(4) + "E" + std::to_string(digits.size() - 4));
    }
  }
  for (int i = 0; i < 5000; ++i) {
    // m / 10^k a hair above or below a tie t = N / 2^(k+c) (N odd, of 54 bits): m 2^c = N 5^k + r for
    // a small odd r, so m / 10^k - t = r / (2^(k+c) 5^k). With k from 5 to 13 the difference lies in
    // the quotient bits beyond the 64 kept, from 14 on only in the remainder of the division. r = +-3
    // makes the tie's even neighbour the wrong one.
    const int k = 1 + below(19);
    // c keeps m between 2^53 and 10^19, where the whole-number arithmetic reads it.
    const int lowest = std::max(1, static_cast<int>(2.33 * k - 9.5));
    const int highest = std::min(53, static_cast<int>(2.32 * k + 0.4));
    if (lowest > highest) continue;
    const int c = lowest + below(highest - lowest + 1);
    __extension__ typedef __int128 Wide;
    Wide five = 1;
    for (int j = 0; j < k; ++j) five *= 5;
    const Wide mask = (Wide{1} << c) - 1;
    for (const int r : {-3, -1, 1, 3}) {
      // N 5^k = -r (mod 2^c), N found bit by bit; its bits from c up are random, its top bit set.
      Wide n = 0;
      for (int bit = 0; bit < c; ++bit) {
        const Wide low = (Wide{2} << bit) - 1;
        if (((n * five) & low) != (-Wide{r} & low)) n |= Wide{1} << bit;
      }
      n |= static_cast<Wide>(random() & ((std::uint64_t{1} << 53) - 1)) & ~mask;
      n |= Wide{1} << 53;
      const Wide m = (n * five + r) >> c;
      if (m >> 64 != 0) continue;
      tokens.push_back(std::to_string(static_cast<std::uint64_t>(m)) + "e-" + std::to_string(k));
    }
  }
  for (int i = 0; i < 10000; ++i) {
    // Whole numbers near 2^53 with a point placed and a power of ten near +-22.
    std::string whole = std::to_string((std::uint64_t{1} << 53) - 50 + static_cast<std::uint64_t>(below(100)));
    whole.insert(static_cast<std::size_t>(below(static_cast<int>(whole.size()) + 1)), ".");
    tokens.push_back(whole + "e" + std::to_string(below(51) - 25));
  }
  return tokens;
}

TEST(ParseReal, MatchesFromCharsBitForBitOnEveryShapeOfToken) {
  int accepted = 0;
  int refused = 0;
  for (const std::string& token : comparisonTokens()) {
    double expected = 0;
    double actual = 0;
    const bool expectedOk = readByFromChars(token, expected);
    ASSERT_EQ(parseReal(token, actual), expectedOk) << "\"" << token << "\"";
    if (!expectedOk) {
      ++refused;
      continue;
    }
    ++accepted;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << "\"" << token << "\" read as " << actual << ", expected " << expected;
  }
  // Both outcomes must come up often, or the comparison proves little.
  EXPECT_GT(accepted, 20000);
  EXPECT_GT(refused, 5000);
}

// A record is one line; lines without a word between records are passed over.
TEST(RecordReader, RecordsAreWholeLines) {
  RecordReader in("1 2\n\n \t\n3 4\r\n5\n\n", "f.tv7d");
  in.startRecord();
  EXPECT_EQ(in.readInt("a"), 1);
  EXPECT_TRUE(in.moreOnLine());
  EXPECT_EQ(in.readInt("b"), 2);
  EXPECT_FALSE(in.moreOnLine());
  in.startRecord();
  EXPECT_EQ(in.readInt("c"), 3);
  EXPECT_EQ(in.line(), 4);
  EXPECT_EQ(in.readInt("d"), 4);
  EXPECT_EQ(in.readLine("e"), "5");
  EXPECT_TRUE(in.atEnd());
  in.finish();

  RecordReader more("1\n \nnote\n", "f.tv7d");
  more.readInt("a");
  EXPECT_FALSE(more.atEnd());
  try {
    more.finish();
    ADD_FAILURE() << "a word after the last record was passed over";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "f.tv7d, line 3, word 1: found \"note\" after the last record of the file");
  }
}

TEST(RecordReader, ValuesAcrossLineEndingsAndBothRoutes) {
  // CR LF, LF, an empty line and a last line ended by a lone CR; long numbers (a power of 300, 25
  // digits) must be read whole and leave the reader after them.
  RecordReader in("1 2\r\n-3.5e300 \t 1234567890123456789012345\r\n\n4\r", "f");
  in.startRecord();
  EXPECT_EQ(in.readInt("a"), 1);
  EXPECT_EQ(in.readInt("b"), 2);
  in.startRecord();
  EXPECT_EQ(in.readReal("c"), -3.5e300);
  EXPECT_EQ(in.readReal("d"), 1234567890123456789012345.0);
  in.startRecord();
  EXPECT_EQ(in.readInt("e"), 4);
  in.startRecord();
  try {
    in.readReal("f");
    ADD_FAILURE() << "no error after the last line";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "f, line 5, f: the file ends before this value");
  }
}

TEST(RecordReader, WholeLinesLoseTheirLineEndsOnly) {
  RecordReader in("  Title with  blanks \r\nsecond\rthird\r\rfifth", "f");
  EXPECT_EQ(in.readLine("title"), "  Title with  blanks ");
  EXPECT_EQ(in.readLine("designer"), "second");
  EXPECT_EQ(in.readLine("job"), "third");
  EXPECT_EQ(in.readLine("empty"), "");
  EXPECT_EQ(in.readLine("last"), "fifth");
}

struct FailureCase {
  std::string text;
  const char* expected;  // the whole message
};

TEST(RecordReader, FailuresNameFileLineAndItem) {
  // clang-format off
  const FailureCase cases[] = {
      {"1 2\nx",     "p.tv7d, line 2, third: expected a number, found \"x\""},
      {"1 2\n",      "p.tv7d, line 2, third: the file ends before this value"},
      {"1 2.5 3",    "p.tv7d, line 1, second: expected a whole number, found \"2.5\""},
      {"1 3e10 3",   "p.tv7d, line 1, second: expected a whole number, found \"3e10\""},
      // Control characters are shown, not carried into the message: a NUL would cut it short.
      {std::string("1 2\n4\0" "5", 7), "p.tv7d, line 2, third: expected a number, found \"4\\x005\""},
      {"1 2\n4\x1b[2J",                "p.tv7d, line 2, third: expected a number, found \"4\\x1B[2J\""},
      // Lines that end in a lone carriage return are counted as lines.
      {"1 2\r\r",     "p.tv7d, line 3, third: the file ends before this value"},
      {"1 2\rx\r",    "p.tv7d, line 2, third: expected a number, found \"x\""},
      // A value in a file takes one sign, as parseReal does: "+-4" is a slip, not -4.
      {"1 2\n+-4",   "p.tv7d, line 2, third: expected a number, found \"+-4\""},
      // A record is one line: a word left on it is refused, and so is a line that ends too soon.
      {"1 2 3\n4",   "p.tv7d, line 1, word 3: found \"3\" after the last value the line holds"},
      {"1 2 \t x\n4", "p.tv7d, line 1, word 3: found \"x\" after the last value the line holds"},
      {"1\n2 3",     "p.tv7d, line 1, second: the line ends before this value"},
  };
  // clang-format on
  for (const FailureCase& c : cases) {
    RecordReader in(c.text, "p.tv7d");
    try {
      in.startRecord();
      in.readReal("first");
      in.readInt("second");
      in.startRecord();
      in.readReal("third");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
}

TEST(RecordReader, WholeNumberWrittenAsRealIsAccepted) {
  RecordReader in("2.0 -3", "f");
  EXPECT_EQ(in.readInt("a"), 2);
  EXPECT_EQ(in.readInt("b"), -3);
}

// A file that cannot be read is named with the reason the system gives, and a file larger than any
// project is refused before it is held in memory.
TEST(RecordReader, FileThatCannotBeReadIsNamedWithTheReason) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("torva-record-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink("loop-b", folder / "loop-a");
  std::filesystem::create_symlink("loop-a", folder / "loop-b");
  // Sparse files of the bound's size and one byte more.
  const auto sparseFile = [&folder](const char* name, std::uintmax_t size) {
    std::ofstream(folder / name).close();
    std::filesystem::resize_file(folder / name, size);
  };
  sparseFile("huge.tv7d", kMaxInputFileBytes + 1);
  sparseFile("full.tv7d", kMaxInputFileBytes);
  const std::string loop = (folder / "loop-a").string();
  const std::string huge = (folder / "huge.tv7d").string();
  struct Case {
    std::string path;
    std::string expected;  // empty: the file is read
  };
  const Case cases[] = {
      {"/nonexistent/dir/p.tv7d", "/nonexistent/dir/p.tv7d: the file cannot be opened (No such file or directory)"},
      {loop, loop + ": the file cannot be opened (Too many levels of symbolic links)"},
      {huge, huge + ": larger than the 42315776 bytes an input file can hold, so it is not read"},
      {(folder / "full.tv7d").string(), ""},  // 16 x 256 x (50 + 80 + 100 + 100 + 10001) bytes
  };
  for (const Case& c : cases) {
    try {
      const std::string text = readRegularFile(c.path);
      EXPECT_EQ(c.expected, "") << c.path;
      EXPECT_EQ(text.size(), 42315776u);
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torva::project_format
