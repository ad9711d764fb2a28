// The elevation view ("Elevation View"): the pile drawn in elevation against the soil layers of the
// current project, to scale, so that the user can check the geometry before a run. The picture is
// rebuilt from the project whenever the view becomes the active window, keeps one unit of length the
// same size both ways when the view is resized, shows the depth under the mouse in the caption, and is
// printed on a landscape page ("Print"). The geometry is elevation_geometry.h's.
#pragma once

#include <QPrinter>
#include <QWidget>

#include <memory>
#include <optional>

#include "graphics/elevation_geometry.h"

class QLabel;
class QPushButton;

namespace torva::frontend {

class IMessages;
class IPlotDialogs;
class TElevationCanvas;
class TProject;

// The size of a newly created view.
inline constexpr int kSideViewWidth = 648;
inline constexpr int kSideViewHeight = 460;

// Shown in place of the picture while the view's scale is undefined (a client area without width or
// height, or a window so large that the scale overflows).
inline constexpr const char* kElevationUndrawableMessage =
    "The pile cannot be drawn at this size: the scale of the picture is undefined.";

class TElevationView : public QWidget {
  Q_OBJECT

 public:
  // `project` must outlive the view. `messages` and `dialogs` (the print dialog) may be null: message
  // boxes and Qt's print dialog are used then. Not owned.
  TElevationView(const TProject& project, IMessages* messages, IPlotDialogs* dialogs, QWidget* parent = nullptr);
  ~TElevationView() override;

  // Rebuilds the picture from the project: the pile outline and the world window (when the project
  // has soil layers), then the scale for the present size. Done whenever the view becomes the active
  // window, inside the main window's MDI area or on its own.
  void Activate();

  // "Print": refused with a message when the scale of the page would be undefined; otherwise the print
  // dialog, then the page on the chosen printer, in landscape.
  void PrintCommand();
  // Draws the page on `printer` as it is set up (the print job "Soil-Pile Profile"); false when
  // painting could not start.
  bool Print(QPrinter& printer);

  const TElevation& Elevation() const { return elevation_; }
  // The pile outline of the last activation; none when the project had no soil layers.
  const std::optional<std::array<TWorldPoint, 4>>& Outline() const { return outline_; }
  // The world window after the resize rule; none while the scale is undefined.
  const std::optional<TWorldWindow>& View() const { return view_; }
  TElevationMapping Mapping() const;

  QWidget* Canvas() const;
  QLabel* GeometryLabel() const { return label_; }
  QPushButton* PrintButton() const { return print_; }

  QSize sizeHint() const override { return {kSideViewWidth, kSideViewHeight}; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TElevationCanvas;
  // The resize rule: the world window of the last activation scaled to the canvas, then a repaint.
  void Rescale();
  void ShowDepthAt(int row);
  IMessages& Messages();

  const TProject& project_;
  IMessages* messages_;
  IPlotDialogs* dialogs_;
  std::unique_ptr<IMessages> ownMessages_;
  std::unique_ptr<IPlotDialogs> ownDialogs_;
  std::unique_ptr<QPrinter> printer_;

  TElevation elevation_;
  std::optional<std::array<TWorldPoint, 4>> outline_;
  TWorldWindow base_;  // the world window of the last activation (a new view starts with x -10..10, depth 0..10)
  std::optional<TWorldWindow> view_;
  bool watchingMdi_ = false;

  QLabel* label_ = nullptr;
  QPushButton* print_ = nullptr;
  TElevationCanvas* canvas_ = nullptr;
};

}  // namespace torva::frontend
