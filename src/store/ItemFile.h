#pragma once
// Sequential item files (one item a line): Pract07.dat in the quoted style, Tax.p07 in the plain style.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace store {

class ItemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads items in order: a quoted item ends at its closing quote, an unquoted one at a comma or line end.
class ItemReader {
public:
    explicit ItemReader(std::string text);
    std::string Text();           // throws ItemError at the end of the file
    std::int16_t Int16();         // throws ItemError when the item is not a whole number in range
    std::int32_t Int32();
    float Float32();
    double Float64();
    int ItemsRead() const { return items_; }

private:
    std::string Next();
    double Number(const char* what);
    std::string text_;
    size_t pos_ = 0;
    int items_ = 0;
};

class ItemWriter {
public:
    enum class Style { Quoted, Plain };
    explicit ItemWriter(Style style) : style_(style) {}
    void Text(const std::string& s);
    void Int(long v);
    void Float32(float v);
    void Float64(double v);
    const std::string& Contents() const { return out_; }

private:
    void Number(const std::string& digits);
    Style style_;
    std::string out_;
};

// Shortest plain decimal texts (no exponent) that read back to the same value.
std::string ShortestFloat32(float v);
std::string ShortestFloat64(double v);

} // namespace store
