/*
 * Loads a field CPT file from disk and turns it into one FieldCpt. readFieldFile reads the bytes,
 * bounded by kMaxFieldFileBytes, and strips a UTF-8 byte order mark. detectFormat then judges the
 * text by its first non-blank line, and readFieldCpt hands it to the GEF, AGS 4 or delimited
 * reader before stamping the record's source. correctedConeResistance derives qt from a finished
 * record, and formatName gives each format's display name.
 */
#include "field_cpt.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "field_text.h"

namespace torva::cpt {

FieldFormat detectFormat(std::string_view text) {
  // A byte order mark before the first row is no part of it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Only the first 4096 bytes are split, so a large file without line breaks costs little here; a
  // text of blank lines only, such as "\n\n", falls through to delimited.
  const std::vector<std::string_view> lines = detail::splitLines(text.substr(0, 4096));
  for (const std::string_view line : lines) {
    const std::string_view row = detail::trim(line);
    if (row.empty()) continue;
    // Lower-casing the first 8 characters of the trimmed row matches "#GEFID" in any letter case
    // and after leading blanks, as in "  #GEFID = 1,1,0".
    const std::string head = detail::lower(row.substr(0, 8));
    if (head.starts_with("#gefid")) return FieldFormat::Gef;
    // "GROUP," needs its comma, so a header such as "GROUPS;qc" stays delimited text; the AGS 4
    // match is case-sensitive.
    if (row.starts_with("\"GROUP\"") || row.starts_with("GROUP,")) return FieldFormat::Ags4;
    return FieldFormat::Delimited;
  }
  return FieldFormat::Delimited;
}

std::string readFieldFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw FieldCptError(name + ": a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FieldCptError(name + ": the file cannot be opened");
  std::string text;
  char buffer[65536];
  // The last partial chunk makes read() return false but leaves gcount() above zero, so it is
  // still appended; the size is checked after each chunk, so at most one chunk past the bound is
  // held before the refusal.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFieldFileBytes) {
      throw FieldCptError(name + ": larger than the " + std::to_string(kMaxFieldFileBytes) +
                          " bytes a cone penetration record is read to");
    }
  }
  // Only bad() marks a failed read; hitting end of file also sets fail(), which is expected here.
  if (in.bad()) throw FieldCptError(name + ": the file cannot be read");
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

FieldCpt readFieldCpt(const std::filesystem::path& path, const std::string& test, const DelimitedChoice& choice) {
  const std::string text = readFieldFile(path);
  const std::string file = path.string();
  FieldCpt record;
  switch (detectFormat(text)) {
    case FieldFormat::Gef:
      record = readGef(text, file);
      break;
    case FieldFormat::Ags4:
      record = readAgs4(text, file, test);
      break;
    case FieldFormat::Delimited:
      record = readDelimited(text, file, choice);
      break;
  }
  // Set after the reader returns, so whichever reader ran, source always holds the path string.
  record.source = file;
  return record;
}

std::vector<double> correctedConeResistance(const FieldCpt& record) {
  // The file's own qt wins even when u2 and the area ratio are both known.
  if (!record.qt.empty()) return record.qt;
  if (record.u2.empty() || std::isnan(record.areaRatio)) return {};
  std::vector<double> qt(record.qc.size());
  for (std::size_t i = 0; i < qt.size(); ++i) {
    // A point with u2 = 100 kPa, qc = 2000 kPa and a = 0.8 gives qt = 2000 + 0.2 × 100 = 2020 kPa;
    // a point whose u2 is kNoValue keeps qt = qc.
    const double u2 = std::isnan(record.u2[i]) ? 0.0 : record.u2[i];
    qt[i] = record.qc[i] + (1 - record.areaRatio) * u2;
  }
  return qt;
}

const char* formatName(FieldFormat format) {
  switch (format) {
    case FieldFormat::Gef:
      return "GEF";
    case FieldFormat::Ags4:
      return "AGS 4";
    case FieldFormat::Delimited:
      // Delimited breaks to the shared return, so any value outside the three cases also reads as
      // "delimited text".
      break;
  }
  return "delimited text";
}

}  // namespace torva::cpt
