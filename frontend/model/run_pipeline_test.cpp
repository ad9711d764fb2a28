#include "model/run_pipeline.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <fstream>

#include "model/project_file.h"

namespace torva::frontend {
namespace {

struct Recorder : IRunMessages {
  std::vector<std::string> information, warnings;
  void Information(const std::string& text) override { information.push_back(text); }
  void Warning(const std::string& text) override { warnings.push_back(text); }
};

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "torva-pipeline-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An example project copied into a private folder and opened.
std::unique_ptr<TProject> openExample(const Folder& folder, const std::string& name) {
  for (const char* ext : {".tv7d", ".cpt"})
    std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (name + ext), folder / (name + ext));
  auto project = std::make_unique<TProject>();
  EXPECT_TRUE(LoadProject(*project, folder / (name + ".tv7d"), 1).Ok);
  return project;
}

TEST(RunPipeline, RunsThroughTheEngineLibraryAndLoadsItsResults) {
  Folder folder;
  auto project = openExample(folder, "pipe-clay-sand");
  Recorder messages;
  const auto before = std::filesystem::current_path();
  const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_TRUE(outcome.EngineCalled);
  EXPECT_EQ(outcome.EngineStatus, 0);
  ASSERT_TRUE(outcome.Results.has_value());
  EXPECT_EQ(outcome.Results->Skin.Curves.size(), 4u);  // FHWA, USACE, revised Lambda, API
  EXPECT_EQ(outcome.WaveFile, folder / "pipe-clay-sand.gwi");
  EXPECT_TRUE(std::filesystem::exists(outcome.WaveFile));
  EXPECT_EQ(messages.information, (std::vector<std::string>{kCompletedMessage}));
  EXPECT_TRUE(messages.warnings.empty());
  EXPECT_EQ(std::filesystem::current_path(), before);  // the engine's working folder was private
  EXPECT_FALSE(std::filesystem::exists(folder / "names.dat"));
}

TEST(RunPipeline, AStoppedRunSaysSoAndLoadsNoEarlierPlotFile) {
  Folder folder;
  auto project = openExample(folder, "pipe-clay-sand");
  std::ofstream(folder / "pipe-clay-sand.tv7p") << " 1 2 1 4\n";  // left by an earlier run
  Recorder messages;
  const TRunOutcome outcome = RunAnalysis(*project, [](const TRunFiles&) { return 1; }, messages);
  EXPECT_EQ(outcome.EngineStatus, 1);
  EXPECT_FALSE(outcome.Results.has_value());
  EXPECT_FALSE(std::filesystem::exists(folder / "pipe-clay-sand.tv7p"));
  EXPECT_EQ(messages.information, (std::vector<std::string>{kStoppedMessage}));
}

TEST(RunPipeline, AMissingLibraryIsAMessageAndNoRun) {
  Folder folder;
  auto project = openExample(folder, "timber-taper");
  Recorder messages;
  const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(folder / "no-such-library.so"), messages);
  EXPECT_FALSE(outcome.EngineCalled);
  EXPECT_EQ(messages.information, (std::vector<std::string>{kInitializeFailedMessage}));
}

TEST(RunPipeline, AFailedSaveStopsTheRunAndKeepsTheOldFile) {
  Folder folder;
  auto project = openExample(folder, "timber-taper");
  project->Data.FileName = (folder / "no-such-folder" / "timber-taper.tv7d").string();
  Recorder messages;
  bool called = false;
  const TRunOutcome outcome = RunAnalysis(*project, [&](const TRunFiles&) { return called = true, 0; }, messages);
  EXPECT_FALSE(called);
  EXPECT_FALSE(outcome.EngineCalled);
  ASSERT_EQ(messages.warnings.size(), 1u);
  EXPECT_EQ(messages.warnings[0].rfind(kSaveFailedMessage, 0), 0u);
}

struct CheckCase {
  const char* what;
  void (*change)(TProject&);
  const char* warning;  // empty: passes
};

TEST(ValidateForRun, Checks) {
  // clang-format off
  const CheckCase cases[] = {
      {"an example passes", [](TProject&) {}, ""},
      {"taper closing the pile above its tip",
       [](TProject& p) {
         p.Data.MethodSelected[kMethodFhwa] = 1;
         p.Data.PileType = 2;
         p.Data.TotalLength = 60;
         p.Data.OuterDiameter = 12;
         p.Data.TaperAngle = 0.5;
       },
       "Taper angle is large since it generates a negative diameter at tip of pile.\n"
       "Taper angle should be smaller than 0.478 degrees.\n"
       "Please check input data (Pile Material Window)"},
      {"no modulus", [](TProject& p) { p.Data.ElasticModulus = 0; },
       "Modulus of Elasticity should be greater than zero.\nPlease check input data (Pile Material Window)"},
      {"clay without remolded strength under ICP/MTD",
       [](TProject& p) {
         p.Data.MethodSelected[kMethodIcp] = 1;
         TGridTable* clay = p.LayerProperties(0);
         clay->Column(clay_col::RemoldedSu).SetFloat(0, 0);
         clay->Column(clay_col::RemoldedSu).SetFloat(1, 0);
       },
       "Remolded Shear Strength for layer 1 should be greater than zero \nwhile using ICP/MTD Method.\n"
       "Please check input data (Soils/Clay Window)"},
  };
  // clang-format on
  for (const CheckCase& c : cases) {
    Folder folder;
    auto project = openExample(folder, "pipe-clay-sand");  // its first layer is clay
    c.change(*project);
    Recorder messages;
    const bool ok = ValidateForRun(*project, messages);
    EXPECT_EQ(ok, std::string(c.warning).empty()) << c.what;
    if (!ok) {
      ASSERT_EQ(messages.warnings.size(), 1u) << c.what;
      EXPECT_EQ(messages.warnings[0], c.warning) << c.what;
    }
  }
}

}  // namespace
}  // namespace torva::frontend
