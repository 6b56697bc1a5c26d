#include "common/NumberText.h"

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
