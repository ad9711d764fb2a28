// The plot window: shows one plot component's graph under the plot's name as its caption, reads out the
// coordinates under the mouse in a line below the graph, zooms in with a rubber-band box (left button)
// and out around a point (right button), carries a movable legend whose entries toggle their curves on
// a double-click, and offers the Plot menu: legend, soil layers, markers, font size, line width, graph
// title, legend names, listed curves, printing with a title block (also to PDF through the print
// dialog), page setup, saving to a PNG, SVG or BMP file, and one item per listed curve.
//
// The window is created by TGraphPlot::Show and scaled to the data then; zoom state and the legend's
// place live here and are lost when the window closes.
#pragma once

#include <QPrinter>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "graphics/graph_plot.h"
#include "graphics/plot_options.h"

class QAction;
class QActionGroup;
class QImage;
class QLabel;
class QMenu;
class QMenuBar;

namespace torva::frontend {

class IMessages;
class TPlotCanvas;

// The standard dialogs a plot window opens: a file name to save to, the print dialog and the page
// setup. Tests answer them without showing anything.
class IPlotDialogs {
 public:
  virtual ~IPlotDialogs() = default;
  // The file to save the picture to, empty when cancelled. Filters "PNG image (*.png)" (the default),
  // "SVG drawing (*.svg)" and "Bitmap (*.bmp)"; overwriting asks first. Over a plot window the dialog
  // starts from the window's proposed file.
  virtual QString SaveFileName(QWidget* parent) = 0;
  // The print dialog over the window's printer, whose output file is proposed beside the project;
  // false when cancelled.
  virtual bool PrintSetup(QWidget* parent, QPrinter& printer) = 0;
  // The page setup (paper and margins) of the window's printer; false when cancelled.
  virtual bool PageSetup(QWidget* parent, QPrinter& printer) = 0;
};

// Qt's file, print and page setup dialogs.
class TStandardPlotDialogs : public IPlotDialogs {
 public:
  QString SaveFileName(QWidget* parent) override;
  bool PrintSetup(QWidget* parent, QPrinter& printer) override;
  bool PageSetup(QWidget* parent, QPrinter& printer) override;
};

// Shown when the bitmap of "Save To Disk..." cannot be allocated.
inline constexpr const char* kNotEnoughMemoryMessage = "There is not enough memory to complete this task.";

// Margins of a new window's printer, inches (each at least the printer's own unprintable margin).
inline constexpr double kDefaultPrintMargin = 1.0;

// The file a plot is printed or saved to unless the user chooses another: beside the project file,
// named after the project and the plot, "<folder>/pipe-clay-sand - Total Capacity vs Depth.pdf" for
// extension "pdf"; in the current folder when the plot belongs to no project file.
QString ProposedFileName(const TPlotData& data, const QString& extension);

class TPlotForm : public QWidget {
  Q_OBJECT

 public:
  // Lists the plot's curves and scales the axes to its data; the caption is the plot's name. `messages`
  // and `dialogs` may be null: message boxes and Qt's dialogs are used then. Not owned.
  TPlotForm(TGraphPlot& plot, IMessages* messages, IPlotDialogs* dialogs, QWidget* parent = nullptr);
  ~TPlotForm() override;

  // False when the data could not be scaled; such a window is not shown.
  bool Scaled() const { return scaled_; }
  TGraphPlot& Plot() const { return plot_; }
  TPlotData& Data() const { return plot_.Data(); }

  QMenuBar* MenuBar() const { return menuBar_; }
  // The "&Plot" menu, for a main window that shows it in its own menu bar.
  QMenu* PlotMenu() const { return plotMenu_; }
  // A Plot menu item by its text ("Show &Legend", "&Print..." ...), null when there is none.
  QAction* MenuAction(const QString& text) const;
  // The Plot menu's curve items, one per listed curve in curve order.
  QList<QAction*> CurveActions() const;
  // Brings the checks of the Plot menu in line with the plot (done whenever the menu opens).
  void SyncMenu();

  // The drawing surface: its client area is the plot's.
  QWidget* Canvas() const;
  // The line below the graph that reads out the coordinates under the mouse.
  QLabel* Readout() const { return readout_; }

  // The full ranges with their margins (found when the window was created) and the ranges shown now.
  const TPlotRanges& FullRange() const { return full_; }
  const TPlotRanges& View() const { return view_; }
  void SetView(const TPlotRanges& view);
  // The screen layout and mapping for the canvas's present size.
  TPlotLayout Layout() const;
  TPlotMapping Mapping() const;
  // The window legend: whether it is shown, and where.
  bool LegendShown() const;
  QRect LegendRect() const;

