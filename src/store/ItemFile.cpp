#include "store/ItemFile.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace store {

ItemReader::ItemReader(std::string text) : text_(std::move(text)) {}

std::string ItemReader::Next() {
    // Skip blanks and the separators left by the previous item.
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ >= text_.size()) throw ItemError("the file ends early");
    std::string item;
    if (text_[pos_] == '"') {
        size_t close = text_.find('"', pos_ + 1);
        if (close == std::string::npos) throw ItemError("a quoted text has no closing quote");
        item = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n') ++pos_;
    } else {
        size_t end = pos_;
        while (end < text_.size() && text_[end] != ',' && text_[end] != '\n') ++end;
        item = text_.substr(pos_, end - pos_);
        if (!item.empty() && item.back() == '\r') item.pop_back();
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
        pos_ = end;
    }
    if (pos_ < text_.size()) ++pos_; // the comma or line end
    if (pos_ < text_.size() && text_[pos_ - 1] == '\r' && text_[pos_] == '\n') ++pos_;
    ++items_;
    return item;
}

std::string ItemReader::Text() { return Next(); }

double ItemReader::Number(const char* what) {
    std::string s = Next();
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) throw ItemError(std::string("item ") + std::to_string(items_) + " is empty where " + what + " is expected");
    s = s.substr(b);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v))
        throw ItemError(std::string("item ") + std::to_string(items_) + " (\"" + s + "\") is not " + what);
    return v;
}

std::int16_t ItemReader::Int16() {
    double v = Number("a whole number");
    if (v != std::floor(v) || v < -32768 || v > 32767)
        throw ItemError("item " + std::to_string(items_) + " is not a whole number in range");
    return static_cast<std::int16_t>(v);
}

std::int32_t ItemReader::Int32() {
    double v = Number("a whole number");
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
        throw ItemError("item " + std::to_string(items_) + " is not a whole number in range");
    return static_cast<std::int32_t>(v);
}

float ItemReader::Float32() { return static_cast<float>(Number("a number")); }
double ItemReader::Float64() { return Number("a number"); }

// Plain decimals, never the exponent form (a budget of 100000 is not "1e+05").
std::string ShortestFloat32(float v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string ShortestFloat64(double v) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

void ItemWriter::Text(const std::string& text) {
    // A quote, comma or line end inside a text would end the item early and shift every later
    // item of the file, so such characters are stored as harmless ones.
    std::string s = text;
    for (char& c : s) {
        if (c == '\r' || c == '\n') c = ' ';
        if (style_ == Style::Quoted && c == '"') c = '\'';
        if (style_ == Style::Plain && c == ',') c = ' ';
    }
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

void ItemWriter::Int(long v) { Number(std::to_string(v)); }
void ItemWriter::Float32(float v) { Number(ShortestFloat32(v)); }
void ItemWriter::Float64(double v) { Number(ShortestFloat64(v)); }

} // namespace store
