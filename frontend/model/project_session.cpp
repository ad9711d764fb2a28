#include "model/project_session.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "model/project_file.h"

namespace torva::frontend {

namespace fs = std::filesystem;

namespace {

// An absolute path without "." and ".." parts: the form in which the project keeps its name.
fs::path CleanAbsolute(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal();
}

// The messages of a read or a write, one box: information when it went well, a warning when not.
void ShowFileResult(IMessages& messages, const TFileResult& result) {
  if (result.Messages.empty()) return;
  std::string text;
  for (const std::string& m : result.Messages) {
    if (!text.empty()) text += '\n';
    text += m;
  }
  if (result.Ok) {
    messages.Information(text);
  } else {
    messages.Warning(text);
  }
}

TSaveOutcome Only(TSaveStatus status) {
  TSaveOutcome outcome;
  outcome.Status = status;
  return outcome;
}

}  // namespace

bool FileIsThere(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

TProjectSession::TProjectSession(IWindowMessages& messages, TAskProjectName askName)
    : messages_(messages), askName_(std::move(askName)) {}

bool TProjectSession::ResultsAvailable() const {
  return resultsLoaded_ && FileIsThere(PlotFileName(fs::path(project_.Data.FileName)));
}

void TProjectSession::New() {
  project_.NewProject();
  resultsLoaded_ = false;
  resultsCurrent_ = false;
}

TOpenOutcome TProjectSession::Open(const fs::path& path, int generation) {
  TOpenOutcome opened;
  opened.File = CleanAbsolute(path);
  // Reading a file that is not there would leave an empty project named after it.
  if (!FileIsThere(opened.File)) return opened;
  const TFileResult result = LoadProject(project_, opened.File, generation);
  ShowFileResult(messages_, result);
  opened.Status = result.Ok ? TOpenStatus::Read : TOpenStatus::Stopped;

  resultsLoaded_ = false;
  resultsCurrent_ = false;
  const fs::path plotFile = PlotFileName(opened.File);
  if (!FileIsThere(plotFile)) return opened;
  try {
    opened.Results = LoadResults(plotFile, ResultProjectOf(project_));
    TakeResults(*opened.Results);
    resultsLoaded_ = true;
    resultsCurrent_ = true;
  } catch (const std::exception&) {
    // A plot data file that does not belong to the project as it is now: no results, and no message.
  }
  return opened;
}

TSaveOutcome TProjectSession::PromptSave() {
  if (!project_.IsModified()) return Only(TSaveStatus::Unchanged);
  switch (messages_.AskSaveChanges(kSavePromptMessage)) {
    case TSaveAnswer::Cancel:
      return Only(TSaveStatus::Cancelled);
    case TSaveAnswer::No:
      return Only(TSaveStatus::Declined);
    case TSaveAnswer::Yes:
      break;
  }
  return Save();
}

bool TProjectSession::NeedsSaveAs() const {
  const fs::path file(project_.Data.FileName);
  return project_.Data.FileName == kNewProjectFileName || ProjectFileGeneration(file, 0) != kCurrentGeneration ||
         project_.MustSaveAs();
}

TChangedFileAnswer TProjectSession::ResolveChangedFile(std::optional<TOpenOutcome>& reload) {
  const std::vector<fs::path> changed = project_.FilesChangedOnDisk();
  if (changed.empty()) return TChangedFileAnswer::Overwrite;
  const fs::path file(project_.Data.FileName);
  std::string text;
  for (const fs::path& path : changed) {
    text += std::string(path == file ? kChangedFileMessage : kChangedCptFileMessage) + '\n' +
            fs::path(path).make_preferred().string() + '\n';
  }
  const TChangedFileAnswer answer = messages_.AskChangedFile(text + kChangedFileQuestion);
  if (answer != TChangedFileAnswer::Reload) return answer;
  reload = Open(file, kCurrentGeneration);
  // A file that no longer reads completely was reported by the open; nothing goes on with it.
  return reload->Status == TOpenStatus::Read ? TChangedFileAnswer::Reload : TChangedFileAnswer::Cancel;
}

bool TProjectSession::Write() {
  const TFileResult result = SaveProject(project_);
  ShowFileResult(messages_, result);
  return result.Ok;
}

TSaveOutcome TProjectSession::Save() {
  if (NeedsSaveAs()) return SaveAs();
  TSaveOutcome saved;
  switch (ResolveChangedFile(saved.Reload)) {
    case TChangedFileAnswer::Cancel:
      saved.Status = TSaveStatus::Cancelled;
      return saved;
    case TChangedFileAnswer::Reload:
      saved.Status = TSaveStatus::Reloaded;  // the project is what the file holds
      return saved;
    case TChangedFileAnswer::Overwrite:
      break;
  }
  // The results describe the project as it was run; a changed project saved is another project.
  if (project_.IsModified()) resultsCurrent_ = false;
  saved.Status = Write() ? TSaveStatus::Saved : TSaveStatus::Failed;
  return saved;
}

TSaveOutcome TProjectSession::SaveAs() {
  fs::path proposed(project_.Data.FileName);
  if (ProjectFileGeneration(proposed, 0) != kCurrentGeneration) proposed.replace_extension(".tv7d");
  TSaveOutcome saved;
  saved.SaveAs.emplace();
  // The plots go on showing the results while they are still the results of this project.
  saved.SaveAs->KeepPlots = resultsLoaded_ && resultsCurrent_ && !project_.IsModified();
  const fs::path chosen = askName_(CleanAbsolute(proposed));
  if (chosen.empty()) {
    saved.Status = TSaveStatus::Cancelled;
    return saved;
  }
  saved.SaveAs->Chosen = CleanAbsolute(chosen);
  project_.Data.FileName = saved.SaveAs->Chosen.string();
  saved.Status = Write() ? TSaveStatus::Saved : TSaveStatus::Failed;
  return saved;
}

TRunCommandOutcome TProjectSession::Run(const TEngineCall& engine) {
  TRunCommandOutcome run;
  // A grid that stops above the pile's tip is the user's to accept, or to mend in the control options.
  if (const std::optional<std::string> question = TipDepthQuestion(project_.Data);
      question && !messages_.AskProceed(*question)) {
    run.Save.Status = TSaveStatus::Cancelled;
    return run;
  }
  // A project without a proper name gets one first; cancelling ends the run without a word.
  if (NeedsSaveAs()) {
    run.Save = SaveAs();
    if (!run.Save.Ok()) return run;
  }
  if (project_.Data.FileName == kNewProjectFileName) return run;
  const TChangedFileAnswer changed = ResolveChangedFile(run.Save.Reload);
  if (changed == TChangedFileAnswer::Cancel) {
    run.Save.Status = TSaveStatus::Cancelled;
    return run;
  }
  if (changed == TChangedFileAnswer::Reload) run.Save.Status = TSaveStatus::Reloaded;

  // After a reload the project is its file, which the engine reads as it is.
  TRunOutcome outcome = changed == TChangedFileAnswer::Reload ? RunProjectFile(project_, engine, messages_)
                                                              : RunAnalysis(project_, engine, messages_);
  if (outcome.Saved) run.Save.Status = TSaveStatus::Saved;
  if (!outcome.EngineCalled) return run;
  run.EngineCalled = true;
  resultsLoaded_ = outcome.Results.has_value();
  resultsCurrent_ = resultsLoaded_;
  if (outcome.Results) TakeResults(*outcome.Results);
  run.Results = std::move(outcome.Results);
  return run;
}

bool TProjectSession::SetUnits(UnitSystem units) {
  if (project_.Data.Units == units) return false;
  project_.SetUnits(units);
  project_.MarkModified();
  return true;
}

void TProjectSession::TakeResults(const TResults& results) {
  // The design method's curve for the wave-equation export.
  TProgramData& d = project_.Data;
  d.ResultDepth.fill(0);
  d.ResultUnitSkin.fill(0);
  d.ResultTip.fill(0);
  const std::size_t n = std::min<std::size_t>(results.ResultDepth.size(), kResultPoints);
  for (std::size_t j = 0; j < n; ++j) {
    d.ResultDepth[j] = results.ResultDepth[j];
    d.ResultUnitSkin[j] = results.ResultUnitSkin[j];
    d.ResultTip[j] = results.ResultTip[j];
  }
  d.ResultPointCount = results.ResultPointCount;
}

}  // namespace torva::frontend
