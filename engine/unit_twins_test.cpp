// One layered project in English units and its S.I. twin: every method must give the same capacity
// within 0.1 %. The methods read their charts, limits and thresholds through one stress factor
// (47.88 kPa per kip/ft²), so nothing but the rounding of the conversion separates the two runs.
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

#include "api.h"
#include "testing/calendar.h"
#include "testing/temp_dir.h"

namespace torva::engine {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

std::string num(double v) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

struct Units {
  double length, diameter, area, modulus, weight, stress;
};
constexpr Units kEnglish = {1, 1, 1, 1, 1, 1};
constexpr Units kSI = {0.3048, 25.4, 0.00064516, 6.894757, 0.1570875, 0.04788026};

// Open 18 in pipe, 50 ft embedded, 1 ft increment: sand, clay, dense sand.
std::string project(const Units& u, int system) {
  const double ft = u.length;
  std::ostringstream t;
  t << "Twin\nTest\nT-1\n";
  t << system << " 1 6 0 \n";
  t << "0 0 " << num(18 * u.diameter) << " " << num(17 * u.diameter) << " " << num(29000000 * u.modulus) << " "
    << num(50 * ft) << " 0\n0 0\n";
  t << "0 " << num(1 * ft) << " 1 0 4 1 0\n1 1 1 1 0 0 0 0 0 \n" << num(60 * ft) << " 0\n";
  const auto point = [&](double depth, const std::string& rest) { t << num(depth * ft) << " " << rest << " \n"; };
  const std::string sandMax = "0 0";  // the methods' own limits
  const std::string sand = "0.8 " + num(115 * u.weight) + " 32 20";
  point(0, "1 " + sand);
  t << sandMax << " 0.0 0 0.0 0.0 0 0 0 1 1 0 \n";
  point(15, "1 " + sand);
  t << sandMax << " 0.0 0 0.0 0.0 0 0 0 1 1 0 \n";
  const std::string clay = "2 0.0 " + num(55 * u.weight) + " 0.0 0.0";
  const std::string clayProps = "0 0 " + num(1200 * u.stress) + " " + num(500 * u.stress) + " 2 25 0 0 0 1 1 0";
  point(15, clay);
  t << clayProps << " \n";
  point(40, clay);
  t << clayProps << " \n";
  const std::string dense = "0.8 " + num(62 * u.weight) + " 36 40";
  point(40, "1 " + dense);
  t << sandMax << " 0.0 0 0.0 0.0 0 0 0 1 1 0 \n";
  point(60, "1 " + dense);
  t << sandMax << " 0.0 0 0.0 0.0 0 0 0 1 1 0 \n";
  t << "0\n0 1\n0 0\n2 0\n0 0\n0 0\n0 0\n";  // critical depth by density: 10, 15, 20 D
  return t.str();
}

// Total capacity at the tip of each curve of a plot data file, in curve order.
std::vector<double> tipTotals(const std::string& plot) {
  std::istringstream in(plot);
  int curves = 0, rows = 0, units = 0, design = 0;
  in >> curves >> rows >> units >> design;
  std::vector<double> totals;
  for (int c = 0; c < curves; ++c) {
    double depth = 0, skin = 0, tip = 0, total = 0, unit = 0;
    for (int r = 0; r < rows; ++r) in >> depth >> skin >> tip >> total >> unit;
    totals.push_back(total);
  }
  return totals;
}

std::vector<double> runTwin(const Units& u, int system) {
  TempDir dir;
  const RunFiles files = filesForProject(dir / "twin.tv7d");
  writeFile(files.input, project(u, system));
  writeFile(files.cpt, " " + std::to_string(system) + " 0\r\n");
  RunOptions options;
  options.localTime = [] { return testing::calendarTime(2026, 1, 1); };
  EXPECT_EQ(run(files, options).status, kRunCompleted);
  return tipTotals(readFile(files.plot));
}

TEST(UnitTwins, EveryMethodAgreesWithinATenthOfAPercent) {
  const std::vector<double> english = runTwin(kEnglish, 1);
  const std::vector<double> si = runTwin(kSI, 2);
  const char* names[] = {"FHWA", "USACE", "revised Lambda", "API"};
  ASSERT_EQ(english.size(), 4u);
  ASSERT_EQ(si.size(), 4u);
  for (std::size_t m = 0; m < english.size(); ++m) {
    const double kips = si[m] / 4.448222;
    EXPECT_GT(english[m], 0) << names[m];
    EXPECT_NEAR(kips, english[m], 0.001 * english[m]) << names[m];
  }
}

}  // namespace
}  // namespace torva::engine
