// The echo of a run's input in the report, from the "INPUT INFORMATION" heading to the cone-method data:
// titles, methods, loading, pile type, axial stiffness, pile properties, soil profile, limits and
// strengths, LRFD factors. Everything is printed as read from the project data file, before the pile
// length is cut to its embedded part.
#pragma once

#include <span>

#include "core/method_entry.h"
#include "core/report_header.h"
#include "core/run_input.h"
#include "core/units.h"

namespace torva::engine {

// `methods` names the selected methods (any order; the echo lists them by number).
Lines inputEchoLines(const RunInput& input, const UnitLabels& labels, std::span<const MethodEntry> methods);

}  // namespace torva::engine
