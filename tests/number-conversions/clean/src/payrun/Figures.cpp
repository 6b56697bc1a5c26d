// Whole numbers through the C library and case changes by ASCII rules: nothing the locale changes.
#include <cstdio>
#include <string>

namespace payrun {

std::string Reference(int employee) {
    char text[16];
    std::snprintf(text, sizeof text, "%08d", employee);
    return text;
}

std::string Month(int month, long count) {
    return std::to_string(month) + "/" + std::to_string(count);
}

char Capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace payrun
