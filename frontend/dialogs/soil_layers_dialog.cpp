#include "dialogs/soil_layers_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>
#include <algorithm>
#include <cmath>
#include <string>

#include "controls/grid_table_delegates.h"
#include "controls/qt_text.h"
#include "controls/table_form.h"
#include "dialogs/soil_properties_dialog.h"
#include "model/program_data.h"
#include "model/soil_layers.h"

namespace torva::frontend {

namespace {

constexpr int kDialogColumns = 7;

// Table column shown in each dialog column: the layer's button, then soil type, bottom depth, the two
// limits and the two factors.
constexpr std::array<int, kDialogColumns> kTableColumnOf = {
    layer_col::Properties,      layer_col::SoilType,   layer_col::Bottom,    layer_col::MaxSideFriction,
    layer_col::MaxEndBearing,   layer_col::SideFactor, layer_col::EndFactor};

// Narrowest column widths, pixels; a wider grid shares its width among the columns in proportion.
constexpr std::array<int, kDialogColumns> kColumnWidths = {131, 72, 94, 106, 106, 135, 135};
constexpr int kGridHeight = 186;

// Header lines of each dialog column; the second line of the depth and the limits names the unit.
constexpr std::array<const char*, kDialogColumns> kHeaderLine1 = {
    "  Layer ",           " Soil Type ",       " Depth at Bottom * ",         " Max. Side Friction ** ",
    " Max. End Bearing ** ", " Reduction/Resistance *** ", " Reduction/Resistance *** "};
constexpr std::array<const char*, kDialogColumns> kHeaderLine2English = {
    "        ",            "           ",        " of each layer (ft) ",        "       (lb/ft^2)    ",
    "       (lb/ft^2)    ", " Factors on Side Friction ", "  Factors on End Bearing "};
constexpr std::array<const char*, kDialogColumns> kHeaderLine2SI = {
    "        ",            "           ",       " of each layer (m) ",         "       (kN/m^2)    ",
    "       (kN/m^2)    ",  " Factors on Side Friction ", "  Factors on End Bearing "};

constexpr const char* kNotes[] = {
    "Notes:",
    "* Bottom of last layer must be deeper than the pile tip plus two pile diameters.",
    "** If entries are left as zero, the program assumes no limits in Side/End Transfers.",
    "** Use a very small number (e.g. 0.001) for layers where load transfer should be ignored.",
    "*** Reduction factors can be specified for LRFD requirement or for other design considerations such as "
    "driving strength loss.",
};

int DialogColumnOfTable(int tableColumn) {
  for (int c = 0; c < kDialogColumns; ++c) {
    if (kTableColumnOf.at(static_cast<std::size_t>(c)) == tableColumn) return c;
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The model

TSoilLayerModel::TSoilLayerModel(TProject& project, QObject* parent)
    : TGridTableModel(project.SoilLayers(), parent), project_(project) {}

QString TSoilLayerModel::DialogHeader(int column, int line) const {
  if (column < 0 || column >= kDialogColumns) return {};
  const auto at = static_cast<std::size_t>(column);
  if (line == 0) return QString::fromLatin1(kHeaderLine1.at(at));
  return QString::fromLatin1(project_.Data.Units == UnitSystem::SI ? kHeaderLine2SI.at(at) : kHeaderLine2English.at(at));
}

int TSoilLayerModel::ModelColumnOf(int dialogColumn) const {
  if (dialogColumn < 0 || dialogColumn >= kDialogColumns) return -1;
  return ModelColumn(kTableColumnOf.at(static_cast<std::size_t>(dialogColumn)));
}

QVariant TSoilLayerModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    const int column = DialogColumnOfTable(TableColumn(section));
    if (column >= 0) return DialogHeader(column, 0) + QLatin1Char('\n') + DialogHeader(column, 1);
  }
  return TGridTableModel::headerData(section, orientation, role);
}

bool TSoilLayerModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || TableColumn(index.column()) != layer_col::SoilType) {
    return TGridTableModel::setData(index, value, role);
  }
  const int soilType = value.toInt();
  if (soilType < fileCode(SoilType::Sand) || soilType > fileCode(SoilType::Silt)) return false;
  if (soilType == Table()->GetInteger(layer_col::SoilType, index.row())) return true;
  ChangeSoilType(project_, index.row(), static_cast<SoilType>(soilType));
  project_.MarkModified();
  emit soilTypeChanged(index.row());
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The dialog

TSoilLayersWindow::TSoilLayersWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TInputWindow(parent),
      project_(project),
      messages_(messages),
      model_(new TSoilLayerModel(project, this)),
      editor_(model_, this, messages),
      grid_(editor_.Grid()) {
  setWindowTitle(QStringLiteral("Soil Layers"));

  grid_->verticalHeader()->hide();
  // Every number cell is an entry box as soon as it becomes current.
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  for (int c = 0; c < kDialogColumns; ++c) {
    const int column = model_->ModelColumnOf(c);
    grid_->horizontalHeader()->moveSection(grid_->horizontalHeader()->visualIndex(column), c);
  }
  editor_.SetColumnDelegates();
  grid_->setMinimumHeight(kGridHeight);
  grid_->viewport()->installEventFilter(this);
  editor_.Buttons()->SetCaption(
      [](const QModelIndex& index) { return QStringLiteral("Edit Layer ") + QString::number(index.row() + 1); });

  add_ = new QPushButton(QStringLiteral("Add Layer"), this);
  insert_ = new QPushButton(QStringLiteral("Insert Layer"), this);
  delete_ = new QPushButton(QStringLiteral("Delete Layer"), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  confirmDeletion_ = new QCheckBox(QStringLiteral("Confirm Deletion"), this);
  confirmDeletion_->setChecked(true);
  for (QPushButton* button : {add_, insert_, delete_, close_}) button->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(insert_);
  buttons->addWidget(delete_);
  buttons->addSpacing(12);
  buttons->addWidget(confirmDeletion_);
  buttons->addStretch(1);
  buttons->addWidget(close_);

  auto* group = new QGroupBox(QStringLiteral("Layers Definition"), this);
  auto* inGroup = new QVBoxLayout(group);
  inGroup->addWidget(grid_, 1);
  inGroup->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group, 1);
  for (const char* note : kNotes) {
    auto* label = new QLabel(QString::fromLatin1(note), this);
    label->setWordWrap(true);
    layout->addWidget(label);
  }

  connect(add_, &QPushButton::clicked, this, &TSoilLayersWindow::AddLayer);
  connect(insert_, &QPushButton::clicked, this, &TSoilLayersWindow::InsertLayer);
  connect(delete_, &QPushButton::clicked, this, &TSoilLayersWindow::DeleteLayer);
  connect(close_, &QPushButton::clicked, this, &TSoilLayersWindow::CloseRequested);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) current_ = current.row();
          });
  connect(model_, &TSoilLayerModel::soilTypeChanged, this, &TSoilLayersWindow::SetCurrentLayer);
  connect(model_, &TGridTableModel::nestedTableRequested, this,
          [this](TGridTable*, const QModelIndex& cell) { EditLayer(cell); });
  for (auto signal : {&TGridTableModel::rowsInserted, &TGridTableModel::rowsRemoved}) {
    connect(model_, signal, this, [this] {
      PlaceInPlaceControls();
      UpdateButtons();
    });
  }
  connect(model_, &TGridTableModel::modelReset, this, [this] {
    PlaceInPlaceControls();
    UpdateButtons();
  });

  layerDialog_ = [this](int layer, SoilType soilType) {
    TSoilPropertiesWindow dialog(project_, layer, soilType, this, messages_);
    dialog.exec();
  };
  confirm_ = [this](const std::string& question) {
    return QMessageBox::question(this, QApplication::applicationDisplayName(), ToQString(question),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };

  FillFromProject();
}

