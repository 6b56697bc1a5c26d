/*
 * Turns numbers into text and text into numbers, independent of the locale. Reading has two
 * grades: LeadingValue takes the number at the front and gives 0 when there is none, while
 * NumberOf and WholeOf need the whole text to be a number and otherwise give nothing. TypedAmount
 * settles the commas and then uses LeadingValue. LeadingValue and NumberOf scan the characters
 * first, so DecimalValue meets only a sign, digits and a point.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>

#include "common/Rounding.h"

namespace common {

std::string FixedText(double value, int decimals) {
    // The largest double has 309 digits before the point; with sign and point that leaves room for
    // 109 decimals.
    char buf[420];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string GeneralText(double value, int significant) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    return std::string(buf, r.ptr);
}

std::string FormatAmountText(double amount) {
    double rounded = FormatRound2(amount);
    // Minus zero equals 0, so the assignment drops its sign; without it the text would be -0.00.
    if (rounded == 0) rounded = 0; // folds −0 into 0
    return FixedText(rounded, 2);
}

std::string FormatWholeText(long number) {
    return std::to_string(number);
}

namespace {
template <class T> std::string PlainText(T value) {
    if (value == 0) value = 0; // folds −0 into 0
    char buf[400];
    // Without a precision, to_chars gives the fewest digits that read back as the same value, and
    // the fixed form keeps an exponent out.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// The decimal `text` (digits, at most one point, an optional sign in front) as a double, as strtod reads
// it in the C locale: from_chars takes no '+', and leaves a value out of range to its caller (infinite
// when too large, 0 when too small).
double DecimalValue(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range) {
        const bool negative = !text.empty() && text.front() == '-';
        const std::string_view whole = text.substr(0, text.find('.'));
        // from_chars reports too large and too small alike and leaves value untouched. A nonzero
        // digit before the point means too large; otherwise the number was too close to 0.
        const bool large = whole.find_first_of("123456789") != std::string_view::npos;
        value = large ? HUGE_VAL : 0.0;
        if (negative) value = -value;
    }
    return value;
}
} // namespace

std::string NumberText(double value) {
    // Rounding to 15 significant digits removes binary residue: 0.1 + 0.2 shows as 0.3, not
    // 0.30000000000000004. Reading the digits back lets PlainText write 1e+20 in full.
    const std::string digits = GeneralText(value, 15);
    double shown = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), shown);
    return PlainText(shown);
}

std::string NumberText(float value) {
    // Kept as a float, 0.1f gives 0.1; widened to double first, it would show the digits of the
    // float's error.
    return PlainText(value);
}

double LeadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is no number and counts as 0. Otherwise reading stopped at the first
    // character that did not fit: 12.5kg gives 12.5, and 1.2.3 gives 1.2.
    if (!digits) return 0;
    return DecimalValue(text.substr(start, i - start));
}

double TypedAmount(std::string_view text) {
    const auto comma = text.find(',');
    const auto point = text.find('.');
    if (comma != std::string_view::npos && point != std::string_view::npos &&
        text.find(',', point) == std::string_view::npos) {
        // 1,234.56: commas before the point group the thousands.
        std::string plain;
        for (const char c : text)
            if (c != ',') plain += c;
        return LeadingValue(plain);
    }
    if (comma == std::string_view::npos || point != std::string_view::npos ||
        text.find(',', comma + 1) != std::string_view::npos)
        return LeadingValue(text);
    // A single comma with no point is taken as the decimal point, so 12,5 is 12.5.
    std::string pointed(text);
    pointed[comma] = '.';
    return LeadingValue(pointed);
}

// Blanks are refused, even around the number; 5. and .5 are both accepted.
std::optional<double> NumberOf(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    const double value = DecimalValue(text);
    // A number too large for a double is refused here, while one too small has become 0 and
    // passes.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long> WholeOf(std::string_view text) {
    long value = 0;
    const char* const end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so the end must be compared:
    // 12a is refused. So are a leading plus or blank, and a number too large for a long.
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

} // namespace common
