#include "core/report_header.h"

#include <gtest/gtest.h>

#include "testing/calendar.h"

namespace torva::engine {
namespace {

TEST(ReportHeader, Banner) {
  const Lines lines = bannerLines("2015.7.4");
  const std::string rule = "     " + std::string(73, '=');
  const Lines expected = {rule,
                          "",
                          "                      TORVA for Windows, Version 2015.7.4    ",
                          "",
                          std::string(23, ' ') + "A Program for Analyzing the Axial Capacity ",
                          std::string(23, ' ') + "and Short-term Settlement of Driven Piles ",
                          std::string(33, ' ') + "under Axial Loading. ",
                          "",
                          rule,
                          "",
                          ""};
  EXPECT_EQ(lines, expected);
  // Only the first 12 characters of the version text are shown.
  EXPECT_EQ(bannerLines("2015.7.4 build 1234")[2], "                      TORVA for Windows, Version 2015.7.4 bui");
}

TEST(ReportHeader, FileLocationsShowTheFolderOnceAndTheWholeNames) {
  const std::string folder = "/home/eng/projects with blanks/" + std::string(300, 'd');
  const Lines lines = fileLocationLines(folder + "/pier 7.tv7d", folder + "/pier 7.tv7o", folder + "/pier 7.tv7p");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "     Path to file locations      : " + folder + "/");
  EXPECT_EQ(lines[1], "     Name of input data file     : pier 7.tv7d");
  EXPECT_EQ(lines[2], "     Name of output file         : pier 7.tv7o");
  EXPECT_EQ(lines[3], "     Name of plot output file    : pier 7.tv7p");
  EXPECT_EQ(lines[4], "");
}

TEST(ReportHeader, DateBlock) {
  std::tm t = testing::calendarTime(2026, 12, 2, 9, 5, 7);
  const std::string rule = "     " + std::string(73, '-');
  const Lines expected = {rule, std::string(26, ' ') + "Time and Date of Analysis", rule, "",
                          "               Date:  December 02, 2026     Time:  09:05:07"};
  EXPECT_EQ(dateBlockLines(t), expected);
  t.tm_mon = 12;  // not a calendar month: no date line
  EXPECT_EQ(dateBlockLines(t).size(), 4u);
}

TEST(ReportHeader, StopMessages) {
  const Lines shallow = shallowProfileLines(61.99, 62, "FT.");
  const Lines expectedShallow = {
      "", "",
      "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   61.99 FT.",
      "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      62.00 FT."};
  EXPECT_EQ(shallow, expectedShallow);

  const Lines nodes = tooManyNodesLines(555);
  const Lines expectedNodes = {"", "", " YOUR NUMBERS OF SEGMENT  555 IS LARGER THAN",
                               " DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
                               " SEGMENT OR CONSULT VALMOR, INC. FOR CHANGING THE DEFAULT VALUE"};
  EXPECT_EQ(nodes, expectedNodes);
  EXPECT_EQ(tooManyNodesLines(123456)[2], " YOUR NUMBERS OF SEGMENT **** IS LARGER THAN");

  const Lines soil = soilInformationWarningLines(58.048, "M. ");
  ASSERT_EQ(soil.size(), 7u);
  EXPECT_EQ(soil[3], "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION");
  EXPECT_EQ(soil[4], "          WAS PROVIDED AT THE DEPTH      58.05 M. ");
  EXPECT_EQ(soil[6], "           PILE LENGTH PLUS TWO PILE DIAMETERS");
}

TEST(ReportHeader, Headings) {
  EXPECT_EQ(resultsHeadingLines(),
            (Lines{"", "", "", "1", "          **********************", "          * COMPUTATION RESULT *",
                   "          **********************"}));
}

}  // namespace
}  // namespace torva::engine
