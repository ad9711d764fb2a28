// libFuzzer target: any bytes read as the user's cone penetration record, with a layout taken from the
// first bytes, must give either a whole record or no points at all with a message that names the file
// and the line where reading stopped (or the layout bound that was broken). A whole record has the
// points asked for, depths that increase and values that the CPT data file carries to the analysis and
// back unchanged. Nothing else may happen: no crash, no hang, no exception out of the reader.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "controls/number_text.h"
#include "model/cpt_record.h"
#include "model/fuzz_scratch.h"
#include "model/project_file.h"

namespace {

using namespace torva::frontend;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The layout from the first four bytes: data lines around the bounds (1 to 24, and 999 to 1001),
// header lines from -2 to 5, columns from 1 to 6, and a factor among those a user gives.
TCptRecordLayout LayoutOf(const std::uint8_t* data) {
  constexpr long double kFactors[] = {1, 1000, 0.001L, -1, 0, 1e100L, 2e100L, 47.880259L};
  TCptRecordLayout layout;
  layout.DataLines = data[0] < 240 ? 1 + data[0] % 24 : 999 + data[0] % 3;
  layout.HeaderLines = data[1] % 8 - 2;
  layout.Columns = 1 + data[2] % 6;
  layout.Ua = kFactors[data[3] % std::size(kFactors)];
  return layout;
}

void CheckRefusal(const TCptRecordRead& read) {
  if (!read.Points.empty()) std::abort();
  const std::string& message = read.Message;
  if (StartsWith(message, "The number of ") || StartsWith(message, "The unit conversion factor") ||
      StartsWith(message, "Cannot ")) {
    return;
  }
  const std::size_t line = message.find('\r');
  if (!StartsWith(message, "File \"") || line == std::string::npos) std::abort();
  const std::string_view where = std::string_view(message).substr(line + 1);
  if (!StartsWith(where, "Error on Line ") && !StartsWith(where, "The file ends at line ")) std::abort();
}

void CheckRecord(const TCptRecordRead& read, const TCptRecordLayout& layout) {
  if (!read.Message.empty() || static_cast<int>(read.Points.size()) != layout.DataLines) std::abort();
  for (std::size_t i = 0; i < read.Points.size(); ++i) {
    const TCptRecordPoint& p = read.Points[i];
    if (!(std::fabs(p.Depth) <= kMaxCptRecordValue) || !(std::fabs(p.Qc) <= kMaxCptRecordValue)) std::abort();
    if (i > 0 && !(p.Depth > read.Points[i - 1].Depth)) std::abort();
  }
  for (const TCptView view : {TCptView::Qc, TCptView::Spt, TCptView::Su}) {
    const TResultPlot plot = CptProfilePlot(CptPointsOfRecord(read.Points, UnitSystem::SI, UnitSystem::SI), view, UnitSystem::SI);
    for (const TResultPoint& point : plot.Curves.at(0).Points) {
      if (!std::isfinite(point.x) || !std::isfinite(point.y)) std::abort();
    }
  }
  // The English point list as the CPT data file lays it out, read back as the analysis reads it.
  TProject project;
  project.SetCptPoints(CptPointsOfRecord(read.Points, UnitSystem::English, UnitSystem::English));
  const std::vector<std::string> lines = CptFileLines(project);
  for (std::size_t i = 0; i < project.CptPoints.size(); ++i) {
    const std::string& line = lines.at(i + 1);
    const std::size_t end = line.find(' ', 2);
    double depth = 0;
    double qc = 0;
    if (!parseNumber(std::string_view(line).substr(2, end - 2), depth) ||
        !parseNumber(std::string_view(line).substr(line.find_first_not_of(' ', end)), qc)) {
      std::abort();
    }
    if (depth != static_cast<double>(project.CptPoints[i].Depth) || qc != static_cast<double>(project.CptPoints[i].Qc)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("torva-fuzz-cpt-record");
  if (size < 4) return 0;
  const TCptRecordLayout layout = LayoutOf(data);
  const std::filesystem::path file = folder.path / "record.txt";
  fuzzing::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
  const TCptRecordRead read = ReadCptRecord(file, layout);
  if (read.Ok) {
    CheckRecord(read, layout);
  } else {
    CheckRefusal(read);
  }
  return 0;
}
