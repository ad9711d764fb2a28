// Repainting a full result plot into an image: nine curves of 501 points (the most depths a run gives)
// with a marker on every point, the soil-layer column and the legend box, at 1200 x 900 pixels. A
// window repaints this way on every resize and zoom, so it should stay well within a 60 Hz frame.
//
// Run by hand: build/frontend/graphics/plot_benchmark (the offscreen platform is chosen when no other
// is set).
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

#include "graphics/graph_plot.h"

namespace torva::frontend {
namespace {

// Nine capacity-like curves over 501 depths to 100 ft, and five soil layers.
TPlotData NineCurves() {
  TPlotData data;
  data.Caption = "Load Distribution";
  data.XCaption = "Total Capacity ";
  data.XUnits = "F1";
  data.YCaption = "Depth ";
  data.YUnits = "L2";
  data.SetCurveCount(9);
  data.SetPointCount(501);
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 501; ++j) {
      const double z = j * 0.2;
      data.Point(i, j) = {(1 + 0.1 * i) * (2 * z + 0.09 * z * z) + 15 * std::sin(z / 7 + i), z};
    }
  }
  data.SetLayerCount(5);
  data.SetLayerPointCount(1);
  const double codes[] = {1, 7, 0, 1, 7};
  for (int k = 0; k < 5; ++k) {
    data.Layer(k).Name = codes[k] == 1 ? " CLAY " : codes[k] == 7 ? " SAND " : "LAYER 3";
    data.LayerPoint(k, 0) = {codes[k], 20.0 * (k + 1)};
  }
  data.ShowLayers = true;
  return data;
}

QImage Canvas() {
  QImage image(1200, 900, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // 96 pixels per inch, as a screen
  image.setDotsPerMeterY(3780);
  return image;
}

// The repaint of an open window: fonts, layout and ranges known, everything drawn.
void BM_RepaintNineCurves(benchmark::State& state) {
  const TPlotData data = NineCurves();
  QImage image = Canvas();
  const TPlotFonts fonts = PlotFonts(data, image);
  const TPlotLayout layout = GraphLayout(data, fonts, image.size(), false);
  const TPlotRanges view = *FullRanges(data);
  TPaintOptions options;
  options.LegendBoxAt = FirstLegendPlace(data, layout, view, BoxLegendSize(data, fonts));
  for (auto _ : state) {
    QPainter painter(&image);
    PaintGraph(painter, data, fonts, layout, view, options);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RepaintNineCurves)->Unit(benchmark::kMillisecond);

// The same from scratch: scaling, fonts, layout and the legend's first place as well.
void BM_RenderNineCurves(benchmark::State& state) {
  const TPlotData data = NineCurves();
  QImage image = Canvas();
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderPlot(data, image));
  }
}
BENCHMARK(BM_RenderNineCurves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torva::frontend
