// The four cone methods. Each fills its slot: unit skin friction per element (outer and internal pair)
// through the shared tail, and the unit end bearing per element. Report lines (clay rules, caps) go into
// `warnings`.
#pragma once

#include <string>
#include <vector>

#include "cone/cone_frame.h"

namespace torva::engine {

// UWA: Lehane, Schneider & Xu, "The UWA-05 method for prediction of axial capacity of driven piles in
// sand", Proc. ISFOG, Perth (2005).
void runUwaMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& frame,
                  const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings);

// Fugro 2004: Kolk, Baaijens & Senders, "Design criteria for pipe piles in silica sands", Proc. ISFOG,
// Perth (2005).
void runFugroMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& frame,
                    const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings);

// ICP/MTD: Jardine, Chow, Foray & Overy, ICP design methods for driven piles in sands and clays,
// Thomas Telford (2005).
void runIcpMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& frame,
                  const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings);

// NGI: Clausen, Aas & Karlsrud, "Bearing capacity of driven piles in sand, the NGI approach", and
// Karlsrud, Clausen & Aas, "Bearing capacity of driven piles in clay, the NGI approach", Proc. ISFOG,
// Perth (2005).
void runNgiMethod(const RunInput& input, const PileGeometry& pile, const ConeFrame& frame,
                  const std::vector<SoilElement>& elements, SlotResult& slot, std::vector<std::string>& warnings);

// Each method on the run's grids and CPT record, with the cone frame built from them and its report
// lines into the context's warnings.
struct RunContext;
void computeUwa(RunContext& ctx, SlotResult& out);
void computeFugro(RunContext& ctx, SlotResult& out);
void computeIcp(RunContext& ctx, SlotResult& out);
void computeNgi(RunContext& ctx, SlotResult& out);

}  // namespace torva::engine
