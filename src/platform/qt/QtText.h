#pragma once
// Texts of the logic are Windows-1252 bytes; screens convert at their edge with these.
#include <QString>
#include <string>

#include "platform/TextEncoding.h"

namespace platform {

inline QString FromCp1252(const std::string& bytes) {
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}
inline std::string ToCp1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

} // namespace platform
