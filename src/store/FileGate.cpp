#include "store/FileGate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/AsciiText.h"
#include "store/DataSet.h"
#include "store/StagedChange.h"
#include "store/Tables.h"

namespace store {

namespace fs = std::filesystem;

namespace {

void CheckDataFileStat(const struct stat& st, const std::string& name) {
    if (!S_ISREG(st.st_mode))
        throw platform::FileError("The file " + name +
                                  " of the payroll data set is not a plain file, so it is not used. Nothing "
                                  "has been changed.");
    if (st.st_nlink > 1)
        throw platform::FileError("The file " + name + " of the payroll data set has " +
                                  std::to_string(st.st_nlink) +
                                  " names (hard links), so a change to it would change another copy too; it "
                                  "is not used. Make the data set's copies as plain copies. Nothing has been "
                                  "changed.");
}

} // namespace

void CheckDataFile(int fd, const std::string& name) {
    // The record file's own descriptor, judged as it was opened.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw platform::FileError("The file " + name + " could not be examined: " + std::strerror(errno));
    CheckDataFileStat(st, name);
}

void CheckDataFiles(const platform::Folder& folder) {
    for (int i = 1; i <= DataFileCount; ++i) {
        const std::string name = folder.Find(DataFileNames()[static_cast<size_t>(i)]);
        struct stat st {};
        if (folder.Stat(name, st) != 0) continue; // a missing file is made when needed
        if (folder.StatOpened(name, st) != 0)
            throw StoreError("The file " + name + " of the payroll data set is a link or cannot be opened (" +
                             std::strerror(errno) + "), so it is not used. Nothing has been changed.");
        try {
            CheckDataFileStat(st, name);
        } catch (const platform::FileError& e) {
            throw StoreError(e.what());
        }
    }
}

namespace {

// Why an entry others can open is not the data set's own to make private, or nothing when it is: only
// a plain file with one name or a folder, the user's own, on the data folder's disc.
const char* NotOurs(const struct stat& st, dev_t disc) {
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return "not a plain file or folder";
    if (st.st_uid != ::geteuid()) return "another user's";
    if (st.st_dev != disc) return "on another disc";
    if (S_ISREG(st.st_mode) && st.st_nlink != 1) return "a file with another name elsewhere";
    return nullptr;
}

struct PrivateWalk {
    dev_t Disc;
    int Changed = 0;
    std::vector<std::string> Left; // "NAME (why)"
};

// Takes the group's and others' bits off the entry `name` of `dir` while it is the entry judged.
bool TakePrivate(const platform::Folder& dir, const std::string& name, const struct stat& st) {
    if ((st.st_mode & 077) == 0) return false;
    const platform::FileIdentity judged = platform::IdentityOfStat(st);
    return dir.ChangeMode(name, st.st_mode & 07700, &judged) == 0;
}

void MakePrivateIn(const platform::Folder& dir, const std::string& at, PrivateWalk& walk) {
    for (const std::string& name : dir.List()) {
        struct stat st {};
        // A link's own bits mean nothing, and what it leads to is not the data set's.
        if (dir.Stat(name, st) != 0 || S_ISLNK(st.st_mode)) continue;
        const std::string shown = at + name;
        if (const char* why = NotOurs(st, walk.Disc)) {
            if ((st.st_mode & 077) != 0) walk.Left.push_back(shown + " (" + why + ")");
            continue;
        }
        if (TakePrivate(dir, name, st)) ++walk.Changed;
        if (!S_ISDIR(st.st_mode)) continue;
        try {
            // Walked only while it is the folder judged: something swapped in since is left.
            const platform::Folder sub = dir.Sub(name);
            if (sub.Identity() == platform::IdentityOfStat(st)) MakePrivateIn(sub, shown + "/", walk);
        } catch (const platform::FileError&) {
        }
    }
}

} // namespace

std::string MakeDataSetPrivate(const platform::Folder& folder) {
    struct stat st {};
    if (folder.StatSelf(st) != 0) return {};
    PrivateWalk walk{st.st_dev};
    if (const char* why = NotOurs(st, walk.Disc)) {
        if ((st.st_mode & 077) != 0)
            walk.Left.push_back(folder.Path().filename().string() + " (" + why + ")");
    } else {
        if ((st.st_mode & 077) != 0 && folder.ChangeMode(".", st.st_mode & 07700) == 0) ++walk.Changed;
        MakePrivateIn(folder, "", walk);
    }
    std::string told;
    if (walk.Changed != 0)
        told = "Other users of this computer could open " + std::to_string(walk.Changed) +
               (walk.Changed == 1 ? " file or folder" : " files and folders") +
               " of the payroll data set, which holds personal and bank details. That access has been taken "
               "away: only you can open them now.";
    if (!walk.Left.empty()) {
        std::string names;
        for (const std::string& n : walk.Left)
            names += (names.empty() ? "" : ", ") + n;
        told += std::string(told.empty() ? "" : "\n\n") +
                "Other users of this computer can open these, which lie in the payroll data folder but are "
                "not its own plain files and folders, so they have been left as they are: " +
                names + ". Move them out of the payroll folder, or make them private yourself.";
    }
    return told;
}

platform::Folder OwnFolder(const platform::Folder& data, const std::string& name) {
    const std::string found = data.Find(name);
    struct stat st {};
    if (data.Stat(found, st) != 0 && errno == ENOENT) {
        // Made as part of opening it, as it always was, not as a write of the set's data: the write check
        // is passed, the tests' count of writes is not.
        if (const platform::WriteCheck* check = data.Check()) check->RefuseWrite(data.Path() / found);
        if (data.MakeFolder(found, 0700, platform::Folder::Checks::Once) == 0) data.Sync();
    }
    return data.Sub(found);
}

FileGate::FileGate(platform::Folder folder) : folder_(std::move(folder)) {
    folder_.SetWriteCheck(this);
}

FileGate::~FileGate() = default;

void FileGate::KeepLock(int lockFd, const char* lockName) {
    // The lock's own descriptor, held by the lock.
    struct stat st {};
    if (::fstat(lockFd, &st) != 0) return;
    lockName_ = lockName;
    lock_ = platform::IdentityOfStat(st);
    keepsLock_ = true;
}

const FileGate* FileGate::Of(const platform::Folder& folder) {
    return dynamic_cast<const FileGate*>(folder.Check());
}

void FileGate::RefuseWrite(const fs::path& path) const {
    RefuseWithoutLock(path);
    RefuseWhileChangePending();
}

namespace {

// The name of `name` below `folder` as the gate keys it: every folder below the data folder is opened
// from it, so its path begins alike; case is ignored, as the data set's names are matched.
std::string UnreadKey(const platform::Folder& folder, const std::string& name) {
    return platform::AsciiLower((folder.Path() / name).lexically_normal().string());
}

} // namespace

void FileGate::ReadFailed(const platform::Folder& folder, const std::string& name, int err) const {
    Unread u;
    struct stat st {};
    if (folder.Stat(name, st) == 0 && S_ISREG(st.st_mode)) {
        u.Identity = platform::IdentityOfStat(st);
        u.Identified = true;
    }
    u.Key = UnreadKey(folder, name);
    u.Shown = fs::path(name).filename().string();
    u.Why = std::strerror(err);
    const std::lock_guard<std::mutex> hold(unreadLock_);
    for (const Unread& o : unread_)
        if (o.Key == u.Key && o.Identified == u.Identified && (!u.Identified || o.Identity == u.Identity))
            return;
    unread_.push_back(std::move(u));
}

std::optional<std::string> FileGate::UnreadReason(const platform::Folder& folder,
                                                  const std::string& name) const {
    {
        const std::lock_guard<std::mutex> hold(unreadLock_);
        if (unread_.empty()) return std::nullopt;
    }
    struct stat st {};
    const bool stands = folder.Stat(name, st) == 0;
    const platform::FileIdentity identity = platform::IdentityOfStat(st);
    const std::string key = UnreadKey(folder, name);
    const std::lock_guard<std::mutex> hold(unreadLock_);
    for (const Unread& u : unread_) {
        // The file itself wherever it is named; one known by name only, under that name; a folder
        // holding one, as a whole.
        const bool same = u.Identified ? stands && identity == u.Identity : u.Key == key;
        const bool within = stands && S_ISDIR(st.st_mode) && u.Key.size() > key.size() &&
                            u.Key.compare(0, key.size(), key) == 0 && u.Key[key.size()] == '/';
        if (same || within)
            return "The file " + u.Shown + " could not be read (" + u.Why +
                   "), so nothing is written over it in this run: what would be written was made without "
                   "what it holds. " +
                   u.Shown +
                   " has not been changed. Put right what stops it being read (a failing disc, or no "
                   "access to it), or restore it from a backup, and start the program again.";
    }
    return std::nullopt;
}

void FileGate::ReadThroughBeforeReplacing(const platform::Folder& folder, const std::string& name) const {
    struct stat st {};
    // One larger than any file of the set is damage, never read (its readers refuse it unread).
    if (folder.Stat(name, st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > LargestDataSetFile)
        return;
    const ReadThrough seen{platform::IdentityOfStat(st), static_cast<long long>(st.st_size),
                           static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    {
        const std::lock_guard<std::mutex> hold(unreadLock_);
        if (std::find(readThrough_.begin(), readThrough_.end(), seen) != readThrough_.end()) return;
    }
    try {
        // A failure is recorded by the read itself.
        folder.ReadInPieces(name, LargestDataSetFile, [](const char*, size_t) {});
    } catch (const platform::FileError&) {
        return;
    }
    const std::lock_guard<std::mutex> hold(unreadLock_);
    if (readThrough_.size() >= 512) readThrough_.clear();
    readThrough_.push_back(seen);
}

void FileGate::RefuseUnread(const platform::Folder& folder, const std::string& name, bool readThrough) const {
    if (readThrough) ReadThroughBeforeReplacing(folder, name);
    if (auto why = UnreadReason(folder, name)) throw platform::UnreadFileWriteRefused(*why);
}

void FileGate::MarkChangePending(const StagedChangeNames& change) const {
    pending_.store(&change);
}

bool FileGate::ChangePending() const {
    const StagedChangeNames* pending = pending_.load();
    if (!pending) return false;
    for (const auto& n : StagedChangeKinds())
        if (folder_.HasFile(n.Journal)) return true;
    // Completed meanwhile: nothing is held back any more.
    pending_.compare_exchange_strong(pending, nullptr);
    return false;
}

void FileGate::RefuseWhileChangePending() const {
    const StagedChangeNames* pending = pending_.load();
    if (!pending || StagedCompletionUnderWay()) return;
    const StagedChangeNames* found = nullptr;
    for (const auto& n : StagedChangeKinds())
        if (!found && folder_.HasFile(n.Journal)) found = &n;
    if (!found) {
        pending_.compare_exchange_strong(pending, nullptr);
        return;
    }
    throw StagedChangePending(std::string(found->Operation) +
                              " was not completed, so nothing more can be saved now: the change will be " +
                              (found->End == StagedEnd::Undone ? "undone" : "completed") +
                              " when the program is next started. Close the program and start it again.");
}

void FileGate::RefuseWithoutLock(const fs::path& path) const {
    if (!keepsLock_) return;
    struct stat st {};
    if (folder_.Stat(lockName_, st) == 0 && platform::IdentityOfStat(st) == lock_) return;
    throw platform::FileError("The lock file " + lockName_ +
                              " of the payroll data set has been removed or replaced while the program was "
                              "running, so another program may have the data set open: nothing more can be "
                              "saved now, and " +
                              path.filename().string() +
                              " has not been changed. Close the program and start it again.");
}

} // namespace store
