#pragma once
// Temporaries the program makes beside a name of the operator's: under a name no one can foresee, made
// exclusively, so nothing standing at a name the program wants is ever written through or removed.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace platform {

// A name beside `path` that no one can foresee: "<name>.<16 random hex digits><suffix>", so a temporary
// made there never meets a file or link planted in advance. Throws FileError when no random number can
// be had.
fs::path UnforeseeableNameBeside(const fs::path& path, const char* suffix);
// Makes `path` exclusively (O_CREAT|O_EXCL|O_NOFOLLOW, `mode`), open for writing, its identity taken from
// the open file. Nothing standing there is ever removed: 0, or the errno (EEXIST when anything stands
// under the name).
int MakeExclusiveFile(const fs::path& path, FreshFile& made, unsigned mode = 0600);
// The <name> of `entry` when it is spelt as UnforeseeableNameBeside spells a temporary beside it,
// "<name>.<16 lower-case hex digits><suffix>" with <name> not empty; nothing for any other entry.
std::optional<std::string> TemporaryBase(const std::string& entry, const char* suffix);
// Whether `entry` is a temporary UnforeseeableNameBeside gives beside `name` with `suffix`, compared
// without regard to case (the data set's names come from a system that ignored it).
bool IsTemporaryBeside(const std::string& entry, const std::string& name, const char* suffix);

} // namespace platform
