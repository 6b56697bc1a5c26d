#include "platform/FileSystem.h"

#include "platform/AsciiText.h"
#include "platform/FileCopy.h"
#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "platform/WholeFile.h"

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
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}
int LstatPath(const fs::path& path, struct stat& st) {
    return ::lstat(path.c_str(), &st);
}
int UnlinkPath(const fs::path& path, bool folder = false) {
    return folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str());
}

bool StatOf(const fs::path& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

bool Exist(const fs::path& path) {
    struct stat st {};
    return StatOf(path, st) && S_ISREG(st.st_mode);
}

std::uintmax_t FileSize(const fs::path& path) {
    struct stat st {};
    return StatOf(path, st) && S_ISREG(st.st_mode) ? static_cast<std::uintmax_t>(st.st_size) : 0;
}

namespace {
dev_t DeviceOfNearestExisting(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec).lexically_normal();
    if (ec) p = path;
    for (;;) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return st.st_dev;
        if (!p.has_relative_path()) return 0;
        p = p.parent_path();
    }
}
} // namespace

bool OnSameFileSystem(const fs::path& a, const fs::path& b) {
    return DeviceOfNearestExisting(a) == DeviceOfNearestExisting(b);
}

namespace {

std::string ReadOpenedFile(const fs::path& path, std::uintmax_t maxBytes, int flags) {
    // Never waits on a pipe or a device put under the name.
    return ReadOpenFile(OpenPath(path, O_RDONLY | O_NONBLOCK | flags), path.filename().string(), maxBytes);
}

} // namespace

std::string ReadOpenFile(int fd, const std::string& shown, std::uintmax_t maxBytes) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        throw FileError("The file " + shown + " could not be opened for reading.");
    }
    if (maxBytes != UINTMAX_MAX && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        throw FileError("The file " + shown + " is far larger than it can be.");
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 15];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throw FileError("The file " + shown + " could not be read.");
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

std::string ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    return ReadOpenedFile(path, maxBytes, 0);
}

std::string ReadPlainFile(const fs::path& path, std::uintmax_t maxBytes) {
    return ReadOpenedFile(path, maxBytes, O_NOFOLLOW);
}

namespace {

WriteHook& Hook() {
    static WriteHook hook;
    return hook;
}

thread_local SyncBatch* currentBatch = nullptr;
bool flushToDisk = true;

[[noreturn]] void Fail(const fs::path& path, const std::string& what, int err) {
    if (err == ENOSPC || err == EDQUOT)
        throw DiskFullError("The file " + path.filename().string() + " could not be " + what + ": " +
                            std::strerror(err));
    throw FileError("The file " + path.filename().string() + " could not be " + what + ": " +
                    std::strerror(err));
}

void SyncDescriptor(int fd, const fs::path& path) {
    while (flushToDisk && ::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Folders of some file systems cannot be flushed; their names are then as safe as they get.
        if (errno == EINVAL || errno == EROFS) return;
        int err = errno;
        ::close(fd);
        Fail(path, "flushed to the disk", err);
    }
}

fs::path FolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

} // namespace

void SetWriteHook(WriteHook hook) {
    Hook() = std::move(hook);
}

void KeepNewFilesPrivate() {
    ::umask(077);
}

void SetFlushToDisk(bool on) {
    flushToDisk = on;
}
bool FlushesToDisk() {
    return flushToDisk;
}

void CallWriteHook(const fs::path& path) {
    if (Hook()) Hook()(path);
}

void BeforeWrite(const fs::path& path) {
    CallWriteHook(path);
}

void SyncFile(const fs::path& path) {
    int fd = OpenPath(path, O_RDONLY);
    if (fd < 0) Fail(path, "opened to flush it", errno);
    SyncDescriptor(fd, path);
    ::close(fd);
}

void SyncFolder(const fs::path& folder) {
    int fd = OpenPath(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) Fail(folder, "opened to flush it", errno);
    SyncDescriptor(fd, folder);
    ::close(fd);
}

