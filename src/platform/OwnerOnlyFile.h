#pragma once
// A file only its owner may read or write (mode 0600), for copies that hold personal data.
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"

namespace platform {

// As WriteFileAtomically, the file created readable and writable by its owner alone.
void WriteOwnerOnlyFileAtomically(const std::filesystem::path& path, const std::string& contents);
void WriteOwnerOnlyFileAtomically(const std::filesystem::path& path, const std::string& contents,
                                  const MadeHook& made);

} // namespace platform
