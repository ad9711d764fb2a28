// The cone penetration record of a run: depth (ft | m, down from the ground surface) and cone
// resistance qc (lb/ft² | kPa) per point, in file order.
#pragma once

#include <filesystem>
#include <vector>

#include "core/record_reader.h"

namespace torva::engine {

struct CptProfile {
  int unitFlag = 0;  // 1 English, 2 S.I., as written by the front end
  std::vector<double> depth;
  std::vector<double> qc;

  int size() const { return static_cast<int>(depth.size()); }
};

// Reads the CPT data file: a line with the unit flag and the point count, then one depth and qc per
// line. Throws InputError naming the file, line and item when the file cannot be read, ends early,
// holds text where a number belongs or counts more points than the engine holds.
CptProfile readCptFile(const std::filesystem::path& path);
CptProfile readCpt(RecordReader& reader);

}  // namespace torva::engine
