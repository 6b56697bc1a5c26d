#include "platform/TemporaryNames.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

#include "platform/AsciiText.h"

namespace platform {

namespace {

constexpr size_t RandomDigits = 16;
constexpr const char* HexDigits = "0123456789abcdef";

} // namespace

fs::path UnforeseeableNameBeside(const fs::path& path, const char* suffix) {
    unsigned char random[RandomDigits / 2];
    size_t got = 0;
    while (got < sizeof random) {
        const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw FileError("The file " + path.filename().string() + " could not be given a temporary name: " +
                            std::strerror(n < 0 ? errno : EIO));
        got += static_cast<size_t>(n);
    }
    std::string name = path.filename().string() + ".";
    for (const unsigned char b : random) {
        name += HexDigits[b >> 4];
        name += HexDigits[b & 15];
    }
    return path.parent_path() / (name + suffix);
}

std::optional<std::string> TemporaryBase(const std::string& entry, const char* suffix) {
    const std::string_view s(suffix);
    if (entry.size() < 1 + 1 + RandomDigits + s.size() || !entry.ends_with(s)) return std::nullopt;
    const size_t digits = entry.size() - s.size() - RandomDigits;
    if (entry[digits - 1] != '.' ||
        entry.substr(digits, RandomDigits).find_first_not_of(HexDigits) != std::string::npos)
        return std::nullopt;
    return entry.substr(0, digits - 1);
}

bool IsTemporaryBeside(const std::string& entry, const std::string& name, const char* suffix) {
    const auto base = TemporaryBase(AsciiLower(entry), AsciiLower(suffix).c_str());
    return base && *base == AsciiLower(name);
}

} // namespace platform
