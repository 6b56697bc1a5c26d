#pragma once

#include <string>

namespace platform {

// Case changes of plain ASCII letters only: file names and record texts are Windows-1252 bytes, whose
// accented letters must pass through untouched.
inline std::string AsciiUpper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace platform
