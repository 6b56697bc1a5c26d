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
// How a temporary's name may be spelt: only as UnforeseeableNameBeside spells it, or also as earlier
// versions wrote a whole file in the program's own folders, "<name><suffix>".
enum class TemporarySpelling { Unforeseeable, OrEarlierFixed };
// The <name> of `entry` when it is spelt as UnforeseeableNameBeside spells a temporary beside it,
// "<name>.<16 lower-case hex digits><suffix>" (or, where `spelling` allows, "<name><suffix>") with
// <name> not empty; nothing for any other entry. The one reader of temporaries' names.
std::optional<std::string> TemporaryBase(const std::string& entry, const char* suffix,
                                         TemporarySpelling spelling = TemporarySpelling::Unforeseeable);
// Whether `entry` is a temporary beside `name` with `suffix`, spelt as `spelling` allows, compared
// without regard to case (the data set's names come from a system that ignored it).
bool IsTemporaryBeside(const std::string& entry, const std::string& name, const char* suffix,
                       TemporarySpelling spelling = TemporarySpelling::Unforeseeable);

} // namespace platform
