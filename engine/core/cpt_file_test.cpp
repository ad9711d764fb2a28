#include "core/cpt_file.h"

#include <gtest/gtest.h>

namespace torva::engine {
namespace {

std::string errorOf(const std::string& text) {
  RecordReader in(text, "p.cpt");
  try {
    readCpt(in);
  } catch (const InputError& e) {
    return e.what();
  }
  return "no error";
}

TEST(CptFile, ReadsTheWrittenForm) {
  RecordReader in(" 2 3\r\n  1.00E+00  2.50E+03\r\n  2.00E+00  3.00E+03\r\n  1.25E+01  -3.00E-02\r\n", "p.cpt");
  const CptProfile cpt = readCpt(in);
  EXPECT_EQ(cpt.unitFlag, 2);
  ASSERT_EQ(cpt.size(), 3);
  EXPECT_DOUBLE_EQ(cpt.depth[2], 12.5);
  EXPECT_DOUBLE_EQ(cpt.qc[0], 2500);
  EXPECT_DOUBLE_EQ(cpt.qc[2], -0.03);
}

TEST(CptFile, NoPoints) {
  RecordReader in(" 1 0\r\n", "p.cpt");
  EXPECT_EQ(readCpt(in).size(), 0);
}

TEST(CptFile, BadFilesAreNamed) {
  EXPECT_EQ(errorOf(" 1 10002\n"), "p.cpt, line 1, CPT point count: 10002 is outside the range 0 to 10001");
  EXPECT_EQ(errorOf(" 1 -1\n"), "p.cpt, line 1, CPT point count: -1 is outside the range 0 to 10001");
  EXPECT_EQ(errorOf(" 1 2\n  1.0E+00  5.0E+03\n"),
            "p.cpt, line 3, depth of CPT point 2: the file ends before this value");
  EXPECT_EQ(errorOf(" 1 1\n  1.0E+00  5,0E+03\n"),
            "p.cpt, line 2, cone resistance of CPT point 1: expected a number, found \"5,0E+03\"");
  EXPECT_EQ(errorOf(""), "p.cpt, line 1, CPT unit flag: the file ends before this value");
  EXPECT_EQ(errorOf(" 2 2\n  5.0E+00  1.0E+03\n  4.0E+00  2.0E+03\n"),
            "p.cpt, line 3, depth of CPT point 2: lies above the point before it; the points must be in order of depth");
}

}  // namespace
}  // namespace torva::engine
