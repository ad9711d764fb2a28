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

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid_columns.h"

namespace torva::frontend {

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
// Change notices and events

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
// The table window raises `OnResize` after it has laid itself out and `OnButtonClick` when the button of
// a cell holding a custom object is pressed; the table raises the rest. The program's own tables leave
// them unset.
struct TGridTableEvents {
  std::function<void(TGridTable& sender)> OnResize;
  std::function<void(TGridTable& sender, int col, int row, std::any& data)> OnButtonClick;
  std::function<void(TGridTable& sender, int col, int row, std::any& data, std::string& caption)>
      OnGetButtonCaption;
  std::function<void(TGridTable& sender, int col, int row, std::any& data, bool& changed)> OnGetChanged;
  std::function<void(TGridTable& sender, int col, int row, int enumType, std::any& data)> OnInitRow;
  std::function<void(TGridTable& sender, int col, int row, std::any& data)> OnResetChanged;
  std::function<void(TGridTable& sender, int col, std::any& data, int row)> OnSetRow;
  std::function<void(TGridTable& sender, int col, int row, std::any& data, int units)> OnSetUnits;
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

  // A new table with the definition of `source` (its columns' definitions, no cells) and `MinRows`
  // rows at the column defaults, in `units`.
  static std::unique_ptr<TGridTable> Build(const TGridTable& source, TGridTable* parent, int rowNumber,
                                           int units);
  // A new table with everything of `source`, its cells and nested tables copied deeply.
  static std::unique_ptr<TGridTable> DeepCopy(const TGridTable& source, TGridTable* parent,
                                              int rowNumber);
  // What Build and DeepCopy share: a table in the registry of `parent` (of `source` when there is no
  // parent) with the texts, row limits and group size of `source`, nested at `rowNumber`; no columns.
  static std::unique_ptr<TGridTable> NewLike(const TGridTable& source, TGridTable* parent, int rowNumber);
  // Takes `column` as its next column, without cells for the rows.
  void AdoptColumn(std::unique_ptr<TColumn> column);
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
