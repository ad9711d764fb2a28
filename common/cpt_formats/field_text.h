// Pieces the field readers share: lines of a text, numbers in either decimal mark, the units of depth
// and stress, and the checks every record passes before it is handed on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field_cpt.h"

namespace torva::cpt::detail {

// The lines of a text, LF or CR-LF ended (a lone CR ends a line too), without their ends.
std::vector<std::string_view> splitLines(std::string_view text);
std::string_view trim(std::string_view text);
// The fields of a row between `separator`s, each trimmed of blanks (an empty row is one empty field),
// and the words of a row between runs of blanks and tabs.
std::vector<std::string_view> splitAt(std::string_view row, char separator);
std::vector<std::string_view> splitBlanks(std::string_view row);
std::string lower(std::string_view text);

// A number written with `mark` as the decimal mark ('.' or ','), an optional sign and exponent, and
// nothing else around it but blanks; none for anything else (also for infinities and NaN).
std::optional<double> parseNumber(std::string_view text, char mark = '.');

// The size of one unit of depth in m, or of stress in kPa; none for a unit not known. Units are
// matched without regard to letter case and blanks ("MPa", "Mpa", "MN/m2", "kN/m^2", "kN/m²").
std::optional<double> metresPer(std::string_view unit);
std::optional<double> kilopascalsPer(std::string_view unit);

// The shortest text that reads back as `value` ("1.5", "0.02").
std::string number(double value);

// "FILE, line N: what".
[[noreturn]] void fail(const std::string& file, int line, const std::string& what);

// Refuses a record the analysis cannot take: no point at all, more points than kMaxFieldPoints, or
// depths that do not increase (`lines` holds each point's line in the file, for the message).
void checkRecord(const FieldCpt& record, const std::vector<int>& lines, const std::string& file, int endLine);

}  // namespace torva::cpt::detail
