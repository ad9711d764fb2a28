// The capacity methods of the engine, one row each: number, slot, pass, routine, how its tip is
// formed, report banner and echo name. The run sequence, the report and the plot data file take every
// method from here.
#pragma once

#include <span>

#include "core/method_entry.h"

namespace torva::engine {

// Every method, in the order the run computes them and their curves follow one another in the plot
// data file.
std::span<const MethodEntry> methodTable();

// The row of a method.
const MethodEntry& methodEntry(MethodNumber number);

}  // namespace torva::engine
