// The grid table: rows and row groups, unit switching, nested tables, the changed state, change
// notices and the table registry.
#include "controls/grid_table.h"

#include <algorithm>
#include <stdexcept>

#include "controls/number_text.h"

namespace torva::frontend {
namespace {

constexpr const char* kNotPositive = "Value must be greater than 0";

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Registry

TTableRegistry::~TTableRegistry() {
  for (TGridTable* table : tables_) table->registry_ = nullptr;
}

TTableRegistry& TTableRegistry::Process() {
  static TTableRegistry registry;
  return registry;
}

TGridTable* TTableRegistry::Find(int identifier) const {
  for (TGridTable* table : tables_) {
    if (table->identifier_ == identifier) return table;
  }
  return nullptr;
}

int TTableRegistry::Register(TGridTable& table) {
  while (Find(counter_) != nullptr) ++counter_;
  tables_.push_back(&table);
  return counter_++;
}

void TTableRegistry::Unregister(const TGridTable& table) {
  std::erase(tables_, &table);
}

// ---------------------------------------------------------------------------------------------------
// The table

TGridTable::TGridTable(TTableRegistry& registry) : registry_(&registry), rowCount_(minRows_) {
  identifier_ = registry.Register(*this);
}

TGridTable::~TGridTable() {
  try {
    Notify({TTableChange::Destroyed});
  } catch (...) {
    // A listener's failure cannot stop the table from going.
  }
  columns_.clear();  // nested tables go first, while their parent is still whole
  if (registry_ != nullptr) registry_->Unregister(*this);
}

std::unique_ptr<TGridTable> TGridTable::CreateFromTemplate(const TGridTable& source, int rowNumber) {
  return Build(source, nullptr, rowNumber, kEnglishUnits);
}

std::unique_ptr<TGridTable> TGridTable::NewLike(const TGridTable& source, TGridTable* parent, int rowNumber) {
  TTableRegistry* registry = parent != nullptr ? parent->registry_ : source.registry_;
  auto table = std::make_unique<TGridTable>(registry != nullptr ? *registry : TTableRegistry::Process());
  table->caption_ = source.caption_;
  table->comments_ = source.comments_;
  table->topLeft_ = source.topLeft_;
  table->helpPicture_ = source.helpPicture_;
  table->minRows_ = source.minRows_;
  table->maxRows_ = source.maxRows_;
  table->rowGroup_ = source.rowGroup_;
  table->rowNumber_ = rowNumber;
  table->parent_ = parent;
  table->rowCount_ = 0;
  return table;
}

void TGridTable::AdoptColumn(std::unique_ptr<TColumn> column) {
  column->table_ = this;
  column->index_ = ColumnCount();
  columns_.push_back(std::move(column));
}

std::unique_ptr<TGridTable> TGridTable::Build(const TGridTable& source, TGridTable* parent, int rowNumber,
                                              int units) {
  auto table = NewLike(source, parent, rowNumber);
  table->units_ = units;
  for (const auto& column : source.columns_) table->AdoptColumn(column->CloneDefinition());
  table->InsertRowsAt(0, table->minRows_);
  table->changed_ = false;
  return table;
}

std::unique_ptr<TGridTable> TGridTable::DeepCopy(const TGridTable& source, TGridTable* parent,
                                                 int rowNumber) {
  auto table = NewLike(source, parent, rowNumber);
  table->hardwired_ = source.hardwired_;
  table->units_ = source.units_;
  table->rowCount_ = source.rowCount_;
  for (const auto& column : source.columns_) table->AdoptColumn(column->CloneWithCells(*table));
  // A nested table keeps to its parent's unit system.
  if (parent != nullptr && table->units_ != parent->units_) table->SetUnits(parent->units_);
  table->changed_ = source.changed_;
  return table;
}

void TGridTable::SetIdentifier(int value) {
  if (value < 0 || value == identifier_) return;
  if (registry_ != nullptr) {
    if (TGridTable* holder = registry_->Find(value)) holder->identifier_ = identifier_;
  }
  identifier_ = value;
}

void TGridTable::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Notify({TTableChange::Layout});
}

void TGridTable::SetComments(std::string comments) {
  comments_ = std::move(comments);
  Notify({TTableChange::Layout});
}

void TGridTable::SetTopLeft(std::string text) {
  topLeft_ = std::move(text);
  Notify({TTableChange::Layout});
}

void TGridTable::SetHelpPicture(std::string picture) {
  helpPicture_ = std::move(picture);
  Notify({TTableChange::Layout});
}

std::string TGridTable::WindowCaption() const {
  std::vector<int> numbers;
  for (const TGridTable* level = this; level != nullptr; level = level->parent_) {
    if (level->rowNumber_ > 0) numbers.push_back(level->rowNumber_);
  }
  std::string caption = caption_;
  for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
    caption += ' ' + formatInteger(*number);
  }
  return caption;
}

