// Result loading: a reader that knows the line and item of every word it hands out, so that a bad count
// is reported at its place in the file just as the word reader reports a bad number, and the fixed
// sequence of blocks the engine writes.
#include "model/result_loading.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "controls/number_text.h"
#include "controls/unit_patterns.h"

namespace torva::frontend {
namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// The word reader over one plot data file, keeping the 1-based line and item of the last word read.
// Before each word it steps over the lines that have no words left, so that its count of lines matches
// the word reader's own.
class TPlotFileReader {
 public:
  explicit TPlotFileReader(const std::filesystem::path& file) : file_(file), reader_(Open(file)) {}

  // `describe` gives the value being read ("the number of t-z curves"); it is only called on failure.
  template <typename Describe>
  long double Real(Describe&& describe) {
    return Read([this] { return reader_.ReadFloat(); }, describe);
  }

  template <typename Describe>
  int Integer(Describe&& describe) {
    return Read([this] { return static_cast<int>(reader_.ReadInteger()); }, describe);
  }

  // An integer that must lie in [low, high]; `what` names it in the message.
  int Count(const char* what, int low, int high) {
    const int value = Integer([what] { return std::string("the ") + what; });
    if (value < low || value > high) {
      Fail(std::string("The ") + what + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
               ", not " + std::to_string(value) + ".",
           std::string("the ") + what);
    }
    return value;
  }

  // Refuses the word just read, at its place in the file, with `problem`.
  [[noreturn]] void Fail(const std::string& problem, const std::string& what) const {
    throw EResultFileError(file_, line_, item_,
                           "Error on Line " + std::to_string(line_) + " Item " + std::to_string(item_) + "\r" + problem +
                               "\rPlot data file " + Quoted(file_) + ", reading " + what + ".");
  }

 private:
  static TWordReader Open(const std::filesystem::path& file) {
    try {
      return TWordReader(file, kMaxPlotFileBytes);
    } catch (const EInOutError& error) {
      throw EResultFileError(file, 0, 0, error.what());
    }
  }

  template <typename Get, typename Describe>
  auto Read(Get&& get, Describe&& describe) {
    while (!reader_.AtEnd() && item_ >= reader_.WordCount()) {
      reader_.ReadLine();
      ++line_;
      item_ = 0;
    }
    if (reader_.AtEnd()) {
      throw EResultFileError(file_, 0, 0,
                             "This file is either invalid or incomplete.\rPlot data file " + Quoted(file_) +
                                 " ends before " + describe() + ".");
    }
    ++item_;  // the word is used up whether it reads or not
    try {
      return get();
    } catch (const EInOutError& error) {
      throw EResultFileError(file_, line_, item_,
                             std::string(error.what()) + "\rPlot data file " + Quoted(file_) + ", reading " +
                                 describe() + ".");
    }
  }

