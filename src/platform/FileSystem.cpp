/*
 * Reads files by path or open descriptor, writes and flushes through descriptors, and does path
 * arithmetic. The readers by path open without waiting and hand the descriptor to
 * ReadOpenFileInPieces, which from then on owns and closes it, holds the file to its size bound
 * and passes the bytes on in pieces. SyncBatch objects form a chain for each thread, headed by
 * currentBatch; what is added to one stays open until Finish flushes it. Helpers that return an
 * errno leave the wording to their caller, usually through FailFile.
 */
#include "platform/FileSystem.h"

#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "platform/WholeFile.h"
#include "platform/WriteSeam.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The POSIX calls on a path as it is spelt: -1 with errno set on failure.
int OpenPath(const fs::path& path, int flags, mode_t mode = 0) {
    // Close-on-exec keeps the descriptor from leaking into a program this process starts.
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

} // namespace

namespace {
// Climbs until a stat succeeds: for /a/b/c where only /a exists, c and b fail and the device of /a
// is returned.
dev_t DeviceOfNearestExisting(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec).lexically_normal();
    if (ec) p = path;
    for (;;) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return st.st_dev;
        // The root is its own parent, so without this stop a failing stat there would loop for
        // ever.
        if (!p.has_relative_path()) return 0;
        p = p.parent_path();
    }
}
} // namespace

bool OnSameFileSystem(const fs::path& a, const fs::path& b) {
    return DeviceOfNearestExisting(a) == DeviceOfNearestExisting(b);
}

bool NothingStandsAt(const fs::path& path) {
    struct stat st {};
    // Only ENOENT counts as nothing there; a refusal such as EACCES gives false, because something
    // may stand behind it.
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

namespace {

std::string ReadOpenedFile(const fs::path& path, std::uintmax_t maxBytes, int flags) {
    // Never waits on a pipe or a device put under the name.
    return ReadOpenFile(OpenPath(path, O_RDONLY | O_NONBLOCK | flags), path.filename().string(), maxBytes);
}

} // namespace

// Owns `fd` from the call on and closes it on every way out, also when `piece` throws, so a caller
// must not close it again.
void ReadOpenFileInPieces(int fd, const std::string& shown, std::uintmax_t maxBytes, const ReadPiece& piece) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        throw FileError("The file " + shown + " could not be opened for reading.");
    }
    struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closed{fd};
    // The size is checked before the first read, so an oversized file costs no reading.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        throw FileTooLargeError("The file " + shown + " is far larger than it can be.");
    std::vector<char> buffer(1 << 16);
    std::uintmax_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            throw FileUnreadError("The file " + shown + " could not be read: " + std::strerror(err) + ".",
                                  err);
        }
        if (got == 0) break;
        // Counted before the piece is handed on, so `piece` never receives bytes beyond the bound.
        total += static_cast<std::uintmax_t>(got);
        // One growing while it is read is held to the same bound.
        if (total > maxBytes) throw FileTooLargeError("The file " + shown + " is far larger than it can be.");
        piece(buffer.data(), static_cast<size_t>(got));
    }
}

std::string ReadOpenFile(int fd, const std::string& shown, std::uintmax_t maxBytes) {
    std::string text;
    struct stat st {};
    // Memory is reserved only for a regular file within the bound; the refusal itself is left to
    // ReadOpenFileInPieces.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) <= maxBytes)
        text.reserve(static_cast<size_t>(st.st_size));
    ReadOpenFileInPieces(fd, shown, maxBytes, [&](const char* bytes, size_t n) { text.append(bytes, n); });
    return text;
}

std::string ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    return ReadOpenedFile(path, maxBytes, 0);
}

std::string ReadPlainFile(const fs::path& path, std::uintmax_t maxBytes) {
    return ReadOpenedFile(path, maxBytes, O_NOFOLLOW);
}

namespace {

// The innermost batch open on this thread, null when there is none; other threads have their own.
thread_local SyncBatch* currentBatch = nullptr;

} // namespace

