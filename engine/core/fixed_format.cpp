// Fixed-width fields of the report and plot files: the general paths, and the fields of the field
// line whose layout is known only when the program runs. The quick paths (fixed_format.h) hand every
// value they cannot decide to the exact paths here.
//
// Exact digits always come from std::to_chars on the exact binary value of the double, so the text
// never depends on the locale. to_chars rounds an exact tie to even; the report rounds exact ties
// away from zero, so a tie is detected first (the value has exactly one more digit, a 5) and rounded
// up by hand.
#include "core/fixed_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace torva::fields {
namespace {

std::string stars(int w) { return w > 0 ? std::string(static_cast<std::size_t>(w), '*') : std::string(); }

// Right-aligns body in w columns; body must not be wider than w.
std::string rightAligned(std::string_view body, int w) {
  std::string out(static_cast<std::size_t>(w) - body.size(), ' ');
  out += body;
  return out;
}

// True when ax * 10^q is a whole number, i.e. the decimal expansion of ax (finite, >= 0) ends at or
// before decimal place q (q < 0: the tens, hundreds, ... place).
bool endsByPlace(double ax, long long q) {
  if (q >= 0) {
    // ax is m / 2^k; m * 10^q / 2^k is whole exactly when k <= q, which scaling by 2^q tells directly.
    // Every double times 2^1074 is whole, and a product that overflows is far beyond 2^53, so whole too.
    if (q >= 1100) return true;
    const double t = std::ldexp(ax, static_cast<int>(q));
    return !std::isfinite(t) || t == std::floor(t);
  }
  if (ax != std::floor(ax)) return false;
  const long long p = -q;
  // A nonzero multiple of 10^p needs 5^p in its 53-bit mantissa, impossible beyond 10^22.
  if (p > detail::kPow10Reach) return ax == 0.0;
  return std::fmod(ax, detail::kPow10[p + detail::kPow10Reach]) == 0.0;
}

// Adds one unit in the last place of a string of decimal digits (a '.' is skipped); a carry out of the
// first digit puts a new "1" in front.
void incrementLastPlace(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    char& c = digits[i];
    if (c == '.') continue;
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  digits.insert(digits.begin(), '1');
}

// ax (finite, >= 0) with `precision` decimals in the given to_chars format; empty on failure.
std::string charsOf(double ax, std::chars_format format, int precision) {
  // The longest fixed text of a double has 309 integer digits; scientific needs far less. Report
  // fields are narrow, so the usual case fits the stack buffer.
  constexpr int kStack = 400;
  if (precision + 350 <= kStack) {
    char buffer[kStack];
    const auto result = std::to_chars(buffer, buffer + kStack, ax, format, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
  }
  std::string buffer(static_cast<std::size_t>(precision) + 350, '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), ax, format, precision);
  if (result.ec != std::errc()) return {};
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  return buffer;
}

// The exact path: digits from the exact binary value, an exact tie rounded away from zero by hand.
std::string exactFixedDigits(double ax, int d) {
  // Only a value that ends at the next decimal place can be an exact tie.
  if (endsByPlace(ax, static_cast<long long>(d) + 1)) {
    std::string longer = charsOf(ax, std::chars_format::fixed, d + 1);
    if (!longer.empty() && longer.back() == '5') {
      longer.pop_back();
      if (!longer.empty() && longer.back() == '.') longer.pop_back();
      incrementLastPlace(longer);
      return longer;
    }
  }
  return charsOf(ax, std::chars_format::fixed, d);
}

// Powers of ten that an 80-bit long double holds exactly (10^27 < 2^64 × 2^27).
constexpr std::array<long double, 28> kExactPow10L = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
// 10^27 = 2^27 5^27 is exact while 5^27 fits the 64-bit significand.
static_assert([] {
  unsigned long long power = 1;  // 5^k, for every k of the table
  for (std::size_t k = 1; k < kExactPow10L.size(); ++k) {
    if (power > ~0ULL / 5) return false;
    power *= 5;
  }
  return true;
}());

// The fast path of the decimal rounding: `scaled` is ax × 10^k formed in long double (64-bit
// significand) with one rounding, a relative 2^-64, so below 2^53 it is within 2^-11 of the exact
// product. When its fraction is clearly away from one half, the nearest whole number is certain; near
// a half (a possible exact tie) the caller takes the exact path. False when the fast path cannot decide.
constexpr long double kWideProduct = 0x1p53L;
constexpr long double kWideTieMargin = 0.001L;
static_assert(std::numeric_limits<long double>::digits >= 64 && kWideProduct * 0x1p-64L < kWideTieMargin);

bool roundScaled(long double scaled, unsigned long long& rounded) {
  if (!(scaled >= 0 && scaled < kWideProduct)) return false;
  const long double whole = std::floor(scaled);
  const long double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5L) < kWideTieMargin) return false;
  rounded = static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1U : 0U);
  return true;
}

