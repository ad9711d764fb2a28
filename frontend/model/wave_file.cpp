// Wave-equation input export. Everything but the pile line, the resistance rows and the shaft
// distribution lines is fixed text of the input format; the numbers are in its three-digit scientific
// forms (two exponent digits on the pile and distribution lines, one on the resistance rows).
#include "model/wave_file.h"

#include <cstddef>

#include "controls/evaluator.h"
#include "controls/number_text.h"
#include "controls/text_file.h"

namespace torva::frontend {
namespace {

constexpr std::size_t kTitleWidth = 40;

std::string E2(long double value) { return formatE3(static_cast<double>(value), 2); }
std::string E1(long double value) { return formatE3(static_cast<double>(value), 1); }

// The title as exactly 40 characters of the code page the file is written in: cut or padded with blanks.
std::string TitleField(const std::string& title) {
  std::string bytes = utf8ToCp1252(title);
  bytes.resize(kTitleWidth, ' ');
  return cp1252ToUtf8(bytes);
}

// Indices of the depth points that get a resistance row: every point up to 99 points; beyond, every
// (b+1)-th point from the first (b = N div 100), and the last point when that does not end on it.
std::vector<int> RowPoints(int count) {
  std::vector<int> rows;
  const int b = count / 100;
  if (b == 0) {
    for (int i = 0; i < count; ++i) rows.push_back(i);
    return rows;
  }
  const int step = b + 1;
  for (int k = 0; k < count / step; ++k) rows.push_back(k * step);
  if (rows.back() != count - 1) rows.push_back(count - 1);
  return rows;
}

// Whether each depth point lies in a sand layer. The layers are walked down with the points: a point
// deeper than the current layer's bottom moves on to the layer that holds it (never past the last).
std::vector<bool> SandAtPoints(const std::vector<TResultLayer>& layers, const std::vector<long double>& depths,
                               int count) {
  std::vector<bool> sand(static_cast<std::size_t>(count), false);
  if (layers.empty()) return sand;
  std::size_t layer = 0;
  for (int i = 0; i < count; ++i) {
    const long double depth = depths[static_cast<std::size_t>(i)];
    while (layer + 1 < layers.size() && depth > layers[layer].Bottom) ++layer;
    sand[static_cast<std::size_t>(i)] = layers[layer].SoilType == SoilType::Sand;
  }
  return sand;
}

}  // namespace

std::filesystem::path WaveFileName(const std::filesystem::path& projectFile) {
  std::filesystem::path wave = projectFile;
  wave.replace_extension(".gwi");
  return wave;
}

std::optional<long double> WavePileArea(const TWaveProject& project) {
  const bool english = project.Units == UnitSystem::English;
  if (project.Circular) {
    const long double od = project.OuterDiameter;
    const long double id = project.InnerDiameter;
    return (od * od - id * id) * 0.7854L / (english ? 1 : 100);
  }
  // A noncircular section has no diameters (m² to cm² in S.I.).
  if (!(project.SteelArea > 0)) return std::nullopt;
  return project.SteelArea * (english ? 1 : 10000);
}

std::vector<std::string> WaveFileWarnings(const TWaveProject& project) {
  if (WavePileArea(project)) return {};
  return {kWaveAreaMissingMessage};
}

std::vector<std::string> WaveFileLines(const TWaveProject& project, const TResults& results) {
  const int n = results.ResultPointCount;
  if (n < 1 || results.ResultDepth.size() < static_cast<std::size_t>(n) ||
      results.ResultUnitSkin.size() < static_cast<std::size_t>(n) ||
      results.ResultTip.size() < static_cast<std::size_t>(n)) {
    throw ETorvaError("The wave-equation input file cannot be written: the results hold no depth points.");
  }
  if (results.Units != fileCode(project.Units)) {
    throw ETorvaError(
        "The wave-equation input file cannot be written: the results are not in the project's unit system.");
  }
  const bool english = project.Units == UnitSystem::English;

  // Pile line values.
  const long double tipDepth = results.ResultDepth[static_cast<std::size_t>(n - 1)];
  const long double area = WavePileArea(project).value_or(0);
  const long double modulus = project.ElasticModulus / 1000;
  long double unitWeight = english ? 492 : 77.28L;
  if (project.PileType == PileType::PrecastConcrete) unitWeight = english ? 150 : 23.56L;
  if (project.PileType == PileType::Timber) unitWeight = english ? 50 : 7.9L;
  const long double perimeter =
      (project.Circular ? 3.1416L * project.OuterDiameter : project.Perimeter) / (english ? 12 : 1000);

  std::vector<std::string> lines;
  lines.push_back(TitleField(project.Title) + "  VER. 2000" + (english ? " 1 0" : " 0 0"));
  lines.push_back("-100   0   1   0   1   0   0   0   0   3   0   0   0   0   0   0   0   0     0.000");
  lines.push_back(english ? "   32.1700   32.1700" : "    9.8100    9.8100");
  lines.push_back("      0.00      0.00      0.00    0.0000    0.0000    0.0100      0.00");
  lines.push_back("   3600.00    207.00    0.0000    0.5000    3.0000         0");
  lines.push_back("  " + E2(tipDepth) + "  " + E2(area) + "  " + E2(modulus) + "  " + E2(unitWeight) + "  " +
                  E2(perimeter) + "     4.000     1.000     0.010");
  for (int k = 0; k < 2; ++k) {
    lines.push_back("     0.000     0.000       0.0    0.0000    0.0000     0.000     0.000     0.000");
  }
  for (int k = 0; k < 2; ++k) lines.push_back("    0.0000    0.0000    0.0000    0.0000");

  // Soil resistance along the pile: depth, unit skin friction, tip resistance, then quake and damping
  // values that depend only on whether the point lies in sand.
  const std::vector<bool> sand = SandAtPoints(project.Layers, results.ResultDepth, n);
  for (const int i : RowPoints(n)) {
    const auto at = static_cast<std::size_t>(i);
    const long double v1 = sand[at] ? (english ? 0.05L : 0.16L) : (english ? 0.2L : 0.65L);
    const long double v2 = sand[at] ? 1.2L : 2.0L;
    lines.push_back(" " + E1(results.ResultDepth[at]) + " " + E1(results.ResultUnitSkin[at]) + " " +
                    E1(results.ResultTip[at]) + (english ? "   0.100   0.100   " : "   2.540   2.500   ") + E1(v1) +
                    "   0.150   " + E1(v2) + (english ? "    6.56    1.00" : "    1.50    1.00"));
  }

  lines.push_back("  1.0000  0.9000  0.8000  0.7000  0.6000  0.5000  0.0000  0.0000  0.0000  0.0000");
  lines.push_back("  1.0000  1.0000  1.0000  1.0000  1.0000  0.0000  0.0000  0.0000  0.0000  0.0000");
  for (const long double fraction : {0.25L, 0.5L, 0.75L, 1.0L}) {
    lines.push_back("  " + E2(fraction * tipDepth) +
                    "      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000");
  }
  lines.push_back("      0.00      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000");
  return lines;
}

std::filesystem::path WriteWaveFile(const std::filesystem::path& projectFile, const TWaveProject& project,
                                    const TResults& results) {
  const std::vector<std::string> lines = WaveFileLines(project, results);
  const std::filesystem::path wave = WaveFileName(projectFile);
  writeTextFileAtomically(wave, lines, "\r\n", TDurability::Regenerable);
  return wave;
}

}  // namespace torva::frontend
