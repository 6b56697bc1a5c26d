#pragma once
// Files an operation makes for a while outside the data folder (a CD image before it is checked, the
// copies and probe at a backup site or floppy) or under a name the operator chose (the year copy being
// made) are named in a small journal in the data folder before they are made. A program stopped
// part-way leaves them named there, and the next start removes exactly those it recorded as made: no
// other folder is ever swept by a pattern, and nothing of the user's is touched.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace store {

inline constexpr const char* TemporaryFilesJournalName = "TemporaryFiles.dat";

enum class TemporaryKind { File, Folder };

class TemporaryFile {
  public:
    // Names `path` in the journal of `dataFolder` before it is made. Throws platform::FileError when the
    // journal cannot be read or written (nothing is made then), or when the name is not one the program
    // gives its temporary files.
    // `data` is the data folder's handle, which the caller keeps open while this lives.
    TemporaryFile(const platform::Folder& data, const std::filesystem::path& path,
                  TemporaryKind kind = TemporaryKind::File);
    // Records what was made (its device and inode, taken from it as it was opened when made) as soon as
    // it is made: only that very file or folder is ever removed by a later start. Throws
    // platform::FileError when the journal cannot be written.
    void Made(const platform::FileIdentity& identity);
    // Struck off at once: the name could not be made (something else stands there, never ours).
    void NotMade();
    // Struck off the journal once the operation has removed or renamed it (a failure to strike it off
    // leaves that to the next start). The destructor does it for an operation that ends otherwise;
    // what is still there stays named for the next start.
    void Done();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    void StrikeOff(bool whateverIsThere = false);

    void Name();

    const platform::Folder* data_;
    TemporaryKind kind_;
    bool done_ = false;
    std::filesystem::path path_;
};

// Removes what the journal names, each only when what stands there is the very file or folder recorded
// when it was made (its kind, device and inode), never by its name alone, then the journal. What cannot
// be removed now stays named for the next start. Returns what was left alone because it is not known to
// be the program's (a name that is not a temporary's, an entry with no identity, a file or link put in
// the place of the program's), and the journal itself when it cannot be read.
std::vector<std::string> RemoveJournalledTemporaries(const platform::Folder& data);

// Whether `path`, as the journal names it, is the data folder `data` or lies in it (reached by any
// spelling): one of the data set's own files, never a temporary of the program's. A path not absolute
// is never looked up, and is not.
bool LiesInDataFolder(const platform::Folder& data, const std::string& path);

} // namespace store
