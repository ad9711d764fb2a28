// The cone penetration record of a run: depth (ft | m, down from the ground surface) and cone
// resistance qc (lb/ft² | kPa) per point, in file order.
#pragma once

#include <filesystem>
#include <vector>

#include "core/input_reader.h"

namespace torva::engine {

struct CptProfile {
  int unitFlag = 0;  // 1 English, 2 S.I., as written by the front end
  std::vector<double> depth;
  std::vector<double> qc;

  int size() const { return static_cast<int>(depth.size()); }
};

// Reads the CPT data file through the one reading of its layout that the front end uses too
// (project_layout.h). Throws InputError naming the file, line and item when the file cannot be read or
// that reading refuses it, and when its points do not run downwards.
CptProfile readCptFile(const std::filesystem::path& path);
CptProfile readCpt(RecordReader& reader);

}  // namespace torva::engine
