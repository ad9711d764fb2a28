// The grid table: a non-visual table of typed columns over a common number of rows. The front end keeps
// its tabular project data in such tables (the soil layers with one layer property table per layer, the
// property templates of sand, clay and silt, the extra t-z depths, the cross-section areas); the input
// dialogs and the project file reader and writer read and write the cells through `TData`, and the table
// window (a Qt view over this class) shows any table as a spreadsheet.
//
// What a table offers:
// - typed columns: enumeration (1-based choice), integer, extended real with a unit pattern, nested table
//   per row, text; each kind has its defaults, its text form and its rule for setting a cell from text
//   (numbers through the expression evaluator);
// - rows added, inserted and deleted in groups of `RowGroup` rows;
// - switching between English and S.I. units, which converts every stored real by its unit pattern and
//   carries on into the nested tables;
// - nested tables built from template tables that are named by identifier; a row whose choice in the
//   first (enumeration) column changes gets a fresh nested table from the template of the new choice;
// - a changed flag that looks into the nested tables, and change notices to listeners (the open window).
//
// Ownership: a table owns its columns and a table column owns its nested tables (std::unique_ptr), so
// replacing or deleting a nested table frees it. Every table is listed, by a non-owning pointer, in one
// registry (by default the process-wide one) that hands out identifiers; a table leaves its registry when
// it is destroyed, so looking a template up by identifier never finds a dead table. Tables are neither
// copyable nor movable (the registry, the nested tables' parent links and the listeners hold their
// address); copying a row copies its nested table deeply.
#pragma once

#include <any>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "controls/evaluator.h"

namespace torva::frontend {

class TGridTable;
class TColumn;

// Misuse of a table: a cell operation the column's kind does not support ("Data of wrong type"), a bad
// property value ("Value must be greater than 0"), a top-depth column without its bottom-depth partner,
// and faults in stored column definitions. Faults of a typed cell text are `EAssignError` instead (the
// evaluator's class), since the table window shows those to the user.
class EGridError : public ETorvaError {
 public:
  using ETorvaError::ETorvaError;
};

// ---------------------------------------------------------------------------------------------------
// Unit systems and unit patterns

inline constexpr int kEnglishUnits = 1;  // lbs, kips, ft, in
inline constexpr int kSIUnits = 2;       // kN, m, mm
inline constexpr int kGenericUnits = 3;  // dimension letters F, L, M, T

// One token of a unit pattern with its name in each unit system and its factor, the number of English
// units in one S.I. unit (224.8089237 lbs in a kN).
struct TUnitToken {
  std::string_view Token;  // "F0", "L2", ...
  std::string_view English;
  std::string_view SI;
  std::string_view Generic;
  long double Factor;
};

// The ten tokens: forces F0, F1, F2, F4, F5, F6 and lengths L0, L1, L2, L3 (F4 is a mass, F5 a time and
// L3 an angle, kept under the two letters of the patterns).
const std::vector<TUnitToken>& UnitTokens();

// English units per S.I. unit of a whole pattern such as "F/L2^2": the numerator's tokens over the
// denominator's, each token's factor raised to its exponent (a bare "F" or "L" is F0 or L0, a missing
// "^" is exponent 1). "F/L2^2" gives 224.8089237 / 3.280839895^2 = 20.885 (lbs/ft^2 per kN/m^2).
long double UnitRatio(std::string_view pattern);

// Factor by which a value in system `from` is multiplied to express it in system `to`: 1 / ratio from
// English to S.I., the ratio from S.I. to English, and 1 for every other pair (generic, or no change).
long double UnitFactor(std::string_view pattern, int from, int to);

// The pattern with each token replaced by its name in `units` ("F/L2^2" reads "lbs/ft^2" in English,
// "kN/m^2" in S.I., "F/L^2" generic). Systems outside 1 to 3 are taken as the nearest of them.
std::string UnitNames(std::string_view pattern, int units);

// ---------------------------------------------------------------------------------------------------
// Registry of tables

// Lists every live table and hands out identifiers: a new table takes the next value of a counter that
// starts at 0, skipping values that a table already holds (a table may have taken a higher identifier
// by assignment). Templates are looked up here by identifier. The registry does not own the tables; it
// must outlive the tables registered in it (the process-wide one lives until exit). Window thread only.
class TTableRegistry {
 public:
  TTableRegistry() = default;
  TTableRegistry(const TTableRegistry&) = delete;
  TTableRegistry& operator=(const TTableRegistry&) = delete;
  ~TTableRegistry();

