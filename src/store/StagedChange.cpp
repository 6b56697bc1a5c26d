#include "store/StagedChange.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/HeldFolder.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"
#include "store/FileGate.h"

namespace store {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t MaxJournalBytes = 1 << 20;

bool PlainName(const std::string& name) {
    return RelativeInside(name) && name.find('/') == std::string::npos;
}

// What a journal may name: the data set's own files and folders, spelt as the data set spells them.
// Never the lock, the list of temporary files or a journal, so no journal can take them away.
bool JournalName(const std::string& name) {
    if (!RelativeInside(name)) return false;
    const std::string lower = platform::AsciiLower(name);
    if (lower == "photographs" || lower == "let") return true;
    const auto own = DataSetEntryName(name);
    return own && platform::AsciiLower(*own) == lower;
}
// What a restore may also put back: the rest of a backup set (the disc's date stamp, the files of the
// letters, archives and photographs folders, and the previous years' folders with theirs). Never a
// file of the data folder's top but the set's own.
bool BackupSetName(const std::string& name) {
    if (!RelativeInside(name)) return false;
    const std::string lower = platform::AsciiLower(name);
    if (lower == "90cddates.p07") return true;
    const size_t slash = lower.find('/');
    if (slash == std::string::npos) return false;
    const std::string top = lower.substr(0, slash);
    if (top == "let" || top == "payzip" || top == "photographs")
        return lower.find('/', slash + 1) == std::string::npos;
    return top.size() == 11 && top.compare(4, 7, "payroll") == 0 && top.find_first_not_of("0123456789") == 4;
}

bool PlainJournalName(const std::string& name) {
    return PlainName(name) ? JournalName(name) : false;
}

// What a journal of `kind` may put in place: the kind's row says.
bool MayReplace(StagedKind kind, const std::string& name) {
    if (NamesOf(kind).Replaces == JournalReplaces::BackupSet) return JournalName(name) || BackupSetName(name);
    return PlainJournalName(name);
}

// What a journal of `kind` may delete: for the correction and the year transfer, an employee's
// photograph or letter, one file in the data set's photographs or letters folder.
bool MayDelete(StagedKind kind, const std::string& name) {
    if (NamesOf(kind).Deletes != JournalDeletes::PhotographsAndLetters || !RelativeInside(name)) return false;
    const std::string lower = platform::AsciiLower(name);
    const size_t slash = lower.find('/');
    if (slash == std::string::npos || lower.find('/', slash + 1) != std::string::npos) return false;
    const std::string top = lower.substr(0, slash);
    return top == "photographs" || top == "let";
}

std::string EncodeJournal(const StagedJournal& j) {
    std::string text;
    for (const auto& e : j.Replace)
        text += (e.Existed ? "rename " : "new ") + e.Name + "\n";
    for (const auto& d : j.Delete)
        text += "delete " + d + "\n";
    text += "end\n";
    return text;
}

// The first line of a journal that the kind may not carry out (or that is damage: a journal is written
// atomically, so one without its closing line is damaged); nothing when every line may be done.
std::optional<std::string> DecodeJournal(StagedKind kind, const std::string& text, StagedJournal& j) {
    std::istringstream in(text);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return line;
        if (line == "end")
            ended = true;
        else if (line.rfind("rename ", 0) == 0 && MayReplace(kind, line.substr(7)))
            j.Replace.push_back({line.substr(7), true});
        else if (line.rfind("new ", 0) == 0 && MayReplace(kind, line.substr(4)))
            j.Replace.push_back({line.substr(4), false});
        else if (line.rfind("delete ", 0) == 0 && MayDelete(kind, line.substr(7)))
            j.Delete.push_back(line.substr(7));
        else
            return line;
    }
    if (!ended) return std::string("(no closing line \"end\")");
    return std::nullopt;
}

