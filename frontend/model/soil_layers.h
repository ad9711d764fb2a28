// Editing the soil profile layer by layer, as the soil layers dialog does it: which soil types may be
// chosen, and what a layer keeps of its properties when its soil type changes.
#pragma once

#include "model/program_data.h"

namespace torva::frontend {

// Silt layers are computed by the USACE method only, so "Silt" is offered while USACE is the one
// selected method.
bool SiltAllowed(const TProgramData& data);

// Gives soil layer `layer` (row from 0) the soil type `soilType` and a fresh
// layer property table of that type at its template's defaults, then carries over, top and bottom rows:
// - always: effective unit weight and the user-specified unit skin friction and end bearing;
// - silt to sand and sand to silt: friction angle, blow counts and Ko;
// - silt to clay and clay to silt: undrained shear strength.
// Nothing changes when the layer already has that type.
void ChangeSoilType(TProject& project, int layer, SoilType soilType);

}  // namespace torva::frontend