  // The registry that tables join unless they are given another (tests use their own).
  static TTableRegistry& Process();

  // The live table with this identifier, nullptr when there is none.
  TGridTable* Find(int identifier) const;
  int Count() const { return static_cast<int>(tables_.size()); }
  // The live tables in the order they were created.
  const std::vector<TGridTable*>& Tables() const { return tables_; }

 private:
  friend class TGridTable;
  int Register(TGridTable& table);
  void Unregister(const TGridTable& table);

  std::vector<TGridTable*> tables_;  // non-owning
  int counter_ = 0;
};

// ---------------------------------------------------------------------------------------------------
// Change notices, events and stored definitions

enum class TTableChange {
  Cell,       // one cell's value changed (Column, Row)
  Rows,       // rows were added, inserted, deleted or copied
  Units,      // the unit system changed: every real and every unit label
  Layout,     // columns, headers, visibility or table texts changed
  Destroyed,  // the table is being destroyed: drop every reference to it
};

struct TTableNotice {
  TTableChange Change;
  int Column = -1;
  int Row = -1;
};

using TTableListener = std::function<void(TGridTable& table, const TTableNotice& notice)>;

// Events for table columns whose cells hold a custom object (`std::any`) in place of a nested table:
// a row without a template gets its object from `OnInitRow`, and the other events stand in for the
// nested-table behaviour on such objects. `Sender` is the table, `ACol` the column index, `ARow` the row.
// The program's own tables leave them unset.
struct TGridTableEvents {
  std::function<void(TGridTable& sender)> OnResize;
  std::function<void(TGridTable& sender, int col, int row, std::any& data)> OnButtonClick;
  std::function<void(TGridTable& sender, int col, int row, std::any& data, std::string& caption)>
      OnGetButtonCaption;
  std::function<void(TGridTable& sender, int col, int row, std::any& data, bool& changed)> OnGetChanged;
  std::function<void(TGridTable& sender, int col, int row, std::any& data)> OnHide;
  std::function<void(TGridTable& sender, int col, int row, int enumType, std::any& data)> OnInitRow;
  std::function<void(TGridTable& sender, int col, int row, std::any& data)> OnResetChanged;
  std::function<void(TGridTable& sender, int col, std::any& data, int row)> OnSetRow;
  std::function<void(TGridTable& sender, int col, int row, std::any& data, int units)> OnSetUnits;
};

// One value of a stored column definition list, and the list itself ("Col" of the window description):
// the number of columns, then per column its kind number, header lines, `Visible`, `Grouped` and the
// options of its kind. How the list is written to a file is up to the window description.
using TStoredValue = std::variant<long long, long double, bool, std::string, std::vector<std::string>,
                                  std::vector<long long>>;
using TValueList = std::vector<TStoredValue>;

// ---------------------------------------------------------------------------------------------------
// Cell accessor

// A cell: a column and a row, looked up afresh at every use (it holds no value of its own). Getting or
// setting a value the column's kind does not hold raises EGridError "Data of wrong type"; a row outside
// the column raises std::out_of_range. Setting marks the table changed and notifies its listeners.
// A short-lived handle: take it from `Cell` where it is used, not across a change of the table's columns.
class TData {
 public:
  TData(TColumn& column, int row) : column_(&column), row_(row) {}

  TColumn& Column() const { return *column_; }
  int Row() const { return row_; }

