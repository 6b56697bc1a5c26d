#pragma once
// The data folder's own rules on top of its handle. The folder is opened once, when its lock is taken,
// as the data folder's handle (platform::Folder, where every file rule lives), and held to the end, so
// every name below it is reached from that descriptor without following a link, whatever becomes of the
// folder's name or however a path to it is spelt; a data file is used only when it is a plain file of one
// name; and every write into the folder is refused once its lock file is no longer the file locked (removed
// or replaced: a second program could then lock the set too).
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace store {

struct StagedChangeNames;

// Refuses (FileError naming the file) an open data file that is not a plain file or has more than one
// name (hard link): a write through it would change the other name's file too.
void CheckDataFile(int fd, const std::string& name);
// Every data file of the set in `folder` that exists, checked as above, before anything is written.
// Throws StoreError naming the first one refused.
void CheckDataFiles(const platform::Folder& folder);

// Takes away every access other users have to the data folder and everything in it: only plain files
// with one name and folders, the user's own, on the data folder's disc (links are left as they are,
// never followed, and no other disc mounted inside is gone into). Anything else others can open is
// left and named. The words to tell the operator when there was any, else empty.
std::string MakeDataSetPrivate(const platform::Folder& folder);

// A folder of the data set's own (Payzip, photographs, let), made when it is missing. Refused
// (FileError) when a link or anything but a folder stands under its name: nothing goes through it.
platform::Folder OwnFolder(const platform::Folder& data, const std::string& name);

class FileGate final : public platform::WriteCheck {
  public:
    // Takes `folder`, opened already, as the data folder's handle.
    explicit FileGate(platform::Folder folder);
    ~FileGate();
    FileGate(const FileGate&) = delete;
    FileGate& operator=(const FileGate&) = delete;

    // The data folder's handle: the data set's names are reached from it.
    const platform::Folder& DataFolder() const { return folder_; }
    int FolderFd() const { return folder_.Fd(); }
    // The name the data folder was opened by, for messages only.
    const std::filesystem::path& FolderPath() const { return folder_.Path(); }

    // From here on, every write into the folder first checks that `lockFd` is still the file the
    // folder names `lockName`.
    void KeepLock(int lockFd, const char* lockName);
    // The lost-lock check: refuses (FileError naming the lock file and `path`) a write once the lock file
    // is no longer the file this program locked.
    void RefuseWithoutLock(const std::filesystem::path& path) const;
    // From now until its journal is gone, the change `change` is pending: every write into the folder
    // but the change's own completion is refused (StagedChangePending), since the next start would put
    // the older staged copies over it.
    void MarkChangePending(const StagedChangeNames& change) const;
    bool ChangePending() const;

    // Both checks, before every write into the folder.
    void RefuseWrite(const std::filesystem::path& path) const override;

    // The one place that decides a file is not to be written: a file of the folder whose read failed
    // (an I/O error, no access) is recorded, by its identity where it can be looked at, else by its
    // name (without regard to case, as the data set's names are matched), and every write of it (whole,
    // a record in place, a rename or removal over it, a staged change putting a file in its place) is
    // refused for the rest of the run, naming it and why: what would be written was made without it.
    // A file replaced or removed whole (`readThrough`) is read through first, unless it was read whole
    // unchanged since: one the disc will not give back now is held the same.
    void ReadFailed(const platform::Folder& folder, const std::string& name, int err) const override;
    void RefuseUnread(const platform::Folder& folder, const std::string& name, bool readThrough) const override;
    // Why the file `name` below `folder` is not to be written, or nothing.
    std::optional<std::string> UnreadReason(const platform::Folder& folder, const std::string& name) const;

    // The gate whose data folder `folder` is (or a folder opened from it), or nullptr.
    static const FileGate* Of(const platform::Folder& folder);

  private:
    struct Unread {
        platform::FileIdentity Identity;
        bool Identified = false;
        std::string Key;   // the name as reached from the data folder, in lower case
        std::string Shown; // its last part, as messages name it
        std::string Why;
    };
    // The file as it was read through whole: its identity, size and last change.
    struct ReadThrough {
        platform::FileIdentity Identity;
        long long Size = 0;
        long long Changed = 0; // nanoseconds
        bool operator==(const ReadThrough&) const = default;
    };
    void ReadThroughBeforeReplacing(const platform::Folder& folder, const std::string& name) const;
    void RefuseWhileChangePending() const;
    mutable std::mutex unreadLock_;
    mutable std::vector<Unread> unread_;
    mutable std::vector<ReadThrough> readThrough_;
    platform::Folder folder_;
    std::string lockName_;
    platform::FileIdentity lock_;
    bool keepsLock_ = false;
    mutable std::atomic<const StagedChangeNames*> pending_{nullptr};
};

} // namespace store