  std::filesystem::path file_;
  TWordReader reader_;
  int line_ = 1;
  int item_ = 0;  // words of the current line used up
};

// An empty plot as its row describes it. The movement axes carry their unit in the caption (in or m,
// as the engine writes the movements), and the head's movement is an uplift in tension.
TResultPlot MakePlot(const TResultPlotRow& row, int units, bool compression) {
  TResultPlot plot;
  plot.Name = row.Name;
  plot.Caption = row.Caption;
  plot.XCaption = row.XCaption;
  plot.XUnits = row.XUnits;
  plot.YCaption = row.YCaption;
  plot.YUnits = row.YUnits;
  plot.XOnTop = row.Axis == TPlotAxis::Depth;
  if (row.Axis == TPlotAxis::HeadMovement || row.Axis == TPlotAxis::TipMovement) {
    const bool uplift = row.Axis == TPlotAxis::HeadMovement && !compression;
    plot.YCaption = std::string(uplift ? "Uplift" : "Settlement") + (units == kEnglishUnits ? ", in." : ", m");
    plot.XOnTop = compression;
  }
  plot.Units = units;
  return plot;
}

void SizeCurves(TResultPlot& plot, int curves, int points) {
  plot.Curves.assign(static_cast<std::size_t>(curves), TResultCurve{});
  for (TResultCurve& curve : plot.Curves) curve.Points.assign(static_cast<std::size_t>(points), TResultPoint{});
}

std::string ShortestDecimal(long double value) { return formatG(value, 15); }

// Leading and trailing blanks dropped.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A block of t-z curves: per curve its number and point count, its depth (which names the curve), then
// ten pairs of unit load transfer t and movement z.
void ReadTzCurves(TPlotFileReader& in, TResultPlot& plot, int count, const char* block, const char* unitName) {
  SizeCurves(plot, count, kTzCurvePoints);
  for (int k = 0; k < count; ++k) {
    const auto describe = [block, k](const char* what) {
      return std::string(what) + " of " + block + " " + std::to_string(k + 1);
    };
    in.Integer([&] { return describe("the number"); });
    const int points = in.Integer([&] { return describe("the point count"); });
    if (points != kTzCurvePoints) {
      in.Fail("A t-z curve must have " + std::to_string(kTzCurvePoints) + " points, not " + std::to_string(points) +
                  ".",
              describe("the point count"));
    }
    const long double depth = in.Real([&] { return describe("the depth"); });
    TResultCurve& curve = plot.Curves[static_cast<std::size_t>(k)];
    curve.Name = ShortestDecimal(depth) + unitName;
    for (int j = 0; j < kTzCurvePoints; ++j) {
      TResultPoint& point = curve.Points[static_cast<std::size_t>(j)];
      point.y = in.Real([&] { return describe("the unit load transfer") + ", point " + std::to_string(j + 1); });
      point.x = in.Real([&] { return describe("the displacement") + ", point " + std::to_string(j + 1); });
    }
  }
}

// One line per soil layer at its bottom depth; sand and clay layers are named and filled by their type.
std::vector<TResultCurve> LayerLines(const std::vector<TResultLayer>& layers) {
  std::vector<TResultCurve> lines;
  lines.reserve(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    TResultCurve line;
    TResultPoint point{0, layers[i].Bottom};
    line.Name = "LAYER " + std::to_string(i + 1);
    if (layers[i].SoilType == SoilType::Sand) {
      line.Name = " SAND ";
      point.x = 7;
    } else if (layers[i].SoilType == SoilType::Clay) {
      line.Name = " CLAY ";
      point.x = 1;
    }
    line.Points.push_back(point);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

namespace {

// The members of the plots, in the order of their identifiers.
constexpr auto kPlotMembers = std::to_array<TResultPlot TResults::*>(
    {&TResults::USkin, &TResults::Skin, &TResults::Tip, &TResults::Total, &TResults::Load, &TResults::Combine,
     &TResults::Axial, &TResults::Qw, &TResults::TzCurves, &TResults::ExtraTz});
static_assert(kPlotMembers.size() == kResultPlots.size(), "every result plot has its member");

}  // namespace

std::array<const TResultPlot*, kResultPlotCount> TResults::Plots() const {
  std::array<const TResultPlot*, kResultPlotCount> plots{};
  for (std::size_t i = 0; i < plots.size(); ++i) plots[i] = &(this->*kPlotMembers[i]);
  return plots;
}

TResultPlot& TResults::Plot(TResultPlotId plot) { return this->*kPlotMembers[static_cast<std::size_t>(plot)]; }

std::string DefaultPlotTitle(const TResultOwner& owner) {
  const std::string job = Trimmed(owner.JobNumber);
  const std::string title = Trimmed(owner.Title);
  if (job.empty()) return title;
  return "Job " + job + (title.empty() ? "" : ": " + title);
}

std::string HeadLoadName(long double load, int units) {
  // Three significant digits: rounded to a whole multiple of 10^(e - 2) with e the decimal exponent,
  // then written with as many digits as the whole part needs (formatG would turn 1230 into 1.23E3).
  long double rounded = 0;
  int digits = 3;
  if (load != 0 && std::isfinite(load)) {
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(load))));
    const long double step = std::pow(10.0L, static_cast<long double>(e - 2));
    rounded = std::round(load / step) * step;
    digits = std::max(3, e + 2);
  }
  return "Q = " + formatG(rounded, digits) + (units == kEnglishUnits ? " kips" : " kN");
}

