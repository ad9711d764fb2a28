// The table window: any grid table edited as a spreadsheet. One grid row per table row (the fixed
// column shows the row's group number), one grid column per visible table column under the columns'
// header lines, drop-down lists over enumeration cells, buttons over nested-table cells that open the
// nested table's own window, and the buttons "&Add Row", "&Insert Row" and "&Delete Row" under the grid.
// The window edits the table's cells directly through a TGridTableModel and keeps no copy of its own.
//
// Kinds: a modeless window (ShowWindow, one per table: showing an open table's window again brings it
// forward), a modal window (ShowModalWindow) and a borderless window at the top-left corner of a given
// parent (ShowInParent).
//
// Commits: a typed cell goes into the table when the cell is left (another cell, Enter, Tab, another
// control of the window) and when a modeless window loses the activation; a refusal is explained and the
// cell stays current (a modeless window comes back to the front). A modal window commits when cells
// change and when it is closed. The window closes only when the current cell commits.
#pragma once

#include <QDialog>
#include <QRect>
#include <QTableView>

#include "controls/grid_table.h"
#include "controls/messages.h"

class QLabel;
class QPushButton;

namespace torva::frontend {

class TGridTableModel;
class TCellEditDelegate;
class TChoiceDelegate;
class TNestedTableDelegate;

enum class TTableFormKind { Modeless, Modal, Parented };

// The grid of the table window: Enter moves on through the cells, a refused cell keeps the mouse from
// selecting another, and the table's top-left text sits in the corner over the row numbers.
class TTableGrid : public QTableView {
  Q_OBJECT

 public:
  explicit TTableGrid(QWidget* parent = nullptr);

  // The cell that Enter moves to from `from`: the next row; from the last row the first row of the next
  // selectable column; from the last row of the last column the first row of the first one.
  QModelIndex NextCell(const QModelIndex& from) const;
  void MoveToNextCell();

  void SetTopLeft(const QString& text);
  QLabel* TopLeftLabel() const { return topLeft_; }

  // The size that shows the header, `rows` data rows and `columns` columns (all when negative), with a
  // vertical scroll bar when the table has more rows and a horizontal one when it has more columns.
  QSize SizeForView(int rows, int columns = -1) const;
  int RowHeight() const;

  QSize sizeHint() const override { return preferred_.isValid() ? preferred_ : QTableView::sizeHint(); }
  void SetPreferredSize(QSize size) { preferred_ = size; updateGeometry(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void updateGeometries() override;

 private:
  bool CellEditorOpen() const;

  QLabel* topLeft_;
  QSize preferred_;
};

// The editing of a grid table in a window's grid, which the table window and the soil layers dialog
// share: the grid over the table's model, the in-place controls of its cells (entry boxes over number
// and text cells, drop-down lists over enumeration cells, buttons over nested-table cells), Enter
// moving on from an entry box, the commit of the cell being edited, and the row operations, each of
// which first commits that cell.
class TGridEditor {
 public:
  // A grid over `model` (not owned), a child of `parent`; refused cells are explained through
  // `messages` (not owned; null shows message boxes).
  TGridEditor(TGridTableModel* model, QWidget* parent, IMessages* messages);

  TTableGrid* Grid() const { return grid_; }
  TCellEditDelegate* Cells() const { return cells_; }
  TChoiceDelegate* Choices() const { return choices_; }
  TNestedTableDelegate* Buttons() const { return buttons_; }

  // Each column's in-place control by the kind of its cells.
  void SetColumnDelegates();
  // Drop-down lists and buttons on every row of the enumeration and nested-table columns.
  void PlaceInPlaceControls();
  // Commits the cell being edited; false, with the message shown and the cell kept, on a refusal.
  bool CommitCurrent();

  // Rows through the model, one row group each. Each commits the cell being edited first and does
  // nothing, returning false, when the cell refuses, when the table is gone, when a full table cannot
  // take another group, or for a row outside the table. How few rows a table may keep is the
  // window's to say.
  bool AddRows();
  bool InsertRows(int row);
  bool DeleteRows(int row);

 private:
  TGridTableModel* model_;
  TTableGrid* grid_;
  TCellEditDelegate* cells_;
  TChoiceDelegate* choices_;
  TNestedTableDelegate* buttons_;
};

class TTableForm : public QDialog {
  Q_OBJECT

 public:
  // A window over `table` (brought up to its MinRows rows); messages go to `messages` (not owned; null
  // shows message boxes). Prefer the Show functions, which keep one window per table.
  TTableForm(TGridTable& table, TTableFormKind kind, QWidget* parent = nullptr, IMessages* messages = nullptr);
  ~TTableForm() override;

  // Shows the modeless window of `table` as a child of `owner`, or brings its open window forward.
  // Nothing for a table without visible columns (nullptr).
  static TTableForm* ShowWindow(TGridTable& table, QWidget* owner, IMessages* messages = nullptr);
  // Shows `table` in a modal window and returns when it is closed.
  static void ShowModalWindow(TGridTable& table, QWidget* owner, IMessages* messages = nullptr);
  // Shows `table` borderless at the top-left corner of `formParent`.
  static TTableForm* ShowInParent(TGridTable& table, QWidget* formParent, IMessages* messages = nullptr);
  // The open window of `table`, nullptr when it has none.
  static TTableForm* OpenWindowOf(const TGridTable& table);

  TGridTable* Table() const;
  TTableFormKind Kind() const { return kind_; }
  TGridTableModel* Model() const { return model_; }
  TTableGrid* Grid() const { return editor_.Grid(); }
  QPushButton* AddButton() const { return add_; }
  QPushButton* InsertButton() const { return insert_; }
  QPushButton* DeleteButton() const { return delete_; }
  QLabel* CommentLabel() const { return comments_; }
  // Data rows and table columns the window is sized to show.
  int VisibleRows() const { return visibleRows_; }
  int VisibleColumns() const { return visibleColumns_; }

  // Commits the cell being edited; false, with the message shown and the cell kept, on a refusal.
  bool CommitCurrent() { return editor_.CommitCurrent(); }

  // Most rows in view when the window opens and when rows are added.
  static constexpr int kMaxVisibleRows = 10;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A size given by the user (dragging an edge or a corner) snaps to whole rows and columns.
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void done(int result) override;

 private:
  void AddRow();
  void InsertRow();
  void DeleteRow();
  void OpenNested(TGridTable* nested);
  // Texts, column widths, in-place controls, buttons and the window size after a change of the table.
  void Refresh();
  void UpdateButtons();
  void FitWindow();
  // Scroll bars and the grid's size for the rows and columns in view.
  void ShowView();
  // Tells the table's OnResize that the window has laid itself out.
  void RaiseOnResize();
  // Takes the layout of whole rows and columns nearest to the window's new geometry.
  void Snap();
  int ColumnWidth(int column) const;
  int Margin() const;
  void GrowVisibleRows(bool allWereVisible);
  // Current data row, or -1 with "Grid.Row not in valid range" shown.
  int CurrentDataRow();
  void Detach();

  TTableFormKind kind_;
  IMessages* messages_;
  TGridTableModel* model_;
  TGridEditor editor_;
  TTableGrid* grid_;  // the editor's
  QPushButton* add_;
  QPushButton* insert_;
  QPushButton* delete_;
  QLabel* comments_;
  QLabel* picture_;
  int visibleRows_ = 0;
  int visibleColumns_ = 0;
  bool resizing_ = false;  // the window sets its own size
  QRect lastGeometry_;     // the geometry the window last gave itself
  bool detached_ = false;
};

}  // namespace torva::frontend
