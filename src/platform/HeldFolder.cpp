/*
 * Keeps a process-wide list of folders held open by descriptor and turns a path into a parent
 * descriptor and a last name, which the calls further down hand to openat and its kin. A
 * HeldFolder lists itself when made and leaves the list before its descriptor is closed. A Place
 * first matches the path's spelling against the list; failing that, it opens the folders on the
 * way to see whether a link leads into a held one. One mutex guards the list, and an atomic count
 * lets lookups skip it while nothing is held.
 */
#include "platform/HeldFolder.h"

#include "platform/FileSystem.h"
#include "platform/Folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Fd belongs to the HeldFolder and Check to whoever passed it in; both must stay valid while the
// entry is listed.
struct Held {
    std::string Path; // normal, absolute
    int Fd;
    dev_t Device;
    ino_t Inode;
    const WriteCheck* Check;
};

std::mutex heldMutex;
std::vector<Held> heldFolders;
std::atomic<int> heldCount{0};

// Works on the text alone, resolving no link: "/data/x/../set/" becomes "/data/set". The root
// keeps its slash.
std::string Normal(const fs::path& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    p = p.lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

// The innermost held folder `normal` lies in, and the rest of the path below it ("" for the folder).
bool FindHeld(const std::string& normal, int& fd, std::string& rest) {
    if (heldCount.load(std::memory_order_acquire) == 0) return false;
    const std::lock_guard<std::mutex> hold(heldMutex);
    size_t best = 0;
    bool found = false;
    for (const Held& h : heldFolders) {
        const std::string& top = h.Path;
        if (normal.compare(0, top.size(), top) != 0) continue;
        // The match must end at a whole part: "/data/set" covers "/data/set/a" but not
        // "/data/settings". The root is exempt because its own slash is the separator.
        if (normal.size() != top.size() && normal[top.size()] != '/' && top != "/") continue;
        // The longest spelling wins, and of two equal ones the later registered.
        if (found && top.size() < best) continue;
        best = top.size();
        fd = h.Fd;
        rest = normal.size() == top.size() ? std::string() : normal.substr(top == "/" ? 1 : top.size() + 1);
        found = true;
    }
    return found;
}

// The held folder `fd` (a folder opened some other way) is, or -1.
int HeldFolderIs(int fd) {
    // Compares device and inode, so the folder is recognised whatever spelling or link led to it.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    const std::lock_guard<std::mutex> hold(heldMutex);
    for (const Held& h : heldFolders)
        if (h.Device == st.st_dev && h.Inode == st.st_ino) return h.Fd;
    return -1;
}

// The held folder the folder open as `fd` lies in (walked up by ".."), or -1.
int WithinHeld(int fd) {
    std::vector<std::pair<FileIdentity, int>> held;
    {
        // The list is copied so that the walk upwards, which asks the file system, runs without
        // the mutex.
        const std::lock_guard<std::mutex> hold(heldMutex);
        for (const Held& h : heldFolders)
            held.push_back({{static_cast<std::uint64_t>(h.Device), static_cast<std::uint64_t>(h.Inode)}, h.Fd});
    }
    for (const auto& [id, heldFd] : held)
        if (FolderWithin(fd, id)) return heldFd;
    return -1;
}

void Register(const std::string& path, int fd, const WriteCheck* check) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) st = {};
    const std::lock_guard<std::mutex> hold(heldMutex);
    heldFolders.push_back({path, fd, st.st_dev, st.st_ino, check});
    heldCount.store(static_cast<int>(heldFolders.size()), std::memory_order_release);
}

} // namespace

// Normal has dropped a trailing slash, which would make the system follow a link here in spite of
// O_NOFOLLOW.
HeldFolder::HeldFolder(const fs::path& folder) : path_(Normal(folder)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Thrown before Register, so a failed hold leaves no entry behind.
    if (fd_ < 0)
        throw FileError("The folder " + path_.string() + " could not be opened: " + std::strerror(errno) +
                        (errno == ELOOP || errno == ENOTDIR
                             ? " (it is a link, which the payroll program never "
                               "follows)."
                             : "."));
    Register(path_.string(), fd_, nullptr);
}

