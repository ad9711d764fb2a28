// Reading and writing a project on disk: the project data file (".tv7d", also the analysis engine's
// input) and its companion CPT data file (".cpt"), both plain text in Windows-1252 with CR LF line
// ends and "." as the decimal separator whatever the locale.
//
// The writer always writes the current file generation (1). The reader takes three generations:
// 1 (".tv7d"), 2 (".tv6d", without the last value of each layer point) and 3 (".tvd", which also lacks
// the stick-up length, the resistance option, the method selection line, the layer factors of sand and
// clay and the critical depth line). It reads both files through the one reading of their layouts that
// the analysis uses too (common/project_format): the two accept and refuse the same files, with the same
// message, and take the same value from each place.
//
// Nothing here shows or prints a message: every outcome comes back as a `TFileResult` whose messages
// the caller shows (message boxes in the desktop program, standard error in the batch runner).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/cpt_record.h"
#include "model/program_data.h"
#include "model/result_loading.h"

namespace torva::frontend {

inline constexpr int kCurrentGeneration = 1;   // ".tv7d"
inline constexpr int kPreviousGeneration = 2;  // ".tv6d"

// The outcome of a save or a load. `Ok` is false when a save wrote nothing or not everything, or when
// reading the project file stopped at an error. `Messages` holds the texts to show, in order; a load
// may be Ok and still carry a message (its CPT data file could not be read).
struct TFileResult {
  bool Ok = true;
  std::vector<std::string> Messages;
};

// The generation in which a project file is read: ".tv7d" 1, ".tv6d" 2, ".tvd" 3 (any letter case);
// for any other extension the caller's choice (the filter picked in the open dialog).
int ProjectFileGeneration(const std::filesystem::path& path, int chosen);

// The lines of the project data file of `project` (without line ends). Applies the writer's repairs to
// the project first, which stay in it: a print interval of 0 becomes 1, an increment length of 0
// becomes 1, a circular pile gets a tip area of 0, every table gets at least its minimum rows, and the
// user unit skin friction and end bearing of sand and clay points become 0 unless the design method is
// the user-specified one. Throws EGridError when a soil layer has no valid soil type.
std::vector<std::string> ProjectFileLines(TProject& project);

// The key word of the record settings in the CPT data file, and the item of their line that holds the
// record's unit system (counted from 1 at the key word).
inline constexpr const char* kCptRecordKey = "RECORD";
inline constexpr int kCptRecordUnitsItem = 6;

// The lines of the companion CPT data file: " 1 " or " 2 " and the number of points, then one line
// per point ("  depth  qc" in scientific form with as many significant digits as the value needs to
// read back exactly, at least eight: "  5.0000000E-01  1.2345678901E+03"). When the project holds
// the settings of the CPT record the points were read from, two lines follow the points, which the
// analysis does not read: "RECORD", the data line, header line and column counts, Ua and the unit
// system of the record's depths and Ua times its cone resistance ("RECORD 13 3 4 1000 2": m and kPa),
// then the record file's name.
std::vector<std::string> CptFileLines(const TProject& project);

// Writes the project to `project.Data.FileName` and its companion CPT data file (sets `CptFileName`).
// Both files are written whole before either replaces its predecessor, so a failed save never
// destroys a good file; the CPT data file is put in place first, then the project file, and a save
// stopped between the two is told when the project is next opened (kInterruptedSaveMessage). Refused,
// with nothing written, when the project file is one whose reading stopped at an error, when the
// companion CPT file is the project file itself, is the user's CPT record file (`CptSourceFile`) or
// could not be read when the project was opened. The modified state is cleared, and the stamps of both
// files taken, only when both were put in place.
TFileResult SaveProject(TProject& project);

// Told on opening a project whose last save was stopped while it put the project file and its CPT
// data file in place; the two paths follow, one a line.
inline constexpr const char* kInterruptedSaveMessage =
    "The last save of this project did not finish: its CPT data file may not belong to its project file. "
    "Check the CPT data, then save the project again.";

// Makes `project` a new project and reads the project data file at `path` into it, as generation 1,
// 2 or 3 (any other value reads as 3), then its companion CPT data file when one exists. Reading stops
// at the first record in error and keeps the records read whole before it; the project is then marked
// modified and its file protected (a save must go through Save As). A CPT data file that exists but cannot be read gives a
// message and is protected from being overwritten. A project whose last save did not finish putting
// both files in place loads with kInterruptedSaveMessage and is marked modified, so that it is saved
// whole again. The stamps of both files are taken for the changed-on-disk check.
TFileResult LoadProject(TProject& project, const std::filesystem::path& path, int generation);

}  // namespace torva::frontend
