// The drawings of the pile section dialogs: a side view of the pile in the ground with a dimension mark
// for each box of the dialog (a click on a mark puts the focus into its box), and the two example
// cross-sections of noncircular piles with their side lengths and wall thicknesses.
#pragma once

#include <QWidget>

#include <array>
#include <optional>

namespace torva::frontend {

// The dimension marks of the side view: outer and inner diameter, total length, stick-up above the
// ground, zero-friction zone below the ground, inner diameter and length of the lower end section.
enum class TPileMark { OD, ID, TL, PSL, ZFL, EID, ESL };
inline constexpr int kPileMarkCount = 7;

class TPileDrawing : public QWidget {
  Q_OBJECT

 public:
  // A circular pile is drawn as a tube with its lower end section and carries all seven marks; a
  // noncircular pile is drawn solid with the marks TL, PSL and ZFL only.
  explicit TPileDrawing(bool circular, QWidget* parent = nullptr);

  bool Circular() const { return circular_; }
  // Whether the side view carries the mark at all.
  bool HasMark(TPileMark mark) const;
  // A disabled mark is drawn greyed and its hot spot does nothing.
  void SetMarkEnabled(TPileMark mark, bool enabled);
  bool MarkEnabled(TPileMark mark) const;

  // The enabled mark whose hot spot holds `point` (widget coordinates), if any.
  std::optional<TPileMark> MarkAt(QPointF point) const;
  // The centre of the mark's hot spot, widget coordinates.
  QPoint SpotCenter(TPileMark mark) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint() * 3 / 4; }

 signals:
  void markClicked(torva::frontend::TPileMark mark);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The drawing is made in a fixed frame of design units, scaled evenly into the widget and centred.
  QTransform DesignToWidget() const;

  bool circular_;
  std::array<bool, kPileMarkCount> enabled_{};
};

// An example cross-section of a noncircular pile: an H-pile (side lengths L1 and L2, flange thickness
// W1, web thickness W2) or a solid rectangle (L1 by L2).
class TSectionExample : public QWidget {
  Q_OBJECT

 public:
  enum class TShape { HPile, Rectangle };
  explicit TSectionExample(TShape shape, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TShape shape_;
};

}  // namespace torva::frontend
