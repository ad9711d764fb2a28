// One number as it stands in a project, CPT or results file, or as typed into an entry: a "-", digits
// with at most one ".", at least one digit, and an exponent letter "E" or "e" with an optional sign and
// at least one digit. Callers may also accept a leading "+" and Fortran's double-precision exponent
// letter "D" or "d" ("1.25D+01"). The text is screened here for those spellings; the conversion itself
// is std::from_chars, which rounds correctly and never looks at the locale.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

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
