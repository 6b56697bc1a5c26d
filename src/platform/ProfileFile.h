#pragma once
// INI-style profile files: [Section] headers and Key=Value lines; ';' starts a comment line.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

// A profile file holds a few keys: one of a megabyte is no settings file, refused unread.
inline constexpr std::uintmax_t LargestProfileFile = 1 << 20;

class ProfileFile {
public:
    static ProfileFile Parse(const std::string& text);
    // Throws FileError when the file cannot be read or is larger than LargestProfileFile.
    static ProfileFile Load(const std::filesystem::path& path);

    // Section and key are matched without regard to case.
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    std::string Get(const std::string& section, const std::string& key, const std::string& fallback) const;

private:
    std::map<std::string, std::string> values_; // "section\nkey" in lower case
};

} // namespace platform
