// The adhesion chart window: one of Tomlinson's three adhesion charts (adhesion factor α against the
// undrained shear strength su, one curve per penetration ratio), drawn from the engine's own chart
// tables in the project's unit system and stretched to the window, with a "Close" button. The soil
// properties dialog opens it modally for the chart a clay layer's adhesion method chooses.
#pragma once

#include <QDialog>

#include "dialogs/adhesion_charts.h"

class QPushButton;

namespace torva::frontend {

// The painted chart: axes, ticks, grid, the curves with their legend and the title, on the whole
// widget.
class TAdhesionChartView : public QWidget {
  Q_OBJECT

 public:
  TAdhesionChartView(TAdhesionGraph graph, UnitSystem units, QWidget* parent = nullptr);

  const TPlotData& Plot() const { return plot_; }
  const TPlotRanges& Ranges() const { return ranges_; }

  QSize sizeHint() const override { return {640, 480}; }
  QSize minimumSizeHint() const override { return {320, 240}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TPlotData plot_;
  TPlotRanges ranges_;
};

class TAdhesionChartWindow : public QDialog {
  Q_OBJECT

 public:
  // `units`: the project's unit system, 1 English (su in kips/ft^2) or 2 S.I. (kN/m^2).
  TAdhesionChartWindow(TAdhesionGraph graph, UnitSystem units, QWidget* parent = nullptr);

  TAdhesionGraph Graph() const { return graph_; }
  TAdhesionChartView* Chart() const { return chart_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  TAdhesionGraph graph_;
  TAdhesionChartView* chart_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace torva::frontend
