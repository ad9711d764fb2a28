// The table window: the grid over the table's model, its in-place controls, the row buttons and their
// enabling, Enter navigation, the commit rules and the window's size in whole rows.
#include "controls/table_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "controls/data_edit.h"
#include "controls/grid_table_delegates.h"
#include "controls/grid_table_model.h"
#include "controls/qt_text.h"
#include "controls/table_form_snap.h"

namespace torva::frontend {
namespace {

// Shown as a warning when Insert Row or Delete Row finds no valid current cell.
constexpr const char* kNoCurrentRow = "Grid.Row not in valid range";

// `table` brought up to its least rows and marked as shown in a window, before a model is made over it.
TGridTable& OpenedTable(TGridTable& table) {
  // The table gets its least rows before the model reads its row count, and is marked as open so
  // that it knows a window shows it; Detach clears this mark again.
  table.EnsureMinRows();
  table.SetWindowOpen(true);
  return table;
}

// Converts a length in inches to pixels at the widget's logical DPI, rounding to the nearest
// pixel; for example, 1.5 inches at 96 DPI gives 144 pixels.
int Inches(const QWidget& widget, long double inches) {
  return static_cast<int>(std::lround(static_cast<double>(inches) * widget.logicalDpiX()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The grid

TTableGrid::TTableGrid(QWidget* parent) : QTableView(parent), topLeft_(new QLabel(this)) {
  // Typing into a cell, double-clicking it or clicking it again when it is selected starts the
  // editor, so no separate edit command is needed.
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  setTabKeyNavigation(true);
  // The corner button is off because the topLeft_ label covers that corner and shows the table's
  // own caption there.
  setCornerButtonEnabled(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  topLeft_->setAlignment(Qt::AlignCenter);
  // The label ignores the mouse, so clicks on it reach the grid beneath.
  topLeft_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTableGrid::SetTopLeft(const QString& text) {
  topLeft_->setText(text);
  // The label's geometry is set in updateGeometries, so calling it here places the new text at
  // once.
  updateGeometries();
}

int TTableGrid::RowHeight() const {
  // Tall enough for the drop-down lists and buttons laid over the cells.
  const int text = fontMetrics().height() + 6;
  // Temporary widgets are measured so the row height tracks the current style; each call builds
  // them again.
  const int list = QComboBox().sizeHint().height();
  const int button = QPushButton(QStringLiteral("1: X")).sizeHint().height();
  return std::max({text, list, button});
}

// Adds up the frame, the row-number header, the widths of the columns in view and the header
// height, then adds a scroll bar for each direction that has more than is in view.
QSize TTableGrid::SizeForView(int rows, int columns) const {
  const int frame = 2 * frameWidth();
  int width = frame + verticalHeader()->maximumWidth();
  // A header with no maximum width set reports QWIDGETSIZE_MAX, so its size hint is used instead.
  if (verticalHeader()->maximumWidth() >= QWIDGETSIZE_MAX) width = frame + verticalHeader()->sizeHint().width();
  const int totalColumns = model() != nullptr ? model()->columnCount() : 0;
  // A negative or too large column count means all columns.
  if (columns < 0 || columns > totalColumns) columns = totalColumns;
  // The scroll bar value is read as the first column in view and clamped so the span fits; for
  // example, with 8 columns, 3 in view and a value of 7, the first column is 5 and columns 5 to 7
  // are counted.
  const int first = std::clamp(horizontalScrollBar()->value(), 0, totalColumns - columns);
  for (int c = first; c < first + columns; ++c) width += columnWidth(c);
  const int totalRows = model() != nullptr ? model()->rowCount() : 0;
  if (rows < totalRows) width += verticalScrollBar()->sizeHint().width();
  // Every row is assumed to have the default section height, which Refresh sets to RowHeight.
  int height = frame + horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize();
  if (columns < totalColumns) height += horizontalScrollBar()->sizeHint().height();
  return {width, height};
}

// Enter moves down a column; from the last row it jumps to the top of the next selectable column
// and wraps past the last column.
QModelIndex TTableGrid::NextCell(const QModelIndex& from) const {
  const QAbstractItemModel* cells = model();
  if (cells == nullptr || !from.isValid()) return {};
  if (from.row() + 1 < cells->rowCount()) return cells->index(from.row() + 1, from.column());
  // Down the columns that can be selected (lists and buttons stand over the others).
  const int columns = cells->columnCount();
  for (int step = 1; step <= columns; ++step) {
    // For example, with 4 columns and the cell in column 2, the columns tried are 3, 0, 1 and then
    // 2 itself, so a single selectable column wraps back to its own top.
    const int column = (from.column() + step) % columns;
    const QModelIndex top = cells->index(0, column);
    if (cells->flags(top) & Qt::ItemIsSelectable) return top;
  }
  return {};
}

void TTableGrid::MoveToNextCell() {
  const QModelIndex next = NextCell(currentIndex());
  if (next.isValid()) setCurrentIndex(next);
}

bool TTableGrid::CellEditorOpen() const {
  return qobject_cast<QLineEdit*>(indexWidget(currentIndex())) != nullptr;
}

void TTableGrid::keyPressEvent(QKeyEvent* event) {
  // Return and Enter both move to the next cell instead of taking the view's default handling, so
  // Enter navigates the same way inside and outside an editor.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    MoveToNextCell();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TTableGrid::mousePressEvent(QMouseEvent* event) {
  // Selecting another cell first commits the cell being edited; a refusal keeps it current. An editor
  // that still has the focus was refused as the focus left it for this click.
  if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
    auto* cells = qobject_cast<TCellEditDelegate*>(itemDelegateForIndex(currentIndex()));
    if (editor->hasFocus() || (cells != nullptr && !cells->Commit(editor))) {
      // Accepting the event swallows the click, so the selection does not change away from the
      // refused cell.
      event->accept();
      return;
    }
  }
  QTableView::mousePressEvent(event);
}

void TTableGrid::updateGeometries() {
  QTableView::updateGeometries();
  // The view lays out its headers first; the label is then set to cover exactly the corner where
  // the two headers meet, and raised above them.
  topLeft_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
  topLeft_->raise();
}

// ---------------------------------------------------------------------------------------------------
// The grid's editing

TGridEditor::TGridEditor(TGridTableModel* model, QWidget* parent, IMessages* messages)
    : model_(model),
      grid_(new TTableGrid(parent)),
      cells_(new TCellEditDelegate(messages, parent)),
      choices_(new TChoiceDelegate(parent)),
      buttons_(new TNestedTableDelegate(parent)) {
  grid_->setModel(model_);
  // A delegate raises entered when Enter is pressed in a cell editor; the current cell then moves
  // as it would for Enter outside an editor.
  QObject::connect(cells_, &TCellEditDelegate::entered, grid_, [grid = grid_](const QModelIndex& from) {
    const QModelIndex next = grid->NextCell(from);
    if (next.isValid()) grid->setCurrentIndex(next);
  });
}

// Each column gets the delegate for its kind: a drop-down list for Enum, a button for a nested
// Table, and a line editor for numbers and strings.
void TGridEditor::SetColumnDelegates() {
  for (int c = 0; c < model_->columnCount(); ++c) {
    switch (model_->Kind(c)) {
      case TColumnKind::Enum:
        grid_->setItemDelegateForColumn(c, choices_);
        break;
      case TColumnKind::Table:
        grid_->setItemDelegateForColumn(c, buttons_);
        break;
      case TColumnKind::Int:
      case TColumnKind::Float:
      case TColumnKind::String:
        grid_->setItemDelegateForColumn(c, cells_);
        break;
    }
  }
}

// Lists and buttons stay open as persistent editors so they are always drawn over their cells;
// cells that already have one are skipped, so repeated Refresh calls do not reopen them.
void TGridEditor::PlaceInPlaceControls() {
  for (int c = 0; c < model_->columnCount(); ++c) {
    const TColumnKind kind = model_->Kind(c);
    if (kind != TColumnKind::Enum && kind != TColumnKind::Table) continue;
    for (int r = 0; r < model_->rowCount(); ++r) {
      const QModelIndex cell = model_->index(r, c);
      if (!grid_->isPersistentEditorOpen(cell)) grid_->openPersistentEditor(cell);
    }
  }
}

// Only a line editor open on the current cell holds uncommitted text; with none open there is
// nothing to refuse, so the result is true.
bool TGridEditor::CommitCurrent() {
  auto* editor = qobject_cast<QLineEdit*>(grid_->indexWidget(grid_->currentIndex()));
  if (editor == nullptr) return true;
  return cells_->Commit(editor);
}

bool TGridEditor::AddRows() {
  // The open cell is committed first; if it is refused, or the table does not allow new rows, the
  // rows stay as they were and false is returned.
  if (!CommitCurrent() || model_->Table() == nullptr || !model_->Table()->CanAddRows()) return false;
  model_->AddRows();
  return true;
}

bool TGridEditor::InsertRows(int row) {
  if (!CommitCurrent() || model_->Table() == nullptr || !model_->Table()->CanAddRows()) return false;
  // Insertion goes before an existing row, so the row must lie within the current rows.
  if (row < 0 || row >= model_->rowCount()) return false;
  model_->InsertRows(row);
  return true;
}

bool TGridEditor::DeleteRows(int row) {
  if (!CommitCurrent() || model_->Table() == nullptr || row < 0 || row >= model_->rowCount()) return false;
  model_->DeleteRows(row);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The window

TTableForm::TTableForm(TGridTable& table, TTableFormKind kind, QWidget* parent, IMessages* messages)
    : QDialog(parent),
      kind_(kind),
      messages_(messages),
      model_(new TGridTableModel(OpenedTable(table), this)),
      editor_(model_, this, messages),
      grid_(editor_.Grid()) {
  // A Parented form is embedded as a plain child widget with no frame of its own; the other kinds
  // are top-level windows with title, close and min/max buttons.
  if (kind_ == TTableFormKind::Parented) {
    setWindowFlags(Qt::Widget);
  } else {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
  }
  setModal(kind_ == TTableFormKind::Modal);
  // A modal form lives on the stack in ShowModalWindow, so only modeless and parented forms delete
  // themselves when closed.
  if (kind_ != TTableFormKind::Modal) setAttribute(Qt::WA_DeleteOnClose);

  // Cells of non-modal forms commit when their editor loses focus; a modal form commits through
  // done and its buttons instead.
  editor_.Cells()->SetCommitOnFocusLoss(kind_ != TTableFormKind::Modal);

  add_ = new QPushButton(QStringLiteral("&Add Row"), this);
  insert_ = new QPushButton(QStringLiteral("&Insert Row"), this);
  delete_ = new QPushButton(QStringLiteral("&Delete Row"), this);
  // Without this, Enter in the dialog would press a row button rather than reach the grid.
  for (QPushButton* button : {add_, insert_, delete_}) button->setAutoDefault(false);
  comments_ = new QLabel(this);
  comments_->setWordWrap(true);
  picture_ = new QLabel(this);

  const int m = Margin();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(m, m, m, m);
  layout->setSpacing(m);
  // The stretch factor gives the grid any spare height, and left alignment keeps it at the width
  // FitWindow chose instead of stretching it.
  layout->addWidget(grid_, 1, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(m);
  buttons->addWidget(add_);
  buttons->addWidget(insert_);
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addWidget(comments_);
  layout->addWidget(picture_);

  connect(add_, &QPushButton::clicked, this, &TTableForm::AddRow);
  connect(insert_, &QPushButton::clicked, this, &TTableForm::InsertRow);
  connect(delete_, &QPushButton::clicked, this, &TTableForm::DeleteRow);
  connect(model_, &TGridTableModel::nestedTableRequested, this,
          [this](TGridTable* nested, const QModelIndex&) { OpenNested(nested); });
  // Resets, row changes and column header changes all alter the grid's size or captions, so each
  // one reruns Refresh; vertical header changes are ignored.
  connect(model_, &TGridTableModel::modelReset, this, &TTableForm::Refresh);
  connect(model_, &TGridTableModel::rowsInserted, this, &TTableForm::Refresh);
  connect(model_, &TGridTableModel::rowsRemoved, this, &TTableForm::Refresh);
  connect(model_, &TGridTableModel::headerDataChanged, this, [this](Qt::Orientation orientation) {
    if (orientation == Qt::Horizontal) Refresh();
  });
  connect(model_, &TGridTableModel::tableDestroyed, this, [this] {
    // The table went: the window has nothing left to show.
    detached_ = true;
    if (kind_ == TTableFormKind::Modal) {
      // QDialog::done is called directly, so the form's own done does not try to commit a cell of
      // a table that is gone.
      QDialog::done(Rejected);
    } else {
      hide();
      deleteLater();
    }
  });

  // The window starts with all rows in view, up to kMaxVisibleRows, and with all columns.
  visibleRows_ = std::min(table.RowCount(), kMaxVisibleRows);
  visibleColumns_ = model_->columnCount();
  Refresh();
  // The first cell that is typed into is current, so that the row buttons have a row to act on.
  const QModelIndex first = grid_->NextCell(model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
  if (first.isValid()) grid_->setCurrentIndex(first);
}

// Detach is idempotent, so forms already detached by close or done skip it here.
TTableForm::~TTableForm() { Detach(); }

// Once detached, the form reports no table, so OpenWindowOf will not return a form that is closing
// or whose table was destroyed.
TGridTable* TTableForm::Table() const { return detached_ ? nullptr : model_->Table(); }

// Spacing is a twentieth of an inch but at least one pixel; for example, 96 DPI gives 4 pixels.
int TTableForm::Margin() const { return std::max(1, logicalDpiX() / 20); }

TTableForm* TTableForm::OpenWindowOf(const TGridTable& table) {
  // Every widget of the application is scanned; at most one form per table is expected, because
  // the Show functions reuse an open form.
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* form = qobject_cast<TTableForm*>(widget);
    if (form != nullptr && form->Table() == &table) return form;
  }
  return nullptr;
}

TTableForm* TTableForm::ShowWindow(TGridTable& table, QWidget* owner, IMessages* messages) {
  // A table with no visible columns gets no window, and callers receive nullptr.
  if (!table.HasVisibleColumns()) return nullptr;
  if (TTableForm* open = OpenWindowOf(table)) {
    open->show();
    open->raise();
    open->activateWindow();
    return open;
  }
  auto* form = new TTableForm(table, TTableFormKind::Modeless, owner, messages);
  form->show();
  return form;
}

void TTableForm::ShowModalWindow(TGridTable& table, QWidget* owner, IMessages* messages) {
  // When the table already has a window, no second, modal one is opened, and the call returns
  // without showing anything.
  if (!table.HasVisibleColumns() || OpenWindowOf(table) != nullptr) return;
  TTableForm form(table, TTableFormKind::Modal, owner, messages);
  form.exec();
}

TTableForm* TTableForm::ShowInParent(TGridTable& table, QWidget* formParent, IMessages* messages) {
  if (!table.HasVisibleColumns() || formParent == nullptr) return nullptr;
  if (TTableForm* open = OpenWindowOf(table)) return open;
  auto* form = new TTableForm(table, TTableFormKind::Parented, formParent, messages);
  // The embedded form starts at its parent's top-left corner.
  form->move(0, 0);
  form->show();
  return form;
}

// ---------------------------------------------------------------------------------------------------
// Refresh

int TTableForm::ColumnWidth(int column) const {
  const TColumn* cells = model_->ColumnAt(column);
  if (cells == nullptr) return 0;
  const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
  int width = 0;
  for (int line = 0; line < model_->HeaderRowCount(); ++line) {
    // Each header line is measured with two spaces of padding, and the widest line is the least
    // width of the column.
    width = std::max(width, metrics.horizontalAdvance(ToQString(model_->HeaderLine(column, line) + "  ")));
  }
  switch (cells->Kind()) {
    case TColumnKind::Enum:
      return std::max(width, Inches(*this, 1.5L));
    case TColumnKind::Int:
    case TColumnKind::Float:
      return std::max(width, Inches(*this, 0.5L));
    case TColumnKind::Table:
      return std::max(width, Inches(*this, 2));
    case TColumnKind::String:
      // A string column gives its own width in inches; other kinds use fixed minimums, such as 0.5
      // inch for numbers.
      return std::max(width, Inches(*this, static_cast<const TStringColumn*>(cells)->Width()));
  }
  return width;
}

void TTableForm::Refresh() {
  TGridTable* table = Table();
  if (table == nullptr) return;
  setWindowTitle(ToQString(table->WindowCaption()));
  // Rows or columns that were removed drop out of the view; for example, 10 rows in view over a
  // table cut to 6 leaves 6 in view.
  visibleRows_ = std::min(visibleRows_, table->RowCount());
  visibleColumns_ = std::min(visibleColumns_, model_->columnCount());

  grid_->SetTopLeft(ToQString(table->TopLeft()));
  const QFontMetrics metrics = grid_->verticalHeader()->fontMetrics();
  grid_->verticalHeader()->setFixedWidth(
      std::max(metrics.horizontalAdvance(ToQString(table->TopLeft() + "  ")), Inches(*this, 1.0L / 3)));
  const int rowHeight = grid_->RowHeight();
  grid_->verticalHeader()->setMinimumSectionSize(rowHeight);
  grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
  for (int c = 0; c < model_->columnCount(); ++c) grid_->setColumnWidth(c, ColumnWidth(c));
  editor_.SetColumnDelegates();
  editor_.PlaceInPlaceControls();

  comments_->setText(ToQString(table->Comments()));
  comments_->setVisible(!table->Comments().empty());
  // The help picture is loaded from the path the table gives; an empty path or an unreadable file
  // hides the label.
  const QPixmap help = table->HelpPicture().empty() ? QPixmap() : QPixmap(ToQString(table->HelpPicture()));
  picture_->setPixmap(help);
  picture_->setVisible(!help.isNull());
  UpdateButtons();
  FitWindow();
}

void TTableForm::UpdateButtons() {
  const TGridTable* table = Table();
  if (table == nullptr) return;
  const bool shown = table->ShowsRowButtons();
  for (QPushButton* button : {add_, insert_, delete_}) button->setVisible(shown);
  add_->setEnabled(table->CanAddRows());
  insert_->setEnabled(table->CanAddRows());
  delete_->setEnabled(table->CanDeleteRows());
}

void TTableForm::ShowView() {
  // The grid is sized to what is in view, so it has a scroll bar exactly where something is not.
  grid_->setVerticalScrollBarPolicy(visibleRows_ < model_->rowCount() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  grid_->setHorizontalScrollBarPolicy(visibleColumns_ < model_->columnCount() ? Qt::ScrollBarAlwaysOn
                                                                             : Qt::ScrollBarAlwaysOff);
  grid_->SetPreferredSize(grid_->SizeForView(visibleRows_, visibleColumns_));
}

void TTableForm::FitWindow() {
  if (model_->columnCount() == 0) return;
  ShowView();
  // Activating the layout first makes sizeHint reflect the grid's new preferred size.
  if (layout() != nullptr) layout()->activate();
  // The flag keeps resizeEvent from treating this programmatic resize as a user's drag and
  // snapping it.
  resizing_ = true;
  resize(sizeHint());
  resizing_ = false;
  lastGeometry_ = geometry();
  RaiseOnResize();
}

void TTableForm::RaiseOnResize() {
  if (TGridTable* table = Table(); table != nullptr && table->Events.OnResize) table->Events.OnResize(*table);
}

void TTableForm::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  // A window moved without a change of size: its edges were not dragged.
  if (!resizing_ && geometry().size() == lastGeometry_.size()) lastGeometry_ = geometry();
}

void TTableForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Programmatic resizes, embedded forms, hidden windows and forms with no columns are not
  // snapped.
  if (resizing_ || kind_ == TTableFormKind::Parented || !isVisible() || model_->columnCount() == 0) return;
  Snap();
}

void TTableForm::Snap() {
  const QRect dragged = geometry();
  const QRect before = lastGeometry_.isValid() ? lastGeometry_ : dragged;
  TSnapEdges edges;
  // Dragging the left edge also changes the width, so Right is only set when the left edge stayed
  // put; Top and Bottom follow the same rule.
  edges.Left = dragged.left() != before.left();
  edges.Right = !edges.Left && dragged.width() != before.width();
  edges.Top = dragged.top() != before.top();
  edges.Bottom = !edges.Top && dragged.height() != before.height();
  if (!edges.Left && !edges.Right && !edges.Top && !edges.Bottom) return;

  const int m = Margin();
  TSnapMetrics metrics;
  // The difference between frame geometry and client size gives the window frame, since
  // SnapTableWindow works with outer sizes.
  metrics.FrameWidth = frameGeometry().width() - width();
  metrics.FrameHeight = frameGeometry().height() - height();
  metrics.Margin = m;
  if (add_->isVisible()) {
    metrics.ButtonLineWidth = add_->sizeHint().width() + insert_->sizeHint().width() + delete_->sizeHint().width() + 2 * m;
    metrics.BelowGrid += m + add_->sizeHint().height();
  }
  if (comments_->isVisible()) metrics.BelowGrid += m + comments_->sizeHint().height();
  if (picture_->isVisible()) metrics.BelowGrid += m + picture_->sizeHint().height();
  metrics.GridBorder = 2 * grid_->frameWidth();
  metrics.RowNumberWidth = grid_->verticalHeader()->width();
  metrics.HeaderHeight = grid_->horizontalHeader()->sizeHint().height();
  metrics.RowHeight = grid_->RowHeight();
  metrics.VerticalScrollBar = grid_->verticalScrollBar()->sizeHint().width();
  metrics.HorizontalScrollBar = grid_->horizontalScrollBar()->sizeHint().height();
  for (int c = 0; c < model_->columnCount(); ++c) metrics.ColumnWidths.push_back(grid_->columnWidth(c));
  metrics.RowCount = model_->rowCount();
  const TSnapView current{grid_->horizontalScrollBar()->value(), visibleColumns_, grid_->verticalScrollBar()->value(),
                          visibleRows_};
  const TSnapLayout snap =
      SnapTableWindow(metrics, current, dragged.width() + metrics.FrameWidth, dragged.height() + metrics.FrameHeight, edges);

  visibleRows_ = snap.View.Rows;
  visibleColumns_ = snap.View.Columns;
  grid_->horizontalScrollBar()->setValue(snap.View.FirstColumn);
  grid_->verticalScrollBar()->setValue(snap.View.FirstRow);
  ShowView();
  // The dragged edges move; the opposite ones stay where they are.
  QRect snapped = dragged;
  const int clientWidth = snap.Width - metrics.FrameWidth;
  const int clientHeight = snap.Height - metrics.FrameHeight;
  if (edges.Left) {
    // The right edge stays fixed; for example, with right at 499 and a client width of 300, left
    // becomes 200.
    snapped.setLeft(dragged.right() + 1 - clientWidth);
  } else {
    snapped.setWidth(clientWidth);
  }
  if (edges.Top) {
    snapped.setTop(dragged.bottom() + 1 - clientHeight);
  } else {
    snapped.setHeight(clientHeight);
  }
  resizing_ = true;
  setGeometry(snapped);
  if (layout() != nullptr) layout()->activate();
  resizing_ = false;
  // The snapped geometry becomes the reference for the next drag, and the table's OnResize event
  // is raised as after FitWindow.
  lastGeometry_ = geometry();
  RaiseOnResize();
}

// ---------------------------------------------------------------------------------------------------
// Rows

void TTableForm::GrowVisibleRows(bool allWereVisible) {
  const TGridTable* table = Table();
  // The view grows only if every row was in view before, so a scrolled view keeps its size; for
  // example, 5 rows in view, a row group of 1 and 6 rows gives 6, capped by kMaxVisibleRows.
  if (allWereVisible && table != nullptr) {
    visibleRows_ = std::min({visibleRows_ + table->RowGroup(), kMaxVisibleRows, table->RowCount()});
  }
}

int TTableForm::CurrentDataRow() {
  const QModelIndex current = grid_->currentIndex();
  if (current.isValid() && current.row() < model_->rowCount()) return current.row();
  if (messages_ != nullptr) {
    // The warning goes to the injected messages when there are any, and to a message box
    // otherwise.
    messages_->Warning(kNoCurrentRow);
  } else {
    TMessageBoxMessages(this).Warning(kNoCurrentRow);
  }
  return -1;
}

void TTableForm::AddRow() {
  if (Table() == nullptr) return;
  const bool allVisible = visibleRows_ >= model_->rowCount();
  // The current column is read before adding, so the view scrolls to the new last row in the same
  // column.
  const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
  if (!editor_.AddRows()) return;
  GrowVisibleRows(allVisible);
  Refresh();
  const QModelIndex last = model_->index(model_->rowCount() - 1, column);
  grid_->scrollTo(last);
}

void TTableForm::InsertRow() {
  if (!CommitCurrent() || Table() == nullptr) return;
  const int row = CurrentDataRow();
  if (row < 0) return;
  // This is read before inserting, because the insert raises the row count that the test compares
  // against.
  const bool allVisible = visibleRows_ >= model_->rowCount();
  if (!editor_.InsertRows(row)) return;
  GrowVisibleRows(allVisible);
  Refresh();
}

void TTableForm::DeleteRow() {
  if (!CommitCurrent() || Table() == nullptr) return;
  const int row = CurrentDataRow();
  if (row < 0) return;
  // Refresh runs only when rows were removed, so a refused commit leaves the window as it was.
  if (editor_.DeleteRows(row)) Refresh();
}

void TTableForm::OpenNested(TGridTable* nested) {
  if (nested == nullptr) return;
  if (kind_ == TTableFormKind::Modal) {
    // From a modal form the nested table also opens modally, because a modeless window could not
    // be used while this one blocks input.
    ShowModalWindow(*nested, this, messages_);
  } else {
    // A modeless nested window is owned by the top-level window of this form's parent.
    ShowWindow(*nested, parentWidget() != nullptr ? parentWidget()->window() : nullptr, messages_);
  }
}

// ---------------------------------------------------------------------------------------------------
// Commits and closing

void TTableForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Only a modeless form that just lost activation, is visible and still has its table takes part
  // in this check.
  if (event->type() != QEvent::ActivationChange || isActiveWindow() || kind_ != TTableFormKind::Modeless) return;
  if (!isVisible() || detached_) return;
  // A modeless window commits its cell when another window takes the activation; a refused cell
  // brings the window back.
  if (!CommitCurrent()) {
    // The window is brought back after the activation change has been handled, because raising it
    // during the change would be undone by the switch that caused it.
    QTimer::singleShot(0, this, [this] {
      show();
      raise();
      activateWindow();
    });
  }
}

void TTableForm::closeEvent(QCloseEvent* event) {
  if (!detached_ && !CommitCurrent()) {
    // Ignoring the event keeps the window open when the cell being edited is refused.
    event->ignore();
    return;
  }
  Detach();
  QDialog::closeEvent(event);
}

void TTableForm::done(int result) {
  // A refused cell keeps a modal form open, whatever button or key ended it.
  if (!detached_ && !CommitCurrent()) return;
  Detach();
  QDialog::done(result);
}

void TTableForm::Detach() {
  if (detached_) return;
  detached_ = true;
  // Clears the mark set by OpenedTable, and does so only once; a table that has been destroyed is
  // never reached, because detached_ is already set.
  if (TGridTable* table = model_->Table()) table->SetWindowOpen(false);
}

}  // namespace torva::frontend
