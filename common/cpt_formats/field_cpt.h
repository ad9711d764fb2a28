// A cone penetration test as the field delivers it: GEF 1.1 CPT reports, AGS 4 files (groups SCPG and
// SCPT) and delimited text with a header row. Each reader gives the same record, in one unit system:
// depth in m down from the ground surface, cone resistance qc, sleeve friction fs, pore pressure u2
// behind the cone and corrected cone resistance qt in kPa (kN/m²).
//
// Plain C++ without Qt: the desktop program, torva-run and the Python module read with it alike.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project_format/format_limits.h"

namespace torva::cpt {

// A record holds at most as many points as the analysis takes from the CPT data file.
inline constexpr int kMaxFieldPoints = project_format::kMaxCptPoints;

// The largest field file read, in bytes. An AGS 4 file carries the site's other groups (boreholes,
// samples, laboratory tests) beside its cone tests, so the bound is generous: about 40 lines of 160
// characters for each of the points a record may hold.
inline constexpr std::size_t kMaxFieldFileBytes = std::size_t{40} * 160 * kMaxFieldPoints;

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

enum class FieldFormat { Gef, Ags4, Delimited };

// One column the reader took, as the file names it: what it carries ("depth", "qc", "fs", "u2",
// "qt"), the file's name for it, the file's unit and its place in the row (from 1).
struct FoundColumn {
  std::string quantity;
  std::string name;
  std::string unit;
  int column = 0;
};

struct FieldCpt {
  FieldFormat format = FieldFormat::Delimited;
  std::string source;              // the file read (set by readFieldCpt)
  std::string test;                // the test read (AGS 4: "LOCA_ID/SCPG_TESN"); empty when a file holds one
  std::vector<std::string> tests;  // every test of the file, in file order
  std::vector<FoundColumn> columns;
  // One value a point, in file order, with depths increasing. fs, u2 and qt are empty when the file
  // has no such column, and hold kNoValue where the file leaves a point's value out (void or empty).
  std::vector<double> depth;    // m
  std::vector<double> qc;       // kPa
  std::vector<double> fs;       // kPa
  std::vector<double> u2;       // kPa
  std::vector<double> qt;       // kPa, as the file gives it
  double areaRatio = kNoValue;  // net area ratio a of the cone, when the file gives it

  int size() const { return static_cast<int>(depth.size()); }
};

// Why a file cannot be read: the message names the file, the line and what is missing or wrong.
class FieldCptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a delimited text file is read where its header does not say it: the columns (from 1, 0 to find
// them by name), the units of depth and of the stresses where the header gives none, and the decimal
// mark (Auto takes a comma for the mark when the columns are separated otherwise and no number holds a
// point).
enum class DecimalMark { Auto, Point, Comma };
struct DelimitedChoice {
  int depthColumn = 0;
  int qcColumn = 0;
  int fsColumn = 0;
  int u2Column = 0;
  int qtColumn = 0;
  std::string depthUnit;   // "m", "cm", "ft", ...
  std::string stressUnit;  // "MPa", "kPa", "tsf", ...
  DecimalMark decimalMark = DecimalMark::Auto;
};

// Readers of the text of one file; `file` names it in messages. `test` picks one test of an AGS 4
// file ("LOCA_ID/SCPG_TESN", or LOCA_ID alone when the location has one test); empty takes the only
// test and refuses a file of several, naming them. Each throws FieldCptError.
FieldCpt readGef(std::string_view text, const std::string& file);
FieldCpt readAgs4(std::string_view text, const std::string& file, const std::string& test = {});
FieldCpt readDelimited(std::string_view text, const std::string& file, const DelimitedChoice& choice = {});

// The format of a file's text: GEF when it opens with "#GEFID", AGS 4 when its first line is a
// "GROUP" row, delimited text otherwise.
FieldFormat detectFormat(std::string_view text);

// The tests of an AGS 4 file's text, in file order (one empty name for the other formats).
std::vector<std::string> fieldTests(std::string_view text, const std::string& file);

// Reads the file at `path` in the format its text shows. Throws FieldCptError, also for a file that
// cannot be opened or is larger than kMaxFieldFileBytes.
FieldCpt readFieldCpt(const std::filesystem::path& path, const std::string& test = {},
                      const DelimitedChoice& choice = {});
std::string readFieldFile(const std::filesystem::path& path);

// qt = qc + (1 − a)·u2 (Lunne, Robertson and Powell 1997, Cone Penetration Testing in Geotechnical
// Practice, eq. 2.1), a the cone's net area ratio: the file's own qt where it gives one, else from qc
// and u2 when the file gives u2 and a; a point without u2 takes u2 = 0. Empty when neither is known.
std::vector<double> correctedConeResistance(const FieldCpt& record);

const char* formatName(FieldFormat format);

}  // namespace torva::cpt
