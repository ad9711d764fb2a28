// The user-specified load-transfer method ("GENERAL METHOD"): the engineer's own unit side friction and
// unit end bearing per soil layer, integrated along the pile.
#pragma once

#include <vector>

#include "core/pile_geometry.h"
#include "core/run_input.h"
#include "core/slot_result.h"
#include "core/soil_grid.h"

namespace torva::engine {

// True when some soil element has a user-specified unit side friction or unit end bearing.
bool hasUserValues(const std::vector<SoilElement>& elements);

// Qs(j + 1) = Qs(j) + p fs(j) Δz × (LRFD side factor of element j + 1, none for the first segment);
// Qp(j + 1) = A qb(j), Qp(1) = A qb(1); total = Qs + Qp without further factors. In tension the tip
// column holds the self weight (kips | kN). Node j's unit side friction is that of element j.
void runUserMethod(const RunInput& input, const PileGeometry& pile, const std::vector<SoilElement>& elements,
                   SlotResult& out);

struct RunContext;
// The method on the run's grids when the soil carries user values. Selected without any, the slot gets
// a zero curve, so that the plot data file holds every curve its header announces, and a warning line;
// the slot is then not computed and the report prints no table for it.
void computeUser(RunContext& ctx, SlotResult& out);

}  // namespace torva::engine
