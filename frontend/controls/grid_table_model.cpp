// The grid table's Qt model: cells, headers and flags from the table, typed texts committed through the
// columns, row operations announced to the views, and the table's change notices passed on.
#include "controls/grid_table_model.h"

#include <algorithm>

#include "controls/qt_text.h"

namespace torva::frontend {

// The visible-column map is built before subscribing, so the first notice already finds it; the
// key returned by Subscribe is what the destructor hands back to Unsubscribe.
TGridTableModel::TGridTableModel(TGridTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(&table) {
  RebuildColumns();
  listenerKey_ = table.Subscribe([this](TGridTable&, const TTableNotice& notice) { OnNotice(notice); });
}

TGridTableModel::~TGridTableModel() {
  // After a Destroyed notice table_ is null, so the destructor makes no call on a table that is
  // gone.
  if (table_ != nullptr) table_->Unsubscribe(listenerKey_);
}

// Maps each model column to its table column in the table's order; with six table columns and the
// sixth hidden, visible_ becomes {0, 1, 2, 3, 4}.
void TGridTableModel::RebuildColumns() {
  visible_.clear();
  if (table_ == nullptr) return;
  for (int c = 0; c < table_->ColumnCount(); ++c) {
    if (table_->Column(c).Visible()) visible_.push_back(c);
  }
}

int TGridTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || table_ == nullptr) return 0;
  return table_->RowCount();
}

int TGridTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(visible_.size());
}

int TGridTableModel::TableColumn(int column) const {
  // Any column outside the visible map, including negative ones, gives -1, and every caller treats
  // -1 as "no column".
  if (column < 0 || column >= static_cast<int>(visible_.size())) return -1;
  return visible_[column];
}

int TGridTableModel::ModelColumn(int tableColumn) const {
  // A linear search over the visible map; a hidden table column is not in it and so gives -1.
  const auto found = std::find(visible_.begin(), visible_.end(), tableColumn);
  return found == visible_.end() ? -1 : static_cast<int>(found - visible_.begin());
}

TColumn* TGridTableModel::ColumnAt(int column) const {
  const int c = TableColumn(column);
  // Null both for a column outside the map and once the table has been destroyed, which makes
  // every reader below return an empty answer.
  return c < 0 || table_ == nullptr ? nullptr : &table_->Column(c);
}

TColumnKind TGridTableModel::Kind(int column) const {
  const TColumn* cells = ColumnAt(column);
  // An unknown column counts as text, so the entry delegate opens a plain edit line over it.
  return cells != nullptr ? cells->Kind() : TColumnKind::String;
}

int TGridTableModel::HeaderRowCount() const { return table_ != nullptr ? table_->HeaderRowCount() : 0; }

std::string TGridTableModel::HeaderLine(int column, int line) const {
  const TColumn* cells = ColumnAt(column);
  return cells != nullptr ? cells->HeaderLine(line) : std::string();
}