HeldFolder::HeldFolder(const fs::path& folder, int fd, const WriteCheck* check) : path_(Normal(folder)), fd_(fd) {
    Register(path_.string(), fd_, check);
}

HeldFolder::~HeldFolder() {
    {
        // The entry goes before the descriptor is closed: the system may give the same number to
        // another file at once, and a lookup would then start from the wrong place.
        const std::lock_guard<std::mutex> hold(heldMutex);
        heldFolders.erase(std::remove_if(heldFolders.begin(), heldFolders.end(),
                                         [&](const Held& h) { return h.Fd == fd_; }),
                          heldFolders.end());
        heldCount.store(static_cast<int>(heldFolders.size()), std::memory_order_release);
    }
    if (fd_ >= 0) ::close(fd_);
}

// Answers even when a folder further down could not be opened, since Place notes the held folder
// before it walks below it.
int HeldFolderOf(const fs::path& path) {
    if (heldCount.load(std::memory_order_acquire) == 0) return -1;
    const Place at(path);
    return at.Held() ? at.Top() : -1;
}

const WriteCheck* HeldWriteCheckOf(const fs::path& path) {
    const int top = HeldFolderOf(path);
    if (top < 0) return nullptr;
    const std::lock_guard<std::mutex> hold(heldMutex);
    for (const Held& h : heldFolders)
        if (h.Fd == top) return h.Check;
    return nullptr;
}

// Does nothing when the path is in no held folder or its hold has no check. The mutex is free
// again by the time the check runs, so the check may itself use the calls here.
void RefuseHeldWrite(const fs::path& path) {
    if (const WriteCheck* check = HeldWriteCheckOf(path)) check->RefuseWrite(path);
}

Place::Place(const fs::path& path) {
    // With nothing held, Dir() stays AT_FDCWD and the whole path is the name, so openat acts as a
    // plain open would.
    if (heldCount.load(std::memory_order_acquire) == 0) {
        name_ = path.string();
        return;
    }
    const std::string normal = Normal(path);
    std::string rest;
    if (FindHeld(normal, top_, rest)) {
        held_ = true;
        dir_ = top_;
        WalkBelow(rest);
        return;
    }
    WalkSpelt(normal);
}

// For "a/b/c" this opens a from the held folder, then b from a, closes a, and ends with b as the
// parent and "c" as the name. The last name is not opened here.
void Place::WalkBelow(const std::string& rest) {
    if (rest.empty()) {
        // The held folder itself is meant, and "." names it from its own descriptor.
        name_ = ".";
        return;
    }
    size_t at = 0;
    for (;;) {
        const size_t slash = rest.find('/', at);
        if (slash == std::string::npos) {
            name_ = rest.substr(at);
            return;
        }
        const std::string part = rest.substr(at, slash - at);
        const int next = ::openat(dir_, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            error_ = errno;
            name_ = rest.substr(slash + 1);
            return;
        }
        // On the first round dir_ is the held descriptor, which belongs to the HeldFolder and must
        // stay open.
        if (ownDir_) ::close(dir_);
        dir_ = next;
        ownDir_ = true;
        at = slash + 1;
    }
}

// A spelling outside every held folder may still lead into one (a link to it, or to a folder above
// it): the folders on the way are opened as spelt, and from the first that is a held folder the rest is
// walked below it as above; one that lies in a held folder reached some other way (a link into it) is
// refused as a link on the way.
void Place::WalkSpelt(const std::string& normal) {
    // Until a parent is found the name is the full absolute path, for which openat ignores the
    // folder descriptor; every early return below relies on this.
    name_ = normal;
    const size_t lastSlash = normal.rfind('/');
    if (normal.empty() || normal.front() != '/' || lastSlash == 0) return; // "/" or a name in it
    // O_PATH: a folder on the way the user may pass through but not list is passed through as spelt.
    int dir = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    size_t at = 1;
    for (;;) {
        const size_t slash = normal.find('/', at);
        if (slash == std::string::npos) break;
        const std::string part = normal.substr(at, slash - at);
        // Links are followed here, unlike in WalkBelow. With "/mnt/link/x" and link leading to a
        // held folder, the loop stops after link and WalkBelow gets "x".
        const int next = ::openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(dir);
        if (next < 0) return; // no folder there: the call fails as spelt
        dir = next;
        at = slash + 1;
        const int top = HeldFolderIs(dir);
        if (top >= 0) {
            ::close(dir);
            held_ = true;
            top_ = top;
            dir_ = top;
            WalkBelow(normal.substr(at));
            return;
        }
    }
    // The loop compares only folders it opened, so a link straight to a subfolder of a held folder
    // passes unnoticed until this test.
    if (const int top = WithinHeld(dir); top >= 0) {
        ::close(dir);
        held_ = true;
        top_ = top;
        error_ = ELOOP;
        name_ = normal.substr(lastSlash + 1);
        return;
    }
    dir_ = dir;
    ownDir_ = true;
    name_ = normal.substr(lastSlash + 1);
}

