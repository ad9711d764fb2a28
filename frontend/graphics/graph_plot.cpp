#include "graphics/graph_plot.h"

#include <QFontMetrics>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/qt_text.h"
#include "graphics/plot_form.h"

namespace torva::frontend {

namespace {

// Metrics of the legend font on the fonts' device.
QFontMetrics LegendMetrics(const TPlotFonts& fonts) {
  return fonts.Device != nullptr ? QFontMetrics(fonts.Legend, fonts.Device) : QFontMetrics(fonts.Legend);
}

QRect ToQRect(const TPixelRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); }

// Pen width of one line unit on the device: one pixel on the screen, a few on a printer.
int BasePenWidth(int dpi) { return static_cast<int>(std::lround(dpi / 300.0)) + 1; }

// Marker radius: a thirty-second of an inch.
double MarkerRadius(int dpi) { return dpi / 32.0; }

// Text centred on (cx, top .. top + height).
void DrawCentredText(QPainter& p, int cx, int top, int height, const QString& text) {
  const int width = p.fontMetrics().horizontalAdvance(text) + 2;
  p.drawText(QRect(cx - width / 2, top, width, height), Qt::AlignCenter | Qt::TextDontClip, text);
}

// Text turned 90 degrees (read from the bottom up), centred on cy, in the column from right - height to right.
void DrawRotatedText(QPainter& p, int right, int cy, int height, const QString& text) {
  const int width = p.fontMetrics().horizontalAdvance(text) + 2;
  p.save();
  p.translate(right, cy);
  p.rotate(-90);
  p.drawText(QRect(-width / 2, -height, width, height), Qt::AlignCenter | Qt::TextDontClip, text);
  p.restore();
}

void PaintCaptions(QPainter& p, const TPlotData& data, const TPlotFonts& fonts, const TPlotLayout& layout) {
  const int th = layout.TextHeight;
  const int width = layout.Client.Width();
  p.setFont(fonts.Caption);
  p.setPen(Qt::black);
  if (!data.Title.empty()) DrawCentredText(p, width / 2, layout.TitleTop, th, ToQString(data.Title));
  const std::string x = data.XAxisCaption();
  if (!x.empty()) DrawCentredText(p, width / 2, layout.XCaptionTop, th, ToQString(x));
  const std::string y = data.YAxisCaption();
  if (!y.empty()) DrawRotatedText(p, layout.YCaptionLeft + th, layout.Client.Height() / 2, th, ToQString(y));
}

void PaintTicks(QPainter& p, const TPlotFonts& fonts, const TPlotLayout& layout, const TPlotMapping& map) {
  const TPixelRect& a = layout.Area;
  const int th = layout.TextHeight;
  const int tick = layout.TickLength;
  const int penWidth = BasePenWidth(layout.Dpi);
  QPen tickPen(Qt::black, penWidth);
  QPen gridPen(QColor(128, 128, 128), penWidth, Qt::DotLine);
  p.setFont(fonts.Label);
  const QFontMetrics metrics = p.fontMetrics();
  const auto labelWidth = [&metrics](long double value) {
    return metrics.horizontalAdvance(ToQString(TickLabel(value))) + 2;
  };

  // x axis: labels above the area (axis on top) or below it, kept inside the window at the ends
  const TPlotRanges& view = map.View();
  const long double xStep =
      FitTickStep(view.X, MajorTickStep(view.X.Span(), a.Width(), th), a.Width(), th, labelWidth);
  for (const TTick& t : AxisTicks(view.X, xStep)) {
    const int px = map.Px(t.Value);
    p.setPen(tickPen);
    if (layout.XOnTop) {
      p.drawLine(px, a.Top, px, a.Top + tick);
    } else {
      p.drawLine(px, a.Bottom, px, a.Bottom - tick);
    }
    if (!t.Major) continue;
    p.setPen(gridPen);
    p.drawLine(px, a.Top, px, a.Bottom);
    p.setPen(Qt::black);
    const QString label = ToQString(TickLabel(t.Value));
    const int width = labelWidth(t.Value);
    const int left = LabelStart(px, width, 0, layout.Client.Width());
    p.drawText(QRect(left, layout.XLabelTop, width, th), Qt::AlignCenter | Qt::TextDontClip, label);
  }
  // y axis: labels turned along the left edge, kept within the area's height so that the end labels
  // never run into the x labels
  const long double yStep =
      FitTickStep(view.Y, MajorTickStep(view.Y.Span(), a.Height(), th), a.Height(), th, labelWidth);
  for (const TTick& t : AxisTicks(view.Y, yStep)) {
    const int py = map.Py(t.Value);
    p.setPen(tickPen);
    p.drawLine(a.Left, py, a.Left + tick, py);
    if (!t.Major) continue;
    p.setPen(gridPen);
    p.drawLine(a.Left, py, a.Right, py);
    p.setPen(Qt::black);
    const int width = labelWidth(t.Value);
    const int top = LabelStart(py, width, a.Top, a.Bottom);
    DrawRotatedText(p, layout.YLabelRight, top + width / 2, th, ToQString(TickLabel(t.Value)));
  }
}

// The marker outline of `shape` around the origin, in whole pixels.
QPolygon MarkerPolygon(int shape, int dpi) {
  QPolygon polygon;
  for (const TOffset& v : MarkerVertices(shape, MarkerRadius(dpi))) {
    polygon << QPoint(static_cast<int>(std::lround(v.dx)), static_cast<int>(std::lround(v.dy)));
  }
  return polygon;
}

void PaintMarker(QPainter& p, const QPolygon& shape, QPoint at) { p.drawPolygon(shape.translated(at)); }

void PaintCurves(QPainter& p, const TPlotData& data, const TPlotLayout& layout, const TPlotMapping& map) {
  p.save();
  p.setClipRect(ToQRect(layout.Area));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  const int width = BasePenWidth(layout.Dpi) * std::max(1, data.WidthLine);
  QPolygon line;
  for (const int i : data.ListedCurves()) {
    const TLine& curve = data.Curve(i);
    if (!curve.Active || curve.Points.size() < 2) continue;
    const QColor colour = ToQColor(CurveColour(i));
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    line.resize(static_cast<int>(curve.Points.size()));
    for (std::size_t j = 0; j < curve.Points.size(); ++j) {
      const TPixelPoint px = map.ToPixel(curve.Points[j]);
      line.setPoint(static_cast<int>(j), px.X, px.Y);
    }
    p.drawPolyline(line);
    if (data.Markers > 0) {
      const QPolygon shape = MarkerPolygon(MarkerShape(i), layout.Dpi);
      for (int j = 0; j < line.size(); j += data.Markers) PaintMarker(p, shape, line.point(j));
    }
  }
  p.restore();
}

// The listed active curves of the legend box.
std::vector<int> BoxLegendCurves(const TPlotData& data) {
  std::vector<int> curves;
  for (const int i : data.ListedCurves()) {
    if (data.Curve(i).Active) curves.push_back(i);
  }
  return curves;
}

// A row of the title block: one and a half caption lines.
int TitleBlockRowHeight(const TPlotFonts& fonts) { return fonts.TextHeight * 3 / 2; }

// Length of the line sample in front of each name of the legend box.
int SampleLength(int dpi) { return dpi / 3; }
int BoxPadding(int dpi) { return std::max(2, dpi / 16); }

void PaintBoxLegend(QPainter& p, const TPlotData& data, const TPlotFonts& fonts, TPixelPoint at) {
  const TPixelSize size = BoxLegendSize(data, fonts);
  const int dpi = fonts.Dpi;
  const int pad = BoxPadding(dpi);
  const int base = BasePenWidth(dpi);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::black, base));
  p.setBrush(Qt::white);
  p.drawRect(at.X, at.Y, size.Width, size.Height);
  p.setFont(fonts.Legend);
  p.setBrush(Qt::NoBrush);
  int row = 0;
  for (const int i : BoxLegendCurves(data)) {
    const QColor colour = ToQColor(CurveColour(i));
    const int top = at.Y + pad + row * fonts.LegendItemHeight;
    const int cy = top + fonts.LegendItemHeight / 2;
    const int x0 = at.X + pad;
    p.setPen(QPen(colour, base * std::max(1, data.WidthLine)));
    p.drawLine(x0, cy, x0 + SampleLength(dpi), cy);
    if (data.Markers > 0) {
      PaintMarker(p, MarkerPolygon(MarkerShape(i), dpi), QPoint(x0 + SampleLength(dpi) / 2, cy));
    }
    p.setPen(colour);
    p.drawText(QRect(x0 + SampleLength(dpi) + pad, top, size.Width, fonts.LegendItemHeight),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, ToQString(data.LegendName(i)));
    ++row;
  }
  p.restore();
}

