#include "graphics/plot_data.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace torva::frontend {

namespace {

// Replaces every occurrence of `code` in `text` by `name`; false when there is none.
bool ReplaceAll(std::string& text, std::string_view code, std::string_view name) {
  std::size_t at = text.find(code);
  if (at == std::string::npos) return false;
  while (at != std::string::npos) {
    text.replace(at, code.size(), name);
    at = text.find(code, at + name.size());
  }
  return true;
}

// The first of the codes, in order, that occurs has all its occurrences replaced by its name.
void ReplaceFirstFound(std::string& text, std::initializer_list<std::pair<std::string_view, std::string_view>> codes) {
  for (const auto& [code, name] : codes) {
    if (ReplaceAll(text, code, name)) return;
  }
}

}  // namespace

TRgb CurveColour(int index) {
  const int n = static_cast<int>(kCurveColours.size());
  const int k = ((index % n) + n) % n;
  return kCurveColours[static_cast<std::size_t>(k)];
}

int MarkerShape(int index) {
  const int k = ((index % 10) + 10) % 10;
  return k + 1;
}

std::string AxisUnitNames(std::string_view code, int units) {
  std::string text(code);
  if (units == fileCode(UnitSystem::English)) {
    ReplaceFirstFound(text, {{"F2", "tons"}, {"F1", "kips"}, {"F", "lbs"}});
    ReplaceFirstFound(text, {{"L2", "ft"}, {"L1", "in"}, {"L", "in"}});
  } else if (units == fileCode(UnitSystem::SI)) {
    ReplaceFirstFound(text, {{"F2", "kN"}, {"F1", "kN"}, {"F", "kN"}});
    ReplaceFirstFound(text, {{"L2", "m"}, {"L1", "mm"}, {"L", "m"}});
  }
  return text;
}

std::string AxisCaption(std::string_view caption, std::string_view unitCode, int units) {
  std::string text(caption);
  if (unitCode.empty()) return text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty()) text += ' ';
  return text + "(" + AxisUnitNames(unitCode, units) + ")";
}

std::string ShortestNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

void TPlotData::SetUnits(int units) { units_ = std::clamp(units, 1, 3); }

void TPlotData::SetCurveCount(int count) {
  count = std::max(count, 0);
  const int points = PointCount();
  const auto old = curves_.size();
  curves_.resize(static_cast<std::size_t>(count));
  for (std::size_t i = old; i < curves_.size(); ++i) {
    curves_[i].Points.assign(static_cast<std::size_t>(points), TFloatPoint{});
    curves_[i].Value = static_cast<double>(i) + 1;
  }
}

void TPlotData::SetPointCount(int count) {
  count = std::max(count, 0);
  for (TLine& curve : curves_) curve.Points.resize(static_cast<std::size_t>(count));
}

int TPlotData::PointCount() const {
  return curves_.empty() ? 0 : static_cast<int>(curves_.front().Points.size());
}

void TPlotData::SetLayerCount(int count) {
  count = std::max(count, 0);
  const int points = LayerPointCount();
  const auto old = layers_.size();
  layers_.resize(static_cast<std::size_t>(count));
  for (std::size_t i = old; i < layers_.size(); ++i) {
    layers_[i].Points.assign(static_cast<std::size_t>(points), TFloatPoint{});
    layers_[i].Value = static_cast<double>(i) + 1;
  }
}

void TPlotData::SetLayerPointCount(int count) {
  count = std::max(count, 0);
  for (TLine& layer : layers_) layer.Points.resize(static_cast<std::size_t>(count));
}

int TPlotData::LayerPointCount() const {
  return layers_.empty() ? 0 : static_cast<int>(layers_.front().Points.size());
}

std::string TPlotData::DisplayName(int i) const {
  const TLine& curve = Curve(i);
  if (!curve.Name.empty()) return curve.Name;
  if (i >= 0 && static_cast<std::size_t>(i) < SubstituteNames.size()) {
    return SubstituteNames[static_cast<std::size_t>(i)];
  }
  return CurveName + ShortestNumberText(curve.Value);
}

std::string TPlotData::LegendName(int i) const {
  std::string name = DisplayName(i);
  if (NameCallback) NameCallback(i, name);
  return name;
}

void TPlotData::ListForWindow() {
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    curves_[i].Listed = !LimitListed || i < static_cast<std::size_t>(kListedCurveLimit);
  }
}

std::vector<int> TPlotData::ListedCurves() const {
  std::vector<int> listed;
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    if (curves_[i].Listed) listed.push_back(static_cast<int>(i));
  }
  return listed;
}

}  // namespace torva::frontend
