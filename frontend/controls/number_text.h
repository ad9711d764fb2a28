// Number texts of the front end's files: the general form of the project data file and grid cells,
// the scientific form of the CPT data file and the wave-equation input, and a strict
// reader for them. "." is the decimal separator and nothing depends on the locale: digits come from
// std::to_chars / std::from_chars.
#pragma once

#include <string>
#include <string_view>

namespace torva::frontend {

// General form with at most `significantDigits` significant digits (clamped to 1..40). The value is
// rounded to that many digits (to the nearest; an exact tie of the binary value goes to the even digit),
// then written in plain positional notation when it is 0, or when the rounded value is at least 0.00001
// in magnitude and has no more integer digits than `significantDigits`; otherwise in scientific notation.
// Trailing zeros and a trailing point are dropped. Scientific notation is the mantissa, "E", a "-" only
// for a negative exponent, and the exponent without leading zeros:
//   formatG(0.3048, 10) == "0.3048"   formatG(0.000001, 10) == "1E-6"   formatG(-2.25E-7, 10) == "-2.25E-7"
//   formatG(12345678901, 10) == "1.23456789E10"   formatG(9.99999999999, 8) == "10"
// A negative zero is written "0". Not-a-number and infinities, which no file may hold, are written
// "NAN", "INF" and "-INF" (parseNumber refuses them).
// A double argument converts exactly, so doubles and long doubles give the same text for the same value.
std::string formatG(long double value, int significantDigits);

// The project data file's real values (10 significant digits).
inline std::string formatG10(long double value) { return formatG(value, 10); }

// Grid table cells and the project data file's depth and property values (8 significant digits).
inline std::string formatG8(long double value) { return formatG(value, 8); }

// Scientific form with `significantDigits` significant digits (clamped to 1..17) and a signed exponent
// of at least `minExponentDigits` digits (clamped to at least 1): formatE(12.5, 3, 2) == "1.25E+01",
// formatE(-0.03, 3, 2) == "-3.00E-02", formatE(12.5, 3, 1) == "1.25E+1", formatE(12.5, 8, 2) ==
// "1.2500000E+01". Rounding is to the nearest, an exact binary tie to the even digit. Zero (either
// sign) is "0.00E+00" (with 3 digits and 2 exponent digits). Non-finite values as formatG.
std::string formatE(double value, int significantDigits, int minExponentDigits);
inline std::string formatE3(double value, int minExponentDigits) { return formatE(value, 3, minExponentDigits); }

// Scientific form as formatE, with the fewest significant digits from `minSignificantDigits` (clamped to
// 1..17) up that read back as the same double: formatEExact(12.5, 3, 2) == "1.25E+01",
// formatEExact(100.05, 3, 2) == "1.0005E+02", formatEExact(0.1, 3, 2) == "1.00E-01".
std::string formatEExact(double value, int minSignificantDigits, int minExponentDigits);

// A whole number in decimal, "-" before a negative one: formatInteger(-12) == "-12".
std::string formatInteger(long long value);

// Reads the whole text as one decimal number: an optional sign, digits with an optional "." (at least
// one digit on either side of it), and an optional exponent "E" or "e" with an optional sign and at
// least one digit. Anything else fails: blanks, a "," separator, thousands separators, hexadecimal,
// "NAN", "INF", and values outside the type's range (too large, or so small that they would read as
// zero although their digits are not all zero). On failure `value` is left unchanged and false is
// returned. "-0" reads as a negative zero.
bool parseNumber(std::string_view text, double& value);
bool parseNumber(std::string_view text, long double& value);

}  // namespace torva::frontend
