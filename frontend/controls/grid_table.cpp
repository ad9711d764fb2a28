// The grid table: typed columns, row groups, unit switching, nested tables and the table registry.
#include "controls/grid_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>

#include "controls/number_text.h"

namespace torva::frontend {
namespace {

// Nesting deeper than this can only come from templates that contain one another; refusing it stops a
// row from building nested tables without end.
constexpr int kMaxNesting = 16;

constexpr const char* kWrongType = "Data of wrong type";
constexpr const char* kNotPositive = "Value must be greater than 0";
constexpr const char* kFloatMarker = "FLOATCOLUMN2";
constexpr const char* kTableMarker = "FLEXCOLUMN2";

std::string IntText(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Nearest whole number, an exact half to the even neighbour (independent of the rounding mode).
long double RoundHalfEven(long double value) {
  const long double below = std::floor(value);
  const long double fraction = value - below;
  if (fraction < 0.5L) return below;
  if (fraction > 0.5L) return below + 1;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

// English units per S.I. unit of one side of a pattern (numerator or denominator).
long double SideRatio(std::string_view side) {
  long double ratio = 1;
  std::size_t i = 0;
  while (i < side.size()) {
    const char letter = side[i];
    if (letter != 'F' && letter != 'L') {
      ++i;
      continue;
    }
    std::string token{letter, '0'};
    std::size_t next = i + 1;
    if (next < side.size() && side[next] >= '0' && side[next] <= '9') token[1] = side[next++];
    int exponent = 1;
    if (next + 1 < side.size() && side[next] == '^' && side[next + 1] >= '0' && side[next + 1] <= '9') {
      exponent = side[next + 1] - '0';
      next += 2;
    }
    for (const TUnitToken& known : UnitTokens()) {
      if (known.Token == token) {
        for (int k = 0; k < exponent; ++k) ratio *= known.Factor;
        break;
      }
    }
    i = next;
  }
  return ratio;
}

int ClampUnits(int units) { return std::clamp(units, kEnglishUnits, kGenericUnits); }

// Walks a stored definition list, checking the type of every value it takes.
class TValueReader {
 public:
  explicit TValueReader(const TValueList& list) : list_(list) {}

  bool AtEnd() const { return pos_ >= list_.size(); }
  const TStoredValue* Peek() const { return AtEnd() ? nullptr : &list_[pos_]; }

  template <class T>
  const T& Take(const char* what) {
    const T* value = AtEnd() ? nullptr : std::get_if<T>(&list_[pos_]);
    if (value == nullptr) throw EGridError(std::string(what) + " expected");
    ++pos_;
    return *value;
  }

  int TakeInt(const char* what) {
    const long long value = Take<long long>(what);
    if (value < INT_MIN || value > INT_MAX) throw EGridError(std::string(what) + " out of range");
    return static_cast<int>(value);
  }

  // An extended value, also accepted when stored as an integer.
  long double TakeFloat(const char* what) {
    if (const TStoredValue* next = Peek()) {
      if (const auto* whole = std::get_if<long long>(next)) {
        ++pos_;
        return static_cast<long double>(*whole);
      }
    }
    return Take<long double>(what);
  }

 private:
  const TValueList& list_;
  std::size_t pos_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Unit patterns

const std::vector<TUnitToken>& UnitTokens() {
  static const std::vector<TUnitToken> tokens = {
      {"F0", "lbs", "kN", "F", 224.8089237L},
      {"F1", "kips", "kN", "F", 0.2248089237L},
      {"F2", "tons", "kN", "F", 0.1124044745L},
      {"L0", "in", "m", "L", 39.37007874L},
      {"L1", "in", "mm", "L", 0.03937007874L},
      {"L2", "ft", "m", "L", 3.280839895L},
      {"F4", "lb-sec2/in", "Mg", "M", 5.7101483L},
      {"F5", "sec", "sec", "T", 1.0L},
      {"L3", "rad", "rad", "L", 1.0L},
      {"F6", "slug", "Mg", "F", 68.364249L},
  };
  return tokens;
}

long double UnitRatio(std::string_view pattern) {
  const std::size_t slash = pattern.find('/');
  if (slash == std::string_view::npos) return SideRatio(pattern);
  return SideRatio(pattern.substr(0, slash)) / SideRatio(pattern.substr(slash + 1));
}

long double UnitFactor(std::string_view pattern, int from, int to) {
  if (from == kEnglishUnits && to == kSIUnits) return 1 / UnitRatio(pattern);
  if (from == kSIUnits && to == kEnglishUnits) return UnitRatio(pattern);
  return 1;
}

std::string UnitNames(std::string_view pattern, int units) {
  units = ClampUnits(units);
  // Longer tokens before the bare letters, so "F2" is not read as "F" and a stray "2". Each pass goes on
  // after the text it inserted, so a name is never replaced again within its own pass.
  static constexpr std::string_view kOrder[] = {"F2", "F1", "F4", "F5", "F6", "F0", "F",
                                                "L3", "L2", "L1", "L0", "L"};
  std::string text(pattern);
  for (std::string_view token : kOrder) {
    const std::string_view lookup = token.size() == 1 ? (token == "F" ? "F0" : "L0") : token;
    std::string_view name;
    for (const TUnitToken& known : UnitTokens()) {
      if (known.Token == lookup) {
        name = units == kEnglishUnits ? known.English : units == kSIUnits ? known.SI : known.Generic;
      }
    }
    std::size_t at = 0;
    while ((at = text.find(token, at)) != std::string::npos) {
      text.replace(at, token.size(), name);
      at += name.size();
    }
  }
  return text;
}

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
// Cell accessor

int TData::GetInteger() const { return column_->GetInteger(row_); }
void TData::SetInteger(int value) { column_->SetInteger(row_, value); }
long double TData::GetFloat() const { return column_->GetFloat(row_); }
void TData::SetFloat(long double value) { column_->SetFloat(row_, value); }
std::string TData::GetText() const { return column_->GetText(row_); }
void TData::SetText(std::string_view text) { column_->SetText(row_, text); }
TGridTable* TData::GetTable() const { return column_->GetTable(row_); }
std::any* TData::GetObject() const { return column_->GetObject(row_); }
void TData::Assign(const TData& source) { column_->AssignCell(row_, *source.column_, source.row_); }

// ---------------------------------------------------------------------------------------------------
// Column base

TColumn::TColumn(TColumnKind kind, std::vector<std::string> headers)
    : kind_(kind), headers_(std::move(headers)) {}

void TColumn::SetHeaders(std::vector<std::string> headers) {
  headers_ = std::move(headers);
  if (table_ != nullptr) table_->Notify({TTableChange::Layout});
}

std::string TColumn::HeaderLine(int line) const {
  if (line < 0 || line >= static_cast<int>(headers_.size())) return {};
  return headers_[line];
}

void TColumn::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (table_ != nullptr) table_->Notify({TTableChange::Layout});
}

bool TColumn::IsTextEditable() const {
  return kind_ == TColumnKind::Int || kind_ == TColumnKind::Float || kind_ == TColumnKind::String;
}

int TColumn::GetInteger(int row) const {
  CheckRow(row);
  WrongType();
}
void TColumn::SetInteger(int row, int) {
  CheckRow(row);
  WrongType();
}
long double TColumn::GetFloat(int row) const {
  CheckRow(row);
  WrongType();
}
void TColumn::SetFloat(int row, long double) {
  CheckRow(row);
  WrongType();
}
void TColumn::SetText(int row, std::string_view) {
  CheckRow(row);
  WrongType();
}
TGridTable* TColumn::GetTable(int row) const {
  CheckRow(row);
  WrongType();
}
std::any* TColumn::GetObject(int row) const {
  CheckRow(row);
  WrongType();
}

void TColumn::CheckRow(int row) const {
  if (row < 0 || row >= CellCount()) {
    throw std::out_of_range("Row " + IntText(row) + " outside 0 to " + IntText(CellCount() - 1));
  }
}

void TColumn::WrongType() { throw EGridError(kWrongType); }

std::pair<int, int> TColumn::SettingRange(int row) const {
  if (!grouped_ || table_ == nullptr) return {row, row + 1};
  const int group = table_->rowGroup_;
  const int start = row / group * group;
  return {start, std::min(start + group, CellCount())};
}

void TColumn::CellChanged(int row) const {
  if (table_ != nullptr) table_->CellChanged(index_, row);
}

int TColumn::TableUnits() const { return table_ != nullptr ? table_->units_ : kEnglishUnits; }

void TColumn::CopyBaseTo(TColumn& target) const {
  target.headers_ = headers_;
  target.visible_ = visible_;
  target.grouped_ = grouped_;
}

// ---------------------------------------------------------------------------------------------------
// Enumeration column

TEnumColumn::TEnumColumn(std::vector<std::string> headers, std::vector<std::string> valueNames)
    : TValueColumn<int>(TColumnKind::Enum, std::move(headers)), names_(std::move(valueNames)) {}

int TEnumColumn::GetInteger(int row) const {
  CheckRow(row);
  return cells_[row];
}

void TEnumColumn::SetInteger(int row, int value) {
  CheckRow(row);
  const auto [first, last] = SettingRange(row);
  for (int r = first; r < last; ++r) {
    if (cells_[r] == value) {
      CellChanged(r);
      continue;
    }
    // A new choice in the first column gives the row fresh nested tables from the new choice's
    // templates; they are all built before anything changes, so a failure leaves the row as it was.
    std::vector<std::pair<TTableColumn*, TTableColumn::TCell>> fresh;
    if (index_ == 0 && table_ != nullptr) {
      for (auto& column : table_->columns_) {
        if (column->Kind() == TColumnKind::Table) {
          auto& nested = static_cast<TTableColumn&>(*column);
          fresh.emplace_back(&nested, nested.MakeCell(r, value));
        }
      }
    }
    cells_[r] = value;
    CellChanged(r);
    for (auto& [nested, cell] : fresh) {
      std::swap(nested->cells_[r], cell);
      nested->CellChanged(r);
    }
    // The old nested tables go here, after the row holds its new ones.
  }
}

std::string TEnumColumn::GetText(int row) const { return IntText(GetInteger(row)); }

void TEnumColumn::SetText(int row, std::string_view text) {
  CheckRow(row);
  const long double value = EvaluateExpression(std::string(text));
  if (!(value == std::trunc(value)) || value < INT_MIN || value > INT_MAX) {
    throw EAssignError("Value must be an integer.");
  }
  SetInteger(row, static_cast<int>(value));
}

void TEnumColumn::AssignCell(int row, const TColumn& source, int sourceRow) {
  if (source.Kind() != TColumnKind::Enum) WrongType();
  SetInteger(row, source.GetInteger(sourceRow));
}

std::unique_ptr<TColumn> TEnumColumn::CloneDefinition() const {
  auto copy = std::make_unique<TEnumColumn>(headers_, names_);
  CopyBaseTo(*copy);
  return copy;
}

void TEnumColumn::WriteOptions(TValueList& list) const { list.emplace_back(names_); }

// ---------------------------------------------------------------------------------------------------
// Integer column

TIntColumn::TIntColumn(std::vector<std::string> headers, int defaultValue, int minimum, int maximum)
    : TValueColumn<int>(TColumnKind::Int, std::move(headers)),
      default_(defaultValue),
      minimum_(minimum),
      maximum_(maximum) {}

void TIntColumn::SetBounds(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

int TIntColumn::GetInteger(int row) const {
  CheckRow(row);
  return cells_[row];
}

void TIntColumn::SetInteger(int row, int value) {
  CheckRow(row);
  const auto [first, last] = SettingRange(row);
  for (int r = first; r < last; ++r) {
    cells_[r] = value;
    CellChanged(r);
  }
}

std::string TIntColumn::GetText(int row) const { return IntText(GetInteger(row)); }

void TIntColumn::SetText(int row, std::string_view text) {
  CheckRow(row);
  const long double value = EvaluateExpression(std::string(text));
  const bool strict = table_ != nullptr && table_->IsWindowOpen();
  if (strict && std::fabs(value - std::trunc(value)) > 1E-10L) {
    throw EAssignError("Entry must be an integer.");
  }
  // With the window closed only the 32-bit range is checked: a value beyond it cannot be stored.
  const long double low = strict ? minimum_ : INT_MIN;
  const long double high = strict ? maximum_ : INT_MAX;
  const long double rounded = RoundHalfEven(value);
  if (!(rounded >= low && rounded <= high)) {
    throw EAssignError("Entry must be between " + IntText(static_cast<long long>(low)) + " and " +
                       IntText(static_cast<long long>(high)) + ".");
  }
  SetInteger(row, static_cast<int>(rounded));
}

void TIntColumn::AssignCell(int row, const TColumn& source, int sourceRow) {
  if (source.Kind() != TColumnKind::Int) WrongType();
  SetInteger(row, source.GetInteger(sourceRow));
}

std::unique_ptr<TColumn> TIntColumn::CloneDefinition() const {
  auto copy = std::make_unique<TIntColumn>(headers_, default_, minimum_, maximum_);
  CopyBaseTo(*copy);
  return copy;
}

void TIntColumn::WriteOptions(TValueList& list) const {
  list.emplace_back(static_cast<long long>(default_));
  list.emplace_back(static_cast<long long>(minimum_));
  list.emplace_back(static_cast<long long>(maximum_));
}

// ---------------------------------------------------------------------------------------------------
// Real column

TFloatColumn::TFloatColumn(std::vector<std::string> headers, std::string unitPattern,
                           long double defaultValue, bool topDepth)
    : TValueColumn<long double>(TColumnKind::Float, std::move(headers)),
      default_(defaultValue),
      pattern_(std::move(unitPattern)),
      topDepth_(topDepth) {}

void TFloatColumn::SetUnitPattern(std::string pattern) {
  pattern_ = std::move(pattern);
  if (table_ != nullptr) table_->Notify({TTableChange::Layout});
}

std::string TFloatColumn::UnitLabel() const {
  return pattern_.empty() ? std::string() : UnitNames(pattern_, TableUnits());
}

std::string TFloatColumn::HeaderLine(int line) const {
  std::string text = TColumn::HeaderLine(line);
  if (!pattern_.empty() && line == static_cast<int>(headers_.size()) - 1) {
    text += " (" + UnitLabel() + ")  ";
  }
  return text;
}

long double TFloatColumn::GetFloat(int row) const {
  CheckRow(row);
  return cells_[row];
}

void TFloatColumn::SetFloat(int row, long double value) {
  CheckRow(row);
  TFloatColumn* bottom = BottomPartner();
  TFloatColumn* top = TopPartner();
  const auto [first, last] = SettingRange(row);
  for (int r = first; r < last; ++r) {
    cells_[r] = value;
    CellChanged(r);
    // The top of row r is the bottom of row r - 1, and the bottom of row r the top of row r + 1.
    if (bottom != nullptr && r > 0) {
      bottom->cells_[r - 1] = value;
      bottom->CellChanged(r - 1);
    }
    if (top != nullptr && r + 1 < CellCount()) {
      top->cells_[r + 1] = value;
      top->CellChanged(r + 1);
    }
  }
}

std::string TFloatColumn::GetText(int row) const { return formatG8(GetFloat(row)); }

void TFloatColumn::SetText(int row, std::string_view text) {
  CheckRow(row);
  SetFloat(row, EvaluateExpression(std::string(text)));
}

void TFloatColumn::AssignCell(int row, const TColumn& source, int sourceRow) {
  if (source.Kind() != TColumnKind::Float) WrongType();
  // A value from a table in another unit system is brought into this table's system.
  const int sourceUnits = source.Table() != nullptr ? source.Table()->Units() : kEnglishUnits;
  SetFloat(row, source.GetFloat(sourceRow) * UnitFactor(pattern_, sourceUnits, TableUnits()));
}

std::unique_ptr<TColumn> TFloatColumn::CloneDefinition() const {
  auto copy = std::make_unique<TFloatColumn>(headers_, pattern_, default_, topDepth_);
  CopyBaseTo(*copy);
  return copy;
}

void TFloatColumn::ConvertUnits(int from, int to) {
  const long double factor = UnitFactor(pattern_, from, to);
  if (factor == 1) return;
  for (long double& value : cells_) value *= factor;
}

void TFloatColumn::WriteOptions(TValueList& list) const {
  list.emplace_back(topDepth_);
  list.emplace_back(std::string(kFloatMarker));
  list.emplace_back(pattern_);
  list.emplace_back(default_);
}

TFloatColumn* TFloatColumn::BottomPartner() const {
  if (!topDepth_ || table_ == nullptr || index_ + 1 >= table_->ColumnCount()) return nullptr;
  TColumn& next = *table_->columns_[index_ + 1];
  return next.Kind() == TColumnKind::Float ? static_cast<TFloatColumn*>(&next) : nullptr;
}

TFloatColumn* TFloatColumn::TopPartner() const {
  if (table_ == nullptr || index_ <= 0) return nullptr;
  TColumn& previous = *table_->columns_[index_ - 1];
  if (previous.Kind() != TColumnKind::Float) return nullptr;
  auto& top = static_cast<TFloatColumn&>(previous);
  return top.topDepth_ ? &top : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Nested-table column

TTableColumn::TTableColumn(std::vector<std::string> headers, std::vector<int> templates)
    : TColumn(TColumnKind::Table, std::move(headers)), templates_(std::move(templates)) {}

TTableColumn::~TTableColumn() = default;

int TTableColumn::TemplateFor(int enumValue) const {
  const bool byChoice = table_ != nullptr && index_ != 0 && table_->ColumnCount() > 0 &&
                        table_->columns_[0]->Kind() == TColumnKind::Enum;
  if (!byChoice) return templates_.empty() ? -1 : templates_[0];
  if (enumValue < 1 || enumValue > static_cast<int>(templates_.size())) return -1;
  return templates_[enumValue - 1];
}

std::string TTableColumn::ButtonCaption(int row) const {
  CheckRow(row);
  std::string caption = IntText(row + 1) + ": ";
  const TCell& cell = cells_[row];
  if (cell.table != nullptr) return caption + cell.table->Caption();
  if (cell.object.has_value() && table_ != nullptr && table_->Events.OnGetButtonCaption) {
    table_->Events.OnGetButtonCaption(*table_, index_, row, const_cast<std::any&>(cell.object), caption);
  }
  return caption;
}

std::string TTableColumn::GetText(int row) const {
  CheckRow(row);
  return {};
}

TGridTable* TTableColumn::GetTable(int row) const {
  CheckRow(row);
  return cells_[row].table.get();
}

std::any* TTableColumn::GetObject(int row) const {
  CheckRow(row);
  const TCell& cell = cells_[row];
  return cell.object.has_value() ? const_cast<std::any*>(&cell.object) : nullptr;
}

void TTableColumn::AssignCell(int row, const TColumn& source, int sourceRow) {
  if (source.Kind() != TColumnKind::Table) WrongType();
  CheckRow(row);
  const auto& from = static_cast<const TTableColumn&>(source);
  from.CheckRow(sourceRow);
  if (&from == this && row == sourceRow) return;
  const auto [first, last] = SettingRange(row);
  for (int r = first; r < last; ++r) {
    if (&from == this && r == sourceRow) continue;
    TCell copy;
    const TCell& original = from.cells_[sourceRow];
    if (original.table != nullptr) copy.table = TGridTable::DeepCopy(*original.table, table_, r + 1);
    copy.object = original.object;
    std::swap(cells_[r], copy);
    CellChanged(r);
  }
}

TTableColumn::TCell TTableColumn::MakeCell(int row, int enumValue) const {
  TCell cell;
  const int id = TemplateFor(enumValue);
  TGridTable* source = nullptr;
  if (id >= 0 && table_ != nullptr && table_->registry_ != nullptr) source = table_->registry_->Find(id);
  if (source != nullptr) {
    for (const TGridTable* level = table_; level != nullptr; level = level->parent_) {
      if (level == source) throw EGridError("A nested table cannot be built from a table that holds it");
    }
    if (table_->NestingDepth() >= kMaxNesting) {
      throw EGridError("Nested tables are built from templates that hold one another");
    }
    cell.table = TGridTable::Build(*source, table_, row + 1, table_->units_);
  } else if (table_ != nullptr && table_->Events.OnInitRow) {
    table_->Events.OnInitRow(*table_, index_, row, enumValue, cell.object);
  }
  return cell;
}

int TTableColumn::EnumValueOf(int row) const {
  if (table_ == nullptr || index_ == 0 || table_->ColumnCount() == 0) return 0;
  const TColumn& first = *table_->columns_[0];
  return first.Kind() == TColumnKind::Enum ? first.GetInteger(row) : 0;
}

void TTableColumn::InsertCells(int at, int count) {
  std::vector<TCell> fresh;
  fresh.reserve(count);
  for (int i = 0; i < count; ++i) fresh.push_back(MakeCell(at + i, EnumValueOf(at + i)));
  cells_.insert(cells_.begin() + at, std::make_move_iterator(fresh.begin()),
                std::make_move_iterator(fresh.end()));
  Renumber(at + count);
}

void TTableColumn::EraseCells(int at, int count) {
  // The erased nested tables are freed after the column is whole again.
  std::vector<TCell> erased(std::make_move_iterator(cells_.begin() + at),
                            std::make_move_iterator(cells_.begin() + at + count));
  cells_.erase(cells_.begin() + at, cells_.begin() + at + count);
  Renumber(at);
}

void TTableColumn::Renumber(int from) {
  for (int r = from; r < CellCount(); ++r) {
    TCell& cell = cells_[r];
    if (cell.table != nullptr) {
      if (cell.table->RowNumber() != r + 1) cell.table->SetRowNumber(r + 1);
    } else if (cell.object.has_value() && table_ != nullptr && table_->Events.OnSetRow) {
      table_->Events.OnSetRow(*table_, index_, cell.object, r);
    }
  }
}

std::unique_ptr<TColumn> TTableColumn::CloneDefinition() const {
  auto copy = std::make_unique<TTableColumn>(headers_, templates_);
  CopyBaseTo(*copy);
  return copy;
}

std::unique_ptr<TColumn> TTableColumn::CloneWithCells(TGridTable& owner) const {
  auto copy = std::make_unique<TTableColumn>(headers_, templates_);
  CopyBaseTo(*copy);
  copy->cells_.reserve(cells_.size());
  for (std::size_t r = 0; r < cells_.size(); ++r) {
    TCell cell;
    if (cells_[r].table != nullptr) {
      cell.table = TGridTable::DeepCopy(*cells_[r].table, &owner, static_cast<int>(r) + 1);
    }
    cell.object = cells_[r].object;
    copy->cells_.push_back(std::move(cell));
  }
  return copy;
}

void TTableColumn::ConvertUnits(int, int to) {
  for (int r = 0; r < CellCount(); ++r) {
    TCell& cell = cells_[r];
    if (cell.table != nullptr) {
      cell.table->SetUnits(to);
    } else if (cell.object.has_value() && table_ != nullptr && table_->Events.OnSetUnits) {
      table_->Events.OnSetUnits(*table_, index_, r, cell.object, to);
    }
  }
}

bool TTableColumn::CellsChanged() const {
  for (int r = 0; r < CellCount(); ++r) {
    const TCell& cell = cells_[r];
    if (cell.table != nullptr) {
      if (cell.table->IsChanged()) return true;
    } else if (cell.object.has_value() && table_ != nullptr && table_->Events.OnGetChanged) {
      bool changed = false;
      table_->Events.OnGetChanged(*table_, index_, r, const_cast<std::any&>(cell.object), changed);
      if (changed) return true;
    }
  }
  return false;
}

void TTableColumn::ResetCellsChanged() {
  for (int r = 0; r < CellCount(); ++r) {
    TCell& cell = cells_[r];
    if (cell.table != nullptr) {
      cell.table->ResetChanged();
    } else if (cell.object.has_value() && table_ != nullptr && table_->Events.OnResetChanged) {
      table_->Events.OnResetChanged(*table_, index_, r, cell.object);
    }
  }
}

void TTableColumn::WriteOptions(TValueList& list) const {
  list.emplace_back(std::string(kTableMarker));
  list.emplace_back(std::vector<long long>(templates_.begin(), templates_.end()));
}

// ---------------------------------------------------------------------------------------------------
// Text column

TStringColumn::TStringColumn(std::vector<std::string> headers, std::string defaultText,
                             long double widthInches)
    : TValueColumn<std::string>(TColumnKind::String, std::move(headers)),
      default_(std::move(defaultText)),
      width_(widthInches) {}

std::string TStringColumn::GetText(int row) const {
  CheckRow(row);
  return cells_[row];
}

void TStringColumn::SetText(int row, std::string_view text) {
  CheckRow(row);
  const auto [first, last] = SettingRange(row);
  for (int r = first; r < last; ++r) {
    cells_[r] = std::string(text);
    CellChanged(r);
  }
}

void TStringColumn::AssignCell(int row, const TColumn& source, int sourceRow) {
  if (source.Kind() != TColumnKind::String) WrongType();
  SetText(row, source.GetText(sourceRow));
}

std::unique_ptr<TColumn> TStringColumn::CloneDefinition() const {
  auto copy = std::make_unique<TStringColumn>(headers_, default_, width_);
  CopyBaseTo(*copy);
  return copy;
}

void TStringColumn::WriteOptions(TValueList& list) const {
  list.emplace_back(default_);
  list.emplace_back(width_);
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

std::unique_ptr<TGridTable> TGridTable::Build(const TGridTable& source, TGridTable* parent, int rowNumber,
                                              int units) {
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
  table->units_ = units;
  table->rowCount_ = 0;
  for (const auto& column : source.columns_) {
    auto copy = column->CloneDefinition();
    copy->table_ = table.get();
    copy->index_ = static_cast<int>(table->columns_.size());
    table->columns_.push_back(std::move(copy));
  }
  table->InsertRowsAt(0, table->minRows_);
  table->changed_ = false;
  return table;
}

std::unique_ptr<TGridTable> TGridTable::DeepCopy(const TGridTable& source, TGridTable* parent,
                                                 int rowNumber) {
  TTableRegistry* registry = parent != nullptr ? parent->registry_ : source.registry_;
  auto table = std::make_unique<TGridTable>(registry != nullptr ? *registry : TTableRegistry::Process());
  table->caption_ = source.caption_;
  table->comments_ = source.comments_;
  table->topLeft_ = source.topLeft_;
  table->helpPicture_ = source.helpPicture_;
  table->minRows_ = source.minRows_;
  table->maxRows_ = source.maxRows_;
  table->rowGroup_ = source.rowGroup_;
  table->hardwired_ = source.hardwired_;
  table->rowNumber_ = rowNumber;
  table->parent_ = parent;
  table->units_ = source.units_;
  table->rowCount_ = source.rowCount_;
  for (const auto& column : source.columns_) {
    auto copy = column->CloneWithCells(*table);
    copy->table_ = table.get();
    copy->index_ = static_cast<int>(table->columns_.size());
    table->columns_.push_back(std::move(copy));
  }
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
    caption += ' ' + IntText(*number);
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
    throw std::out_of_range("Column " + IntText(index) + " outside 0 to " + IntText(ColumnCount() - 1));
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
    throw std::out_of_range("Row " + IntText(row) + " outside 0 to " + IntText(rowCount_));
  }
  InsertRowsAt(row / rowGroup_ * rowGroup_, rowGroup_);
}

void TGridTable::DeleteRows(int row) {
  if (row < 0 || row >= rowCount_) {
    throw std::out_of_range("Row " + IntText(row) + " outside 0 to " + IntText(rowCount_ - 1));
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
  units = ClampUnits(units);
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

// ---------------------------------------------------------------------------------------------------
// Stored column definitions

TValueList TGridTable::WriteColumnDefinitions() const {
  TValueList list;
  list.emplace_back(static_cast<long long>(columns_.size()));
  for (const auto& column : columns_) {
    list.emplace_back(static_cast<long long>(column->Kind()));
    list.emplace_back(column->headers_);
    list.emplace_back(column->visible_);
    list.emplace_back(column->grouped_);
    column->WriteOptions(list);
  }
  return list;
}

void TGridTable::ReadColumnDefinitions(const TValueList& list) {
  TValueReader reader(list);
  const TStoredValue* first = reader.Peek();
  const long long* count = first != nullptr ? std::get_if<long long>(first) : nullptr;
  if (count == nullptr || *count < 0 || *count > INT_MAX) throw EGridError("Error reading column count");
  reader.Take<long long>("column count");

  std::vector<std::unique_ptr<TColumn>> fresh;
  for (int i = 0; i < static_cast<int>(*count); ++i) {
    const TStoredValue* kindValue = reader.Peek();
    const long long* kind = kindValue != nullptr ? std::get_if<long long>(kindValue) : nullptr;
    if (kind == nullptr || *kind < 0 || *kind > 4) throw EGridError("Error Column Class not defined");
    reader.Take<long long>("column kind");
    try {
      std::vector<std::string> headers = reader.Take<std::vector<std::string>>("header lines");
      const bool visible = reader.Take<bool>("visibility");
      const bool grouped = reader.Take<bool>("grouping");
      std::unique_ptr<TColumn> column;
      switch (static_cast<TColumnKind>(*kind)) {
        case TColumnKind::Enum:
          column = std::make_unique<TEnumColumn>(std::move(headers),
                                                 reader.Take<std::vector<std::string>>("value names"));
          break;
        case TColumnKind::Int: {
          const int defaultValue = reader.TakeInt("integer default");
          const int minimum = reader.TakeInt("integer minimum");
          const int maximum = reader.TakeInt("integer maximum");
          column = std::make_unique<TIntColumn>(std::move(headers), defaultValue, minimum, maximum);
          break;
        }
        case TColumnKind::Float: {
          const bool topDepth = reader.Take<bool>("top-depth flag");
          // Older definitions have the unit pattern where the marker stands, and no default.
          std::string pattern = reader.Take<std::string>("unit pattern");
          long double defaultValue = 0;
          if (pattern == kFloatMarker) {
            pattern = reader.Take<std::string>("unit pattern");
            defaultValue = reader.TakeFloat("real default");
          }
          column = std::make_unique<TFloatColumn>(std::move(headers), std::move(pattern), defaultValue,
                                                  topDepth);
          break;
        }
        case TColumnKind::Table: {
          std::vector<int> templates;
          const TStoredValue* next = reader.Peek();
          const auto* marker = next != nullptr ? std::get_if<std::string>(next) : nullptr;
          if (marker != nullptr && *marker == kTableMarker) {
            reader.Take<std::string>("marker");
            for (long long id : reader.Take<std::vector<long long>>("template identifiers")) {
              if (id < INT_MIN || id > INT_MAX) throw EGridError("template identifier out of range");
              templates.push_back(static_cast<int>(id));
            }
          } else {
            // Older definitions name one template: it serves every choice when the binding is
            // hardwired or there is no choice column; otherwise choice k takes the table whose
            // identifier is k.
            const int id = reader.TakeInt("template identifier");
            const bool byChoice = !fresh.empty() && fresh[0]->Kind() == TColumnKind::Enum;
            if (!byChoice) {
              templates = {id};
            } else {
              const int choices = static_cast<int>(static_cast<TEnumColumn&>(*fresh[0]).ValueNames().size());
              for (int k = 1; k <= choices; ++k) templates.push_back(hardwired_ ? id : k);
            }
          }
          column = std::make_unique<TTableColumn>(std::move(headers), std::move(templates));
          break;
        }
        case TColumnKind::String: {
          std::string defaultText = reader.Take<std::string>("default text");
          const long double width = reader.TakeFloat("display width");
          column = std::make_unique<TStringColumn>(std::move(headers), std::move(defaultText), width);
          break;
        }
      }
      column->visible_ = visible;
      column->grouped_ = grouped;
      fresh.push_back(std::move(column));
    } catch (const std::exception& fault) {
      throw EGridError("Error occured when creating column " + IntText(i) + ": " + fault.what());
    }
  }

  // The new columns take over the rows with default cells; on a failure the old columns come back.
  std::vector<std::unique_ptr<TColumn>> old = std::move(columns_);
  const int rows = rowCount_;
  columns_ = std::move(fresh);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    columns_[i]->table_ = this;
    columns_[i]->index_ = static_cast<int>(i);
  }
  rowCount_ = 0;
  try {
    InsertRowsAt(0, rows);
  } catch (...) {
    columns_ = std::move(old);
    rowCount_ = rows;
    throw;
  }
  Notify({TTableChange::Layout});
}

}  // namespace torva::frontend