bool Present(const fs::path& p) {
    struct stat st {};
    return platform::LstatAt(p, st) == 0;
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

// A staged file (or folder) is put in place only as what the program wrote there: a link, or a folder
// holding one, would make a file elsewhere a file of the data set.
bool HoldsOnlyFilesAndFolders(const fs::path& p) {
    struct stat lst {};
    if (platform::LstatAt(p, lst) != 0) return false;
    // A second name of a file (a hard link) would make a file elsewhere a file of the data set.
    if (S_ISREG(lst.st_mode)) return lst.st_nlink == 1;
    if (!S_ISDIR(lst.st_mode)) return false;
    std::error_code ec;
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
        if (!HoldsOnlyFilesAndFolders(it->path())) return false;
    return !ec;
}

void RefuseUnlessStagedHere(const fs::path& staged, const std::string& name, const char* folderName) {
    if (!HoldsOnlyFilesAndFolders(staged))
        throw platform::FileError(
            "The file " + name + " in the folder " + folderName +
            " is a link or holds one (or a second name of another file), not a file the "
            "payroll program made; it is not put in the payroll folder.");
}

std::string Under(const char* top, const std::string& name) {
    return std::string(top) + "/" + name;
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

// A journal that asks for what its kind never does is not carried out at all.
std::string RefusedJournal(const StagedChangeNames& n, const std::string& line) {
    return "The file " + std::string(n.Journal) + " (an unfinished change of the payroll data) asks for \"" +
           line + "\", which " + platform::AsciiLower(std::string(n.Operation).substr(0, 1)) +
           std::string(n.Operation).substr(1) +
           " never does. Nothing has been changed, and the file has been left as it is.";
}

StagedJournal ReadStagedJournal(const fs::path& folder, const StagedChangeNames& n) {
    const fs::path path = folder / n.Journal;
    const int fd = platform::OpenAt(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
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
    if (!ok) throw platform::FileError(DamagedJournal(n));
    if (const auto refused = DecodeJournal(n.Kind, text, j))
        throw platform::FileError(RefusedJournal(n, *refused));
    return j;
}

// Writes made by a change's own apply, undo or completion go ahead while it is pending.
thread_local int stagedCompletionDepth = 0;

struct StagedCompletionScope {
    StagedCompletionScope() { ++stagedCompletionDepth; }
    ~StagedCompletionScope() { --stagedCompletionDepth; }
    StagedCompletionScope(const StagedCompletionScope&) = delete;
    StagedCompletionScope& operator=(const StagedCompletionScope&) = delete;
};

// Called once the journal is on the disk (or may be): from then on the change is pending in the locked
// data folder until a completion removes it.
void MarkStagedChangePending(const fs::path& folder, StagedKind kind) {
    if (const FileGate* gate = FileGate::OfPath(folder)) gate->MarkChangePending(NamesOf(kind));
}

} // namespace

bool StagedCompletionUnderWay() {
    return stagedCompletionDepth > 0;
}

bool StagedTransaction::LeftPending(const fs::path& folder) {
    if (const FileGate* gate = FileGate::OfPath(folder)) return gate->ChangePending();
    // A folder no lock holds (a tool of its own): its journal on the disk says so all the same.
    for (const auto& n : StagedChangeKinds())
        if (JournalPending(folder, n)) return true;
    return false;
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
    return platform::RemoveTreeAt(path);
}

bool StagedTransaction::JournalWritten(const fs::path& folder, StagedKind kind) {
    return JournalPending(folder, NamesOf(kind));
}

void StagedTransaction::Discard(const fs::path& folder, StagedKind kind) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!JournalPending(folder, n)) RemoveFolders(folder, n);
}

fs::path StagedTransaction::Begin(const fs::path& folder, StagedKind kind) {
    for (const auto& other : StagedChangeKinds())
        if (other.Kind != kind && JournalPending(folder, other))
            throw StagedChangePending(std::string(other.Operation) +
                                      " was interrupted and has not been completed yet, so no other change "
                                      "of the payroll data can be made now. Close the program and start it "
                                      "again: the start completes it first.");
    const StagedCompletionScope completing; // a pending change of this kind is completed first
    Complete(folder, kind);
    const fs::path staging = folder / NamesOf(kind).Staging;
    if (Present(staging))
        throw platform::FileError("The folder " + staging.filename().string() +
                                  " is in the way and could not be removed.");
    platform::BeforeWrite(staging);
    if (platform::MkdirAt(staging, 0700) != 0)
        throw platform::FileError("The folder " + staging.filename().string() +
                                  " could not be made: " + std::strerror(errno));
    return staging;
}

void StagedTransaction::WriteJournal(const fs::path& folder, StagedKind kind, const StagedJournal& journal) {
    try {
        platform::WriteFileAtomically(folder / NamesOf(kind).Journal, EncodeJournal(journal));
    } catch (...) {
        // A journal renamed into place before a later step failed is pending all the same.
        if (JournalPending(folder, NamesOf(kind))) MarkStagedChangePending(folder, kind);
        throw;
    }
    MarkStagedChangePending(folder, kind);
}

