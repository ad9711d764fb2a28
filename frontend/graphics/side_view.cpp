/*
 * Shows the current project's pile in elevation against its soil layers and prints the same
 * profile. The view owns the canvas as a child widget; the canvas asks the view for the layers,
 * the outline and the pixel mapping when it paints, and sends resizes and mouse moves back to it.
 * Activate rebuilds the elevation, outline and base world window from the project. It runs on
 * every show, on window activation and on the view's MDI sub-window becoming active, and then
 * calls Rescale, which fits the window to the canvas and repaints. Printing checks PrintRefusal,
 * shows the print dialog, then draws the page that PrintedProfile lays out.
 */
#include "graphics/side_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/data_edit.h"
#include "controls/qt_text.h"
#include "graphics/plot_form.h"
#include "model/program_data.h"

namespace torva::frontend {

// The picture: the client area that the world window is mapped onto.
class TElevationCanvas : public QWidget {
 public:
  explicit TElevationCanvas(TElevationView& view) : QWidget(&view), view_(view) {
    // Move events arrive without a pressed button, so the depth in the caption follows the mouse.
    setMouseTracking(true);
    setMinimumSize(1, 1);
  }

 protected:
  // The scale depends on the canvas size, so each resize recomputes the scaled window.
  void resizeEvent(QResizeEvent*) override { view_.Rescale(); }
  void mouseMoveEvent(QMouseEvent* event) override { view_.ShowDepthAt(event->position().toPoint().y()); }
  void paintEvent(QPaintEvent*) override;

 private:
  TElevationView& view_;
};

void TElevationCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  // An empty view window means the scale is undefined; only the message is drawn.
  if (!view_.View()) {
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     QLatin1String(kElevationUndrawableMessage));
    return;
  }
  const TElevationMapping map = view_.Mapping();
  const int textHeight = fontMetrics().height();
  const std::vector<TElevationLayer>& layers = view_.Elevation().Layers;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Each layer gets a line at its bottom and its label one text height below its top.
    const int bottom = map.Row(layers[i].Bottom);
    const int top = map.Row(layers[i].Top);
    if (i == 0) {
      // The ground surface, hatched under its left part.
      const int ground = map.Row(0);
      painter.drawLine(0, ground, width(), ground);
      // Twenty strokes, each 15 pixels right and 5 down, starting at x = 120, 140, … 500.
      for (int j = 1; j <= 20; ++j) painter.drawLine(100 + 20 * j, ground, 115 + 20 * j, ground + 5);
    }
    painter.drawLine(0, bottom, width(), bottom);
    painter.drawText(QRect(0, top + textHeight, width(), textHeight), Qt::AlignLeft | Qt::AlignTop,
                     ToQString(LayerLabel(layers[i])));
  }
  const TWorldWindow& w = *view_.View();
  // The pile is filled only when there is an outline and the world window has extent in both
  // directions.
  if (view_.Outline() && w.XMax != w.XMin && w.YMax != w.YMin) {
    // Around the outline: head left, head right, tip right, tip left.
    const std::array<TWorldPoint, 4>& corners = *view_.Outline();
    QPolygon pile;
    // Visiting the corners in this index order takes the polygon around the pile as the comment
    // above describes.
    for (const int k : {0, 1, 3, 2}) {
      const TPixelPoint p = map.ToPixel(corners[static_cast<std::size_t>(k)].X, corners[static_cast<std::size_t>(k)].Depth);
      pile << QPoint(p.X, p.Y);
    }
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(pile);
  }
}

// ---------------------------------------------------------------------------------------------------