// ax × 10^k in long double with a single rounding, for |k| <= 27.
long double scaledByPow10(double ax, int k) {
  return k >= 0 ? static_cast<long double>(ax) * kExactPow10L[static_cast<std::size_t>(k)]
                : static_cast<long double>(ax) / kExactPow10L[static_cast<std::size_t>(-k)];
}

}  // namespace

bool detail::roundedTimesPow10Wide(double ax, int k, unsigned long long& rounded) {
  if (k < -27 || k > 27) return false;
  return roundScaled(scaledByPow10(ax, k), rounded);
}

namespace {

std::string decimalText(unsigned long long value) {
  char buffer[24];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// ax (finite, >= 0) rounded to d decimals, ties away from zero: "12.40", or "12" when d == 0.
std::string fixedDigits(double ax, int d) {
  unsigned long long rounded = 0;
  if (d <= 18 && detail::roundedTimesPow10(ax, d, rounded)) {
    std::string digits = decimalText(rounded);
    const auto minimum = static_cast<std::size_t>(d) + 1;
    if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
    if (d > 0) digits.insert(digits.size() - static_cast<std::size_t>(d), 1, '.');
    return digits;
  }
  return exactFixedDigits(ax, d);
}

// Splits to_chars scientific text "D.DDDe+XX" (or "De+XX") into its digits and decimal exponent.
bool splitScientific(const std::string& text, std::string& digits, int& exponent) {
  const auto e = text.find('e');
  if (e == std::string::npos || e + 2 >= text.size()) return false;
  digits.clear();
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  const bool negative = text[e + 1] == '-';
  const char* first = text.data() + e + 2;
  const char* last = text.data() + text.size();
  int magnitude = 0;
  const auto result = std::from_chars(first, last, magnitude);
  if (result.ec != std::errc() || result.ptr != last) return false;
  exponent = negative ? -magnitude : magnitude;
  return true;
}

// ax (finite, > 0) as the d mantissa digits of 0.DDD x 10^exponent, ties away from zero.
bool mantissaDigits(double ax, int d, std::string& digits, int& exponent) {
  // One digit more than needed: d + 1 significant digits, D.DDDD5 x 10^x.
  std::string longer;
  int x = 0;
  if (!splitScientific(charsOf(ax, std::chars_format::scientific, d), longer, x)) return false;
  if (longer.back() == '5' && endsByPlace(ax, static_cast<long long>(d) - x)) {
    longer.pop_back();
    incrementLastPlace(longer);
    if (longer.size() > static_cast<std::size_t>(d)) {  // 9.99 rounded up to 10.0: next decade
      longer.pop_back();
      ++x;
    }
    digits = longer;
    exponent = x + 1;
    return true;
  }
  if (!splitScientific(charsOf(ax, std::chars_format::scientific, d - 1), digits, x)) return false;
  exponent = x + 1;  // D.DDD x 10^x is 0.DDDD x 10^(x+1)
  return true;
}

// The exponent part of Ew.d: E+ee up to 99, then +eee with the letter dropped; empty beyond 999.
std::string exponentText(int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude > 999) return {};
  const char sign = exponent < 0 ? '-' : '+';
  std::string out;
  if (magnitude <= 99) {
    out = {'E', sign, static_cast<char>('0' + magnitude / 10), static_cast<char>('0' + magnitude % 10)};
  } else {
    out = {sign, static_cast<char>('0' + magnitude / 100), static_cast<char>('0' + magnitude / 10 % 10),
           static_cast<char>('0' + magnitude % 10)};
  }
  return out;
}

// Puts the optional leading zero before the point when it fits, then right-aligns; stars if the field
// is too narrow even without it.
std::string place(bool minus, bool optionalZero, std::string_view body, int w) {
  const std::size_t width = static_cast<std::size_t>(w);
  const std::size_t needed = (minus ? 1U : 0U) + body.size();
  if (needed > width) return stars(w);
  const bool zero = optionalZero && needed < width;
  // One allocation: blanks, then the sign, the optional zero and the body at the right.
  std::string out(width, ' ');
  std::size_t at = width - needed - (zero ? 1U : 0U);
  if (minus) out[at++] = '-';
  if (zero) out[at++] = '0';
  body.copy(out.data() + at, body.size());
  return out;
}

}  // namespace

