// Which limit bounds a layer's unit side friction and unit end bearing in each capacity method: the
// layer's own maximum, the API table for its friction angle, the FHWA limiting unit toe resistance qL,
// or nothing. The report file and the desktop program's calculation report both say it from here, so
// the two cannot disagree; the methods themselves make the same choices (api_method.cpp,
// lambda_method.cpp, usace_method.cpp, fhwa_method.cpp, capacity.cpp, cone_frame.cpp), and
// applied_limits_test.cpp holds the rule to them. Plain data and functions only, with no engine code,
// so that the desktop program can use it without linking the engine.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/limits.h"
#include "vocabulary/methods.h"

namespace torva::engine {

// A maximum unit side friction of exactly this, in the engine's stress unit (kips/ft² | kPa), asks for
// the API limit table in sand.
inline constexpr double kUseApiSideLimit = 9999.0;

enum class LimitSource {
  None,                    // the unit resistance as computed
  UserMaximum,             // the layer's maximum
  ApiTable,                // the API RP-2A limit for the layer's φ
  FhwaChart,               // the FHWA limiting unit toe resistance qL for the layer's φ
  FhwaChartOrUserMaximum,  // the smaller of qL and the layer's maximum
};

struct AppliedLimits {
  LimitSource sideFriction = LimitSource::None;
  LimitSource endBearing = LimitSource::None;
  friend bool operator==(const AppliedLimits&, const AppliedLimits&) = default;
};

// A layer's maxima as the engine holds them, in its stress unit: a value read as zero (below 1E-10) is
// "no maximum given" and held as kUnlimited.
constexpr double heldMaximum(double asRead) { return asRead < 0.0000000001 ? kUnlimited : asRead; }

// The limits `method` applies to a layer of sand (`sand`) or of clay or silt, whose maxima are held as
// heldMaximum gives them.
constexpr AppliedLimits appliedLimits(MethodNumber method, bool sand, double maxSideFriction, double maxEndBearing) {
  using enum LimitSource;
  const bool sideGiven = maxSideFriction != kUnlimited;
  const bool endGiven = maxEndBearing != kUnlimited;
  // The shared clay end bearing 9 su, and some methods' sand end bearing, ignore a maximum of 0.001 or less.
  const bool endAboveFloor = endGiven && maxEndBearing > 0.001;
  const LimitSource sideAsGiven = sideGiven ? UserMaximum : None;
  const LimitSource clayEnd = endAboveFloor ? UserMaximum : None;
  switch (method) {
    case MethodNumber::API:
      return {sand && maxSideFriction == kUseApiSideLimit ? ApiTable : sideAsGiven,
              sand ? (endGiven ? UserMaximum : ApiTable) : clayEnd};
    case MethodNumber::RevisedLambda:  // the API end bearing, with the USACE bearing factor
      return {sideAsGiven, sand ? (endGiven ? UserMaximum : ApiTable) : clayEnd};
    case MethodNumber::FHWA:
      return {sideAsGiven, sand ? (endGiven ? FhwaChartOrUserMaximum : FhwaChart) : clayEnd};
    case MethodNumber::USACE:
      return {sideAsGiven, clayEnd};
    case MethodNumber::NGI:
    case MethodNumber::ICP:
    case MethodNumber::Fugro:
    case MethodNumber::UWA:  // the cone methods limit no side friction, and clay end bearing by any maximum
      return {None, sand ? (endAboveFloor ? UserMaximum : None) : (endGiven ? UserMaximum : None)};
    case MethodNumber::UserSpecified:  // the user's unit values held to any maximum given, however small
      return {sideAsGiven, endGiven ? UserMaximum : None};
  }
  return {None, None};
}

// How the reports name a limit source.
constexpr std::string_view limitSourceName(LimitSource source) {
  switch (source) {
    case LimitSource::None: return "none";
    case LimitSource::UserMaximum: return "layer maximum";
    case LimitSource::ApiTable: return "API table";
    case LimitSource::FhwaChart: return "FHWA qL";
    case LimitSource::FhwaChartOrUserMaximum: return "FHWA qL or maximum";
  }
  return "none";
}

// What a limit source means, as the reports' legends say it.
constexpr std::string_view limitSourceMeaning(LimitSource source) {
  switch (source) {
    case LimitSource::None: return "the unit resistance as computed";
    case LimitSource::UserMaximum: return "the maximum given for the layer";
    case LimitSource::ApiTable: return "the API RP-2A limit for the layer's friction angle";
    case LimitSource::FhwaChart: return "the FHWA limiting unit toe resistance for the friction angle";
    case LimitSource::FhwaChartOrUserMaximum: return "the smaller of FHWA qL and the layer maximum";
  }
  return "";
}

// Methods that apply the same limits to a layer, in the order of `methods`.
struct LimitGroup {
  std::vector<MethodNumber> methods;
  AppliedLimits limits;
  friend bool operator==(const LimitGroup&, const LimitGroup&) = default;
};

// How the reports name a group that holds every selected method, when there are several.
inline constexpr std::string_view kAllSelectedMethods = "all selected methods";

// The selected `methods` gathered by the limits they apply to the layer: a group per distinct pair,
// in the order of each pair's first method.
inline std::vector<LimitGroup> limitGroups(std::span<const MethodNumber> methods, bool sand, double maxSideFriction,
                                           double maxEndBearing) {
  std::vector<LimitGroup> groups;
  for (const MethodNumber method : methods) {
    const AppliedLimits limits = appliedLimits(method, sand, maxSideFriction, maxEndBearing);
    auto group = groups.begin();
    while (group != groups.end() && !(group->limits == limits)) ++group;
    if (group == groups.end()) groups.push_back({{method}, limits});
    else group->methods.push_back(method);
  }
  return groups;
}

}  // namespace torva::engine
