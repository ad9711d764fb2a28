// Delimited text: a header row naming the columns (with their units in brackets, "qc (MPa)", or in a
// row of units under it), then one point a row. Columns are separated by a tab, a semicolon, a comma
// or blanks; the decimal mark is a point or, where the columns are not separated by commas, a comma.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "field_text.h"

namespace torva::cpt {

namespace {

using detail::fail;
using detail::trim;

constexpr char kBlanks = ' ';

std::vector<std::string_view> fieldsOf(std::string_view row, char separator) {
  if (separator == kBlanks) return detail::splitBlanks(row);
  std::vector<std::string_view> fields = detail::splitAt(row, separator);
  // A separator after the last value leaves an empty field behind it.
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

// A row of numbers: at least two fields, each a number or empty.
bool numbers(const std::vector<std::string_view>& fields, char mark) {
  if (fields.size() < 2) return false;
  bool any = false;
  for (const std::string_view field : fields) {
    if (field.empty()) continue;
    if (!detail::parseNumber(field, mark)) return false;
    any = true;
  }
  return any;
}

// The separator of the columns, told by the last row of the file, a row of numbers: a tab, then a
// semicolon, then a comma where every field between commas is a number written with a point; blanks
// otherwise (also "1,5 2,3", numbers with a decimal comma).
char separatorOf(std::string_view row) {
  if (row.find('\t') != std::string_view::npos) return '\t';
  if (row.find(';') != std::string_view::npos) return ';';
  if (row.find(',') != std::string_view::npos && numbers(fieldsOf(row, ','), '.')) return ',';
  return kBlanks;
}

// A header field split into its name and unit: "qc (MPa)", "qc [MPa]" and "qc_MPa" name qc in MPa.
struct Heading {
  std::string name;  // lower case
  std::string unit;
};

Heading headingOf(std::string_view field) {
  const std::size_t open = field.find_first_of("([");
  if (open != std::string_view::npos) {
    const std::size_t close = field.find_first_of(")]", open);
    const std::string_view unit = field.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    return {detail::lower(trim(field.substr(0, open))), std::string(trim(unit))};
  }
  const std::size_t underscore = field.rfind('_');
  if (underscore != std::string_view::npos) {
    const std::string_view unit = field.substr(underscore + 1);
    if (detail::metresPer(unit) || detail::kilopascalsPer(unit))
      return {detail::lower(trim(field.substr(0, underscore))), std::string(unit)};
  }
  return {detail::lower(trim(field)), {}};
}

// Header fields; with blanks between columns a unit in brackets written apart ("qc (MPa)") stays with
// its name.
std::vector<std::string> headerFields(std::string_view row, char separator) {
  std::vector<std::string> fields;
  for (const std::string_view field : fieldsOf(row, separator)) {
    if (separator == kBlanks && !fields.empty() && (field.front() == '(' || field.front() == '[')) {
      fields.back() += " " + std::string(field);
    } else {
      fields.emplace_back(field);
    }
  }
  return fields;
}

// Names of each quantity as headers write them, matched whole; a name holding "ratio" is a friction
// ratio and never fs.
struct Names {
  const char* quantity;
  std::array<const char*, 8> names;
};
// clang-format off
constexpr std::array<Names, 5> kNames = {{
    {"depth", {"depth", "z", "penetration", "penetration length", "corrected depth", "depth below seabed", "d", "pen"}},
    {"qc",    {"qc", "q_c", "cone resistance", "tip resistance", "cone tip resistance", "q c", "qc measured", ""}},
    {"fs",    {"fs", "f_s", "sleeve friction", "local friction", "sleeve resistance", "f s", "friction", ""}},
    {"u2",    {"u2", "u_2", "pore pressure", "pore pressure u2", "pwp", "pwp2", "u", ""}},
    {"qt",    {"qt", "q_t", "corrected cone resistance", "total cone resistance", "q t", "", "", ""}},
}};
// clang-format on

bool isUnitRow(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
    const std::string_view bare = trim(std::string_view(f).substr(f.starts_with("(") || f.starts_with("[") ? 1 : 0));
    const std::string_view unit = bare.substr(0, bare.find_first_of(")]"));
    return unit.empty() || unit == "-" || detail::metresPer(unit) || detail::kilopascalsPer(unit);
  });
}

}  // namespace