Place::~Place() {
    if (ownDir_) ::close(dir_);
}

// The Place must live until openat returns, as it may own the parent descriptor. Outside held
// folders a link at the last name is followed unless `flags` forbids it.
int OpenAt(const fs::path& path, int flags, mode_t mode) {
    const Place at(path);
    if (at.Failed()) {
        errno = at.Failed();
        return -1;
    }
    return ::openat(at.Dir(), at.Name(), flags | O_CLOEXEC | (at.Held() ? O_NOFOLLOW : 0), mode);
}

int LstatAt(const fs::path& path, struct stat& st) {
    const Place at(path);
    if (at.Failed()) {
        errno = at.Failed();
        return -1;
    }
    return ::fstatat(at.Dir(), at.Name(), &st, AT_SYMLINK_NOFOLLOW);
}

// A held folder itself cannot be removed this way: its name is then ".", which the system refuses.
int UnlinkAt(const fs::path& path, bool folder) {
    const Place at(path);
    if (at.Failed()) {
        errno = at.Failed();
        return -1;
    }
    return ::unlinkat(at.Dir(), at.Name(), folder ? AT_REMOVEDIR : 0);
}

// Each end is resolved on its own, and the error of `from` is reported first. A plain file
// standing at `to` is replaced; ends on different file systems fail with EXDEV.
int RenameAt(const fs::path& from, const fs::path& to) {
    const Place a(from), b(to);
    if (a.Failed() || b.Failed()) {
        errno = a.Failed() ? a.Failed() : b.Failed();
        return -1;
    }
    return ::renameat(a.Dir(), a.Name(), b.Dir(), b.Name());
}

int MkdirAt(const fs::path& path, mode_t mode) {
    const Place at(path);
    if (at.Failed()) {
        errno = at.Failed();
        return -1;
    }
    return ::mkdirat(at.Dir(), at.Name(), mode);
}

int LinkAt(const fs::path& from, const fs::path& to) {
    const Place a(from), b(to);
    if (a.Failed() || b.Failed()) {
        errno = a.Failed() ? a.Failed() : b.Failed();
        return -1;
    }
    return ::linkat(a.Dir(), a.Name(), b.Dir(), b.Name(), 0);
}

bool RemoveTreeAt(const fs::path& path) {
    struct stat st {};
    // Nothing standing there counts as removed.
    if (LstatAt(path, st) != 0) return errno == ENOENT;
    // A path ending in a slash has no file name, so "a/b/" is taken as "a/b"; a bare name gets "."
    // as its parent.
    fs::path named = path.has_filename() ? path : path.parent_path();
    const fs::path parent = named.parent_path().empty() ? fs::path(".") : named.parent_path();
    const Place at(named);
    if (at.Failed()) return false;
    if (at.Held()) {
        RemoveEntryTree(at.Dir(), at.Name());
    } else {
        // Place may have the whole path as its name here, so the parent is opened anew to give
        // RemoveEntryTree a single name.
        const int dirfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirfd < 0) return false;
        RemoveEntryTree(dirfd, named.filename().c_str());
        ::close(dirfd);
    }
    // Success is judged by looking again for the entry.
    if (LstatAt(path, st) == 0) return false;
    try {
        // The entry is already gone, so a failed sync does not change the answer.
        SyncFolder(parent);
    } catch (const FileError&) {
    }
    return true;
}

} // namespace platform