QVariant TGridTableModel::data(const QModelIndex& index, int role) const {
  TColumn* cells = index.isValid() ? ColumnAt(index.column()) : nullptr;
  // A row past the column's own row count, or any role other than display and edit, gives an empty
  // variant.
  if (cells == nullptr || index.row() >= cells->RowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const int row = index.row();
  switch (cells->Kind()) {
    case TColumnKind::Enum: {
      // The edit role gives the stored 1-based choice; the display role maps it to a value name,
      // so choice 2 of {"sand", "clay"} shows "clay", while 0 or an out-of-range choice falls back
      // to the column's text form.
      const int choice = cells->GetInteger(row);
      if (role == Qt::EditRole) return choice;
      const auto& names = static_cast<const TEnumColumn&>(*cells).ValueNames();
      if (choice >= 1 && choice <= static_cast<int>(names.size())) return ToQString(names[choice - 1]);
      return ToQString(cells->GetText(row));
    }
    case TColumnKind::Table:
      return ToQString(static_cast<const TTableColumn&>(*cells).ButtonCaption(row));
    case TColumnKind::Int:
    case TColumnKind::Float:
    case TColumnKind::String:
      return ToQString(cells->GetText(row));
  }
  return {};
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || table_ == nullptr) return {};
  if (orientation == Qt::Vertical) {
    if (section < 0 || section >= table_->RowCount()) return {};
    // Every row of a group shows its group's number, not its own row number.
    return table_->RowGroupNumber(section);
  }
  if (TableColumn(section) < 0) return {};
  QStringList lines;
  // One line per header row, so a column with fewer lines than HeaderRowCount gets empty lines
  // from HeaderLine and all headers have the same height.
  for (int line = 0; line < HeaderRowCount(); ++line) lines << ToQString(HeaderLine(section, line));
  return lines.join(QLatin1Char('\n'));
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex& index) const {
  const TColumn* cells = index.isValid() ? ColumnAt(index.column()) : nullptr;
  if (cells == nullptr) return Qt::NoItemFlags;
  switch (cells->Kind()) {
    case TColumnKind::Enum:
      // Enumeration cells are editable but not selectable; their drop-down list sets the choice
      // through setData.
      return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    case TColumnKind::Table:
      // Not editable, so edit triggers never open the button; it appears only as a persistent
      // editor.
      return Qt::ItemIsEnabled;
    case TColumnKind::Int:
    case TColumnKind::Float:
    case TColumnKind::String:
      break;
  }
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TColumn* cells = index.isValid() ? ColumnAt(index.column()) : nullptr;
  if (cells == nullptr || role != Qt::EditRole || index.row() >= cells->RowCount()) return false;
  // Cleared first, so a successful set leaves LastError empty.
  lastError_.clear();
  try {
    if (cells->Kind() == TColumnKind::Enum) {
      bool ok = false;
      const int choice = value.toInt(&ok);
      // A value that is not an integer is refused without a message, leaving LastError empty.
      if (!ok) return false;
      // An unchanged choice returns true without touching the column, so no cell notice is raised.
      if (choice != cells->GetInteger(index.row())) cells->SetInteger(index.row(), choice);
      return true;
    }
    // Columns that take no text are refused silently; the rest go through the same path as the
    // entry box.
    if (!cells->IsTextEditable()) return false;
    SetCellText(index, value.toString().toStdString());
    return true;
  } catch (const EAssignError& e) {
    lastError_ = e.what();
    return false;
  }
}

void TGridTableModel::SetCellText(const QModelIndex& index, const std::string& text) {
  TColumn* cells = index.isValid() ? ColumnAt(index.column()) : nullptr;
  if (cells == nullptr) throw EGridError("Data of wrong type");
  // The row is not checked here; the column's SetText deals with it, and callers pass cells from
  // the views.
  cells->SetText(index.row(), text);
}

// ---------------------------------------------------------------------------------------------------
// Rows

int TGridTableModel::GroupStart(int row) const { return row / table_->RowGroup() * table_->RowGroup(); }

namespace {

// Marks a row operation of the model while the table carries it out, so that the table's own notice
// of it is not taken for a change from elsewhere.
struct TOwnChange {
  bool& flag;
  // The flag is set for the scope of the table call and cleared by the destructor, even when the
  // table throws.
  explicit TOwnChange(bool& f) : flag(f) { flag = true; }
  ~TOwnChange() { flag = false; }
};

}  // namespace

void TGridTableModel::AddRows() {
  if (table_ == nullptr) return;
  // Appending is InsertRows at the row count, so both share the announcement and the recovery.
  InsertRows(table_->RowCount());
}

void TGridTableModel::InsertRows(int row) {
  if (table_ == nullptr) return;
  // A row at or past the end appends; any other row is rounded down to its group's start, with
  // negatives clamped to 0. With groups of 2, row 3 gives start 2.
  const int start = row >= table_->RowCount() ? table_->RowCount() : GroupStart(std::max(row, 0));
  const int count = table_->RowGroup();
  // The views are told before the table acts, as Qt requires; the table's own Rows notice is then
  // skipped through ownRowChange_.
  beginInsertRows(QModelIndex(), start, start + count - 1);
  try {
    TOwnChange own(ownRowChange_);
    if (start == table_->RowCount()) {
      table_->AddRows();
    } else {
      table_->InsertRows(start);
    }
  } catch (...) {
    // The table refused: the views were told of rows that did not come; they read the table afresh.
    endInsertRows();
    // Ending the insert and then resetting keeps Qt's begin/end pairs balanced, and the reset
    // makes the views drop the announced rows.
    beginResetModel();
    endResetModel();
    throw;
  }
  endInsertRows();
  // Group numbers and the nested tables' row numbers below the new rows moved on.
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
  // Cells from the new rows down changed, because nested-table captions carry their row numbers.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(start, 0), index(rowCount() - 1, columnCount() - 1));
}

