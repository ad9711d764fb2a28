// The echo of a run's input in the report, from the "INPUT INFORMATION" heading to the cone-method data:
// titles, methods, loading, pile type, axial stiffness, pile properties, soil profile, limits and
// strengths, LRFD factors. Everything is printed as read from the project data file, before the pile
// length is cut to its embedded part.
#pragma once

#include "core/report_header.h"
#include "core/run_input.h"
#include "core/units.h"

namespace torva::engine {

Lines inputEchoLines(const RunInput& input, const UnitLabels& labels);

}  // namespace torva::engine
