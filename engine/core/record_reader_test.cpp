#include "core/record_reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace torva::engine {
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

TEST(RecordReader, RecordsStartOnFreshLinesAndSpanLinesWhenShort) {
  RecordReader in("1 2 3 extra\n4\n\n5 6\r\n7\n", "f.tv7d");
  in.startRecord();
  EXPECT_EQ(in.readInt("a"), 1);
  EXPECT_EQ(in.readInt("b"), 2);
  in.startRecord();  // "3 extra" is skipped with the rest of line 1
  EXPECT_EQ(in.readInt("c"), 4);
  EXPECT_EQ(in.readInt("d"), 5);  // spans the empty line 3
  in.startRecord();
  EXPECT_EQ(in.readLine("e"), "7");
}

TEST(RecordReader, WholeLinesLoseTheirCarriageReturnOnly) {
  RecordReader in("  Title with  blanks \r\nsecond", "f");
  EXPECT_EQ(in.readLine("title"), "  Title with  blanks ");
  EXPECT_EQ(in.readLine("designer"), "second");
}

struct FailureCase {
  const char* text;
  const char* expected;  // the whole message
};

TEST(RecordReader, FailuresNameFileLineAndItem) {
  // clang-format off
  const FailureCase cases[] = {
      {"1 2\nx",     "p.tv7d, line 2, third: expected a number, found \"x\""},
      {"1 2\n",      "p.tv7d, line 2, third: the file ends before this value"},
      {"1 2.5 3",    "p.tv7d, line 1, second: expected a whole number, found \"2.5\""},
      {"1 3e10 3",   "p.tv7d, line 1, second: expected a whole number, found \"3e10\""},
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

TEST(RecordReader, MissingFileIsNamed) {
  try {
    RecordReader::fromFile("/nonexistent/dir/p.tv7d");
    ADD_FAILURE();
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/dir/p.tv7d: the file cannot be opened");
  }
}

}  // namespace
}  // namespace torva::engine
