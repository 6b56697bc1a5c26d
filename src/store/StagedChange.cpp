#include "store/StagedChange.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "store/DataSet.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// How each kind's journal has always been written, so a journal left by a crash of an earlier version
// is still completed.
enum class JournalFormat {
    RenameLines, // "rename NAME", "delete PATH", ..., "end"
    FileList,    // one relative path a line, CR LF
    FlaggedList, // "NAME<TAB>1" (the data folder held it) or "NAME<TAB>0"
};

JournalFormat FormatOf(StagedKind kind) {
    switch (kind) {
    case StagedKind::Restore:
        return JournalFormat::FileList;
    case StagedKind::Reorder:
        return JournalFormat::FlaggedList;
    default:
        return JournalFormat::RenameLines;
    }
}

constexpr std::uintmax_t MaxJournalBytes = 1 << 20;

bool PlainName(const std::string& name) {
    return RelativeInside(name) && name.find('/') == std::string::npos;
}

std::string EncodeJournal(StagedKind kind, const StagedJournal& j) {
    std::string text;
    switch (FormatOf(kind)) {
    case JournalFormat::FileList:
        for (const auto& e : j.Replace)
            text += e.Name + "\r\n";
        break;
    case JournalFormat::FlaggedList:
        for (const auto& e : j.Replace)
            text += e.Name + "\t" + (e.Existed ? "1" : "0") + "\n";
        break;
    case JournalFormat::RenameLines:
        for (const auto& e : j.Replace)
            text += "rename " + e.Name + "\n";
        for (const auto& d : j.Delete)
            text += "delete " + d + "\n";
        text += "end\n";
        break;
    }
    return text;
}

// False for a journal that names anything but what the program writes there: nothing of it is acted on.
bool DecodeJournal(StagedKind kind, const std::string& text, StagedJournal& j) {
    std::istringstream in(text);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        switch (FormatOf(kind)) {
        case JournalFormat::FileList:
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            if (!RelativeInside(line)) return false;
            j.Replace.push_back({line, false});
            break;
        case JournalFormat::FlaggedList: {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::string name = line.substr(0, tab);
            if (!PlainName(name)) return false;
            j.Replace.push_back({name, line.substr(tab + 1) == "1"});
            break;
        }
        case JournalFormat::RenameLines:
            // Written atomically, so a journal without its closing line is damage.
            if (ended) return false;
            if (line == "end")
                ended = true;
            else if (line.rfind("rename ", 0) == 0 && PlainName(line.substr(7)))
                j.Replace.push_back({line.substr(7), true});
            else if (line.rfind("delete ", 0) == 0 && RelativeInside(line.substr(7)))
                j.Delete.push_back(line.substr(7));
            else
                return false;
            break;
        }
    }
    return FormatOf(kind) != JournalFormat::RenameLines || ended;
}

bool Present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// True when a folder on the way from `folder` to `relative` (the last part itself not counted) is a
// link: nothing is moved or deleted through one.
bool ThroughLink(const fs::path& folder, const std::string& relative) {
    fs::path at = folder;
    const fs::path rel(relative);
    for (auto part = rel.begin(); part != rel.end();) {
        at /= *part;
        if (++part == rel.end()) break;
        std::error_code ec;
        const auto st = fs::symlink_status(at, ec);
        if (fs::is_symlink(st)) return true;
        if (!fs::exists(st)) return false;
    }
    return false;
}

std::string Under(const char* top, const std::string& name) {
    return std::string(top) + "/" + name;
}

void EnsureFolderOf(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        throw platform::FileError("The folder " + file.parent_path().filename().string() +
                                  " could not be made: " + ec.message());
}

// Our staging (or kept-aside) folder: a link in its place is removed as a link; a file of the user's of
// that name is left alone.
void RemoveOwnFolder(const fs::path& p) {
    std::error_code ec;
    const auto st = fs::symlink_status(p, ec);
    if (fs::is_symlink(st) || fs::is_directory(st)) RemoveWithoutFollowingLinks(p);
}

void RemoveFolders(const fs::path& folder, const StagedChangeNames& n) {
    RemoveOwnFolder(folder / n.Staging);
    if (n.Previous) RemoveOwnFolder(folder / n.Previous);
}

// A link in place of the staging or kept-aside folder holds nothing of the change: it goes as a link,
// before anything is moved.
void RemoveLinkedFolders(const fs::path& folder, const StagedChangeNames& n) {
    for (const char* own : {n.Staging, n.Previous}) {
        std::error_code ec;
        if (own && fs::is_symlink(fs::symlink_status(folder / own, ec)))
            platform::RemoveDurably(folder / own);
    }
}