  // Enumeration: the 1-based choice; integer: the value.
  int GetInteger() const;
  void SetInteger(int value);
  // Real column: the value in the table's unit system.
  long double GetFloat() const;
  void SetFloat(long double value);
  // Text form: enumeration and integer in decimal, real with 8 significant digits, text as stored,
  // nested table empty.
  std::string GetText() const;
  // Setting from text: numbers through the expression evaluator; throws EAssignError with the
  // evaluator's or the column's message. A nested-table cell is not set from text (EGridError).
  void SetText(std::string_view text);
  // Nested-table column: the row's table (nullptr when the row holds a custom object or nothing).
  TGridTable* GetTable() const;
  // Nested-table column: the row's custom object (nullptr when it holds a nested table or nothing).
  std::any* GetObject() const;
  // Copies the value of a cell of the same kind (EGridError otherwise); a nested table is copied deeply.
  void Assign(const TData& source);

 private:
  TColumn* column_;
  int row_;
};

// ---------------------------------------------------------------------------------------------------
// Columns

// Kind numbers, as stored in column definitions.
enum class TColumnKind { Enum = 0, Int = 1, Float = 2, Table = 3, String = 4 };

class TColumn {
 public:
  TColumn(const TColumn&) = delete;
  TColumn& operator=(const TColumn&) = delete;
  virtual ~TColumn() = default;

  TColumnKind Kind() const { return kind_; }
  // The owning table (nullptr before the column is added to one) and the column's index in it.
  TGridTable* Table() const { return table_; }
  int Index() const { return index_; }
  int RowCount() const { return CellCount(); }

  // Header lines, one per header row of the window.
  const std::vector<std::string>& Headers() const { return headers_; }
  void SetHeaders(std::vector<std::string> headers);
  // Header row `line` as the window shows it: empty below the last line; a real column with a unit
  // pattern ends its last line with " (", the unit names in the table's system, ")" and two blanks.
  virtual std::string HeaderLine(int line) const;

  // Shown in the table window (default true).
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // A value set in one row is set in every row of that row's group (default false).
  bool Grouped() const { return grouped_; }
  void SetGrouped(bool grouped) { grouped_ = grouped; }

  // True for the kinds whose cells the window edits as text (integer, real, text); enumeration and
  // nested-table cells are edited through in-place controls (a list, a button).
  bool IsTextEditable() const;

  TData Cell(int row) { return TData(*this, row); }

  // Cell operations by row; the kinds override what they support, the rest raise "Data of wrong type".
  virtual int GetInteger(int row) const;
  virtual void SetInteger(int row, int value);
  virtual long double GetFloat(int row) const;
  virtual void SetFloat(int row, long double value);
  virtual std::string GetText(int row) const = 0;
  virtual void SetText(int row, std::string_view text);
  virtual TGridTable* GetTable(int row) const;
  virtual std::any* GetObject(int row) const;
  // Copies the value of `source` (a column of the same kind, possibly of another table) at `sourceRow`
  // into `row`, as a setting of the cell.
  virtual void AssignCell(int row, const TColumn& source, int sourceRow) = 0;

 protected:
  TColumn(TColumnKind kind, std::vector<std::string> headers);

  // Checks that `row` is a row of this column (std::out_of_range otherwise).
  void CheckRow(int row) const;
  [[noreturn]] static void WrongType();
  // The rows that a setting of `row` reaches: the row's group when the column is grouped, else the row.
  std::pair<int, int> SettingRange(int row) const;
  // Marks the table changed and tells its listeners about the cell.
  void CellChanged(int row) const;
  int TableUnits() const;

 private:
  friend class TGridTable;

  virtual int CellCount() const = 0;
  // Inserts `count` new cells at `at` with the column's defaults (a nested-table column builds the
  // rows' tables). Either inserts all of them or, on an exception, none.
  virtual void InsertCells(int at, int count) = 0;
  virtual void EraseCells(int at, int count) = 0;
  // The same with a deep copy of every cell, for a table `owner` that is a copy of this column's table.
  virtual std::unique_ptr<TColumn> CloneWithCells(TGridTable& owner) const = 0;
  virtual void ConvertUnits(int from, int to) { (void)from, (void)to; }
  virtual bool CellsChanged() const { return false; }
  virtual void ResetCellsChanged() {}
  virtual void WriteOptions(TValueList& list) const = 0;

