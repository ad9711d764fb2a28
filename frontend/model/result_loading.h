// Result loading: the engine's plot data file (.tv7p) read into the result plots of the main window
// as plain curve data, and the design method's depth, unit skin friction and tip resistance kept for
// the wave-equation export.
//
// The file is read word by word (line breaks are free) in the order the engine writes it: the header,
// one capacity curve per selected method, the internally generated t-z curves, the load distribution,
// the load-settlement records and, when the project asks for them, the t-z curves at extra depths.
// Every count is checked before anything is sized from it, and a file that is short, holds a word
// that is not the number expected, or does not match the project's method selection is refused as a
// whole: a load either gives complete results or throws.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "controls/word_reader.h"
#include "vocabulary/methods.h"
#include "model/result_plots.h"

namespace torva::frontend {

// Bounds on the counts a plot data file may hold (the engine's own limits: nine methods, 500 soil
// elements and so 501 pile nodes, 40 soil layers giving at most 120 t-z curves, 100 extra depths).
inline constexpr int kMaxCapacityCurves = kMethodCount;
inline constexpr int kMaxResultPoints = 501;
inline constexpr int kMaxTzCurves = 130;
inline constexpr int kMaxExtraTzCurves = 100;
// The largest plot data file read, in bytes: a line of 128 characters for each point of every curve
// it can hold (its lines are some 40 characters), about 15.5 MB.
inline constexpr std::size_t kMaxPlotFileBytes =
    std::size_t{128} * (kMaxCapacityCurves + kMaxTzCurves + kMaxExtraTzCurves + 1) * (kMaxResultPoints + 2);
// The largest report file read, in bytes: a line of 256 characters (its lines are at most some 130)
// for each point of every curve the plot data file can hold, in a table row of the report, with twenty
// lines of headings for each; the input echo of the largest project fits in those headings. About 32 MB.
inline constexpr std::size_t kMaxReportFileBytes =
    std::size_t{256} * (kMaxCapacityCurves + kMaxTzCurves + kMaxExtraTzCurves + 1) * (kMaxResultPoints + 20);
// Points of every t-z, Q-w and load-settlement curve.
inline constexpr int kTzCurvePoints = 10;
// Load-distribution curves in the file, one per assumed tip movement.
inline constexpr int kLoadCurves = 9;
// Load-distribution curves in the plot: the first assumed tip movement (0.0001 in) carries about a
// thousandth of the last one's head load, so its curve would lie on the depth axis; the plot leaves it
// out and the report lists it.
inline constexpr int kDrawnLoadCurves = kLoadCurves - 1;

// Shown by the desktop program when loading fails right after a run.
inline constexpr std::string_view kResultLoadFailedMessage = "An error occured in running the main program.";

// One soil layer as the result plots and the wave-equation export use it.
struct TResultLayer {
  torva::SoilType SoilType = torva::SoilType::Sand;
  long double Bottom = 0;  // depth of the layer's bottom below the ground surface, ft | m
};

// The project values result loading reads (filled by the caller from the project record and the soil
// layer table).
struct TResultProject {
  torva::LoadDirection LoadDirection = torva::LoadDirection::Compression;
  MethodSet MethodSelected;           // the methods that were computed
  bool ExtraTzCurves = false;         // the file carries t-z curves at the extra depths
  std::vector<TResultLayer> Layers;     // top to bottom
  TResultOwner Owner;                   // given to every plot
};

// The graph title a project's result plots start from: "Job " and the job number, ": " and the
// project's title, either left out when blank. Each project starts from its own title, so that a title
// typed over one project's plot never appears on another's.
std::string DefaultPlotTitle(const TResultOwner& owner);

// The legend name of a load-distribution curve: its head load Q to three significant digits, never in
// exponent form, with its unit. "Q = 125 kips", "Q = 1230 kN", "Q = 12.3 kips".
std::string HeadLoadName(long double load, int units);

struct TResults {
  int Units = 1;         // unit system of every value in the file
  MethodNumber DesignMethod = MethodNumber::API;  // of the t-z curves, load distribution and settlement
  int DesignCurve = 0;   // index of the design method's curve in the capacity plots

  TResultPlot USkin;     // "pltUSkin"
  TResultPlot Skin;      // "pltSkin"
  TResultPlot Tip;       // "pltTip"
  TResultPlot Total;     // "pltTotal"
  TResultPlot Load;      // "pltLoad": kDrawnLoadCurves curves, named by their head loads
  TResultPlot Combine;   // "pltCombine"
  TResultPlot Axial;     // "pltAxial"
  TResultPlot Qw;        // "PltQw"
  TResultPlot TzCurves;  // "pltTZcurves"
  TResultPlot ExtraTz;   // "PltExtraTZ"; no curves unless the project asks for extra t-z curves

  // The design method's curve, row by row: depth (ft | m), unit skin friction (kips/ft² | kN/m²) and
  // tip resistance (kips | kN; the self weight in tension). ResultPointCount entries each.
  std::vector<long double> ResultDepth;
  std::vector<long double> ResultUnitSkin;
  std::vector<long double> ResultTip;
  int ResultPointCount = 0;

  // The plots in the order of the result plot table.
  std::array<const TResultPlot*, kResultPlotCount> Plots() const;
  TResultPlot& Plot(TResultPlotId plot);
};

// A plot data file that cannot be loaded. The message starts with the word reader's text ("Error on
// Line <n> Item <m>", a carriage return and what was wrong; or "This file is either invalid or
// incomplete."; or the reader's open and read errors) and goes on, after a carriage return, with the
// file's name and the value being read. Line() and Item() give the position of the offending word
// (both 0 when the file ended early or could not be read).
class EResultFileError : public EInOutError {
 public:
  EResultFileError(const std::filesystem::path& file, int line, int item, const std::string& message)
      : EInOutError(message), file_(file), line_(line), item_(item) {}
  const std::filesystem::path& File() const { return file_; }
  int Line() const { return line_; }
  int Item() const { return item_; }

 private:
  std::filesystem::path file_;
  int line_;
  int item_;
};

// The plot data file of a project: the project path with the extension ".tv7p".
std::filesystem::path PlotFileName(const std::filesystem::path& projectFile);

// Reads the plot data file at `plotFile` for the current project. Throws EResultFileError when the
// file cannot be read, is short, holds a word that is not the number expected, holds a count outside
// the bounds above, or does not match the project: its capacity curve count must equal the number of
// methods the project selects, and its design method must be one of them.
TResults LoadResults(const std::filesystem::path& plotFile, const TResultProject& project);

}  // namespace torva::frontend
