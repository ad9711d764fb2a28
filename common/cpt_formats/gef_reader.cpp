// GEF 1.1 CPT reports (GEF-CPT-Report 1.1): header lines "#KEY= value" up to "#EOH=", then one record
// a line. The columns are taken by their quantity number in #COLUMNINFO, not by their place.
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "field_text.h"

namespace torva::cpt {

namespace {

using detail::fail;
using detail::trim;

// Quantity numbers of GEF-CPT-Report 1.1 for the columns read.
enum Quantity {
  kPenetrationLength = 1,
  kConeResistance = 2,
  kSleeveFriction = 3,
  kPoreWaterPressureU2 = 6,
  kCorrectedDepth = 11,
  kCorrectedConeResistance = 13,
};
// #MEASUREMENTVAR number of the cone's net surface area quotient a.
constexpr int kNetAreaQuotient = 3;

struct GefColumn {
  int number = 0;  // from 1
  std::string unit;
  std::string name;
  int line = 0;
  std::optional<double> voidValue;
};

struct GefHeader {
  std::map<int, GefColumn> byQuantity;
  std::map<int, double> voids;  // column number → void value
  std::optional<char> columnSeparator;
  std::optional<char> recordSeparator;
  double areaRatio = kNoValue;
  int end = 0;  // index of the first data line
};

// An integer field of a header line (column and quantity numbers are small); the line is refused when
// it holds none.
int headerInteger(std::string_view field, const std::string& file, int line, const std::string& key) {
  const std::optional<double> value = detail::parseNumber(field);
  if (!value || !(std::fabs(*value) <= 1e6) || *value != std::trunc(*value)) {
    fail(file, line, "#" + key + " needs a whole number where it holds \"" + std::string(field) + "\"");
  }
  return static_cast<int>(*value);
}

GefHeader readHeader(const std::vector<std::string_view>& lines, const std::string& file) {
  GefHeader header;
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const std::string_view text = trim(lines[i]);
    if (text.empty()) continue;
    if (text.front() != '#') {
      if (first) fail(file, line, "not a GEF file: it does not open with #GEFID");
      continue;
    }
    const std::size_t eq = text.find('=');
    const std::string key = detail::lower(trim(text.substr(1, eq == std::string_view::npos ? eq : eq - 1)));
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
    if (first && key != "gefid") fail(file, line, "not a GEF file: it does not open with #GEFID");
    first = false;
    if (key == "eoh") {
      header.end = static_cast<int>(i) + 1;
      return header;
    }
    const std::vector<std::string_view> fields = detail::splitAt(value, ',');
    if (key == "columninfo") {
      if (fields.size() < 4) fail(file, line, "#COLUMNINFO needs four values: column, unit, name and quantity");
      GefColumn column;
      column.number = headerInteger(fields[0], file, line, "COLUMNINFO");
      column.unit = std::string(fields[1]);
      column.name = std::string(fields[2]);
      column.line = line;
      if (column.number < 1) fail(file, line, "#COLUMNINFO names column " + std::to_string(column.number));
      header.byQuantity[headerInteger(fields[3], file, line, "COLUMNINFO")] = column;
    } else if (key == "columnvoid") {
      if (fields.size() < 2) fail(file, line, "#COLUMNVOID needs two values: column and void value");
      const std::optional<double> voidValue = detail::parseNumber(fields[1]);
      if (!voidValue) fail(file, line, "#COLUMNVOID holds \"" + std::string(fields[1]) + "\" where a number belongs");
      header.voids[headerInteger(fields[0], file, line, "COLUMNVOID")] = *voidValue;
    } else if (key == "columnseparator" || key == "recordseparator") {
      // A blank separator is written as a blank after "=", which the trimmed value no longer holds.
      const std::string_view mark = trim(value);
      const char c = mark.empty() ? ' ' : mark.front();
      (key == "columnseparator" ? header.columnSeparator : header.recordSeparator) = c;
    } else if (key == "measurementvar" && fields.size() >= 2) {
      if (headerInteger(fields[0], file, line, "MEASUREMENTVAR") == kNetAreaQuotient) {
        if (const std::optional<double> a = detail::parseNumber(fields[1]); a && *a >= 0 && *a <= 1)
          header.areaRatio = *a;
      }
    }
  }
  fail(file, static_cast<int>(lines.size()), "the header ends without its #EOH= line");
}

struct Taken {
  const char* quantity;
  const GefColumn* column;
  double size;  // m or kPa per unit of the column
  std::vector<double>* values;
};

}  // namespace

