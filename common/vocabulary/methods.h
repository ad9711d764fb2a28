// The capacity methods, listed once. Two numberings must never be mixed:
// - MethodNumber: the number a method has in the project data file, the plot data file and the
//   design-method choice;
// - Slot: the index under which the capacity integration keeps a method's results.
// One row per method ties the two together with the names the method is shown by; the engine's run
// sequence and the front end's plots, checks and tables all take their methods from these rows.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "vocabulary/codes.h"

namespace torva {

enum class MethodNumber {
  FHWA = 1,
  USACE = 2,
  RevisedLambda = 3,
  API = 4,
  UserSpecified = 5,  // load transfer units specified by the user
  NGI = 6,
  ICP = 7,
  Fugro = 8,
  UWA = 9,
};

enum class Slot {
  FHWA = 1,
  USACE = 2,
  RevisedLambda = 3,
  API = 4,
  NGI = 5,
  ICP = 6,
  Fugro = 7,
  UWA = 8,
  UserSpecified = 9,  // the user-specified method; its capacity step gives the self weight in tension
};

struct MethodRow {
  MethodNumber number;
  Slot slot;
  // The name of the method's curves in the result plots and of its row in torva-run's tables.
  std::string_view curveName;
  // The name in messages to the user ("while using ICP/MTD Method").
  std::string_view messageName;
  // Clay layers need a remolded shear strength when the method is selected.
  bool needsRemoldedStrength;
};

// In the order in which the analysis computes the methods and writes their capacity curves into the
// plot data file: the user-specified method first, then by number.
// clang-format off
inline constexpr auto kMethodRows = std::to_array<MethodRow>({
    {MethodNumber::UserSpecified, Slot::UserSpecified, "User Spec.", "User-Specified", false},
    {MethodNumber::FHWA,          Slot::FHWA,          "FHWA",       "FHWA",           false},
    {MethodNumber::USACE,         Slot::USACE,         "USACE",      "USACE",          false},
    {MethodNumber::RevisedLambda, Slot::RevisedLambda, "Lambda",     "Revised Lambda", false},
    {MethodNumber::API,           Slot::API,           "API",        "API RP-2A",      false},
    {MethodNumber::NGI,           Slot::NGI,           "NGI",        "NGI",            false},
    {MethodNumber::ICP,           Slot::ICP,           "MTD",        "ICP/MTD",        true},
    {MethodNumber::Fugro,         Slot::Fugro,         "FUGRO",      "Fugro",          true},
    {MethodNumber::UWA,           Slot::UWA,           "UWA",        "UWA",            true},
});
// clang-format on

// Methods are numbered, and slots counted, from 1 to kMethodCount.
inline constexpr int kMethodCount = static_cast<int>(kMethodRows.size());
inline constexpr int kSlotCount = kMethodCount;

// Every number and every slot from 1 to kMethodCount belongs to exactly one row.
constexpr bool numbersEachMethodOnce() {
  for (int k = 1; k <= kMethodCount; ++k) {
    int numberRows = 0, slotRows = 0;  // not "slots": Qt defines it as a word of its own
    for (const MethodRow& row : kMethodRows) {
      numberRows += static_cast<int>(row.number) == k ? 1 : 0;
      slotRows += static_cast<int>(row.slot) == k ? 1 : 0;
    }
    if (numberRows != 1 || slotRows != 1) return false;
  }
  return true;
}
static_assert(numbersEachMethodOnce(), "every method number and every slot has one row");

// The method of a code read from a file, or nothing when the code is not 1..9.
constexpr std::optional<MethodNumber> methodFromCode(int code) {
  if (code < 1 || code > kMethodCount) return std::nullopt;
  return static_cast<MethodNumber>(code);
}

// The row of a method; nullptr for a number that is no method (a code held as read from a file).
constexpr const MethodRow* findMethodRow(MethodNumber number) {
  for (const MethodRow& row : kMethodRows)
    if (row.number == number) return &row;
  return nullptr;
}

// Where the capacity integration keeps the results of a method (one of the rows).
constexpr Slot slotOf(MethodNumber number) {
  const MethodRow* row = findMethodRow(number);
  return row != nullptr ? row->slot : Slot::UserSpecified;
}

// The name a method's curves carry in the plots ("FHWA", "API", ...); empty for a number that is no
// method.
constexpr std::string_view methodCurveName(MethodNumber number) {
  const MethodRow* row = findMethodRow(number);
  return row != nullptr ? row->curveName : std::string_view();
}

// One flag per method, indexed by method number (never by slot). A number that is no method (a code
// held as read from a file) is never in the set.
class MethodSet {
 public:
  constexpr MethodSet() = default;
  constexpr MethodSet(std::initializer_list<MethodNumber> methods) {
    for (MethodNumber m : methods) set(m, true);
  }
  constexpr bool operator[](MethodNumber m) const { return index(m) < flags_.size() && flags_[index(m)]; }
  constexpr void set(MethodNumber m, bool on) {
    if (index(m) < flags_.size()) flags_[index(m)] = on;
  }
  constexpr bool any() const { return count() > 0; }
  constexpr int count() const {
    int n = 0;
    for (bool f : flags_) n += f ? 1 : 0;
    return n;
  }
  friend constexpr bool operator==(const MethodSet&, const MethodSet&) = default;

 private:
  static constexpr std::size_t index(MethodNumber m) { return static_cast<std::size_t>(m) - 1; }
  std::array<bool, kMethodCount> flags_{};
};

}  // namespace torva
