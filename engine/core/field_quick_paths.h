// The quick paths of the fixed-width fields Fw.d and Ew.d (fixed_format.h), with their speed tricks:
// digits two at a time, the decade of a double from its binary exponent, rounding by one
// multiplication when the result cannot be a tie. Each trick has its reason and a check of the range
// it holds for. A value the quick paths cannot decide goes to the exact paths in fixed_format.cpp.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace torva::fields {

namespace detail {

// Shared by F, E and the field line, and in a header rather than in fixed_format.cpp so that a field
// whose width and decimals are constants where it is written (the long tables of the report and plot
// file) is compiled with them: every check on the width and decimals then folds away, and the digit
// loops unroll.

// 10^-22 to 10^22, each the double nearest to it (exact from 10^0 up, as 5^22 < 2^53 < 5^23).
inline constexpr double kPow10[] = {1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
                                    1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,
                                    1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
                                    1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
                                    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
inline constexpr int kPow10Reach = 22;  // kPow10 holds 10^k for |k| <= kPow10Reach
static_assert(std::size(kPow10) == 2 * kPow10Reach + 1);
// 10^k = 2^k 5^k is a double exactly while 5^k fits the 53-bit significand.
static_assert([] {
  unsigned long long power = 1;
  for (int k = 0; k < kPow10Reach; ++k) power *= 5;
  return power < (1ULL << 53) && power * 5 > (1ULL << 53);
}());

// 10^0 to 10^15 as whole numbers: the bounds of a mantissa, and of the digits a field has room for.
inline constexpr unsigned long long kPow10Whole[] = {
    1ULL,          10ULL,          100ULL,          1000ULL,          10000ULL,          100000ULL,
    1000000ULL,    10000000ULL,    100000000ULL,    1000000000ULL,    10000000000ULL,    100000000000ULL,
    1000000000000ULL, 10000000000000ULL, 100000000000000ULL, 1000000000000000ULL};

// "00" to "99": digits are written two at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// ax (finite, >= 0) × 10^k rounded to the nearest whole number in long double, for the products the
// double path leaves (large values, |k| beyond kPow10Reach); false when it cannot decide. Out of line:
// report fields rarely need it.
bool roundedTimesPow10Wide(double ax, int k, unsigned long long& rounded);

// ax (>= 0) × 10^k rounded to the nearest whole number, when that can be decided without the exact
// digits; false near a tie (which may be exact: ties round away from zero, on the exact path), for a
// value that is not finite, and beyond the long double product's reach.
//
// The double product ax × fl(10^k) is within a relative 2^-52 of the exact one (the factor is exact
// for k >= 0 and within half an ulp for k < 0, and the product is rounded once), so below
// kQuickProduct within 2^-12: a fraction kTieMargin away from one half cannot cross it, and the nearest
// whole number is certain. A multiplication by the nearest 10^-n serves as well as a division by 10^n,
// and costs less.
inline constexpr double kQuickProduct = 0x1p40;
inline constexpr double kTieMargin = 0.001;
static_assert(kQuickProduct * 0x1p-52 < kTieMargin);
[[gnu::always_inline]] inline bool roundedTimesPow10(double ax, int k, unsigned long long& rounded) {
  if (k >= -kPow10Reach && k <= kPow10Reach) {
    const double scaled = ax * kPow10[k + kPow10Reach];
    if (scaled < kQuickProduct) {  // false for NaN and infinity too
      // Below 2^40 the signed conversion truncates exactly, in one instruction.
      const auto whole = static_cast<long long>(scaled);
      const double fraction = scaled - static_cast<double>(whole);  // exact: both share the binade
      if (std::fabs(fraction - 0.5) < kTieMargin) return false;
      rounded = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1U : 0U);
      return true;
    }
  }
  return roundedTimesPow10Wide(ax, k, rounded);
}

// Writes the last n decimal digits of v leftwards ending just before p (leading zeros included) and
// returns v without them.
template <typename Unsigned>
[[gnu::always_inline]] inline Unsigned lastDigitsOf(char*& p, Unsigned v, int n) {
  for (; n >= 2; n -= 2) {
    const std::size_t pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    p -= 2;
    p[0] = kDigitPairs[pair];
    p[1] = kDigitPairs[pair + 1];
  }
  if (n == 1) {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  return v;
}

// As lastDigitsOf; report values fit 32 bits, whose division by a constant is cheaper.
[[gnu::always_inline]] inline unsigned long long lastDigits(char*& p, unsigned long long v, int n) {
  if (v <= UINT32_MAX) return lastDigitsOf(p, static_cast<std::uint32_t>(v), n);
  return lastDigitsOf(p, v, n);
}

// Writes all the decimal digits of v (at least one) leftwards ending just before p.
template <typename Unsigned>
[[gnu::always_inline]] inline void allDigitsOf(char*& p, Unsigned v) {
  while (v >= 100) v = lastDigitsOf(p, v, 2);
  lastDigitsOf(p, v, v >= 10 ? 2 : 1);
}

// As allDigitsOf, with 32-bit division when the value allows.
inline void allDigits(char*& p, unsigned long long v) {
  if (v <= UINT32_MAX) return allDigitsOf(p, static_cast<std::uint32_t>(v));
  allDigitsOf(p, v);
}

// The digits of an Fw.d field that fits, leftwards ending just before p: `rounded` is the value in
// units of the last decimal, and `room` the columns left for digits (the optional zero goes in only
// when one is spare). From the right: d decimals and the point, then the whole digits: "12.40", or
// "12." when d = 0. With no whole part and decimals, "0.50" drops its zero to ".50" when the field
// is one short.
template <typename Unsigned>
[[gnu::always_inline]] inline void fixedDigitsOf(char*& p, Unsigned rounded, int d, int room) {
  const Unsigned whole = lastDigitsOf(p, rounded, d);
  *--p = '.';
  if (whole != 0 || d == 0) {
    allDigitsOf(p, whole);
  } else if (room > d) {
    *--p = '0';
  }
}

// The fast path of Fw.d into the w blank columns ending at `end`; false when only the exact path can
// decide or the value does not fit (the field may then hold part of a value).
[[gnu::always_inline]] inline bool putFixedFast(char* const end, double value, int w, int d) {
  if (w <= 0 || d < 0 || d >= w || d > 18) return false;
  unsigned long long rounded = 0;
  if (!roundedTimesPow10(std::fabs(value), d, rounded)) return false;
  const bool minus = std::signbit(value) && rounded != 0;
  // Beside the point stand the sign, the whole digits and the d decimals: `room` columns hold every
  // digit, so a value fits when the decimals fit and it has no more digits than that. With d = 0 a
  // zero whole part still takes one column ("0.").
  const int room = w - 1 - (minus ? 1 : 0);
  if (room < (d == 0 ? 1 : d)) return false;
  if (room < static_cast<int>(std::size(kPow10Whole)) && rounded >= kPow10Whole[room]) return false;
  char* p = end;
  // In ten columns or fewer the digits that fit are below 10^9, within 32 bits.
  if (w <= 10 || rounded <= UINT32_MAX) {
    fixedDigitsOf(p, static_cast<std::uint32_t>(rounded), d, room);
  } else {
    fixedDigitsOf(p, rounded, d, room);
  }
  if (minus) *--p = '-';
  return true;
}

// The decimal exponents fastMantissaDigits gives: a decade of the table of powers, or one more when
// the comparison or a carry moves the value up (never both: a value the comparison moves up is below
// 2 x 10^x, far from a carry).
inline constexpr int kLowestFastExponent = -kPow10Reach;
inline constexpr int kHighestFastExponent = kPow10Reach + 1;

// "E-22" to "E+23": the exponent part of an Ew.d field for each of those exponents, in one move.
inline constexpr auto kExponentTexts = [] {
  std::array<std::array<char, 4>, kHighestFastExponent - kLowestFastExponent + 1> texts{};
  for (int x = kLowestFastExponent; x <= kHighestFastExponent; ++x) {
    const int magnitude = x < 0 ? -x : x;
    texts[static_cast<std::size_t>(x - kLowestFastExponent)] = {'E', x < 0 ? '-' : '+',
                                                                 static_cast<char>('0' + magnitude / 10),
                                                                 static_cast<char>('0' + magnitude % 10)};
  }
  return texts;
}();

// floor(e log10 2) by a multiply and a shift: 78913 / 2^18 = 0.30102920... lies 7.9e-7 below
// log10 2 = 0.30102999566..., which keeps the product's floor right while |e| stays far below
// 1 / (7.9e-7 x distance of e log10 2 from a whole number). The constant is the one of J. Jeon,
// "Dragonbox: a new floating-point binary-to-decimal conversion algorithm" (2020); the check below
// holds it to the exact floor for every exponent a double's exponent field gives, -1023 to 1024.
constexpr int floorLog10Pow2(int e) { return (e * 78913) >> 18; }  // an arithmetic shift in C++20

constexpr bool floorLog10Pow2HoldsForEveryDoubleExponent() {
  // log10 2 to 16 decimals, 0.3010299956639812 (4.8e-18 above it); e times it errs by less than 5e-15
  // over the range, far less than any e log10 2 (e not 0) lies from a whole number.
  constexpr long long kLog10Of2 = 3010299956639812, kScale = 10000000000000000;
  for (int e = -1023; e <= 1024; ++e) {
    const long long product = e * kLog10Of2;
    const long long floor = product / kScale - (product % kScale < 0 ? 1 : 0);
    if (floorLog10Pow2(e) != floor) return false;
  }
  return true;
}
static_assert(floorLog10Pow2HoldsForEveryDoubleExponent());

// ax (> 0) as the d-digit mantissa (10^(d-1) to 10^d - 1) and decimal exponent of 0.DDD x 10^exponent,
// ties away from zero, for d <= 15 digits and decades the table of powers reaches (so the exponent is
// from kLowestFastExponent to kHighestFastExponent); false when the exact digits must decide.
[[gnu::always_inline]] inline bool fastMantissaDigits(double ax, int d, unsigned long long& mantissa,
                                                      int& exponent) {
  if (d > 15) return false;
  // The decade from the binary exponent: ax lies in [2^e, 2^(e+1)) with e the exponent field less
  // 1023, so 10^(x-1) <= ax < 2 x 10^x. Zero, subnormals, NaN, infinity and decades beyond 10^22
  // fall outside the table and go to the exact path.
  const int binaryExponent = static_cast<int>(std::bit_cast<std::uint64_t>(ax) >> 52) - 1023;
  int x = floorLog10Pow2(binaryExponent) + 1;
  if (x < -kPow10Reach || x > kPow10Reach) return false;
  // One comparison settles the decade, 0.1 <= ax / 10^x < 1. Against the rounded 10^x it may err
  // for a value within an ulp of 10^x; the mantissa then rounds to 10^d or 10^(d-1) all the same,
  // and either way gives 0.10...0 x 10^(x+1), the text of the exact decade.
  if (ax >= kPow10[x + kPow10Reach]) ++x;
  unsigned long long rounded = 0;
  if (!roundedTimesPow10(ax, d - x, rounded)) return false;
  // So 10^(d-1) <= rounded <= 10^d; 10^d is a carry into the next decade (0.996 to two digits is
  // 0.10 x 10^1). Anything else would be a fault here, and is left to the exact path.
  const unsigned long long low = kPow10Whole[d - 1];
  const unsigned long long high = kPow10Whole[d];
  if (rounded - low > high - low) return false;
  if (rounded == high) {
    rounded = low;
    ++x;
  }
  mantissa = rounded;
  exponent = x;
  return true;
}

// The fast path of Ew.d into the w blank columns ending at `end`: ".ddd" then "E+ee", the common case
// of every report field; false when only the exact path can decide or the value does not fit.
[[gnu::always_inline]] inline bool putExponentFast(char* const end, double value, int w, int d) {
  if (w <= 0 || d <= 0 || d > 15 || d > w - 5) return false;
  const double ax = std::fabs(value);
  unsigned long long mantissa = 0;
  int exponent = 0;
  if (ax != 0.0 && !fastMantissaDigits(ax, d, mantissa, exponent)) return false;
  const bool minus = std::signbit(value) && ax != 0.0;
  // ".ddd" and "E+ee" take d + 5 <= w columns; the sign and the optional zero must fit beside them.
  const int needed = d + 5 + (minus ? 1 : 0);
  if (needed > w) return false;
  char* p = end - 4;
  std::memcpy(p, kExponentTexts[static_cast<std::size_t>(exponent - kLowestFastExponent)].data(), 4);
  if (d <= 9) {  // a mantissa of up to 9 digits fits 32 bits
    lastDigitsOf(p, static_cast<std::uint32_t>(mantissa), d);
  } else {
    lastDigits(p, mantissa, d);
  }
  *--p = '.';
  if (needed < w) *--p = '0';
  if (minus) *--p = '-';
  return true;
}

}  // namespace detail

}  // namespace torva::fields
