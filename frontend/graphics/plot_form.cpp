#include "graphics/plot_form.h"

#include <QAction>
#include <QActionGroup>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMarginsF>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/data_edit.h"
#include "controls/qt_text.h"

namespace torva::frontend {

namespace {

TPixelPoint ToPixelPoint(const QPointF& p) { return {p.toPoint().x(), p.toPoint().y()}; }

// A menu text showing `name` literally (an ampersand is not an accelerator).
QString MenuText(const std::string& name) {
  QString text = ToQString(name);
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Standard dialogs

QString ProposedFileName(const TPlotData& data, const QString& extension) {
  const QString plot = ToQString(data.Caption) + QLatin1Char('.') + extension;
  if (data.Owner.File.empty()) return QDir::current().absoluteFilePath(plot);
  const QFileInfo project(ToQString(data.Owner.File));
  return QDir(project.absolutePath()).filePath(project.completeBaseName() + QStringLiteral(" - ") + plot);
}

QString TStandardPlotDialogs::SaveFileName(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Save To Disk"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Each filter with the extension it gives a name typed without one.
  const QList<std::pair<QString, QString>> kinds = {{QStringLiteral("PNG image (*.png)"), QStringLiteral("png")},
                                                    {QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("svg")},
                                                    {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("bmp")}};
  QStringList filters;
  for (const auto& kind : kinds) filters.append(kind.first);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(kinds.front().second);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, kinds](const QString& filter) {
    for (const auto& kind : kinds) {
      if (kind.first == filter) dialog.setDefaultSuffix(kind.second);
    }
  });
  if (const auto* form = qobject_cast<const TPlotForm*>(parent)) {
    dialog.selectFile(ProposedFileName(form->Data(), kinds.front().second));
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

bool TStandardPlotDialogs::PrintSetup(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool TStandardPlotDialogs::PageSetup(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------------------
// The drawing surface: the graph is painted into a cached image, the legend and the rubber band over
// it, so that dragging either repaints without redrawing the curves.

class TPlotCanvas : public QWidget {
 public:
  explicit TPlotCanvas(TPlotForm& form) : QWidget(&form), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(60, 60);
  }

  QSize sizeHint() const override { return {800, 600}; }
  void Invalidate() {
    cacheValid_ = false;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TPlotFonts fonts = form_.ScreenFonts();
    if (!cacheValid_ || cache_.size() != size()) {
      cache_ = QImage(size(), QImage::Format_RGB32);
      const int dotsPerMeter = qRound(logicalDpiY() / 0.0254);
      cache_.setDotsPerMeterX(dotsPerMeter);
      cache_.setDotsPerMeterY(dotsPerMeter);
      QPainter p(&cache_);
      PaintGraph(p, form_.Data(), fonts, form_.Layout(), form_.view_, {});
      cacheValid_ = true;
    }
    QPainter p(this);
    p.drawImage(0, 0, cache_);
    if (form_.LegendShown() && form_.Layout().Drawable) {
      PaintScreenLegend(p, form_.Data(), fonts, form_.LegendTopLeft());
    }
    if (form_.banding_) {
      p.setCompositionMode(QPainter::CompositionMode_Difference);
      p.setPen(QPen(Qt::white, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRect(QPoint(form_.bandStart_.X, form_.bandStart_.Y), QPoint(form_.bandEnd_.X, form_.bandEnd_.Y))
                     .normalized());
    }
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    form_.Relayout();
  }
  void mousePressEvent(QMouseEvent* event) override { form_.MousePress(event); }
  void mouseMoveEvent(QMouseEvent* event) override { form_.MouseMove(event); }
  void mouseReleaseEvent(QMouseEvent* event) override { form_.MouseRelease(event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { form_.MouseDoubleClick(event); }

 private:
  TPlotForm& form_;
  QImage cache_;
  bool cacheValid_ = false;
};

// ---------------------------------------------------------------------------------------------------
// The window

TPlotForm::TPlotForm(TGraphPlot& plot, IMessages* messages, IPlotDialogs* dialogs, QWidget* parent)
    : QWidget(parent), plot_(plot), messages_(messages), dialogs_(dialogs) {
  setAttribute(Qt::WA_DeleteOnClose);
  TPlotData& data = plot_.Data();
  setWindowTitle(ToQString(data.Caption));
  data.ListForWindow();
  if (const auto ranges = ShownRanges(data)) {
    full_ = *ranges;
    view_ = *ranges;
    scaled_ = true;
  }
  canvas_ = new TPlotCanvas(*this);
  readout_ = new QLabel(this);
  readout_->setContentsMargins(6, 2, 6, 2);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Its height does not change with its text, so that the graph keeps its size.
  readout_->setMinimumHeight(readout_->sizeHint().height());
  BuildMenu();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(canvas_, 1);
  layout->addWidget(readout_);
}

TPlotForm::~TPlotForm() = default;

QWidget* TPlotForm::Canvas() const { return canvas_; }

IPlotDialogs& TPlotForm::Dialogs() {
  if (dialogs_ != nullptr) return *dialogs_;
  if (!ownDialogs_) ownDialogs_ = std::make_unique<TStandardPlotDialogs>();
  return *ownDialogs_;
}

IMessages& TPlotForm::Messages() {
  if (messages_ != nullptr) return *messages_;
  if (!ownMessages_) ownMessages_ = std::make_unique<TMessageBoxMessages>(this);
  return *ownMessages_;
}

void TPlotForm::BuildMenu() {
  menuBar_ = new QMenuBar(this);
  plotMenu_ = menuBar_->addMenu(QStringLiteral("&Plot"));
  connect(plotMenu_, &QMenu::aboutToShow, this, &TPlotForm::SyncMenu);

  legendAction_ = plotMenu_->addAction(QStringLiteral("Show &Legend"), this, &TPlotForm::ToggleLegend);
  legendAction_->setCheckable(true);
  layersAction_ = plotMenu_->addAction(QStringLiteral("Show &Soil Layer"), this, &TPlotForm::ToggleLayers);
  layersAction_->setCheckable(true);

  const auto addChoices = [this](QMenu* menu, QActionGroup*& group,
                                 std::initializer_list<std::pair<const char*, int>> choices, void (TPlotForm::*set)(int)) {
    group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const auto& [text, value] : choices) {
      QAction* action = menu->addAction(ToQString(text));
      action->setCheckable(true);
      action->setData(value);
      group->addAction(action);
      connect(action, &QAction::triggered, this, [this, set, value = value] { (this->*set)(value); });
    }
  };
  addChoices(plotMenu_->addMenu(QStringLiteral("Show &Markers")), markerGroup_,
             {{"&Never", 0},
              {"Every &Increment", 1},
              {"Every &2 Increments", 2},
              {"Every &3 Increments", 3},
              {"Every &5 Increments", 5},
              {"Every &10 Increments", 10}},
             &TPlotForm::SetMarkers);
  fontMenu_ = plotMenu_->addMenu(QStringLiteral("&Font Size"));
  addChoices(fontMenu_, fontGroup_,
             {{"&Default", 10},
              {"1.5 * Default", 15},
              {"2 * Default", 20},
              {"2.5 * Default", 25},
              {"3 * Default", 30},
              {"4 * Default", 40}},
             &TPlotForm::SetSizeFont);
  widthMenu_ = plotMenu_->addMenu(QStringLiteral("&Line Width"));
  addChoices(widthMenu_, widthGroup_,
             {{"&Default", 1}, {"2 * Default", 2}, {"4 * Default", 4}, {"6 * Default", 6}, {"10 * Default", 10}},
             &TPlotForm::SetWidthLine);
  plotMenu_->addSeparator();
  plotMenu_->addAction(QStringLiteral("&Graph Title"), this, &TPlotForm::EditGraphTitle);
  plotMenu_->addAction(QStringLiteral("&Edit Legend"), this, &TPlotForm::EditLegend);
  plotMenu_->addAction(QStringLiteral("&Active Curves"), this, &TPlotForm::EditActiveCurves);
  plotMenu_->addSeparator();
  printAction_ = plotMenu_->addAction(QStringLiteral("&Print..."), this, &TPlotForm::PrintCommand);
  pageSetupAction_ = plotMenu_->addAction(QStringLiteral("P&age Setup"), this, &TPlotForm::PageSetupCommand);
  plotMenu_->addAction(QStringLiteral("&Save To Disk..."), this, &TPlotForm::SaveToDiskCommand);
  curveSeparator_ = plotMenu_->addSeparator();
  RebuildCurveItems();
  SyncMenu();
}

void TPlotForm::RebuildCurveItems() {
  for (QAction* action : curveActions_) {
    plotMenu_->removeAction(action);
    delete action;
  }
  curveActions_.clear();
  const TPlotData& data = Data();
  for (const int i : data.ListedCurves()) {
    QAction* action = plotMenu_->addAction(MenuText(data.LegendName(i)));
    action->setCheckable(true);
    action->setChecked(data.Curve(i).Active);
    action->setData(i);
    connect(action, &QAction::triggered, this, [this, i] { ToggleCurve(i); });
    curveActions_.push_back(action);
  }
  curveSeparator_->setVisible(!curveActions_.isEmpty());
}

QAction* TPlotForm::MenuAction(const QString& text) const {
  QList<QMenu*> menus{plotMenu_};
  while (!menus.isEmpty()) {
    QMenu* menu = menus.takeFirst();
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
      if (action->menu() != nullptr) menus.push_back(action->menu());
    }
  }
  return nullptr;
}

QList<QAction*> TPlotForm::CurveActions() const { return curveActions_; }

void TPlotForm::SyncMenu() {
  const TPlotData& data = Data();
  legendAction_->setChecked(data.ShowLegend);
  layersAction_->setChecked(data.ShowLayers);
  layersAction_->setVisible(data.LayerCount() > 0);
  const auto check = [](QActionGroup* group, int value) {
    for (QAction* action : group->actions()) action->setChecked(action->data().toInt() == value);
  };
  check(markerGroup_, data.Markers);
  check(fontGroup_, data.SizeFont);
  check(widthGroup_, data.WidthLine);
  fontMenu_->menuAction()->setVisible(data.ShowFontWidth);
  widthMenu_->menuAction()->setVisible(data.ShowFontWidth);
  for (QAction* action : curveActions_) {
    const int i = action->data().toInt();
    action->setChecked(i < data.CurveCount() && data.Curve(i).Active);
  }
}

// ---------------------------------------------------------------------------------------------------
// Layout and legend

TPlotFonts TPlotForm::ScreenFonts() const { return PlotFonts(Data(), *canvas_); }

TPlotLayout TPlotForm::Layout() const { return GraphLayout(Data(), ScreenFonts(), canvas_->size(), false); }

TPlotMapping TPlotForm::Mapping() const {
  const TPlotLayout layout = Layout();
  return TPlotMapping(layout.Area, view_, layout.XOnTop);
}

bool TPlotForm::LegendShown() const { return Data().ShowLegend && Data().CurveCount() > 0; }

TPixelPoint TPlotForm::LegendTopLeft() const {
  const TPlotFonts fonts = ScreenFonts();
  const TPlotLayout layout = GraphLayout(Data(), fonts, canvas_->size(), false);
  const TPixelSize size = ScreenLegendSize(Data(), fonts);
  if (legendAt_) return ClampLegend(*legendAt_, size, layout.Client);
  return FirstLegendPlace(Data(), layout, view_, size);
}

QRect TPlotForm::LegendRect() const {
  const TPixelPoint at = LegendTopLeft();
  const TPixelSize size = ScreenLegendSize(Data(), ScreenFonts());
  return QRect(at.X, at.Y, size.Width, size.Height);
}

void TPlotForm::PlaceLegendIfNeeded() {
  const TPlotFonts fonts = ScreenFonts();
  const TPlotLayout layout = GraphLayout(Data(), fonts, canvas_->size(), false);
  const TPixelSize size = ScreenLegendSize(Data(), fonts);
  if (!legendMoved_ || !legendAt_) {
    legendAt_ = FirstLegendPlace(Data(), layout, view_, size);
  } else {
    legendAt_ = ClampLegend(*legendAt_, size, layout.Client);
  }
}

void TPlotForm::Relayout() {
  PlaceLegendIfNeeded();
  Repaint();
}

void TPlotForm::Repaint() { canvas_->Invalidate(); }

void TPlotForm::SetView(const TPlotRanges& view) {
  view_ = view;
  Repaint();
}

void TPlotForm::Refresh(bool rescale) {
  setWindowTitle(ToQString(Data().Caption));
  if (rescale) {
    if (const auto ranges = ShownRanges(Data())) {
      full_ = *ranges;
      view_ = *ranges;
    }
  }
  RebuildCurveItems();
  SyncMenu();
  Relayout();
}

// ---------------------------------------------------------------------------------------------------
// Menu commands

void TPlotForm::ToggleLegend() {
  Data().ShowLegend = !Data().ShowLegend;
  Relayout();
}

void TPlotForm::ToggleLayers() {
  Data().ShowLayers = !Data().ShowLayers;
  Relayout();
}

void TPlotForm::SetMarkers(int every) {
  Data().Markers = std::max(0, every);
  Repaint();
}

void TPlotForm::SetSizeFont(int tenths) {
  Data().SizeFont = std::max(1, tenths);
  Relayout();
}

void TPlotForm::SetWidthLine(int width) {
  Data().WidthLine = std::max(1, width);
  Repaint();
}

void TPlotForm::ToggleCurve(int curve) {
  if (curve < 0 || curve >= Data().CurveCount()) return;
  TLine& line = Data().Curve(curve);
  line.Active = !line.Active;
  SyncMenu();
  Repaint();
}

void TPlotForm::EditGraphTitle() {
  TGraphTitleDialog dialog(Data(), this);
  dialog.exec();
  Relayout();
}

void TPlotForm::EditLegend() {
  TEditLegendDialog dialog(Data(), Messages(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  RebuildCurveItems();
  Relayout();
}

void TPlotForm::EditActiveCurves() {
  TActiveCurvesDialog dialog(Data(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  RebuildCurveItems();
  Relayout();
}

void TPlotForm::PrintCommand() {
  // A print to file goes beside the project unless the user has chosen another file already.
  if (Printer().outputFileName().isEmpty()) Printer().setOutputFileName(ProposedFileName(Data(), QStringLiteral("pdf")));
  if (Dialogs().PrintSetup(this, Printer())) Print(Printer());
}

void TPlotForm::PageSetupCommand() { Dialogs().PageSetup(this, Printer()); }

void TPlotForm::SaveToDiskCommand() {
  const QString file = Dialogs().SaveFileName(this);
  if (file.isEmpty()) return;
  TSaveAttributesDialog attributes(messages_, {canvas_->width(), canvas_->height()}, canvas_->logicalDpiY(), this);
  const int result = attributes.exec();
  if (result == TSaveAttributesDialog::kOutOfMemory) {
    Messages().Information(kNotEnoughMemoryMessage);
    return;
  }
  if (result != QDialog::Accepted) return;
  QImage bitmap = attributes.Bitmap();
  if (QFileInfo(file).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
    WriteSvg(file, {bitmap.width(), bitmap.height()}, attributes.PixelsPerInch());
    return;
  }
  PaintPicture(bitmap);
  WriteBitmap(bitmap, file, attributes.Colours());
}

// ---------------------------------------------------------------------------------------------------
// Printing and saving

QPrinter& TPlotForm::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageMargins(QMarginsF(kDefaultPrintMargin, kDefaultPrintMargin, kDefaultPrintMargin, kDefaultPrintMargin),
                             QPageLayout::Inch);
  }
  return *printer_;
}

TPixelPoint TPlotForm::CarriedLegend(const TPlotFonts& fonts, const TPlotLayout& layout) const {
  const TPlotLayout screen = Layout();
  return CarryLegend(LegendTopLeft(), ScreenLegendSize(Data(), ScreenFonts()), screen, LegendInset(screen),
                     BoxLegendSize(Data(), fonts), layout, LegendInset(layout));
}

bool TPlotForm::Print(QPrinter& printer) {
  printer.setDocName(ToQString(Data().Caption));
  return PaintPage(printer);
}

bool TPlotForm::PaintPage(QPaintDevice& page) const {
  const TPlotData& data = Data();
  QPainter painter;
  if (!painter.begin(&page)) return false;
  const TPlotFonts fonts = PlotFonts(data, page);
  // The graph above, the title block along the foot of the page with an eighth of an inch between.
  const int block = TitleBlockHeight(fonts);
  const TPlotLayout layout =
      GraphLayout(data, fonts, QSize(page.width(), page.height() - block - fonts.Dpi / 8), true);
  TPaintOptions options;
  options.Printing = true;
  if (LegendShown()) options.LegendBoxAt = CarriedLegend(fonts, layout);
  PaintGraph(painter, data, fonts, layout, view_, options);
  PaintTitleBlock(painter, data, fonts, QRect(0, page.height() - block, page.width(), block),
                  QDate::currentDate().toString(Qt::ISODate).toStdString());
  return painter.end();
}

void TPlotForm::PaintPicture(QPaintDevice& picture) const {
  const TPlotData& data = Data();
  const TPlotFonts fonts = PlotFonts(data, picture);
  const TPlotLayout layout = GraphLayout(data, fonts, QSize(picture.width(), picture.height()), false);
  TPaintOptions options;
  if (LegendShown()) options.LegendBoxAt = CarriedLegend(fonts, layout);
  QPainter painter(&picture);
  PaintGraph(painter, data, fonts, layout, view_, options);
}

// Pictures are written to a file beside the chosen one and renamed over it once complete, so that a
// failed write leaves the earlier file as it was.
bool TPlotForm::WriteBitmap(QImage& bitmap, const QString& file, TColourDepth depth) {
  const bool png = QFileInfo(file).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
  QSaveFile out(file);
  if (out.open(QIODevice::WriteOnly) && ToColourDepth(bitmap, depth).save(&out, png ? "PNG" : "BMP") && out.commit()) {
    return true;
  }
  Messages().Information("The file " + QDir::toNativeSeparators(file).toStdString() + " could not be written.");
  return false;
}

bool TPlotForm::WriteSvg(const QString& file, TPixelSize size, int pixelsPerInch) {
  QSaveFile out(file);
  if (out.open(QIODevice::WriteOnly)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(QSize(size.Width, size.Height));
    svg.setViewBox(QRect(0, 0, size.Width, size.Height));
    svg.setResolution(pixelsPerInch);
    svg.setTitle(ToQString(Data().Caption));
    PaintPicture(svg);
    if (out.commit()) return true;
  }
  Messages().Information("The file " + QDir::toNativeSeparators(file).toStdString() + " could not be written.");
  return false;
}

bool TPlotForm::SaveToFile(const QString& file, double widthInches, double heightInches, int pixelsPerInch,
                           TColourDepth depth) {
  QImage bitmap = AllocateBitmap(BitmapSize(widthInches, heightInches, pixelsPerInch), pixelsPerInch);
  if (bitmap.isNull()) {
    Messages().Information(kNotEnoughMemoryMessage);
    return false;
  }
  if (QFileInfo(file).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
    return WriteSvg(file, {bitmap.width(), bitmap.height()}, pixelsPerInch);
  }
  PaintPicture(bitmap);
  return WriteBitmap(bitmap, file, depth);
}

// ---------------------------------------------------------------------------------------------------
// Mouse

void TPlotForm::MousePress(QMouseEvent* event) {
  const TPixelPoint at = ToPixelPoint(event->position());
  const TPlotLayout layout = Layout();
  if (!layout.Drawable) return;
  if (event->button() == Qt::LeftButton) {
    if (LegendShown() && LegendRect().contains(at.X, at.Y)) {
      const TPixelPoint legend = LegendTopLeft();
      draggingLegend_ = true;
      dragOffset_ = {at.X - legend.X, at.Y - legend.Y};
      return;
    }
    if (layout.Area.Contains(at)) {
      banding_ = true;
      bandStart_ = at;
      bandEnd_ = at;
      canvas_->update();
    }
  } else if (event->button() == Qt::RightButton && layout.Area.Contains(at)) {
    const TPlotMapping map(layout.Area, view_, layout.XOnTop);
    view_ = {ZoomOut(full_.X, view_.X, map.X(at.X)), ZoomOut(full_.Y, view_.Y, map.Y(at.Y))};
    Repaint();
  }
}

void TPlotForm::MouseMove(QMouseEvent* event) {
  const TPixelPoint at = ToPixelPoint(event->position());
  const TPlotLayout layout = Layout();
  if (layout.Drawable) {
    const TPlotMapping map(layout.Area, view_, layout.XOnTop);
    const TPixelPoint inside = layout.Area.Clamp(at);
    readout_->setText(ToQString(
        CoordinateReadout(Data().XAxisCaption(), map.X(inside.X), Data().YAxisCaption(), map.Y(inside.Y))));
  }
  if (draggingLegend_) {
    const TPixelSize size = ScreenLegendSize(Data(), ScreenFonts());
    legendAt_ = ClampLegend({at.X - dragOffset_.X, at.Y - dragOffset_.Y}, size, layout.Client);
    legendMoved_ = true;
    canvas_->update();
  } else if (banding_) {
    bandEnd_ = layout.Area.Clamp(at);
    canvas_->update();
  }
}

void TPlotForm::MouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (draggingLegend_) {
    draggingLegend_ = false;
    return;
  }
  if (!banding_) return;
  banding_ = false;
  const TPlotLayout layout = Layout();
  bandEnd_ = layout.Area.Clamp(ToPixelPoint(event->position()));
  if (bandEnd_.X != bandStart_.X && bandEnd_.Y != bandStart_.Y) {
    const TPlotMapping map(layout.Area, view_, layout.XOnTop);
    view_ = {ZoomIn(full_.X, map.X(bandStart_.X), map.X(bandEnd_.X)),
             ZoomIn(full_.Y, map.Y(bandStart_.Y), map.Y(bandEnd_.Y))};
    Repaint();
  } else {
    canvas_->update();
  }
}

void TPlotForm::MouseDoubleClick(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !LegendShown()) return;
  const TPixelPoint at = ToPixelPoint(event->position());
  const QRect rect = LegendRect();
  const TPlotFonts fonts = ScreenFonts();
  const std::vector<int> listed = Data().ListedCurves();
  const int entry = LegendEntryAt({rect.x(), rect.y()}, {rect.width(), rect.height()}, kLegendBorder,
                                  fonts.LegendItemHeight, static_cast<int>(listed.size()), at);
  if (entry >= 0) ToggleCurve(listed[static_cast<std::size_t>(entry)]);
}

}  // namespace torva::frontend