int WriteAllTo(int fd, const std::string& contents) {
    const char* p = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

namespace {

// CreateFreshFile's work: 0, or the errno that stopped it (EISDIR for a folder under the name).
int MakeFreshFile(const fs::path& path, mode_t mode, FreshFile& made) {
    // What stands under the name goes first, removed as itself: a link is never followed.
    if (UnlinkPath(path) != 0 && errno != ENOENT) {
        const int err = errno;
        struct stat st {};
        return LstatPath(path, st) == 0 && S_ISDIR(st.st_mode) ? EISDIR : err;
    }
    return MakeExclusiveFile(path, made, mode);
}

} // namespace

FreshFile CreateFreshFile(const fs::path& path, unsigned mode) {
    FreshFile made;
    const int err = MakeFreshFile(path, static_cast<mode_t>(mode), made);
    if (err == EISDIR)
        throw FileError("The file " + path.filename().string() +
                        " could not be written: a folder stands under that name, and it has been left as it "
                        "is.");
    if (err) Fail(path, "written", err);
    return made;
}

int MakeExclusiveFile(const fs::path& path, FreshFile& made, unsigned mode) {
    const int fd = OpenPath(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, static_cast<mode_t>(mode));
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        UnlinkPath(path);
        return err;
    }
    made = {fd, {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
    return 0;
}

std::optional<FileIdentity> RegularFileIdentity(const fs::path& path) {
    struct stat st {};
    if (LstatPath(path, st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

namespace {

// Whether the file `from` names now is the one the program made.
bool StillTheFileMade(const fs::path& from, const FileIdentity& made) {
    return RegularFileIdentity(from) == made;
}

[[noreturn]] void NotTheFileMade(const fs::path& from, const fs::path& to) {
    throw FileError("The file " + from.filename().string() +
                    " is no longer the file the program wrote (something else was put in its place), so "
                    "it has not been put in place of " +
                    to.filename().string() + ", which has not been changed.");
}

// A file marked read-only for this user: its mode bits say so, whoever the user is.
bool MarkedReadOnly(const fs::path& path) {
    struct stat st {};
    if (LstatPath(path, st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) == 0;
    if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
}

void WriteAtomically(const fs::path& path, const std::string& contents, mode_t mode,
                     const MadeHook* hook = nullptr, FolderFlush folderFlush = FolderFlush::Now) {
    BeforeWrite(path);
    // A rename would replace a read-only file as readily as any other.
    if (MarkedReadOnly(path))
        throw FileError("The file " + path.filename().string() +
                        " is marked read-only, so it has not been replaced: nothing was saved to it.");
    fs::path tmp = path;
    tmp += TemporarySuffix;
    FreshFile made;
    if (const int err = MakeFreshFile(tmp, mode, made)) Fail(path, "written", err);
    const int fd = made.Fd;
    if (hook && *hook) {
        try {
            (*hook)(tmp);
        } catch (...) {
            ::close(fd);
            UnlinkPath(tmp);
            throw;
        }
    }
    // The process's umask may have taken bits the file needs.
    if (::fchmod(fd, mode) != 0) {
        int err = errno;
        ::close(fd);
        UnlinkPath(tmp);
        Fail(path, "written", err);
    }
    if (const int err = WriteAllTo(fd, contents)) {
        ::close(fd);
        UnlinkPath(tmp);
        Fail(path, "written", err);
    }
    if ((flushToDisk && ::fsync(fd) != 0) || ::close(fd) != 0) {
        int err = errno;
        UnlinkPath(tmp);
        Fail(path, "written", err);
    }
    if (!StillTheFileMade(tmp, made.Identity)) NotTheFileMade(tmp, path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        UnlinkPath(tmp);
        Fail(path, "replaced", err);
    }
    if (folderFlush == FolderFlush::Now) SyncFolder(FolderOf(path));
}
} // namespace

void WriteFileAtomically(const fs::path& path, const std::string& contents) {
    WriteAtomically(path, contents, 0600);
}

void WriteFileAtomically(const fs::path& path, const std::string& contents, const MadeHook& made) {
    WriteAtomically(path, contents, 0600, &made);
}

void WriteFileAtomically(const fs::path& path, const std::string& contents, FolderFlush folderFlush) {
    WriteAtomically(path, contents, 0600, nullptr, folderFlush);
}

FileIdentity CopyFileDurably(const fs::path& from, const fs::path& to, const MadeHook& hook) {
    BeforeWrite(to);
    // Never waits on a pipe or device put under the name; only a plain file is copied.
    int in = OpenPath(from, O_RDONLY | O_NONBLOCK);
    if (in < 0) Fail(from, "opened for reading", errno);
    struct stat source {};
    if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        ::close(in);
        throw FileError("The file " + from.filename().string() +
                        " is not a plain file, so it is not copied.");
    }
    FreshFile made;
    try {
        made = CreateFreshFile(to);
    } catch (...) {
        ::close(in);
        throw;
    }
    const int out = made.Fd;
    if (hook) {
        try {
            hook(to);
        } catch (...) {
            ::close(in);
            ::close(out);
            UnlinkPath(to);
            throw;
        }
    }
    auto fail = [&](const fs::path& at, const char* what, int err) {
        ::close(in);
        ::close(out);
        UnlinkPath(to);
        Fail(at, what, err);
    };
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(from, "read", errno);
        }
        if (got == 0) break;
        const char* p = buffer.data();
        size_t left = static_cast<size_t>(got);
        while (left > 0) {
            ssize_t n = ::write(out, p, left);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail(to, "written", errno);
            }
            if (n == 0) fail(to, "written", EIO);
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    ::close(in);
    if ((flushToDisk && ::fsync(out) != 0) || ::close(out) != 0) {
        int err = errno;
        UnlinkPath(to);
        Fail(to, "written", err);
    }
    SyncFolder(FolderOf(to));
    return made.Identity;
}

void RenameMadeFileDurably(const fs::path& from, const fs::path& to, const FileIdentity& made) {
    if (!StillTheFileMade(from, made)) NotTheFileMade(from, to);
    RenameDurably(from, to);
}

void AddRunPermission(const fs::path& path) {
    BeforeWrite(path);
    const int fd = OpenPath(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) Fail(path, "made runnable", errno);
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : 0;
    // Its owner's to run alone: whatever the mode of the file it was copied from, nothing is opened to
    // others.
    if (!err && ::fchmod(fd, (st.st_mode & 0700) | S_IXUSR) != 0) err = errno;
    ::close(fd);
    if (err) Fail(path, "made runnable", err);
}

void RenameDurably(const fs::path& from, const fs::path& to) {
    BeforeWrite(to);
    if (::rename(from.c_str(), to.c_str()) != 0) Fail(from, "renamed", errno);
    SyncFolder(FolderOf(to));
    if (FolderOf(from) != FolderOf(to)) SyncFolder(FolderOf(from));
}

void EnsureFolderOf(const fs::path& file) {
    std::vector<fs::path> missing;
    struct stat st {};
    for (fs::path at = FolderOf(file); LstatPath(at, st) != 0 && errno == ENOENT; at = at.parent_path()) {
        missing.push_back(at);
        if (!at.has_relative_path() || at.parent_path().empty()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            throw FileError("The folder " + it->string() + " could not be made: " + std::strerror(errno));
}

void RemoveDurably(const fs::path& path) {
    struct stat st {};
    if (LstatPath(path, st) != 0) {
        if (errno == ENOENT) return;
        Fail(path, "removed", errno);
    }
    BeforeWrite(path);
    if (UnlinkPath(path, S_ISDIR(st.st_mode)) != 0) Fail(path, "removed", errno);
    SyncFolder(FolderOf(path));
}

SyncBatch::SyncBatch() : outer_(currentBatch) {
    currentBatch = this;
}
SyncBatch::~SyncBatch() {
    Close();
    // A batch held by an object that outlives a later one (a staged restore waiting for its swap) may
    // end out of turn: it is taken out of the chain wherever it stands.
    if (currentBatch == this) {
        currentBatch = outer_;
        return;
    }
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
    auto keep = [](std::vector<Open>& kept, int from, const FileIdentity& identity, const std::string& shown) {
        for (const Open& o : kept)
            if (o.Identity == identity) return;
        const int again = ::fcntl(from, F_DUPFD_CLOEXEC, 0);
        if (again < 0) Fail(shown, "kept open to flush it", errno);
        kept.push_back({again, identity, shown});
    };
    keep(open_, fd, file, name);
    struct stat st {};
    if (folderFd >= 0 && ::fstat(folderFd, &st) == 0)
        keep(openFolders_, folderFd,
             {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
             fs::path(name).parent_path().string());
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
    for (const Open& o : open_)
        while (flushToDisk && ::fsync(o.Fd) != 0)
            if (errno != EINTR) {
                const int err = errno;
                Close();
                Fail(o.Name, "flushed to the disk", err);
            }
    for (const Open& o : openFolders_)
        while (flushToDisk && ::fsync(o.Fd) != 0) {
            // Folders of some file systems cannot be flushed; their names are then as safe as they get.
            if (errno == EINTR) continue;
            if (errno == EINVAL || errno == EROFS) break;
            const int err = errno;
            Close();
            Fail(o.Name, "flushed to the disk", err);
        }
    Close();
}

fs::path KeepDamagedCopy(const fs::path& path) {
    fs::path copy = path;
    copy += ".damaged";
    for (int n = 2; Exist(copy); ++n) {
        copy = path;
        copy += ".damaged" + std::to_string(n);
    }
    std::string what;
    try {
        const std::string bytes = ReadWholeFile(path);
        const int fd = OpenPath(copy, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        const int err = fd < 0 ? errno : WriteAllTo(fd, bytes);
        if (fd >= 0 && ::close(fd) != 0 && !err) what = std::strerror(errno);
        if (err) what = std::strerror(err);
    } catch (const FileError& e) {
        what = e.what();
    }
    if (!what.empty())
        throw FileError("A copy of the damaged file " + path.filename().string() +
                        " could not be kept: " + what);
    return copy;
}

namespace {

// Removes the folder `path` and everything in it, never descending through a link. False when
// something could not be removed.
bool RemovePathTree(const fs::path& path) {
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const int dirfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return false;
    RemoveEntryTree(dirfd, path.filename().c_str());
    struct stat st {};
    const bool gone = ::fstatat(dirfd, path.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0;
    ::close(dirfd);
    if (!gone) return false;
    try {
        SyncFolder(parent);
    } catch (const FileError&) {
    }
    return true;
}

} // namespace

bool RemoveOwnEntry(const fs::path& path, EntryKind kind) {
    struct stat st {};
    if (LstatPath(path, st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode) || (kind == EntryKind::File && S_ISREG(st.st_mode))) return UnlinkPath(path) == 0;
    if (kind == EntryKind::Folder && S_ISDIR(st.st_mode))
        return RemovePathTree(path); // links inside go as links
    return true;                   // the user's own entry under a name like ours
}

void RemoveOwnEntries(const fs::path& folder, const std::function<EntryKind(const std::string&)>& kindOf) {
    std::vector<std::pair<fs::path, EntryKind>> found;
    const int fd = OpenPath(folder, O_RDONLY | O_DIRECTORY);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (const EntryKind kind = kindOf(AsciiLower(name)); kind != EntryKind::None)
            found.emplace_back(folder / name, kind);
    }
    ::closedir(dir);
    for (const auto& [path, kind] : found)
        RemoveOwnEntry(path, kind);
}

fs::path NormalFolderPath(const fs::path& folder) {
    fs::path normal = fs::absolute(folder).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

} // namespace platform
