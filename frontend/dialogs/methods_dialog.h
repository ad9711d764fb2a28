// The computation method dialog ("Computation Methods"): the design method that supplies the unit load
// transfers and the shape of the t-z and Q-w curves, the methods for which pile capacity is computed,
// unfactored or reduced resistances for the curves, the USACE critical depth for sand, drained or
// undrained clay for ICP/MTD, and compression or tension with the API method's tension factor.
//
// Silt layers are computed by the USACE method only: when the window writes back a selection other than
// USACE alone, every silt layer becomes a sand layer (keeping unit weight, friction angle, blow counts and
// Ko), and one message names the layers that changed.
#pragma once

#include <QWidget>

#include <array>

#include "controls/messages.h"
#include "dialogs/input_window.h"
#include "dialogs/option_dialogs.h"
#include "vocabulary/methods.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace torva::frontend {

class TDataEdit;
class TProject;

class TMethodsWindow : public TInputWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TMethodsWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // Activation: every choice from the project, then the control rules. Leaves the modified state alone.
  void FillFromProject() override;
  // Deactivation: a refused entry (or a user-specified critical depth that is not positive) writes
  // nothing and asks for the window to come back (returnRequested). Otherwise stores every choice,
  // clears the taper angle unless the design method is FHWA, shows the user-specified load transfer
  // columns only for the user-specified design method, converts silt layers to sand unless USACE is
  // the only selected method, and tells the main window (designMethodWritten).
  using TInputWindow::WriteToProject;

  QTabWidget* Pages() const { return pages_; }
  // Method `method`: its design-method choice (page 1), its capacity check box and its "LS" marker
  // (page 2).
  QRadioButton* DesignChoice(MethodNumber method) const;
  QCheckBox* CapacityBox(MethodNumber method) const;
  QLabel* LoadSettlementMarker(MethodNumber method) const;
  QPushButton* SelectAllButton() const { return selectAll_; }
  QPushButton* ClearSelectionsButton() const { return clearSelections_; }
  QRadioButton* UnfactoredChoice() const { return unfactored_; }
  QRadioButton* ReducedChoice() const { return reduced_; }
  QRadioButton* CriticalDepthChoice(CriticalDepthOption option) const { return critical_.Choice(option); }
  TDataEdit* CriticalDepthBox() const { return critical_.Depth(); }
  QLabel* CriticalDepthLabel() const { return critical_.DepthLabel(); }
  QRadioButton* DrainedChoice() const { return drained_; }
  QRadioButton* UndrainedChoice() const { return undrained_; }
  QRadioButton* CompressionChoice() const { return compression_; }
  QRadioButton* TensionChoice() const { return tension_; }
  TDataEdit* TensionFactorBox() const { return tensionFactor_; }
  QLabel* TensionNote() const { return tensionNote_; }
  // The "Close" button of page 0 or 1.
  QPushButton* CloseButton(int page) const;

 signals:
  // The design method was written back: the pile material dialog fills again, since the taper angle
  // depends on it.
  void designMethodWritten();

 private:
  bool Commit() override;
  // The control rules: the design method's "LS" marker and check box, and the controls that only the
  // selected methods use.
  void ApplyRules();
  // A click of the user on a choice, check box or button: the rules, and the project is changed.
  void UserChanged();
  void SelectAll();
  void ClearSelections();
  // Every silt layer becomes sand unless USACE is the only selected method; one message names them.
  void ConvertSilt();

  TProject& project_;
  IMessages* messages_;
  QTabWidget* pages_;
  QButtonGroup* design_;
  TCriticalDepthFields critical_;
  // By method number; element 0 is not used.
  std::array<QCheckBox*, kMethodCount + 1> capacity_{};
  std::array<QLabel*, kMethodCount + 1> markers_{};
  QPushButton* selectAll_;
  QPushButton* clearSelections_;
  QRadioButton* unfactored_;
  QRadioButton* reduced_;
  QLabel* criticalNote_;
  QRadioButton* drained_;
  QRadioButton* undrained_;
  QRadioButton* compression_;
  QRadioButton* tension_;
  TDataEdit* tensionFactor_;
  QLabel* tensionFactorLabel_;
  QLabel* tensionNote_;
  std::array<QPushButton*, 2> close_{};
};

}  // namespace torva::frontend
