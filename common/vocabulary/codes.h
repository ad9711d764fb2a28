// The codes of a pile and of its analysis, each by its value in the project data file. The file's
// integers become these names where a file is read and go back to integers where one is written
// (`fileCode`); everywhere else the names are used.
#pragma once

#include <type_traits>

namespace torva {

// The integer that stands for `value` in the project data file.
template <typename Code>
  requires std::is_enum_v<Code>
constexpr int fileCode(Code value) {
  return static_cast<int>(value);
}

// The soil of a layer.
enum class SoilType { Sand = 1, Clay = 2, Silt = 3 };

// The kinds of pile.
enum class PileType {
  SteelPipe = 1,            // steel pipe, or the non-tapered portion of a monotube
  Timber = 2,
  PrecastConcrete = 3,
  RaymondStepTaper = 4,
  RaymondUniformTaper = 5,
  HPile = 6,                // H-pile or other steel section
  TaperedMonotube = 7,      // the tapered portion of a monotube
};

// The pile types whose diameter changes along the pile, for which the FHWA method takes a taper angle.
constexpr bool isTapered(PileType type) {
  return type == PileType::Timber || type == PileType::RaymondStepTaper || type == PileType::RaymondUniformTaper ||
         type == PileType::TaperedMonotube;
}

// The pile types with a bore: a steel pipe, and a precast pile when it is circular.
constexpr bool hasBore(PileType type, bool circular) {
  return type == PileType::SteelPipe || (type == PileType::PrecastConcrete && circular);
}

// Whether the soil plug of an open-ended pile is left to the program, or taken as plugged or unplugged.
enum class PlugCondition { Computed = 0, Plugged = 1, Unplugged = 2 };

// Where the axial stiffness of the load-settlement takes the pile's section from.
enum class AreaMode { PileSection = 0, Constant = 1, Table = 2 };

// Whether the pile is pushed or pulled.
enum class LoadDirection { Compression = 0, Tension = 1 };

// Whether clay is analysed under undrained or drained conditions (the ICP/MTD method).
enum class ClayCondition { Undrained = 0, Drained = 1 };

// Whether the load transfer follows the unfactored skin friction or the one reduced by each layer's
// LRFD factors.
enum class ResistanceBasis { Unfactored = 0, Reduced = 1 };

// How the USACE method places the critical depth of sand.
enum class CriticalDepthOption { ByDensity = 0, AtStress = 1, UserDepth = 2 };

// The effective stress at which `CriticalDepthOption::AtStress` places the critical depth, as the
// analysis uses it in either unit system: 3.5 kips/ft², 167.6 kPa (by 47.88 kPa per kip/ft²).
inline constexpr const char* kUsaceCriticalStressText = "3,500 psf (167.6 kPa)";

}  // namespace torva
