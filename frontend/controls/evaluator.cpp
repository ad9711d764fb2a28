// Expression evaluation by rewriting text: parenthesised groups, then each operator of a precedence
// level, are replaced by their value written with FormatValue, until one operand is left.
//
// Every step is bounded: parentheses are matched in one left-to-right pass, the operator passes are
// linear in the number of operators, an operand is peeled iteratively (no recursion on the text),
// factorials stop at the largest one the extended type holds and hexadecimal numbers at 32 bits.
// Floating values are range-checked before any conversion to an integer type, and every arithmetic
// result is checked for overflow and invalid operations before it is written back.
#include "controls/evaluator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "common/numbers/file_number.h"
#include "controls/number_text.h"

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// Failures

constexpr std::string_view kAssignPrefix = "Entry could not be evaluated:\r";
constexpr std::string_view kBlank = "entry cannot be blank";
constexpr std::string_view kParentheses = "() (parentheses) do not match";
constexpr std::string_view kInvalidExpression = "invalid expression";
constexpr std::string_view kInvalidCharacters = "invalid character(s) in expression";
constexpr std::string_view kInvalidHex = "invalid use of $ (hex function)";
constexpr std::string_view kFactorialOfFraction = "! (factoral) applicable to integers only";
constexpr std::string_view kSideBySide = "two values side by side need an operator between them";

[[noreturn]] void FailAssign(std::string_view reason) {
  std::string message(kAssignPrefix);
  message += reason;
  throw EAssignError(message);
}

[[noreturn]] void FailArithmetic(TArithmeticFault fault) { throw EArithmeticError(fault); }

