// torva-run: runs the analysis engine on project data files without the desktop program. Each project
// gets its report (.tv7o) and plot data file (.tv7p) beside it, from the same engine code the shared
// library runs.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "api.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitStopped = 1;
constexpr int kExitUsage = 2;

void printUsage(std::ostream& out) {
  out << "Usage: torva-run [OPTION]... PROJECT.tv7d...\n"
         "Compute the axial capacity and settlement of the pile described by each project data file.\n"
         "The report (.tv7o) and plot data file (.tv7p) are written beside each project; its CPT data\n"
         "file (.cpt) is read from there too.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -V, --version  show the version and exit\n"
         "\n"
         "One line per project tells how its run ended. Exit status: 0 when every run went through,\n"
         "1 when any run stopped on its input, 2 for a usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace torva::engine;
  std::vector<std::string> projects;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      printUsage(std::cout);
      return kExitOk;
    }
    if (!optionsEnded && (arg == "-V" || arg == "--version")) {
      std::cout << "torva-run " << TORVA_VERSION_TEXT << '\n';
      return kExitOk;
    }
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      std::cerr << "torva-run: unknown option '" << arg << "'\nTry 'torva-run --help'.\n";
      return kExitUsage;
    }
    projects.emplace_back(arg);
  }
  if (projects.empty()) {
    std::cerr << "torva-run: no project file given\nTry 'torva-run --help'.\n";
    return kExitUsage;
  }

  RunOptions options;
  options.versionText = TORVA_VERSION_TEXT;
  int exitStatus = kExitOk;
  for (const std::string& project : projects) {
    const RunFiles files = filesForProject(project);
    RunOutcome outcome;
    if (files.report == files.input || files.plot == files.input || files.cpt == files.input) {
      outcome.status = kRunStopped;
      outcome.messages.push_back(project + ": a project file must not have the extension of a result file");
    } else {
      outcome = run(files, options);
    }
    if (outcome.status == kRunCompleted) {
      std::cout << "completed  " << project << "  report " << files.report.string() << "  plot "
                << files.plot.string() << '\n';
    } else {
      std::cout << "stopped    " << project << "  report " << files.report.string() << "  plot "
                << files.plot.string() << '\n';
      exitStatus = kExitStopped;
    }
    for (const std::string& message : outcome.messages) std::cerr << "torva-run: " << message << '\n';
  }
  return exitStatus;
}
