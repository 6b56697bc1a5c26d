/*
 * Parses INI text into one flat map and looks values up by building the same joined, lower-case
 * key. Load passes a file's text to Parse, and the Get with a fallback relies on the optional one.
 */
#include "platform/ProfileFile.h"

#include <algorithm>
#include <sstream>

#include "platform/AsciiText.h"
#include "platform/FileSystem.h"

namespace platform {

namespace {
std::string Strip(const std::string& s) {
    // Stripping "\r" lets files with Windows line ends parse alike.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
} // namespace

ProfileFile ProfileFile::Parse(const std::string& text) {
    ProfileFile p;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        line = Strip(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        // The two ends differ, so the line has at least two characters and size() - 2 cannot wrap.
        if (line.front() == '[' && line.back() == ']') {
            section = platform::AsciiLower(Strip(line.substr(1, line.size() - 2)));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // After "[Pay]", the line "Rate = a=b" stores "a=b" under "pay\nrate": the first "="
        // splits. A repeated key keeps its last value.
        p.values_[section + "\n" + platform::AsciiLower(Strip(line.substr(0, eq)))] =
            Strip(line.substr(eq + 1));
    }
    return p;
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path) {
    return Parse(ReadWholeFile(path, LargestProfileFile));
}

std::optional<std::string> ProfileFile::Get(const std::string& section, const std::string& key) const {
    auto it = values_.find(platform::AsciiLower(section) + "\n" + platform::AsciiLower(key));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string ProfileFile::Get(const std::string& section, const std::string& key, const std::string& fallback) const {
    return Get(section, key).value_or(fallback);
}

} // namespace platform
