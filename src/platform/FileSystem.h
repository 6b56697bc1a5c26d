#pragma once
// File utilities of the data set. Names inside the data folder are matched without regard to case,
// so every open goes through ResolveInFolder.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

namespace fs = std::filesystem;

// A failure to read or write a file; the message names the file and says what went wrong.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The path of `relative` (one or more components, '/' or '\' separated) below `folder`, each
// component matched case-insensitively against what exists. Components that do not exist keep
// the spelling given, so the result can be used to create the file.
fs::path ResolveInFolder(const fs::path& folder, const std::string& relative);

bool Exist(const fs::path& path);
std::uintmax_t FileSize(const fs::path& path); // 0 when missing

// Whole-file text and bytes. ReadWholeFile throws FileError when the file cannot be read.
std::string ReadWholeFile(const fs::path& path);

// Writes to a temporary file in the same folder, flushes it and renames it over `path`,
// so a crash never leaves half a file. Throws FileError.
void WriteFileAtomically(const fs::path& path, const std::string& contents);

// Copies `path` to "<name>.damaged" (or .damaged2, ...) beside it; returns the copy's path.
fs::path KeepDamagedCopy(const fs::path& path);

} // namespace platform
