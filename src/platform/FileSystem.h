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

namespace platform {

namespace fs = std::filesystem;

// A failure to read or write a file; the message names the file and says what went wrong.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

bool Exist(const fs::path& path);
std::uintmax_t FileSize(const fs::path& path); // 0 when missing

// Whether two paths lie on one file system (one disc): each is judged by itself or, where it does not
// exist yet, by its nearest existing parent; a relative path counts from the working folder.
bool OnSameFileSystem(const fs::path& a, const fs::path& b);

// Whole-file text and bytes. ReadWholeFile throws FileError when the file cannot be read or is
// larger than `maxBytes` (a settings file of many megabytes is damage, not data).
std::string ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes = UINTMAX_MAX);
// As ReadWholeFile, and a link at the name is never followed wherever the file lies: for a file of
// the data set read again later by its name (a stored photograph).
std::string ReadPlainFile(const fs::path& path, std::uintmax_t maxBytes = UINTMAX_MAX);

// What a temporary file of WriteFileAtomically is called: the file's own name and this suffix.
inline constexpr const char* TemporarySuffix = ".tmp";

// Writes to a temporary file in the same folder, flushes it to the disk, renames it over `path`
// and flushes the folder, so neither a crash nor a power cut leaves half a file. The file is its
// owner's alone (0600). A `path` marked read-only is not replaced. Throws FileError.
void WriteFileAtomically(const fs::path& path, const std::string& contents);
// As above, calling `made` with the temporary file's path as soon as it exists, before anything is
// written to it (a temporary outside the data folder is recorded then); what `made` throws stops the
// write, the temporary removed.
using MadeHook = std::function<void(const fs::path& temporary)>;
void WriteFileAtomically(const fs::path& path, const std::string& contents, const MadeHook& made);
// As above, the folder's flush left to a caller that writes several files there and flushes it once.
enum class FolderFlush { Now, ByCaller };
void WriteFileAtomically(const fs::path& path, const std::string& contents, FolderFlush folderFlush);

// Which file a name or an open descriptor stands for.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file made afresh under one of the program's own temporary names and opened for writing
// (close-on-exec): whatever stood under that name (a file left behind, a link) is removed first, never
// written through or followed, and the file is made with O_CREAT|O_EXCL|O_NOFOLLOW. A folder under the
// name is left as it is and refused. Throws FileError.
struct FreshFile {
    int Fd = -1;
    FileIdentity Identity;
};
FreshFile CreateFreshFile(const fs::path& path, unsigned mode = 0600);

// The identity of the regular file `path` names (never following a link); nothing for anything else.
std::optional<FileIdentity> RegularFileIdentity(const fs::path& path);

// Renames `from`, the file the program made there (`made`), to `to` and flushes the folders. Refused
// when something else stands at `from` now (a link, another file), so a rename never puts a link or a
// stranger's file under `to`. Throws FileError.
void RenameMadeFileDurably(const fs::path& from, const fs::path& to, const FileIdentity& made);

// Writes all of `contents` to an open file, going on after interruptions; 0, or the errno that
// stopped it.
int WriteAllTo(int fd, const std::string& contents);

// Renames `from` to `to`, then flushes the folder so the new name survives a power cut.
void RenameDurably(const fs::path& from, const fs::path& to);
// Makes the folders on the way to `file` that are missing (0700), each below the last one standing.
// Throws FileError naming the folder.
void EnsureFolderOf(const fs::path& file);
// Removes a file or an empty folder (nothing when it is missing) and flushes the folder.
void RemoveDurably(const fs::path& path);

// Makes `path`, a file the program made, runnable by its owner alone (mode 0700 at most). Throws FileError.
void AddRunPermission(const fs::path& path);

// Everything the program makes from here on is its user's alone: files 0600 and folders 0700 at most,
// whichever library makes them (the archives, the printouts). Called first by every program.
void KeepNewFilesPrivate();

// Flushing to the disk can be switched off where nothing survives a crash anyway (tests that stop
// hundreds of runs of writes part-way); it is on unless switched off.
void SetFlushToDisk(bool on);
bool FlushesToDisk();

// Flush a file's contents, or a folder's names, to the disk. Throw FileError.
void SyncFile(const fs::path& path);
void SyncFolder(const fs::path& folder);

// Called before every write this layer makes (whole files, renames, removals, archives): the tests'
// hook (CallWriteHook); a folder's handle passes its own write check too (Folder::BeforeWriting).
// The hook stops a run of writes part-way by throwing FileError; it is empty in the program.
using WriteHook = std::function<void(const fs::path&)>;
void SetWriteHook(WriteHook hook);
void CallWriteHook(const fs::path& path);
void BeforeWrite(const fs::path& path);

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

// Copies `path` to "<name>.damaged" (or .damaged2, ...) beside it; returns the copy's path.
fs::path KeepDamagedCopy(const fs::path& path);

// What kind of entry the program writes under a name: a file or a folder (None: not one of ours).
enum class EntryKind { None, File, Folder };

// Removes `path` when it is the kind of entry given: a regular file, or a real folder with everything
// in it (links inside are removed, never followed). A link in its place is removed as a link; an entry
// of the other kind (the user's) is left. True when nothing of ours is left there. Errors are ignored.
bool RemoveOwnEntry(const fs::path& path, EntryKind kind);

// RemoveOwnEntry on each entry of `folder` whose name (given in lower case) `kindOf` gives a kind for.
// What stays is tried again next time.
void RemoveOwnEntries(const fs::path& folder, const std::function<EntryKind(const std::string&)>& kindOf);

// A folder as every way into the program spells it: absolute, normalised, with no trailing separator,
// so "DIR/", "." and the current folder name the same place and the same parent.
fs::path NormalFolderPath(const fs::path& folder);

} // namespace platform
