// The pile section dialogs: the dimensions of a circular pile ("Circular Pile Properties": outer and
// inner diameter, total length, stick-up, zero-friction length, the lower end section of an open-ended
// pipe and its plug condition) and of a noncircular pile ("Noncircular Pile Properties": perimeter and
// tip area instead of diameters). The main window offers the one that matches the pile's section kind.
// Beside the boxes a side view of the pile shows each dimension; a click on a dimension puts the focus
// into its box.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "controls/messages.h"
#include "dialogs/pile_drawing.h"
#include "dialogs/input_window.h"
#include "dialogs/record_boxes.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace torva::frontend {

class TDataEdit;
class TProject;

// What the two dialogs share: boxes bound to the project record with unit labels, the pile drawing and
// its hot spots, the stick-up rule, and the write-back on deactivation and on closing.
class TPileSectionWindow : public TInputWindow {
  Q_OBJECT

 public:
  // Activation: every box in the project's unit system and its value, then the window's own rules. The
  // modified state of the project is left as it was.
  void FillFromProject() override;
  // Deactivation: a refused entry in the focused box writes nothing and asks for the window back
  // (returnRequested); otherwise the boxes (and the plug condition) go into the record.
  using TInputWindow::WriteToProject;

  // The box of a dimension of the drawing; null when the window has none.
  TDataEdit* BoxOf(TPileMark mark) const { return markBoxes_.at(static_cast<std::size_t>(mark)); }
  TDataEdit* StickupBox() const { return BoxOf(TPileMark::PSL); }
  TPileDrawing* Drawing() const { return drawing_; }
  QPushButton* CloseButton() const { return close_; }

 protected:
  TPileSectionWindow(TProject& project, bool circular, QWidget* parent, IMessages* messages);

  // A box for `field` in the next row of the box grid, labelled by the caption and the unit of
  // `unitsPattern`, and the box of `mark` in the drawing when given.
  TDataEdit* AddBox(const QString& caption, const QString& unitsPattern, TRecordBoxes::TField field,
                    std::optional<TPileMark> mark = std::nullopt);
  // The column under the box grid, for the window's own notes and groups.
  QVBoxLayout* Column() const { return column_; }
  // The close button under the column; the windows call it after their own parts.
  void FinishLayout();

  // The window's rules after its boxes were filled (enabling, values set by the rules).
  virtual void ApplyRules() {}
  // Values beside the boxes; true when a stored value changed.
  virtual bool WriteChoices(TProgramData&) { return false; }

  // A change made by the user (not by filling) marks the project modified.
  void UserChanged();


  TProject& project_;
  IMessages* messages_;

 private:
  // The checks and the write-back; false (nothing written) on a refusal.
  bool Commit() override;
  // The stick-up rule: a negative stick-up, as typed, is explained and becomes 0.
  void CheckStickup();

  TRecordBoxes boxes_;
  std::vector<TDataEdit*> allBoxes_;
  std::array<TDataEdit*, kPileMarkCount> markBoxes_{};
  TPileDrawing* drawing_;
  QGridLayout* grid_;
  QVBoxLayout* column_;
  QPushButton* close_;
  bool filling_ = false;
};

// "Circular Pile Properties".
class TCircularSectionWindow : public TPileSectionWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TCircularSectionWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // The plug-condition group and its choice of each plug condition.
  QGroupBox* PlugGroup() const { return plugGroup_; }
  QRadioButton* PlugChoice(PlugCondition condition) const {
    return plugChoices_.at(static_cast<std::size_t>(fileCode(condition)));
  }
  QLabel* EndSectionNote() const { return note_; }

 protected:
  // ID only for a steel pipe or a circular precast pile, the end section only when such a pile is also
  // open-ended, and the plug condition only with the end section; a disabled ID sets ID, EID and ESL to 0.
  void ApplyRules() override;
  bool WriteChoices(TProgramData& data) override;

 private:
  QLabel* note_;
  QGroupBox* plugGroup_;
  QButtonGroup* plugConditions_;
  std::array<QRadioButton*, 3> plugChoices_{};
};

// "Noncircular Pile Properties".
class TNoncircularSectionWindow : public TPileSectionWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TNoncircularSectionWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  TDataEdit* PerimeterBox() const { return perimeter_; }
  TDataEdit* TipAreaBox() const { return tipArea_; }

 private:
  TDataEdit* perimeter_;
  TDataEdit* tipArea_;
};

}  // namespace torva::frontend