const char* FaultText(TArithmeticFault fault) {
  switch (fault) {
    case TArithmeticFault::FloatDivideByZero:
      return "Floating point division by zero";
    case TArithmeticFault::IntegerDivideByZero:
      return "Division by zero";
    case TArithmeticFault::InvalidOperation:
      return "Invalid floating point operation";
    case TArithmeticFault::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

// A result computed from finite operands: infinity means it overflowed, not-a-number that the
// operation had no real value.
long double Checked(long double result) {
  if (std::isnan(result)) FailArithmetic(TArithmeticFault::InvalidOperation);
  if (std::isinf(result)) FailArithmetic(TArithmeticFault::Overflow);
  return result;
}

long double Divide(long double numerator, long double denominator) {
  if (denominator == 0) {
    FailArithmetic(numerator == 0 ? TArithmeticFault::InvalidOperation
                                  : TArithmeticFault::FloatDivideByZero);
  }
  return Checked(numerator / denominator);
}

// Integer ranges as extended values; both bounds are exact in the 64-bit significand.
constexpr long double kInt64Low = -9223372036854775808.0L;
constexpr long double kInt64High = 9223372036854775807.0L;
constexpr long double kInt32Low = -2147483648.0L;
constexpr long double kInt32High = 2147483647.0L;

// A whole value converted to a 64-bit integer after checking that it fits.
std::int64_t ToInt64(long double whole, long double low, long double high) {
  if (!(whole >= low && whole <= high)) FailArithmetic(TArithmeticFault::Overflow);
  return static_cast<std::int64_t>(whole);
}

// ---------------------------------------------------------------------------------------------------
// Text helpers

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters that cut an expression into operands (the binary minus is marked separately).
bool IsOperatorChar(char c) {
  switch (c) {
    case '^': case '*': case '/': case '%': case '+': case '=': case '|': case '&':
      return true;
    default:
      return false;
  }
}

// Characters after which a minus is the sign of what follows: an operator or an earlier sign ('~'
// marks a minus already found to be a sign).
bool IsSignLead(char c) {
  switch (c) {
    case '%': case '&': case '*': case '+': case '/': case '=': case '^': case '|': case '~':
      return true;
    default:
      return false;
  }
}

// An "E" or "e" at `letter` that opens a decimal exponent ("2.5E-3", "1.E-7"): it follows a digit or
// the decimal point. The constant e ("e-1") is no exponent letter.
bool IsExponentLetter(std::string_view text, std::size_t letter) {
  if (text[letter] != 'e' && text[letter] != 'E') return false;
  return letter > 0 && (IsDigit(text[letter - 1]) || text[letter - 1] == '.');
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A "+" at `plus` that gives a decimal exponent its sign ("1e+5", "2.5E+3"): part of its number, not
// an operator. In a "$" hexadecimal number "e" is a digit, so "$1e+5" stays $1E plus 5.
bool IsExponentPlus(std::string_view text, std::size_t plus) {
  if (plus == 0 || !IsExponentLetter(text, plus - 1)) return false;
  std::size_t start = plus - 1;
  while (start > 0 && (IsDigit(text[start - 1]) || IsAsciiLetter(text[start - 1]) || text[start - 1] == '.')) {
    --start;
  }
  return start == 0 || text[start - 1] != '$';
}

// ---------------------------------------------------------------------------------------------------
// Functions

enum class Function {
  ArcTanh, ArcTan, Cotan, Tanh, Tan, ArcCosh, ArcCos, Cosh, Cosec, Cos, Sec, ArcSinh, ArcSin, Sinh,
  Sin, Csc, Abs, Frac, Int, Ln, Round, Ceil, Floor, Log, Sqrt,
  Negate,  // a minus sign before a function name ("-sqrt4"): not a name of its own
};

struct FunctionName {
  std::string_view name;
  Function function;
};

// In the order the prefixes are tried: every name comes before the shorter names it begins with
// ("arctanh" before "arctan", "cosh" and "cosec" before "cos").
constexpr std::array<FunctionName, 25> kFunctions{{
    {"arctanh", Function::ArcTanh}, {"arctan", Function::ArcTan}, {"cotan", Function::Cotan},
    {"tanh", Function::Tanh},       {"tan", Function::Tan},        {"arccosh", Function::ArcCosh},
    {"arccos", Function::ArcCos},   {"cosh", Function::Cosh},      {"cosec", Function::Cosec},
    {"cos", Function::Cos},         {"sec", Function::Sec},        {"arcsinh", Function::ArcSinh},
    {"arcsin", Function::ArcSin},   {"sinh", Function::Sinh},      {"sin", Function::Sin},
    {"csc", Function::Csc},         {"abs", Function::Abs},        {"frac", Function::Frac},
    {"int", Function::Int},         {"ln", Function::Ln},          {"round", Function::Round},
    {"ceil", Function::Ceil},       {"floor", Function::Floor},    {"log", Function::Log},
    {"sqrt", Function::Sqrt},
}};
constexpr std::size_t kLongestFunctionName = 7;

// The function whose name the (lower-case) text begins with, if any.
const FunctionName* FunctionPrefix(std::string_view lowerText) {
  for (const FunctionName& entry : kFunctions) {
    if (lowerText.starts_with(entry.name)) return &entry;
  }
  return nullptr;
}

bool IsPlainFunctionName(std::string_view text) {
  if (text.size() > kLongestFunctionName) return false;
  const std::string lower = LowerCase(text);
  for (const FunctionName& entry : kFunctions) {
    if (lower == entry.name) return true;
  }
  return false;
}

// arcsin x = atan2(x, sqrt(1 - x^2)), arccos x = atan2(sqrt(1 - x^2), x); outside [-1, 1] there is no
// real value.
long double CoSide(long double x) {
  if (!(std::fabs(x) <= 1)) FailArithmetic(TArithmeticFault::InvalidOperation);
  return std::sqrt(1 - x * x);
}

long double Apply(Function function, long double x) {
  switch (function) {
    case Function::Sin: return std::sin(x);
    case Function::Cos: return std::cos(x);
    case Function::Tan: return Checked(std::tan(x));
    case Function::Sec: return Divide(1, std::cos(x));
    case Function::Cosec:
    case Function::Csc: return Divide(1, std::sin(x));
    case Function::Cotan: return Divide(1, std::tan(x));
    case Function::ArcSin: return std::atan2(x, CoSide(x));
    case Function::ArcCos: return std::atan2(CoSide(x), x);
    case Function::ArcTan: return std::atan(x);
    case Function::Sinh: return Checked(std::sinh(x));
    case Function::Cosh: return Checked(std::cosh(x));
    case Function::Tanh: return std::tanh(x);
    case Function::ArcSinh: return std::asinh(x);
    case Function::ArcCosh: return x <= 1 ? 0.0L : std::acosh(x);
    case Function::ArcTanh:
      // Poles at +-1; no real value beyond them.
      if (std::fabs(x) == 1) FailArithmetic(TArithmeticFault::FloatDivideByZero);
      if (std::fabs(x) > 1) FailArithmetic(TArithmeticFault::InvalidOperation);
      return std::atanh(x);
    case Function::Abs: return std::fabs(x);
    case Function::Int: return std::trunc(x);
    case Function::Frac: return x - std::trunc(x);
    case Function::Round:
      return static_cast<long double>(ToInt64(RoundHalfEven(x), kInt64Low, kInt64High));
    case Function::Ceil:
      return static_cast<long double>(ToInt64(std::ceil(x), kInt32Low, kInt32High));
    case Function::Floor:
      return static_cast<long double>(ToInt64(std::floor(x), kInt32Low, kInt32High));
    case Function::Ln:
    case Function::Log:
      if (x < 0) FailArithmetic(TArithmeticFault::InvalidOperation);
      if (x == 0) FailArithmetic(TArithmeticFault::FloatDivideByZero);
      return function == Function::Ln ? std::log(x) : std::log10(x);
    case Function::Sqrt:
      if (x < 0) FailArithmetic(TArithmeticFault::InvalidOperation);
      return std::sqrt(x);
    case Function::Negate: return -x;
  }
  return x;
}

// ---------------------------------------------------------------------------------------------------
// Operands

long double Pi() {
  // The extended value nearest to pi: significand C90FDAA22168C235 (hex), binary exponent 1.
  return std::ldexp(static_cast<long double>(0xC90FDAA22168C235ULL), -62);
}

std::optional<long double> Constant(std::string_view lowerText) {
  if (lowerText == "pi") return Pi();
  if (lowerText == "-pi") return -Pi();
  if (lowerText == "e") return std::exp(1.0L);
  if (lowerText == "-e") return -std::exp(1.0L);
  return std::nullopt;
}

// "$" and hexadecimal digits; the value must fit in 32 bits. Stops at the first digit that makes it
// too large, so a long digit string costs no more than its length.
long double ReadHex(std::string_view lowerText) {
  std::string_view digits = lowerText.substr(1);
  if (digits.empty()) FailAssign(kInvalidHex);
  std::uint64_t value = 0;
  for (char c : digits) {
    unsigned digit;
    if (IsDigit(c)) {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      FailAssign(kInvalidHex);
    }
    value = value * 16 + digit;
    if (value > 0xFFFFFFFFULL) FailAssign(kInvalidHex);
  }
  return static_cast<long double>(value);
}

// A decimal number: optional "-", digits with at most one ".", at least one digit, optional exponent
// ("e", optional sign, digits). A number beyond the extended range overflows; one too small for it
// reads as zero.
long double ReadDecimal(std::string_view lowerText) {
  long double value = 0;
  switch (numbers::readFileNumber(lowerText, value)) {
    case numbers::NumberRead::Read:
    case numbers::NumberRead::TooSmall:
      return value;
    case numbers::NumberRead::TooLarge:
      FailArithmetic(TArithmeticFault::Overflow);
    case numbers::NumberRead::NotANumber:
      break;
  }
  FailAssign(kInvalidCharacters);
}

// Each run of k minus signs becomes k mod 2 of them: removing the left-most "--" again and again
// never joins two runs, so this is the same as repeated removal.
std::string CancelDoubleMinus(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '-') {
      result.push_back(text[i++]);
      continue;
    }
    std::size_t run = 0;
    while (i < text.size() && text[i] == '-') {
      ++run;
      ++i;
    }
    if (run % 2 == 1) result.push_back('-');
  }
  return result;
}

// ---------------------------------------------------------------------------------------------------
// Operators

// a ^ b: 1 for b = 0; 0 for a = 0 and b > 0; an integer power for whole b up to 2^31 - 1 in
// magnitude (negative a allowed); otherwise exp(b ln a).
long double Power(long double a, long double b) {
  if (b == 0) return 1;
  if (a == 0 && b > 0) return 0;
  if (b == std::trunc(b) && std::fabs(b) <= kInt32High) {
    if (a == 0) FailArithmetic(TArithmeticFault::FloatDivideByZero);  // 1 / 0^|b|
    return Checked(std::pow(a, b));
  }
  if (a < 0) FailArithmetic(TArithmeticFault::InvalidOperation);   // ln of a negative base
  if (a == 0) FailArithmetic(TArithmeticFault::FloatDivideByZero);  // ln 0
  return Checked(std::exp(b * std::log(a)));
}

std::string Truth(bool value) { return value ? "1" : "0"; }

// The binary minus is kept as this code in the operator list (it is never a character of the text).
constexpr char kBinaryMinus = '-';

int PassOf(char op) {
  switch (op) {
    case '^': return 0;
    case '*': case '/': case '%': case '&': return 1;
    case '+': case kBinaryMinus: case '|': return 2;
    default: return 3;  // '='
  }
}

// One operator applied to its two operands, giving the text that replaces all three. The left operand
// is read first; "|" does not read its right operand when the left one is non-zero.
std::string ApplyOperator(char op, std::string_view left, std::string_view right) {
  const long double a = EvaluateTerm(left);
  if (op == '|' && a != 0) return "1";
  const long double b = EvaluateTerm(right);
  switch (op) {
    case '^': return FormatValue(Power(a, b));
    case '*': return FormatValue(Checked(a * b));
    case '/': return FormatValue(Divide(a, b));
    case '%': {
      const std::int64_t dividend = ToInt64(std::trunc(a), kInt64Low, kInt64High);
      const std::int64_t divisor = ToInt64(std::trunc(b), kInt64Low, kInt64High);
      if (divisor == 0) FailArithmetic(TArithmeticFault::IntegerDivideByZero);
      // The remainder by -1 is 0; computing it would overflow for the most negative dividend.
      return formatInteger(divisor == -1 ? 0 : dividend % divisor);
    }
    case '&': return Truth(a != 0 && b != 0);
    case '+': return FormatValue(Checked(a + b));
    case kBinaryMinus: return FormatValue(Checked(a - b));
    case '|': return Truth(b != 0);
    default: return Truth(a == b);  // '='
  }
}

// The minus signs of an expression without parentheses: true where a minus is a binary operator,
// false where it is the sign of the operand that follows.
std::vector<bool> BinaryMinusPositions(std::string_view text) {
  std::string working(text);  // signs are marked '~' here as they are found
  std::vector<bool> binary(text.size(), false);
  for (std::size_t q = 0; q < working.size(); ++q) {
    if (working[q] != '-') continue;
    bool sign = q == 0 || IsSignLead(working[q - 1]) || binary[q - 1] ||
                IsExponentLetter(working, q - 1);
    // A leading function with a negative argument ("sin(-0.5)" arrives as "sin-0.5"), also "!-" and
    // "$-" at the very start.
    if (!sign && q <= kLongestFunctionName) {
      sign = IsFunctionName(std::string_view(working).substr(0, q));
    }
    // The same after an operator ("2*sin(-0.5)" arrives as "2*sin-0.5"): the minus is the sign of the
    // function's argument.
    for (std::size_t length = 2; !sign && length <= kLongestFunctionName && length < q; ++length) {
      const std::size_t start = q - length;
      if (IsOperatorChar(working[start - 1]) || binary[start - 1]) {
        sign = IsPlainFunctionName(std::string_view(working).substr(start, length));
      }
    }
    if (sign) {
      working[q] = '~';
    } else {
      binary[q] = true;
    }
  }
  return binary;
}

// An expression without parentheses (and without blanks): cut into operands and operators, apply the
// operators level by level, read the operand that is left.
long double EvaluateFlat(std::string_view text) {
  const std::vector<bool> binary = BinaryMinusPositions(text);

  std::vector<std::string> operands;
  std::vector<char> operators;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (binary[i] || (IsOperatorChar(text[i]) && !(text[i] == '+' && IsExponentPlus(text, i)))) {
      operands.emplace_back(text.substr(start, i - start));
      operators.push_back(binary[i] ? kBinaryMinus : text[i]);
      start = i + 1;
    }
  }
  // A trailing operator, or no text at all, leaves the last operand missing.
  if (start == text.size()) FailAssign(kInvalidExpression);
  operands.emplace_back(text.substr(start));

  for (int pass = 0; pass < 4; ++pass) {
    std::vector<std::string> nextOperands;
    std::vector<char> nextOperators;
    nextOperands.reserve(operands.size());
    nextOperands.push_back(std::move(operands[0]));
    for (std::size_t k = 0; k < operators.size(); ++k) {
      if (PassOf(operators[k]) == pass) {
        nextOperands.back() = ApplyOperator(operators[k], nextOperands.back(), operands[k + 1]);
      } else {
        nextOperators.push_back(operators[k]);
        nextOperands.push_back(std::move(operands[k + 1]));
      }
    }
    operands = std::move(nextOperands);
    operators = std::move(nextOperators);
  }
  return EvaluateTerm(operands[0]);
}

