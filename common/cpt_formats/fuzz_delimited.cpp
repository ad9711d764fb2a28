// libFuzzer target: the delimited text reader on any text. The first byte chooses how the columns are
// taken: by name (even), or the depth and qc from the byte's bits with units m and MPa, and the decimal
// mark (auto, point, comma).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t how = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  torva::cpt::DelimitedChoice choice;
  if (how & 1) {
    choice.depthColumn = 1 + ((how >> 1) & 3);
    choice.qcColumn = 1 + ((how >> 3) & 3);
    choice.depthUnit = "m";
    choice.stressUnit = "MPa";
  }
  choice.decimalMark = static_cast<torva::cpt::DecimalMark>((how >> 5) % 3);
  torva::cpt::fuzzCheck([&] { return torva::cpt::readDelimited(text, "fuzz.csv", choice); });
  return 0;
}