 protected:
  // A new column with the same headers, flags and options and no cells.
  virtual std::unique_ptr<TColumn> CloneDefinition() const = 0;
  void CopyBaseTo(TColumn& target) const;

  TColumnKind kind_;
  TGridTable* table_ = nullptr;
  int index_ = -1;
  std::vector<std::string> headers_;
  bool visible_ = true;
  bool grouped_ = false;
};

// Columns that hold one plain value per row: the cells and their bookkeeping, shared by the enumeration,
// integer, real and text columns. A new row's cell is NewCell().
template <typename Value>
class TValueColumn : public TColumn {
 protected:
  using TColumn::TColumn;
  virtual Value NewCell() const = 0;
  int CellCount() const override { return static_cast<int>(cells_.size()); }
  std::vector<Value> cells_;

 private:
  void InsertCells(int at, int count) override { cells_.insert(cells_.begin() + at, count, NewCell()); }
  void EraseCells(int at, int count) override { cells_.erase(cells_.begin() + at, cells_.begin() + at + count); }
  std::unique_ptr<TColumn> CloneWithCells(TGridTable&) const override {
    auto copy = CloneDefinition();
    static_cast<TValueColumn&>(*copy).cells_ = cells_;
    return copy;
  }
};

// Choice from a list of value names; a cell holds the 1-based index of its choice (new rows 1). Setting
// from text evaluates the text, which must give a whole number within the 32-bit range, else
// "Value must be an integer.". A change of the choice in a table's first column gives the row a fresh
// nested table in every nested-table column of the table (from the template of the new choice).
class TEnumColumn : public TValueColumn<int> {
 public:
  explicit TEnumColumn(std::vector<std::string> headers = {}, std::vector<std::string> valueNames = {});

  const std::vector<std::string>& ValueNames() const { return names_; }
  void SetValueNames(std::vector<std::string> names) { names_ = std::move(names); }

  int GetInteger(int row) const override;
  void SetInteger(int row, int value) override;
  std::string GetText(int row) const override;
  void SetText(int row, std::string_view text) override;
  void AssignCell(int row, const TColumn& source, int sourceRow) override;

 private:
  int NewCell() const override { return 1; }
  std::unique_ptr<TColumn> CloneDefinition() const override;
  void WriteOptions(TValueList& list) const override;

  std::vector<std::string> names_;
};

// 32-bit integers with a default and bounds. Setting from text while the table window is open refuses a
// fractional part above 1E-10 ("Entry must be an integer.") and a value outside the bounds ("Entry must
// be between <min> and <max>."); the value is stored rounded to the nearest integer (halves to even).
// With the window closed only the 32-bit range is enforced (same message with the 32-bit limits).
class TIntColumn : public TValueColumn<int> {
 public:
  explicit TIntColumn(std::vector<std::string> headers = {}, int defaultValue = 0, int minimum = INT_MIN,
                      int maximum = INT_MAX);

  int Default() const { return default_; }
  void SetDefault(int value) { default_ = value; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  void SetBounds(int minimum, int maximum);

  int GetInteger(int row) const override;
  void SetInteger(int row, int value) override;
  std::string GetText(int row) const override;
  void SetText(int row, std::string_view text) override;
  void AssignCell(int row, const TColumn& source, int sourceRow) override;

 private:
  int NewCell() const override { return default_; }
  std::unique_ptr<TColumn> CloneDefinition() const override;
  void WriteOptions(TValueList& list) const override;

  int default_;
  int minimum_;
  int maximum_;
};

// Extended reals in the table's unit system, with a unit pattern (empty: no unit, not converted) and a
// default. Text form: 8 significant digits; setting from text evaluates the text.
//
// Top depth: a column so flagged pairs with the next column (which must be a real column) as the top
// and bottom depths of each row, kept continuous: the bottom of row r - 1 and the top of row r are
// equal; setting either sets the other, new rows take the depth of the joint where they are put (so
// they start with no thickness), and deleting rows joins the row below to the bottom of the row above.
class TFloatColumn : public TValueColumn<long double> {
 public:
  explicit TFloatColumn(std::vector<std::string> headers = {}, std::string unitPattern = {},
                        long double defaultValue = 0, bool topDepth = false);

