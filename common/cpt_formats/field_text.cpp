/*
 * Shared helpers for the field readers. The splitting functions return string_views into the
 * caller's text, so that text must outlive their results. parseNumber reads a number with a chosen
 * decimal mark, and two unit tables map normalised unit spellings to metres or kilopascals. Every
 * reader calls checkRecord last; it refuses through fail, which throws FieldCptError with the file
 * and line.
 */
#include "field_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace torva::cpt::detail {

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Each '\n', lone '\r' or "\r\n" ends one line: "a\r\n\r\nb" gives "a", "", "b". A final line
  // end adds no empty line after it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view trim(std::string_view text) {
  // Line ends are not trimmed, because splitLines has already removed them.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> splitAt(std::string_view row, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Running i up to row.size() pushes the last field too: "1;;2;" gives "1", "", "2", "".
  for (std::size_t i = 0; i <= row.size(); ++i) {
    if (i < row.size() && row[i] != separator) continue;
    fields.push_back(trim(row.substr(start, i - start)));
    start = i + 1;
  }
  return fields;
}

std::vector<std::string_view> splitBlanks(std::string_view row) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  // Runs of blanks collapse and no empty word is made, so an empty row gives no words, unlike
  // splitAt.
  while (i < row.size()) {
    while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < row.size() && row[i] != ' ' && row[i] != '\t') ++i;
    if (i > start) words.push_back(row.substr(start, i - start));
  }
  return words;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<double> parseNumber(std::string_view text, char mark) {
  text = trim(text);
  // std::from_chars takes a leading '-' but not '+', so a '+' is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string plain(text);
  if (mark != '.') {
    // With a comma as the mark, any point refuses the number, so the marks never mix. "7,5" reads
    // 7.5, while "1,2,3" becomes "1.2.3" and fails the full-length check below.
    if (plain.find('.') != std::string::npos) return std::nullopt;
    std::replace(plain.begin(), plain.end(), mark, '.');
  }
  double value = 0;
  const char* end = plain.data() + plain.size();
  const auto [ptr, ec] = std::from_chars(plain.data(), end, value, std::chars_format::general);
  // ptr != end refuses trailing characters; isfinite refuses "inf" and "nan", which from_chars
  // would otherwise accept.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// A unit as it is compared: lower case, without blanks, "^" and the superscript two written "2".
std::string unitKey(std::string_view unit) {
  std::string key;
  // "kN / m^2" becomes "kn/m2", which matches the table row as written.
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const char c = unit[i];
    if (c == ' ' || c == '\t' || c == '^') continue;
    // U+00B2 SUPERSCRIPT TWO in UTF-8 (C2 B2) or Windows-1252 (B2).
    if (c == '\xC2' && i + 1 < unit.size() && unit[i + 1] == '\xB2') {
      key += '2';
      ++i;
      continue;
    }
    key += c == '\xB2' ? '2' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

struct UnitSize {
  const char* key;
  double size;
};

// clang-format off
constexpr std::array<UnitSize, 5> kLengths = {{
    {"m", 1}, {"cm", 0.01}, {"mm", 0.001},
    {"ft", 0.3048}, {"in", 0.0254},  // international foot and inch
}};
// kPa per unit. The pound-force is 0.45359237 kg × 9.80665 m/s²; the foot 0.3048 m, the inch 0.0254 m.
constexpr double kPoundForceKN = 0.45359237 * 9.80665 / 1000;
// Kilonewtons per pound-force over a square foot gives kPa per psf, about 0.04788; tsf and ksf are
// then 2000 and 1000 times that.
constexpr double kPsf = kPoundForceKN / (0.3048 * 0.3048);
constexpr double kPsi = kPoundForceKN / (0.0254 * 0.0254);
constexpr std::array<UnitSize, 14> kStresses = {{
    {"kpa", 1}, {"kn/m2", 1}, {"mpa", 1000}, {"mn/m2", 1000}, {"pa", 0.001}, {"n/m2", 0.001},
    {"bar", 100}, {"kg/cm2", 98.0665}, {"tsf", 2000 * kPsf}, {"ksf", 1000 * kPsf}, {"psf", kPsf},
    {"lb/ft2", kPsf}, {"psi", kPsi}, {"ksi", 1000 * kPsi},
}};
// clang-format on

template <std::size_t N>
std::optional<double> sizeOf(const std::array<UnitSize, N>& table, std::string_view unit) {
  // Exact match of the normalised key, row by row; a unit that is not in the table gives nullopt.
  const std::string key = unitKey(unit);
  for (const UnitSize& row : table)
    if (key == row.key) return row.size;
  return std::nullopt;
}

}  // namespace

std::optional<double> metresPer(std::string_view unit) { return sizeOf(kLengths, unit); }
std::optional<double> kilopascalsPer(std::string_view unit) { return sizeOf(kStresses, unit); }

std::string number(double value) {
  char buffer[32];
  // to_chars with no format argument writes the shortest text that reads back to the same double,
  // which fits easily in 32 characters.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// fail always throws, so callers can use it where a throw belongs; the header marks it
// [[noreturn]].
void fail(const std::string& file, int line, const std::string& what) {
  throw FieldCptError(file + ", line " + std::to_string(line) + ": " + what);
}

void checkRecord(const FieldCpt& record, const std::vector<int>& lines, const std::string& file, int endLine) {
  if (record.depth.empty()) fail(file, endLine, "no point with both a depth and a cone resistance was found");
  // lines must hold one entry per point. Index kMaxFieldPoints is the first point over the limit,
  // and the message names its line.
  if (record.size() > kMaxFieldPoints) {
    fail(file, lines[kMaxFieldPoints],
         "the record holds " + std::to_string(record.size()) + " points; the analysis takes at most " +
             std::to_string(kMaxFieldPoints));
  }
  // The cone resistance is interpolated along the record, which must therefore run downwards.
  for (std::size_t i = 1; i < record.depth.size(); ++i) {
    // The negated comparison also refuses equal and NaN depths. Depths 1 then 1 fail at the second
    // point's line with "the depth 1 m is not below the depth 1 m".
    if (!(record.depth[i] > record.depth[i - 1])) {
      fail(file, lines[i],
           "the depth " + number(record.depth[i]) + " m is not below the depth " + number(record.depth[i - 1]) +
               " m of the point before it");
    }
  }
}

}  // namespace torva::cpt::detail
