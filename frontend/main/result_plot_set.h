// The plots of the main window: one per result plot of the run (total capacity, load transfer, t-z
// curves, ...) and the profile of the field CPT record, each shown in a child window of the work area
// on demand. They are made once, with the window, and filled anew by every open and run.
#pragma once

#include <array>

#include "model/result_loading.h"
#include "model/result_plots.h"

class QMdiArea;
class QWidget;

namespace torva::frontend {

class IMessages;
class IPlotDialogs;
class TGraphPlot;

class TResultPlotSet {
 public:
  // The plots are children of `owner`, show their windows in `area` and report through `messages`;
  // `dialogs` are their file and print dialogs (null: the standard ones). None is owned.
  TResultPlotSet(QWidget& owner, QMdiArea& area, IMessages& messages, IPlotDialogs* dialogs);

  TGraphPlot& Plot(TResultPlotId plot) const;
  // The profile of the field CPT record that the CPT data window reads.
  TGraphPlot& CptProfile() const { return *cptProfile_; }

  // Every result plot takes the curves of `results`.
  void Fill(const TResults& results);
  // Closes the windows of the result plots and of the CPT profile (the project they show was left).
  void CloseWindows();

 private:
  std::array<TGraphPlot*, kResultPlotCount> plots_{};
  TGraphPlot* cptProfile_ = nullptr;
};

}  // namespace torva::frontend