  long double Default() const { return default_; }
  void SetDefault(long double value) { default_ = value; }
  const std::string& UnitPattern() const { return pattern_; }
  void SetUnitPattern(std::string pattern);
  bool TopDepth() const { return topDepth_; }
  void SetTopDepth(bool topDepth) { topDepth_ = topDepth; }
  // The unit names of the pattern in the table's system ("lbs/ft^2"); empty without a pattern.
  std::string UnitLabel() const;

  std::string HeaderLine(int line) const override;
  long double GetFloat(int row) const override;
  void SetFloat(int row, long double value) override;
  std::string GetText(int row) const override;
  void SetText(int row, std::string_view text) override;
  void AssignCell(int row, const TColumn& source, int sourceRow) override;

 private:
  friend class TGridTable;
  long double NewCell() const override { return default_; }
  std::unique_ptr<TColumn> CloneDefinition() const override;
  void ConvertUnits(int from, int to) override;
  void WriteOptions(TValueList& list) const override;
  // The partner columns of a top-depth pair, nullptr when this column is not part of one.
  TFloatColumn* BottomPartner() const;
  TFloatColumn* TopPartner() const;

  long double default_;
  std::string pattern_;
  bool topDepth_;
};

// A nested table per row, built from a template table named by identifier (or, without a template, a
// custom object from the table's `OnInitRow`). When the table's first column is an enumeration column
// the column keeps one template identifier per choice (choice k uses `Templates()[k - 1]`), otherwise
// one for every row; -1 or an identifier without a live table means no template. A nested table starts
// with its template's `MinRows` rows at the column defaults, in its parent's unit system, and carries its
// row number (from 1) for its window caption. Text form: empty (the window shows `ButtonCaption`).
class TTableColumn : public TColumn {
 public:
  explicit TTableColumn(std::vector<std::string> headers = {}, std::vector<int> templates = {});
  ~TTableColumn() override;

  const std::vector<int>& Templates() const { return templates_; }
  // Binds the templates for rows built from now on; existing nested tables stay as they are.
  void SetTemplates(std::vector<int> templates) { templates_ = std::move(templates); }
  // Template identifier for a row whose first-column choice is `enumValue` (-1 for none).
  int TemplateFor(int enumValue) const;

  // "<row from 1>: <nested table's caption>", the caption of the row's button in the window; for a
  // custom object whatever `OnGetButtonCaption` makes of "<row from 1>: ".
  std::string ButtonCaption(int row) const;

  std::string GetText(int row) const override;
  TGridTable* GetTable(int row) const override;
  std::any* GetObject(int row) const override;
  void AssignCell(int row, const TColumn& source, int sourceRow) override;

 private:
  friend class TGridTable;
  friend class TEnumColumn;  // a new first-column choice replaces the row's nested table
  struct TCell {
    std::unique_ptr<TGridTable> table;  // owned nested table
    std::any object;                    // custom object, when there is no template
  };

  int CellCount() const override { return static_cast<int>(cells_.size()); }
  void InsertCells(int at, int count) override;
  void EraseCells(int at, int count) override;
  std::unique_ptr<TColumn> CloneDefinition() const override;
  std::unique_ptr<TColumn> CloneWithCells(TGridTable& owner) const override;
  void ConvertUnits(int from, int to) override;
  bool CellsChanged() const override;
  void ResetCellsChanged() override;
  void WriteOptions(TValueList& list) const override;

  // A new cell for `row` from the template of first-column choice `enumValue`.
  TCell MakeCell(int row, int enumValue) const;
  // The first-column choice of `row`, 0 when the first column is not an enumeration column.
  int EnumValueOf(int row) const;
  // Gives the nested tables (or custom objects) from `from` on their row numbers.
  void Renumber(int from);

  std::vector<int> templates_;
  std::vector<TCell> cells_;
};

// Text cells with a default text and a display width in inches; text is stored as typed.
class TStringColumn : public TValueColumn<std::string> {
 public:
  explicit TStringColumn(std::vector<std::string> headers = {}, std::string defaultText = {},
                         long double widthInches = 1);

