// Speed of one whole analysis run on the largest project the engine accepts (bench/largest_project.h),
// files written and read as in a real run. The peak resident memory of the process is reported beside
// it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api.h"
#include "bench/largest_project.h"
#include "bench/temporary_folder.h"
#include "core/output_file.h"

namespace {

using namespace torva::engine;
using torva::bench::largestCpt;
using torva::bench::largestProject;

// The largest project's data and CPT files in `folder`, and the files of its run; nothing when the
// folder could not be made (the benchmark is then skipped).
std::optional<RunFiles> largestProjectFiles(const torva::bench::TemporaryFolder& folder, benchmark::State& state) {
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return std::nullopt;
  }
  const RunFiles files = filesForProject(folder.path() / "largest.tv7d");
  std::ofstream(files.input, std::ios::binary) << largestProject();
  std::ofstream(files.cpt, std::ios::binary) << largestCpt();
  return files;
}

void EngineRunLargestProject(benchmark::State& state) {
  const torva::bench::TemporaryFolder folder("torva-bench");
  const std::optional<RunFiles> project = largestProjectFiles(folder, state);
  if (!project) return;
  const RunFiles& files = *project;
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

// The lines of a text file, each without its line feed.
std::vector<std::string> fileLines(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The part of the run above that no computation or formatting can save: the largest project's report
// and plot lines, made once beforehand, given line by line to the run's output files and put in place
// over the previous ones, as every run does.
void EngineWriteLargestProjectFilesOnly(benchmark::State& state) {
  const torva::bench::TemporaryFolder folder("torva-bench");
  const std::optional<RunFiles> project = largestProjectFiles(folder, state);
  if (!project) return;
  const RunFiles& files = *project;
  if (run(files, {}).status != kRunCompleted) {
    state.SkipWithError("the run stopped");
    return;
  }
  const std::vector<std::string> report = fileLines(files.report);
  const std::vector<std::string> plot = fileLines(files.plot);
  for (auto _ : state) {
    for (const auto& [path, lines] : {std::pair{files.report, &report}, std::pair{files.plot, &plot}}) {
      OutputFile out(path);
      for (const std::string& line : *lines) out.line(line);
      if (!out.commit()) {
        state.SkipWithError(out.error().c_str());
        return;
      }
    }
  }
}
BENCHMARK(EngineWriteLargestProjectFilesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
