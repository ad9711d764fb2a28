// The soil layers dialog ("Soil Layers"): the soil profile as a grid, one row per layer with its soil
// type, the depth of its bottom, the limits on unit side friction and end bearing and the two
// reduction/resistance factors, and a button per layer that opens the layer's property dialog. Layers
// are added at the end, inserted before the current layer and deleted. The grid is a view over the
// project's soil layer table, which stays the one store of the values.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "controls/grid_table_model.h"
#include "controls/messages.h"
#include "controls/table_form.h"
#include "dialogs/input_window.h"

class QCheckBox;
class QPushButton;

namespace torva::frontend {

class TProject;

// The soil layer table as the dialog shows it: the dialog's own two header lines per column in the
// project's unit system, and a soil type chosen in the grid changes the layer with the carry-over of
// its properties (soil_layers.h).
class TSoilLayerModel : public TGridTableModel {
  Q_OBJECT

 public:
  explicit TSoilLayerModel(TProject& project, QObject* parent = nullptr);

  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Header line `line` (0 or 1) of the dialog's column `column` (0 the layer buttons, 1 the soil type,
  // 2 the bottom depth, 3 and 4 the limits, 5 and 6 the factors) in the project's unit system.
  QString DialogHeader(int column, int line) const;
  // Model column shown as dialog column `column`.
  int ModelColumnOf(int dialogColumn) const;

 signals:
  // A layer's soil type was changed in the grid (row from 0).
  void soilTypeChanged(int layer);

 private:
  TProject& project_;
};

class TSoilLayersWindow : public TInputWindow {
  Q_OBJECT

 public:
  // Opens the property dialog of layer `layer` (from 1) of soil type `soilType` and returns when it is
  // closed.
  using TLayerDialog = std::function<void(int layer, SoilType soilType)>;
  // Asks a yes/no question; true for yes.
  using TConfirm = std::function<bool(const std::string& question)>;

  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TSoilLayersWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // Activation: the grid from the table, the soil types on offer, the headers of the unit system.
  void FillFromProject() override;
  // Deactivation: the cell being edited goes into the table; a refusal keeps the focus in it and asks
  // for the window to come back (returnRequested).
  using TInputWindow::WriteToProject;

  // Commits the cell being edited; false, with the message shown and the focus kept in the cell, on a
  // refusal.
  bool CommitCurrent() { return editor_.CommitCurrent(); }

  // Replaces the layer property dialog and the deletion question (tests).
  void SetLayerDialog(TLayerDialog open) { layerDialog_ = std::move(open); }
  void SetConfirm(TConfirm confirm) { confirm_ = std::move(confirm); }

  TSoilLayerModel* Model() const { return model_; }
  TTableGrid* Grid() const { return editor_.Grid(); }
  QPushButton* AddButton() const { return add_; }
  QPushButton* InsertButton() const { return insert_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* CloseButton() const { return close_; }
  QCheckBox* ConfirmDeletion() const { return confirmDeletion_; }
  // The layer that "Insert Layer" inserts before and "Delete Layer" deletes, from 0; -1 with no layers.
  int CurrentLayer() const { return current_; }
  void SetCurrentLayer(int layer);
  bool SiltAllowed() const { return siltAllowed_; }

  // Grid cell of layer `layer` (from 0) in dialog column `column` (see TSoilLayerModel::DialogHeader).
  QModelIndex Cell(int layer, int column) const;

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The cell being edited, and layer 1 current again.
  bool Commit() override;
  void AddLayer();
  void InsertLayer();
  void DeleteLayer();
  void EditLayer(const QModelIndex& cell);
  // Drop-down lists and layer buttons on every row; a silt layer's list shows silt.
  void PlaceInPlaceControls();
  void UpdateButtons();
  void FitColumns();
  int NarrowestWidth(int column) const;

  TProject& project_;
  IMessages* messages_;
  TSoilLayerModel* model_;
  TGridEditor editor_;
  TTableGrid* grid_;  // the editor's
  QPushButton* add_;
  QPushButton* insert_;
  QPushButton* delete_;
  QPushButton* close_;
  QCheckBox* confirmDeletion_;
  TLayerDialog layerDialog_;
  TConfirm confirm_;
  int current_ = -1;
  bool siltAllowed_ = false;
};

}  // namespace torva::frontend