std::filesystem::path PlotFileName(const std::filesystem::path& projectFile) {
  std::filesystem::path plot = projectFile;
  plot.replace_extension(".tv7p");
  return plot;
}

TResults LoadResults(const std::filesystem::path& plotFile, const TResultProject& project) {
  TPlotFileReader in(plotFile);
  TResults results;

  // Header: capacity curve count, rows per curve, unit system, design method.
  std::vector<MethodNumber> methods;  // selected methods in curve order
  for (const MethodRow& method : kMethodRows) {
    if (project.MethodSelected[method.number]) methods.push_back(method.number);
  }
  const int curves = in.Count("number of capacity curves", 1, kMaxCapacityCurves);
  if (curves != static_cast<int>(methods.size())) {
    in.Fail("The file holds " + std::to_string(curves) + " capacity curves but the project selects " +
                std::to_string(methods.size()) + " methods.",
            "the number of capacity curves");
  }
  const int points = in.Count("number of depth points", 1, kMaxResultPoints);
  const int units = in.Count("unit system", kEnglishUnits, kSIUnits);
  const auto design = static_cast<MethodNumber>(in.Count("design method", 1, kMethodCount));
  int designCurve = -1;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    if (methods[i] == design) designCurve = static_cast<int>(i);
  }
  if (designCurve < 0) {
    in.Fail("The design method " + std::to_string(fileCode(design)) + " is not one of the project's selected methods.",
            "the design method");
  }
  results.Units = units;
  results.DesignMethod = design;
  results.DesignCurve = designCurve;
  results.ResultPointCount = points;

  const bool compression = project.LoadDirection == LoadDirection::Compression;
  const bool english = units == kEnglishUnits;
  for (const TResultPlotRow& row : kResultPlots) results.Plot(row.Id) = MakePlot(row, units, compression);

  for (TResultPlot* plot : {&results.Skin, &results.USkin, &results.Tip, &results.Total}) {
    SizeCurves(*plot, curves, points);
    for (int i = 0; i < curves; ++i) {
      plot->Curves[static_cast<std::size_t>(i)].Name = methodCurveName(methods[i]);
    }
  }
  SizeCurves(results.Load, kDrawnLoadCurves, points);
  SizeCurves(results.Combine, 3, points);
  results.Combine.Curves[0].Name = "Skin Friction";
  results.Combine.Curves[1].Name = compression ? "Tip Resistance" : "Self Weight";
  results.Combine.Curves[2].Name = "Total Capacity";
  SizeCurves(results.Axial, 1, kTzCurvePoints);
  const std::string method = " (" + std::string(methodCurveName(design)) + ")";
  results.Axial.Curves[0].Name =
      std::string(compression ? "Load vs settlement" : "Load vs uplift") + " at the pile head" + method;
  SizeCurves(results.Qw, 1, kTzCurvePoints);
  results.Qw.Curves[0].Name = "Tip resistance Q vs tip movement w" + method;

  // Capacity curves: depth, accumulated skin friction, tip resistance, total capacity, unit skin friction.
  for (int i = 0; i < curves; ++i) {
    for (int j = 0; j < points; ++j) {
      const auto describe = [&](const char* what) {
        return std::string(what) + " of capacity curve " + std::to_string(i + 1) + " (" +
               std::string(methodCurveName(methods[i])) + "), row " + std::to_string(j + 1);
      };
      const long double depth = in.Real([&] { return describe("the depth"); });
      const long double skin = in.Real([&] { return describe("the accumulated skin friction"); });
      const long double tip = in.Real([&] { return describe("the tip resistance"); });
      const long double total = in.Real([&] { return describe("the total capacity"); });
      const long double unitSkin = in.Real([&] { return describe("the unit skin friction"); });
      const auto at = [i, j](TResultPlot& plot) -> TResultPoint& {
        return plot.Curves[static_cast<std::size_t>(i)].Points[static_cast<std::size_t>(j)];
      };
      at(results.Skin) = {skin, depth};
      at(results.Tip) = {tip, depth};
      at(results.Total) = {total, depth};
      at(results.USkin) = {unitSkin, depth};
      if (i == designCurve) {
        results.ResultDepth.push_back(depth);
        results.ResultUnitSkin.push_back(unitSkin);
        results.ResultTip.push_back(tip);
      }
    }
  }
  const auto d = static_cast<std::size_t>(designCurve);
  results.Combine.Curves[0].Points = results.Skin.Curves[d].Points;
  results.Combine.Curves[1].Points = results.Tip.Curves[d].Points;
  results.Combine.Curves[2].Points = results.Total.Curves[d].Points;

  const char* unitName = english ? " ft" : " m";
  const int tzCurves = in.Count("number of t-z curves", 0, kMaxTzCurves);
  ReadTzCurves(in, results.TzCurves, tzCurves, "t-z curve", unitName);

  // Load distribution: per assumed tip movement and segment, depth, load and the segment's movement.
  // The file's first curve is read past; its k-th curve is the plot's curve k - 1.
  constexpr int kLeftOut = kLoadCurves - kDrawnLoadCurves;
  for (int k = 0; k < kLoadCurves; ++k) {
    for (int j = 0; j < points; ++j) {
      const auto describe = [&](const char* what) {
        return std::string(what) + " of load-distribution curve " + std::to_string(k + 1) + ", segment " +
               std::to_string(j + 1);
      };
      TResultPoint point;
      point.y = in.Real([&] { return describe("the depth"); });
      point.x = in.Real([&] { return describe("the load"); });
      in.Real([&] { return describe("the movement"); });
      if (k >= kLeftOut) {
        results.Load.Curves[static_cast<std::size_t>(k - kLeftOut)].Points[static_cast<std::size_t>(j)] = point;
      }
    }
  }

  // Load-settlement: top load and movement, tip load and movement; the curves start at the origin.
  for (int k = 1; k < kTzCurvePoints; ++k) {
    const auto describe = [k](const char* what) {
      return std::string(what) + " of load-settlement record " + std::to_string(k);
    };
    TResultPoint& top = results.Axial.Curves[0].Points[static_cast<std::size_t>(k)];
    TResultPoint& tip = results.Qw.Curves[0].Points[static_cast<std::size_t>(k)];
    top.x = in.Real([&] { return describe("the axial load"); });
    top.y = in.Real([&] { return describe("the settlement"); });
    tip.x = in.Real([&] { return describe("the tip load"); });
    tip.y = in.Real([&] { return describe("the tip movement"); });
  }
  // Each load-distribution curve is named by the head load of its tip movement's record.
  for (int c = 0; c < kDrawnLoadCurves; ++c) {
    results.Load.Curves[static_cast<std::size_t>(c)].Name =
        HeadLoadName(results.Axial.Curves[0].Points[static_cast<std::size_t>(c + kLeftOut + 1)].x, units);
  }

  if (project.ExtraTzCurves) {
    const int extra = in.Count("number of extra t-z curves", 0, kMaxExtraTzCurves);
    ReadTzCurves(in, results.ExtraTz, extra, "extra t-z curve", unitName);
  }

  const std::vector<TResultCurve> layers = LayerLines(project.Layers);
  const std::string title = DefaultPlotTitle(project.Owner);
  for (const TResultPlotRow& row : kResultPlots) {
    TResultPlot& plot = results.Plot(row.Id);
    if (row.ShowsLayers) plot.Layers = layers;
    plot.Title = title;
    plot.Owner = project.Owner;
  }
  return results;
}

}  // namespace torva::frontend
