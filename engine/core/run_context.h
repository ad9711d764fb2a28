// Everything one analysis run works on. Each run builds its own context; nothing outlives the run,
// so runs in one process, one after the other or side by side, never see each other's data.
#pragma once

#include <string>
#include <vector>

#include "core/cpt_file.h"
#include "core/fhwa_method.h"
#include "core/pile_geometry.h"
#include "core/run_input.h"
#include "core/slot_result.h"
#include "core/soil_grid.h"
#include "core/units.h"
#include "core/usace_method.h"

namespace torva::engine {

struct RunContext {
  RunInput input;
  CptProfile cpt;
  UnitLabels labels;
  std::vector<SoilElement> elements;  // rebuilt in each pass
  PileGeometry pile;
  SlotResults slots;
  // Values the methods carry through the whole run.
  std::vector<TipMechanism> preliminaryMechanism;  // per pile node, from the capacity step before FHWA
  FhwaState fhwa;
  UsaceCappingStresses usaceCapping;
  // Report lines about suspect data, waiting to be written at the next point of the report.
  std::vector<std::string> warnings;
};

}  // namespace torva::engine
