// Three small child windows of the main window for the control options of a run:
// - "Control Options": the computation increment along the pile, how often increments are printed in
//   the report, and the text editor that shows the input, the report and the other text files;
// - "Critical Depths Used by US Army Method": the critical-depth option of the USACE method for sand
//   (also edited in the computation method dialog);
// - "Option of Printing t-z Curves": t-z curves printed at extra depths, and the table of those depths.
#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "controls/messages.h"
#include "dialogs/input_window.h"
#include "dialogs/record_boxes.h"
#include "model/field_limits.h"

class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStyle;

namespace torva::frontend {

class TDataEdit;
class TProject;

// The critical-depth fields of the USACE method for sand, which the computation method dialog and
// "Critical Depths Used by US Army Method" both edit: the three options (`CriticalDepthOption`) and
// the user-specified depth (`CriticalDepth`) with its unit label. Each window lays them out
// and decides when the depth is in use.
// The critical-depth options in the order the windows list them.
inline constexpr std::array<CriticalDepthOption, 3> kCriticalDepthOptions = {
    CriticalDepthOption::ByDensity, CriticalDepthOption::AtStress, CriticalDepthOption::UserDepth};

class TCriticalDepthFields {
 public:
  // The choices of the options, with `texts`, and the depth box, as children of `parent`.
  TCriticalDepthFields(const std::array<QString, 3>& texts, QWidget* parent, IMessages* messages);

  QButtonGroup* Options() const { return options_; }
  QRadioButton* Choice(CriticalDepthOption option) const;
  TDataEdit* Depth() const { return depth_; }
  QLabel* DepthLabel() const { return depthLabel_; }
  // The depth box and its label in a row, lined up with the choices' texts.
  QHBoxLayout* DepthRow() const;
  bool UserDepthChosen() const;

  // The option, the units and the depth of `data`; the box has no lower bound until Bound is called.
  void Fill(const TProgramData& data);
  // Gives the box the lower bound of the option in force: kSmallestCriticalDepth while the
  // user-specified depth is in use, none otherwise. The value shown stays as it is, so that a stored
  // depth of 0 is refused with the bound message when the box is checked rather than turned into the
  // bound unseen.
  void Bound(bool userDepth);
  // True when the depth box accepts its text (TRecordBoxes::Accepted).
  bool Accepted() const { return boxes_.Accepted(); }
  // The option (when one is chosen) and the depth into `data`; true when either changed. The box then
  // shows what `data` holds (the window may stay active after a write-back).
  bool Write(TProgramData& data);

 private:
  QButtonGroup* options_;
  TDataEdit* depth_;
  QLabel* depthLabel_;
  TRecordBoxes boxes_;  // the depth, which a switch of units may give more digits than it shows
};

// How far the text of a radio button stands from its left edge: the critical-depth box and notes under
// a choice line up with its text.
int ChoiceTextIndent(const QStyle* style);

// "Control Options".
class TControlOptionsWindow : public TInputWindow {
  Q_OBJECT

 public:
  // Picks a program for the editor, starting at `preset`; empty when the user cancels.
  using TBrowse = std::function<QString(const QString& preset)>;

  // `project` must outlive the window. The editor command is the main window's: `editorCommand` reads
  // it and `setEditorCommand` stores it. Messages go to `messages` (not owned; null shows message boxes).
  TControlOptionsWindow(TProject& project, std::function<QString()> editorCommand,
              std::function<void(const QString&)> setEditorCommand, QWidget* parent = nullptr,
              IMessages* messages = nullptr);

  // Activation: the increment (1 for a project whose increment is below kSmallestIncrement), the print
  // interval and the editor command.
  void FillFromProject() override;
  // Deactivation: a refused entry in the focused box writes nothing and asks for the window to come
  // back (returnRequested); otherwise the increment, the interval rounded to a whole number (a half to
  // the even neighbour) and the editor command are stored.
  using TInputWindow::WriteToProject;

  // Replaces the file-open dialog of "&Browse..." (tests).
  void SetBrowse(TBrowse browse) { browse_ = std::move(browse); }

  TDataEdit* IncrementBox() const { return increment_; }
  QLabel* IncrementLabel() const { return incrementLabel_; }
  TDataEdit* IntervalBox() const { return interval_; }
  QLineEdit* EditorEdit() const { return editor_; }
  QPushButton* BrowseButton() const { return browseButton_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  // Stores the fields; false, with nothing stored, when a box refuses its entry.
  bool Commit() override;
  void Browse();

  TProject& project_;
  std::function<QString()> editorCommand_;
  std::function<void(const QString&)> setEditorCommand_;
  TBrowse browse_;
  TRecordBoxes boxes_;  // the increment
  TDataEdit* increment_;
  QLabel* incrementLabel_;
  TDataEdit* interval_;
  QLineEdit* editor_;
  QPushButton* browseButton_;
  QPushButton* close_;
};

// "Critical Depths Used by US Army Method".
class TCriticalDepthWindow : public TInputWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TCriticalDepthWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // Activation: the option and the depth; the depth box shows only with the user-specified depth.
  void FillFromProject() override;
  // Deactivation: the option and the depth (also while the box is hidden). A refused entry, or a depth
  // that is not positive while the user-specified depth is chosen, writes nothing and asks for the
  // window to come back (returnRequested).
  using TInputWindow::WriteToProject;

  QRadioButton* OptionChoice(CriticalDepthOption option) const { return fields_.Choice(option); }
  TDataEdit* DepthBox() const { return fields_.Depth(); }
  QLabel* DepthLabel() const { return fields_.DepthLabel(); }
  QPushButton* CloseButton() const { return close_; }

 private:
  bool Commit() override;
  // The depth box and its label show with the user-specified depth only.
  void ShowDepth();

  TProject& project_;
  TCriticalDepthFields fields_;
  QPushButton* close_;
};

// "Option of Printing t-z Curves".
class TTzPrintOptionsWindow : public TInputWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window; messages of the depth table's window go to `messages` (not
  // owned; null shows message boxes).
  explicit TTzPrintOptionsWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // Activation: the check box from `ExtraTzCurves`; "Edit Depths" is enabled exactly when it is checked.
  void FillFromProject() override;
  // Deactivation: `ExtraTzCurves` from the check box. The depth table keeps its rows either way.
  using TInputWindow::WriteToProject;

  QCheckBox* PrintBox() const { return print_; }
  QPushButton* EditDepthsButton() const { return editDepths_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  // Nothing to refuse: always true.
  bool Commit() override;

  TProject& project_;
  IMessages* messages_;
  QCheckBox* print_;
  QPushButton* editDepths_;
  QPushButton* close_;
};

}  // namespace torva::frontend