void TGridTable::SetRowNumber(int rowNumber) {
  rowNumber_ = rowNumber;
  Notify({TTableChange::Layout});
}

void TGridTable::SetMinRows(int rows) {
  if (rows <= 0) throw EGridError(kNotPositive);
  minRows_ = rows;
  Notify({TTableChange::Layout});
}

void TGridTable::SetMaxRows(int rows) {
  maxRows_ = rows;
  Notify({TTableChange::Layout});
}

void TGridTable::SetRowGroup(int rows) {
  if (rows <= 0) throw EGridError(kNotPositive);
  rowGroup_ = rows;
  Notify({TTableChange::Layout});
}

TColumn& TGridTable::Column(int index) {
  if (index < 0 || index >= ColumnCount()) {
    throw std::out_of_range("Column " + formatInteger(index) + " outside 0 to " + formatInteger(ColumnCount() - 1));
  }
  return *columns_[index];
}

const TColumn& TGridTable::Column(int index) const {
  return const_cast<TGridTable&>(*this).Column(index);
}

void TGridTable::AppendColumn(std::unique_ptr<TColumn> column) {
  if (column == nullptr) throw std::invalid_argument("No column to add");
  if (column->table_ != nullptr) throw std::invalid_argument("The column belongs to a table already");
  column->table_ = this;
  column->index_ = ColumnCount();
  try {
    column->InsertCells(0, rowCount_);
    columns_.push_back(std::move(column));
  } catch (...) {
    if (column != nullptr) column->table_ = nullptr;
    throw;
  }
  Notify({TTableChange::Layout});
}

void TGridTable::ClearColumns() {
  columns_.clear();
  Notify({TTableChange::Layout});
}

int TGridTable::HeaderRowCount() const {
  std::size_t rows = 0;
  for (const auto& column : columns_) rows = std::max(rows, column->headers_.size());
  return static_cast<int>(rows);
}

bool TGridTable::HasVisibleColumns() const { return VisibleColumnCount() > 0; }

int TGridTable::VisibleColumnCount() const {
  return static_cast<int>(
      std::count_if(columns_.begin(), columns_.end(), [](const auto& column) { return column->visible_; }));
}

TData TGridTable::Cell(int column, int row) {
  TColumn& cells = Column(column);
  cells.CheckRow(row);
  return TData(cells, row);
}

void TGridTable::SetRowCount(int rows) {
  rows = std::max(rows, 0);
  if (rows < rowCount_) {
    EraseRowsAt(rows, rowCount_ - rows);
  } else if (rows > rowCount_) {
    InsertRowsAt(rowCount_, rows - rowCount_);
  }
}

void TGridTable::AddRows() { InsertRowsAt(rowCount_, rowGroup_); }

void TGridTable::InsertRows(int row) {
  if (row < 0 || row > rowCount_) {
    throw std::out_of_range("Row " + formatInteger(row) + " outside 0 to " + formatInteger(rowCount_));
  }
  InsertRowsAt(row / rowGroup_ * rowGroup_, rowGroup_);
}

void TGridTable::DeleteRows(int row) {
  if (row < 0 || row >= rowCount_) {
    throw std::out_of_range("Row " + formatInteger(row) + " outside 0 to " + formatInteger(rowCount_ - 1));
  }
  const int start = row / rowGroup_ * rowGroup_;
  EraseRowsAt(start, std::min(rowGroup_, rowCount_ - start));
}

void TGridTable::EnsureMinRows() {
  if (rowCount_ < minRows_) SetRowCount(minRows_);
}

void TGridTable::CopyRow(int source, int target) {
  for (const auto& column : columns_) {
    column->CheckRow(source);
    column->CheckRow(target);
  }
  if (source == target) return;
  for (const auto& column : columns_) column->AssignCell(target, *column, source);
}

