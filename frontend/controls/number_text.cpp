// Number texts of the front end's files.
//
// Both written forms start from std::to_chars in scientific form with the wanted number of significant
// digits: it rounds the exact binary value correctly (an exact tie to even), so any carry into a new
// digit (9.99999999999 to 8 digits is 1.0000000e+01) is already in the digits and the exponent. The
// general form then decides between positional and scientific notation on the rounded value.
#include "controls/number_text.h"

#include "common/numbers/file_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace torva::frontend {
namespace {

constexpr int kMaxSignificantDigits = 40;

// A finite, non-negative value rounded to a number of significant digits: d1 d2 ... dn × 10^(exponent - n + 1),
// that is d1.d2...dn × 10^exponent. Zero is the digit "0" with exponent 0.
struct RoundedDigits {
  std::string digits;
  int exponent = 0;
};

template <typename Real>
RoundedDigits roundToSignificant(Real magnitude, int significantDigits) {
  char buffer[96];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    significantDigits - 1);
  // The buffer holds 40 digits, the point, "e", a sign and a 4-digit exponent; to_chars cannot fail.
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  RoundedDigits rounded;
  for (const char c : text.substr(0, e)) {
    if (c != '.') rounded.digits += c;
  }
  std::string_view exponent = text.substr(e + 1);
  const bool negativeExponent = exponent.front() == '-';
  exponent.remove_prefix(1);  // to_chars always writes the exponent's sign
  int magnitudeOfExponent = 0;
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), magnitudeOfExponent);
  rounded.exponent = negativeExponent ? -magnitudeOfExponent : magnitudeOfExponent;
  return rounded;
}

// Text of a value that is not finite; empty for a finite value.
template <typename Real>
std::string nonFiniteText(Real value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return {};
}

template <typename Real>
bool parseReal(std::string_view text, Real& value) {
  // A number too small for the type is refused too: its digits would be lost, not read.
  Real read = 0;
  if (numbers::readFileNumber(text, read, {.leadingPlus = true}) != numbers::NumberRead::Read) return false;
  value = read;
  return true;
}

}  // namespace

std::string formatG(long double value, int significantDigits) {
  if (std::string special = nonFiniteText(value); !special.empty()) return special;
  const int n = std::clamp(significantDigits, 1, kMaxSignificantDigits);
  RoundedDigits rounded = roundToSignificant(std::fabs(value), n);
  std::string& digits = rounded.digits;
  const int exponent = rounded.exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text = value < 0 ? "-" : "";
  const bool isZero = digits == "0";
  if (isZero || (exponent >= -5 && exponent < n)) {
    if (exponent < 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    } else {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
      } else {
        text.append(digits, 0, integerDigits);
        text += '.';
        text.append(digits, integerDigits);
      }
    }
    return text;
  }
  text += digits.front();
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += 'E';
  if (exponent < 0) text += '-';
  text += std::to_string(exponent < 0 ? -exponent : exponent);
  return text;
}

std::string formatInteger(long long value) {
  char buffer[24];  // 19 digits and a sign at the most
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string formatE(double value, int significantDigits, int minExponentDigits) {
  if (std::string special = nonFiniteText(value); !special.empty()) return special;
  const RoundedDigits rounded = roundToSignificant(std::fabs(value), std::clamp(significantDigits, 1, 17));
  std::string text = value < 0 ? "-" : "";
  text += rounded.digits.front();
  if (rounded.digits.size() > 1) text += '.';
  text.append(rounded.digits, 1);
  text += 'E';
  text += rounded.exponent < 0 ? '-' : '+';
  const std::string exponent = std::to_string(rounded.exponent < 0 ? -rounded.exponent : rounded.exponent);
  const auto width = static_cast<std::size_t>(std::max(minExponentDigits, 1));
  if (exponent.size() < width) text.append(width - exponent.size(), '0');
  text += exponent;
  return text;
}

std::string formatEExact(double value, int minSignificantDigits, int minExponentDigits) {
  for (int digits = std::clamp(minSignificantDigits, 1, 17); digits < 17; ++digits) {
    std::string text = formatE(value, digits, minExponentDigits);
    double back = 0;
    if (parseReal(std::string_view(text), back) && back == value) return text;
  }
  // Seventeen significant digits read back as the same double (and a non-finite value is written as
  // formatE writes it).
  return formatE(value, 17, minExponentDigits);
}

bool parseNumber(std::string_view text, double& value) { return parseReal(text, value); }

bool parseNumber(std::string_view text, long double& value) { return parseReal(text, value); }

}  // namespace torva::frontend
