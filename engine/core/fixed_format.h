// Fixed-width fields of the report and plot files: the edit descriptors nX, Aw, A, Fw.d, Ew.d, Iw and
// Iw.m, each producing the exact characters of one field. Every report section builds its lines from
// these, so column layout, rounding and overflow are decided in one place. An Fw.d or Ew.d field is
// written by the same code whether it stands alone (F, E) or in a line (FieldLine's f and e).
//
// A field width w <= 0 gives an empty string; a field whose decimals or digit count make no sense for
// its width gives w asterisks. Nothing here throws on bad widths or values.
#pragma once

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_quick_paths.h"

namespace torva::fields {

// n blanks (nX).
std::string X(int n);

// `text` repeated n times (n("text")).
std::string repeat(std::string_view text, int n);

// Aw: the text in w columns, blank-padded on the right or cut to w.
std::string A(std::string_view text, int w);

// A: the text with trailing blanks removed.
std::string A(std::string_view text);

// Fw.d: fixed point with d decimals, right-aligned in w columns. A zero stands before the point when
// the width allows it. Rounding is to the nearest, exact ties away from zero. A value that rounds to
// zero prints without a minus sign. A value that does not fit, or is not finite, prints as w asterisks.
// With d = 0 the point still ends the field: F5.0 of 12.4 is "  12.".
std::string F(double value, int w, int d);

// Ew.d: 0.d...dE+ee right-aligned in w columns (mantissa from 0.1 to 1 with d digits, sign and two
// exponent digits), e.g. E8.2 of 9999999 is "0.10E+08". Rounding as for Fw.d; it may carry into the
// exponent (E8.2 of 0.996 is "0.10E+01"). The leading zero is dropped when the field is one short
// (E8.2 of -9999999 is "-.10E+08"). Exponents from 100 to 999 drop the letter: "0.10+100". A wider
// exponent, a field too narrow, d = 0 or a non-finite value gives w asterisks.
std::string E(double value, int w, int d);

// Iw: an integer right-aligned in w columns; w asterisks when it does not fit.
std::string I(long long value, int w);

// Iw.m: as Iw with at least m digits, zero-padded (I2.2 of 7 is "07", I4.3 of -7 is "-007"). A zero
// with m = 0 prints as w blanks; m < 0 or m > w gives w asterisks.
std::string I(long long value, int w, int m);

// A line of fields built in place, without a string per field: the long tables of the report and
// the plot file are written this way, hundreds of thousands of fields a run. Every field writes all
// of its columns, so starting a new line only forgets the old one. A line longer than the longest
// layout (kCapacity characters) is a programming error and throws std::length_error.
//
// A number that fills its field right after a character that is not a blank (another number, or a
// marker) is moved one column on behind a blank, so that no two values of a row run together
// ("55.025700.9" is written "55.0 25700.9"); a row whose values leave a blank in front keeps its
// layout to the column.
class FieldLine {
 public:
  static constexpr std::size_t kCapacity = 256;

  void clear() { size_ = 0; }
  FieldLine& x(int n) {  // nX
    if (char* field = room(n)) std::memset(field, ' ', static_cast<std::size_t>(n));
    return *this;
  }
  // Fw.d and Ew.d. Inlined where they are written: a field whose width and decimals are constants
  // there (the long tables of the report and plot file) has every check on them folded away, and its
  // digit loops unrolled.
  [[gnu::always_inline]] FieldLine& f(double value, int w, int d) {
    if (w > 0) {
      char* const field = blank(w);
      if (!detail::putFixedFast(field + w, value, w, d)) exactFixed(field, value, w, d);
      keepApart(field, w);
    }
    return *this;
  }
  [[gnu::always_inline]] FieldLine& e(double value, int w, int d) {
    if (w > 0) {
      char* const field = blank(w);
      if (!detail::putExponentFast(field + w, value, w, d)) exactExponent(field, value, w, d);
      keepApart(field, w);
    }
    return *this;
  }
  FieldLine& i(long long value, int w);  // Iw
  FieldLine& text(std::string_view t) {  // the text as it stands
    if (char* field = room(static_cast<int>(t.size()))) t.copy(field, t.size());
    return *this;
  }
  // A number's field formatted before (by f or e), kept apart from the text before it as they keep it.
  FieldLine& number(std::string_view field) {
    if (char* at = room(static_cast<int>(field.size()))) {
      field.copy(at, field.size());
      keepApart(at, static_cast<int>(field.size()));
    }
    return *this;
  }
  std::string_view view() const { return std::string_view(text_, size_); }

