// Private places on disk for the front end's tests: a temporary folder removed with everything in it
// when the test ends (the engine tests' own, engine/testing/temp_dir.h), and a scratch path of this
// test process alone, since ctest runs tests side by side in separate processes.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_dir.h"

namespace torva::frontend {

using TempFolder = engine::testing::TempDir;

// A path named after this process, the running test and `name` in the test framework's scratch folder.
inline std::filesystem::path ScratchPath(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = std::to_string(::getpid()) + "-" + (test ? test->name() : "");
  for (char& c : unique)
    if (c == '/' || c == ' ' || c == '"') c = '_';
  return std::filesystem::path(::testing::TempDir()) / (unique + "-" + name);
}

}  // namespace torva::frontend
