// Test support: the engine's input values and soil grid for a test project, as a run builds them.
#pragma once

#include <string>
#include <vector>

#include "core/input_reader.h"
#include "core/soil_grid.h"
#include "testing/project_text.h"

namespace torva::engine::testing {

inline RunInput inputOf(const TestProject& project) {
  RecordReader reader(project.text(), "p.tv7d");
  std::vector<std::string> warnings;
  return readProject(reader, warnings);
}

inline std::vector<SoilElement> gridOf(const RunInput& input, std::vector<std::string>& warnings) {
  std::vector<SoilElement> elements = buildSoilElements(input, soilElementsNeeded(input));
  deriveSoilParameters(input, elements, warnings);
  return elements;
}

}  // namespace torva::engine::testing
