// Speed of one whole analysis run on the largest project the engine accepts (bench/largest_project.h),
// files written and read as in a real run. The peak resident memory of the process is reported beside
// it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "api.h"
#include "bench/largest_project.h"
#include "bench/temporary_folder.h"

namespace {

using namespace torva::engine;
using torva::bench::largestCpt;
using torva::bench::largestProject;

void EngineRunLargestProject(benchmark::State& state) {
  const torva::bench::TemporaryFolder folder("torva-bench");
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const RunFiles files = filesForProject(folder.path() / "largest.tv7d");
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
}
BENCHMARK(EngineRunLargestProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
