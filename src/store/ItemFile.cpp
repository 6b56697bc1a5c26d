/*
 * Turns the text of an item file into checked values and back again. ItemReader walks one string
 * with a single position: Next cuts out an item, Number parses it and tests its range, and the
 * typed readers narrow that range to what their type can hold before casting. ItemWriter goes the
 * other way, testing a number before its text joins one growing string. Items carry no names, so a
 * caller must read them in the order they were written. Both sides count items so that a message
 * can say which one is bad.
 */
#include "store/ItemFile.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace store {

std::string QuoteItem(const std::string& item) {
    constexpr size_t Shown = 40;
    std::string piece = item.substr(0, Shown);
    // Control characters become blanks, so a damaged item cannot break the message over several
    // lines.
    for (char& c : piece)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return "\"" + piece +
           (item.size() > Shown ? "...\" (" + std::to_string(item.size()) + " characters)" : "\"");
}

// The form is checked by hand first, because from_chars alone would also accept "inf" and "nan".
bool ParsePlainNumber(const std::string& s, double& value) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t intStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    size_t digits = i - intStart;
    if (i < s.size() && s[i] == '.') {
        const size_t fracStart = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        digits += i - fracStart;
    }
    // Digits on both sides of the point count together, so ".5" and "5." pass while "." and "-" do
    // not.
    if (digits == 0 || digits > 40) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        const size_t expStart = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        if (i == expStart || i - expStart > 3) return false;
    }
    if (i != s.size()) return false;
    // from_chars takes a minus but not a plus, so a leading plus is stepped over. A value too
    // large for a double, such as 1e999, is refused here.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(first, s.data() + s.size(), value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(value);
}

ItemReader::ItemReader(std::string text) : text_(std::move(text)) {}

// Returns the item without its quotes or separator and leaves pos_ where the following one starts.
// Only blanks and tabs are skipped first, so an empty line counts as an empty item.
std::string ItemReader::Next() {
    // Skip blanks and the separators left by the previous item.
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
        ++pos_;
    if (pos_ >= text_.size()) throw ItemError("the file ends early");
    std::string item;
    // items_ goes up only once an item is accepted, so the one being read is numbered one ahead.
    const int number = items_ + 1;
    auto tooLong = [&](size_t length) {
        if (length > MaxItemLength)
            throw ItemError("item " + std::to_string(number) + " (" + QuoteItem(text_.substr(pos_, 60)) +
                            ") is far longer than any item can be");
    };
    if (text_[pos_] == '"') {
        // Leaves room for the opening quote, the longest item and its closing quote: a text of
        // exactly 4096 characters passes.
        const size_t limit = std::min(text_.size(), pos_ + 1 + MaxItemLength + 1);
        size_t close = text_.find('"', pos_ + 1);
        if (close == std::string::npos || close >= limit) {
            tooLong(close == std::string::npos ? text_.size() - pos_ - 1 : close - pos_ - 1);
            throw ItemError("a quoted text has no closing quote");
        }
        item = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Anything between the closing quote and the next separator is dropped.
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n')
            ++pos_;
    } else {
        size_t end = pos_;
        while (end < text_.size() && text_[end] != ',' && text_[end] != '\n') {
            ++end;
            // One character over the limit is let through for a carriage return, which is removed
            // before the final length test.
            if (end - pos_ > MaxItemLength + 1) tooLong(end - pos_);
        }
        item = text_.substr(pos_, end - pos_);
        if (!item.empty() && item.back() == '\r') item.pop_back();
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.pop_back();
        pos_ = end;
    }
    tooLong(item.size());
    if (pos_ < text_.size()) ++pos_; // the comma or line end
    if (pos_ < text_.size() && text_[pos_ - 1] == '\r' && text_[pos_] == '\n') ++pos_;
    ++items_;
    return item;
}

std::string ItemReader::Text() {
    return Next();
}

namespace {
std::string RangeText(ItemRange r) {
    std::string out = common::GeneralText(r.Low, 10) + " to " + common::GeneralText(r.High, 10);
    if (r.Smallest > 0)
        out += ", zero or at least " + common::GeneralText(r.Smallest, 10) + " either side of it";
    return out;
}

// Zero itself passes. With a Smallest of 0.01, both 0.005 and -0.005 are refused; the default of 0
// refuses nothing.
bool IsTooFine(double v, ItemRange r) {
    return v != 0 && std::fabs(v) < r.Smallest;
}
} // namespace

