/*
 * Works on files and folders through held folder descriptors, so that a name is resolved from the
 * folder held and not from its path again. WayTo splits a relative name and opens the folder
 * holding its last part without following links; the *at calls then act on that last part. Unless
 * a caller opts out, making, renaming and removing entries passes BeforeWriting first, which asks
 * the check a folder shares with its subfolders; failed reads are reported to the same check. A
 * file is replaced by way of MakeTemporary, a write and PutInPlace, with Discard undoing the
 * temporary on failure.
 */
#include "platform/Folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/TemporaryNames.h"
#include "platform/WholeFile.h"
#include "platform/WriteSeam.h"

namespace platform {

namespace {

// Whether the permission bits give this user all of `ownerBits` (S_IWUSR and the like; the group's and
// others' bits are the same shifted), judged by the bits alone so that the administrator is held to them.
bool ModeGives(const struct stat& st, mode_t ownerBits) {
    // Only one class is judged, as the kernel does: an owner is held to the owner's bits even
    // where the group's give more. S_IWUSR (0200) becomes 0020 for the group and 0002 for others.
    const mode_t bits = st.st_uid == ::geteuid()   ? ownerBits
                        : st.st_gid == ::getegid() ? ownerBits >> 3
                                                   : ownerBits >> 6;
    return (st.st_mode & bits) == bits;
}

// Whether the kernel takes openat2 (5.6 on; a sandbox may refuse it): asked once.
bool KernelHasOpenat2() {
    // A function-local static is initialised once, even with several threads, so the probe costs
    // one call in the whole run.
    static const bool has = [] {
        open_how how{};
        how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
        // The probe asks with the same resolve flags WayTo uses, so a kernel that passes it will
        // take the real call too.
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, ".", &how, sizeof how);
        // Whatever the reason for the failure, WayTo then walks the parts one by one instead.
        if (fd < 0) return false;
        ::close(static_cast<int>(fd));
        return true;
    }();
    return has;
}

// The parts of a relative name; false for an absolute name, an empty part's "." aside, or "..".
bool SplitRelative(const std::string& name, std::vector<std::string>& parts) {
    if (name.empty() || name.front() == '/') return false;
    size_t at = 0;
    // The bound is inclusive so that the last part is taken as well. "a//b/./c" gives a, b and c;
    // "a/../b" is refused at its second part.
    while (at <= name.size()) {
        size_t slash = name.find('/', at);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(at, slash - at);
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        at = slash + 1;
    }
    // A name such as "." or "./" leaves no part to act on and is refused, so callers that mean the
    // folder itself must treat it apart.
    return !parts.empty();
}

// Where a name is reached: the folder holding its last part (opened from `top` one part at a time,
// never following a link) and that last part.
class WayTo {
  public:
    // On failure the errno is only remembered; the caller must ask Stands before using Dir or
    // Last.
    WayTo(int top, const std::string& name) : dir_(top) {
        std::vector<std::string> parts;
        if (!SplitRelative(name, parts)) {
            error_ = EINVAL;
            return;
        }
        last_ = parts.back();
        parts.pop_back();
        // A single part lies directly in `top`, which stays the caller's descriptor and is not
        // closed here.
        if (parts.empty()) return;
        std::string way;
        for (const auto& p : parts)
            way += (way.empty() ? "" : "/") + p;
        if (KernelHasOpenat2()) {
            open_how how{};
            how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
            // The kernel resolves the whole way in one call, refusing a link in any part and any
            // step out of `top`.
            how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
            const long fd = ::syscall(SYS_openat2, top, way.c_str(), &how, sizeof how);
            if (fd < 0) {
                error_ = errno;
                return;
            }
            dir_ = static_cast<int>(fd);
            own_ = true;
            return;
        }
        for (const auto& p : parts) {
            // O_NOFOLLOW guards only the last part of what is opened, so each part is opened by
            // itself to have every one guarded.
            const int next = ::openat(dir_, p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0) {
                error_ = errno;
                return;
            }
            // The folder of the previous step is closed once the next is open, but never `top`,
            // for which own_ is still false.
            if (own_) ::close(dir_);
            dir_ = next;
            own_ = true;
        }
    }
    ~WayTo() {
        if (own_) ::close(dir_);
    }
    WayTo(const WayTo&) = delete;
    WayTo& operator=(const WayTo&) = delete;

    // False with errno set when the way there is refused.
    bool Stands() const {
        // errno is restored here because calls made since the failure, closes among them, may have
        // changed it.
        if (error_) errno = error_;
        return error_ == 0;
    }
    int Dir() const { return dir_; }
    // Points into this object, so it is valid only while the WayTo lives.
    const char* Last() const { return last_.c_str(); }

