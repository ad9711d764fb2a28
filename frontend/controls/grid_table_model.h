// A grid table seen through Qt's model/view: one model row per table row, one model column per visible
// table column. The table stays the one store of the values; the model reads the cells' text forms,
// commits typed texts through the columns' own setting from text (with their checks and messages) and
// passes the table's change notices on to the views as Qt's signals.
//
// Model layout:
// - horizontal header: the column's header lines, one per header row, empty below a column's last line
//   (a real column with a unit pattern ends its last line with its unit in the table's system), joined
//   by line feeds; HeaderLine gives them one by one;
// - vertical header: the row's group number from 1 (every row of a group shows its group's number);
// - cells: integer, real and text columns show their text form (reals with 8 significant digits);
//   enumeration cells their value name (their 1-based choice as edit value); nested-table cells the
//   caption of their button ("3: Clay Layer Data").
// Integer, real and text cells are selectable and editable; enumeration cells are edited through a
// drop-down list and nested-table cells through a button, so neither is selectable.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "controls/grid_table.h"

namespace torva::frontend {

class TGridTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Listens to `table` until the model or the table goes, whichever is first.
  explicit TGridTableModel(TGridTable& table, QObject* parent = nullptr);
  ~TGridTableModel() override;

  // The table shown; nullptr once the table has been destroyed.
  TGridTable* Table() const { return table_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Edit role: a text for integer, real and text cells (set as typed text), a choice from 1 for an
  // enumeration cell (set only when it differs). False when the table refuses the value; LastError then
  // holds its message.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // --- the table behind the model
  // Index in the table of model column `column` (the visible columns in the table's order); -1 outside.
  int TableColumn(int column) const;
  // Model column of table column `tableColumn`; -1 for a hidden column.
  int ModelColumn(int tableColumn) const;
  TColumn* ColumnAt(int column) const;
  TColumnKind Kind(int column) const;
  // Header rows: the most header lines of any column.
  int HeaderRowCount() const;
  // Header row `line` of model column `column` as the window shows it.
  std::string HeaderLine(int column, int line) const;

  // Sets an integer, real or text cell from typed text through the column's own rule; throws
  // EAssignError with the evaluator's or the column's message.
  void SetCellText(const QModelIndex& index, const std::string& text);
  // Message of the last refused setData.
  const std::string& LastError() const { return lastError_; }

  // --- rows, through the table's own row operations (one row group each)
  void AddRows();
  // Before the group of `row`; `row` == rowCount() appends.
  void InsertRows(int row);
  void DeleteRows(int row);
  // Copies every value of row `source` into row `target`, column by column in the table's order: the
  // choice first (which gives the target a fresh nested table of the source's kind), then the values,
  // nested tables copied deeply.
  void CopyRow(int source, int target);
  void SetRowCount(int rows);

  // --- nested tables
  // The nested table of a nested-table cell, nullptr for other cells and for custom objects.
  TGridTable* NestedTable(const QModelIndex& index) const;
  // Asks the owner to open the cell's nested table (nestedTableRequested); a cell holding a custom
  // object raises the table's OnButtonClick instead.
  void OpenNestedTable(const QModelIndex& index);

 signals:
  void nestedTableRequested(torva::frontend::TGridTable* nested, const QModelIndex& index);
  // The table is being destroyed; the model is empty from now on.
  void tableDestroyed();

 private:
  void OnNotice(const TTableNotice& notice);
  void RebuildColumns();
  int GroupStart(int row) const;

  TGridTable* table_;
  int listenerKey_ = 0;
  std::vector<int> visible_;  // table column of each model column
  std::string lastError_;
  bool ownRowChange_ = false;  // a row operation of the model, announced to the views beforehand
};

}  // namespace torva::frontend