  const std::string& DefaultText() const { return default_; }
  void SetDefaultText(std::string text) { default_ = std::move(text); }
  long double Width() const { return width_; }
  void SetWidth(long double inches) { width_ = inches; }

  std::string GetText(int row) const override;
  void SetText(int row, std::string_view text) override;
  void AssignCell(int row, const TColumn& source, int sourceRow) override;

 private:
  std::string NewCell() const override { return default_; }
  std::unique_ptr<TColumn> CloneDefinition() const override;
  void WriteOptions(TValueList& list) const override;

  std::string default_;
  long double width_;
};

// ---------------------------------------------------------------------------------------------------
// The table

class TGridTable {
 public:
  // A new top-level table: English units, `MinRows` (1) rows, no columns; listed in `registry`.
  explicit TGridTable(TTableRegistry& registry = TTableRegistry::Process());
  TGridTable(const TGridTable&) = delete;
  TGridTable& operator=(const TGridTable&) = delete;
  ~TGridTable();

  // A new table from a template: its caption, comments, top-left text, help picture, row limits and
  // group size, and a copy of every column definition (no values); `rowNumber` for its caption; English
  // units; `MinRows` rows at the column defaults. Listed in the template's registry.
  static std::unique_ptr<TGridTable> CreateFromTemplate(const TGridTable& source, int rowNumber);

  // --- identity
  int Identifier() const { return identifier_; }
  // Takes identifier `value` (negative values are ignored); a table that held it takes this table's
  // former identifier, so identifiers stay unique.
  void SetIdentifier(int value);
  TTableRegistry* Registry() const { return registry_; }

  // --- texts of the table window
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Comments() const { return comments_; }
  void SetComments(std::string comments);
  const std::string& TopLeft() const { return topLeft_; }
  void SetTopLeft(std::string text);
  // Name of the picture shown under the grid (the window resolves it); empty for none.
  const std::string& HelpPicture() const { return helpPicture_; }
  void SetHelpPicture(std::string picture);
  // The window caption: `Caption`, then the row number of each level of nesting, outermost first, each
  // after a blank ("Clay Layer Data 3").
  std::string WindowCaption() const;

  // --- nesting
  // The table whose nested-table column holds this one (nullptr for a top-level table).
  TGridTable* Parent() const { return parent_; }
  // Row number (from 1) shown in the window caption; 0 for a table that is not nested.
  int RowNumber() const { return rowNumber_; }
  void SetRowNumber(int rowNumber);

  // --- row limits and groups
  // Rows a new table starts with, and the least the window lets the user delete down to (>= 1, else
  // EGridError "Value must be greater than 0").
  int MinRows() const { return minRows_; }
  void SetMinRows(int rows);
  // Most rows the window lets the user add; 0 for no limit.
  int MaxRows() const { return maxRows_; }
  void SetMaxRows(int rows);
  // Rows are added, inserted and deleted in groups of this many (>= 1, else "Value must be greater
  // than 0").
  int RowGroup() const { return rowGroup_; }
  void SetRowGroup(int rows);
  // Binding of old-form nested-table columns to their templates when column definitions are read.
  bool HardwiredButton() const { return hardwired_; }
  void SetHardwiredButton(bool hardwired) { hardwired_ = hardwired; }

  // --- columns (owned)
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TColumn& Column(int index);
  const TColumn& Column(int index) const;
  // Appends a column and gives it a default cell for every existing row; returns it with its own type.
  template <class C>
  C& AddColumn(std::unique_ptr<C> column) {
    C& added = *column;
    AppendColumn(std::move(column));
    return added;
  }
  void ClearColumns();
  // Number of header rows in the window: the most header lines of any column.
  int HeaderRowCount() const;
  bool HasVisibleColumns() const;
  int VisibleColumnCount() const;

