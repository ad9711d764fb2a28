#include "main/tool_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "main/about_box.h"

namespace torva::frontend {

namespace {

void DrawPage(QPainter& p) {
  QPainterPath page;
  page.moveTo(5, 2);
  page.lineTo(15, 2);
  page.lineTo(20, 7);
  page.lineTo(20, 22);
  page.lineTo(5, 22);
  page.closeSubpath();
  p.setPen(QPen(QColor(70, 70, 70), 1));
  p.setBrush(Qt::white);
  p.drawPath(page);
  p.drawPolyline(QPolygonF({QPointF(15, 2), QPointF(15, 7), QPointF(20, 7)}));
}

void DrawTextLines(QPainter& p, int from, int to) {
  p.setPen(QPen(QColor(90, 110, 160), 1.2));
  for (int y = from; y <= to; y += 3) p.drawLine(QPointF(8, y), QPointF(17, y));
}

// Axes of a depth plot: the x axis along the top, depth growing downward.
void DrawDepthAxes(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.2));
  p.drawLine(QPointF(3, 4), QPointF(21, 4));
  p.drawLine(QPointF(4, 3), QPointF(4, 21));
}

// Axes with the x axis at the bottom.
void DrawPlainAxes(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.2));
  p.drawLine(QPointF(4, 3), QPointF(4, 21));
  p.drawLine(QPointF(3, 20), QPointF(21, 20));
}

}  // namespace

QIcon ToolGlyph(TGlyph glyph) {
  constexpr int kSize = 48;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(kSize / 24.0, kSize / 24.0);
  const QColor blue(30, 80, 170), red(200, 40, 40), green(0, 130, 60), steel(90, 110, 140);
  switch (glyph) {
    case TGlyph::New:
      DrawPage(p);
      p.setPen(QPen(QColor(230, 170, 0), 1.5));
      p.drawLine(QPointF(17, 14), QPointF(23, 20));
      p.drawLine(QPointF(23, 14), QPointF(17, 20));
      p.drawLine(QPointF(20, 13), QPointF(20, 21));
      break;
    case TGlyph::Open: {
      p.setPen(QPen(QColor(120, 90, 20), 1));
      p.setBrush(QColor(240, 200, 90));
      p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8), QPointF(20, 20),
                               QPointF(2, 20)}));
      p.setBrush(QColor(250, 220, 130));
      p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
      break;
    }
    case TGlyph::Save:
      p.setPen(QPen(QColor(30, 40, 80), 1));
      p.setBrush(QColor(60, 90, 170));
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 3, 12, 7));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(7, 14, 10, 7));
      break;
    case TGlyph::Title:
      DrawPage(p);
      p.setPen(QPen(QColor(20, 20, 20), 2));
      p.drawLine(QPointF(8, 7), QPointF(15, 7));
      p.drawLine(QPointF(11.5, 7), QPointF(11.5, 12));
      DrawTextLines(p, 15, 19);
      break;
    case TGlyph::Method: {
      // A calculator.
      p.setPen(QPen(QColor(50, 50, 50), 1));
      p.setBrush(QColor(220, 220, 225));
      p.drawRoundedRect(QRectF(5, 2, 14, 20), 1.5, 1.5);
      p.setBrush(QColor(180, 220, 180));
      p.drawRect(QRectF(7, 4, 10, 4));
      p.setBrush(QColor(80, 80, 90));
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(7 + c * 3.6, 10 + r * 3.8, 2.4, 2.4));
      }
      break;
    }
    case TGlyph::Material:
      // An H section of steel.
      p.setPen(QPen(QColor(40, 50, 70), 1));
      p.setBrush(steel);
      p.drawPolygon(QPolygonF({QPointF(4, 4), QPointF(20, 4), QPointF(20, 8), QPointF(14, 8), QPointF(14, 16),
                               QPointF(20, 16), QPointF(20, 20), QPointF(4, 20), QPointF(4, 16), QPointF(10, 16),
                               QPointF(10, 8), QPointF(4, 8)}));
      break;
    case TGlyph::Circular:
      p.setPen(QPen(steel, 3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(12, 12), 8, 8);
      break;
    case TGlyph::Noncircular:
      p.setPen(QPen(steel, 3));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(4.5, 4.5, 15, 15));
      break;
    case TGlyph::SoilLayers: {
      const QColor bands[] = {QColor(214, 190, 140), QColor(150, 120, 95), QColor(230, 205, 150),
                              QColor(130, 105, 85)};
      p.setPen(QPen(QColor(60, 60, 60), 0.8));
      for (int i = 0; i < 4; ++i) {
        p.setBrush(bands[i]);
        p.drawRect(QRectF(3, 3 + i * 4.5, 18, 4.5));
      }
      break;
    }
    case TGlyph::Run:
      p.setPen(QPen(QColor(0, 90, 40), 1));
      p.setBrush(green);
      p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(20, 12), QPointF(6, 21)}));
      break;
    case TGlyph::Output:
      DrawPage(p);
      DrawTextLines(p, 7, 19);
      break;
    case TGlyph::SoilProfile:
      return QIcon(ProgramPixmap(kSize));
    case TGlyph::Total:
      DrawDepthAxes(p);
      p.setPen(QPen(blue, 1.6));
      p.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(8, 9), QPointF(11, 13), QPointF(16, 17), QPointF(21, 21)}));
      break;
    case TGlyph::Combined:
      DrawDepthAxes(p);
      p.setPen(QPen(blue, 1.4));
      p.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(9, 12), QPointF(12, 21)}));
      p.setPen(QPen(red, 1.4));
      p.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(6, 14), QPointF(8, 21)}));
      p.setPen(QPen(QColor(20, 20, 20), 1.4));
      p.drawPolyline(QPolygonF({QPointF(4, 4), QPointF(13, 12), QPointF(20, 21)}));
      break;
    case TGlyph::Tz: {
      DrawPlainAxes(p);
      p.setPen(QPen(blue, 1.6));
      p.setBrush(Qt::NoBrush);
      QPainterPath curve(QPointF(4, 20));
      curve.cubicTo(QPointF(6, 8), QPointF(10, 6), QPointF(21, 6));
      p.drawPath(curve);
      break;
    }
    case TGlyph::Settlement: {
      DrawDepthAxes(p);
      p.setPen(QPen(red, 1.6));
      p.setBrush(Qt::NoBrush);
      QPainterPath curve(QPointF(4, 4));
      curve.cubicTo(QPointF(14, 6), QPointF(18, 10), QPointF(19, 21));
      p.drawPath(curve);
      break;
    }
  }
  p.end();
  return QIcon(pixmap);
}

}  // namespace torva::frontend
