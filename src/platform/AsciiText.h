#pragma once

#include <string>

namespace platform {

// Case changes of plain ASCII letters only: file names and record texts are Windows-1252 bytes, whose
// accented letters must pass through untouched.
// Whatever the desktop's locale: toupper under tr_TR leaves 'i', under a Latin-1 locale changes accented
// bytes, so no text is cased through the C library.
inline char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiUpper(std::string s) {
    for (char& c : s)
        c = AsciiUpper(c);
    return s;
}

inline std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace platform
