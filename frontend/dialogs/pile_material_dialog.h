// The pile material dialog ("Pile Material"): the kind of pile (one of seven pile types, open- or
// closed-ended for steel pipes and circular precast piles, circular or square for precast piles), the
// taper angle of tapered piles for the FHWA method, and the data for axial stiffness: the modulus of
// elasticity and how the cross-section area for elastic shortening is obtained (from the pile section,
// one constant area, or a table of areas against depth). The pile type decides whether the pile counts
// as circular, and with it which pile section dialog the main window offers.
#pragma once

#include <QWidget>

#include <array>

#include "controls/messages.h"
#include "dialogs/input_window.h"
#include "dialogs/record_boxes.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace torva::frontend {

class TDataEdit;
class TProject;

class TPileMaterialWindow : public TInputWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TPileMaterialWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // Activation: the boxes in the project's unit system and its values, the choices of its pile type and
  // area mode, then the control rules; a disabled taper box or constant-area box shows 0. The modified
  // state of the project is left as it was.
  void FillFromProject() override;
  // Deactivation: a refused entry in the focused box, or a modulus of elasticity not greater than zero
  // (with its warning), writes nothing and asks for the window back (returnRequested). Otherwise the
  // pile type, section kind, end condition, taper angle, modulus and area go into the record, and
  // sectionKindChanged is raised.
  using TInputWindow::WriteToProject;

  // The choice of pile type `pileType`.
  QRadioButton* PileTypeChoice(PileType pileType) const;
  QRadioButton* SteelOpenChoice() const { return steelOpen_; }
  QRadioButton* SteelClosedChoice() const { return steelClosed_; }
  QRadioButton* PrecastCircularChoice() const { return precastCircular_; }
  QRadioButton* PrecastSquareChoice() const { return precastSquare_; }
  QRadioButton* PrecastOpenChoice() const { return precastOpen_; }
  QRadioButton* PrecastClosedChoice() const { return precastClosed_; }
  // The choice of area mode `mode` (the cross-section area for elastic shortening).
  QRadioButton* AreaChoice(AreaMode mode) const;

  TDataEdit* TaperBox() const { return taper_; }
  QLabel* TaperLabel() const { return taperLabel_; }
  QLabel* TaperNote() const { return taperNote_; }
  TDataEdit* ModulusBox() const { return modulus_; }
  QLabel* ModulusLabel() const { return modulusLabel_; }
  TDataEdit* ConstantAreaBox() const { return constantArea_; }
  // Always disabled: the area computed from the pile section.
  TDataEdit* ComputedAreaBox() const { return computedArea_; }
  QLabel* ComputedAreaLabel() const { return computedAreaLabel_; }
  QPushButton* DataButton() const { return data_; }
  QPushButton* CloseButton() const { return close_; }

 signals:
  // The record was written: the main window brings its circular and noncircular section commands up
  // to date from `Circular` and closes an open section dialog of the other kind.
  void sectionKindChanged();

 private:
  // The checks and the write-back of a deactivation; false (nothing written) on a refusal: a refused
  // entry or a modulus not greater than zero also keeps the window open when it is closed.
  bool Commit() override;
  // False, with the warning shown and the focus in the modulus box, when the modulus is not greater
  // than zero.
  bool ModulusAccepted();
  // Enabling of the taper, the end and shape choices, the area boxes and "Data Button", and the
  // computed area, from the checked choices.
  void ApplyControlRules();
  bool TaperAllowed() const;
  PileType CheckedPileType() const;
  bool CheckedCircular() const;
  void OpenSectionTable();
  // A change made by the user (not by filling) marks the project modified.
  void UserChanged();

  TProject& project_;
  IMessages* messages_;
  TRecordBoxes boxes_;
  bool filling_ = false;

  QButtonGroup* pileTypes_;
  std::array<QRadioButton*, 7> pileTypeChoices_{};
  QRadioButton* steelOpen_;
  QRadioButton* steelClosed_;
  QRadioButton* precastCircular_;
  QRadioButton* precastSquare_;
  QRadioButton* precastOpen_;
  QRadioButton* precastClosed_;
  QButtonGroup* areaModes_;
  std::array<QRadioButton*, 3> areaChoices_{};

  TDataEdit* taper_;
  QLabel* taperLabel_;
  QLabel* taperNote_;
  TDataEdit* modulus_;
  QLabel* modulusLabel_;
  TDataEdit* constantArea_;
  TDataEdit* computedArea_;
  QLabel* computedAreaLabel_;
  QPushButton* data_;
  QPushButton* close_;
};

}  // namespace torva::frontend