void FailFile(const fs::path& path, const std::string& what, int err, const std::string& after) {
    const std::string text = "The file " + path.string() + " could not be " + what + ": " +
                             (err == ELOOP ? "it, or a folder on the way to it, is a link, which the payroll "
                                             "program never follows"
                                           : std::strerror(err)) +
                             "." + (after.empty() ? "" : " " + after);
    // Both are FileErrors, so a caller that doesn't care about a full disc needs one catch only.
    if (err == ENOSPC || err == EDQUOT) throw DiskFullError(text);
    throw FileError(text);
}

int FlushFolder(int fd) {
    while (FlushToDisk() && ::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) return 0;
        return errno;
    }
    return 0;
}

void KeepNewFilesPrivate() {
    ::umask(077);
}

int WriteAllTo(int fd, const std::string& contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        // A write may take only part: with 10 bytes left and 4 taken, `p` moves on by 4 and 6
        // remain for the next turn.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // No progress and no error would otherwise repeat without end, so it is reported as an I/O
        // error.
        if (n == 0) return EIO;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

SyncBatch::SyncBatch() : outer_(currentBatch) {
    currentBatch = this;
}
SyncBatch::~SyncBatch() {
    // A batch that ends without Finish closes its descriptors without flushing them.
    Close();
    // A batch held by an object that outlives a later one (a staged restore waiting for its swap) may
    // end out of turn: it is taken out of the chain wherever it stands.
    if (currentBatch == this) {
        currentBatch = outer_;
        return;
    }
    // With C inside B inside A, ending B makes C's outer batch A, so C never points to a batch
    // that is gone.
    for (SyncBatch* b = currentBatch; b; b = b->outer_)
        if (b->outer_ == this) {
            b->outer_ = outer_;
            return;
        }
}

SyncBatch* SyncBatch::Current() {
    return currentBatch;
}

void SyncBatch::Add(int fd, const FileIdentity& file, const std::string& name, int folderFd) {
    auto keep = [](std::vector<Open>& kept, int from, const FileIdentity& identity,
                   const std::string& shown) {
        // A file written several times in one batch is kept, and so flushed, once.
        for (const Open& o : kept)
            if (o.Identity == identity) return;
        const int again = ::fcntl(from, F_DUPFD_CLOEXEC, 0);
        if (again < 0) FailFile(shown, "kept open to flush it", errno);
        kept.push_back({again, identity, shown});
    };
    keep(open_, fd, file, name);
    struct stat st {};
    if (folderFd >= 0 && ::fstat(folderFd, &st) == 0)
        keep(openFolders_, folderFd, IdentityOfStat(st), fs::path(name).parent_path().string());
}

void SyncBatch::Close() {
    for (const Open& o : open_)
        ::close(o.Fd);
    for (const Open& o : openFolders_)
        ::close(o.Fd);
    open_.clear();
    openFolders_.clear();
}

void SyncBatch::Finish() {
    // Contents are flushed before the folders that name them. The first failure closes everything
    // and throws, leaving the rest unflushed.
    for (const Open& o : open_)
        while (FlushToDisk() && ::fsync(o.Fd) != 0)
            if (errno != EINTR) {
                // Saved first, because the closes in Close may change errno.
                const int err = errno;
                Close();
                FailFile(o.Name, "flushed to the disk", err);
            }
    for (const Open& o : openFolders_)
        if (const int err = FlushFolder(o.Fd)) {
            Close();
            FailFile(o.Name, "flushed to the disk", err);
        }
    Close();
}

fs::path NormalFolderPath(const fs::path& folder) {
    fs::path normal = fs::absolute(folder).lexically_normal();
    // A trailing separator leaves an empty last part: "/a/b/" becomes "/a/b", while "/" has no
    // relative part and stays.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

fs::path AbsolutePath(const fs::path& path) {
    return fs::absolute(path);
}

fs::path AbsolutePath(const fs::path& path, std::error_code& ec) {
    return fs::absolute(path, ec);
}

fs::path WorkingFolder() {
    return fs::current_path();
}

} // namespace platform
