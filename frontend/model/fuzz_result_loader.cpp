// libFuzzer target: any bytes as a plot data file, for a project that selects methods, loading
// direction, extra t-z curves and soil layers as the first byte says, must either load into complete,
// finite curves or be refused with an EResultFileError that names the file and, for a word that is
// not what was expected, its line and item. Nothing else may happen: no crash, no hang, no other
// exception.
//
// Input: byte 0 is the project: bit 0 tension, bit 1 extra t-z curves, bits 4-7 the number of soil
// layers. When bit 2 is set, bytes 1 and 2 are the selected methods (bit k-1 for method k) and the file
// starts at byte 3; otherwise the file starts at byte 1 and the project selects as many methods as the
// file's first word asks for, its design method (the fourth word) among them, so that most inputs get
// past the header.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "model/fuzz_scratch.h"
#include "model/result_loading.h"

namespace {

namespace fs = std::filesystem;
using namespace torva;
using namespace torva::frontend;

// The selection that matches the file's header: its curve count and design method, when they read.
void SelectAsTheHeaderSays(std::string_view file, TResultProject& project) {
  std::istringstream stream{std::string(file)};
  TWordReader reader(stream);
  int curves = 0;
  int design = 0;
  try {
    curves = reader.ReadInteger();
    reader.ReadInteger();
    reader.ReadInteger();
    design = reader.ReadInteger();
  } catch (const EInOutError&) {
    return;
  }
  if (const std::optional<MethodNumber> method = methodFromCode(design); method && curves >= 1) {
    project.MethodSelected.set(*method, true);
    --curves;
  }
  for (const MethodRow& row : kMethodRows) {
    if (curves <= 0) break;
    if (!project.MethodSelected[row.number]) {
      project.MethodSelected.set(row.number, true);
      --curves;
    }
  }
}

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckCurve(const TResultCurve& curve, std::size_t points) {
  Require(curve.Points.size() == points);
  for (const TResultPoint& point : curve.Points) Require(std::isfinite(point.x) && std::isfinite(point.y));
}

void CheckPlot(const TResultPlot& plot, std::size_t curves, std::size_t points) {
  Require(plot.Curves.size() == curves);
  for (const TResultCurve& curve : plot.Curves) CheckCurve(curve, points);
}

// A loaded result is complete: every curve has the size the header promised, and every value is finite.
void CheckResults(const TResults& r, const TResultProject& project) {
  const auto curves = static_cast<std::size_t>(project.MethodSelected.count());
  const auto points = static_cast<std::size_t>(r.ResultPointCount);
  Require(r.ResultPointCount >= 1 && r.ResultPointCount <= kMaxResultPoints);
  Require(project.MethodSelected[r.DesignMethod]);
  Require(r.DesignCurve >= 0 && static_cast<std::size_t>(r.DesignCurve) < curves);
  for (const TResultPlot* plot : {&r.USkin, &r.Skin, &r.Tip, &r.Total}) CheckPlot(*plot, curves, points);
  CheckPlot(r.Load, kDrawnLoadCurves, points);
  CheckPlot(r.Combine, 3, points);
  CheckPlot(r.Axial, 1, kTzCurvePoints);
  CheckPlot(r.Qw, 1, kTzCurvePoints);
  for (const TResultPlot* plot : {&r.Axial, &r.Qw}) Require(plot->Curves[0].Points[0].x == 0 && plot->Curves[0].Points[0].y == 0);
  Require(r.TzCurves.Curves.size() <= kMaxTzCurves);
  CheckPlot(r.TzCurves, r.TzCurves.Curves.size(), kTzCurvePoints);
  if (!project.ExtraTzCurves) Require(r.ExtraTz.Curves.empty());
  CheckPlot(r.ExtraTz, r.ExtraTz.Curves.size(), kTzCurvePoints);
  Require(r.ResultDepth.size() == points && r.ResultUnitSkin.size() == points && r.ResultTip.size() == points);
  for (const TResultPlot* plot : r.Plots()) Require(plot->Units == r.Units);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::ScratchFolder folder("torva-fuzz-results");
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  TResultProject project;
  project.LoadDirection = (flags & 1) != 0 ? LoadDirection::Tension : LoadDirection::Compression;
  project.ExtraTzCurves = ((flags >> 1) & 1) != 0;
  for (int i = 0; i < flags >> 4; ++i) project.Layers.push_back({static_cast<SoilType>(i % 3 + 1), static_cast<long double>(i + 1)});
  std::string_view file(reinterpret_cast<const char*>(data), size);
  if (flags & 4) {
    if (size < 3) return 0;
    const unsigned bits = data[1] | (data[2] << 8);
    for (int k = 1; k <= kMethodCount; ++k) project.MethodSelected.set(static_cast<MethodNumber>(k), ((bits >> (k - 1)) & 1) != 0);
    file.remove_prefix(3);
  } else {
    file.remove_prefix(1);
    SelectAsTheHeaderSays(file, project);
  }

  const fs::path path = folder.path / "fuzz.tv7p";
  fuzzing::WriteBytes(path, file);
  try {
    CheckResults(LoadResults(path, project), project);
  } catch (const EResultFileError& error) {
    const std::string message = error.what();
    Require(error.File() == path);
    Require(message.find("\"" + path.string() + "\"") != std::string::npos);
    if (error.Line() > 0) {
      Require(error.Item() > 0);
      Require(message.rfind("Error on Line " + std::to_string(error.Line()) + " Item " +
                                std::to_string(error.Item()) + "\r",
                            0) == 0);
    } else {
      Require(message.rfind("This file is either invalid or incomplete.\r", 0) == 0);
    }
  }
  return 0;
}