// Once a change stands, what is left of its folders is only untidy: the next start removes it.
void RemoveFoldersQuietly(const fs::path& folder, const StagedChangeNames& n) {
    try {
        RemoveFolders(folder, n);
    } catch (const std::exception&) {
    }
}

// A journal is a file the program wrote: a link in its place is removed as a link and never read, and
// anything else of that name is not ours.
bool JournalPending(const fs::path& folder, const StagedChangeNames& n) {
    const fs::path journal = folder / n.Journal;
    std::error_code ec;
    const auto st = fs::symlink_status(journal, ec);
    if (fs::is_symlink(st)) {
        platform::RemoveDurably(journal);
        return false;
    }
    return fs::is_regular_file(st);
}

std::string DamagedJournal(const StagedChangeNames& n) {
    return "The file " + std::string(n.Journal) +
           " (an unfinished change of the payroll data) is damaged; the change cannot be completed.";
}

StagedJournal ReadStagedJournal(const fs::path& folder, const StagedChangeNames& n) {
    const fs::path path = folder / n.Journal;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw platform::FileError("The file " + std::string(n.Journal) + " could not be opened for reading.");
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uintmax_t>(st.st_size) <= MaxJournalBytes;
    char buffer[4096];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
        ok = text.size() <= MaxJournalBytes;
    }
    ::close(fd);
    StagedJournal j;
    if (!ok || !DecodeJournal(n.Kind, text, j)) throw platform::FileError(DamagedJournal(n));
    return j;
}

void RemoveAt(int dirfd, const char* name) {
    struct stat st {};
    if (::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlinkat(dirfd, name, 0);
        return;
    }
    // Opened without following, so a folder swapped for a link meanwhile is not entered.
    const int fd = ::openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOTDIR || errno == ELOOP) ::unlinkat(dirfd, name, 0);
        return;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (entry != "." && entry != "..") names.push_back(entry);
    }
    for (const auto& entry : names)
        RemoveAt(fd, entry.c_str());
    ::closedir(dir);
    ::unlinkat(dirfd, name, AT_REMOVEDIR);
}

// The data folders (absolute) where this program wrote a journal it has not removed yet.
std::mutex pendingStagedMutex;
std::vector<fs::path> pendingStagedFolders;
// Writes made by a change's own apply, undo or completion go ahead while it is pending.
thread_local int stagedCompletionDepth = 0;

struct StagedCompletionScope {
    StagedCompletionScope() { ++stagedCompletionDepth; }
    ~StagedCompletionScope() { --stagedCompletionDepth; }
    StagedCompletionScope(const StagedCompletionScope&) = delete;
    StagedCompletionScope& operator=(const StagedCompletionScope&) = delete;
};

fs::path AbsoluteFolder(const fs::path& folder) {
    return fs::absolute(folder).lexically_normal();
}

bool PathInside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) break; // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// The pending change in `folder` (absolute), by its journal on the disk; nullptr when there is none.
const StagedChangeNames* PendingJournalIn(const fs::path& folder) {
    for (const auto& n : StagedChangeKinds()) {
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(folder / n.Journal, ec))) return &n;
    }
    return nullptr;
}

void RefuseWritesWhileStagedChangePending(const fs::path& path) {
    if (stagedCompletionDepth > 0) return;
    const std::lock_guard<std::mutex> hold(pendingStagedMutex);
    if (pendingStagedFolders.empty()) return;
    const fs::path target = fs::absolute(path).lexically_normal();
    for (auto folder = pendingStagedFolders.begin(); folder != pendingStagedFolders.end();) {
        const StagedChangeNames* pending = PendingJournalIn(*folder);
        if (!pending) {
            folder = pendingStagedFolders.erase(folder); // completed meanwhile, or the folder is gone
            continue;
        }
        if (PathInside(target, *folder))
            throw StagedChangePending(std::string(pending->Operation) +
                                      " was not completed, so nothing more can be saved now: the change "
                                      "will be completed when the program is next started. Close the "
                                      "program and start it again.");
        ++folder;
    }
}

// Called once the journal is on the disk (or may be): from then on the change is pending until a
// completion removes it.
void MarkStagedChangePending(const fs::path& folder) {
    const fs::path absolute = AbsoluteFolder(folder);
    const std::lock_guard<std::mutex> hold(pendingStagedMutex);
    platform::SetWriteGuard(&RefuseWritesWhileStagedChangePending);
    if (std::find(pendingStagedFolders.begin(), pendingStagedFolders.end(), absolute) ==
        pendingStagedFolders.end())
        pendingStagedFolders.push_back(absolute);
}

} // namespace

