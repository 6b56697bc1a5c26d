/*
 * Turns values into the text a message carries and collects that message line by line. Element and
 * ElementWithOpening escape their value and go through Line, which adds the indent and the line
 * end; markup given straight to Line goes in as it stands. Conversion to UTF-8 happens once, over
 * the whole text, so values must be added in Windows-1252.
 */
#include "efiling/MessageText.h"

#include <cmath>
#include <cstdio>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "platform/TextEncoding.h"
#include "store/FixedText.h"

namespace efiling {

std::string EscapeXMLText(std::string_view text) {
    return EscapeXMLCharacters(store::Trim(text));
}

std::string EscapeXMLCharacters(std::string_view trimmed) {
    std::string out;
    out.reserve(trimmed.size());
    for (char c : trimmed) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and an
            // accented letter such as 0xE9 would turn into a blank.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

void OutgoingXML::Line(int level, std::string_view text) {
    for (int i = 0; i < level; ++i)
        text_ += IndentUnit;
    text_ += text;
    text_ += "\r\n";
}

void OutgoingXML::Element(int level, std::string_view name, std::string_view value) {
    ElementWithOpening(level, "<" + std::string(name) + ">", name, value);
}

void OutgoingXML::ElementWithOpening(int level, std::string_view opening, std::string_view name,
                                     std::string_view value) {
    Line(level, std::string(opening) + EscapeXMLCharacters(value) + "</" + std::string(name) + ">");
}

std::string OutgoingXML::Utf8() const {
    return platform::Cp1252ToUtf8(text_);
}

std::string Amount(double amount) {
    return common::FormatAmountText(amount);
}

std::string WholePounds(double amount) {
    // The 0.001 makes up for binary fractions: 12.9999999 gives 13.00, while 12.99 still gives
    // 12.00. Negative amounts go down, so -0.50 gives -1.00.
    return common::FormatWholeText(static_cast<long>(std::floor(amount + 0.001))) + ".00";
}

std::string XmlDate(std::string_view date) {
    const auto d = common::ParseDate(date);
    if (!d) return {};
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d->Year % 10000, d->Month % 100, d->Day % 100);
    return b;
}

bool DateAfter(std::string_view date, int day, int month, int year) {
    // Text that is not a date gives false, so false does not prove the date is on or before the
    // limit.
    const auto serial = common::SerialOf(date);
    return serial && *serial > common::DateSerial({day, month, year});
}

std::string NINumberText(std::string_view trimmed) {
    std::string ni(trimmed);
    if (ni.size() == 8) ni += ' ';
    return ni;
}

SplitName SplitForename(std::string_view trimmedForename) {
    SplitName s;
    const auto blank = trimmedForename.find(' ');
    if (blank == std::string_view::npos) {
        s.First = std::string(trimmedForename);
        return s;
    }
    // "Mary Ann Jane" gives "Mary" and "Ann Jane". An untrimmed name with a leading blank would
    // give an empty First.
    s.First = std::string(trimmedForename.substr(0, blank));
    s.Second = std::string(trimmedForename.substr(blank + 1));
    s.HasSecond = true;
    return s;
}

} // namespace efiling
