// The one place that converts figures: whatever it calls passes.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace common {

std::string FixedText(double value, int decimals) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, r.ptr);
}

double Value(const char* text) {
    double value = 0;
    std::sscanf(text, "%lf", &value);
    return value + std::strtod(text, nullptr);
}

std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace common