QSize TSoilLayersWindow::sizeHint() const {
  int width = 0;
  for (int c = 0; c < kDialogColumns; ++c) width += NarrowestWidth(c);
  const int frame = grid_->frameWidth() * 2 + grid_->verticalScrollBar()->sizeHint().width();
  return {width + frame + 48, QWidget::sizeHint().height()};
}

QModelIndex TSoilLayersWindow::Cell(int layer, int column) const {
  return model_->index(layer, model_->ModelColumnOf(column));
}

void TSoilLayersWindow::SetCurrentLayer(int layer) {
  const int layers = model_->rowCount();
  current_ = layers == 0 ? -1 : std::clamp(layer, 0, layers - 1);
}

void TSoilLayersWindow::FillFromProject() {
  siltAllowed_ = torva::frontend::SiltAllowed(project_.Data);
  QStringList names = {QStringLiteral("Sand"), QStringLiteral("Clay")};
  if (siltAllowed_) names << QStringLiteral("Silt");
  editor_.Choices()->SetItemNames(names);
  // The lists are made afresh with the soil types now on offer.
  const int typeColumn = model_->ModelColumnOf(1);
  for (int row = 0; row < model_->rowCount(); ++row) grid_->closePersistentEditor(model_->index(row, typeColumn));
  if (model_->columnCount() > 0) emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
  PlaceInPlaceControls();
  SetCurrentLayer(0);
  UpdateButtons();
  FitColumns();
}