  // Menu commands.
  void ToggleLegend();
  void ToggleLayers();
  void SetMarkers(int every);
  void SetSizeFont(int tenths);
  void SetWidthLine(int width);
  void ToggleCurve(int curve);
  void EditGraphTitle();
  void EditLegend();
  void EditActiveCurves();
  void PrintCommand();
  void PageSetupCommand();
  void SaveToDiskCommand();

  // The printer of the Print and Page Setup commands (margins one inch by default).
  QPrinter& Printer();
  // Prints the page (PaintPage) on the printer (a PDF file when the printer's output format is PDF).
  // The job is titled with the plot's caption. False when the printer cannot be started.
  bool Print(QPrinter& printer);
  // Paints one printed page onto a device: the graph as shown, with a framed legend box placed as the
  // window's legend, above the title block (project title, job number, plot name, designer, program
  // and today's date). False when the device cannot be painted on.
  bool PaintPage(QPaintDevice& page) const;
  // Paints the graph as shown onto a white picture (a bitmap from AllocateBitmap, an SVG drawing) with
  // the layout computed for its size and pixels per inch, and the legend box placed as the window's
  // legend.
  void PaintPicture(QPaintDevice& picture) const;
  // Saves the graph as a picture of width x height inches at ppi pixels per inch: an SVG drawing when
  // the file name ends in ".svg", else a bitmap in the given colour depth, PNG when the name ends in
  // ".png" and BMP otherwise. Shows "There is not enough memory to complete this task." when the bitmap
  // cannot be allocated; false then and when writing fails.
  bool SaveToFile(const QString& file, double widthInches, double heightInches, int pixelsPerInch,
                  TColourDepth depth = TColourDepth::TrueColour);

  // Rebuilds the legend and the curve items after the plot's data changed and repaints; with
  // `rescale` the axes are scaled to the data again and the zoom is reset.
  void Refresh(bool rescale);

 private:
  friend class TPlotCanvas;

  void BuildMenu();
  void RebuildCurveItems();
  // Layout and fonts changed: recompute, re-place or keep the legend inside, repaint.
  void Relayout();
  void Repaint();
  TPlotFonts ScreenFonts() const;
  TPixelPoint LegendTopLeft() const;
  // The legend box's place on a printer page or bitmap laid out as `layout`.
  TPixelPoint CarriedLegend(const TPlotFonts& fonts, const TPlotLayout& layout) const;
  void PlaceLegendIfNeeded();
  bool WriteBitmap(QImage& bitmap, const QString& file, TColourDepth depth);
  bool WriteSvg(const QString& file, TPixelSize size, int pixelsPerInch);
  IPlotDialogs& Dialogs();
  IMessages& Messages();

  // Mouse handling of the canvas.
  void MousePress(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseRelease(QMouseEvent* event);
  void MouseDoubleClick(QMouseEvent* event);

  TGraphPlot& plot_;
  IMessages* messages_;
  IPlotDialogs* dialogs_;
  std::unique_ptr<IMessages> ownMessages_;
  std::unique_ptr<IPlotDialogs> ownDialogs_;
  std::unique_ptr<QPrinter> printer_;
  bool scaled_ = false;
  TPlotRanges full_;
  TPlotRanges view_;

  QMenuBar* menuBar_ = nullptr;
  QMenu* plotMenu_ = nullptr;
  QAction* legendAction_ = nullptr;
  QAction* layersAction_ = nullptr;
  QMenu* fontMenu_ = nullptr;
  QMenu* widthMenu_ = nullptr;
  QActionGroup* markerGroup_ = nullptr;
  QActionGroup* fontGroup_ = nullptr;
  QActionGroup* widthGroup_ = nullptr;
  QAction* printAction_ = nullptr;
  QAction* pageSetupAction_ = nullptr;
  QAction* curveSeparator_ = nullptr;
  QList<QAction*> curveActions_;
  TPlotCanvas* canvas_ = nullptr;
  QLabel* readout_ = nullptr;

  // Legend: its place once set, and whether the user has moved it (else it follows its first place).
  std::optional<TPixelPoint> legendAt_;
  bool legendMoved_ = false;
  bool draggingLegend_ = false;
  TPixelPoint dragOffset_;
  // Rubber band in canvas pixels while the left button is down in the plot area.
  bool banding_ = false;
  TPixelPoint bandStart_;
  TPixelPoint bandEnd_;
};

}  // namespace torva::frontend
