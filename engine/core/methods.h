// Two numberings of the capacity methods that must never be mixed:
// - MethodNumber: the number a method has in the project data file, the plot data file and the
//   design-method choice;
// - Slot: the index under which the capacity integration keeps a method's results.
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

constexpr MethodNumber methodOfSlot(Slot slot) {
  switch (slot) {
    case Slot::FHWA: return MethodNumber::FHWA;
    case Slot::USACE: return MethodNumber::USACE;
    case Slot::RevisedLambda: return MethodNumber::RevisedLambda;
    case Slot::API: return MethodNumber::API;
    case Slot::NGI: return MethodNumber::NGI;
    case Slot::ICP: return MethodNumber::ICP;
    case Slot::Fugro: return MethodNumber::Fugro;
    case Slot::UWA: return MethodNumber::UWA;
    case Slot::UserSpecified: return MethodNumber::UserSpecified;
  }
  return MethodNumber::UserSpecified;
}

// The slot in which the capacity integration keeps a method's results.
constexpr Slot slotOfMethod(MethodNumber m) {
  switch (m) {
    case MethodNumber::FHWA: return Slot::FHWA;
    case MethodNumber::USACE: return Slot::USACE;
    case MethodNumber::RevisedLambda: return Slot::RevisedLambda;
    case MethodNumber::API: return Slot::API;
    case MethodNumber::UserSpecified: return Slot::UserSpecified;
    case MethodNumber::NGI: return Slot::NGI;
    case MethodNumber::ICP: return Slot::ICP;
    case MethodNumber::Fugro: return Slot::Fugro;
    case MethodNumber::UWA: return Slot::UWA;
  }
  return Slot::API;
}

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
