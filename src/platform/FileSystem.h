#pragma once
// File utilities of the data set. Names inside the data folder are matched without regard to case,
// so every open goes through ResolveInFolder.
#include <cstdint>
#include <filesystem>
#include <functional>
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

// The path of `relative` (one or more components, '/' or '\' separated) below `folder`, each
// component matched case-insensitively against what exists. Components that do not exist keep
// the spelling given, so the result can be used to create the file.
fs::path ResolveInFolder(const fs::path& folder, const std::string& relative);

bool Exist(const fs::path& path);
std::uintmax_t FileSize(const fs::path& path); // 0 when missing

// Whether two paths lie on one file system (one disc): each is judged by itself or, where it does not
// exist yet, by its nearest existing parent; a relative path counts from the working folder.
bool OnSameFileSystem(const fs::path& a, const fs::path& b);

// Whole-file text and bytes. ReadWholeFile throws FileError when the file cannot be read or is
// larger than `maxBytes` (a settings file of many megabytes is damage, not data).
std::string ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes = UINTMAX_MAX);

// What a temporary file of WriteFileAtomically is called: the file's own name and this suffix.
inline constexpr const char* TemporarySuffix = ".tmp";

// Writes to a temporary file in the same folder, flushes it to the disk, renames it over `path`
// and flushes the folder, so neither a crash nor a power cut leaves half a file. Throws FileError.
void WriteFileAtomically(const fs::path& path, const std::string& contents);

// Renames `from` to `to`, then flushes the folder so the new name survives a power cut.
void RenameDurably(const fs::path& from, const fs::path& to);
// Removes a file or an empty folder (nothing when it is missing) and flushes the folder.
void RemoveDurably(const fs::path& path);

// Flushing to the disk can be switched off where nothing survives a crash anyway (tests that stop
// hundreds of runs of writes part-way); it is on unless switched off.
void SetFlushToDisk(bool on);
bool FlushesToDisk();

// Flush a file's contents, or a folder's names, to the disk. Throw FileError.
void SyncFile(const fs::path& path);
void SyncFolder(const fs::path& folder);

// Called before every write this layer makes (whole files, records, renames, removals, archives).
// Tests set it to stop a run of writes part-way by throwing FileError; empty in the program.
using WriteHook = std::function<void(const fs::path&)>;
void SetWriteHook(WriteHook hook);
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
    void Add(const fs::path& file, bool created);
    // Flushes every file written and the folders of the files created. Throws FileError.
    void Finish();

  private:
    std::vector<fs::path> files_;
    std::vector<fs::path> folders_;
    SyncBatch* outer_;
};

// Copies `path` to "<name>.damaged" (or .damaged2, ...) beside it; returns the copy's path.
fs::path KeepDamagedCopy(const fs::path& path);

// Removes what `folder` holds under a name `remove` accepts (given in lower case): files, links (never
// followed) and folders with everything in them. Errors are ignored: what stays is tried again next time.
void RemoveEntriesNamed(const fs::path& folder, const std::function<bool(const std::string&)>& remove);

} // namespace platform
