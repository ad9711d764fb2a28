#include "dialogs/adhesion_chart_window.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/qt_text.h"
#include "graphics/graph_plot.h"

namespace torva::frontend {

TAdhesionChartView::TAdhesionChartView(TAdhesionGraph graph, UnitSystem units, QWidget* parent)
    : QWidget(parent), plot_(AdhesionChartPlot(graph, units)), ranges_(AdhesionChartRanges(plot_)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TAdhesionChartView::paintEvent(QPaintEvent*) {
  const TPlotFonts fonts = PlotFonts(plot_, *this);
  const TPlotLayout layout = GraphLayout(plot_, fonts, size(), false);
  // Every adhesion curve falls from the upper left, so the lower left corner of the plot is clear for
  // the legend.
  const TPixelSize legend = BoxLegendSize(plot_, fonts);
  const int inset = LegendInset(layout);
  TPaintOptions options;
  options.LegendBoxAt = TPixelPoint{layout.Area.Left + inset, layout.Area.Bottom - inset - legend.Height};
  QPainter painter(this);
  PaintGraph(painter, plot_, fonts, layout, ranges_, options);
}

TAdhesionChartWindow::TAdhesionChartWindow(TAdhesionGraph graph, UnitSystem units, QWidget* parent)
    : QDialog(parent), graph_(graph) {
  setModal(true);
  chart_ = new TAdhesionChartView(graph, units, this);
  setWindowTitle(ToQString(chart_->Plot().Title));
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chart_, 1);
  layout->addLayout(buttons);
}

}  // namespace torva::frontend