void StagedTransaction::Apply(const fs::path& folder, StagedKind kind, const StagedJournal& journal) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    RemoveLinkedFolders(folder, n);
    for (const auto& e : journal.Replace) {
        const std::string stagedName = Under(n.Staging, e.Name);
        if (ThroughLink(folder, stagedName) || !Present(folder / stagedName)) continue; // already in place
        RefuseUnlessStagedHere(folder / stagedName, e.Name, n.Staging);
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
                platform::EnsureFolderOf(previous);
                platform::RenameDurably(target, previous);
            }
        }
        platform::EnsureFolderOf(target);
        platform::RenameDurably(folder / stagedName, target);
    }
    for (const auto& relative : journal.Delete) {
        const fs::path target = store::DataSet(folder).File(relative);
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

void StagedTransaction::Undo(const fs::path& folder, StagedKind kind, const StagedJournal& journal) {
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
                platform::EnsureFolderOf(folder / stagedName);
                platform::RenameDurably(target, folder / stagedName);
            } else if (!RemoveWithoutFollowingLinks(target)) {
                throw platform::FileError("The file " + e->Name + " could not be removed.");
            }
        };
        if (!ThroughLink(folder, previousName) && Present(folder / previousName)) {
            // What was kept aside is the data set's own, as it was; only a link put in its place is refused.
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(folder / previousName, ec)))
                throw platform::FileError("The file " + e->Name + " in the folder " + n.Previous +
                                          " is a link, not a file of the payroll data; it is not put back.");
            if (Present(target)) putAside();
            platform::RenameDurably(folder / previousName, target);
        } else if (!e->Existed && !staged && Present(target)) {
            putAside(); // a file the data folder did not have before
        }
    }
    platform::RemoveDurably(folder / n.Journal);
    RemoveFoldersQuietly(folder, n);
}

bool StagedTransaction::Complete(const fs::path& folder, StagedKind kind) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!JournalPending(folder, n)) {
        RemoveFolders(folder, n);
        return false;
    }
    const StagedJournal journal = ReadStagedJournal(folder, n);
    if (n.End == StagedEnd::Undone)
        Undo(folder, kind, journal);
    else
        Apply(folder, kind, journal);
    return true;
}

std::vector<StagedKind> StagedTransaction::CompletePending(const fs::path& folder) {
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
            Complete(folder, p.Names->Kind);
        } catch (const std::exception& e) {
            throw StoreError(std::string(p.Names->Operation) + " was interrupted and could not be " +
                             (p.Names->End == StagedEnd::Undone ? "undone: " : "completed: ") + e.what());
        }
        done.push_back(p.Names->Kind);
    }
    // What never reached a journal is thrown away quietly; what stays is tried again next time.
    for (const auto& n : StagedChangeKinds()) {
        try {
            Discard(folder, n.Kind);
        } catch (const std::exception&) {
        }
    }
    return done;
}

std::string StagedTransaction::Outcome(StagedKind kind, bool leftForNextStart, bool stands) {
    const StagedChangeNames& n = NamesOf(kind);
    if (stands) return std::string(n.Operation) + " has been made all the same.";
    if (!leftForNextStart) return "Nothing has been changed.";
    return std::string(n.Operation) + " will be " + (n.End == StagedEnd::Undone ? "undone" : "completed") +
           " when the program is next started. Close the program and start it again: until then nothing "
           "more can be saved.";
}

std::string StagedTransaction::OutcomeAfter(const fs::path& folder, StagedKind kind) {
    return Outcome(kind, LeftPending(folder));
}

StagedChangeFailed::StagedChangeFailed(const StagedChangeNames& names, std::string detail,
                                       bool leftForNextStart, bool stands)
    : platform::FileError(detail + " " + StagedTransaction::Outcome(names.Kind, leftForNextStart, stands)),
      detail_(std::move(detail)), left_(leftForNextStart && !stands), stands_(stands) {}

StagedTransaction::StagedTransaction(const fs::path& folder, StagedKind kind)
    : folder_(folder), kind_(kind), staged_(Begin(folder, kind)) {
    struct stat st {};
    if (::lstat(StagingFolder().c_str(), &st) == 0) {
        stagingDevice_ = st.st_dev;
        stagingInode_ = st.st_ino;
    }
}

