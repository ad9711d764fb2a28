#include "methods_table.h"

#include <array>

#include "cone/cone_methods.h"
#include "core/api_method.h"
#include "core/fhwa_method.h"
#include "core/lambda_method.h"
#include "core/usace_method.h"
#include "core/user_method.h"

namespace torva::engine {

namespace {

using enum RunPass;
using enum TipForming;

// clang-format off
constexpr std::array<MethodEntry, kMethodCount> kMethods = {{
  {MethodNumber::UserSpecified, One, false, computeUser,  ByTheRoutine,
   {29, 18, "* GENERAL METHOD *"},                                  "- Load-transfer Units specified by User", "USER-SPECIFIED"},
  {MethodNumber::FHWA,          One, false, computeFhwa,  CapacityStep,
   {28, 22, "*  FED. HWY. METHOD  *"},                              "- FHWA (Federal Highway Administration)", "FHWA"},
  {MethodNumber::USACE,         One, false, computeUsace, CapacityStep,
   {28, 22, "* ARMY CORPS METHOD  *"},                              "- USACE (U.S. Army Corps of Engineers)", "USACE"},
  {MethodNumber::RevisedLambda, One, false, computeLambda, CapacityStep,
   {28, 22, "*  LAMBDA 2 METHOD   *"},                              "- Revised Lambda", "REVISED LAMBDA"},
  {MethodNumber::API,           Two, false, computeApi,   CapacityStep,
   {28, 22, "*  API RP-2A (1994)  *"},                              "- API RP 2A (American Petroleum Institute)", "API RP-2A"},
  {MethodNumber::NGI,           Two, true,  computeNgi,   CapacityStep,
   {10, 52, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"}, "- NGI (Norwegian Geotechnical Institute)", "NGI"},
  {MethodNumber::ICP,           Two, true,  computeIcp,   CapacityStepAtLeastAnnulus,
   {20, 35, "*  IMPERIAL COLLEGE (MTD) METHOD  *"},                 "- ICP/MTD (Imperial College of London)", "ICP/MTD"},
  {MethodNumber::Fugro,         Two, true,  computeFugro, CapacityStep,
   {20, 35, "*    FUGRO 2004 (FUGRO) METHOD    *"},                 "- FUGRO (Offshore Driven Piles in Sand)", "FUGRO"},
  {MethodNumber::UWA,           Two, true,  computeUwa,   CapacityStep,
   {13, 45, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},       "- UWA (University of Western Australia)", "UWA"},
}};
// clang-format on

// The methods in the order of the one list of methods (vocabulary/methods.h), which gives each its
// slot, and pass 1 before pass 2.
constexpr bool wellFormed() {
  for (std::size_t a = 0; a < kMethods.size(); ++a) {
    if (kMethods[a].number != kMethodRows[a].number) return false;
    if (a > 0 && kMethods[a - 1].pass == Two && kMethods[a].pass == One) return false;
  }
  return true;
}
static_assert(wellFormed());

}  // namespace

std::span<const MethodEntry> methodTable() { return kMethods; }

const MethodEntry& methodEntry(MethodNumber number) {
  for (const MethodEntry& m : kMethods)
    if (m.number == number) return m;
  return kMethods.front();  // unreachable: every number 1..9 has its row
}

}  // namespace torva::engine
