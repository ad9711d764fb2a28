// The project session without a window: open, save, save as, the save prompt, a project file changed
// on disk, the run through the engine library and the unit switch; the questions answered by a script.
#include "model/project_session.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>

#include "model/project_file.h"

namespace torva::frontend {
namespace {

namespace fs = std::filesystem;

// Records every message; answers the questions from a script (a question nobody expected fails and is
// cancelled).
class ScriptedQuestions : public IWindowMessages {
 public:
  void Information(const std::string& text) override { information.push_back(text); }
  void Warning(const std::string& text) override { warnings.push_back(text); }
  TSaveAnswer AskSaveChanges(const std::string& text) override {
    return Answer(saveAnswers, text, TSaveAnswer::Cancel);
  }
  TChangedFileAnswer AskChangedFile(const std::string& text) override {
    return Answer(changedAnswers, text, TChangedFileAnswer::Cancel);
  }
  bool AskProceed(const std::string& text) override { return Answer(proceedAnswers, text, false); }

  std::vector<std::string> information, warnings, asked;
  std::deque<TSaveAnswer> saveAnswers;
  std::deque<TChangedFileAnswer> changedAnswers;
  std::deque<bool> proceedAnswers;

 private:
  template <typename T>
  T Answer(std::deque<T>& script, const std::string& text, T cancel) {
    asked.push_back(text);
    if (script.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return cancel;
    }
    const T answer = script.front();
    script.pop_front();
    return answer;
  }
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProjectSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "torva-session-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    previous = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  // The example's project and CPT files copied into the test's folder; the project file's path.
  fs::path CopyExample(const std::string& name) {
    for (const char* ext : {".tv7d", ".cpt"})
      fs::copy_file(fs::path(TORVA_EXAMPLES) / (name + ext), folder / (name + ext));
    return folder / (name + ".tv7d");
  }
  // The example opened in the session.
  fs::path OpenExample(const std::string& name = "pipe-clay-sand") {
    const fs::path file = CopyExample(name);
    EXPECT_EQ(session.Open(file, kCurrentGeneration).Status, TOpenStatus::Read);
    return file;
  }
  // The title is the project file's first line: someone edits it on disk.
  static void RetitleOnDisk(const fs::path& file, const std::string& title) {
    const std::string text = ReadAll(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << title << text.substr(text.find('\r'));
  }
  void Retitle(const std::string& title) {
    session.Project().Data.Title = title;
    session.Project().MarkModified();
  }
  static TEngineCall Engine(const fs::path& library = TORVA_ENGINE_LIBRARY) { return LibraryEngine(library); }

  fs::path folder, previous;
  ScriptedQuestions questions;
  std::vector<fs::path> proposals;
  fs::path nameAnswer;  // empty: the user cancels Save As
  TProjectSession session{questions, [this](const fs::path& proposed) {
                            proposals.push_back(proposed);
                            return nameAnswer;
                          }};
};

TEST_F(ProjectSessionTest, OpenReadsTheProjectUnderItsCleanName) {
  const fs::path file = CopyExample("pipe-clay-sand");
  fs::create_directory(folder / "sub");
  const TOpenOutcome opened = session.Open(fs::path("sub") / ".." / "pipe-clay-sand.tv7d", kCurrentGeneration);
  EXPECT_EQ(opened.Status, TOpenStatus::Read);
  EXPECT_EQ(opened.File, file);
  EXPECT_EQ(session.Project().Data.FileName, file.string());
  EXPECT_FALSE(session.Project().IsModified());
  EXPECT_FALSE(session.NeedsSaveAs());
  // No run yet: no results.
  EXPECT_FALSE(opened.Results.has_value());
  EXPECT_FALSE(session.ResultsLoaded());
  EXPECT_TRUE(questions.information.empty() && questions.warnings.empty());
}

TEST_F(ProjectSessionTest, AMissingFileLeavesTheProjectAsItWas) {
  OpenExample();
  Retitle("kept");
  const TOpenOutcome opened = session.Open(folder / "gone.tv7d", kCurrentGeneration);
  EXPECT_EQ(opened.Status, TOpenStatus::Missing);
  EXPECT_EQ(opened.File, folder / "gone.tv7d");
  EXPECT_EQ(session.Project().Data.Title, "kept");
  EXPECT_EQ(session.Project().Data.FileName, (folder / "pipe-clay-sand.tv7d").string());
  EXPECT_TRUE(questions.information.empty() && questions.warnings.empty());
}

TEST_F(ProjectSessionTest, AFileThatStopsReadingIsSaidAndMustBeSavedUnderAnotherName) {
  const fs::path file = CopyExample("pipe-clay-sand");
  const std::string text = ReadAll(file);
  // Cut in the middle of the soil layers.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
  const TOpenOutcome opened = session.Open(file, kCurrentGeneration);
  EXPECT_EQ(opened.Status, TOpenStatus::Stopped);
  ASSERT_EQ(questions.warnings.size(), 1u);
  EXPECT_NE(questions.warnings[0].find(file.string()), std::string::npos) << questions.warnings[0];
  EXPECT_TRUE(session.NeedsSaveAs());
  // Save goes through Save As; cancelled, the cut file stays as it is.
  EXPECT_EQ(session.Save().Status, TSaveStatus::Cancelled);
  EXPECT_EQ(proposals, std::vector<fs::path>{file});
  EXPECT_EQ(ReadAll(file), text.substr(0, text.size() / 2));
}

TEST_F(ProjectSessionTest, SaveWritesOverTheFileAndSaveAsAsksForAName) {
  const fs::path file = OpenExample();
  Retitle("saved title");
  const TSaveOutcome saved = session.Save();
  EXPECT_EQ(saved.Status, TSaveStatus::Saved);
  EXPECT_FALSE(saved.SaveAs.has_value());
  EXPECT_TRUE(proposals.empty());
  EXPECT_EQ(ReadAll(file).substr(0, 11), "saved title");
  EXPECT_FALSE(session.Project().IsModified());

  // Save As proposes the present name; the chosen one is cleaned and becomes the project's.
  nameAnswer = fs::path("sub") / ".." / "copy.tv7d";
  const TSaveOutcome copied = session.SaveAs();
  EXPECT_EQ(copied.Status, TSaveStatus::Saved);
  ASSERT_TRUE(copied.SaveAs.has_value());
  EXPECT_EQ(copied.SaveAs->Chosen, folder / "copy.tv7d");
  EXPECT_EQ(proposals, std::vector<fs::path>{file});
  EXPECT_EQ(session.Project().Data.FileName, (folder / "copy.tv7d").string());
  EXPECT_TRUE(fs::exists(folder / "copy.tv7d") && fs::exists(folder / "copy.cpt"));

  // Cancelled: nothing is written and the name stays.
  nameAnswer.clear();
  Retitle("not saved");
  EXPECT_EQ(session.SaveAs().Status, TSaveStatus::Cancelled);
  EXPECT_EQ(session.Project().Data.FileName, (folder / "copy.tv7d").string());
  EXPECT_TRUE(session.Project().IsModified());
}

TEST_F(ProjectSessionTest, SaveAsProposesTv7dForANewProjectAndAnOlderGeneration) {
  EXPECT_TRUE(session.NeedsSaveAs());
  EXPECT_EQ(session.Save().Status, TSaveStatus::Cancelled);
  // A project named after a file of the previous generation.
  session.Project().Data.FileName = (folder / "old.tv6d").string();
  EXPECT_TRUE(session.NeedsSaveAs());
  nameAnswer = folder / "old.tv7d";
  EXPECT_EQ(session.Save().Status, TSaveStatus::Saved);
  EXPECT_EQ(proposals, (std::vector<fs::path>{folder / kNewProjectFileName, folder / "old.tv7d"}));
  EXPECT_FALSE(session.NeedsSaveAs());
}

// The save prompt before the project is left: whether the command goes on, and what was written.
struct PromptCase {
  const char* what;
  bool modified;
  std::vector<TSaveAnswer> answers;  // none: no question expected
  TSaveStatus status;
  bool goesOn;
  bool written;
};

class SavePrompt : public ProjectSessionTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(SavePrompt, AsksOnlyForChangesAndSavesOnYes) {
  const PromptCase& c = GetParam();
  const fs::path file = OpenExample();
  if (c.modified) Retitle("prompted");
  questions.saveAnswers.assign(c.answers.begin(), c.answers.end());
  const TSaveOutcome outcome = session.PromptSave();
  EXPECT_EQ(outcome.Status, c.status);
  EXPECT_EQ(outcome.MayGoOn(), c.goesOn);
  EXPECT_EQ(questions.asked.size(), c.answers.size());
  if (!c.answers.empty()) {
    EXPECT_EQ(questions.asked[0], kSavePromptMessage);
  }
  EXPECT_EQ(ReadAll(file).substr(0, 8) == "prompted", c.written);
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePrompt, testing::Values(
    PromptCase{"Unmodified", false, {}, TSaveStatus::Unchanged, true, false},
    PromptCase{"Yes", true, {TSaveAnswer::Yes}, TSaveStatus::Saved, true, true},
    PromptCase{"No", true, {TSaveAnswer::No}, TSaveStatus::Declined, true, false},
    PromptCase{"Cancel", true, {TSaveAnswer::Cancel}, TSaveStatus::Cancelled, false, false}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.what); });

// The project file edited on disk after it was opened: Save asks before writing over it.
struct ChangedCase {
  const char* what;
  TChangedFileAnswer answer;
  TSaveStatus status;
  const char* titleAfter;   // the project's
  const char* titleOnDisk;  // the file's
};

class ChangedOnDisk : public ProjectSessionTest, public testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedOnDisk, SaveAsksAndDoesWhatTheAnswerSays) {
  const ChangedCase& c = GetParam();
  const fs::path file = OpenExample();
  Retitle("changed here");
  RetitleOnDisk(file, "changed on disk");
  questions.changedAnswers = {c.answer};
  const TSaveOutcome saved = session.Save();
  EXPECT_EQ(saved.Status, c.status);
  EXPECT_EQ(questions.asked, std::vector<std::string>{std::string(kChangedFileMessage) + '\n' + file.string() +
                                                      '\n' + kChangedFileQuestion});
  EXPECT_EQ(saved.Reload.has_value(), c.answer == TChangedFileAnswer::Reload);
  EXPECT_EQ(session.Project().Data.Title, c.titleAfter);
  EXPECT_EQ(ReadAll(file).substr(0, std::string(c.titleOnDisk).size()), c.titleOnDisk);
  EXPECT_EQ(session.Project().IsModified(), c.answer == TChangedFileAnswer::Cancel);
  // Once answered, the file is the project's again: a second save asks nothing.
  if (c.answer != TChangedFileAnswer::Cancel) {
    EXPECT_EQ(session.Save().Status, TSaveStatus::Saved);
    EXPECT_EQ(questions.asked.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChangedOnDisk, testing::Values(
    ChangedCase{"Reload", TChangedFileAnswer::Reload, TSaveStatus::Reloaded, "changed on disk", "changed on disk"},
    ChangedCase{"Overwrite", TChangedFileAnswer::Overwrite, TSaveStatus::Saved, "changed here", "changed here"},
    ChangedCase{"Cancel", TChangedFileAnswer::Cancel, TSaveStatus::Cancelled, "changed here", "changed on disk"}),
    [](const testing::TestParamInfo<ChangedCase>& info) { return std::string(info.param.what); });

TEST_F(ProjectSessionTest, RunLoadsTheResultsAndReopeningFindsThemAgain) {
  const fs::path file = OpenExample();
  Retitle("run title");
  const TRunCommandOutcome run = session.Run(Engine());
  EXPECT_EQ(run.Save.Status, TSaveStatus::Saved);
  EXPECT_TRUE(run.EngineCalled);
  ASSERT_TRUE(run.Results.has_value());
  EXPECT_TRUE(session.ResultsLoaded() && session.ResultsCurrent() && session.ResultsAvailable());
  EXPECT_EQ(questions.information, std::vector<std::string>{kCompletedMessage});
  // The design method's curve is kept for the wave-equation export.
  const TProgramData& d = session.Project().Data;
  ASSERT_GT(run.Results->ResultPointCount, 0);
  EXPECT_EQ(d.ResultPointCount, run.Results->ResultPointCount);
  const std::size_t last = static_cast<std::size_t>(d.ResultPointCount - 1);
  // The project record keeps them in double precision.
  EXPECT_EQ(d.ResultDepth[last], static_cast<double>(run.Results->ResultDepth[last]));
  EXPECT_EQ(d.ResultTip[last], static_cast<double>(run.Results->ResultTip[last]));

  // Saved under another name unchanged, the project keeps its results and the plots may stay.
  nameAnswer = folder / "copy.tv7d";
  const TSaveOutcome copied = session.SaveAs();
  ASSERT_TRUE(copied.SaveAs.has_value());
  EXPECT_TRUE(copied.SaveAs->KeepPlots);
  nameAnswer = file;
  ASSERT_EQ(session.SaveAs().Status, TSaveStatus::Saved);

  // A changed project saved is another project: its results no longer describe it.
  Retitle("another title");
  EXPECT_EQ(session.Save().Status, TSaveStatus::Saved);
  EXPECT_FALSE(session.ResultsCurrent());
  EXPECT_FALSE(session.SaveAs().SaveAs->KeepPlots);

  session.New();
  EXPECT_FALSE(session.ResultsLoaded());
  const TOpenOutcome opened = session.Open(file, kCurrentGeneration);
  ASSERT_TRUE(opened.Results.has_value());
  EXPECT_EQ(opened.Results->ResultPointCount, run.Results->ResultPointCount);
  EXPECT_TRUE(session.ResultsLoaded() && session.ResultsCurrent());
  // Without its plot data file the results are no longer available.
  fs::remove(PlotFileName(file));
  EXPECT_FALSE(session.ResultsAvailable());
}

TEST_F(ProjectSessionTest, RunFailuresSayWhyAndAnEngineThatNeverStartedKeepsTheResults) {
  OpenExample();
  ASSERT_TRUE(session.Run(Engine()).Results.has_value());
  questions.information.clear();

  // The engine library is not there: the earlier results stay.
  const fs::path library = folder / "missing" / "libTORVA2015_DLL.so";
  const TRunCommandOutcome missing = session.Run(Engine(library));
  EXPECT_FALSE(missing.EngineCalled);
  EXPECT_EQ(questions.information,
            std::vector<std::string>{std::string(kInitializeFailedMessage) +
                                     "\nLibrary could not be located: " + library.string()});
  EXPECT_TRUE(session.ResultsLoaded());

  // The engine refuses the input: it ran, so the earlier results are gone.
  questions.information.clear();
  session.Project().Data.TotalLength = 200;
  session.Project().MarkModified();
  const TRunCommandOutcome refused = session.Run(Engine());
  EXPECT_TRUE(refused.EngineCalled);
  EXPECT_FALSE(refused.Results.has_value());
  EXPECT_FALSE(session.ResultsLoaded());
  ASSERT_EQ(questions.information.size(), 1u);
  EXPECT_EQ(questions.information[0].rfind(kStoppedMessage, 0), 0u) << questions.information[0];
}

TEST_F(ProjectSessionTest, RunStopsBeforeTheEngineWhenTheUserSaysSo) {
  int engineCalls = 0;
  const TEngineCall counting = [&engineCalls](const TRunFiles&, const std::function<void()>&) {
    ++engineCalls;
    return 0;
  };
  // A new project whose Save As is cancelled ends the run without a word.
  const TRunCommandOutcome unnamed = session.Run(counting);
  EXPECT_EQ(unnamed.Save.Status, TSaveStatus::Cancelled);
  ASSERT_TRUE(unnamed.Save.SaveAs.has_value());
  EXPECT_TRUE(unnamed.Save.SaveAs->Chosen.empty());
  EXPECT_TRUE(questions.information.empty() && questions.warnings.empty());

  // 80 ft embedded at 0.7 ft: the grid stops at 79.80 ft; the user declines.
  const fs::path file = OpenExample();
  session.Project().Data.IncrementLength = 0.7;
  session.Project().MarkModified();
  questions.proceedAnswers = {false};
  const TRunCommandOutcome declined = session.Run(counting);
  EXPECT_EQ(declined.Save.Status, TSaveStatus::Cancelled);
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_NE(questions.asked[0].find("a pile tip at 79.80 ft."), std::string::npos) << questions.asked[0];
  EXPECT_FALSE(fs::exists(fs::path(file).replace_extension(".tv7o")));
  EXPECT_TRUE(session.Project().IsModified());

  // The file changed on disk and the answer is Cancel: nothing is written, nothing run.
  session.Project().Data.IncrementLength = 1;
  RetitleOnDisk(file, "changed on disk");
  questions.changedAnswers = {TChangedFileAnswer::Cancel};
  EXPECT_EQ(session.Run(counting).Save.Status, TSaveStatus::Cancelled);
  EXPECT_EQ(ReadAll(file).substr(0, 15), "changed on disk");
  EXPECT_EQ(engineCalls, 0);
}

TEST_F(ProjectSessionTest, RunAfterAReloadRunsTheFileAsItIsOnDisk) {
  const fs::path file = OpenExample();
  Retitle("changed here");
  RetitleOnDisk(file, "changed on disk");
  questions.changedAnswers = {TChangedFileAnswer::Reload};
  const TRunCommandOutcome run = session.Run(Engine());
  EXPECT_EQ(run.Save.Status, TSaveStatus::Reloaded);
  ASSERT_TRUE(run.Save.Reload.has_value());
  EXPECT_TRUE(run.EngineCalled);
  EXPECT_EQ(session.Project().Data.Title, "changed on disk");
  EXPECT_NE(ReadAll(fs::path(file).replace_extension(".tv7o")).find("changed on disk"), std::string::npos);
}

TEST_F(ProjectSessionTest, UnitSwitchConvertsTheProjectOnce) {
  OpenExample();
  const double length = static_cast<double>(session.Project().Data.TotalLength);  // ft
  EXPECT_TRUE(session.SetUnits(UnitSystem::SI));
  EXPECT_NEAR(static_cast<double>(session.Project().Data.TotalLength), length * 0.3048, 1e-9);
  EXPECT_TRUE(session.Project().IsModified());
  // Already in force: nothing changes.
  session.Project().ClearModified();
  EXPECT_FALSE(session.SetUnits(UnitSystem::SI));
  EXPECT_FALSE(session.Project().IsModified());
  EXPECT_NEAR(static_cast<double>(session.Project().Data.TotalLength), length * 0.3048, 1e-9);
}

}  // namespace
}  // namespace torva::frontend
