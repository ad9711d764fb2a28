// Stored column definitions: a table's columns written as a flat list of values (kinds, headers, flags
// and each kind's options) and read back into columns, so that a window description can keep a
// table's layout. TGridTable::WriteColumnDefinitions and ReadColumnDefinitions give and take the list.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace torva::frontend {

// One value of a stored column definition list, and the list itself ("Col" of the window description):
// the number of columns, then per column its kind number, header lines, `Visible`, `Grouped` and the
// options of its kind. How the list is written to a file is up to the window description.
using TStoredValue = std::variant<long long, long double, bool, std::string, std::vector<std::string>,
                                  std::vector<long long>>;
using TValueList = std::vector<TStoredValue>;

// Markers of the current form of a real column's and a nested-table column's options; older lists
// lack them.
inline constexpr const char* kFloatColumnMarker = "FLOATCOLUMN2";
inline constexpr const char* kTableColumnMarker = "FLEXCOLUMN2";

}  // namespace torva::frontend
