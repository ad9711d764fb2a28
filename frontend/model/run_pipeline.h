// The analysis run of a project: save it, check what the engine cannot check for itself, hand it to
// the engine, load the results and write the wave-equation input file. The desktop program and the
// batch runner share this one pipeline; they differ only in how the engine is called (through its
// shared library for the desktop program, in process for batch runs) and in how messages are shown.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/messages.h"
#include "model/program_data.h"
#include "model/result_loading.h"
#include "model/wave_file.h"

namespace torva::frontend {

// The four files of one run, as names.dat hands them to the engine.
struct TRunFiles {
  std::filesystem::path Input, Report, Plot, Cpt;
};
TRunFiles RunFilesFor(const std::filesystem::path& projectFile);

// Calls the engine on the files and returns its status (0 completed, 1 stopped). `starting` is called
// once everything the engine needs is in place, just before it computes: the run clears away the
// results of an earlier run there, so that an engine that cannot be started leaves them in place.
// Throws ETorvaError with the message to show when the engine could not be called at all (`starting`
// has then not been called).
using TEngineCall = std::function<int(const TRunFiles&, const std::function<void()>& starting)>;

// The engine through its shared library, loaded from `library` for this one call and unloaded after
// it; names.dat is written into a private temporary folder that is the working directory only while
// the engine runs. Calls are serialised, since the working directory belongs to the whole process.
// A library that cannot be loaded, or that lacks the entry point, gives kInitializeFailedMessage
// followed by the reason on its own line.
TEngineCall LibraryEngine(std::filesystem::path library);

// The lines of names.dat for the files: the paths go in the file system's own spelling, byte for byte,
// since the engine opens exactly the bytes it reads there.
std::vector<std::string> HandOverLines(const TRunFiles& files);

// The folder of the running program.
std::filesystem::path ProgramFolder();
// The engine library's file name.
inline constexpr const char* kEngineLibraryName = "libTORVA2015_DLL.so";
// Where an installation keeps the engine library and the programs' other libraries, relative to the
// programs' folder (../lib/torva).
extern const char* const kInstalledEngineFolder;
// The library `name` for a program in `programFolder`: beside it, as in a build folder, else in the
// installation's folder. When neither holds it, the one beside the program, which a failed load names.
std::filesystem::path ProgramLibraryFor(const std::filesystem::path& programFolder, const char* name);
// The engine library for a program in `programFolder` (ProgramLibraryFor).
std::filesystem::path EngineLibraryFor(const std::filesystem::path& programFolder);

// Pre-run checks (taper, modulus, remolded strengths); shows a warning for each failing one. Every run
// makes them, whatever generation of project file it started from.
bool ValidateForRun(const TProject& project, IMessages& messages);

// The question asked before a desktop run when the computation increment does not divide the embedded
// length: the grid, and with it every result, then stops at the last whole increment above the pile's
// tip. It names that tip and the nearest increments that reach the pile's own. None when the increment
// divides the length, or when there is no length or increment to divide.
std::optional<std::string> TipDepthQuestion(const TProgramData& data);

// What the results and the wave file need of the project: the owner of its result plots, its soil
// layers, and all that result loading needs.
TResultOwner ResultOwnerOf(const TProject& project);
std::vector<TResultLayer> ResultLayersOf(const TProject& project);
TResultProject ResultProjectOf(const TProject& project);
TWaveProject WaveProjectOf(const TProject& project);

struct TRunOutcome {
  bool Saved = false;  // RunAnalysis wrote the project file
  bool EngineCalled = false;
  int EngineStatus = 0;
  std::optional<TResults> Results;   // when a plot data file of this run was loaded
  std::filesystem::path WaveFile;    // when one was written
  bool WaveFileFailed = false;       // a compression run whose wave-equation file could not be written
};

// The whole run on a project that has its name (`FileName` ending in ".tv7d"): it is saved, then run
// as RunProjectFile. A save that fails stops the run with its message.
TRunOutcome RunAnalysis(TProject& project, const TEngineCall& engine, IMessages& messages);

// The run of a project file as it is on disk (`project` is what was read from it): the pre-run checks,
// the engine, the results and the wave-equation file. A failing check or an engine that cannot be
// called stops the run with its message. A run that the engine stopped says why: the report could not
// be written (kReportFailedMessage and its path), or the input holds an error (kStoppedMessage and
// what the report says about it: its ERROR lines, or the last paragraph of a computation that did not
// proceed).
TRunOutcome RunProjectFile(TProject& project, const TEngineCall& engine, IMessages& messages);

// Message texts of the run.
inline constexpr const char* kSaveFailedMessage = "An error occured during saving";
inline constexpr const char* kNamesFailedMessage = "An error occured while writing file names";
inline constexpr const char* kReinitializeMessage = "Attempt to reinitialize DLL";
inline constexpr const char* kInitializeFailedMessage = "Attempt to initialize DLL failed";
inline constexpr const char* kCompletedMessage =
    "Computations are completed. Please, check output file for results or error messages.";
inline constexpr const char* kStoppedMessage =
    "The analysis stopped at an error in the input data. Please, check the output file: its ERROR "
    "lines say what is wrong.";
inline constexpr const char* kReportFailedMessage =
    "The output file could not be written, so the analysis did not run. Please, check that the "
    "project's folder exists and that files may be written there:";

}  // namespace torva::frontend
