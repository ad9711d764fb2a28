// libFuzzer target: the whole run on any project file. Whatever the bytes, the engine must finish with
// status 0 or 1 and its report; no crash, no hang, no undefined behaviour.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "api.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torva::engine;
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("torva-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  const RunFiles files = filesForProject(folder / "fuzz.tv7d");
  {
    std::ofstream project(files.input, std::ios::binary | std::ios::trunc);
    project.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::ofstream cpt(files.cpt, std::ios::binary | std::ios::trunc);
    cpt << " 1 0\r\n";
  }
  const RunOutcome outcome = run(files, {});
  if (outcome.status != kRunCompleted && outcome.status != kRunStopped) __builtin_trap();
  return 0;
}
