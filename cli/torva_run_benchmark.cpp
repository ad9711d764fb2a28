// What a torva-run process costs: one run on an example as a process of its own (its processor time,
// start and exit included, beside an empty program's), and the projects a second that `-j 2` gets
// through. Each run works on copies in a private folder.
//
// Run by hand: build/cli/torva_run_benchmark --benchmark_repetitions=10 (take the medians: the
// processor time of a process is steady, its wall time follows whatever else the machine does).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/temporary_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProcessCost {
  bool ok = false;       // started and exited with status 0
  double cpu = 0;        // user and system time of the process, s
  double wall = 0;       // from its start to its end, s
};

// Runs the program with the arguments, its output thrown away, and measures it.
ProcessCost runProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ProcessCost cost;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return cost;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return cost;
  cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  cost.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return cost;
}

// Copies of an example project and its CPT data file into the folder, as name0.tv7d, name1.tv7d, ...
std::vector<std::string> copiesOf(const std::string& example, const fs::path& folder, int count) {
  std::vector<std::string> projects;
  for (int i = 0; i < count; ++i) {
    const fs::path project = folder / (example + std::to_string(i) + ".tv7d");
    fs::copy_file(fs::path(TORVA_EXAMPLES) / (example + ".tv7d"), project);
    fs::copy_file(fs::path(TORVA_EXAMPLES) / (example + ".cpt"), fs::path(project).replace_extension(".cpt"));
    projects.push_back(project.string());
  }
  return projects;
}

// The time shown is the processor time of the process; its wall time is a counter beside it.
void measureProcess(benchmark::State& state, const std::vector<std::string>& arguments) {
  double wall = 0;
  for (auto _ : state) {
    const ProcessCost cost = runProcess(arguments);
    if (!cost.ok) {
      state.SkipWithError(("failed: " + arguments.front()).c_str());
      return;
    }
    state.SetIterationTime(cost.cpu);
    wall += cost.wall;
  }
  state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / static_cast<double>(state.iterations()));
}

void EmptyProcess(benchmark::State& state) { measureProcess(state, {"/bin/true"}); }
BENCHMARK(EmptyProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void TorvaRunProcessOnExample(benchmark::State& state) {
  const torva::bench::TemporaryFolder folder("torva-run-bench");
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::vector<std::string> projects = copiesOf("pipe-clay-sand", folder.path(), 1);
  measureProcess(state, {TORVA_RUNNER, projects.front()});
}
BENCHMARK(TorvaRunProcessOnExample)->UseManualTime()->Unit(benchmark::kMillisecond);

// 200 projects through `torva-run -j 2`: the time shown is the wall time of the batch; the projects a
// second and the share of two processors the batch kept busy are counters beside it.
void TorvaRunTwoJobs(benchmark::State& state) {
  constexpr int kProjects = 200;
  const torva::bench::TemporaryFolder folder("torva-run-bench");
  if (folder.path().empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::vector<std::string> arguments = {TORVA_RUNNER, "-j", "2"};
  for (const std::string& project : copiesOf("pipe-clay-sand", folder.path(), kProjects)) arguments.push_back(project);
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const ProcessCost cost = runProcess(arguments);
    if (!cost.ok) {
      state.SkipWithError("torva-run -j 2 failed");
      return;
    }
    state.SetIterationTime(cost.wall);
    wall += cost.wall;
    cpu += cost.cpu;
  }
  state.counters["projects_per_s"] = benchmark::Counter(kProjects * static_cast<double>(state.iterations()) / wall);
  state.counters["busy_of_2_cpus"] = benchmark::Counter(cpu / wall / 2);
}
BENCHMARK(TorvaRunTwoJobs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
