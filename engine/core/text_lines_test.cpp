#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torva::engine {
namespace {

TEST(TextLines, IndexIterationAndFileText) {
  Lines lines = {"first", "", "  third  "};
  lines.push_back("fourth");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "  third  ");
  EXPECT_EQ(lines.front(), "first");
  EXPECT_EQ(lines.back(), "fourth");
  EXPECT_EQ(lines.text(), "first\n\n  third  \nfourth\n");
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "  third  ") - lines.begin(), 2);
  EXPECT_EQ(Lines(lines.begin() + 1, lines.end() - 1), (Lines{"", "  third  "}));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Lines().text(), "");
}

TEST(TextLines, AppendKeepsEveryLineOfBothParts) {
  Lines head = {"a", "bb"};
  head.append({"", "ccc"});
  head.append(Lines());
  EXPECT_EQ(head, (Lines{"a", "bb", "", "ccc"}));
  EXPECT_EQ(head[3], "ccc");
  EXPECT_NE(head, (Lines{"a", "bb", "ccc"}));
  EXPECT_EQ(Lines(std::vector<std::string>{"x", "y"}), (Lines{"x", "y"}));
}

}  // namespace
}  // namespace torva::engine