// Values written side by side ("2(3+1)", "(2)(3)", "3 4", "12.5(2)") have no operator between them.
// Dropping the blanks and writing each group's value in its place would join them into one number
// (24, 23, 34, 12.52), so such joins are refused as the text is flattened. A join is where a blank was
// dropped, where a group opens and where a group's value ends; it is refused when the text before it
// holds a value (or a number cut short in its exponent) and what follows starts another one. A
// function name waiting for its argument, a sign, an operator or a lone "$" hold no value.
class SideBySideCheck {
 public:
  explicit SideBySideCheck(const std::string& flat) : flat_(flat) {}

  void Blank() { blank_ = true; }

  // Before "(" is appended.
  void OpenGroup() {
    if (HoldsValue() || tail_ == Tail::ExponentLetter || tail_ == Tail::ExponentSign) FailAssign(kSideBySide);
    tail_ = Tail::Open;
    blank_ = afterGroup_ = false;
  }

  // After a group's value took the place of the group.
  void CloseGroup() {
    tail_ = Tail::Value;
    blank_ = false;
    afterGroup_ = true;
  }

  // Before any other character is appended.
  void Append(char c) {
    if (blank_ && (tail_ == Tail::ExponentLetter || tail_ == Tail::ExponentSign)) FailAssign(kSideBySide);
    if ((blank_ || afterGroup_) && StartsValue(c) && HoldsValue()) FailAssign(kSideBySide);
    blank_ = afterGroup_ = false;
    const Tail next = Next(c);
    if (next == Tail::Name && tail_ != Tail::Name) nameStart_ = flat_.size();
    tail_ = next;
  }