bool StagedChangeLeftPending(const fs::path& folder) {
    const fs::path absolute = AbsoluteFolder(folder);
    const std::lock_guard<std::mutex> hold(pendingStagedMutex);
    return std::find(pendingStagedFolders.begin(), pendingStagedFolders.end(), absolute) !=
               pendingStagedFolders.end() &&
           PendingJournalIn(absolute) != nullptr;
}

const std::vector<StagedChangeNames>& StagedChangeKinds() {
    static const std::vector<StagedChangeNames> kinds{
        {StagedKind::Restore, RestoreJournalFileName, RestoreStagingFolderName, RestorePreviousFolderName,
         false, "A restore of the payroll data", "Restore completed",
         "A restore of the payroll data was interrupted and has now been completed."},
        {StagedKind::Reorder, ReorderJournalFileName, ReorderStagingFolderName, "ReorderStaging/old", true,
         "A rearrangement of the employees", "Employee order",
         "A rearrangement of the employees was interrupted and has been undone: the employees keep their "
         "earlier order."},
        {StagedKind::Correction, CorrectionJournalFileName, CorrectionStagingFolderName, nullptr, false,
         "A correction of the payroll data", "Correction completed",
         "A correction of the payroll data was interrupted and has now been completed."},
        {StagedKind::YearTransfer, YearTransferJournalFileName, YearTransferStagingFolderName, nullptr, false,
         "The transfer into the new tax year", "End of year transfer.",
         "The transfer into the new tax year was interrupted and has now been completed."},
        {StagedKind::HolidayMove, HolidayMoveJournalFileName, HolidayMoveStagingFolderName, nullptr, false,
         "The move of next year's holiday bookings", "New Holiday Period.",
         "The move of next year's holiday bookings into this year was interrupted and has now been "
         "completed."},
    };
    return kinds;
}

const StagedChangeNames& NamesOf(StagedKind kind) {
    for (const auto& n : StagedChangeKinds())
        if (n.Kind == kind) return n;
    throw std::logic_error("unknown kind of staged change");
}

bool RelativeInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return path.back() != '/';
}

bool RemoveWithoutFollowingLinks(const fs::path& path) {
    if (!Present(path)) return true;
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const int dirfd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return false;
    RemoveAt(dirfd, path.filename().c_str());
    ::close(dirfd);
    if (Present(path)) return false;
    try {
        platform::SyncFolder(parent);
    } catch (const platform::FileError&) {
    }
    return true;
}

bool StagedJournalWritten(const fs::path& folder, StagedKind kind) {
    return JournalPending(folder, NamesOf(kind));
}

void DiscardStagedChange(const fs::path& folder, StagedKind kind) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!JournalPending(folder, n)) RemoveFolders(folder, n);
}

fs::path BeginStagedChange(const fs::path& folder, StagedKind kind) {
    for (const auto& other : StagedChangeKinds())
        if (other.Kind != kind && JournalPending(folder, other))
            throw StagedChangePending(std::string(other.Operation) +
                                      " was interrupted and has not been completed yet, so no other change "
                                      "of the payroll data can be made now. Close the program and start it "
                                      "again: the start completes it first.");
    const StagedCompletionScope completing; // a pending change of this kind is completed first
    CompleteStagedChange(folder, kind);
    const fs::path staging = folder / NamesOf(kind).Staging;
    if (Present(staging))
        throw platform::FileError("The folder " + staging.filename().string() +
                                  " is in the way and could not be removed.");
    platform::BeforeWrite(staging);
    if (::mkdir(staging.c_str(), 0755) != 0)
        throw platform::FileError("The folder " + staging.filename().string() +
                                  " could not be made: " + std::strerror(errno));
    return staging;
}

void WriteStagedJournal(const fs::path& folder, StagedKind kind, const StagedJournal& journal) {
    try {
        platform::WriteFileAtomically(folder / NamesOf(kind).Journal, EncodeJournal(kind, journal));
    } catch (...) {
        // A journal renamed into place before a later step failed is pending all the same.
        if (JournalPending(folder, NamesOf(kind))) MarkStagedChangePending(folder);
        throw;
    }
    MarkStagedChangePending(folder);
}

