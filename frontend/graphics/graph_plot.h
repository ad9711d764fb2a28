// The plot component and its painting.
//
// TGraphPlot is the non-visual component the main window holds for each graph: it owns the plot data
// (curves, layer lines, captions and settings, plot_data.h) and opens the plot window (TPlotForm) the
// first time the graph is shown. The painting functions below draw a plot with QPainter into any paint
// device (the window, a bitmap, a printer page), with the layout computed for that device's size and
// pixels per inch: white background, captions, ticks and dotted grid, curves with their markers, the
// framed legend box of printouts and bitmaps, the soil-layer column and the frame of the plot area.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <optional>
#include <string_view>

#include "graphics/plot_data.h"
#include "graphics/plot_layout.h"

class QMdiArea;
class QPainter;
class QPaintDevice;
class QRect;

namespace torva::frontend {

class IMessages;
class IPlotDialogs;
class TPlotForm;

// ---------------------------------------------------------------------------------------------------
// Painting

// The plot's fonts on one device: "Times New Roman" (a serif face where it is missing) at the base size
// times SizeFont / 10, bold for captions and normal for tick labels; the legend font at
// LegendFont * SizeFont / 10 points with entries 1.5 times the font size high.
struct TPlotFonts {
  QFont Caption;
  QFont Label;
  QFont Legend;
  int TextHeight = 0;        // caption font height, pixels: the layout's th
  int LegendItemHeight = 0;  // pixels
  int Dpi = 96;
  QPaintDevice* Device = nullptr;  // the device the fonts were measured on
};

// Caption font size at SizeFont 10, points.
inline constexpr double kBaseFontPoints = 10;

TPlotFonts PlotFonts(const TPlotData& data, QPaintDevice& device);

// The layout of the plot on a client area of the given size.
TPlotLayout GraphLayout(const TPlotData& data, const TPlotFonts& fonts, QSize client, bool printing);

QColor ToQColor(TRgb rgb);

// The fill of a soil-layer band by its code (1 clay pattern, 7 sand pattern, 2 forward diagonal,
// 3 cross, 4 diagonal cross, 6 vertical hatch, others plain white), its pattern scaled to the device's
// pixels per inch so that printouts show the same pattern as the screen.
QBrush LayerBrush(int code, int dpi);

// The window legend (a list of the listed curves: display name in the curve's colour, " *" when the
// curve is active): its size, and its painting with the top-left corner at `at`.
TPixelSize ScreenLegendSize(const TPlotData& data, const TPlotFonts& fonts);
void PaintScreenLegend(QPainter& painter, const TPlotData& data, const TPlotFonts& fonts, TPixelPoint at);
// Entries are this many pixels below the legend's top edge.
inline constexpr int kLegendBorder = 1;

// The framed legend box of printouts and bitmaps (the listed active curves, each with its line, marker
// and name in its colour): its size.
TPixelSize BoxLegendSize(const TPlotData& data, const TPlotFonts& fonts);

// Where the legend first goes on a layout: the lower right corner of the plot area, or the first other
// corner that no curve crosses.
TPixelPoint FirstLegendPlace(const TPlotData& data, const TPlotLayout& layout, const TPlotRanges& view, TPixelSize size);
// How far inside the plot area's frame the legend first goes: past the tick marks.
int LegendInset(const TPlotLayout& layout);

struct TPaintOptions {
  bool Printing = false;  // print versions of the layer patterns
  // The framed legend box, with its top-left corner; none: no box (the window draws its own legend).
  std::optional<TPixelPoint> LegendBoxAt;
};

// Paints the plot on the layout's client area (painter coordinates from (0, 0)) showing `view`. When
// the plot area is less than an inch either way only the background is painted.
void PaintGraph(QPainter& painter, const TPlotData& data, const TPlotFonts& fonts, const TPlotLayout& layout,
                const TPlotRanges& view, const TPaintOptions& options);

// The title block along the foot of a printed page: its height on the fonts' device, and its painting
// into `box`: the rows of the title block fields (plot_layout.h) framed and ruled, each label in bold
// before its value, `date` as the date of printing. A value too long for its cell is cut short with an
// ellipsis.
int TitleBlockHeight(const TPlotFonts& fonts);
void PaintTitleBlock(QPainter& painter, const TPlotData& data, const TPlotFonts& fonts, const QRect& box,
                     std::string_view date);

// Paints the whole plot at its shown ranges (the full ranges with their margins) onto a device (a
// bitmap, a printer page), the legend box at `legendAt` or, when none is given, at its first place
// (when the legend is shown). False when the plot cannot be scaled (nothing is painted then).
bool RenderPlot(const TPlotData& data, QPaintDevice& device, std::optional<TPixelPoint> legendAt = std::nullopt);
// The same into `box` of the painter's device (a part of a report page), laid out for the box's size
// with the fonts of that device; `legendAt` counts from the box's top-left corner.
bool RenderPlot(QPainter& painter, const TPlotData& data, const QRect& box,
                std::optional<TPixelPoint> legendAt = std::nullopt);

// ---------------------------------------------------------------------------------------------------
// The component

class TGraphPlot : public QObject {
  Q_OBJECT

 public:
  explicit TGraphPlot(QObject* parent = nullptr);
  ~TGraphPlot() override;

  TPlotData& Data() { return data_; }
  const TPlotData& Data() const { return data_; }

  // The main window's MDI area: windows are opened as maximised MDI children of it. Without one they
  // are opened as top-level windows. Not owned.
  void SetMdiArea(QMdiArea* area) { mdiArea_ = area; }
  // Where the window's messages and standard dialogs go; null: message boxes and Qt's dialogs. Not
  // owned; used by windows opened afterwards.
  void SetMessages(IMessages* messages) { messages_ = messages; }
  void SetDialogs(IPlotDialogs* dialogs) { dialogs_ = dialogs; }

  // Opens the plot window on first use (listing the curves and scaling the axes to the data), shows it
  // and brings it back from minimised. When the data cannot be scaled the window is closed again and
  // false is returned.
  bool Show();
  bool WindowExists() const { return !window_.isNull(); }
  TPlotForm* Window() const;
  // Closes the window (the next Show opens a new one, scaled afresh).
  void CloseWindow();
  // Repaints an open window after the data changed (names, flags, captions, points), rebuilding its
  // legend and curve menu; with `rescale` the axes are scaled to the data again.
  void DataChanged(bool rescale = false);

 signals:
  void WindowClosed();

 private:
  TPlotData data_;
  QPointer<TPlotForm> window_;
  QMdiArea* mdiArea_ = nullptr;
  IMessages* messages_ = nullptr;
  IPlotDialogs* dialogs_ = nullptr;
};

}  // namespace torva::frontend
