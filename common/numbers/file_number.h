// One number as it stands in a project, CPT or results file, or as typed into an entry: a "-", digits
// with at most one ".", at least one digit, and an exponent letter "E" or "e" with an optional sign and
// at least one digit. Callers may also accept a leading "+" and Fortran's double-precision exponent
// letter "D" or "d" ("1.25D+01"). The text is screened here for those spellings; the conversion itself
// is std::from_chars, which rounds correctly and never looks at the locale (with one quick path for
// the extended type, below).
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace torva::numbers {

// The spellings a caller takes beyond the plain ones.
struct Spellings {
  bool leadingPlus = false;      // "+2.5"; never two signs ("+-2.5")
  bool fortranExponent = false;  // "2.5D3", "2.5d-3"
};

enum class NumberRead {
  Read,        // the value is set
  NotANumber,  // the text is not a number in the spellings taken
  TooLarge,    // beyond the type's range
  TooSmall,    // not zero, but below the type's smallest normal value: the value is set to a zero of its sign
};

namespace detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline bool isNumberCharacter(char c, bool fortranExponent) {
  return isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+' ||
         (fortranExponent && (c == 'd' || c == 'D'));
}

// The power of ten of the leading significant digit of a screened number (sign already taken off),
// exponent included: above zero for a number the library found too large, below zero for one it found
// too small (no number near 1 is out of range). The exponent is capped so that it cannot wrap.
inline long long leadingPowerOfTen(std::string_view text) {
  constexpr long long kExponentCap = 1'000'000'000;
  long long power = 0;
  bool significant = false;
  std::size_t i = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (significant) ++power;
    significant = significant || text[i] != '0';
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      if (significant) continue;
      --power;
      significant = text[i] != '0';
    }
  }
  if (i == text.size()) return power;
  ++i;  // the exponent letter
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long exponent = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    if (exponent < kExponentCap) exponent = exponent * 10 + (text[i] - '0');
  return power + (negative ? -exponent : exponent);
}

// The extended type's quick path. std::from_chars reads a long double through the C library's strtold,
// several times slower than its own double reader, and a plot file holds many thousands of numbers. A
// number of at most 19 digits m (below 2^64, so exact in the 64-bit significand) scaled by 10^q with
// |q| <= 27 (10^q = 2^q 5^q, and 5^27 < 2^64: exact too) is m × 10^q or m / 10^-q, one correctly rounded
// operation, so the value from_chars gives. False for any other text, which from_chars then reads.
inline constexpr int kExtendedDigits = 19;
inline constexpr int kExtendedPowers = 27;
static_assert(std::numeric_limits<long double>::digits >= 64, "the quick path needs a 64-bit significand");
static_assert(std::numeric_limits<unsigned long long>::max() / 10 >= 999'999'999'999'999'999ULL);  // 19 nines fit
static_assert([] {
  unsigned long long power = 1;  // 5^q for every q of the table, each below 2^64
  for (int q = 1; q <= kExtendedPowers; ++q) {
    if (power > std::numeric_limits<unsigned long long>::max() / 5) return false;
    power *= 5;
  }
  return true;
}());
inline constexpr auto kExtendedPow10 = [] {
  std::array<long double, kExtendedPowers + 1> powers{};
  long double power = 1;
  for (long double& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

inline bool readExtendedQuickly(std::string_view text, long double& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) ++i;
  unsigned long long digits = 0;
  int count = 0;
  long long scale = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!isDigit(c)) break;
    if (++count > kExtendedDigits) return false;
    digits = digits * 10 + static_cast<unsigned>(c - '0');
    if (point) --scale;
  }
  if (count == 0) return false;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) return false;
    long long exponent = 0;
    for (; i < text.size(); ++i) {
      if (!isDigit(text[i]) || exponent > kExtendedPowers * 10) return false;
      exponent = exponent * 10 + (text[i] - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  if (scale < -kExtendedPowers || scale > kExtendedPowers) return false;
  const long double power = kExtendedPow10[static_cast<std::size_t>(scale < 0 ? -scale : scale)];
  const auto whole = static_cast<long double>(digits);
  const long double magnitude = scale < 0 ? whole / power : whole * power;
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace detail

// Reads the whole of `text` as one number into `value`; `value` is left as it was unless the result is
// Read or TooSmall.
template <std::floating_point Real>
NumberRead readFileNumber(std::string_view text, Real& value, Spellings spellings = {}) {
  // std::from_chars takes a "-" but never a "+".
  if (spellings.leadingPlus && !text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return NumberRead::NotANumber;
  }
  // std::from_chars also reads "inf", "nan" and "infinity", which no file or entry may hold.
  bool fortranExponent = false;
  for (const char c : text) {
    if (!detail::isNumberCharacter(c, spellings.fortranExponent)) return NumberRead::NotANumber;
    fortranExponent = fortranExponent || c == 'd' || c == 'D';
  }
  // A number with a D exponent is read from a copy with the letter made "e"; on the stack when short.
  char shortCopy[64];
  std::string longCopy;
  const char* first = text.data();
  if (fortranExponent) {
    char* copy = shortCopy;
    if (text.size() > sizeof shortCopy) {
      longCopy.assign(text);
      copy = longCopy.data();
    } else {
      text.copy(shortCopy, text.size());
    }
    for (std::size_t i = 0; i < text.size(); ++i)
      if (copy[i] == 'd' || copy[i] == 'D') copy[i] = 'e';
    first = copy;
  }
  if constexpr (std::is_same_v<Real, long double>) {
    if (detail::readExtendedQuickly(std::string_view(first, text.size()), value)) return NumberRead::Read;
  }
  const char* const last = first + text.size();
  Real read = 0;
  const auto [end, error] = std::from_chars(first, last, read, std::chars_format::general);
  if (end != last || (error != std::errc() && error != std::errc::result_out_of_range)) return NumberRead::NotANumber;
  if (error == std::errc()) {
    value = read;
    return NumberRead::Read;
  }
  const bool negative = text.front() == '-';
  if (detail::leadingPowerOfTen(negative ? text.substr(1) : text) > 0) return NumberRead::TooLarge;
  value = negative ? -Real{0} : Real{0};
  return NumberRead::TooSmall;
}

}  // namespace torva::numbers
