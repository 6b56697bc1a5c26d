#include "platform/TemporaryNames.h"

#include <cstring>

#include "platform/AsciiText.h"

namespace platform {

bool IsTemporaryBeside(const std::string& entry, const std::string& name, const char* suffix) {
    constexpr size_t Digits = 16;
    const std::string e = AsciiLower(entry), n = AsciiLower(name), s = AsciiLower(suffix);
    if (e.size() != n.size() + 1 + Digits + s.size() || !e.starts_with(n + ".") || !e.ends_with(s)) return false;
    return e.substr(n.size() + 1, Digits).find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace platform
