#include "core/report_header.h"

#include <array>

#include "core/fixed_format.h"
#include "core/limits.h"

namespace torva::engine {

using fields::A;
using fields::F;
using fields::I;
using fields::repeat;
using fields::X;

Lines bannerLines(std::string_view versionText) {
  const std::string rule = X(5) + repeat("=", 73);
  return {rule,
          "",
          X(20) + "  TORVA for Windows, Version " + A(versionText.substr(0, 12), 12),
          "",
          X(20) + "   A Program for Analyzing the Axial Capacity ",
          X(20) + "   and Short-term Settlement of Driven Piles ",
          X(20) + "             under Axial Loading. ",
          "",
          rule,
          "",
          ""};
}

Lines fileLocationLines(const std::filesystem::path& input, const std::filesystem::path& report,
                        const std::filesystem::path& plot) {
  // The folder is printed with its closing separator, the way it joins the file name.
  std::string folder = input.parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return {X(5) + "Path to file locations      : " + A(folder),
          X(5) + "Name of input data file     : " + A(input.filename().string()),
          X(5) + "Name of output file         : " + A(report.filename().string()),
          X(5) + "Name of plot output file    : " + A(plot.filename().string()),
          ""};
}

Lines dateBlockLines(const std::tm& local) {
  static constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
  const std::string rule = X(5) + repeat("-", 73);
  Lines lines = {rule, X(26) + "Time and Date of Analysis", rule, ""};
  if (local.tm_mon >= 0 && local.tm_mon < 12) {
    lines.push_back(X(15) + "Date:  " + kMonths[local.tm_mon] + " " + I(local.tm_mday, 2, 2) + ", " +
                    I(local.tm_year + 1900LL, 4) + X(5) + "Time:  " + I(local.tm_hour, 2, 2) + ":" +
                    I(local.tm_min, 2, 2) + ":" + I(local.tm_sec, 2, 2));
  }
  return lines;
}

Lines resultsHeadingLines() {
  const std::string stars = X(10) + repeat("*", 22);
  return {"", "", "", "1", stars, X(10) + "* COMPUTATION RESULT *", stars};
}

Lines soilInformationWarningLines(double requiredDepth, std::string_view lengthLabel) {
  return {"",
          "",
          "",
          X(10) + "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL" + " INFORMATION",
          X(10) + "WAS PROVIDED AT THE DEPTH " + F(requiredDepth, 10, 2) + " " + std::string(lengthLabel),
          X(10) + "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ",
          X(10) + " PILE LENGTH PLUS TWO PILE DIAMETERS"};
}

Lines shallowProfileLines(double profileBottom, double requiredDepth, std::string_view lengthLabel) {
  return {"",
          "",
          X(10) + "COMPUTATION DOES NOT PROCEED BECAUSE THE " + "DEEPEST SOIL PROFILE " + F(profileBottom, 7, 2) +
              " " + std::string(lengthLabel),
          X(10) + "IS LESS THAN PILE " + "EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER " +
              F(requiredDepth, 10, 2) + " " + std::string(lengthLabel)};
}

Lines tooManyNodesLines(long long nodes) {
  return {"",
          "",
          X(1) + "YOUR NUMBERS OF SEGMENT " + I(nodes, 4) + " IS LARGER THAN",
          X(1) + "DEFAULT VALUE " + std::to_string(kMaxNodes) + ". YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
          X(1) + "SEGMENT OR CONSULT VALMOR, INC. FOR CHANGING THE DEFAULT VALUE"};
}

}  // namespace torva::engine