  private:
    // Borrowed from the caller until own_ is set, then closed by the destructor.
    int dir_;
    bool own_ = false;
    int error_ = 0;
    std::string last_;
};

} // namespace

// Climbs through ".." from a duplicate, so the caller's descriptor stays open. For /a/b/c and the
// identity of /a, c and b don't match and the third turn does. The folder itself counts as within.
bool FolderWithin(int fd, const FileIdentity& data) {
    int at = ::dup(fd);
    // The depth limit ends the climb even if folders are being moved about meanwhile.
    for (int depth = 0; at >= 0 && depth < 4096; ++depth) {
        struct stat st {
        }, up{};
        if (::fstat(at, &st) != 0) break;
        if (IdentityOfStat(st) == data) {
            ::close(at);
            return true;
        }
        const int parent = ::openat(at, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = parent;
        // The root is its own parent, so the same device and inode twice means the top was reached
        // without a match.
        if (at < 0 || ::fstat(at, &up) != 0 || (up.st_dev == st.st_dev && up.st_ino == st.st_ino)) break;
    }
    if (at >= 0) ::close(at);
    return false;
}

Folder Folder::OpenChosen(const fs::path& path) {
    const fs::path named = fs::absolute(path).lexically_normal();
    // Links are followed here, unlike in OpenOwn: there is no O_NOFOLLOW.
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // errno is kept before the message is built, since allocating strings may change it.
        const int err = errno;
        const ChosenFolderFault why = err == ENOENT    ? ChosenFolderFault::Missing
                                      : err == ENOTDIR ? ChosenFolderFault::NotAFolder
                                      : err == EACCES  ? ChosenFolderFault::NoPermission
                                                       : ChosenFolderFault::Other;
        throw ChosenFolderError(
            "The folder " + named.string() + " could not be opened: " + std::strerror(err) + ".", why);
    }
    return Folder(named, fd);
}

bool FolderStands(const fs::path& path) {
    try {
        Folder::OpenChosen(path);
    } catch (const ChosenFolderError& e) {
        // A folder that cannot be opened for another reason, such as no permission, still counts
        // as standing.
        return e.Why != ChosenFolderFault::Missing && e.Why != ChosenFolderFault::NotAFolder;
    }
    return true;
}

