// Two numberings of the capacity methods that must never be mixed:
// - MethodNumber: the number a method has in the project data file, the plot data file and the
//   design-method choice;
// - Slot: the index under which the capacity integration keeps a method's results.
// The table of methods (methods_table.h) ties the two together, one row per method.
#pragma once

#include <array>
#include <optional>

namespace torva::engine {

enum class MethodNumber {
  FHWA = 1,
  USACE = 2,
  RevisedLambda = 3,
  API = 4,
  UserSpecified = 5,
  NGI = 6,
  ICP = 7,
  Fugro = 8,
  UWA = 9,
};
inline constexpr int kMethodCount = 9;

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
inline constexpr int kSlotCount = 9;

// The method number for a code read from a file, or nothing when the code is not 1..9.
constexpr std::optional<MethodNumber> methodFromCode(int code) {
  if (code < 1 || code > kMethodCount) return std::nullopt;
  return static_cast<MethodNumber>(code);
}

// One flag per method, indexed by method number (never by slot).
class MethodSet {
 public:
  bool operator[](MethodNumber m) const { return flags_[static_cast<int>(m) - 1]; }
  void set(MethodNumber m, bool on) { flags_[static_cast<int>(m) - 1] = on; }
  bool any() const {
    for (bool f : flags_)
      if (f) return true;
    return false;
  }

 private:
  std::array<bool, kMethodCount> flags_{};
};

}  // namespace torva::engine
