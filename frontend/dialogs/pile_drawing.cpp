#include "dialogs/pile_drawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace torva::frontend {

namespace {

// The side view's frame, design units: pile head at y 40, ground surface at 100, bottom of the
// zero-friction zone at 160, top of the lower end section at 310, pile tip at 370; the outer faces of
// the pile at x 100 and 180, the bore at 108 to 172, narrowed to 118 to 162 in the end section.
constexpr QSizeF kSideView(260, 392);
constexpr double kHead = 40, kGround = 100, kZeroFriction = 160, kEndSection = 310, kTip = 370;
constexpr double kLeft = 100, kRight = 180, kBoreLeft = 108, kBoreRight = 172, kEndLeft = 118, kEndRight = 162;
// The vertical dimension lines: stick-up, zero-friction zone and end section on the left, the total
// length on the right.
constexpr double kLeftDimension = 60, kRightDimension = 225;

constexpr QSizeF kExample(150, 124);
constexpr double kFontSize = 12;

struct TMarkLayout {
  TPileMark Mark;
  const char* Text;
  QLineF Arrow;
  QPointF Label;  // centre of the text
  QRectF Spot;    // what a click hits: the dimension line and its text
};

const std::array<TMarkLayout, kPileMarkCount> kMarks = {{
    {TPileMark::OD, "OD", {kLeft, 24, kRight, 24}, {140, 10}, {kLeft - 4, 0, kRight - kLeft + 8, 32}},
    {TPileMark::ID, "ID", {kBoreLeft, 60, kBoreRight, 60}, {140, 74}, {kBoreLeft - 2, 50, kBoreRight - kBoreLeft + 4, 34}},
    {TPileMark::TL, "TL", {kRightDimension, kHead, kRightDimension, kTip}, {245, 205}, {206, kHead, 54, kTip - kHead}},
    {TPileMark::PSL, "PSL", {kLeftDimension, kHead, kLeftDimension, kGround}, {30, 70}, {8, kHead + 2, 60, kGround - kHead - 4}},
    {TPileMark::ZFL, "ZFL", {kLeftDimension, kGround, kLeftDimension, kZeroFriction}, {30, 130}, {8, kGround + 2, 60, kZeroFriction - kGround - 4}},
    {TPileMark::EID, "EID", {kEndLeft, 345, kEndRight, 345}, {140, 331}, {kEndLeft - 2, 320, kEndRight - kEndLeft + 4, 34}},
    {TPileMark::ESL, "ESL", {kLeftDimension, kEndSection, kLeftDimension, kTip}, {30, 340}, {8, kEndSection + 2, 60, kTip - kEndSection - 4}},
}};

const TMarkLayout& LayoutOf(TPileMark mark) { return kMarks.at(static_cast<std::size_t>(mark)); }

// A dimension line with an arrowhead at each end.
void DrawDimension(QPainter& painter, const QLineF& line) {
  painter.drawLine(line);
  const double length = line.length();
  if (length <= 0) return;
  const QPointF along = (line.p2() - line.p1()) / length;
  const QPointF across(-along.y(), along.x());
  constexpr double kHeadLength = 6, kHeadWidth = 2.5;
  for (const auto& [tip, inward] : {std::pair{line.p1(), along}, std::pair{line.p2(), -along}}) {
    const QPointF base = tip + inward * kHeadLength;
    painter.drawPolygon(QPolygonF({tip, base + across * kHeadWidth, base - across * kHeadWidth}));
  }
}

void DrawCentredText(QPainter& painter, QPointF centre, const QString& text) {
  const QRectF box(centre.x() - 40, centre.y() - kFontSize, 80, 2 * kFontSize);
  painter.drawText(box, Qt::AlignCenter, text);
}

// The frame `design` scaled evenly into `target` and centred.
QTransform Fit(QSizeF design, QSizeF target) {
  const double scale = std::min(target.width() / design.width(), target.height() / design.height());
  QTransform transform;
  transform.translate((target.width() - design.width() * scale) / 2, (target.height() - design.height() * scale) / 2);
  transform.scale(scale, scale);
  return transform;
}

QFont DesignFont(const QWidget& widget) {
  QFont font = widget.font();
  font.setPixelSize(static_cast<int>(kFontSize));
  return font;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The side view

TPileDrawing::TPileDrawing(bool circular, QWidget* parent) : QWidget(parent), circular_(circular) {
  enabled_.fill(true);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool TPileDrawing::HasMark(TPileMark mark) const {
  return circular_ || mark == TPileMark::TL || mark == TPileMark::PSL || mark == TPileMark::ZFL;
}

void TPileDrawing::SetMarkEnabled(TPileMark mark, bool enabled) {
  bool& stored = enabled_.at(static_cast<std::size_t>(mark));
  if (stored == enabled) return;
  stored = enabled;
  update();
}

bool TPileDrawing::MarkEnabled(TPileMark mark) const {
  return HasMark(mark) && enabled_.at(static_cast<std::size_t>(mark));
}

QSize TPileDrawing::sizeHint() const { return kSideView.toSize(); }

QTransform TPileDrawing::DesignToWidget() const { return Fit(kSideView, size()); }

std::optional<TPileMark> TPileDrawing::MarkAt(QPointF point) const {
  const QPointF design = DesignToWidget().inverted().map(point);
  for (const TMarkLayout& layout : kMarks) {
    if (MarkEnabled(layout.Mark) && layout.Spot.contains(design)) return layout.Mark;
  }
  return std::nullopt;
}

QPoint TPileDrawing::SpotCenter(TPileMark mark) const {
  return DesignToWidget().map(LayoutOf(mark).Spot.center()).toPoint();
}

void TPileDrawing::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (const std::optional<TPileMark> mark = MarkAt(event->position())) {
      emit markClicked(*mark);
      event->accept();
      return;
    }
  }
  QWidget::mousePressEvent(event);
}

void TPileDrawing::mouseMoveEvent(QMouseEvent* event) {
  setCursor(MarkAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void TPileDrawing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(DesignToWidget());
  painter.setFont(DesignFont(*this));
  const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
  const QColor greyed = palette().color(QPalette::Disabled, QPalette::WindowText);
  const QColor steel(170, 176, 184);
  const QColor soil(196, 164, 120);

  // The ground: the surface line with hatching below it, and the zero-friction zone beside the pile.
  painter.setPen(QPen(soil.darker(140), 1.2));
  painter.drawLine(QPointF(8, kGround), QPointF(252, kGround));
  for (double x = 12; x < 250; x += 12) painter.drawLine(QPointF(x, kGround + 8), QPointF(x + 8, kGround));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(soil, Qt::BDiagPattern));
  painter.drawRect(QRectF(kLeft - 18, kGround, 18, kZeroFriction - kGround));
  painter.drawRect(QRectF(kRight, kGround, 18, kZeroFriction - kGround));

  // The pile: a tube with its lower end section, or a solid shaft.
  painter.setPen(QPen(ink, 1.2));
  painter.setBrush(steel);
  const QRectF shaft(kLeft, kHead, kRight - kLeft, kTip - kHead);
  painter.drawRect(shaft);
  if (circular_) {
    QPainterPath bore;
    bore.addRect(QRectF(kBoreLeft, kHead, kBoreRight - kBoreLeft, kEndSection - kHead));
    bore.addRect(QRectF(kEndLeft, kEndSection, kEndRight - kEndLeft, kTip - kEndSection));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawPath(bore.simplified());
  } else {
    // The flange edges of an H-pile seen from the side.
    painter.drawLine(QPointF(kLeft + 10, kHead), QPointF(kLeft + 10, kTip));
    painter.drawLine(QPointF(kRight - 10, kHead), QPointF(kRight - 10, kTip));
  }

  // Extension lines from the pile to the dimension lines.
  painter.setPen(QPen(ink, 0.6, Qt::DashLine));
  if (circular_) {
    painter.drawLine(QPointF(kLeft, 16), QPointF(kLeft, kHead));
    painter.drawLine(QPointF(kRight, 16), QPointF(kRight, kHead));
    painter.drawLine(QPointF(kLeftDimension - 6, kEndSection), QPointF(kLeft, kEndSection));
  }
  painter.drawLine(QPointF(kLeftDimension - 6, kHead), QPointF(kLeft, kHead));
  painter.drawLine(QPointF(kLeftDimension - 6, kZeroFriction), QPointF(kLeft, kZeroFriction));
  painter.drawLine(QPointF(kLeftDimension - 6, kTip), QPointF(kLeft, kTip));
  painter.drawLine(QPointF(kRight, kHead), QPointF(kRightDimension + 6, kHead));
  painter.drawLine(QPointF(kRight, kTip), QPointF(kRightDimension + 6, kTip));

  for (const TMarkLayout& layout : kMarks) {
    if (!HasMark(layout.Mark)) continue;
    const QColor colour = MarkEnabled(layout.Mark) ? ink : greyed;
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    DrawDimension(painter, layout.Arrow);
    DrawCentredText(painter, layout.Label, QString::fromLatin1(layout.Text));
  }
}

// ---------------------------------------------------------------------------------------------------
// The example cross-sections

TSectionExample::TSectionExample(TShape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TSectionExample::sizeHint() const { return kExample.toSize(); }

void TSectionExample::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(Fit(kExample, size()));
  painter.setFont(DesignFont(*this));
  const QColor ink = palette().color(QPalette::WindowText);

  // The section within x 24 to 104 (L1) and y 28 to 100 (L2).
  constexpr double left = 24, right = 104, top = 28, bottom = 100;
  painter.setPen(QPen(ink, 1.2));
  painter.setBrush(QColor(170, 176, 184));
  if (shape_ == TShape::HPile) {
    constexpr double flange = 10, web = 10;
    constexpr double middle = (left + right) / 2;
    QPainterPath h;
    h.addRect(QRectF(left, top, right - left, flange));
    h.addRect(QRectF(left, bottom - flange, right - left, flange));
    h.addRect(QRectF(middle - web / 2, top + flange, web, bottom - top - 2 * flange));
    painter.drawPath(h.simplified());
    painter.setBrush(ink);
    painter.drawText(QRectF(0, top - 2, left - 2, flange + 4), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("W1"));
    DrawCentredText(painter, {middle + 18, (top + bottom) / 2}, QStringLiteral("W2"));
  } else {
    painter.drawRect(QRectF(left, top, right - left, bottom - top));
  }

  painter.setPen(QPen(ink, 1));
  painter.setBrush(ink);
  DrawDimension(painter, {left, 16, right, 16});
  DrawCentredText(painter, {(left + right) / 2, 6}, QStringLiteral("L1"));
  DrawDimension(painter, {right + 14, top, right + 14, bottom});
  DrawCentredText(painter, {right + 32, (top + bottom) / 2}, QStringLiteral("L2"));
}

}  // namespace torva::frontend