// 8 x 8 tiles of the layer fills, one text row per pixel row ('x' drawn).
using TTile = std::array<const char*, 8>;
constexpr TTile kClayTile = {"xxxx....", "........", "........", "........", "....xxxx", "........", "........", "........"};
constexpr TTile kSandTile = {"x.......", "....x...", "..x....x", "......x.", ".x......", "....x...", "x.....x.", "..x....."};
constexpr TTile kForwardTile = {".......x", "......x.", ".....x..", "....x...", "...x....", "..x.....", ".x......", "x......."};
constexpr TTile kCrossTile = {"xxxxxxxx", "x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x......."};
constexpr TTile kDiagonalCrossTile = {"x......x", ".x....x.", "..x..x..", "...xx...", "...xx...", "..x..x..", ".x....x.", "x......x"};
constexpr TTile kVerticalTile = {"x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x......."};

const TTile* TileOf(int code) {
  switch (code) {
    case 1: return &kClayTile;
    case 7: return &kSandTile;
    case 2: return &kForwardTile;
    case 3: return &kCrossTile;
    case 4: return &kDiagonalCrossTile;
    case 6: return &kVerticalTile;
    default: return nullptr;
  }
}

void PaintLayerColumn(QPainter& p, const TPlotData& data, const TPlotFonts& fonts, const TPlotLayout& layout,
                      const TPlotMapping& map) {
  const TPixelRect& column = layout.Column;
  const std::vector<TLayerBand> bands = LayerBands(data, map, column);
  if (bands.empty()) return;
  const int base = BasePenWidth(layout.Dpi);
  p.save();
  p.setClipRect(ToQRect(column));
  p.setFont(fonts.Label);
  const QFontMetrics metrics = p.fontMetrics();
  for (const TLayerBand& band : bands) {
    const QRect rect(QPoint(column.Left, band.Top), QPoint(column.Right, band.Bottom));
    p.fillRect(rect, LayerBrush(band.Code, layout.Dpi));
    p.setPen(QPen(Qt::black, base));
    p.drawLine(column.Left, band.Bottom, column.Right, band.Bottom);
    const QString name = ToQString(band.Name).trimmed();
    // A band thinner than the text keeps its pattern only, so that names never run into each other.
    if (name.isEmpty() || band.Bottom - band.Top < metrics.height()) continue;
    const int pad = metrics.averageCharWidth() / 2;
    QRect text = metrics.boundingRect(name).adjusted(-pad, 0, pad, 0);
    text.moveCenter(rect.center());
    p.fillRect(text, Qt::white);
    p.drawText(text, Qt::AlignCenter, name);
  }
  p.setPen(QPen(Qt::black, base));
  p.setBrush(Qt::NoBrush);
  p.drawRect(column.Left, column.Top, column.Width(), column.Height());
  p.restore();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Painting

QColor ToQColor(TRgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

TPlotFonts PlotFonts(const TPlotData& data, QPaintDevice& device) {
  TPlotFonts fonts;
  const double scale = std::max(1, data.SizeFont) / 10.0;
  fonts.Caption = QFont(QStringLiteral("Times New Roman"));
  fonts.Caption.setStyleHint(QFont::Serif);
  fonts.Caption.setPointSizeF(kBaseFontPoints * scale);
  fonts.Caption.setWeight(QFont::Bold);
  fonts.Label = fonts.Caption;
  fonts.Label.setWeight(QFont::Normal);
  fonts.Legend = fonts.Label;
  const double legendPoints = std::max(1, data.LegendFont) * scale;
  fonts.Legend.setPointSizeF(legendPoints);
  fonts.Device = &device;
  fonts.Dpi = device.logicalDpiY();
  fonts.TextHeight = QFontMetrics(fonts.Caption, &device).height();
  fonts.LegendItemHeight = static_cast<int>(std::lround(1.5 * legendPoints * fonts.Dpi / 72.0));
  return fonts;
}

TPlotLayout GraphLayout(const TPlotData& data, const TPlotFonts& fonts, QSize client, bool printing) {
  TLayoutInput input;
  input.ClientWidth = client.width();
  input.ClientHeight = client.height();
  input.TextHeight = fonts.TextHeight;
  input.Dpi = fonts.Dpi;
  input.XOnTop = data.XOnTop;
  input.LayerColumn = data.ShowLayers && data.LayerCount() > 0;
  input.HasTitle = !data.Title.empty();
  input.TitleOnTop = data.TitleOnTop;
  input.Printing = printing;
  return ComputeLayout(input);
}

QBrush LayerBrush(int code, int dpi) {
  const TTile* tile = TileOf(code);
  if (tile == nullptr) return QBrush(Qt::white);
  const int scale = std::max(1, (dpi + 48) / 96);
  QImage image(8 * scale, 8 * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8 && (*tile)[y][x] != '\0'; ++x) {
      if ((*tile)[y][x] == 'x') p.fillRect(x * scale, y * scale, scale, scale, QColor(80, 80, 80));
    }
  }
  p.end();
  return QBrush(image);
}

TPixelSize ScreenLegendSize(const TPlotData& data, const TPlotFonts& fonts) {
  const QFontMetrics metrics = LegendMetrics(fonts);
  const std::vector<int> listed = data.ListedCurves();
  int widest = 0;
  for (const int i : listed) {
    widest = std::max(widest, metrics.horizontalAdvance(ToQString(data.LegendName(i) + " *")));
  }
  return {widest + fonts.Dpi / 4, static_cast<int>(listed.size()) * fonts.LegendItemHeight + 2 * kLegendBorder};
}

void PaintScreenLegend(QPainter& p, const TPlotData& data, const TPlotFonts& fonts, TPixelPoint at) {
  const TPixelSize size = ScreenLegendSize(data, fonts);
  p.save();
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(at.X, at.Y, size.Width - 1, size.Height - 1);
  p.setFont(fonts.Legend);
  const std::vector<int> listed = data.ListedCurves();
  for (std::size_t position = 0; position < listed.size(); ++position) {
    const int i = listed[position];
    std::string text = data.LegendName(i);
    if (data.Curve(i).Active) text += " *";
    p.setPen(ToQColor(CurveColour(i)));
    const int top = at.Y + kLegendBorder + static_cast<int>(position) * fonts.LegendItemHeight;
    p.drawText(QRect(at.X + fonts.Dpi / 8, top, size.Width, fonts.LegendItemHeight),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, ToQString(text));
  }
  p.restore();
}

TPixelSize BoxLegendSize(const TPlotData& data, const TPlotFonts& fonts) {
  const QFontMetrics metrics = LegendMetrics(fonts);
  const std::vector<int> curves = BoxLegendCurves(data);
  const int pad = BoxPadding(fonts.Dpi);
  int widest = 0;
  for (const int i : curves) widest = std::max(widest, metrics.horizontalAdvance(ToQString(data.LegendName(i))));
  return {pad + SampleLength(fonts.Dpi) + pad + widest + 2 * pad,
          static_cast<int>(curves.size()) * fonts.LegendItemHeight + 2 * pad};
}

TPixelPoint FirstLegendPlace(const TPlotData& data, const TPlotLayout& layout, const TPlotRanges& view, TPixelSize size) {
  const TPlotMapping map(layout.Area, view, layout.XOnTop);
  std::vector<std::vector<TPixelPoint>> curves;
  for (const int i : data.ListedCurves()) {
    const TLine& curve = data.Curve(i);
    if (!curve.Active) continue;
    std::vector<TPixelPoint>& pixels = curves.emplace_back();
    pixels.reserve(curve.Points.size());
    for (const TFloatPoint& p : curve.Points) pixels.push_back(map.ToPixel(p));
  }
  return PlaceLegend(layout.Area, size, layout.Client, LegendInset(layout), curves);
}

int LegendInset(const TPlotLayout& layout) { return layout.TickLength + layout.Dpi / 32; }

void PaintGraph(QPainter& p, const TPlotData& data, const TPlotFonts& fonts, const TPlotLayout& layout,
                const TPlotRanges& view, const TPaintOptions& options) {
  p.save();
  p.fillRect(QRect(0, 0, layout.Client.Width(), layout.Client.Height()), Qt::white);
  if (!layout.Drawable) {
    p.restore();
    return;
  }
  PaintCaptions(p, data, fonts, layout);
  const TPlotMapping map(layout.Area, view, layout.XOnTop);
  PaintTicks(p, fonts, layout, map);
  PaintCurves(p, data, layout, map);
  if (options.LegendBoxAt) PaintBoxLegend(p, data, fonts, *options.LegendBoxAt);
  if (layout.HasColumn) PaintLayerColumn(p, data, fonts, layout, map);
  p.setPen(QPen(Qt::black, BasePenWidth(layout.Dpi)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(layout.Area.Left, layout.Area.Top, layout.Area.Width(), layout.Area.Height());
  p.restore();
}

bool RenderPlot(const TPlotData& data, QPaintDevice& device, std::optional<TPixelPoint> legendAt) {
  if (!ShownRanges(data)) return false;
  QPainter painter(&device);
  return RenderPlot(painter, data, QRect(0, 0, device.width(), device.height()), legendAt);
}

bool RenderPlot(QPainter& painter, const TPlotData& data, const QRect& box, std::optional<TPixelPoint> legendAt) {
  const auto ranges = ShownRanges(data);
  if (!ranges || painter.device() == nullptr) return false;
  const TPlotFonts fonts = PlotFonts(data, *painter.device());
  const TPlotLayout layout = GraphLayout(data, fonts, box.size(), false);
  TPaintOptions options;
  if (data.ShowLegend && data.CurveCount() > 0) {
    const TPixelSize size = BoxLegendSize(data, fonts);
    options.LegendBoxAt = legendAt ? ClampLegend(*legendAt, size, layout.Client)
                                   : FirstLegendPlace(data, layout, *ranges, size);
  }
  painter.save();
  painter.translate(box.topLeft());
  PaintGraph(painter, data, fonts, layout, *ranges, options);
  painter.restore();
  return true;
}

int TitleBlockHeight(const TPlotFonts& fonts) {
  return kTitleBlockRows * TitleBlockRowHeight(fonts) + 2 * BoxPadding(fonts.Dpi);
}

void PaintTitleBlock(QPainter& p, const TPlotData& data, const TPlotFonts& fonts, const QRect& box,
                     std::string_view date) {
  const int base = BasePenWidth(fonts.Dpi);
  const int pad = BoxPadding(fonts.Dpi);
  const int rowHeight = TitleBlockRowHeight(fonts);
  const QRect frame = box.adjusted(0, 0, -base, -base);  // the pen's whole width inside the box
  const QFontMetrics labelMetrics(fonts.Caption, fonts.Device);
  const QFontMetrics valueMetrics(fonts.Label, fonts.Device);
  p.save();
  p.setPen(QPen(Qt::black, base));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
  int top = frame.top() + pad;
  for (const std::vector<TTitleBlockField>& row : TitleBlockFields(data, date)) {
    if (top > frame.top() + pad) p.drawLine(frame.left(), top, frame.right(), top);
    const int cells = static_cast<int>(row.size());
    for (int k = 0; k < cells; ++k) {
      const int cellLeft = frame.left() + frame.width() * k / cells;
      const int cellRight = frame.left() + frame.width() * (k + 1) / cells;
      if (k > 0) p.drawLine(cellLeft, top, cellLeft, top + rowHeight);
      const int left = cellLeft + pad;
      const QString label = ToQString(row[static_cast<std::size_t>(k)].Label + ": ");
      p.setFont(fonts.Caption);
      p.drawText(QRect(left, top, cellRight - left, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, label);
      const int valueLeft = left + labelMetrics.horizontalAdvance(label);
      const int room = std::max(0, cellRight - pad - valueLeft);
      p.setFont(fonts.Label);
      p.drawText(QRect(valueLeft, top, room, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                 valueMetrics.elidedText(ToQString(row[static_cast<std::size_t>(k)].Value), Qt::ElideRight, room));
    }
    top += rowHeight;
  }
  p.restore();
}

// ---------------------------------------------------------------------------------------------------
// The component

TGraphPlot::TGraphPlot(QObject* parent) : QObject(parent) {}

TGraphPlot::~TGraphPlot() {
  // The window refers to this component: it goes first.
  if (window_) {
    QWidget* frame = window_.data();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget())) frame = sub;
    delete frame;
  }
}

bool TGraphPlot::Show() {
  if (!window_) {
    auto* form = new TPlotForm(*this, messages_, dialogs_);
    if (!form->Scaled()) {
      delete form;
      return false;
    }
    window_ = form;
    connect(form, &QObject::destroyed, this, &TGraphPlot::WindowClosed);
    if (mdiArea_ != nullptr) {
      QMdiSubWindow* sub = mdiArea_->addSubWindow(form);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->showMaximized();
    } else {
      form->show();
    }
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget())) {
    if (sub->isMinimized()) sub->showMaximized();
    sub->show();
    mdiArea_->setActiveSubWindow(sub);
  } else {
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
  }
  return true;
}

TPlotForm* TGraphPlot::Window() const { return window_.data(); }

void TGraphPlot::CloseWindow() {
  if (!window_) return;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget())) {
    sub->close();
  } else {
    window_->close();
  }
}

void TGraphPlot::DataChanged(bool rescale) {
  if (window_) window_->Refresh(rescale);
}

}  // namespace torva::frontend
