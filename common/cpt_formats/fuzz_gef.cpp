// libFuzzer target: the GEF reader on any text. A record it gives must hold what every reader
// promises: points at increasing depths, no more than the analysis takes, and every column as long
// as the depths.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  torva::cpt::fuzzCheck([&] { return torva::cpt::readGef(text, "fuzz.gef"); });
  return 0;
}
