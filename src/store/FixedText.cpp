#include "store/FixedText.h"

namespace store {

std::string Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\0'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

} // namespace store
