// Texts of the plain C++ rooms (UTF-8 in std::string) as Qt's widgets take them.
#pragma once

#include <QString>

#include <string_view>

namespace torva::frontend {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace torva::frontend