bool TGridTable::CanAddRows() const { return maxRows_ <= 0 || rowCount_ < maxRows_; }

void TGridTable::InsertRowsAt(int at, int count) {
  if (count <= 0) return;
  CheckTopDepthPairs();
  std::size_t done = 0;
  try {
    // In column order: a nested-table column reads the first column's choice of its new rows.
    for (; done < columns_.size(); ++done) columns_[done]->InsertCells(at, count);
  } catch (...) {
    for (std::size_t i = 0; i < done; ++i) columns_[i]->EraseCells(at, count);
    throw;
  }
  rowCount_ += count;
  // New rows of a top/bottom depth pair sit at the joint where they were put, with no thickness.
  for (const auto& column : columns_) {
    if (column->Kind() != TColumnKind::Float) continue;
    auto& top = static_cast<TFloatColumn&>(*column);
    TFloatColumn* bottom = top.BottomPartner();
    if (bottom == nullptr) continue;
    const long double joint = at > 0                  ? bottom->cells_[at - 1]
                              : at + count < rowCount_ ? top.cells_[at + count]
                                                       : top.default_;
    for (int r = at; r < at + count; ++r) top.cells_[r] = bottom->cells_[r] = joint;
  }
  changed_ = true;
  Notify({TTableChange::Rows});
}

void TGridTable::EraseRowsAt(int at, int count) {
  if (count <= 0) return;
  for (const auto& column : columns_) column->EraseCells(at, count);
  rowCount_ -= count;
  // The row below the gap now starts where the row above it ends.
  for (const auto& column : columns_) {
    if (column->Kind() != TColumnKind::Float) continue;
    auto& top = static_cast<TFloatColumn&>(*column);
    TFloatColumn* bottom = top.BottomPartner();
    if (bottom != nullptr && at > 0 && at < rowCount_) top.cells_[at] = bottom->cells_[at - 1];
  }
  changed_ = true;
  Notify({TTableChange::Rows});
}

void TGridTable::CheckTopDepthPairs() const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const TColumn& column = *columns_[i];
    if (column.Kind() != TColumnKind::Float || !static_cast<const TFloatColumn&>(column).topDepth_) continue;
    if (i + 1 >= columns_.size() || columns_[i + 1]->Kind() != TColumnKind::Float) {
      throw EGridError("If column if a topdepth then the next column must be a float column");
    }
  }
}

void TGridTable::SetUnits(int units) {
  units = ClampUnitSystem(units);
  if (units == units_) return;
  for (const auto& column : columns_) column->ConvertUnits(units_, units);
  units_ = units;
  changed_ = true;
  Notify({TTableChange::Units});
}

bool TGridTable::IsChanged() const {
  if (changed_) return true;
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const auto& column) { return column->CellsChanged(); });
}

void TGridTable::ResetChanged() {
  changed_ = false;
  for (const auto& column : columns_) column->ResetCellsChanged();
}

int TGridTable::Subscribe(TTableListener listener) {
  const int key = nextListenerKey_++;
  listeners_.push_back({key, std::move(listener)});
  return key;
}

void TGridTable::Unsubscribe(int key) {
  for (TListenerEntry& entry : listeners_) {
    if (entry.key == key) entry.listener = nullptr;
  }
  if (notifying_ == 0) std::erase_if(listeners_, [](const TListenerEntry& entry) { return !entry.listener; });
}

void TGridTable::Notify(const TTableNotice& notice) {
  if (listeners_.empty()) return;
  struct TDepth {
    TGridTable& table;
    explicit TDepth(TGridTable& t) : table(t) { ++table.notifying_; }
    ~TDepth() {
      if (--table.notifying_ == 0) {
        std::erase_if(table.listeners_, [](const TListenerEntry& entry) { return !entry.listener; });
      }
    }
  } depth(*this);
  // By index: a listener may subscribe or unsubscribe while it is told.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    if (!listeners_[i].listener) continue;
    const TTableListener listener = listeners_[i].listener;
    listener(*this, notice);
  }
}

void TGridTable::CellChanged(int column, int row) {
  changed_ = true;
  Notify({TTableChange::Cell, column, row});
}

int TGridTable::NestingDepth() const {
  int depth = 0;
  for (const TGridTable* level = parent_; level != nullptr; level = level->parent_) ++depth;
  return depth;
}


}  // namespace torva::frontend