std::string X(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string A(std::string_view text, int w) {
  if (w <= 0) return {};
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return std::string(text.substr(0, width));
  std::string out(text);
  out.append(width - text.size(), ' ');
  return out;
}

std::string A(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string F(double value, int w, int d) {
  if (w <= 0) return {};
  std::string fast(static_cast<std::size_t>(w), ' ');
  if (detail::putFixedFast(fast.data() + w, value, w, d)) return fast;
  // At least the point and d decimals are needed, so d >= w can never fit.
  if (d < 0 || d >= w || !std::isfinite(value)) return stars(w);
  const std::string digits = fixedDigits(std::fabs(value), d);
  if (digits.empty()) return stars(w);

  const bool zero = digits.find_first_not_of("0.") == std::string::npos;
  const bool minus = std::signbit(value) && !zero;
  if (d == 0) return place(minus, false, digits + '.', w);  // "12."; a zero stays "0."
  // "0.50" may drop its zero to ".50".
  const bool optionalZero = digits.size() > 1 && digits[0] == '0' && digits[1] == '.';
  std::string_view body = digits;
  if (optionalZero) body.remove_prefix(1);
  return place(minus, optionalZero, body, w);
}

std::string E(double value, int w, int d) {
  if (w <= 0) return {};
  std::string fast(static_cast<std::size_t>(w), ' ');
  if (detail::putExponentFast(fast.data() + w, value, w, d)) return fast;
  // The point, d digits and four exponent characters are the least the field needs; a mantissa
  // without digits cannot show a value.
  if (d <= 0 || d > w - 5 || !std::isfinite(value)) return stars(w);
  const double ax = std::fabs(value);
  const bool minus = std::signbit(value) && ax != 0.0;
  std::string digits;
  int exponent = 0;
  if (!mantissaDigits(ax, d, digits, exponent)) return stars(w);
  const std::string expText = exponentText(exponent);
  if (expText.empty()) return stars(w);
  return place(minus, true, "." + digits + expText, w);
}

void FieldLine::tooLong() { throw std::length_error("a report line is longer than its layout allows"); }

FieldLine& FieldLine::i(long long value, int w) {
  char* const field = room(w);
  if (field == nullptr) return *this;
  // The digits and sign at the right of a scratch buffer, then right-aligned in the field (the most
  // negative value's magnitude is formed in unsigned arithmetic).
  char digits[24];
  char* const end = digits + sizeof digits;
  char* p = end;
  const bool minus = value < 0;
  const auto magnitude = static_cast<unsigned long long>(value);
  detail::allDigits(p, minus ? 0ULL - magnitude : magnitude);
  if (minus) *--p = '-';
  const auto width = static_cast<std::size_t>(w);
  const auto length = static_cast<std::size_t>(end - p);
  if (length > width) {
    std::memset(field, '*', width);
  } else {
    std::memset(field, ' ', width - length);
    std::memcpy(field + width - length, p, length);
  }
  keepApart(field, w);
  return *this;
}

void FieldLine::exactFixed(char* field, double value, int w, int d) {
  F(value, w, d).copy(field, static_cast<std::size_t>(w));
}

void FieldLine::exactExponent(char* field, double value, int w, int d) {
  E(value, w, d).copy(field, static_cast<std::size_t>(w));
}

std::string I(long long value, int w) { return I(value, w, 1); }

std::string I(long long value, int w, int m) {
  if (w <= 0) return {};
  if (m < 0 || m > w) return stars(w);
  if (m == 0 && value == 0) return X(w);  // a zero with no required digits is an empty field
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const bool minus = value < 0;
  if (minus) text.remove_prefix(1);  // magnitude digits, safe for the most negative value too

  std::string out = minus ? "-" : "";
  if (text.size() < static_cast<std::size_t>(m)) out.append(static_cast<std::size_t>(m) - text.size(), '0');
  out += text;
  if (out.size() > static_cast<std::size_t>(w)) return stars(w);
  return rightAligned(out, w);
}

}  // namespace torva::fields
