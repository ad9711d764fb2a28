// Speed of one whole analysis run on the largest project the engine accepts: 40 layers (80 profile
// points), 500 elements, 1000 CPT points, 100 extra t-z depths, a stick-up and all nine methods, files
// written and read as in a real run. The peak resident memory of the process is reported beside it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

#include "api.h"

namespace {

using namespace torva::engine;

std::string num(double v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// S.I.: a 1.5 m open pipe, 50 m long with 3 m of stick-up, in 40 alternating sand and clay layers of
// 1.5 m down to 60 m, computed in 0.12 m elements.
std::string largestProject() {
  std::string t = "Largest project\nBenchmark\nB-1\n2 1 80 0 \n0 0 1500 1440 210000000 50 3\n0 0\n";
  t += "0 0.12 1 0 4 1 0\n1 1 1 1 1 1 1 1 1 \n60 0\n";
  std::string top = "0.0";
  for (int i = 1; i <= 40; ++i) {
    const std::string bottom = num(1.5 * i);
    for (const std::string& depth : {top, bottom}) {
      if (i % 2) {
        t += depth + " 1 0.8 9 33 25 \n80 0 0.0 25 0.0 0.0 0 40 5000 1 1 0 \n";
      } else {
        t += depth + " 2 0.0 8 0.0 0.0 \n0 0 " + num(40 + 3 * i) + " 20 2 30 0 30 900 1 1 0 \n";
      }
    }
    top = bottom;
  }
  t += "1\n100\n";
  for (int i = 1; i <= 100; ++i) t += num(0.55 * i) + " \n";
  t += "0 1\n0 0\n2 0\n0 0\n0 0\n1 0\n";
  return t;
}

std::string largestCpt() {
  std::string t = " 2 1000\r\n";
  for (int i = 0; i < 1000; ++i) t += "  " + num(0.06 * i) + "  " + num(2000 + 25 * (i % 400)) + "\r\n";
  return t;
}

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
