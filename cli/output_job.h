// What the writer libraries (output_libraries.h) do around each file they write: read the project and
// the results of its last run, and hand back what went wrong as the job's reason.
#pragma once

#include <functional>

#include "model/program_data.h"
#include "model/result_loading.h"
#include "output_libraries.h"

namespace torva::cli {

// Reads job.Project and the results of its last run from its plot data file and calls `write` with
// them. When the project cannot be read, or `write` or the reading throws, the job is marked failed
// with the reason.
void WriteOutput(TorvaOutputJob& job,
                 const std::function<void(const frontend::TProject&, const frontend::TResults&)>& write);

}  // namespace torva::cli
