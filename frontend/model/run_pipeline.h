// The analysis run of a project: save it, check what the engine cannot check for itself, hand it to
// the engine, load the results and write the wave-equation input file. The desktop program and the
// batch runner share this one pipeline; they differ only in how the engine is called (through its
// shared library for the desktop program, in process for batch runs) and in how messages are shown.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/program_data.h"
#include "model/result_loading.h"
#include "model/wave_file.h"

namespace torva::frontend {

// Where the run's messages go: message boxes in the desktop program, standard error in the runner, a
// recorder in tests.
class IRunMessages {
 public:
  virtual ~IRunMessages() = default;
  virtual void Information(const std::string& text) = 0;
  virtual void Warning(const std::string& text) = 0;
};

// The four files of one run, as names.dat hands them to the engine.
struct TRunFiles {
  std::filesystem::path Input, Report, Plot, Cpt;
};
TRunFiles RunFilesFor(const std::filesystem::path& projectFile);

// Calls the engine on the files and returns its status (0 completed, 1 stopped on its input); throws
// ETorvaError with the message to show when the engine could not be called at all.
using TEngineCall = std::function<int(const TRunFiles&)>;

// The engine through its shared library, loaded from `library` for this one call and unloaded after
// it; names.dat is written into a private temporary folder that is the working directory only while
// the engine runs. Calls are serialised, since the working directory belongs to the whole process.
TEngineCall LibraryEngine(std::filesystem::path library);

// The folder of the running program, where the engine library lies beside it.
std::filesystem::path ProgramFolder();
// The engine library's file name in that folder.
inline constexpr const char* kEngineLibraryName = "libTORVA2015_DLL.so";

// Pre-run checks (taper, modulus, remolded strengths); shows a warning for each failing one.
bool ValidateForRun(const TProject& project, IRunMessages& messages);

// What the results and the wave file need of the project.
TResultProject ResultProjectOf(const TProject& project);
TWaveProject WaveProjectOf(const TProject& project);

struct TRunOutcome {
  bool EngineCalled = false;
  int EngineStatus = 0;
  std::optional<TResults> Results;   // when a plot data file of this run was loaded
  std::filesystem::path WaveFile;    // when one was written
};

// The whole run on a project that has its name (`FileName` ending in ".tv7d"). A save that fails, a
// failing check or an engine that cannot be called stops the run with its message.
TRunOutcome RunAnalysis(TProject& project, const TEngineCall& engine, IRunMessages& messages);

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

}  // namespace torva::frontend
