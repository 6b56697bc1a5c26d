#pragma once
// File utilities by path, for the files outside the data folder (the data folder's own are reached
// through its handle, platform::Folder).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace platform {

namespace fs = std::filesystem;

// A failure to read or write a file; the message names the file and says what went wrong.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file larger than the largest its kind can be, refused before anything of it is read; the message
// names it.
class FileTooLargeError : public FileError {
  public:
    using FileError::FileError;
};

// A file that stands but could not be read (an I/O error, no access to it): Err is the errno.
class FileUnreadError : public FileError {
  public:
    FileUnreadError(const std::string& what, int err) : FileError(what), Err(err) {}
    int Err;
};

// A write refused because the file's read failed earlier in the run: writing it would put what was
// made without it over the file's own contents. The message names the file and the reason.
class UnreadFileWriteRefused : public FileError {
  public:
    using FileError::FileError;
};

// A write that failed because the disc is full (or the user's quota on it used up).
class DiskFullError : public FileError {
  public:
    using FileError::FileError;
};

// Whether two paths lie on one file system (one disc): each is judged by itself or, where it does not
// exist yet, by its nearest existing parent; a relative path counts from the working folder.
bool OnSameFileSystem(const fs::path& a, const fs::path& b);

// Whether nothing at all stands under `path`, not even a link (false where that cannot be told): for a
// name a person gave, judged before anything is made there.
bool NothingStandsAt(const fs::path& path);

// Whole-file text and bytes. ReadWholeFile throws FileError when the file cannot be read, and
// FileTooLargeError, unread, when it is larger than `maxBytes`: every caller names the largest its kind
// of file can be (a settings file of many megabytes is damage, not data).
std::string ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes);
// As ReadWholeFile, and a link at the name is never followed wherever the file lies: for a file of
// the data set read again later by its name (a stored photograph).
std::string ReadPlainFile(const fs::path& path, std::uintmax_t maxBytes);

// What a temporary file is called: the file's own name, a part no one can foresee, and this suffix.
inline constexpr const char* TemporarySuffix = ".tmp";

// Whether a write flushes its folder at once, or leaves that to a caller that writes several files there
// and flushes it once.
enum class FolderFlush { Now, ByCaller };

// Which file a name or an open descriptor stands for.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity a stat gives.
inline FileIdentity IdentityOfStat(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The one way a failed step on a file is said: "The file PATH could not be WHAT: why." and `after`;
// DiskFullError for a full disc or quota.
[[noreturn]] void FailFile(const fs::path& path, const std::string& what, int err,
                           const std::string& after = {});

// Flushes the names of the folder open as `fd` to the disk, going on after interruptions; 0 (also where
// the file system cannot flush a folder, whose names are then as safe as they get), or the errno.
int FlushFolder(int fd);

// Writes all of `contents` to an open file, going on after interruptions; 0, or the errno that
// stopped it.
int WriteAllTo(int fd, const std::string& contents);

// Everything the program makes from here on is its user's alone: files 0600 and folders 0700 at most,
// whichever library makes them (the archives, the printouts). Called first by every program.
void KeepNewFilesPrivate();

// While a batch is open on this thread, record writes are flushed to the disk together by Finish()
// instead of one by one; the writes of a payrun pay for one flush per file.
class SyncBatch {
  public:
    SyncBatch();
    ~SyncBatch();
    SyncBatch(const SyncBatch&) = delete;
    SyncBatch& operator=(const SyncBatch&) = delete;

    static SyncBatch* Current();
    // A file written through its open descriptor `fd` (`file` its identity, `name` for messages): kept
    // open until Finish flushes it. `folderFd`, the folder it lies in, is flushed too when the write made
    // the file (-1 when it did not). Both are duplicated; the caller keeps its own.
    void Add(int fd, const FileIdentity& file, const std::string& name, int folderFd);
    // Flushes every file written and the folders of the files created. Throws FileError.
    void Finish();

  private:
    struct Open {
        int Fd;
        FileIdentity Identity;
        std::string Name;
    };
    void Close();
    std::vector<Open> open_;
    std::vector<Open> openFolders_;
    SyncBatch* outer_;
};

// A folder as every way into the program spells it: absolute, normalised, with no trailing separator,
// so "DIR/", "." and the current folder name the same place and the same parent.
fs::path NormalFolderPath(const fs::path& folder);

// `path` made absolute against the working folder, as std::filesystem::absolute: name arithmetic only,
// nothing under the name is looked at. Throws std::filesystem::filesystem_error when the working folder
// cannot be read; the second form then sets `ec` and gives an empty path.
fs::path AbsolutePath(const fs::path& path);
fs::path AbsolutePath(const fs::path& path, std::error_code& ec);
// The working folder, where the program was started (the data folder, for the program itself).
fs::path WorkingFolder();

} // namespace platform