FieldCpt readDelimited(std::string_view text, const std::string& file, const DelimitedChoice& choice) {
  const std::vector<std::string_view> lines = detail::splitLines(text);
  std::size_t last = lines.size();
  while (last > 0 && trim(lines[last - 1]).empty()) --last;
  if (last == 0) fail(file, 1, "the file is empty");
  const char separator = separatorOf(lines[last - 1]);

  // The decimal mark: a comma where the columns are not separated by commas and a number holds one.
  char mark = choice.decimalMark == DecimalMark::Comma ? ',' : '.';
  if (choice.decimalMark == DecimalMark::Auto && separator != ',') {
    for (const std::string_view field : fieldsOf(lines[last - 1], separator))
      if (field.find(',') != std::string_view::npos) mark = ',';
  }
  if (mark == ',' && separator == ',')
    fail(file, 1, "a decimal comma cannot be read where commas separate the columns");

  // The first row of numbers; the rows above it hold the header (and perhaps a row of units).
  std::size_t first = 0;
  while (first < last && !numbers(fieldsOf(lines[first], separator), mark)) ++first;
  if (first == last) fail(file, static_cast<int>(last), "no row of numbers was found");
  std::vector<std::vector<std::string>> above;
  std::vector<int> aboveLines;
  for (std::size_t i = 0; i < first; ++i) {
    if (trim(lines[i]).empty()) continue;
    above.push_back(headerFields(lines[i], separator));
    aboveLines.push_back(static_cast<int>(i) + 1);
  }
  std::vector<std::string> units;
  if (above.size() >= 2 && isUnitRow(above.back())) {
    units = above.back();
    above.pop_back();
    aboveLines.pop_back();
  }
  const std::vector<std::string> header = above.empty() ? std::vector<std::string>() : above.back();
  const int headerLine = aboveLines.empty() ? static_cast<int>(first) + 1 : aboveLines.back();

  FieldCpt record;
  record.format = FieldFormat::Delimited;
  record.tests = {std::string()};
  struct Taken {
    std::size_t index;
    double size;
    std::vector<double>* values;
  };
  std::vector<Taken> taken;
  const std::array<int, 5> chosen = {choice.depthColumn, choice.qcColumn, choice.fsColumn, choice.u2Column,
                                     choice.qtColumn};
  const std::array<std::vector<double>*, 5> targets = {&record.depth, &record.qc, &record.fs, &record.u2, &record.qt};
  const std::size_t width = std::max(header.size(), fieldsOf(lines[first], separator).size());
  for (std::size_t q = 0; q < kNames.size(); ++q) {
    std::optional<std::size_t> index;
    if (chosen[q] > 0) {
      index = static_cast<std::size_t>(chosen[q] - 1);
      if (*index >= width) {
        fail(file, headerLine,
             "column " + std::to_string(chosen[q]) + " was chosen for " + kNames[q].quantity + ", but the rows hold " +
                 std::to_string(width) + " columns");
      }
    } else {
      for (std::size_t c = 0; c < header.size() && !index; ++c) {
        const std::string name = headingOf(header[c]).name;
        for (const char* known : kNames[q].names)
          if (*known != '\0' && name == known) index = c;
      }
    }
    if (!index) {
      if (q < 2) {
        fail(file, headerLine,
             std::string("no column of ") + (q == 0 ? "depth" : "cone resistance qc") +
                 " was found by name in the header row; choose it");
      }
      continue;
    }
    const bool stress = q > 0;
    const Heading heading = *index < header.size() ? headingOf(header[*index]) : Heading{};
    std::string unit = heading.unit;
    if (unit.empty() && *index < units.size()) {
      const std::string_view u = trim(units[*index]);
      unit = std::string(u.substr(u.starts_with("(") || u.starts_with("[") ? 1 : 0));
      unit = unit.substr(0, unit.find_first_of(")]"));
    }
    if (unit.empty()) unit = stress ? choice.stressUnit : choice.depthUnit;
    if (unit.empty()) {
      fail(file, headerLine,
           std::string("the header row gives no unit of ") + kNames[q].quantity + " (column " +
               std::to_string(*index + 1) + "); choose the " + (stress ? "stress" : "depth") + " unit");
    }
    const std::optional<double> size = stress ? detail::kilopascalsPer(unit) : detail::metresPer(unit);
    if (!size) {
      fail(file, headerLine,
           "the unit \"" + unit + "\" of " + kNames[q].quantity + " is not a " + (stress ? "stress" : "length") +
               " unit known here");
    }
    taken.push_back({*index, *size, targets[q]});
    const std::string name = *index < header.size() ? header[*index] : std::string();
    record.columns.push_back({kNames[q].quantity, name, unit, static_cast<int>(*index) + 1});
  }

  std::vector<int> pointLines;
  for (std::size_t i = first; i < last; ++i) {
    const int line = static_cast<int>(i) + 1;
    if (trim(lines[i]).empty()) continue;
    const std::vector<std::string_view> fields = fieldsOf(lines[i], separator);
    std::array<double, 5> values{};
    for (std::size_t k = 0; k < taken.size(); ++k) {
      const std::string_view field = taken[k].index < fields.size() ? fields[taken[k].index] : std::string_view();
      if (field.empty()) {
        values[k] = kNoValue;
        continue;
      }
      const std::optional<double> value = detail::parseNumber(field, mark);
      if (!value) {
        fail(file, line,
             "column " + std::to_string(taken[k].index + 1) + " holds \"" + std::string(field) +
                 "\" where a number belongs");
      }
      values[k] = *value * taken[k].size;
    }
    // A row without a depth or a cone resistance is no point of the record.
    if (std::isnan(values[0]) || std::isnan(values[1])) continue;
    for (std::size_t k = 0; k < taken.size(); ++k) taken[k].values->push_back(values[k]);
    pointLines.push_back(line);
  }
  detail::checkRecord(record, pointLines, file, static_cast<int>(last));
  return record;
}

}  // namespace torva::cpt