TElevationView::TElevationView(const TProject& project, IMessages* messages, IPlotDialogs* dialogs, QWidget* parent)
    : QWidget(parent), project_(project), messages_(messages), dialogs_(dialogs) {
  setObjectName(QStringLiteral("DlgSideView"));
  setWindowTitle(QStringLiteral("Elevation View"));
  label_ = new QLabel(QStringLiteral("Pile Geometry"), this);
  print_ = new QPushButton(QStringLiteral("Print"), this);
  canvas_ = new TElevationCanvas(*this);
  auto* top = new QHBoxLayout;
  top->addWidget(label_);
  top->addStretch();
  top->addWidget(print_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(canvas_, 1);
  connect(print_, &QPushButton::clicked, this, &TElevationView::PrintCommand);
  resize(kSideViewWidth, kSideViewHeight);
}

TElevationView::~TElevationView() = default;

QWidget* TElevationView::Canvas() const { return canvas_; }

IMessages& TElevationView::Messages() {
  if (messages_ != nullptr) return *messages_;
  // Created once on first need and owned by the view.
  if (!ownMessages_) ownMessages_ = std::make_unique<TMessageBoxMessages>(this);
  return *ownMessages_;
}

TElevationMapping TElevationView::Mapping() const {
  // Falls back to the base window while the scaled one is empty, so a mapping always exists.
  return {view_.value_or(base_), canvas_->width(), canvas_->height()};
}

void TElevationView::Activate() {
  elevation_ = ElevationOf(project_);
  // Cleared first so that a project without soil layers shows no pile from an earlier activation;
  // base_ then keeps its previous window.
  outline_.reset();
  if (const std::optional<TWorldWindow> window = ActivationWindow(elevation_)) {
    outline_ = PileOutline(elevation_);
    base_ = *window;
  }
  Rescale();
}

void TElevationView::Rescale() {
  // Empty when IsotropicWindow cannot scale to this size, for example a canvas without width or
  // height.
  view_ = IsotropicWindow(base_, canvas_->width(), canvas_->height());
  canvas_->update();
}

void TElevationView::ShowDepthAt(int row) {
  if (view_) setWindowTitle(ToQString(DepthReadout(Mapping().DepthAt(row))));
}

bool TElevationView::event(QEvent* event) {
  // Covers the view as a top-level window; inside an MDI area showEvent connects to the area's
  // activation signal instead.
  if (event->type() == QEvent::WindowActivate) Activate();
  return QWidget::event(event);
}

void TElevationView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Inside the main window the view is an MDI child: it becomes active with its sub-window, after the
  // main window has had the window it leaves write its fields back into the project.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The flag keeps repeated shows from connecting the same handler again.
  if (!watchingMdi_ && sub != nullptr && sub->mdiArea() != nullptr) {
    watchingMdi_ = true;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
      if (active == sub) Activate();
    });
  }
  Activate();
}

// ---------------------------------------------------------------------------------------------------
// Printing

void TElevationView::PrintCommand() {
  if (const std::optional<std::string> refusal = PrintRefusal(elevation_)) {
    Messages().Information(*refusal);
    return;
  }
  IPlotDialogs* dialogs = dialogs_;
  if (dialogs == nullptr) {
    if (!ownDialogs_) ownDialogs_ = std::make_unique<TStandardPlotDialogs>();
    dialogs = ownDialogs_.get();
  }
  // Kept between prints so the choices made in the print dialog carry over to the next print.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (dialogs->PrintSetup(this, *printer_)) Print(*printer_);
}

bool TElevationView::Print(QPrinter& printer) {
  // Checked again because Print may be called without PrintCommand.
  if (PrintRefusal(elevation_)) return false;
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QStringLiteral("Soil-Pile Profile"));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const TPrintedProfile page = PrintedProfile(elevation_, printer.width(), printer.height());
  const auto rect = [](const TPixelRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); };
  painter.fillRect(rect(page.Background), palette().color(QPalette::Window));

  // The label's font rebuilt for the printer's resolution, so text heights are measured in page
  // pixels.
  const QFont font(label_->font(), &printer);
  painter.setFont(font);
  const int textHeight = QFontMetrics(font, &printer).height();
  painter.setPen(QPen(Qt::black, kPrintedLineWidth));
  for (const TPixelLine& line : page.Lines) painter.drawLine(line.From.X, line.From.Y, line.To.X, line.To.Y);
  for (const TPrintedLabel& label : page.Labels) {
    // Like the screen labels, each one is placed one text height below its anchor point.
    painter.drawText(QRect(label.At.X, label.At.Y + textHeight, printer.width() - label.At.X, textHeight),
                     Qt::AlignLeft | Qt::AlignTop, ToQString(label.Text));
  }
  painter.fillRect(rect(page.Pile), Qt::black);
  return painter.end();
}

}  // namespace torva::frontend