FieldCpt readGef(std::string_view text, const std::string& file) {
  const std::vector<std::string_view> lines = detail::splitLines(text);
  GefHeader header = readHeader(lines, file);
  for (auto& [quantity, column] : header.byQuantity) {
    if (const auto v = header.voids.find(column.number); v != header.voids.end()) column.voidValue = v->second;
  }
  const auto column = [&header](int quantity) -> const GefColumn* {
    const auto found = header.byQuantity.find(quantity);
    return found == header.byQuantity.end() ? nullptr : &found->second;
  };
  FieldCpt record;
  record.format = FieldFormat::Gef;
  record.tests = {std::string()};
  record.areaRatio = header.areaRatio;

  // The corrected depth (along the vertical, with the cone's inclination) where the file gives it.
  const GefColumn* depth = column(kCorrectedDepth) ? column(kCorrectedDepth) : column(kPenetrationLength);
  if (!depth) {
    fail(file, header.end, "no #COLUMNINFO of quantity 1 (penetration length) or 11 (corrected depth)");
  }
  if (!column(kConeResistance)) fail(file, header.end, "no #COLUMNINFO of quantity 2 (cone resistance)");
  std::vector<Taken> taken;
  const auto take = [&](const char* quantity, const GefColumn* c, bool stress, std::vector<double>& values) {
    if (!c) return;
    const std::optional<double> size = stress ? detail::kilopascalsPer(c->unit) : detail::metresPer(c->unit);
    if (!size) {
      fail(file, c->line,
           "the unit \"" + c->unit + "\" of column " + std::to_string(c->number) + " (" + c->name + ") is not a " +
               (stress ? "stress" : "length") + " unit known here");
    }
    taken.push_back({quantity, c, *size, &values});
    record.columns.push_back({quantity, c->name, c->unit, c->number});
  };
  take("depth", depth, false, record.depth);
  take("qc", column(kConeResistance), true, record.qc);
  take("fs", column(kSleeveFriction), true, record.fs);
  take("u2", column(kPoreWaterPressureU2), true, record.u2);
  take("qt", column(kCorrectedConeResistance), true, record.qt);

  std::vector<int> pointLines;
  for (std::size_t i = static_cast<std::size_t>(header.end); i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    std::vector<std::string_view> records = {lines[i]};
    if (header.recordSeparator && *header.recordSeparator != ' ')
      records = detail::splitAt(lines[i], *header.recordSeparator);
    for (const std::string_view row : records) {
      if (trim(row).empty()) continue;
      const bool blanks = !header.columnSeparator || *header.columnSeparator == ' ';
      std::vector<std::string_view> fields =
          blanks ? detail::splitBlanks(row) : detail::splitAt(row, *header.columnSeparator);
      // A separator after the last value leaves an empty field behind it.
      if (!blanks && !fields.empty() && fields.back().empty()) fields.pop_back();
      std::array<double, 5> values{};
      bool dropped = false;
      for (std::size_t k = 0; k < taken.size(); ++k) {
        const Taken& t = taken[k];
        if (static_cast<std::size_t>(t.column->number) > fields.size()) {
          fail(file, line,
               "the record ends before column " + std::to_string(t.column->number) + " (" + t.column->name + ")");
        }
        const std::string_view field = fields[t.column->number - 1];
        const std::optional<double> value = detail::parseNumber(field);
        if (!value) {
          fail(file, line,
               "column " + std::to_string(t.column->number) + " (" + t.column->name + ") holds \"" +
                   std::string(field) + "\" where a number belongs");
        }
        // A void value marks a value the cone did not measure: without a depth or qc the point is no
        // point at all; a missing fs, u2 or qt leaves a gap.
        if (t.column->voidValue && *value == *t.column->voidValue) {
          if (k < 2) dropped = true;
          values[k] = kNoValue;
        } else {
          values[k] = *value * t.size;
        }
      }
      if (dropped) continue;
      for (std::size_t k = 0; k < taken.size(); ++k) taken[k].values->push_back(values[k]);
      pointLines.push_back(line);
    }
  }
  detail::checkRecord(record, pointLines, file, static_cast<int>(lines.size()));
  return record;
}

}  // namespace torva::cpt
