#pragma once
// Texts of the data set are Windows-1252 bytes; screens and reports for Linux tools want UTF-8.
#include <string>

namespace platform {

std::string Cp1252ToUtf8(const std::string& bytes);
// Characters outside Windows-1252 become '?'.
std::string Utf8ToCp1252(const std::string& utf8);

} // namespace platform