 private:
  // w more columns (nullptr when w <= 0); their content is left for the caller to write.
  char* room(int w) {
    if (w <= 0) return nullptr;
    const auto width = static_cast<std::size_t>(w);
    if (width > kCapacity - size_) tooLong();
    char* const field = text_ + size_;
    size_ += width;
    return field;
  }
  // w > 0 more columns, blank.
  char* blank(int w) {
    char* const field = room(w);
    std::memset(field, ' ', static_cast<std::size_t>(w));
    return field;
  }
  // Moves the number just written in the w columns at `field`, the end of the line, one column on
  // behind a blank when it fills them and touches a character that is not a blank.
  [[gnu::always_inline]] void keepApart(char* field, int w) {
    if (field == text_ || field[0] == ' ' || field[-1] == ' ') return;
    if (size_ == kCapacity) {
      size_ -= static_cast<std::size_t>(w);  // nothing of the refused field stays
      tooLong();
    }
    std::memmove(field + 1, field, static_cast<std::size_t>(w));
    *field = ' ';
    ++size_;
  }
  // The field of w columns at `field` written by the general path of F or E, for the values the
  // quick paths leave (a field they gave up on may hold part of a value: all of it is written).
  [[gnu::cold]] static void exactFixed(char* field, double value, int w, int d);
  [[gnu::cold]] static void exactExponent(char* field, double value, int w, int d);
  [[noreturn]] static void tooLong();

  char text_[kCapacity] = {};  // only the first size_ characters are the line
  std::size_t size_ = 0;
};

// An Ew.d column whose values repeat from block to block of a table (the same segment depths for
// every tip movement, the same movements for every t-z curve): each row's text is kept with its value
// and copied into the line, instead of being formatted again, while a later block has the same value
// in that row. W and D are fixed, so a kept text is copied in one fixed-size move.
template <int W, int D>
class RepeatedColumn {
  static_assert(D > 0 && D <= 15 && D <= W - 5, "an Ew.d column needs the point, its digits and E+ee");

 public:
  // Ew.d of `value` into `line`, as row `row` of the current block.
  void e(FieldLine& line, std::size_t row, double value) {
    // A NaN never equals the kept value, so it is formatted each time (as asterisks).
    if (row < values_.size() && values_[row] == value) {
      line.number(std::string_view(texts_.data() + row * kWidth, kWidth));
      return;
    }
    formatRow(line, row, value);
  }

 private:
  // Ew.d of a value new to its row into `line`, kept for the blocks that follow. Out of line, so that
  // the kept rows, most of the column, take a short path.
  [[gnu::noinline]] void formatRow(FieldLine& line, std::size_t row, double value) {
    line.e(value, W, D);
    if (row >= values_.size()) {
      values_.resize(row + 1, std::numeric_limits<double>::quiet_NaN());
      texts_.resize((row + 1) * kWidth);
    }
    values_[row] = value;
    const std::string_view text = line.view();
    std::memcpy(texts_.data() + row * kWidth, text.data() + text.size() - kWidth, kWidth);
  }

  static constexpr std::size_t kWidth = W;
  std::vector<double> values_;  // by row, the value whose text is kept
  std::string texts_;           // by row, W columns each
};

}  // namespace torva::fields