bool TSoilLayersWindow::Commit() {
  if (!CommitCurrent()) return false;
  SetCurrentLayer(0);
  return true;
}

bool TSoilLayersWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QWidget::eventFilter(watched, event);
}

int TSoilLayersWindow::NarrowestWidth(int column) const {
  // The design width, and never narrower than the column's header lines in the grid's font.
  const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
  int text = 0;
  for (int line = 0; line < 2; ++line) {
    text = std::max(text, metrics.horizontalAdvance(model_->DialogHeader(column, line).trimmed()));
  }
  return std::max(kColumnWidths.at(static_cast<std::size_t>(column)), text + 2 * metrics.averageCharWidth());
}

void TSoilLayersWindow::FitColumns() {
  // The columns share the grid's width in proportion to their narrowest widths.
  int narrowest = 0;
  for (int c = 0; c < kDialogColumns; ++c) narrowest += NarrowestWidth(c);
  const double scale = std::max(1.0, static_cast<double>(grid_->viewport()->width()) / narrowest);
  for (int c = 0; c < kDialogColumns; ++c) {
    grid_->setColumnWidth(model_->ModelColumnOf(c), static_cast<int>(std::floor(NarrowestWidth(c) * scale)));
  }
}

void TSoilLayersWindow::PlaceInPlaceControls() {
  editor_.PlaceInPlaceControls();
  const int typeColumn = model_->ModelColumnOf(1);
  for (int row = 0; row < model_->rowCount(); ++row) {
    // A silt layer kept while silt is not on offer still shows its type.
    auto* list = qobject_cast<QComboBox*>(grid_->indexWidget(model_->index(row, typeColumn)));
    const int soilType = model_->Table()->GetInteger(layer_col::SoilType, row);
    if (list != nullptr && list->count() < soilType) {
      while (list->count() < soilType) list->addItem(QStringLiteral("Silt"));
      const QSignalBlocker quiet(list);
      list->setCurrentIndex(soilType - 1);
    }
  }
}

void TSoilLayersWindow::UpdateButtons() {
  const int layers = model_->rowCount();
  add_->setEnabled(layers < kMaxSoilLayers);
  // A new layer before the current one also counts against the limit of the table.
  insert_->setEnabled(layers > 0 && layers < kMaxSoilLayers);
  delete_->setEnabled(layers > 0);
}

void TSoilLayersWindow::AddLayer() {
  if (!editor_.AddRows()) return;
  const int added = model_->rowCount() - 1;
  grid_->scrollToBottom();
  SetCurrentLayer(added);
  project_.MarkModified();
  grid_->setCurrentIndex(Cell(added, 2));
}

void TSoilLayersWindow::InsertLayer() {
  const int at = current_;
  if (!editor_.InsertRows(at)) return;
  SetCurrentLayer(at);
  project_.MarkModified();
  grid_->setCurrentIndex(Cell(at, 2));
}

void TSoilLayersWindow::DeleteLayer() {
  if (!CommitCurrent() || current_ < 0 || model_->rowCount() == 0) return;
  const int layer = current_;
  if (confirmDeletion_->isChecked() &&
      !confirm_("Do you want to delete soil layer in row " + std::to_string(layer + 1))) {
    return;
  }
  // The cell being shown goes with its row; nothing is left in edit.
  grid_->setCurrentIndex(QModelIndex());
  editor_.DeleteRows(layer);
  SetCurrentLayer(layer);
  project_.MarkModified();
}

void TSoilLayersWindow::EditLayer(const QModelIndex& cell) {
  if (!cell.isValid() || !CommitCurrent()) return;
  const int layer = cell.row();
  SetCurrentLayer(layer);
  if (const std::optional<SoilType> type = LayerSoilType(*model_->Table(), layer)) layerDialog_(layer + 1, *type);
  PlaceInPlaceControls();
}

}  // namespace torva::frontend
