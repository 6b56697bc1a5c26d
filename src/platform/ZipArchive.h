#pragma once
// Standard zip archives of data-set files. Entries are always stored under relative paths with '/'
// separators, so an archive can never write outside the folder it is unpacked into.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

class ZipArchive {
  public:
    // Creates `archive` (replacing an archive already there only once the new one is complete) from
    // the files named relative to `baseFolder`. Throws FileError naming the archive and the file at
    // fault when a name is unsafe, a file cannot be read or the archive cannot be written.
    // An entry named in `replaced` (by its stored name) takes the bytes given there instead of the
    // file's. The archive is flushed to the disk before Create returns.
    static void Create(const fs::path& archive, const fs::path& baseFolder,
                       const std::vector<std::string>& names,
                       const std::map<std::string, std::string>& replaced = {});

    // The entry names of an archive, in stored order. Throws FileError.
    static std::vector<std::string> EntryNames(const fs::path& archive);

    // The bytes of one entry. Throws FileError when the archive or entry cannot be read.
    static std::string ReadEntry(const fs::path& archive, const std::string& name);

    // The name to store for `name`: '\' becomes '/', a leading "./" goes. Empty when the name is
    // absolute, climbs out with "..", or is empty.
    static std::string SafeEntryName(const std::string& name);
};

} // namespace platform