// Climbs to the nearest folder that opens, then makes the missing parts downwards through handles.
// Links are followed in the part that already stands, but not in the parts made here.
Folder Folder::MakeChosen(const fs::path& path) {
    const fs::path named = NormalFolderPath(fs::absolute(path));
    auto failed = [&](int err) {
        return FileError("The folder " + named.string() + " could not be made: " +
                         (err == ELOOP ? std::string("a folder on the way to it is a link, which the payroll "
                                                     "program never follows")
                                       : std::strerror(err)));
    };
    std::vector<std::string> missing;
    fs::path at = named;
    int fd = -1;
    while ((fd = ::open(at.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
        // Only a missing folder is climbed past; any other failure, or a root that will not open,
        // ends the attempt.
        if (errno != ENOENT || at == at.root_path()) throw failed(errno);
        missing.push_back(at.filename().string());
        at = at.parent_path();
    }
    Folder folder(at, fd);
    // The parts were gathered from the bottom up: for /a/b/c with only /a standing, `missing`
    // holds c, b, so they are made in reverse, b first.
    for (auto part = missing.rbegin(); part != missing.rend(); ++part) {
        // EEXIST is let pass, since another process may have made the folder in between; the open
        // that follows decides whether it is usable.
        if (folder.MakeFolder(*part) != 0 && errno != EEXIST) throw failed(errno);
        const int sub = folder.Open(*part, O_RDONLY | O_DIRECTORY);
        if (sub < 0) {
            const int err = errno;
            struct stat st {};
            // Opening a link with O_DIRECTORY and O_NOFOLLOW can report ENOTDIR, so the entry is
            // looked at to name the link as the reason.
            throw failed(folder.Stat(*part, st) == 0 && S_ISLNK(st.st_mode) ? ELOOP : err);
        }
        // The new handle is built from the old path first; the move assignment then closes the
        // parent's descriptor.
        folder = Folder(folder.path_ / *part, sub);
    }
    return folder;
}

namespace {

// What stands at `named` where its open as a folder, not following a link, failed with `err`: looked at
// from the folder above it, the link itself never followed.
ChosenFolderFault OwnFolderFault(const fs::path& named, int err) {
    if (err == ENOENT) return ChosenFolderFault::Missing;
    if (err == EACCES) return ChosenFolderFault::NoPermission;
    // A link may show as either ENOTDIR or ELOOP, so only these two need the closer look below.
    if (err != ENOTDIR && err != ELOOP) return ChosenFolderFault::Other;
    // O_PATH needs no read permission on the folder above, which is enough for a stat relative to
    // it.
    const int above = ::open(named.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (above < 0) return ChosenFolderFault::Other;
    struct stat st {};
    const bool link =
        ::fstatat(above, named.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    ::close(above);
    // A link is reported as Other, so that NotAFolder means a plain entry of another kind.
    return link ? ChosenFolderFault::Other : ChosenFolderFault::NotAFolder;
}

} // namespace

Folder Folder::OpenOwn(const fs::path& path) {
    // The trailing separator has to go: with "link/" the kernel would follow the link in spite of
    // O_NOFOLLOW.
    const fs::path named = NormalFolderPath(path);
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        throw ChosenFolderError(
            "The folder " + named.string() + " could not be opened: " + std::strerror(err) +
                (err == ELOOP || err == ENOTDIR ? " (it is a link, which the payroll program never follows)."
                                                : "."),
            OwnFolderFault(named, err));
    }
    return Folder(named, fd);
}

Folder::Folder(Folder&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), check_(other.check_) {
    // The source gives up the descriptor, so its destructor does not close the one now held here.
    other.fd_ = -1;
}

Folder& Folder::operator=(Folder&& other) noexcept {
    // Moving a folder onto itself would otherwise close the very descriptor it is to keep.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        path_ = std::move(other.path_);
        fd_ = other.fd_;
        check_ = other.check_;
        other.fd_ = -1;
    }
    return *this;
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

// The copy has a descriptor of its own, so either can be destroyed first, and it keeps the same
// write check.
Folder Folder::Again() const {
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) FailFile(path_, "opened again", errno);
    return Folder(path_, fd, check_);
}

FileIdentity Folder::Identity() const {
    struct stat st {};
    // A failed stat gives the identity with device and inode 0 instead of an error.
    if (::fstat(fd_, &st) != 0) return {};
    return IdentityOfStat(st);
}

bool Folder::Within(const FileIdentity& other) const {
    return FolderWithin(fd_, other);
}

bool Folder::TakesNewFiles() const {
    struct stat st {};
    // Making an entry needs both write and search permission on the folder. The bits are judged
    // first, because the administrator would pass the access call below whatever they say.
    if (::fstat(fd_, &st) != 0 || !ModeGives(st, S_IWUSR | S_IXUSR)) return false;
    // The kernel is asked as well, for what the bits don't show, such as a file system mounted
    // read-only; AT_EACCESS judges by the effective user.
    return ::faccessat(fd_, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

void Folder::BeforeWriting(const std::string& name, Over over) const {
    const fs::path path = path_ / name;
    // The announcement comes first and is made even for a folder without a check.
    AnnounceWrite(path);
    if (!check_) return;
    check_->RefuseWrite(path);
    // The last argument tells the check whether the file's whole contents are being replaced.
    check_->RefuseUnread(*this, name, over == Over::Whole);
}

void Folder::ReadFailed(const std::string& name, int err) const {
    // Nothing there, or a link (never a file of the folder's): nothing of a file was left unread.
    if (!check_ || err == 0 || err == ENOENT || err == ENOTDIR || err == ELOOP) return;
    check_->ReadFailed(*this, name, err);
}

void Folder::RefuseUnread(const std::string& name) const {
    // Asks as for a whole replacement, but without announcing a write.
    if (check_) check_->RefuseUnread(*this, name, true);
}

int Folder::Open(const std::string& name, int flags, mode_t mode) const {
    const WayTo at(fd_, name);
    if (!at.Stands()) return -1;
    // O_NOFOLLOW guards the last part and WayTo the parts before it, so a link anywhere in the
    // name makes the open fail.
    return ::openat(at.Dir(), at.Last(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
}

int Folder::MakeFile(const std::string& name) const {
    BeforeWriting(name);
    // O_EXCL makes the call fail with EEXIST when anything stands at the name, a link included, so
    // nothing there is opened or cut short.
    return Open(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
}

// Returns 0, or -1 with errno set, but a refusal by the write check in MakeFile is thrown. The
// first error met is the one reported, and later steps don't replace it.
int Folder::WriteNew(const std::string& name, const std::string& contents) const {
    const int fd = MakeFile(name);
    if (fd < 0) return -1;
    int err = WriteAllTo(fd, contents);
    while (!err && FlushToDisk() && ::fsync(fd) != 0)
        if (errno != EINTR) err = errno;
    // close can be the first to report a delayed write error, so its result counts too.
    if (::close(fd) != 0 && !err) err = errno;
    // The folder is flushed after the contents, so that the new name is on the disk as well.
    if (!err) err = FlushFolder(fd_);
    if (!err) return 0;
    try {
        Unlink(name);
    } catch (const FileError&) {
        // Refused by the write check: left, short, for whoever reads it to refuse.
    }
    // Set again last, because the close and the removal may have changed it.
    errno = err;
    return -1;
}

int Folder::Stat(const std::string& name, struct stat& st) const {
    const WayTo at(fd_, name);
    if (!at.Stands()) return -1;
    // Describes a link itself and not what it leads to, which is how callers tell links apart.
    return ::fstatat(at.Dir(), at.Last(), &st, AT_SYMLINK_NOFOLLOW);
}

int Folder::StatSelf(struct stat& st) const {
    return ::fstat(fd_, &st);
}

int Folder::StatOpened(const std::string& name, struct stat& st) const {
    // Unlike Stat, this needs the file to be readable and fails on a link; O_NONBLOCK keeps a pipe
    // from holding it up.
    const int fd = Open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    const int got = ::fstat(fd, &st);
    const int err = errno;
    ::close(fd);
    errno = err;
    return got;
}

namespace {

// Where the link `name` in the folder open as `dir` leads: -1 with errno set where it is no link.
int ReadLinkAt(int dir, const char* name, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(dir, name, buffer.data(), buffer.size());
        if (got < 0) return -1;
        // readlinkat cuts a long target without saying so. A completely filled buffer may
        // therefore be a cut one, and the read is repeated with 512, then 1024 bytes and so on.
        if (static_cast<std::size_t>(got) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(got));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

int Folder::ReadLink(const std::string& name, std::string& target) const {
    const WayTo at(fd_, name);
    if (!at.Stands()) return -1;
    return ReadLinkAt(at.Dir(), at.Last(), target);
}

namespace {

// The folder `path` names from the folder open as `dir` (links followed, as a person's are), or the
// nearest folder above it that opens; `whole` says which. -1 when none does.
int OpenFolderOrAbove(int dir, fs::path path, bool& whole) {
    whole = true;
    for (;;) {
        // An empty path stands for `dir` itself, which is duplicated so that the caller can close
        // the result either way.
        const int fd = path.empty() ? ::fcntl(dir, F_DUPFD_CLOEXEC, 0)
                                    : ::openat(dir, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 || path.empty() || path == path.root_path()) return fd;
        whole = false;
        // For x/y/z with only x standing, z and y fail and x is returned with `whole` false.
        path = path.parent_path();
    }
}

// Whether the folder open as `fd` (closed here) is the folder `other` identifies or lies in it.
bool ClosedWithin(int fd, const FileIdentity& other) {
    const bool within = FolderWithin(fd, other);
    ::close(fd);
    return within;
}

} // namespace

// Tells whether a target, absolute or counted from this folder, ends up in the folder `other`
// identifies. What does not exist yet is judged by the nearest folder above it that opens.
bool Folder::LeadsWithin(const fs::path& target, const FileIdentity& other) const {
    int dir = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    fs::path rest = target;
    // A link at the end is read and followed from the folder holding it, as the system would.
    for (int links = 0; dir >= 0 && links < 40; ++links) {
        bool whole = false;
        const int holder = OpenFolderOrAbove(dir, rest.parent_path(), whole);
        ::close(dir);
        if (holder < 0) return false;
        const std::string last = rest.filename().string();
        struct stat st {};
        // If part of the way or the last entry is missing, the folder reached so far decides.
        if (!whole || last.empty() || ::fstatat(holder, last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return ClosedWithin(holder, other);
        if (S_ISDIR(st.st_mode)) {
            // A folder at the end is opened itself, since it may be the very folder `other`
            // identifies and not merely lie in it.
            const int fd = ::openat(holder, last.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) return ClosedWithin(holder, other);
            ::close(holder);
            return ClosedWithin(fd, other);
        }
        if (!S_ISLNK(st.st_mode)) return ClosedWithin(holder, other);
        std::string leads;
        if (ReadLinkAt(holder, last.c_str(), leads) != 0) return ClosedWithin(holder, other);
        rest = leads;
        // A relative link counts from the folder holding it: for in/data leading to ../store, the
        // next turn resolves ../store from `in`. The descriptor passes to `dir` and is closed
        // there.
        dir = holder;
    }
    if (dir >= 0) ::close(dir);
    // After 40 links, or when a descriptor could not be duplicated, the answer is false.
    return false;
}

namespace {

int RemoveEntry(const Folder& folder, const std::string& name, int flags) {
    folder.BeforeWriting(name);
    const WayTo at(folder.Fd(), name);
    if (!at.Stands()) return -1;
    // unlinkat never follows a link at the last part: the link itself is removed. AT_REMOVEDIR in
    // `flags` makes it take a folder instead of a file.
    return ::unlinkat(at.Dir(), at.Last(), flags);
}

} // namespace

int Folder::Unlink(const std::string& name) const {
    return RemoveEntry(*this, name, 0);
}

int Folder::RemoveEmptyFolder(const std::string& name) const {
    // The system refuses a folder that still has entries, so nothing inside can be lost here.
    return RemoveEntry(*this, name, AT_REMOVEDIR);
}

// Moves an entry only to a free name. Only the new name is put to the write check, that of the
// folder `into`.
int Folder::MoveNew(const std::string& from, const Folder& into, const std::string& to) const {
    into.BeforeWriting(to);
    const WayTo a(fd_, from), b(into.fd_, to);
    if (!a.Stands() || !b.Stands()) return -1;
    // The kernel tests for a free name and renames in one step, so nothing made in between can be
    // replaced.
    if (::renameat2(a.Dir(), a.Last(), b.Dir(), b.Last(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors mean the flag is not supported; any other, such as EEXIST, is the
    // final answer.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a file is given its new name by a link, which never replaces.
    struct stat st {};
    if (::fstatat(a.Dir(), a.Last(), &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (S_ISDIR(st.st_mode)) {
        // A folder cannot be linked: moved only while the name is free.
        if (::fstatat(b.Dir(), b.Last(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        return ::renameat(a.Dir(), a.Last(), b.Dir(), b.Last());
    }
    // linkat fails with EEXIST when the name is taken. The file has both names until the old one
    // is removed.
    if (::linkat(a.Dir(), a.Last(), b.Dir(), b.Last(), 0) != 0) return -1;
    return ::unlinkat(a.Dir(), a.Last(), 0);
}

int Folder::ChangeMode(const std::string& name, mode_t mode, const FileIdentity* expected) const {
    // WayTo refuses ".", so the folder itself is changed through its own descriptor, after the
    // same comparison of identity.
    if (name == ".") return expected && Identity() != *expected ? (errno = ESTALE, -1) : ::fchmod(fd_, mode);
    const WayTo at(fd_, name);
    if (!at.Stands()) return -1;
    // Held by an O_PATH descriptor (a file the owner cannot read is changed too), never a link.
    const int fd = ::openat(at.Dir(), at.Last(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    int changed = ::fstat(fd, &st);
    if (changed == 0 && S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        changed = -1;
    } else if (changed == 0 && expected && IdentityOfStat(st) != *expected) {
        errno = ESTALE; // something swapped in since it was judged is left
        changed = -1;
    }
    // fchmod does not accept an O_PATH descriptor, so the mode is set through its entry under
    // /proc/self/fd, which leads to the file held and not to whatever has the name now.
    if (changed == 0) changed = ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode);
    const int err = errno;
    ::close(fd);
    errno = err;
    return changed;
}

int Folder::Rename(const std::string& from, const std::string& to) const {
    BeforeWriting(to);
    // Renaming onto an existing file replaces it in one step, so a reader finds either the old
    // file or the new one.
    return RenameUnchecked(from, to);
}

// For a caller that has already put the target to the write check, as WriteWhole does before it
// hands on a `checks` other than EachStep.
int Folder::RenameUnchecked(const std::string& from, const std::string& to) const {
    const WayTo a(fd_, from), b(fd_, to);
    if (!a.Stands() || !b.Stands()) return -1;
    return ::renameat(a.Dir(), a.Last(), b.Dir(), b.Last());
}

int Folder::MakeFolder(const std::string& name, mode_t mode, Checks checks) const {
    if (checks == Checks::EachStep) BeforeWriting(name);
    const WayTo at(fd_, name);
    if (!at.Stands()) return -1;
    // Makes one level only: the folders before the last part must stand. The umask may take bits
    // from `mode`.
    return ::mkdirat(at.Dir(), at.Last(), mode);
}

Folder Folder::MakeSub(const std::string& name) const {
    // A failure is not reported here: a folder already standing is simply opened by Sub, and for
    // anything else Sub throws with the reason. The flush is needed only when a name was added.
    if (MakeFolder(name) == 0) Sync();
    return Sub(name);
}

Folder Folder::Sub(const std::string& name) const {
    const fs::path shown = path_ / name;
    const int fd = Open(name, O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        // The open may report a link as ENOTDIR, so the entry is looked at to give the right
        // reason.
        const bool link = Stat(name, st) == 0 && S_ISLNK(st.st_mode);
        throw FileError("The folder " + shown.string() + " could not be opened: " +
                        (link || err == ELOOP ? "it is a link, which the payroll program never follows"
                         : err == ENOTDIR     ? "it is not a folder"
                                              : std::strerror(err)) +
                        ". Nothing has been written to it.");
    }
    // The subfolder gets the same write check, so writes through it are held to the same rules.
    return Folder(shown, fd, check_);
}

namespace {

// The names in the folder open as `fd` (closed here), "." and ".." left out; false when it cannot be read.
bool ListOpenFolder(int fd, std::vector<std::string>& names) {
    // On success the stream owns `fd` and closedir closes it; on failure it still has to be closed
    // here.
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // is cleared first.
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry != "." && entry != "..") names.push_back(entry);
    }
    const bool read = errno == 0;
    ::closedir(dir);
    return read;
}

} // namespace

std::vector<std::string> Folder::List(const std::string& name) const {
    std::vector<std::string> names;
    // The folder is opened anew through "." because a duplicate would share its reading position
    // with fd_, and a second listing could then start at the end.
    const int fd = name.empty() ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                : Open(name, O_RDONLY | O_DIRECTORY);
    // The result is ignored: a folder that cannot be read gives an empty or partial list. ListAll
    // is for callers that must know.
    ListOpenFolder(fd, names);
    return names;
}

std::vector<std::string> Folder::ListAll(const std::string& name) const {
    std::vector<std::string> names;
    const int fd = name.empty() ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                : Open(name, O_RDONLY | O_DIRECTORY);
    if (!ListOpenFolder(fd, names))
        FailFile(name.empty() ? path_ : path_ / name, "listed", errno ? errno : EIO);
    // The system gives the names in no fixed order; sorting makes the result the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Matches a stored relative name to the entries standing, ignoring ASCII case and taking both
// slashes as separators: "Docs\Letter.TXT" gives "docs/letter.txt" where that is what stands. The
// result may name nothing, so the caller has to look.
std::string Folder::Find(const std::string& relative) const {
    std::string found;
    bool standing = true;
    std::string part;
    auto take = [&] {
        if (part.empty() || part == ".") {
            part.clear();
            return;
        }
        const std::string here = found.empty() ? part : found + "/" + part;
        struct stat st {};
        // An exact match wins; the listing is searched only when the part as spelt is not there.
        // ".." is kept without a look.
        if (standing && part != ".." && Stat(here, st) != 0) {
            // Stays false when no entry matches, and the remaining parts are then added as spelt
            // without further looking.
            standing = false;
            const std::string wanted = AsciiLower(part);
            // `found` is empty for the first part, which lists this folder itself.
            for (const std::string& entry : List(found)) {
                if (AsciiLower(entry) == wanted) {
                    found = found.empty() ? entry : found + "/" + entry;
                    standing = true;
                    part.clear();
                    return;
                }
            }
        }
        found = here;
        part.clear();
    };
    for (char c : relative) {
        if (c == '/' || c == '\\')
            take();
        else
            part += c;
    }
    // The last part has no separator after it and is taken here.
    take();
    return found;
}

bool Folder::HasFile(const std::string& name) const {
    struct stat st {};
    // A link is not a file here, even if it leads to one.
    return Stat(name, st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// A failed open or read of a file: FileUnreadError where the file stands but could not be read.
[[noreturn]] void FailRead(const fs::path& shown, const std::string& what, int err) {
    try {
        FailFile(shown, what, err);
    } catch (const FileError& e) {
        // A missing file or a link passes on as a plain FileError; other errors become
        // FileUnreadError with the errno. ReadFailed draws the same line.
        if (err == ENOENT || err == ENOTDIR || err == ELOOP) throw;
        throw FileUnreadError(e.what(), err);
    }
}

} // namespace

std::string Folder::Read(const std::string& name, std::uintmax_t maxBytes) const {
    std::string text;
    ReadInPieces(name, maxBytes, [&](const char* bytes, size_t n) { text.append(bytes, n); });
    return text;
}

void Folder::ReadInPieces(const std::string& name, std::uintmax_t maxBytes, const ReadPiece& piece) const {
    const std::string shown = (path_ / name).string();
    const int fd = Open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        ReadFailed(name, err);
        FailRead(shown, "opened for reading", err);
    }
    try {
        // The descriptor now belongs to this call, which closes it in every case.
        ReadOpenFileInPieces(fd, shown, maxBytes, piece);
    } catch (const FileUnreadError& e) {
        // Only a real read error is reported to the check; a file refused for its size is not a
        // FileUnreadError and passes by.
        ReadFailed(name, e.Err);
        throw;
    }
}

std::string Folder::ReadRange(const std::string& name, std::uintmax_t offset, std::size_t length) const {
    const fs::path shown = path_ / name;
    const int fd = Open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        ReadFailed(name, err);
        FailRead(shown, "opened for reading", err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError("The file " + shown.string() + " could not be opened for reading.");
    }
    std::string bytes(length, '\0');
    size_t got = 0;
    while (got < length) {
        // pread may give less than asked: for 50 bytes at offset 100 with 20 received, the next
        // turn asks for 30 at offset 120.
        const ssize_t n = ::pread(fd, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            ReadFailed(name, err);
            FailRead(shown, "read", err);
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Where the file ends before the range does, the result is shorter than `length`, and empty
    // when the offset lies at or past the end.
    bytes.resize(got);
    return bytes;
}

void Folder::RefuseOddEntry(const std::string& name) const {
    struct stat st {};
    // A free name, a file and a link pass. A later rename replaces the link itself and does not
    // write through it.
    if (Stat(name, st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return;
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a pipe (FIFO)"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    throw FileError("The name " + (path_ / name).string() + " is " + what +
                    ", not a file, so nothing has been written there and it has been left as it is. Choose "
                    "another name.");
}

// The caller owns the descriptor returned and ends with PutInPlace, PlaceNew or Discard. The name
// lies beside `name`, in the same folder, so the later rename needs no copying.
Folder::Temporary Folder::MakeTemporary(const std::string& name, const char* suffix, const NameHook& named,
                                        Checks checks) const {
    const fs::path shown = path_ / name;
    // Tries a few names: another file standing at one is never removed, only passed by.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Temporary made;
        made.Name = UnforeseeableNameBeside(fs::path(name), suffix).string();
        // The hook learns the name before the file exists, so a caller that records it has no
        // moment with an unrecorded file. It is called again for each further attempt.
        if (named) named(made.Name);
        if (checks == Checks::EachStep) BeforeWriting(made.Name);
        made.Fd = Open(made.Name, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (made.Fd < 0) {
            if (errno == EEXIST) continue;
            FailFile(shown, "written", errno);
        }
        struct stat st {};
        if (::fstat(made.Fd, &st) != 0) {
            const int err = errno;
            ::close(made.Fd);
            Unlink(made.Name);
            FailFile(shown, "written", err);
        }
        // The process's umask may have taken bits the file needs.
        if ((st.st_mode & 07777) != 0600 && ::fchmod(made.Fd, 0600) != 0) {
            const int err = errno;
            ::close(made.Fd);
            Unlink(made.Name);
            FailFile(shown, "written", err);
        }
        // Remembered so that later steps can tell this file from another put under its name.
        made.Identity = IdentityOfStat(st);
        return made;
    }
    FailFile(shown, "written", EEXIST);
}

void Folder::Temporary::Close() {
    if (Fd >= 0) ::close(Fd);
    // Cleared so that a second Close does nothing, even if the number has since been given to
    // another file.
    Fd = -1;
}

void Folder::Discard(Temporary& made) const {
    made.Close();
    // Only the file made is removed: whatever was put in its place meanwhile is left.
    struct stat st {};
    // An empty name means no temporary was made.
    if (made.Name.empty() || Stat(made.Name, st) != 0 || !S_ISREG(st.st_mode) ||
        IdentityOfStat(st) != made.Identity)
        return;
    try {
        Unlink(made.Name);
    } catch (...) {
        // Refused by the write check (or the program stops there): left for the next start, which finds
        // it named. A discard runs while something else is already being undone, so it never throws.
    }
}

void Folder::PlaceNew(Temporary& made, const std::string& name) const {
    int err = 0;
    // The contents are flushed before the file gets its final name, so that name does not come to
    // stand for contents still unwritten.
    if (FlushToDisk() && ::fsync(made.Fd) != 0) err = errno;
    if (::close(made.Fd) != 0 && !err) err = errno;
    // The descriptor counts as gone whatever close returned, so Discard below cannot close its
    // number again.
    made.Fd = -1;
    if (!err) {
        try {
            // MoveNew never replaces: a name already taken gives EEXIST, and the temporary is
            // discarded.
            if (MoveNew(made.Name, *this, name) != 0) err = errno;
        } catch (...) {
            Discard(made);
            throw;
        }
    }
    if (err) {
        Discard(made);
        FailFile(path_ / name, "made", err,
                 err == EEXIST ? "Something else stands under its name, which has been left as it is." : "");
    }
    Sync();
}

// Replaces `name` by the finished temporary and takes over its descriptor. Until the rename, the
// old file stands untouched, so each failure before it leaves the old contents whole.
void Folder::PutInPlace(Temporary& made, const std::string& name, FolderFlush flush, Checks checks) const {
    const fs::path shown = path_ / name;
    int err = 0;
    if (FlushToDisk() && ::fsync(made.Fd) != 0) err = errno;
    if (::close(made.Fd) != 0 && !err) err = errno;
    made.Fd = -1;
    if (err) {
        Discard(made);
        FailFile(shown, "written", err);
    }
    struct stat st {};
    // The rename goes by name, so the entry is first compared with the file made. On a mismatch
    // nothing is removed, as the entry is not this program's.
    if (Stat(made.Name, st) != 0 || !S_ISREG(st.st_mode) || IdentityOfStat(st) != made.Identity)
        throw FileError("The file " + (path_ / made.Name).string() +
                        " is no longer the file the program wrote (something else was put in its place), so "
                        "it has not been put in place of " +
                        shown.string() + ", which has not been changed.");
    int renamed = 0;
    try {
        // Rename puts the final name to the write check, which may throw; the other form relies on
        // the check made beforehand.
        renamed = checks == Checks::EachStep ? Rename(made.Name, name) : RenameUnchecked(made.Name, name);
    } catch (...) {
        // Refused by the write check: the temporary goes with the write.
        Discard(made);
        throw;
    }
    if (renamed != 0) {
        err = errno;
        Discard(made);
        FailFile(shown, "replaced", err);
    }
    // With ByCaller the new name is not yet flushed, and the caller has to call Sync after its
    // last file.
    if (flush == FolderFlush::Now) Sync();
}

void Folder::WriteWhole(const std::string& name, const std::string& contents, Checks checks,
                        FolderFlush flush) const {
    const fs::path shown = path_ / name;
    // Checked here whatever `checks` says; that argument only decides whether the temporary and
    // the rename are checked again.
    BeforeWriting(name);
    RefuseOddEntry(name);
    // A rename would replace a read-only file as readily as any other.
    struct stat st {};
    if (Stat(name, st) == 0 && S_ISREG(st.st_mode) && !ModeGives(st, S_IWUSR))
        throw FileError("The file " + shown.string() +
                        " is marked read-only, so it has not been replaced: nothing was saved to it.");
    // The contents go to a temporary first, so an interrupted write never leaves `name` half
    // written.
    Temporary made = MakeTemporary(name, TemporarySuffix, {}, checks);
    if (const int err = WriteAllTo(made.Fd, contents)) {
        Discard(made);
        FailFile(shown, "written", err);
    }
    PutInPlace(made, name, flush, checks);
}

// Removes an entry and all below it, going on past failures without reporting them. The caller has
// to look whether the entry is gone.
void RemoveEntryTree(int dirfd, const char* name) {
    struct stat st {};
    if (::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(dirfd, name, 0);
        return;
    }
    // Opened without following, so a folder swapped for a link meanwhile is not entered.
    const int fd = ::openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // The entry stopped being a folder since it was looked at, so the entry itself is removed
        // and not what it may lead to.
        if (errno == ENOTDIR || errno == ELOOP) ::unlinkat(dirfd, name, 0);
        return;
    }
    // ListOpenFolder closes what it is given, so it gets a duplicate and `fd` stays open for the
    // entries below.
    const int again = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    std::vector<std::string> names;
    // The names are all read before the first is removed, since removing entries during a listing
    // may disturb it.
    ListOpenFolder(again, names);
    for (const auto& entry : names)
        RemoveEntryTree(fd, entry.c_str());
    ::close(fd);
    ::unlinkat(dirfd, name, AT_REMOVEDIR);
}

bool Folder::RemoveTree(const std::string& name) const {
    try {
        BeforeWriting(name);
    } catch (const FileError&) {
        return false;
    }
    const WayTo at(fd_, name);
    struct stat st {};
    // A name already gone counts as removed; when it cannot be looked at for another reason, the
    // answer is false.
    if (!at.Stands() || ::fstatat(at.Dir(), at.Last(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    RemoveEntryTree(at.Dir(), at.Last());
    // RemoveEntryTree reports nothing, so a second look decides whether something was left.
    if (::fstatat(at.Dir(), at.Last(), &st, AT_SYMLINK_NOFOLLOW) == 0) return false;
    try {
        // A failed flush does not change the answer, because the tree is already gone from the
        // folder.
        Sync();
    } catch (const FileError&) {
    }
    return true;
}

void Folder::Sync() const {
    // Flushes the names in this folder only, not the contents of its files, which are flushed
    // through their own descriptors.
    if (const int err = FlushFolder(fd_)) FailFile(path_, "flushed to the disk", err);
}

} // namespace platform
