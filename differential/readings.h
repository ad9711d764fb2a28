// The analysis's reading and the front end's reading of one project, side by side: the two must accept
// and refuse the same project data files and CPT data files with the same message, and take the same
// value from every place of the file that both read. Used by the agreement tests and the differential
// fuzz target.
#pragma once

#include <filesystem>
#include <string>

namespace torva::differential {

// What each side made of a project file (and, when `cpt` is not empty, of its companion CPT data file,
// which must lie beside it under the project's name with the extension ".cpt").
struct Verdicts {
  bool engineRead = false;
  std::string engineMessage;  // empty when read
  bool frontEndRead = false;
  std::string frontEndMessage;  // empty when read
  // Empty when the two agree: the same verdict and message, or the analysis refusing a sound project
  // file it cannot compute (a check the front end leaves to the run), and the same values where both
  // read. Otherwise what differs.
  std::string disagreement;
};

// Reads the project data file at `project` as generation 1 with both readers, and the CPT data file
// beside it when one exists, and compares what they give.
Verdicts ReadBoth(const std::filesystem::path& project);

}  // namespace torva::differential
