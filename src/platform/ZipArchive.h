#pragma once
// Standard zip archives of data-set files. Entries are always stored under relative paths with '/'
// separators, so an archive can never write outside the folder it is unpacked into.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Folder.h"

namespace platform {

// An archive that cannot be read: missing, not a zip archive, or an entry that fails its checks.
class ArchiveError : public FileError {
  public:
    using FileError::FileError;
};

class ZipArchive {
  public:
    struct Options {
        // An entry named here (by its stored name) takes the bytes given instead of the file's.
        std::map<std::string, std::string> Replaced;
        // Deflate's fastest level instead of libzip's default (its slowest): for archives made on
        // every payrun and read back only by this program.
        bool Fast = false;
        // An archive in the same folder just made from the same files: its entries of the same name and
        // size are copied as they are stored, without compressing the data again.
        std::string CopyFrom;
        // False when the caller flushes the archive's folder itself, once for several archives.
        bool FlushFolder = true;
        // Told the percentage written, 0 to 100, as the archive is written.
        std::function<void(int percent)> Progress;
    };
    // Creates the archive `name` in `where` (replacing an archive already there only once the new one
    // is complete) from the files named relative to `base`, each opened from that folder without
    // following a link (on the way or at its name) and read whole before libzip sees its bytes; the
    // archive is built in memory and written by `where` as any whole file, flushed to the disk with its
    // folder. Throws FileError naming the archive and the file at fault when a name is unsafe, a file is
    // a link or no plain file or cannot be read, or the archive cannot be written (DiskFullError on a
    // full disc); FileTooLargeError, before it is read, for a file larger than `largestFile` (and an
    // archive to copy from larger than that is not read: its entries are compressed afresh).
    static void Create(const Folder& where, const std::string& name, const Folder& base,
                       const std::vector<std::string>& names, std::uintmax_t largestFile,
                       const Options& options);
    static void Create(const Folder& where, const std::string& name, const Folder& base,
                       const std::vector<std::string>& names, std::uintmax_t largestFile);

    // The readers open the archive `name` once from its folder, without following a link, and read it
    // through that descriptor; anything but a plain file is refused (ArchiveError).
    // The entry names of an archive, in stored order. Throws FileError.
    static std::vector<std::string> EntryNames(const Folder& folder, const std::string& name);

    struct Entry {
        std::string Name;        // as stored
        std::uint64_t Size = 0;  // uncompressed
        bool RegularFile = true; // false for a folder, a symbolic link or any other special entry
    };
    // Every entry with its size and kind, in stored order. Throws FileError.
    static std::vector<Entry> Entries(const Folder& folder, const std::string& name);

    // Writes each entry (first) to its file (second, a name below `to`, whose folders stand and where
    // nothing stands under the name yet), checking its size and checksum as it is read; an entry larger
    // than `maxBytes` is refused. Each file is made exclusively, never through a link, and flushed to the
    // disk; the folders' names are the caller's to flush. `done` is told how many entries are written so
    // far. Throws ArchiveError for a fault of the archive,
    // FileError (DiskFullError) for one of the writing; a file part-written is removed.
    static void Extract(const Folder& folder, const std::string& name, const Folder& to,
                        const std::vector<std::pair<std::string, std::string>>& entries, std::uint64_t maxBytes,
                        const std::function<void(size_t)>& done = {});

    // The bytes of one entry. Throws FileError when the archive or entry cannot be read, FileTooLargeError
    // (unread) when the entry is larger than `maxBytes`.
    static std::string ReadEntry(const Folder& folder, const std::string& name, const std::string& entry,
                                 std::uintmax_t maxBytes);

    // The name to store for `name`: '\' becomes '/', a leading "./" goes. Empty when the name is
    // absolute, climbs out with "..", or is empty.
    static std::string SafeEntryName(const std::string& name);
};

} // namespace platform