void TGridTableModel::DeleteRows(int row) {
  if (table_ == nullptr || row < 0 || row >= table_->RowCount()) return;
  const int start = GroupStart(row);
  // The last group may be short: with 5 rows in groups of 2, row 4 gives start 4 and a count of 1.
  const int count = std::min(table_->RowGroup(), table_->RowCount() - start);
  beginRemoveRows(QModelIndex(), start, start + count - 1);
  {
    TOwnChange own(ownRowChange_);
    table_->DeleteRows(start);
  }
  endRemoveRows();
  // An emptied table gets no header or data signals, since there is no valid range to name.
  if (rowCount() > 0) {
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    if (start < rowCount() && columnCount() > 0) {
      emit dataChanged(index(start, 0), index(rowCount() - 1, columnCount() - 1));
    }
  }
}

void TGridTableModel::CopyRow(int source, int target) {
  if (table_ == nullptr) return;
  // The row count stays the same, so no begin/end pair is needed.
  table_->CopyRow(source, target);  // every cell it sets is announced by the table's cell notices
}

void TGridTableModel::SetRowCount(int rows) {
  if (table_ == nullptr) return;
  // A reset, because the count may move by any number of rows, in steps other than one group.
  beginResetModel();
  {
    TOwnChange own(ownRowChange_);
    table_->SetRowCount(rows);
  }
  endResetModel();
}

// ---------------------------------------------------------------------------------------------------
// Nested tables

TGridTable* TGridTableModel::NestedTable(const QModelIndex& index) const {
  TColumn* cells = index.isValid() ? ColumnAt(index.column()) : nullptr;
  if (cells == nullptr || cells->Kind() != TColumnKind::Table || index.row() >= cells->RowCount()) return nullptr;
  return cells->GetTable(index.row());
}

void TGridTableModel::OpenNestedTable(const QModelIndex& index) {
  TColumn* cells = index.isValid() ? ColumnAt(index.column()) : nullptr;
  if (cells == nullptr || cells->Kind() != TColumnKind::Table || index.row() >= cells->RowCount()) return;
  if (TGridTable* nested = cells->GetTable(index.row())) {
    emit nestedTableRequested(nested, index);
    return;
  }
  // Without a nested table, the cell's custom object goes to OnButtonClick with the table column
  // index; nothing happens if no handler is set.
  std::any* object = cells->GetObject(index.row());
  if (object != nullptr && table_->Events.OnButtonClick) {
    table_->Events.OnButtonClick(*table_, cells->Index(), index.row(), *object);
  }
}

// ---------------------------------------------------------------------------------------------------
// Change notices of the table

void TGridTableModel::OnNotice(const TTableNotice& notice) {
  switch (notice.Change) {
    case TTableChange::Cell: {
      // Notices name table columns; a hidden column maps to -1 and its change is ignored.
      const int column = ModelColumn(notice.Column);
      if (column < 0 || notice.Row < 0 || notice.Row >= rowCount()) return;
      const QModelIndex cell = index(notice.Row, column);
      emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
      return;
    }
    case TTableChange::Rows:
      // The model's own row operations already announced themselves, and a second reset would drop
      // the views' state.
      if (ownRowChange_) return;
      // Rows changed behind the model's back: the views read the table afresh.
      beginResetModel();
      endResetModel();
      return;
    case TTableChange::Units:
      // Units change every header's last line and every real cell's text form, so all headers and
      // cells are re-read.
      if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
      if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
      }
      return;
    case TTableChange::Layout:
      beginResetModel();
      // The map is rebuilt inside the reset, so the views never read through a stale column
      // mapping.
      RebuildColumns();
      endResetModel();
      return;
    case TTableChange::Destroyed:
      beginResetModel();
      // Clearing table_ inside the reset empties the model; the signal goes out only after the
      // views have let go of the rows.
      table_ = nullptr;
      visible_.clear();
      endResetModel();
      emit tableDestroyed();
      return;
  }
}

}  // namespace torva::frontend