 private:
  enum class Tail {
    Open,            // the start, an operator, a sign or "(": nothing to join
    Name,            // letters that begin an operand, function names as far as looked at
    Value,           // a number, constant, group value, "!" or other operand text
    HexSign,         // a "$" waiting for its digits
    Hex,             // a "$" number
    ExponentLetter,  // the "e" of a decimal exponent ("2e")
    ExponentSign,    // and its sign ("2e-")
  };

  static bool StartsValue(char c) { return IsDigit(c) || IsAsciiLetter(c) || c == '.' || c == '$'; }

  Tail Next(char c) const {
    if (c == '-' || c == '+') return tail_ == Tail::ExponentLetter ? Tail::ExponentSign : Tail::Open;
    if (IsOperatorChar(c)) return Tail::Open;
    if (c == '$') return Tail::HexSign;
    if (tail_ == Tail::HexSign || tail_ == Tail::Hex) return IsDigit(c) || IsAsciiLetter(c) ? Tail::Hex : Tail::Value;
    if (IsAsciiLetter(c)) {
      if (tail_ == Tail::Open || tail_ == Tail::Name) return Tail::Name;
      const char before = flat_.empty() ? '\0' : flat_.back();
      if (tail_ == Tail::Value && (c == 'e' || c == 'E') && (IsDigit(before) || before == '.')) {
        return Tail::ExponentLetter;
      }
    }
    return Tail::Value;
  }

