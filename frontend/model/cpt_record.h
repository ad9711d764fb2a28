// The user's cone penetration record: a text file of field data (header lines, then one line per depth
// with the depth, the cone resistance qc and perhaps more columns such as sleeve friction and pore
// pressure), read into the project's CPT point list, and the three profiles shown from it: qc, the
// converted SPT blow count and the converted undrained shear strength.
//
// A record is in one unit system, English or S.I., which the CPT data window names and the project keeps
// with the record: its depths are in ft | m, and its stresses, once the factor Ua is applied, in ksf |
// kPa. The project's CPT point list, like the CPT data file the analysis reads, holds depths and qc in
// the project's units, qc in lb/ft² | kPa, so an English record is multiplied by 1000 on its way into
// the list, and a record of the other unit system is converted as a unit switch converts the list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "project_format/format_limits.h"
#include "model/program_data.h"
#include "model/result_plots.h"

namespace torva::frontend {

// Bounds of the reading settings, as the CPT data window offers them. A record holds at most as many
// points as the analysis takes from the CPT data file.
inline constexpr int kMinCptDataLines = 2;
inline constexpr int kMaxCptDataLines = project_format::kMaxCptPoints;
inline constexpr int kMaxCptHeaderLines = 50;
inline constexpr int kMinCptColumns = 2;
inline constexpr int kMaxCptColumns = 20;
inline constexpr long double kMaxCptStressFactor = 1e100L;

// The largest record file read, in bytes: every header and data line with every column, at 32
// characters a value, and a sixteen-fold margin (about 103 MB).
inline constexpr std::size_t kMaxCptRecordBytes =
    std::size_t{16} * 32 * kMaxCptColumns * (kMaxCptHeaderLines + kMaxCptDataLines);

// Depths and stresses of a record beyond this magnitude are refused: the CPT data file holds double
// values, and qc goes into it multiplied by 1000 in English units.
inline constexpr long double kMaxCptRecordValue = 1e300L;

// How a record is read: skip HeaderLines lines (none when 0 or less), then read DataLines lines of
// Columns numbers each: the depth (ft | m), the cone resistance in the file's own stress unit (times Ua
// it is in ksf | kPa), then columns that are read and left unused.
struct TCptRecordLayout {
  int DataLines = kMinCptDataLines;
  int HeaderLines = 0;
  int Columns = kMinCptColumns;
  long double Ua = 1;
};

// One data line of a record as read: depth (ft | m) and qc times Ua (ksf | kPa), kept in the reader's
// precision until they become points of the project's CPT point list.
struct TCptRecordPoint {
  long double Depth = 0;
  long double Qc = 0;
  friend bool operator==(const TCptRecordPoint&, const TCptRecordPoint&) = default;
};

// The points of a record, or why reading stopped. A record that could not be read completely gives no
// points at all: half a record must never reach a run.
struct TCptRecordRead {
  bool Ok = false;
  // Depth (ft | m) and qc times Ua (ksf | kPa), in the file's order.
  std::vector<TCptRecordPoint> Points;
  // Why reading stopped: the file, then the line (and item) and what was wrong there.
  std::string Message;
};

// Reads a record. Refused: a layout beyond the bounds above, a file that cannot be read, a word that is
// not a number, a data line with fewer words than Columns, a depth that does not increase from one data
// line to the next, a value beyond kMaxCptRecordValue, and a file that ends before DataLines data lines.
TCptRecordRead ReadCptRecord(const std::filesystem::path& file, const TCptRecordLayout& layout);

// The CPT point list of a record in unit system `recordUnits` for a project in
// unit system `units`: qc in ksf becomes lb/ft² (times 1000), qc in kPa stays as it is; a record of the
// other unit system is then converted by ConvertCptPoints, so that reading it after a unit switch gives
// exactly the points the switch gave.
std::vector<TCptPoint> CptPointsOfRecord(const std::vector<TCptRecordPoint>& record, UnitSystem recordUnits,
                                         UnitSystem units);

// The profiles a record is shown as.
enum class TCptView { Qc, Spt, Su };

// The profile of a CPT point list of a project in unit system `units` (depth ft | m, qc lb/ft² | kPa)
// in one view, as a plot of one curve (x the profile value, y the depth) with the view's window
// caption, axis captions and curve name:
//   Qc   "CPT Profile"                   x qc (ksf | kPa)
//   Spt  "Converted SPT from CPT Data"   x N = qc / 280 kPa (qc in ksf times 47.875 / 280)
//   Su   "Converted Undrained Shear Strength Su from CPT Data"   x Su = qc / 15 (ksf | kPa)
TResultPlot CptProfilePlot(const std::vector<TCptPoint>& points, TCptView view, UnitSystem units);

}  // namespace torva::frontend
