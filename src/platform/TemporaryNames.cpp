/*
 * Builds and recognises the names of temporaries that stand beside a file. One function draws
 * random hex digits and puts them between the file's name and a suffix; TemporaryBase takes such a
 * name apart again, and IsTemporaryBeside asks it after lowering the case of both names. Writer
 * and reader share RandomDigits and HexDigits, so a change to either constant changes which names
 * are recognised.
 */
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
    // getrandom may hand back fewer bytes than asked or be interrupted by a signal, so the loop
    // goes on from where it got to. A return of zero sets no errno and is reported as EIO.
    while (got < sizeof random) {
        const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw FileError("The file " + path.filename().string() +
                            " could not be given a temporary name: " + std::strerror(n < 0 ? errno : EIO));
        got += static_cast<size_t>(n);
    }
    std::string name = path.filename().string() + ".";
    for (const unsigned char b : random) {
        name += HexDigits[b >> 4];
        name += HexDigits[b & 15];
    }
    return path.parent_path() / (name + suffix);
}

std::optional<std::string> TemporaryBase(const std::string& entry, const char* suffix,
                                         TemporarySpelling spelling) {
    const std::string_view s(suffix);
    if (!entry.ends_with(s)) return std::nullopt;
    // The least length is one character of name, the dot, the digits and the suffix: 22 for
    // ".tmp". For "a.0123456789abcdef.tmp" digits is 2, entry[1] is the dot and the base is "a".
    if (entry.size() >= 1 + 1 + RandomDigits + s.size()) {
        const size_t digits = entry.size() - s.size() - RandomDigits;
        if (entry[digits - 1] == '.' &&
            entry.substr(digits, RandomDigits).find_first_not_of(HexDigits) == std::string::npos)
            return entry.substr(0, digits - 1);
    }
    if (spelling == TemporarySpelling::OrEarlierFixed && entry.size() > s.size())
        return entry.substr(0, entry.size() - s.size());
    return std::nullopt;
}

bool IsTemporaryBeside(const std::string& entry, const std::string& name, const char* suffix,
                       TemporarySpelling spelling) {
    const std::string lower = AsciiLower(entry), wanted = AsciiLower(name);
    const std::string lowerSuffix = AsciiLower(suffix);
    // An earlier fixed spelling of another name can read as an unforeseeable one: both are tried.
    if (TemporaryBase(lower, lowerSuffix.c_str()) == wanted) return true;
    return spelling == TemporarySpelling::OrEarlierFixed && lower == wanted + lowerSuffix;
}

} // namespace platform
