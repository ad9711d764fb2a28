// The shared library's entry point. ITORVA(4) reads names.dat in the current directory and runs the
// analysis it names; any other argument returns 1 at once without touching a file.
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <sstream>

#include "api.h"
#include "core/input_reader.h"
#include "hand_over.h"

namespace {

constexpr std::int32_t kRunAnalysis = 4;

std::int32_t runFromHandOver() {
  using namespace torva::engine;
  std::istringstream names;
  try {
    names.str(readRegularFile("names.dat"));
  } catch (const InputError& e) {
    std::cerr << "TORVA: " << e.what() << " (in the current directory)\n";
    return kRunStopped;
  }
  std::string error;
  std::optional<HandOver> handOver = readHandOver(names, "names.dat", error);
  if (!handOver) {
    std::cerr << "TORVA: " << error << '\n';
    return kRunStopped;
  }
  if (!handOver->complete()) {
    // Only a person at a terminal can answer; a program that called the library must never block.
    if (!::isatty(STDIN_FILENO)) {
      std::cerr << "TORVA: names.dat holds " << handOver->pathsRead
                << " of the 4 file paths (input, report, plot, CPT); the run cannot start\n";
      return kRunStopped;
    }
    if (!promptForPaths(*handOver, std::cin, std::cout)) {
      std::cerr << "TORVA: the file names were not given; the run cannot start\n";
      return kRunStopped;
    }
  }
  RunOptions options;
  options.versionText = handOver->versionText;
  options.console = &std::cout;
  const RunOutcome outcome = run(handOver->files, options);
  for (const std::string& message : outcome.messages) std::cerr << "TORVA: " << message << '\n';
  return outcome.status;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t ITORVA(std::int32_t action) {
  if (action != kRunAnalysis) return torva::engine::kRunStopped;
  try {
    return runFromHandOver();
  } catch (const std::exception& e) {
    std::cerr << "TORVA: the analysis stopped: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "TORVA: the analysis stopped on an unexpected error\n";
  }
  return torva::engine::kRunStopped;
}

// The same entry under the decorated name that callers of the library look up.
extern "C" __attribute__((visibility("default"))) std::int32_t _ITORVA(std::int32_t action)
    __attribute__((alias("ITORVA")));
