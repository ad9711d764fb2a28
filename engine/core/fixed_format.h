// Fixed-width fields of the report and plot files: the edit descriptors nX, Aw, A, Fw.d, Ew.d, Iw and
// Iw.m, each producing the exact characters of one field. Every report section builds its lines from
// these, so column layout, rounding and overflow are decided in one place.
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

namespace torva::fmt {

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
// the plot file are written this way, hundreds of thousands of fields a run. A line longer than the
// longest layout (kCapacity characters) is a programming error and throws std::length_error.
class FieldLine {
 public:
  static constexpr std::size_t kCapacity = 256;

  FieldLine() { clear(); }
  void clear() {
    std::memset(text_, ' ', kCapacity);
    size_ = 0;
  }
  FieldLine& x(int n) {  // nX
    room(n);
    return *this;
  }
  FieldLine& f(double value, int w, int d);  // Fw.d
  FieldLine& e(double value, int w, int d);  // Ew.d
  FieldLine& text(std::string_view t) {      // the text as it stands
    if (char* field = room(static_cast<int>(t.size()))) t.copy(field, t.size());
    return *this;
  }
  std::string_view view() const { return std::string_view(text_, size_); }

 private:
  // w more columns, blank since the last clear(); where they start (nullptr when w <= 0).
  char* room(int w) {
    if (w <= 0) return nullptr;
    const auto width = static_cast<std::size_t>(w);
    if (width > kCapacity - size_) tooLong();
    char* const field = text_ + size_;
    size_ += width;
    return field;
  }
  [[noreturn]] static void tooLong();

  char text_[kCapacity];
  std::size_t size_ = 0;
};

// An Ew.d column whose values repeat from block to block of a table (the same segment depths for
// every tip movement, the same movements for every t-z curve): each row's text is kept with its value
// and copied into the line, instead of being formatted again, while a later block has the same value
// in that row. W and D are fixed, so a kept text is copied in one fixed-size move.
template <int W, int D>
class RepeatedColumn {
  static_assert(W > 0, "a column is at least one character wide");

 public:
  // Ew.d of `value` into `line`, as row `row` of the current block.
  void e(FieldLine& line, std::size_t row, double value) {
    // A NaN never equals the kept value, so it is formatted each time (as asterisks).
    if (row < values_.size() && values_[row] == value) {
      line.text(std::string_view(texts_.data() + row * kWidth, kWidth));
      return;
    }
    line.e(value, W, D);
    if (row >= values_.size()) {
      values_.resize(row + 1, std::numeric_limits<double>::quiet_NaN());
      texts_.resize((row + 1) * kWidth);
    }
    values_[row] = value;
    const std::string_view text = line.view();
    std::memcpy(texts_.data() + row * kWidth, text.data() + text.size() - kWidth, kWidth);
  }

 private:
  static constexpr std::size_t kWidth = W;
  std::vector<double> values_;  // by row, the value whose text is kept
  std::string texts_;           // by row, W columns each
};

}  // namespace torva::fmt