StagedTransaction::~StagedTransaction() {
    Discard();
}

void StagedTransaction::Discard() {
    if (committed_) return;
    struct stat st {};
    if (::lstat(StagingFolder().c_str(), &st) != 0 || st.st_dev != stagingDevice_ ||
        st.st_ino != stagingInode_)
        return; // gone already, or another change's now
    // Once the journal is written the change belongs to the next start.
    try {
        Discard(folder_, kind_);
    } catch (const std::exception&) {
    }
}

void StagedTransaction::Entry(const std::string& relative) {
    // Only a restore puts a file back into a folder; the others change files of the top.
    if (NamesOf(kind_).Replaces != JournalReplaces::BackupSet && relative.find('/') != std::string::npos &&
        JournalName(relative))
        throw platform::FileError("The file " + relative +
                                  " lies in a folder of the payroll data set, which " +
                                  NamesOf(kind_).Operation + " cannot change.");
    if (!MayReplace(kind_, relative))
        throw platform::FileError("The file " + relative + " is not a file of the payroll data set.");
    for (const auto& e : journal_.Replace)
        if (e.Name == relative) return;
    journal_.Replace.push_back({relative, platform::Exist(store::DataSet(folder_).File(relative))});
}

void StagedTransaction::Stage(const std::string& name) {
    const fs::path target = store::DataSet(folder_).File(name);
    // Kept where it lies: a file of a folder of the data set goes back into that folder.
    const std::string relative = target.lexically_relative(folder_).generic_string();
    for (const auto& e : journal_.Replace)
        if (e.Name == relative) return;
    Entry(relative);
    if (platform::Exist(target)) {
        const fs::path to = StagingFolder() / relative;
        platform::EnsureFolderOf(to);
        platform::WriteFileAtomically(to, platform::ReadWholeFile(target));
    }
}

void StagedTransaction::Put(const std::string& relative, const std::string& contents) {
    Entry(relative);
    const fs::path to = StagingFolder() / relative;
    platform::EnsureFolderOf(to);
    platform::WriteFileAtomically(to, contents);
}

void StagedTransaction::Add(const std::string& relative) {
    Entry(relative);
}

void StagedTransaction::DeleteOnCommit(const std::string& relative) {
    if (!MayDelete(kind_, relative))
        throw platform::FileError("The file " + relative +
                                  " is not a photograph or letter of the payroll data "
                                  "set, which " +
                                  NamesOf(kind_).Operation + " cannot delete.");
    if (std::find(journal_.Delete.begin(), journal_.Delete.end(), relative) == journal_.Delete.end())
        journal_.Delete.push_back(relative);
}

void StagedTransaction::Commit() {
    const StagedChangeNames& n = NamesOf(kind_);
    batch_.Finish();
    platform::SyncFolder(StagingFolder());
    StagedJournal j;
    j.Delete = journal_.Delete;
    // A staged copy of a file the data set does not have (Stage of a missing file) puts nothing in place.
    for (const auto& e : journal_.Replace)
        if (Present(StagingFolder() / e.Name)) j.Replace.push_back(e);
    try {
        WriteJournal(folder_, kind_, j);
    } catch (const std::exception& e) {
        if (!JournalWritten(folder_, kind_)) throw StagedChangeFailed(n, e.what(), false);
        // Renamed into place before a later step failed: the change stands as written; go on.
    }
    committed_ = true;
    try {
        Apply(folder_, kind_, j);
        return;
    } catch (const std::exception& first) {
        // The journal goes only once everything is in place: what failed after it (a flush of the
        // folder) leaves the change standing, and the caller must go on from it.
        if (!JournalWritten(folder_, kind_)) {
            RemoveFoldersQuietly(folder_, n);
            throw StagedChangeFailed(n, first.what(), false, true);
        }
        // Done again at once the way the next start would do it, so a message ends it as a crash would.
        try {
            Complete(folder_, kind_);
        } catch (const std::exception&) {
            throw StagedChangeFailed(n, first.what(), true);
        }
        if (n.End == StagedEnd::Undone) throw StagedChangeFailed(n, first.what(), false);
    }
}

void StagedTransaction::Commit(const std::function<void()>& inStep) {
    try {
        Commit();
    } catch (const StagedChangeFailed& e) {
        if (e.Stands()) inStep();
        throw;
    }
    inStep();
}

} // namespace store
