#include "core/cpt_file.h"

#include <string>

#include "core/limits.h"

namespace torva::engine {

CptProfile readCpt(RecordReader& in) {
  CptProfile cpt;
  in.startRecord();
  cpt.unitFlag = in.readInt("CPT unit flag");
  const int count = in.readInt("CPT point count");
  if (count < 0 || count > kMaxCptPoints)
    in.fail("CPT point count", std::to_string(count) + " is outside the range 0 to " + std::to_string(kMaxCptPoints));
  cpt.depth.reserve(count);
  cpt.qc.reserve(count);
  for (int i = 1; i <= count; ++i) {
    in.startRecord();
    const Item item("depth of CPT point", i);
    const double depth = in.readReal(item);
    // The cone resistance is interpolated along the record, which must therefore run downwards.
    if (!cpt.depth.empty() && depth < cpt.depth.back())
      in.fail(item, "lies above the point before it; the points must be in order of depth");
    cpt.depth.push_back(depth);
    cpt.qc.push_back(in.readReal(Item("cone resistance of CPT point", i)));
  }
  return cpt;
}

CptProfile readCptFile(const std::filesystem::path& path) {
  RecordReader reader = RecordReader::fromFile(path);
  return readCpt(reader);
}

}  // namespace torva::engine