  // Whether the text so far ends in a value. Letters that begin an operand hold one unless they are
  // function names; they are split into names once, as far as they go, so a long run costs no more
  // than its length.
  bool HoldsValue() {
    if (tail_ == Tail::Name) {
      while (nameStart_ < flat_.size()) {
        const std::string window = LowerCase(std::string_view(flat_).substr(nameStart_, kLongestFunctionName));
        const FunctionName* name = FunctionPrefix(window);
        if (name == nullptr) {
          tail_ = Tail::Value;
          break;
        }
        nameStart_ += name->name.size();
      }
    }
    return tail_ == Tail::Value || tail_ == Tail::Hex;
  }

  const std::string& flat_;
  Tail tail_ = Tail::Open;
  std::size_t nameStart_ = 0;  // the first letter of the name run not yet split into names
  bool blank_ = false;
  bool afterGroup_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------

EArithmeticError::EArithmeticError(TArithmeticFault fault)
    : ETorvaError(FaultText(fault)), fault_(fault) {}

long double RoundHalfEven(long double x) {
  const long double below = std::floor(x);
  const long double fraction = x - below;  // exact for extended values
  if (fraction > 0.5L) return below + 1;
  if (fraction < 0.5L) return below;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

bool IsFunctionName(std::string_view text) {
  return text == "!" || text == "$" || IsPlainFunctionName(text);
}

long double Factorial(long double x) {
  if (x != std::trunc(x)) FailAssign(kFactorialOfFraction);
  const long double sign = x >= 0 ? 1.0L : -1.0L;
  const long double n = std::fabs(x);
  // 1754! is the largest factorial within the extended range; refusing larger ones at once also
  // keeps the product loop short.
  if (n > 1754) FailArithmetic(TArithmeticFault::Overflow);
  long double product = 1;
  for (long double k = n; k > 1; k -= 1) product *= k;
  return sign * product;
}

std::string FormatValue(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  // %g-style text with 18 significant digits: fixed for decimal exponents -4 to 17, scientific
  // otherwise, trailing zeros removed. Only the exponent needs reshaping ("1.5e-07" -> "1.5E-7").
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 18);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  std::string formatted(text.substr(0, e));
  formatted += 'E';
  std::size_t i = e + 1;
  if (text[i] == '-') formatted += '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  while (i + 1 < text.size() && text[i] == '0') ++i;
  formatted += text.substr(i);
  return formatted;
}

std::string FormatStoredValue(double value) {
  if (!std::isfinite(value) || value == 0) return FormatValue(value);
  // The 15-digit decimal, then that decimal in FormatValue's layout: a long double holds it closely
  // enough for 18 digits to show it alone.
  constexpr int kDoubleDigits = std::numeric_limits<double>::digits10;
  static_assert(kDoubleDigits == 15);
  char buffer[64];
  const auto rounded =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kDoubleDigits - 1);
  long double decimal = 0;
  std::from_chars(buffer, rounded.ptr, decimal, std::chars_format::scientific);
  return FormatValue(decimal);
}

