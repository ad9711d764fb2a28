// libFuzzer target: any bytes given as a project data file or a CPT data file must either be read or
// be refused with an InputError; nothing else may happen (no crash, no hang, no other exception).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cpt_file.h"
#include "core/input_reader.h"
#include "core/soil_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torva::engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    RecordReader reader(std::string(text), "fuzz.tv7d");
    std::vector<std::string> warnings;
    RunInput input = readProject(reader, warnings);
    // What the run does with a project that was read must be safe too.
    (void)requiredSoilDepth(input);
    (void)soilElementCount(input.profileBottom, input.increment);
    adjustThinLayers(input.profile, input.increment);
  } catch (const InputError&) {
  }
  try {
    RecordReader reader(std::string(text), "fuzz.cpt");
    (void)readCpt(reader);
  } catch (const InputError&) {
  }
  return 0;
}
