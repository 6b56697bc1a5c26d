#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/Rounding.h"

namespace common {

std::string FormatAmountText(double amount) {
    double rounded = FormatRound2(amount);
    if (rounded == 0) rounded = 0; // folds −0 into 0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    return buf;
}

std::string FormatWholeText(long number) {
    return std::to_string(number);
}

namespace {
template <class T> std::string PlainText(T value) {
    if (value == 0) value = 0; // folds −0 into 0
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}
} // namespace

std::string NumberText(double value) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15g", value);
    return PlainText(std::strtod(digits, nullptr));
}

std::string NumberText(float value) {
    return PlainText(value);
}

double LeadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    return std::strtod(number.c_str(), nullptr);
}

} // namespace common
