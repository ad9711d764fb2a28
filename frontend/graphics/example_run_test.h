// Test support for the calculation report: an example project copied into a private folder, changed
// if the test asks, and run through the engine library, with the results of its run.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "testing/temp_dir.h"

namespace torva::frontend {

using Folder = engine::testing::TempDir;

struct TExampleRun {
  std::unique_ptr<TProject> project = std::make_unique<TProject>();
  TResults results;
};

// The example `name` copied into `folder`, changed by `change` (the run saves the change) and run.
inline TExampleRun RunExample(const Folder& folder, const std::string& name,
                              const std::function<void(TProject&)>& change = {}) {
  for (const char* ext : {".tv7d", ".cpt"})
    std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (name + ext), folder / (name + ext));
  TExampleRun run;
  EXPECT_TRUE(LoadProject(*run.project, folder / (name + ".tv7d"), 1).Ok) << name;
  struct : IMessages {
    void Information(const std::string&) override {}
    void Warning(const std::string&) override {}
  } quiet;
  if (change) {
    change(*run.project);
    run.project->MarkModified();
  }
  TRunOutcome outcome = RunAnalysis(*run.project, LibraryEngine(TORVA_ENGINE_LIBRARY), quiet);
  EXPECT_TRUE(outcome.Results.has_value()) << name;
  if (outcome.Results) run.results = std::move(*outcome.Results);
  return run;
}

}  // namespace torva::frontend
