// Wave-equation input export: after a run, the pile (length, steel area, modulus, unit weight,
// perimeter) and the design method's soil resistance along it are written as an input file for a
// wave-equation drivability program ("VER. 2000" text form) next to the project file, with the
// extension ".gwi". The file is written, never read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/result_loading.h"
#include "vocabulary/unit_system.h"

namespace torva::frontend {

// The project values the export reads (filled by the caller from the project record and the soil
// layer table). Units are those of the project: English in, lb/in², ft; S.I. mm, kN/m², m.
struct TWaveProject {
  std::string Title;
  UnitSystem Units = UnitSystem::English;
  long double OuterDiameter = 0;   // in | mm
  long double InnerDiameter = 0;   // in | mm
  long double ElasticModulus = 0;  // lb/in² | kN/m²
  long double Perimeter = 0;       // in | mm, noncircular section
  // in² | m²: the steel area of a noncircular section when the project gives one (a constant
  // cross-section area, or the area at the pile head of a table of areas); 0 when it gives none. The
  // section's tip area is no steel area: it is the box L1 × L2 that a plug fills.
  long double SteelArea = 0;
  torva::PileType PileType = torva::PileType::SteelPipe;  // timber, precast concrete, every other type steel
  bool Circular = true;
  std::vector<TResultLayer> Layers;  // top to bottom
};

// The wave-equation input file of a project: the project path with the extension ".gwi".
std::filesystem::path WaveFileName(const std::filesystem::path& projectFile);

// The pile's cross-section area in the file, in² (English) or cm² (S.I.): from the diameters of a
// circular section, the steel area of a noncircular one. None when a noncircular section's steel area
// is not given (the file then holds 0).
std::optional<long double> WavePileArea(const TWaveProject& project);

// What the user should know about the file written for the project: a pile area written as 0.
std::vector<std::string> WaveFileWarnings(const TWaveProject& project);
inline constexpr const char* kWaveAreaMissingMessage =
    "The wave-equation input file gives the pile a cross-section area of 0: the steel area of a "
    "noncircular section is not known. Please, enter it as a constant cross-section area (Pile "
    "Material Window), or in the wave-equation program.";

// Why no file is written after a tension run: its results are the uplift friction and the self weight,
// not the resistance the soil offers a pile being driven.
inline constexpr const char* kWaveTensionMessage =
    "The wave-equation input file is not written for a run in tension: a drivability analysis needs "
    "the soil's resistance to driving, which a compression run gives. A file from an earlier run is "
    "left as it was.";

// The file's lines (UTF-8, without line ends) for the project and the loaded results. The results must
// hold at least one depth point and be in the project's unit system; otherwise ETorvaError.
std::vector<std::string> WaveFileLines(const TWaveProject& project, const TResults& results);

// Writes WaveFileLines to WaveFileName(projectFile) in the Windows-1252 code page with CR LF line ends,
// replacing an earlier file only once the new one is complete; returns the path written. Throws
// ETextFileError naming the file when it cannot be written, ETorvaError as WaveFileLines.
std::filesystem::path WriteWaveFile(const std::filesystem::path& projectFile, const TWaveProject& project,
                                    const TResults& results);

}  // namespace torva::frontend
