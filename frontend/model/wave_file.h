// Wave-equation input export: after a run, the pile (length, steel area, modulus, unit weight,
// perimeter) and the design method's soil resistance along it are written as an input file for a
// wave-equation drivability program ("VER. 2000" text form) next to the project file, with the
// extension ".gwi". The file is written, never read.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/result_loading.h"

namespace torva::frontend {

// The project values the export reads (filled by the caller from the project record and the soil
// layer table). Units are those of the project: English in, lb/in², ft; S.I. mm, kN/m², m.
struct TWaveProject {
  std::string Title;
  int Units = 1;                   // 1 English, 2 S.I.
  long double OuterDiameter = 0;   // in | mm
  long double InnerDiameter = 0;   // in | mm
  long double ElasticModulus = 0;  // lb/in² | kN/m²
  long double Perimeter = 0;       // in | mm, noncircular section
  long double TipArea = 0;         // in² | m², noncircular section
  int PileType = 1;                // 2 timber, 3 precast concrete, every other type steel
  bool Circular = true;
  std::vector<TResultLayer> Layers;  // top to bottom
};

// The wave-equation input file of a project: the project path with the extension ".gwi".
std::filesystem::path WaveFileName(const std::filesystem::path& projectFile);

// The file's lines (UTF-8, without line ends) for the project and the loaded results. The results must
// hold at least one depth point and be in the project's unit system; otherwise ETorvaError.
std::vector<std::string> WaveFileLines(const TWaveProject& project, const TResults& results);

// Writes WaveFileLines to WaveFileName(projectFile) in the Windows-1252 code page with CR LF line ends,
// replacing an earlier file only once the new one is complete; returns the path written. Throws
// ETextFileError naming the file when it cannot be written, ETorvaError as WaveFileLines.
std::filesystem::path WriteWaveFile(const std::filesystem::path& projectFile, const TWaveProject& project,
                                    const TResults& results);

}  // namespace torva::frontend
