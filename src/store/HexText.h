#pragma once
// Bytes as lower-case hexadecimal text, for the salted hashes and sealed secrets kept in text files.
#include <cstddef>
#include <string>

namespace store {

inline std::string HexText(const unsigned char* p, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

} // namespace store
