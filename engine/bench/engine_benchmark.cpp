// Speed of one whole analysis run on the largest project the engine accepts (bench/largest_project.h),
// files written and read as in a real run. The peak resident memory of the process is reported beside
// it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "api.h"
#include "bench/largest_project.h"

namespace {

using namespace torva::engine;
using torva::bench::largestCpt;
using torva::bench::largestProject;

void EngineRunLargestProject(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  const RunFiles files = filesForProject(folder / "largest.tv7d");
  std::ofstream(files.input, std::ios::binary) << largestProject();
  std::ofstream(files.cpt, std::ios::binary) << largestCpt();
  for (auto _ : state) {
    const RunOutcome outcome = run(files, {});
    if (outcome.status != kRunCompleted) {
      state.SkipWithError(outcome.messages.empty() ? "run stopped" : outcome.messages.front().c_str());
      break;
    }
    benchmark::DoNotOptimize(outcome.capacities.data());
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(EngineRunLargestProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
