// Expression evaluator: one table of entry texts and what each must give (a value, a form error or an
// arithmetic error), then the 18-digit general format, the constants, the signed factorial's range,
// and entries built to make a careless evaluator hang or recurse without bound.
#include "controls/evaluator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <ctime>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "controls/test_case_name.h"

namespace torva::frontend {
namespace {

enum class Outcome {
  Exact,       // the value is exactly the extended number nearest to `expected` (and shows as it)
  Shown,       // the value shows as `expected` with 18 significant digits
  Form,        // EAssignError with reason `expected`
  Arithmetic,  // EArithmeticError with message `expected`
};

struct EvaluatorCase {
  const char* text;
  Outcome outcome;
  const char* expected;
};

void PrintTo(const EvaluatorCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" -> " << c.expected;
}

long double Nearest(std::string_view text) {
  long double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  return value;
}

constexpr std::string_view kPrefix = "Entry could not be evaluated:\r";

// What an entry gives, as one comparable text: the shown value, "form: <reason>" or "math: <text>".
struct Result {
  Outcome outcome;
  std::string text;
  long double value = 0;
};

Result Evaluate(std::string_view text) {
  try {
    const long double value = EvaluateExpression(text);
    return {Outcome::Shown, FormatValue(value), value};
  } catch (const EAssignError& e) {
    const std::string message = e.what();
    if (!message.starts_with(kPrefix)) return {Outcome::Form, "bad prefix: " + message};
    return {Outcome::Form, message.substr(kPrefix.size())};
  } catch (const EArithmeticError& e) {
    return {Outcome::Arithmetic, e.what()};
  }
}

class EvaluatorTable : public ::testing::TestWithParam<EvaluatorCase> {};

TEST_P(EvaluatorTable, GivesValueOrMessage) {
  const EvaluatorCase& c = GetParam();
  const Result result = Evaluate(c.text);
  switch (c.outcome) {
    case Outcome::Exact:
      ASSERT_EQ(result.outcome, Outcome::Shown) << result.text;
      EXPECT_EQ(result.text, c.expected);
      EXPECT_TRUE(result.value == Nearest(c.expected)) << "not the extended value of " << c.expected;
      break;
    case Outcome::Shown:
      ASSERT_EQ(result.outcome, Outcome::Shown) << result.text;
      EXPECT_EQ(result.text, c.expected);
      break;
    case Outcome::Form:
    case Outcome::Arithmetic:
      EXPECT_EQ(result.outcome, c.outcome) << result.text;
      EXPECT_EQ(result.text, c.expected);
      break;
  }
}

constexpr const char* kBlank = "entry cannot be blank";
constexpr const char* kParentheses = "() (parentheses) do not match";
constexpr const char* kInvalidExpression = "invalid expression";
constexpr const char* kInvalidCharacters = "invalid character(s) in expression";
constexpr const char* kInvalidHex = "invalid use of $ (hex function)";
constexpr const char* kFactorialOfFraction = "! (factoral) applicable to integers only";
constexpr const char* kSideBySide = "two values side by side need an operator between them";
constexpr const char* kFloatDivide = "Floating point division by zero";
constexpr const char* kIntegerDivide = "Division by zero";
constexpr const char* kInvalidOperation = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

using enum Outcome;

// Reference values of the functions: 18 significant digits of the exact value (computed to 40 digits).
// clang-format off
constexpr EvaluatorCase kCases[] = {
  // Precedence and grouping: "^" and every level group from the left; a unary minus is part of its number.
  {"2+3*4",        Exact, "14"},
  {"(2+3)*4",      Exact, "20"},
  {"2^3^2",        Exact, "64"},           // (2^3)^2, not 2^9 = 512
  {"8/4/2",        Exact, "1"},            // (8/4)/2
  {"-2^2",         Exact, "4"},            // (-2)^2
  {"2^-1",         Exact, "0.5"},
  {"5--3",         Exact, "8"},            // binary minus, then the sign of 3
  {"--5",          Exact, "5"},            // a double negation cancels
  {"10-4-3",       Exact, "3"},            // (10-4)-3
  {" 2 *\t3 ",     Exact, "6"},            // blanks and tabs are dropped
  {" 1 - 2 ",      Exact, "-1"},
  {"sin (0.5)",    Shown, "0.479425538604203"},  // a blank between a function and its argument
  {"-sqrt(4)",     Exact, "-2"},           // a sign before a function negates its value
  {"-sqrt(4)^2",   Exact, "4"},            // and belongs to it, as to a number: (-2)^2
  {"(3)!",         Exact, "6"},
  {"5 !",          Exact, "120"},
  {"$ ff",         Exact, "255"},
  {"$(15)",        Exact, "21"},           // "$" reads the group's value as hexadecimal digits
  // Values side by side: joined as text they would make another number (24, 12.52, 34, 2000, ...).
  {"2(3+1)",       Form,  kSideBySide},
  {"12.5(2)",      Form,  kSideBySide},
  {"3 4",          Form,  kSideBySide},
  {"(2)(3)",       Form,  kSideBySide},
  {"(2)3",         Form,  kSideBySide},
  {"(1)e5",        Form,  kSideBySide},
  {"2(-3)",        Form,  kSideBySide},    // would read as 2 - 3
  {"1.(5)",        Form,  kSideBySide},
  {"1 .5",         Form,  kSideBySide},
  {"2e(3)",        Form,  kSideBySide},    // a group as the exponent: 2e3
  {"2e-(3)",       Form,  kSideBySide},
  {"1e+(5)",       Form,  kSideBySide},
  {"1e 5",         Form,  kSideBySide},    // a blank inside a number
  {"1e +5",        Form,  kSideBySide},
  {"1 e5",         Form,  kSideBySide},
  {"2 pi",         Form,  kSideBySide},
  {"pi(2)",        Form,  kSideBySide},
  {"sin(1)(2)",    Form,  kSideBySide},
  {"$f(1)",        Form,  kSideBySide},    // $F1 is 241
  {"$1 2",         Form,  kSideBySide},
  {"5!(2)",        Form,  kSideBySide},
  {"2sin(1)",      Form,  kSideBySide},    // 2 times sin 1
  // Decimal exponents keep their sign; the constant e is not an exponent letter.
  {"1.5E-3*2",     Exact, "0.003"},
  {"1e3",          Exact, "1000"},
  {"2.5e-3",       Exact, "0.0025"},
  {"1e+5",         Exact, "100000"},       // a plus sign of an exponent, too
  {"2.5E+3*2",     Exact, "5000"},
  {"e+1",          Shown, "3.71828182845904524"},
  {"$1e+5",        Exact, "35"},           // "e" is a digit of a hexadecimal number: $1E plus 5
  {".5*4",         Exact, "2"},
  {"e-1",          Shown, "1.71828182845904524"},
  {"2*e-e",        Shown, "2.71828182845904523"},   // 5.43656365691809047 - e
  // Names and constants ignore case; a function's argument may be negative anywhere.
  {"SIN(PI/2)",    Exact, "1"},
  {"sin(-0.5)",    Shown, "-0.479425538604203"},
  {"2*sin(-0.5)",  Shown, "-0.958851077208406001"},
  {"-PI",          Shown, "-3.14159265358979324"},
  {"cosec(pi/2)",  Exact, "1"},
  {"csc(pi/2)",    Exact, "1"},
  // Every function once (angles in radians).
  {"sin(0)",       Exact, "0"},
  {"cos(0)",       Exact, "1"},
  {"tan(0)",       Exact, "0"},
  {"tan(pi/4)",    Shown, "1"},                      // pi/4 reads back as 0.78539816339744831
  {"cotan(pi/4)",  Shown, "0.999999999999999999"},   // 1/tan(0.78539816339744831) = 1 - 7.7E-19
  {"sec(0)",       Exact, "1"},
  {"arcsin(0.5)",  Shown, "0.523598775598298873"},   // pi/6
  {"arccos(0.5)",  Shown, "1.04719755119659775"},    // pi/3
  {"arctan(1)",    Shown, "0.78539816339744831"},    // pi/4
  {"sinh(1)",      Shown, "1.17520119364380146"},
  {"cosh(1)",      Shown, "1.54308063481524378"},
  {"tanh(1)",      Shown, "0.761594155955764888"},
  {"arcsinh(1)",   Shown, "0.881373587019543025"},
  {"arccosh(2)",   Shown, "1.31695789692481671"},
  {"arccosh(0.5)", Exact, "0"},                      // 1 or less gives 0
  {"arctanh(0.5)", Shown, "0.549306144334054846"},
  {"abs(-2.5)",    Exact, "2.5"},
  {"int(-2.7)",    Exact, "-2"},
  {"frac(-2.75)",  Exact, "-0.75"},
  {"round(2.5)",   Exact, "2"},                      // halves go to the even neighbour
  {"round(3.5)",   Exact, "4"},
  {"round(-2.5)",  Exact, "-2"},
  {"round(2.51)",  Exact, "3"},
  {"ceil(-2.1)",   Exact, "-2"},
  {"floor(-2.1)",  Exact, "-3"},
  {"ln(2)",        Shown, "0.693147180559945309"},
  {"log(2)",       Shown, "0.301029995663981195"},
  {"log(1000)",    Shown, "3"},
  {"sqrt(144)/12", Exact, "1"},
  {"sqrt(2)",      Shown, "1.41421356237309505"},
  {"2^0.5",        Shown, "1.41421356237309505"},     // exp(0.5 ln 2)
  {"sinsin0",      Exact, "0"},                      // functions nest without parentheses
  {"abs-5",        Exact, "5"},
  // Remainder, logic and equality.
  {"7%3",          Exact, "1"},
  {"-7%3",         Exact, "-1"},                     // sign of the left operand
  {"7.9%2",        Exact, "1"},                      // both truncated: 7 mod 2
  {"7%-3",         Exact, "1"},
  {"-9223372036854775808%-1", Exact, "0"},           // the most negative 64-bit dividend
  {"1&0",          Exact, "0"},
  {"1&2",          Exact, "1"},
  {"0&5",          Exact, "0"},
  {"0|0",          Exact, "0"},
  {"0|3",          Exact, "1"},
  {"2|x",          Exact, "1"},                      // the right operand is not read
  {"3=3",          Exact, "1"},
  {"3=4",          Exact, "0"},
  {"1+1=2",        Exact, "1"},                      // "=" binds loosest
  {"2*3&0",        Exact, "0"},                      // "*" and "&" on one level, from the left
  // Factorial.
  {"5!",           Exact, "120"},
  {"0!",           Exact, "1"},
  {"-3!",          Exact, "-6"},
  {"3!!",          Exact, "720"},
  {"5!-3",         Exact, "117"},                    // a minus after "!" is binary
  {"$a!",          Exact, "3628800"},
  {"2.5!",         Form,  kFactorialOfFraction},
  {"pi!",          Form,  kFactorialOfFraction},
  // Hexadecimal.
  {"$ff",          Exact, "255"},
  {"$FF",          Exact, "255"},
  {"$ffffffff",    Exact, "4294967295"},
  {"$1F+1",        Exact, "32"},
  {"$",            Form,  kInvalidHex},
  {"$fg",          Form,  kInvalidHex},
  {"$100000000",   Form,  kInvalidHex},               // more than 32 bits
  {"$-1",          Form,  kInvalidHex},
  // Text-rewriting: every intermediate result carries 18 significant digits.
  {"1/3",          Exact, "0.333333333333333333"},
  {"1/3*3",        Exact, "0.999999999999999999"},
  {"(1/3)*3",      Exact, "0.999999999999999999"},
  // Faults of form.
  {"",             Form,  kBlank},
  {"()",           Form,  kBlank},
  {"2*( )",        Form,  kBlank},
  {"   ",          Form,  kInvalidExpression},
  {"5*",           Form,  kInvalidExpression},
  {"5-",           Form,  kInvalidExpression},
  {"3)",           Form,  kParentheses},
  {"(1))",         Form,  kParentheses},
  {"2*(3",         Form,  kInvalidCharacters},
  {"+5",           Form,  kInvalidCharacters},
  {"5*+3",         Form,  kInvalidCharacters},
  {"abc",          Form,  kInvalidCharacters},
  {"1.2.3",        Form,  kInvalidCharacters},
  {"1,5",          Form,  kInvalidCharacters},       // "." is the only decimal separator
  {"sin",          Form,  kInvalidCharacters},
  {"inf",          Form,  kInvalidCharacters},
  {"nan",          Form,  kInvalidCharacters},
  {"1e",           Form,  kInvalidCharacters},
  {"5\x9b" "3",    Form,  kInvalidCharacters},       // the byte that marks binary minus is no operator
  // Arithmetic faults pass through as their own error.
  {"1/0",          Arithmetic, kFloatDivide},
  {"0/0",          Arithmetic, kInvalidOperation},
  {"7%0",          Arithmetic, kIntegerDivide},
  {"7%0.5",        Arithmetic, kIntegerDivide},      // truncates to 0
  {"sqrt(-1)",     Arithmetic, kInvalidOperation},
  {"ln(-1)",       Arithmetic, kInvalidOperation},
  {"ln(0)",        Arithmetic, kFloatDivide},
  {"log(0)",       Arithmetic, kFloatDivide},
  {"cotan(0)",     Arithmetic, kFloatDivide},
  {"csc(0)",       Arithmetic, kFloatDivide},
  {"0^-1",         Arithmetic, kFloatDivide},
  {"0^-0.5",       Arithmetic, kFloatDivide},
  {"(-8)^(1/3)",   Arithmetic, kInvalidOperation},   // needs ln of a negative base
  {"arcsin(2)",    Arithmetic, kInvalidOperation},
  {"arccos(-1.5)", Arithmetic, kInvalidOperation},
  {"arctanh(1)",   Arithmetic, kFloatDivide},
  {"arctanh(2)",   Arithmetic, kInvalidOperation},
  // Overflow anywhere stops with the overflow error; nothing wraps or turns into garbage.
  {"1e4932*10",    Arithmetic, kOverflow},
  {"-1e4932-1e4932", Arithmetic, kOverflow},
  {"1e4932/1e-10", Arithmetic, kOverflow},
  {"1e5000",       Arithmetic, kOverflow},           // a number beyond the extended range
  {"1e99999999999999999999", Arithmetic, kOverflow},
  {"10^5000",      Arithmetic, kOverflow},
  {"2^1e10",       Arithmetic, kOverflow},           // exp(1e10 ln 2)
  {"cosh(12000)",  Arithmetic, kOverflow},
  {"sinh(-12000)", Arithmetic, kOverflow},
  {"1755!",        Arithmetic, kOverflow},
  {"1e18!",        Arithmetic, kOverflow},           // refused at once, not counted down
  {"7!!!",         Arithmetic, kOverflow},           // 5040! is far beyond range
  {"round(1e19)",  Arithmetic, kOverflow},           // beyond the 64-bit range
  {"ceil(3e9)",    Arithmetic, kOverflow},           // beyond the 32-bit range
  {"floor(-3e9)",  Arithmetic, kOverflow},
  {"1e19%7",       Arithmetic, kOverflow},
  {"7%-1e30",      Arithmetic, kOverflow},
  // Underflow is no fault: the value becomes zero.
  {"1e-5000",      Exact, "0"},
  {"10^-5000",     Exact, "0"},
  {"1e-4000*1e-4000", Exact, "0"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Entries, EvaluatorTable, ::testing::ValuesIn(kCases), TCaseName());

// ---------------------------------------------------------------------------------------------------

struct FormatCase {
  long double value;
  const char* expected;
};

TEST(EvaluatorFormat, GeneralFormatWith18Digits) {
  // clang-format off
  const FormatCase cases[] = {
    {0.0L,                     "0"},
    {-0.0L,                    "0"},
    {1e20L,                    "1E20"},
    {1.5e-7L,                  "1.5E-7"},
    {-1.5e-7L,                 "-1.5E-7"},
    {0.0001L,                  "0.0001"},                  // smallest fixed magnitude
    {0.00001L,                 "1E-5"},
    {-12.5L,                   "-12.5"},
    {123456789012345678.0L,    "123456789012345678"},      // 18 integer digits stay fixed
    {1234567890123456789.0L,   "1.23456789012345679E18"},  // 19 do not
    {1.0L / 3.0L,              "0.333333333333333333"},
    {2.0L / 3.0L,              "0.666666666666666667"},
    {1e-4000L,                 "1E-4000"},
    {1e4000L,                  "1E4000"},
    {0.99999999999999999999L,  "1"},                       // rounds to 1 at 18 digits
  };
  // clang-format on
  for (const FormatCase& c : cases) EXPECT_EQ(FormatValue(c.value), c.expected);
}

TEST(EvaluatorFormat, IndependentOfTheLocale) {
  // Where a comma locale is installed, neither reading nor writing may follow it.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  EXPECT_EQ(FormatValue(2.5L), "2.5");
  EXPECT_TRUE(EvaluateExpression("1.5*3") == 4.5L);
  EXPECT_THROW(EvaluateExpression("1,5"), EAssignError);
  std::setlocale(LC_ALL, previous.c_str());
  if (!switched) GTEST_SKIP() << "no comma locale installed; checked in the C locale only";
}

TEST(EvaluatorConstants, PiAndEAreFullExtendedValues) {
  // The whole entry "pi" is read directly, so the 64-bit significand survives.
  const long double pi = std::ldexp(static_cast<long double>(0xC90FDAA22168C235ULL), -62);
  EXPECT_TRUE(EvaluateExpression("pi") == pi);
  EXPECT_TRUE(EvaluateExpression("-Pi") == -pi);
  EXPECT_TRUE(EvaluateExpression("E") == std::exp(1.0L));
  EXPECT_TRUE(EvaluateTerm("-e") == -std::exp(1.0L));
  // Inside an expression it is cut to 18 digits first.
  EXPECT_TRUE(EvaluateExpression("pi*1") == Nearest("3.14159265358979324"));
}

TEST(EvaluatorNames, FunctionNamesAndSigns) {
  for (const char* name : {"arctanh", "arctan", "cotan", "tanh", "tan", "arccosh", "arccos", "cosh",
                           "cosec", "cos", "sec", "arcsinh", "arcsin", "sinh", "sin", "csc", "abs",
                           "frac", "int", "ln", "round", "ceil", "floor", "log", "sqrt", "!", "$",
                           "SQRT", "ArcTanh"}) {
    EXPECT_TRUE(IsFunctionName(name)) << name;
  }
  for (const char* text : {"", "pi", "e", "exp", "sinx", "si", "sin ", "-sin", "!!", "$1"}) {
    EXPECT_FALSE(IsFunctionName(text)) << text;
  }
}

TEST(EvaluatorFactorial, SignedAndWithinRange) {
  EXPECT_TRUE(Factorial(0) == 1);
  EXPECT_TRUE(Factorial(-0.0L) == 1);
  EXPECT_TRUE(Factorial(20) == 2432902008176640000.0L);  // exact: 20! < 2^64
  EXPECT_TRUE(Factorial(-4) == -24);
  // 1754! = 1.97926189010501006E4930 is the largest that fits; the long product may differ in the
  // last digits only.
  const long double largest = Factorial(1754);
  ASSERT_TRUE(std::isfinite(largest));
  EXPECT_EQ(FormatValue(largest).substr(0, 14), "1.979261890105");
  EXPECT_TRUE(FormatValue(largest).ends_with("E4930"));
  EXPECT_THROW(Factorial(1755), EArithmeticError);
  EXPECT_THROW(Factorial(-1755), EArithmeticError);
  EXPECT_THROW(Factorial(1e4000L), EArithmeticError);
  EXPECT_THROW(Factorial(0.5L), EAssignError);
}

TEST(EvaluatorErrors, ArithmeticErrorsNameTheirFault) {
  try {
    EvaluateExpression("1/0");
    FAIL() << "no error";
  } catch (const EArithmeticError& e) {
    EXPECT_EQ(e.Fault(), TArithmeticFault::FloatDivideByZero);
  }
  // Both kinds are front-end errors, so a command-level handler catches them.
  EXPECT_THROW(EvaluateExpression("7%0"), ETorvaError);
  EXPECT_THROW(EvaluateExpression("x"), ETorvaError);
}

// Entries that a careless evaluator would take quadratic time, unbounded recursion or a counted loop
// over for: each must finish at once.
TEST(EvaluatorBounds, LongEntriesFinishQuickly) {
  // The processor time this process spends, not the wall clock: on a busy machine the test waits its
  // turn for the processor, and that wait is no work of the evaluator's.
  const std::clock_t started = std::clock();
  const std::size_t depth = 200000;
  EXPECT_TRUE(EvaluateExpression(std::string(depth, '(') + "2" + std::string(depth, ')')) == 2);
  EXPECT_THROW(EvaluateExpression(std::string(depth, '(') + "2"), EAssignError);
  EXPECT_THROW(EvaluateExpression(std::string(depth, ')')), EAssignError);
  EXPECT_TRUE(EvaluateExpression("$" + std::string(depth, '0') + "ff") == 255);
  EXPECT_THROW(EvaluateExpression("$" + std::string(depth, 'f')), EAssignError);
  EXPECT_TRUE(EvaluateExpression("-" + std::string(depth, '-') + "1") == -1);  // odd run: one sign
  EXPECT_TRUE(EvaluateExpression("1" + std::string(depth, '-') + "1") == 2);   // 1 - (odd run)1
  EXPECT_TRUE(EvaluateExpression("0" + std::string(depth, '!')) == 1);
  std::string nested;
  for (std::size_t k = 0; k < depth / 4; ++k) nested += "abs";
  EXPECT_TRUE(EvaluateExpression(nested + "3.5") == 3.5L);
  std::string names;
  for (std::size_t k = 0; k < depth / 4; ++k) names += "abs ";
  EXPECT_TRUE(EvaluateExpression(names + "3.5") == 3.5L);  // blanks between names are joins to check
  std::string sum = "0";
  for (std::size_t k = 0; k < depth / 2; ++k) sum += "+1";
  EXPECT_TRUE(EvaluateExpression(sum) == static_cast<long double>(depth / 2));
  EXPECT_TRUE(EvaluateExpression("0." + std::string(depth, '0') + "1e200001") == 1);
  // Linear work takes a few seconds at most even with sanitizers; quadratic work would take minutes.
  EXPECT_LT(static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC, 20.0);
}

}  // namespace
}  // namespace torva::frontend
