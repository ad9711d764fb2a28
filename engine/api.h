// The engine's C++ entry: one call runs one complete analysis on files named by the caller. It is
// re-entrant: every call works on its own data, so a batch runner may call it from several threads.
// The shared library's ITORVA entry and the command-line runner both come through here.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "vocabulary/methods.h"

namespace torva::engine {

inline constexpr int kRunCompleted = 0;
inline constexpr int kRunStopped = 1;

struct RunFiles {
  std::filesystem::path input;   // project data file (.tv7d)
  std::filesystem::path report;  // report file (.tv7o)
  std::filesystem::path plot;    // plot data file (.tv7p)
  std::filesystem::path cpt;     // CPT data file (.cpt)
};

// The report, plot and CPT files that belong beside a project data file.
RunFiles filesForProject(const std::filesystem::path& project);

struct RunOptions {
  std::string versionText = "2015.7.4";  // printed in the banner (first 12 characters)
  std::ostream* console = nullptr;       // banner, progress and console-only warnings; none when null
  std::function<std::tm()> localTime;    // clock of the report's date block; the system clock when empty
};

// Capacity of one method at the pile tip, in the report's units (kips | kN).
struct MethodCapacity {
  MethodNumber method = MethodNumber::API;
  double skinFriction = 0;
  double tipResistance = 0;  // the self weight in tension
  double total = 0;
};

// One point of the design method's load-settlement curve: loads in kips | kN, movements in in | m.
struct SettlementSummary {
  double topLoad = 0, topMovement = 0, tipLoad = 0, tipMovement = 0;
};

struct RunOutcome {
  int status = kRunCompleted;
  // One line for each condition that stopped the run or that the report does not show (for example a
  // report file that could not be written), and for each warning the caller should pass on: a soil
  // profile that ends short, a grid that stops above the pile's tip. Empty for a clean run.
  std::vector<std::string> messages;

  // What a completed run found, for summaries: the depth of the tip every result is for (ft | m: the
  // last whole increment of the embedded length), the selected methods' capacities in method-number
  // order, and the design method's load-settlement curve.
  bool english = true;
  double tipDepth = 0;
  MethodNumber designMethod = MethodNumber::API;
  std::vector<MethodCapacity> capacities;
  std::vector<SettlementSummary> settlement;
};

RunOutcome run(const RunFiles& files, const RunOptions& options = {});

}  // namespace torva::engine
