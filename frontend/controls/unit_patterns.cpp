#include "controls/unit_patterns.h"

#include <algorithm>

namespace torva::frontend {
namespace {

// English units per S.I. unit of one side of a pattern (numerator or denominator).
long double SideRatio(std::string_view side) {
  long double ratio = 1;
  std::size_t i = 0;
  while (i < side.size()) {
    const char letter = side[i];
    if (letter != 'F' && letter != 'L') {
      ++i;
      continue;
    }
    std::string token{letter, '0'};
    std::size_t next = i + 1;
    if (next < side.size() && side[next] >= '0' && side[next] <= '9') token[1] = side[next++];
    int exponent = 1;
    if (next + 1 < side.size() && side[next] == '^' && side[next + 1] >= '0' && side[next + 1] <= '9') {
      exponent = side[next + 1] - '0';
      next += 2;
    }
    for (const TUnitToken& known : UnitTokens()) {
      if (known.Token == token) {
        for (int k = 0; k < exponent; ++k) ratio *= known.Factor;
        break;
      }
    }
    i = next;
  }
  return ratio;
}

}  // namespace

const std::vector<TUnitToken>& UnitTokens() {
  static const std::vector<TUnitToken> tokens = {
      {"F0", "lbs", "kN", "F", 224.8089237L},
      {"F1", "kips", "kN", "F", 0.2248089237L},
      {"F2", "tons", "kN", "F", 0.1124044745L},
      {"L0", "in", "m", "L", 39.37007874L},
      {"L1", "in", "mm", "L", 0.03937007874L},
      {"L2", "ft", "m", "L", 3.280839895L},
      {"F4", "lb-sec2/in", "Mg", "M", 5.7101483L},
      {"F5", "sec", "sec", "T", 1.0L},
      {"L3", "rad", "rad", "L", 1.0L},
      {"F6", "slug", "Mg", "F", 68.364249L},
  };
  return tokens;
}

long double UnitRatio(std::string_view pattern) {
  const std::size_t slash = pattern.find('/');
  if (slash == std::string_view::npos) return SideRatio(pattern);
  return SideRatio(pattern.substr(0, slash)) / SideRatio(pattern.substr(slash + 1));
}

long double UnitFactor(std::string_view pattern, int from, int to) {
  if (from == kEnglishUnits && to == kSIUnits) return 1 / UnitRatio(pattern);
  if (from == kSIUnits && to == kEnglishUnits) return UnitRatio(pattern);
  return 1;
}

std::string UnitNames(std::string_view pattern, int units) {
  units = ClampUnitSystem(units);
  // Longer tokens before the bare letters, so "F2" is not read as "F" and a stray "2". Each pass goes on
  // after the text it inserted, so a name is never replaced again within its own pass.
  static constexpr std::string_view kOrder[] = {"F2", "F1", "F4", "F5", "F6", "F0", "F",
                                                "L3", "L2", "L1", "L0", "L"};
  std::string text(pattern);
  for (std::string_view token : kOrder) {
    const std::string_view lookup = token.size() == 1 ? (token == "F" ? "F0" : "L0") : token;
    std::string_view name;
    for (const TUnitToken& known : UnitTokens()) {
      if (known.Token == lookup) {
        name = units == kEnglishUnits ? known.English : units == kSIUnits ? known.SI : known.Generic;
      }
    }
    std::size_t at = 0;
    while ((at = text.find(token, at)) != std::string::npos) {
      text.replace(at, token.size(), name);
      at += name.size();
    }
  }
  return text;
}

int ClampUnitSystem(int units) { return std::clamp(units, kEnglishUnits, kGenericUnits); }

}  // namespace torva::frontend
