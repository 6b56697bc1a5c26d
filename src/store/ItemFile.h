#pragma once
// Sequential item files (one item a line): Pract07.dat in the quoted style, Tax.p07 in the plain style.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace store {

class ItemError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The values an item may hold; a number outside them is damage, read or written. A number nearer
// zero than `Smallest` (other than zero itself) is damage too.
struct ItemRange {
    double Low;
    double High;
    double Smallest = 0;
};
inline constexpr ItemRange AnyInt16{-32768, 32767};
inline constexpr ItemRange AnyInt32{-2147483648.0, 2147483647.0};
inline constexpr ItemRange AnyFloat32{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
inline constexpr ItemRange AnyFloat64{-std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::max()};
inline constexpr ItemRange Percent{0, 100};
inline constexpr ItemRange Fraction{0, 1};
inline constexpr ItemRange Money{0, 100'000'000}; // a hundred million pounds bounds any limit or budget

// No item of these files is anywhere near this long; a longer one is damage, refused at once.
inline constexpr size_t MaxItemLength = 4096;

// A short piece of a bad item for a message, never the whole of it.
std::string QuoteItem(const std::string& item);

// Reads items in order: a quoted item ends at its closing quote, an unquoted one at a comma or line end.
// Numbers are plain decimals ("-12.5", "3", "1E-05"): no hexadecimal, infinity or not-a-number.
class ItemReader {
  public:
    explicit ItemReader(std::string text);
    std::string Text(); // throws ItemError at the end of the file or on an over-long item
    std::int16_t Int16(ItemRange range = AnyInt16); // throws ItemError unless a whole number in range
    std::int32_t Int32(ItemRange range = AnyInt32);
    float Float32(ItemRange range = AnyFloat32);
    double Float64(ItemRange range = AnyFloat64);
    int ItemsRead() const { return items_; }

  private:
    std::string Next();
    double Number(const char* what, ItemRange range);
    double WholeNumber(ItemRange range);
    std::string text_;
    size_t pos_ = 0;
    int items_ = 0;
};

// Writes items; a number outside its range (or not finite) throws ItemError before anything of it is
// kept, so a file is never written in a form its reader refuses.
class ItemWriter {
  public:
    enum class Style { Quoted, Plain };
    explicit ItemWriter(Style style) : style_(style) {}
    void Text(const std::string& s);
    void Int(long v, ItemRange range = AnyInt32);
    void Float32(float v, ItemRange range = AnyFloat32);
    void Float64(double v, ItemRange range = AnyFloat64);
    const std::string& Contents() const { return out_; }

  private:
    void Check(double v, ItemRange range);
    void Number(const std::string& digits);
    Style style_;
    std::string out_;
    int items_ = 0;
};

// Shortest plain decimal texts (no exponent) that read back to the same value.
std::string ShortestFloat32(float v);
std::string ShortestFloat64(double v);

// True when `s` is a plain decimal number as the readers accept it (optional sign, digits with an
// optional point, an optional short exponent); `value` is then its value, which may be out of range.
bool ParsePlainNumber(const std::string& s, double& value);

} // namespace store
