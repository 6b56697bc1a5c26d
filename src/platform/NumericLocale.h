#pragma once
// The C library's locale as the program and the tool run under. The toolkit's application object takes it
// whole from the desktop (setlocale(LC_ALL, "")), and a library that reads or prints a number through the
// C library (libxml2's XPath numbers among them) would then use the desktop's decimal comma: numbers go
// back to the C locale's point the moment the application object is made.
#include <clocale>

namespace platform {

inline void KeepNumbersInTheCLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

// Where no application object is made (the tool's headless commands): the desktop's locale as the
// toolkit would take it, but for numbers, so every command runs as the program does.
inline void TakeTheDesktopLocale() {
    std::setlocale(LC_ALL, "");
    KeepNumbersInTheCLocale();
}

} // namespace platform
