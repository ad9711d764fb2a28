// Stored column definitions: the list a table's columns write, and the reader that builds columns
// from it (also from the older form of the list, without the markers).
#include "controls/column_definitions.h"

#include <climits>

#include "controls/grid_table.h"
#include "controls/number_text.h"

namespace torva::frontend {
namespace {

// Walks a stored definition list, checking the type of every value it takes.
class TValueReader {
 public:
  // The reader keeps only a reference, so the list must outlive it; `pos_` starts at the first
  // value.
  explicit TValueReader(const TValueList& list) : list_(list) {}

  bool AtEnd() const { return pos_ >= list_.size(); }
  const TStoredValue* Peek() const { return AtEnd() ? nullptr : &list_[pos_]; }

  template <class T>
  const T& Take(const char* what) {
    // A missing value and a value of another alternative fail alike; the position advances only on
    // success, and the returned reference points into the list.
    const T* value = AtEnd() ? nullptr : std::get_if<T>(&list_[pos_]);
    if (value == nullptr) throw EGridError(std::string(what) + " expected");
    ++pos_;
    return *value;
  }

  int TakeInt(const char* what) {
    const long long value = Take<long long>(what);
    // The range is checked before narrowing, so a stored 3000000000 throws "… out of range"
    // instead of wrapping.
    if (value < INT_MIN || value > INT_MAX) throw EGridError(std::string(what) + " out of range");
    return static_cast<int>(value);
  }

  // An extended value, also accepted when stored as an integer.
  long double TakeFloat(const char* what) {
    // A stored integer such as 5 is taken as 5.0; anything else must be a long double.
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

// The order written here (count, then per column its kind, headers, `visible_`, `grouped_` and its
// kind's options) is the order the reader consumes, so both must change together.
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
  // The count is peeked rather than taken so that a bad count gives this fixed message; negative
  // counts and counts above INT_MAX are refused.
  const long long* count = first != nullptr ? std::get_if<long long>(first) : nullptr;
  if (count == nullptr || *count < 0 || *count > INT_MAX) throw EGridError("Error reading column count");
  reader.Take<long long>("column count");

  std::vector<std::unique_ptr<TColumn>> fresh;
  for (int i = 0; i < static_cast<int>(*count); ++i) {
    const TStoredValue* kindValue = reader.Peek();
    const long long* kind = kindValue != nullptr ? std::get_if<long long>(kindValue) : nullptr;
    // Kinds 0 to 4 are the five cases of the switch below; this check sits outside the try, so its
    // message carries no column number.
    if (kind == nullptr || *kind < 0 || *kind > 4) throw EGridError("Error Column Class not defined");
    reader.Take<long long>("column kind");
    // Any fault from here on is rethrown with the column's index, e.g. "Error occured when
    // creating column 2: visibility expected".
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
          // In the current form the marker is followed by the pattern and then the default; in the
          // older form the first string is the pattern itself and the default stays 0.
          if (pattern == kFloatColumnMarker) {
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
          if (marker != nullptr && *marker == kTableColumnMarker) {
            reader.Take<std::string>("marker");
            for (long long id : reader.Take<std::vector<long long>>("template identifiers")) {
              // Identifiers are stored as 64-bit values but kept as int, so each is range-checked
              // before narrowing.
              if (id < INT_MIN || id > INT_MAX) throw EGridError("template identifier out of range");
              templates.push_back(static_cast<int>(id));
            }
          } else {
            // Older definitions name one template: it serves every choice when the binding is
            // hardwired or there is no choice column; otherwise choice k takes the table whose
            // identifier is k.
            const int id = reader.TakeInt("template identifier");
            // Only the first column read so far is examined, so a choice column must come first.
            // Example: an enum column with 3 names gives {1,2,3}, or {7,7,7} when hardwired with
            // identifier 7.
            const bool byChoice = !fresh.empty() && fresh[0]->Kind() == TColumnKind::Enum;
            if (!byChoice) {
              templates = {id};
            } else {
              // The cast rests on the Kind check just made.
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
      throw EGridError("Error occured when creating column " + formatInteger(i) + ": " + fault.what());
    }
  }

  // The new columns take over the rows with default cells; on a failure the old columns come back.
  std::vector<std::unique_ptr<TColumn>> old = std::move(columns_);
  const int rows = rowCount_;
  columns_ = std::move(fresh);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // Each column learns its table and position before rows are inserted.
    columns_[i]->table_ = this;
    columns_[i]->index_ = static_cast<int>(i);
  }
  // Zeroing the count lets InsertRowsAt refill all former rows, from row 0, with default cells of
  // the new columns.
  rowCount_ = 0;
  try {
    InsertRowsAt(0, rows);
  } catch (...) {
    // The old columns come back with the row count they had; their table and index fields were
    // never changed.
    columns_ = std::move(old);
    rowCount_ = rows;
    throw;
  }
  // Observers hear of the new layout only after the rows were filled without a fault.
  Notify({TTableChange::Layout});
}

}  // namespace torva::frontend
