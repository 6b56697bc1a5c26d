#pragma once
// A folder held open by its descriptor, and the calls that reach a path below it from that descriptor.
// While a folder is held, every path under its spelling (as NormalFolderPath gives it) is reached one
// part at a time from the held descriptor, never following a link: a folder above it swapped for a
// link, or the folder moved, while the program runs changes nothing of where its files go, and a link
// planted inside it is never gone through. A path under no held folder is used as it is spelt.
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class WriteCheck;

class HeldFolder {
  public:
    // Opens `folder` (O_DIRECTORY|O_NOFOLLOW: the folder itself may not be a link). Throws FileError.
    explicit HeldFolder(const std::filesystem::path& folder);
    // Holds `fd`, a folder the caller has opened and checked, under the spelling `folder`; the
    // descriptor is taken over (closed with the hold). A write by path below it passes `check` first.
    HeldFolder(const std::filesystem::path& folder, int fd, const WriteCheck* check = nullptr);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int Fd() const { return fd_; }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// The descriptor of the held folder `path` lies in (the innermost one), or -1: by its spelling, or by
// the folders its spelling leads through (a link to a held folder is the held folder).
int HeldFolderOf(const std::filesystem::path& path);
// The write check of the held folder `path` lies in, or nullptr.
const WriteCheck* HeldWriteCheckOf(const std::filesystem::path& path);
// Refuses (through that check) a write by path into a held folder that has one.
void RefuseHeldWrite(const std::filesystem::path& path);

// Where a path is reached: its parent folder's descriptor and its last name. For a path under a held
// folder, by its spelling or through a link to it, each folder below the held one is opened from it
// without following a link; for any other path the parent is the folder its spelling leads to. Failed()
// is the errno that stopped the way there (ELOOP or ENOTDIR for a link on the way), 0 when it stands.
class Place {
  public:
    explicit Place(const std::filesystem::path& path);
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    int Dir() const { return dir_; }
    const char* Name() const { return name_.c_str(); }
    bool Held() const { return held_; }
    // The held folder's descriptor, when Held().
    int Top() const { return top_; }
    int Failed() const { return error_; }

  private:
    void WalkBelow(const std::string& rest);
    void WalkSpelt(const std::string& normal);
    int dir_ = AT_FDCWD;
    int top_ = -1;
    bool ownDir_ = false;
    bool held_ = false;
    int error_ = 0;
    std::string name_;
};

// The POSIX calls, each through a Place: -1 with errno set on failure. Under a held folder an open
// never follows a link at its last name either.
int OpenAt(const std::filesystem::path& path, int flags, mode_t mode = 0);
int LstatAt(const std::filesystem::path& path, struct stat& st);
int UnlinkAt(const std::filesystem::path& path, bool folder = false);
int RenameAt(const std::filesystem::path& from, const std::filesystem::path& to);
int MkdirAt(const std::filesystem::path& path, mode_t mode);
// A second name `to` for the file `from` names (never following a link); fails rather than replace
// anything standing at `to`.
int LinkAt(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file, a link (never followed) or a folder with everything in it, never descending through
// a link. False when something could not be removed.
bool RemoveTreeAt(const std::filesystem::path& path);

} // namespace platform
