#include "core/cpt_file.h"

#include "project_format/project_layout.h"

namespace torva::engine {

CptProfile readCpt(RecordReader& in) {
  project_format::CptFileRecord record;
  project_format::readCptRecord(in, record);
  CptProfile cpt;
  cpt.unitFlag = record.unitFlag;
  cpt.depth.reserve(record.points.size());
  cpt.qc.reserve(record.points.size());
  for (const project_format::CptPoint& point : record.points) {
    // The cone resistance is interpolated along the record, which must therefore run downwards.
    if (!cpt.depth.empty() && point.depth < cpt.depth.back())
      in.failAt(point.line, Item("depth of CPT point", cpt.size() + 1),
                "lies above the point before it; the points must be in order of depth");
    cpt.depth.push_back(point.depth);
    cpt.qc.push_back(point.qc);
  }
  return cpt;
}

CptProfile readCptFile(const std::filesystem::path& path) {
  RecordReader reader = RecordReader::fromFile(path);
  return readCpt(reader);
}

}  // namespace torva::engine
