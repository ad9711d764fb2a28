// One capacity method as the run sequence, the report and the plot data file know it. The engine's
// table of methods (methods_table.h, beside the run sequence) holds one entry per method, in the order
// of the one list of methods (vocabulary/methods.h): a new method is its own file, a row there and a row
// here.
#pragma once

#include "vocabulary/methods.h"
#include "core/slot_result.h"

namespace torva::engine {

struct RunContext;

// Fills the slot with the method's unit side friction, skin friction and unit end bearing on the run's
// grids; a method that forms its own tip resistance fills that and the totals too. Suspect data go to
// the context's warnings.
using MethodRoutine = void (*)(RunContext& ctx, SlotResult& out);

// Pass 1 works on the soil grid as first built, pass 2 on a grid built afresh.
enum class RunPass { One, Two };

// How the tip resistance and the totals follow the routine.
enum class TipForming {
  CapacityStep,                // the shared capacity step, then the LRFD end-bearing factor and totals
  CapacityStepAtLeastAnnulus,  // the same, with the full section never carrying less than its annulus
  ByTheRoutine,                // the routine forms them itself
};

// The framed title of a method's table in the report: indent, width of the star lines, title line.
struct TableStyle {
  int indent;
  int stars;
  const char* title;
};

struct MethodEntry {
  MethodNumber number;   // the project's, the plot data file's and the design choice's number;
                         // its slot is the one its row of the list of methods gives
  RunPass pass;
  bool cone;             // computed only when selected with the cone-method switch on
  MethodRoutine routine;
  TipForming tip;
  TableStyle banner;     // the title of its table in the report
  const char* echoName;  // its line in the report's echo of the selected methods
  const char* shortName; // in lists of methods in the report
};

}  // namespace torva::engine
