// AGS 4 files: rows of quoted, comma-separated fields, the first naming the row's kind (GROUP,
// HEADING, UNIT, TYPE, DATA). A cone test is a row of group SCPG (its location, test number and cone
// area ratio) and the rows of group SCPT that share its LOCA_ID and SCPG_TESN, one a depth. Every other
// group is passed over.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "field_text.h"

namespace torva::cpt {

namespace {

using detail::fail;

// The fields of one row. A field is written in double quotes, a quote inside it doubled; a comma inside
// the quotes belongs to the field. An unquoted field runs to the next comma.
std::vector<std::string> agsFields(std::string_view row, const std::string& file, int line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    std::string field;
    while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
    if (i < row.size() && row[i] == '"') {
      ++i;
      while (true) {
        if (i >= row.size()) fail(file, line, "a quoted field is not closed");
        if (row[i] == '"') {
          if (i + 1 < row.size() && row[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += row[i++];
      }
      while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
      if (i < row.size() && row[i] != ',') fail(file, line, "text follows the closing quote of a field");
    } else {
      const std::size_t end = std::min(row.find(',', i), row.size());
      field = std::string(detail::trim(row.substr(i, end - i)));
      i = end;
    }
    fields.push_back(std::move(field));
    if (i >= row.size()) return fields;
    ++i;  // the comma
  }
}

struct AgsRow {
  int line = 0;
  std::vector<std::string> fields;
};

// The group of the file the readers need: its headings, units and data rows.
struct AgsGroup {
  int line = 0;  // of its GROUP row
  std::vector<std::string> headings;
  std::vector<std::string> units;
  std::vector<AgsRow> rows;

  // The place of a heading in every row, or none.
  std::optional<std::size_t> index(std::string_view heading) const {
    const auto found = std::find(headings.begin(), headings.end(), heading);
    if (found == headings.end()) return std::nullopt;
    return static_cast<std::size_t>(found - headings.begin());
  }
};

struct AgsFile {
  AgsGroup scpg;
  AgsGroup scpt;
  int lines = 0;
};

AgsFile parse(std::string_view text, const std::string& file) {
  AgsFile ags;
  const std::vector<std::string_view> lines = detail::splitLines(text);
  ags.lines = static_cast<int>(lines.size());
  AgsGroup* group = nullptr;
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    if (detail::trim(lines[i]).empty()) continue;
    std::vector<std::string> fields = agsFields(lines[i], file, line);
    const std::string& kind = fields[0];
    if (first && kind != "GROUP") fail(file, line, "not an AGS 4 file: its first row is no GROUP row");
    first = false;
    if (kind == "GROUP") {
      const std::string name = fields.size() > 1 ? fields[1] : std::string();
      group = name == "SCPG" ? &ags.scpg : name == "SCPT" ? &ags.scpt : nullptr;
      if (group) {
        if (group->line != 0) fail(file, line, "the group " + name + " appears a second time");
        group->line = line;
      }
    } else if (kind == "HEADING" || kind == "UNIT" || kind == "DATA") {
      if (!group) continue;
      if (kind != "HEADING" && group->headings.empty())
        fail(file, line, "a " + kind + " row comes before the HEADING row");
      if (kind != "HEADING" && fields.size() != group->headings.size()) {
        fail(file, line,
             "the row holds " + std::to_string(fields.size()) + " fields where the HEADING row holds " +
                 std::to_string(group->headings.size()));
      }
      if (kind == "HEADING") group->headings = std::move(fields);
      if (kind == "UNIT") group->units = std::move(fields);
      if (kind == "DATA") group->rows.push_back({line, std::move(fields)});
    } else if (kind != "TYPE") {
      fail(file, line, "the row kind \"" + kind + "\" is none of GROUP, HEADING, UNIT, TYPE and DATA");
    }
  }
  if (first) fail(file, 1, "not an AGS 4 file: it holds no rows");
  if (ags.scpt.rows.empty()) fail(file, ags.lines, "no cone test: the file has no SCPT group with DATA rows");
  return ags;
}

std::size_t needIndex(const AgsGroup& group, const char* heading, const std::string& file) {
  const std::optional<std::size_t> index = group.index(heading);
  if (!index) fail(file, group.line, "the group has no heading " + std::string(heading));
  return *index;
}

// "LOCA_ID/SCPG_TESN" of a row.
std::string testOf(const AgsGroup& group, const AgsRow& row, const std::string& file) {
  return row.fields[needIndex(group, "LOCA_ID", file)] + "/" + row.fields[needIndex(group, "SCPG_TESN", file)];
}

std::vector<std::string> testsOf(const AgsFile& ags, const std::string& file) {
  std::vector<std::string> tests;
  for (const AgsRow& row : ags.scpt.rows) {
    const std::string test = testOf(ags.scpt, row, file);
    if (std::find(tests.begin(), tests.end(), test) == tests.end()) tests.push_back(test);
  }
  return tests;
}

std::string listed(const std::vector<std::string>& tests) {
  std::string text;
  for (const std::string& test : tests) text += (text.empty() ? "" : ", ") + test;
  return text;
}

// The test `wanted` names: a whole "LOCA_ID/SCPG_TESN", or a LOCA_ID with one test; the only test
// when `wanted` is empty.
std::string pickTest(const AgsFile& ags, const std::vector<std::string>& tests, const std::string& wanted,
                     const std::string& file) {
  if (wanted.empty()) {
    if (tests.size() == 1) return tests.front();
    fail(file, ags.scpt.line,
         "the file holds " + std::to_string(tests.size()) + " cone tests (" + listed(tests) + "); choose one");
  }
  if (std::find(tests.begin(), tests.end(), wanted) != tests.end()) return wanted;
  std::vector<std::string> atLocation;
  for (const std::string& test : tests)
    if (test.starts_with(wanted + "/")) atLocation.push_back(test);
  if (atLocation.size() == 1) return atLocation.front();
  fail(file, ags.scpt.line, "no cone test \"" + wanted + "\" alone; the file holds " + listed(tests));
}

}  // namespace

std::vector<std::string> fieldTests(std::string_view text, const std::string& file) {
  if (detectFormat(text) != FieldFormat::Ags4) return {std::string()};
  return testsOf(parse(text, file), file);
}

FieldCpt readAgs4(std::string_view text, const std::string& file, const std::string& test) {
  const AgsFile ags = parse(text, file);
  FieldCpt record;
  record.format = FieldFormat::Ags4;
  record.tests = testsOf(ags, file);
  record.test = pickTest(ags, record.tests, test, file);

  // The cone's area ratio from the test's SCPG row.
  if (const std::optional<std::size_t> car = ags.scpg.index("SCPG_CAR")) {
    for (const AgsRow& row : ags.scpg.rows) {
      if (testOf(ags.scpg, row, file) != record.test) continue;
      const std::optional<double> a = detail::parseNumber(row.fields[*car]);
      if (a && *a >= 0 && *a <= 1) record.areaRatio = *a;
    }
  }

  struct Taken {
    const char* quantity;
    const char* heading;
    std::size_t index;
    double size;
    std::vector<double>* values;
  };
  std::vector<Taken> taken;
  const AgsGroup& scpt = ags.scpt;
  const auto take = [&](const char* quantity, const char* heading, bool stress, std::vector<double>& values) {
    const std::optional<std::size_t> index = scpt.index(heading);
    if (!index) return false;
    if (scpt.units.empty()) fail(file, scpt.line, "the SCPT group has no UNIT row");
    const std::string& unit = scpt.units[*index];
    const std::optional<double> size = stress ? detail::kilopascalsPer(unit) : detail::metresPer(unit);
    if (!size) {
      fail(file, scpt.line,
           "the unit \"" + unit + "\" of " + heading + " is not a " + (stress ? "stress" : "length") +
               " unit known here");
    }
    taken.push_back({quantity, heading, *index, *size, &values});
    record.columns.push_back({quantity, heading, unit, static_cast<int>(*index)});
    return true;
  };
  if (!take("depth", "SCPT_DPTH", false, record.depth))
    fail(file, scpt.line, "the SCPT group has no heading SCPT_DPTH");
  if (!take("qc", "SCPT_RES", true, record.qc)) fail(file, scpt.line, "the SCPT group has no heading SCPT_RES");
  take("fs", "SCPT_FRES", true, record.fs);
  take("u2", "SCPT_PWP2", true, record.u2);
  take("qt", "SCPT_QT", true, record.qt);

  std::vector<int> pointLines;
  for (const AgsRow& row : scpt.rows) {
    if (testOf(scpt, row, file) != record.test) continue;
    std::vector<double> values;
    for (const Taken& t : taken) {
      const std::string& field = row.fields[t.index];
      if (field.empty()) {
        values.push_back(kNoValue);
        continue;
      }
      const std::optional<double> value = detail::parseNumber(field);
      if (!value) fail(file, row.line, t.heading + std::string(" holds \"") + field + "\" where a number belongs");
      values.push_back(*value * t.size);
    }
    // A row without a depth or a cone resistance is no point of the record.
    if (std::isnan(values[0]) || std::isnan(values[1])) continue;
    for (std::size_t k = 0; k < taken.size(); ++k) taken[k].values->push_back(values[k]);
    pointLines.push_back(row.line);
  }
  detail::checkRecord(record, pointLines, file, ags.lines);
  return record;
}

}  // namespace torva::cpt
