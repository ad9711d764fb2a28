// The FHWA method ("FED. HWY. METHOD"): Nordlund's method in sand (Kδ σ'v sin(δ + ω) CF / cos ω from
// the pile's displaced volume and taper), Tomlinson's adhesion charts in clay for three layering
// cases, and the toe resistance αt N'q σ'v with its limiting value.
// Source: Hannigan et al., Design and Construction of Driven Pile Foundations, FHWA-HI-97-013 (1998).
#pragma once

#include <vector>

#include "core/pile_geometry.h"
#include "core/run_input.h"
#include "core/slot_result.h"
#include "core/soil_grid.h"

namespace torva::engine {

// What the method carries from one clay element to the next and, for the adhesion factor, through
// the whole run.
struct FhwaState {
  double lastAdhesion = 0;
};

struct FhwaSandFriction {
  double volume = 0;       // displaced volume, ft³/ft
  double deltaRatio = 0;   // δ/φ
  double delta = 0;        // degrees
  double correction = 0;   // CF
  double kDelta = 0;
  double top = 0, bottom = 0;
};

// Nordlund friction of sand element k; `preliminary` holds the tip mechanism per pile node found by
// the capacity step before the method runs.
FhwaSandFriction fhwaSandFriction(const RunInput& input, const PileGeometry& pile, const SoilElement& e,
                                  std::size_t k, const std::vector<TipMechanism>& preliminary);

void runFhwaMethod(const RunInput& input, const PileGeometry& pile, const std::vector<SoilElement>& elements,
                   const std::vector<TipMechanism>& preliminary, FhwaState& state, SlotResult& out);

// Unit end bearing of every element into the slot.
void fhwaEndBearing(const RunInput& input, const PileGeometry& pile, const std::vector<SoilElement>& elements,
                    SlotResult& slot);

struct RunContext;
// The method on the run's grids: friction, skin friction and end bearing, with the preliminary tip
// mechanisms and the adhesion factor the context carries.
void computeFhwa(RunContext& ctx, SlotResult& out);

}  // namespace torva::engine