double ItemReader::Number(const char* what, ItemRange range) {
    std::string s = Next();
    // A quoted item can still begin with blanks, as Next skips only those before the quote.
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        throw ItemError(std::string("item ") + std::to_string(items_) + " is empty where " + what +
                        " is expected");
    s = s.substr(b);
    double v = 0;
    if (!ParsePlainNumber(s, v))
        throw ItemError(std::string("item ") + std::to_string(items_) + " (" + QuoteItem(s) + ") is not " +
                        what);
    if (v < range.Low || v > range.High || IsTooFine(v, range))
        throw ItemError("item " + std::to_string(items_) + " (" + QuoteItem(s) + ") is outside " +
                        RangeText(range));
    return v;
}

// Judged by value, not spelling: "1E2" passes as 100 and "2.5" is refused.
double ItemReader::WholeNumber(ItemRange range) {
    double v = Number("a whole number", range);
    if (v != std::floor(v)) throw ItemError("item " + std::to_string(items_) + " is not a whole number");
    return v;
}

// The caller's range is cut to what the type holds, so the cast cannot overflow: 0 to 100000
// becomes 0 to 32767.
std::int16_t ItemReader::Int16(ItemRange range) {
    return static_cast<std::int16_t>(
        WholeNumber({std::max(range.Low, AnyInt16.Low), std::min(range.High, AnyInt16.High)}));
}

std::int32_t ItemReader::Int32(ItemRange range) {
    return static_cast<std::int32_t>(
        WholeNumber({std::max(range.Low, AnyInt32.Low), std::min(range.High, AnyInt32.High)}));
}

float ItemReader::Float32(ItemRange range) {
    return static_cast<float>(Number("a number", {std::max(range.Low, AnyFloat32.Low),
                                                  std::min(range.High, AnyFloat32.High), range.Smallest}));
}
double ItemReader::Float64(ItemRange range) {
    return Number("a number", range);
}

// Plain decimals, never the exponent form (a budget of 100000 is not "1e+05").
std::string ShortestFloat32(float v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string ShortestFloat64(double v) {
    // Without an exponent the largest double takes 309 digits and the tiniest about 325
    // characters, so 400 is enough and the result needs no error test.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// Counts the item before testing it, so the message names the one being written. Callers run this
// before appending, so out_ is unchanged when it throws.
void ItemWriter::Check(double v, ItemRange range) {
    ++items_;
    if (!std::isfinite(v) || v < range.Low || v > range.High || IsTooFine(v, range))
        throw ItemError("item " + std::to_string(items_) + " (" + common::FixedText(v, 6) + ") is outside " +
                        RangeText(range) + "; nothing was written");
}

void ItemWriter::Text(const std::string& text) {
    ++items_;
    // A quote, comma or line end inside a text would end the item early and shift every later
    // item of the file, so such characters are stored as harmless ones; a plain text starting with a
    // quote would read as a quoted one. The reader refuses longer items, so none is written.
    std::string s = text.substr(0, MaxItemLength);
    for (char& c : s) {
        if (c == '\r' || c == '\n') c = ' ';
        if (style_ == Style::Quoted && c == '"') c = '\'';
        if (style_ == Style::Plain && c == ',') c = ' ';
    }
    // Next skips leading blanks before it looks for a quote, so the first character after them is
    // the one that matters.
    if (style_ == Style::Plain && !s.empty() && s.find_first_not_of(" \t") != std::string::npos &&
        s[s.find_first_not_of(" \t")] == '"')
        s[s.find_first_not_of(" \t")] = '\'';
    if (style_ == Style::Quoted)
        out_ += "\"" + s + "\"\r\n";
    else
        out_ += s + "\r\n";
}

void ItemWriter::Number(const std::string& digits) {
    if (style_ == Style::Quoted) {
        out_ += digits + "\r\n";
    } else {
        // A blank stands in for the plus sign, and one follows the number.
        out_ += (digits[0] == '-' ? "" : " ") + digits + " \r\n";
    }
}

void ItemWriter::Int(long v, ItemRange range) {
    Check(static_cast<double>(v), range);
    Number(std::to_string(v));
}
void ItemWriter::Float32(float v, ItemRange range) {
    Check(v, range);
    Number(ShortestFloat32(v));
}
void ItemWriter::Float64(double v, ItemRange range) {
    Check(v, range);
    Number(ShortestFloat64(v));
}

} // namespace store
