// The project session: the one current project of the desktop program and what is done to it as a
// whole: new, open, save, save as, the save prompt, a project file changed on disk, the analysis run
// and the switch of unit system. It knows whether results are loaded and whether they still describe
// the project.
//
// No window here: each command returns what became of the project, and the window shows it (caption,
// recent files, plots, child windows). Messages and questions go to the injected IWindowMessages; the
// name for Save As comes from the injected TAskProjectName (the Save As dialog in the program).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/program_data.h"
#include "model/result_loading.h"
#include "model/run_pipeline.h"
#include "model/user_questions.h"

namespace torva::frontend {

inline constexpr const char* kSavePromptMessage = "Do you want to save any changes?";

// Asked before the project is written over its file when someone changed the file on disk since the
// project was opened or saved; the path follows on the next line, then (after the CPT data file's
// message, when that file changed too) kChangedFileQuestion.
inline constexpr const char* kChangedFileMessage =
    "The project file has been changed on disk since it was opened or saved:";
// The same for the project's CPT data file; the question follows once for both.
inline constexpr const char* kChangedCptFileMessage =
    "The CPT data file of the project has been changed on disk since it was opened or saved:";
inline constexpr const char* kChangedFileQuestion =
    "Reload the project from the disk (the changes made here are lost), or overwrite it with the project "
    "as it is here (the changes made on disk are lost)?";

// True when `file` is there as a regular file.
bool FileIsThere(const std::filesystem::path& file);

// The Save As question: the file proposed (absolute, ".tv7d") in, the file chosen out; empty when the
// user cancels.
using TAskProjectName = std::function<std::filesystem::path(const std::filesystem::path& proposed)>;

// What became of a project file to be read.
enum class TOpenStatus {
  Read,     // read to its end (a companion CPT file that could not be read was said)
  Stopped,  // reading stopped at an error, which was said: the project holds what was read
  Missing,  // no file there: nothing was read, nothing said, the project is as it was
};
struct TOpenOutcome {
  TOpenStatus Status = TOpenStatus::Missing;
  std::filesystem::path File;       // absolute, without "." and ".." parts
  std::optional<TResults> Results;  // the results of the plot data file, when they belong to the project
};

// What became of a save (Save, Save As, the save prompt, the save before a run).
enum class TSaveStatus {
  Unchanged,  // nothing to save (the prompt was not needed)
  Declined,   // the prompt was answered No
  Saved,
  Reloaded,   // the file had changed on disk and the answer was Reload: the project is the file's again
  Failed,     // the save wrote nothing or not everything; the messages were shown
  Cancelled,  // the prompt, the Save As name or the changed-file question was cancelled
};
// Save As asked for a name.
struct TSaveAsStep {
  std::filesystem::path Chosen;  // the project's new name; empty when the user cancelled
  // The results loaded still describe the project, so the plot windows may stay open.
  bool KeepPlots = false;
};
struct TSaveOutcome {
  TSaveStatus Status = TSaveStatus::Unchanged;
  std::optional<TSaveAsStep> SaveAs;
  std::optional<TOpenOutcome> Reload;  // the project read again from its changed file
  bool Ok() const { return Status == TSaveStatus::Saved || Status == TSaveStatus::Reloaded; }
  // After the save prompt: whether the command that asked may go on.
  bool MayGoOn() const { return Ok() || Status == TSaveStatus::Unchanged || Status == TSaveStatus::Declined; }
};

// What became of a run.
struct TRunCommandOutcome {
  // The save that the run needed first: Save As for a project without a proper name, and the answer
  // for a project file changed on disk.
  TSaveOutcome Save;
  // The engine was called: the results of an earlier run are gone, and `Results` holds the new ones
  // when they could be loaded.
  bool EngineCalled = false;
  std::optional<TResults> Results;
};

class TProjectSession {
 public:
  TProjectSession(IWindowMessages& messages, TAskProjectName askName);
  TProjectSession(const TProjectSession&) = delete;
  TProjectSession& operator=(const TProjectSession&) = delete;

  TProject& Project() { return project_; }
  const TProject& Project() const { return project_; }

  // Results: whether the last open or run loaded them, and whether they describe the project as it is
  // (no change saved since).
  bool ResultsLoaded() const { return resultsLoaded_; }
  bool ResultsCurrent() const { return resultsCurrent_; }
  // True when the result commands may act: results are loaded and the project's plot data file exists.
  bool ResultsAvailable() const;

  // A new project, without results.
  void New();
  // Reads the project file `path` as `generation` (1, 2 or 3) and the results of its plot data file
  // when they belong to it. No save prompt: see PromptSave.
  TOpenOutcome Open(const std::filesystem::path& path, int generation);

  // The save prompt before the project is left: Yes saves (as Save does).
  TSaveOutcome PromptSave();
  // Writes the project over its file; through Save As when it has no proper name (a new project, an
  // older generation's file, or a file it must not overwrite). When the file changed on disk since the
  // project last read or wrote it, asks whether to reload it or to overwrite it.
  TSaveOutcome Save();
  // Asks for a name (proposing the project's, with ".tv7d") and saves under it.
  TSaveOutcome SaveAs();
  // True when Save must go through Save As.
  bool NeedsSaveAs() const;

  // The analysis run: asks whether to go on when the grid stops short of the pile's tip, saves first
  // (through Save As for a project without a proper name; asking when the file changed on disk), then
  // runs the engine and loads the results.
  TRunCommandOutcome Run(const TEngineCall& engine);

  // Switches the project to unit system `units` (every value converted); false when it was already in
  // force.
  bool SetUnits(UnitSystem units);

 private:
  // Before the project is written over its file: Overwrite when it did not change on disk, else the
  // user's answer; Reload reads the file again into `reload` (Cancel when it can no longer be read).
  TChangedFileAnswer ResolveChangedFile(std::optional<TOpenOutcome>& reload);
  // Writes the project to its file and shows what the writer said.
  bool Write();
  void TakeResults(const TResults& results);

  IWindowMessages& messages_;
  TAskProjectName askName_;
  TProject project_;
  bool resultsLoaded_ = false;
  bool resultsCurrent_ = false;
};

}  // namespace torva::frontend
