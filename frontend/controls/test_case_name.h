// Readable names for the cases of parameterised tests, for the tests of every front-end room.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace torva::frontend {

// Names a case by what PrintTo shows of it, so that ctest and the test output read
// "4_2_pow_minus_1_to_0p5" for the expression "2^-1" -> 0.5 rather than the case's index or its bytes:
// every parameter type gets a PrintTo that says what the case is. gtest takes letters, digits and
// underscores only, so the signs of arithmetic are spelled out ("->" to, "+" plus, "-" minus unless it
// joins two words, "*" times, "/" over, "^" pow, "=" eq, "<" lt, ">" gt, a decimal point between
// digits p) and every other run of characters becomes one underscore. The case's index leads, since two
// cases may still differ only in such characters.
struct TCaseName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return Name(info.index, testing::PrintToString(info.param));
  }

  static std::string Name(std::size_t index, std::string_view text) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string name = std::to_string(index);
    bool gap = true;
    const auto word = [&](std::string_view spelled) {
      name += '_';
      name += spelled;
      gap = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const char before = i > 0 ? text[i - 1] : ' ';
      const char after = i + 1 < text.size() ? text[i + 1] : ' ';
      if (letter(c) || digit(c)) {
        if (gap) name += '_';
        name += c;
        gap = false;
      } else if (c == '-' && after == '>') {
        word("to");
        ++i;
      } else if (c == '.' && digit(before) && digit(after)) {
        name += 'p';
      } else if (c == '-' && !(letter(before) && letter(after))) {
        word("minus");
      } else if (c == '+' || c == '*' || c == '/' || c == '^' || c == '=' || c == '<' || c == '>') {
        constexpr std::string_view kSigns = "+*/^=<>";
        constexpr std::string_view kWords[] = {"plus", "times", "over", "pow", "eq", "lt", "gt"};
        word(kWords[kSigns.find(c)]);
      } else {
        gap = true;
      }
    }
    return name;
  }
};

}  // namespace torva::frontend