  // --- cells
  TData Cell(int column, int row);
  int GetInteger(int column, int row) const { return Column(column).GetInteger(row); }
  long double GetFloat(int column, int row) const { return Column(column).GetFloat(row); }
  std::string GetText(int column, int row) const { return Column(column).GetText(row); }
  const TGridTable* GetTable(int column, int row) const { return Column(column).GetTable(row); }

  // --- rows
  int RowCount() const { return rowCount_; }
  // Drops rows from the end or appends rows at the defaults until there are `rows` (below 0: none).
  void SetRowCount(int rows);
  // Appends one row group.
  void AddRows();
  // Inserts one row group before the group of `row` (0 to RowCount(); RowCount() appends).
  void InsertRows(int row);
  // Deletes the group of `row`.
  void DeleteRows(int row);
  // Appends rows up to `MinRows`.
  void EnsureMinRows();
  // Copies every cell of row `source` into row `target` (nested tables deeply).
  void CopyRow(int source, int target);
  // Number shown in the window's row-number column: groups counted from 1.
  int RowGroupNumber(int row) const { return row / rowGroup_ + 1; }
  // Enabling and showing of the window's row buttons.
  bool CanAddRows() const;
  bool CanDeleteRows() const { return rowCount_ > minRows_; }
  bool ShowsRowButtons() const { return minRows_ != maxRows_; }

  // --- units
  int Units() const { return units_; }
  // Switches to unit system `units` (1 English, 2 S.I., 3 generic; others clamped into 1 to 3),
  // converting every real by its column's unit pattern, nested tables included.
  void SetUnits(int units);

  // --- changed state
  // True when a value or the rows changed since the last reset, here or in a nested table.
  bool IsChanged() const;
  void ResetChanged();
  void MarkChanged() { changed_ = true; }

  // --- the table window and other listeners
  // Set by the table window while it is open; integer cells check typed text more strictly then.
  bool IsWindowOpen() const { return windowOpen_; }
  void SetWindowOpen(bool open) { windowOpen_ = open; }
  // Registers a listener for change notices; returns a key for Unsubscribe. A listener may unsubscribe
  // (itself or others) while it is being notified.
  int Subscribe(TTableListener listener);
  void Unsubscribe(int key);

  TGridTableEvents Events;

  // --- stored column definitions
  // The definition list of the columns (count, then per column its kind and options).
  TValueList WriteColumnDefinitions() const;
  // Replaces the columns by those of `list` and gives every row default cells. On a fault nothing
  // changes and EGridError tells "Error reading column count", "Error Column Class not defined" or
  // "Error occured when creating column <i>: <reason>".
  void ReadColumnDefinitions(const TValueList& list);

 private:
  friend class TColumn;
  friend class TEnumColumn;
  friend class TTableColumn;
  friend class TFloatColumn;
  friend class TTableRegistry;

  struct TListenerEntry {
    int key;
    TTableListener listener;
  };

  static std::unique_ptr<TGridTable> Build(const TGridTable& source, TGridTable* parent, int rowNumber,
                                           int units);
  static std::unique_ptr<TGridTable> DeepCopy(const TGridTable& source, TGridTable* parent,
                                              int rowNumber);
  void AppendColumn(std::unique_ptr<TColumn> column);
  void InsertRowsAt(int at, int count);
  void EraseRowsAt(int at, int count);
  void CheckTopDepthPairs() const;
  void Notify(const TTableNotice& notice);
  void CellChanged(int column, int row);
  int NestingDepth() const;

  TTableRegistry* registry_;
  int identifier_ = -1;
  std::string caption_;
  std::string comments_;
  std::string topLeft_;
  std::string helpPicture_;
  int minRows_ = 1;
  int maxRows_ = 0;
  int rowGroup_ = 1;
  bool hardwired_ = false;
  int rowCount_ = 0;
  int units_ = kEnglishUnits;
  bool changed_ = false;
  int rowNumber_ = 0;
  TGridTable* parent_ = nullptr;
  bool windowOpen_ = false;
  std::vector<std::unique_ptr<TColumn>> columns_;
  std::vector<TListenerEntry> listeners_;
  int nextListenerKey_ = 1;
  int notifying_ = 0;
};

}  // namespace torva::frontend
