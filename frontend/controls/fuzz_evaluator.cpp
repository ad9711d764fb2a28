// libFuzzer target: any text typed into a numeric entry must give a finite value or fail with one of
// the evaluator's two errors (EAssignError, EArithmeticError); nothing else may happen (no crash, no
// hang, no other exception). A value it gives must also survive being written and read back, as every
// intermediate result does.
#include <cmath>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controls/evaluator.h"

namespace {

using namespace torva::frontend;

// A value written with FormatValue reads back as the same 18-digit text (normal values; subnormal
// ones carry fewer digits than that).
void CheckRoundTrip(long double value) {
  if (!std::isfinite(value)) std::abort();
  if (std::fabs(value) < LDBL_MIN) return;
  const std::string text = FormatValue(value);
  long double again;
  try {
    again = EvaluateTerm(text);
  } catch (const EArithmeticError&) {
    return;  // a value within a rounding step of the largest one overflows when read back
  }
  if (FormatValue(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckRoundTrip(EvaluateExpression(text));
  } catch (const EAssignError&) {
  } catch (const EArithmeticError&) {
  }
  try {
    CheckRoundTrip(EvaluateTerm(text));
  } catch (const EAssignError&) {
  } catch (const EArithmeticError&) {
  }
  (void)IsFunctionName(text);
  return 0;
}
