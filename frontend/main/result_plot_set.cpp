#include "main/result_plot_set.h"

#include <QMdiArea>

#include "graphics/graph_plot.h"

namespace torva::frontend {

namespace {

std::size_t Index(TResultPlotId plot) { return static_cast<std::size_t>(plot); }

}  // namespace

TResultPlotSet::TResultPlotSet(QWidget& owner, QMdiArea& area, IMessages& messages, IPlotDialogs* dialogs) {
  cptProfile_ = new TGraphPlot(&owner);
  cptProfile_->setObjectName(QStringLiteral("MotionInput"));
  cptProfile_->SetMdiArea(&area);
  cptProfile_->SetMessages(&messages);
  cptProfile_->SetDialogs(dialogs);
  for (const TResultPlotRow& row : kResultPlots) {
    auto* plot = new TGraphPlot(&owner);
    plot->setObjectName(QLatin1String(row.Name));
    TPlotData& data = plot->Data();
    data.CurveName = "Curve #";
    data.ShowLegend = true;
    data.Markers = 1;
    data.WidthLine = 1;
    plot->SetMdiArea(&area);
    plot->SetMessages(&messages);
    plot->SetDialogs(dialogs);
    plots_[Index(row.Id)] = plot;
  }
}

TGraphPlot& TResultPlotSet::Plot(TResultPlotId plot) const { return *plots_.at(Index(plot)); }

void TResultPlotSet::Fill(const TResults& results) {
  const auto records = results.Plots();
  for (std::size_t i = 0; i < records.size(); ++i) {
    FillPlot(plots_[i]->Data(), *records[i]);
    plots_[i]->DataChanged(true);
  }
}

void TResultPlotSet::CloseWindows() {
  for (TGraphPlot* plot : plots_) plot->CloseWindow();
  // The CPT profile shows the field record of the project just left.
  cptProfile_->CloseWindow();
}

}  // namespace torva::frontend