void ApplyStagedChange(const fs::path& folder, StagedKind kind, const StagedJournal& journal) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    RemoveLinkedFolders(folder, n);
    for (const auto& e : journal.Replace) {
        const std::string stagedName = Under(n.Staging, e.Name);
        if (ThroughLink(folder, stagedName) || !Present(folder / stagedName)) continue; // already in place
        if (ThroughLink(folder, e.Name))
            throw platform::FileError("The file " + e.Name +
                                      " lies in a folder that is a link; nothing is put there through it.");
        const fs::path target = folder / e.Name;
        if (n.Previous) {
            const std::string previousName = Under(n.Previous, e.Name);
            if (ThroughLink(folder, previousName))
                throw platform::FileError("The folder " + std::string(n.Previous) + " is a link.");
            const fs::path previous = folder / previousName;
            if (Present(target) && !Present(previous)) {
                EnsureFolderOf(previous);
                platform::RenameDurably(target, previous);
            }
        }
        EnsureFolderOf(target);
        platform::RenameDurably(folder / stagedName, target);
    }
    for (const auto& relative : journal.Delete) {
        const fs::path target = platform::ResolveInFolder(folder, relative);
        if (!ThroughLink(folder, target.lexically_relative(folder).generic_string()))
            platform::RemoveDurably(target);
    }
    if (n.Previous) {
        // The new files stand once the journal is gone; until then the kept-aside files must stay, so
        // the change can still be undone.
        platform::RemoveDurably(folder / n.Journal);
        RemoveFoldersQuietly(folder, n);
    } else {
        // Last, so that a stop before it leaves the journal to finish the rest.
        RemoveFoldersQuietly(folder, n);
        platform::RemoveDurably(folder / n.Journal);
    }
}

void UndoStagedChange(const fs::path& folder, StagedKind kind, const StagedJournal& journal) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!n.Previous) throw std::logic_error("a change that keeps no old files cannot be undone");
    RemoveLinkedFolders(folder, n);
    for (auto e = journal.Replace.rbegin(); e != journal.Replace.rend(); ++e) {
        if (ThroughLink(folder, e->Name)) continue; // never put there
        const fs::path target = folder / e->Name;
        const std::string stagedName = Under(n.Staging, e->Name), previousName = Under(n.Previous, e->Name);
        const bool stageUsable = !ThroughLink(folder, stagedName);
        const bool staged = stageUsable && Present(folder / stagedName);
        // The new file goes back to the staging folder, so a stop part-way leaves a change the next
        // start can still complete or undo as a whole.
        auto putAside = [&] {
            if (stageUsable && !staged) {
                EnsureFolderOf(folder / stagedName);
                platform::RenameDurably(target, folder / stagedName);
            } else if (!RemoveWithoutFollowingLinks(target)) {
                throw platform::FileError("The file " + e->Name + " could not be removed.");
            }
        };
        if (!ThroughLink(folder, previousName) && Present(folder / previousName)) {
            if (Present(target)) putAside();
            platform::RenameDurably(folder / previousName, target);
        } else if (!e->Existed && !staged && Present(target)) {
            putAside(); // a file the data folder did not have before
        }
    }
    platform::RemoveDurably(folder / n.Journal);
    RemoveFoldersQuietly(folder, n);
}

bool CompleteStagedChange(const fs::path& folder, StagedKind kind) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!JournalPending(folder, n)) {
        RemoveFolders(folder, n);
        return false;
    }
    const StagedJournal journal = ReadStagedJournal(folder, n);
    if (n.UndoneAtStart)
        UndoStagedChange(folder, kind, journal);
    else
        ApplyStagedChange(folder, kind, journal);
    return true;
}

std::vector<StagedKind> CompletePendingStagedChanges(const fs::path& folder) {
    const StagedCompletionScope completing;
    struct Pending {
        const StagedChangeNames* Names;
        struct timespec Written;
    };
    std::vector<Pending> pending;
    for (const auto& n : StagedChangeKinds()) {
        struct stat st {};
        if (JournalPending(folder, n) && ::lstat((folder / n.Journal).c_str(), &st) == 0)
            pending.push_back({&n, st.st_mtim});
    }
    // In the order they were written: a later change of the same file must not be put under an older one.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return a.Written.tv_sec != b.Written.tv_sec ? a.Written.tv_sec < b.Written.tv_sec
                                                    : a.Written.tv_nsec < b.Written.tv_nsec;
    });
    std::vector<StagedKind> done;
    for (const Pending& p : pending) {
        try {
            CompleteStagedChange(folder, p.Names->Kind);
        } catch (const std::exception& e) {
            throw StoreError(std::string(p.Names->Operation) + " was interrupted and could not be " +
                             (p.Names->UndoneAtStart ? "undone: " : "completed: ") + e.what());
        }
        done.push_back(p.Names->Kind);
    }
    // What never reached a journal is thrown away quietly; what stays is tried again next time.
    for (const auto& n : StagedChangeKinds()) {
        try {
            DiscardStagedChange(folder, n.Kind);
        } catch (const std::exception&) {
        }
    }
    return done;
}

} // namespace store
