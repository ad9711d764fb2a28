// Arithmetic expressions typed into numeric entries ("2*pi*0.75", "sqrt(144)/12", "$1F"), turned into
// one extended-precision value.
//
// The evaluator works on text: each intermediate result is written back into the expression with
// FormatValue (18 significant digits) and read again where it is used, so "1/3*3" is
// 0.999999999999999999, not 1. "." is the decimal separator whatever the locale.
//
// Precedence, tightest first: unary minus (part of its number), functions and "!", "^", then
// "*" "/" "%" "&", then "+" "-" "|", then "=". Operators of equal precedence group from the left.
//
// Two kinds of failure, kept apart so that callers can show them differently:
//   EAssignError     - the text is not a well-formed expression (its message names the reason);
//   EArithmeticError - the expression is well formed but its arithmetic fails (division by zero, a root
//                      or logarithm outside its domain, a result too large for the number type).
// Nothing else is thrown apart from std::bad_alloc.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace torva::frontend {

// Base of the front end's own exceptions: each carries a message text meant for the user.
class ETorvaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An entry that is not a well-formed expression. The message is "Entry could not be evaluated:", a
// carriage return (no line feed) and the reason, e.g. "entry cannot be blank".
class EAssignError : public ETorvaError {
 public:
  using ETorvaError::ETorvaError;
};

// The arithmetic faults, each with its fixed message text.
enum class TArithmeticFault {
  FloatDivideByZero,  // "Floating point division by zero": x/0, 1/sin 0, ln 0, 0 to a negative power
  IntegerDivideByZero,  // "Division by zero": a remainder by a right operand that truncates to zero
  InvalidOperation,   // "Invalid floating point operation": 0/0, root or logarithm of a negative number
  Overflow,           // "Floating point overflow": a result or number beyond the extended range
};

class EArithmeticError : public ETorvaError {
 public:
  explicit EArithmeticError(TArithmeticFault fault);
  TArithmeticFault Fault() const noexcept { return fault_; }

 private:
  TArithmeticFault fault_;
};

// The value of an expression. Spaces and tabs are ignored; parentheses group; operands are decimal
// numbers (an exponent may carry "-" or "+": "1e+5"), "pi", "e", "$" hexadecimal integers, functions
// applied to an operand (a leading "-" negates the function's value: "-sqrt(4)" is -2), and operands
// followed by "!". Two values written side by side with no operator between them ("2(3+1)", "(2)(3)",
// "3 4", "12.5(2)") are refused, never joined into one number. Throws EAssignError or
// EArithmeticError.
long double EvaluateExpression(std::string_view text);

// The value of one operand: a decimal number (optional leading "-"), a named constant ("pi", "-pi",
// "e", "-e"), a function name followed by its operand ("sin0.5", "sqrt-4", "-sqrt4"), an operand followed by
// "!" (signed factorial), or "$" and at most eight significant hexadecimal digits. Letter case is
// ignored and each "--" cancels. Throws EAssignError or EArithmeticError.
long double EvaluateTerm(std::string_view text);

// True when the text, ignoring case, is one of the 25 function names, "!" or "$".
bool IsFunctionName(std::string_view text);

// round(x) of the front end: the nearest whole number, an exact half going to the even neighbour,
// whatever the rounding mode (x - floor(x) is exact for extended values, so is the comparison with one
// half). round(2.5) = 2, round(3.5) = 4, round(-2.5) = -2.
long double RoundHalfEven(long double x);

// Signed factorial: n! for a whole n >= 0, -(|n|!) for a whole n < 0, 0! = 1. Throws EAssignError
// for a value with a fractional part, EArithmeticError (overflow) when |n|! exceeds the extended range
// (|n| > 1754).
long double Factorial(long double x);

// General format with 18 significant digits, trailing zeros removed: fixed notation for zero and for
// magnitudes from 0.0001 that have at most 18 integer digits ("0.0001", "-12.5",
// "123456789012345678"), otherwise scientific ("1E20", "1.5E-7", "1E-5"). A zero of either sign is
// "0". Non-finite values, which the evaluator never produces, give "NAN", "INF" and "-INF".
std::string FormatValue(long double value);

// A value kept in double precision (the project record's), as FormatValue lays it out but to the 15
// significant digits a double holds faithfully (DBL_DIG): 0.3048 rather than the 18 digits of its
// binary value, 0.304800000000000004, and a value switched to the other unit system and back as typed
// (29000000, not the neighbouring double 29000000.000000004).
std::string FormatStoredValue(double value);

}  // namespace torva::frontend
