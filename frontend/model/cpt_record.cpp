// Reading the user's cone penetration record and the profiles shown from it.
#include "model/cpt_record.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "controls/number_text.h"
#include "controls/word_reader.h"

namespace torva::frontend {

namespace {

std::string I(long long value) { return formatInteger(value); }
std::string G(long double value) { return formatG(value, 10); }

// A layout that the window's bounds would not let through; empty when the layout is one to read with.
std::string LayoutFault(const TCptRecordLayout& layout) {
  if (layout.DataLines < kMinCptDataLines || layout.DataLines > kMaxCptDataLines) {
    return "The number of data lines, " + I(layout.DataLines) + ", is outside the range " + I(kMinCptDataLines) +
           " to " + I(kMaxCptDataLines) + ": the analysis takes at most " + I(kMaxCptDataLines) + " CPT points.";
  }
  if (layout.HeaderLines > kMaxCptHeaderLines) {
    return "The number of header lines, " + I(layout.HeaderLines) + ", is more than " + I(kMaxCptHeaderLines) + ".";
  }
  if (layout.Columns < kMinCptColumns || layout.Columns > kMaxCptColumns) {
    return "The number of data columns, " + I(layout.Columns) + ", is outside the range " + I(kMinCptColumns) +
           " to " + I(kMaxCptColumns) + ".";
  }
  if (!(std::fabs(layout.Ua) <= kMaxCptStressFactor)) {
    return "The unit conversion factor for stress, Ua, is not a number of at most " + G(kMaxCptStressFactor) + ".";
  }
  return {};
}

// The next number of a data line, refused when it is beyond what the CPT data file can hold.
long double ReadValue(TWordReader& in, long double factor, std::string_view what) {
  const long double value = in.ReadFloat() * factor;
  if (!(std::fabs(value) <= kMaxCptRecordValue)) {
    in.FailItem("The " + std::string(what) + ", " + G(value) + ", is beyond " + G(kMaxCptRecordValue) +
                " in magnitude.");
  }
  return value;
}

// The points of the record; throws EInOutError naming the line (and item) where reading stopped.
std::vector<TCptRecordPoint> ReadPoints(TWordReader& in, const TCptRecordLayout& layout) {
  const auto ended = [&in](const std::string& where) {
    throw EInOutError("The file ends at line " + I(in.LineNumber() - 1) + ", " + where + ".");
  };
  for (int line = 0; line < layout.HeaderLines; ++line) {
    if (in.AtEnd()) ended("within the " + I(layout.HeaderLines) + " header lines");
    in.ReadLine();
  }
  std::vector<TCptRecordPoint> points;
  points.reserve(static_cast<std::size_t>(layout.DataLines));
  for (int i = 1; i <= layout.DataLines; ++i) {
    // Lines without words between data lines are passed over, as the word reader does.
    while (!in.AtEnd() && in.WordCount() == 0) in.ReadLine();
    if (in.AtEnd()) {
      ended("after " + I(i - 1) + " of the " + I(layout.DataLines) + " data lines to be read");
    }
    if (in.WordCount() < layout.Columns) {
      throw EInOutError("Error on Line " + I(in.LineNumber()) + "\rThe line holds " + I(in.WordCount()) +
                        " words, fewer than the " + I(layout.Columns) + " columns to be read from each data line.");
    }
    TCptRecordPoint point;
    point.Depth = ReadValue(in, 1, "depth");
    // The cone resistance is interpolated along the record, which must therefore run downwards.
    if (!points.empty() && !(point.Depth > points.back().Depth)) {
      in.FailItem("The depth " + G(point.Depth) + " is not below the depth " + G(points.back().Depth) +
                  " of the data line before it; the depths of the record must increase.");
    }
    point.Qc = ReadValue(in, layout.Ua, "cone resistance times Ua");
    for (int column = 3; column <= layout.Columns; ++column) in.ReadFloat();
    in.ReadLine();
    points.push_back(point);
  }
  return points;
}

struct TCptViewRow {
  TCptView View;
  const char* Caption;
  const char* XCaptionEnglish;
  const char* XCaptionSI;
  const char* CurveName;
  // Profile value per unit of qc (ksf | kPa).
  long double PerQcEnglish;
  long double PerQcSI;
};

// clang-format off
constexpr std::array<TCptViewRow, 3> kCptViews = {{
    {TCptView::Qc, "CPT Profile", "Qc, ksf", "Qc, kPa", "CPT Data", 1, 1},
    // N = qc / 280 kPa, with 47.875 kPa to the ksf.
    {TCptView::Spt, "Converted SPT from CPT Data", "SPT, N", "SPT, N", "Converted SPT", 47.875L / 280, 1.0L / 280},
    // Su = qc / 15, in the unit of qc.
    {TCptView::Su, "Converted Undrained Shear Strength Su from CPT Data", "Undrained Shear Strength Su, k/ft^2",
     "Undrained Shear Strength Su, kPa", "Converted Su", 1.0L / 15, 1.0L / 15},
}};
// clang-format on

// The point list's qc (lb/ft² | kPa) in one unit of a record's qc (ksf | kPa) in unit system `units`.
long double ListQcPerRecordQc(UnitSystem units) { return units == UnitSystem::SI ? 1 : 1000; }

}  // namespace

TCptRecordRead ReadCptRecord(const std::filesystem::path& file, const TCptRecordLayout& layout) {
  TCptRecordRead read;
  if (std::string fault = LayoutFault(layout); !fault.empty()) {
    read.Message = std::move(fault);
    return read;
  }
  try {
    TWordReader in(file, kMaxCptRecordBytes);
    read.Points = ReadPoints(in, layout);
    read.Ok = true;
  } catch (const EInOutError& error) {
    const std::string what = error.what();
    // The word reader's own message for a file that cannot be opened names the file already.
    read.Message = what.starts_with("Cannot ") ? what : "File \"" + file.string() + "\"\r" + what;
  }
  return read;
}

std::vector<TCptPoint> CptPointsOfRecord(const std::vector<TCptRecordPoint>& record, UnitSystem recordUnits,
                                         UnitSystem units) {
  std::vector<TCptPoint> points;
  points.reserve(record.size());
  for (const TCptRecordPoint& point : record) {
    points.push_back({static_cast<double>(point.Depth), static_cast<double>(point.Qc * ListQcPerRecordQc(recordUnits))});
  }
  ConvertCptPoints(points, recordUnits, units);
  return points;
}

TResultPlot CptProfilePlot(const std::vector<TCptPoint>& points, TCptView view, UnitSystem units) {
  const TCptViewRow& row = kCptViews.at(static_cast<std::size_t>(view));
  const bool si = units == UnitSystem::SI;
  TResultPlot plot;
  plot.Name = "MotionInput";
  plot.Caption = row.Caption;
  plot.XCaption = si ? row.XCaptionSI : row.XCaptionEnglish;
  plot.YCaption = si ? "Depth, m" : "Depth, ft";
  plot.XOnTop = true;
  plot.Units = si ? kSIUnits : kEnglishUnits;
  TResultCurve curve;
  curve.Name = row.CurveName;
  const long double perQc = (si ? row.PerQcSI : row.PerQcEnglish) / ListQcPerRecordQc(units);
  for (const TCptPoint& point : points) curve.Points.push_back({point.Qc * perQc, point.Depth});
  plot.Curves.push_back(std::move(curve));
  return plot;
}

}  // namespace torva::frontend
