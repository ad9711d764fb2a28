// The run hand-over file names.dat: the version text, three lines the engine does not use, and the
// paths of the project data, report, plot and CPT data files.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "api.h"

namespace torva::engine {

struct HandOver {
  std::string versionText;  // first 12 characters of line 1
  RunFiles files;
  int pathsRead = 0;        // how many of the four path lines were present
  bool complete() const { return pathsRead == 4; }
};

// Reads names.dat from `in`. Returns nothing and sets `error` (naming the line) when lines 1 to 4 are
// missing, line 4 is not a whole number or a path line is blank. Missing path lines are not an error:
// see pathsRead. Path lines are taken without the blanks, tabs and carriage returns that pad their end.
std::optional<HandOver> readHandOver(std::istream& in, const std::string& fileName, std::string& error);

// Asks on the console for the input, report and plot paths, the way an incomplete names.dat is made
// good at a terminal; the answers are trimmed at their end as path lines are. The CPT path, when names.dat did not give it, is the input path with ".cpt".
// False when the answers end early.
bool promptForPaths(HandOver& handOver, std::istream& answers, std::ostream& console);

}  // namespace torva::engine
