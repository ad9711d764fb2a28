// The spreadsheet workbook library torva-run loads for --xlsx (output_libraries.h).
#include <vector>

#include "graphics/plot_workbook.h"
#include "output_job.h"

// The workbook of every plot the project's results offer, in the order of the plot menu.
extern "C" __attribute__((visibility("default"))) void TorvaWriteWorkbook(TorvaOutputJob* job) {
  using namespace torva::frontend;
  const char* file = job->Output;
  torva::cli::WriteOutput(*job, [file](const TProject& project, const TResults& results) {
    const std::array<bool, kResultPlotCount> offered =
        OfferedPlots(true, project.Data.LoadDirection, project.Data.ExtraTzCurves);
    std::vector<TPlotData> plots(kResultPlotCount);
    std::vector<const TPlotData*> chosen;
    const std::array<const TResultPlot*, kResultPlotCount> records = results.Plots();
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!offered[i]) continue;
      FillPlot(plots[i], *records[i]);
      chosen.push_back(&plots[i]);
    }
    WriteWorkbook(file, chosen);
  });
}