long double EvaluateTerm(std::string_view text) {
  const std::string lower = LowerCase(CancelDoubleMinus(text));
  std::string_view rest = lower;
  // Peel function names from the front and "!" from the back; apply them inside out afterwards.
  // A name that does not begin the text cannot begin it once a "!" is removed, so every function
  // applies to the factorials, never the other way round.
  std::vector<Function> functions;
  std::size_t factorials = 0;
  long double value;
  for (;;) {
    if (const auto constant = Constant(rest)) {
      value = *constant;
      break;
    }
    if (const FunctionName* prefix = FunctionPrefix(rest)) {
      functions.push_back(prefix->function);
      rest.remove_prefix(prefix->name.size());
      continue;
    }
    // A sign before a function applies to its value: "-sqrt4" is -(sqrt 4).
    if (rest.size() > 1 && rest.front() == '-' && FunctionPrefix(rest.substr(1))) {
      functions.push_back(Function::Negate);
      rest.remove_prefix(1);
      continue;
    }
    if (rest.ends_with('!')) {
      ++factorials;
      rest.remove_suffix(1);
      continue;
    }
    value = rest.starts_with('$') ? ReadHex(rest) : ReadDecimal(rest);
    break;
  }
  for (std::size_t k = 0; k < factorials; ++k) value = Factorial(value);
  for (auto f = functions.rbegin(); f != functions.rend(); ++f) value = Apply(*f, value);
  return value;
}

long double EvaluateExpression(std::string_view text) {
  if (text.empty()) FailAssign(kBlank);
  // Blanks and tabs are dropped; each closing parenthesis then closes the last open one before it,
  // and the group is replaced by its value. An opening parenthesis never closed stays in the text and
  // makes its operand invalid.
  std::string flat;
  flat.reserve(text.size());
  SideBySideCheck sideBySide(flat);
  std::vector<std::size_t> open;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      sideBySide.Blank();
    } else if (c == '(') {
      sideBySide.OpenGroup();
      open.push_back(flat.size());
      flat.push_back(c);
    } else if (c == ')') {
      if (open.empty()) FailAssign(kParentheses);
      const std::size_t start = open.back();
      open.pop_back();
      const std::string_view group = std::string_view(flat).substr(start + 1);
      if (group.empty()) FailAssign(kBlank);
      const std::string value = FormatValue(EvaluateFlat(group));
      flat.resize(start);
      flat += value;
      sideBySide.CloseGroup();
    } else {
      sideBySide.Append(c);
      flat.push_back(c);
    }
  }
  return EvaluateFlat(flat);
}

}  // namespace torva::frontend
