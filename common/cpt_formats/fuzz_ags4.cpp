// libFuzzer target: the AGS 4 reader on any text, taking the only test or, for a file of several, the
// first of them as the preview offers it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  torva::cpt::fuzzCheck([&] {
    const std::vector<std::string> tests = torva::cpt::fieldTests(text, "fuzz.ags");
    return torva::cpt::readAgs4(text, "fuzz.ags", tests.empty() ? std::string() : tests.front());
  });
  return 0;
}
