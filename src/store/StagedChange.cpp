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

// What stands under `name` in the data folder, as itself (a link is a link).
bool Present(const platform::Folder& data, const std::string& name) {
    struct stat st {};
    return data.Stat(name, st) == 0;
}

bool IsLink(const platform::Folder& data, const std::string& name) {
    struct stat st {};
    return data.Stat(name, st) == 0 && S_ISLNK(st.st_mode);
}

// True when a folder on the way to `relative` (the last part itself not counted) is a link: nothing is
// moved or deleted through one.
bool ThroughLink(const platform::Folder& data, const std::string& relative) {
    std::string at;
    for (size_t from = 0, slash; (slash = relative.find('/', from)) != std::string::npos; from = slash + 1) {
        at = relative.substr(0, slash);
        struct stat st {};
        if (data.Stat(at, st) != 0) return false;
        if (S_ISLNK(st.st_mode)) return true;
    }
    return false;
}

// A staged file (or folder) is put in place only as what the program wrote there: a link, or a folder
// holding one, would make a file elsewhere a file of the data set.
bool HoldsOnlyFilesAndFolders(const platform::Folder& data, const std::string& name) {
    struct stat lst {};
    if (data.Stat(name, lst) != 0) return false;
    // A second name of a file (a hard link) would make a file elsewhere a file of the data set.
    if (S_ISREG(lst.st_mode)) return lst.st_nlink == 1;
    if (!S_ISDIR(lst.st_mode)) return false;
    try {
        data.Sub(name);
    } catch (const platform::FileError&) {
        return false;
    }
    for (const std::string& entry : data.List(name))
        if (!HoldsOnlyFilesAndFolders(data, name + "/" + entry)) return false;
    return true;
}

void RefuseUnlessStagedHere(const platform::Folder& data, const std::string& staged, const std::string& name,
                            const char* folderName) {
    if (!HoldsOnlyFilesAndFolders(data, staged))
        throw platform::FileError(
            "The file " + name + " in the folder " + folderName +
            " is a link or holds one (or a second name of another file), not a file the "
            "payroll program made; it is not put in the payroll folder.");
}

std::string Under(const char* top, const std::string& name) {
    return std::string(top) + "/" + name;
}

std::string ParentOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

std::string LastPartOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

[[noreturn]] void StagedStepFailed(const std::string& name, const char* what, int err) {
    const std::string text = "The file " + LastPartOf(name) + " could not be " + what + ": " +
                             (err == ELOOP ? "it, or a folder on the way to it, is a link, which the payroll "
                                             "program never follows in its folder."
                                           : std::string(std::strerror(err)));
    if (err == ENOSPC || err == EDQUOT) throw platform::DiskFullError(text);
    throw platform::FileError(text);
}

// Flushes the names of the folder `name` lies in.
void SyncFolderHolding(const platform::Folder& data, const std::string& name) {
    const std::string parent = ParentOf(name);
    if (parent.empty())
        data.Sync();
    else
        data.Sub(parent).Sync();
}

// Makes the folders on the way to `name` that are missing (0700), each from the data folder's handle.
void MakeFoldersFor(const platform::Folder& data, const std::string& name) {
    for (size_t from = 0, slash; (slash = name.find('/', from)) != std::string::npos; from = slash + 1) {
        const std::string folder = name.substr(0, slash);
        struct stat st {};
        if (data.Stat(folder, st) == 0 || errno != ENOENT) continue;
        if (data.MakeFolder(folder) != 0 && errno != EEXIST)
            throw platform::FileError("The folder " + (data.Path() / folder).string() +
                                      " could not be made: " + std::strerror(errno));
    }
}

// Renames `from` to `to` and flushes the folders, so the new name survives a power cut.
void RenameStaged(const platform::Folder& data, const std::string& from, const std::string& to) {
    if (data.Rename(from, to) != 0) StagedStepFailed(from, "renamed", errno);
    SyncFolderHolding(data, to);
    if (ParentOf(from) != ParentOf(to)) SyncFolderHolding(data, from);
}

// Removes a file, a link or an empty folder (nothing when it is missing) and flushes its folder.
void RemoveStagedEntry(const platform::Folder& data, const std::string& name) {
    struct stat st {};
    if (data.Stat(name, st) != 0) {
        if (errno == ENOENT) return;
        StagedStepFailed(name, "removed", errno);
    }
    if ((S_ISDIR(st.st_mode) ? data.RemoveEmptyFolder(name) : data.Unlink(name)) != 0)
        StagedStepFailed(name, "removed", errno);
    SyncFolderHolding(data, name);
}

// Our staging (or kept-aside) folder: a link in its place is removed as a link; a file of the user's of
// that name is left alone.
void RemoveOwnFolder(const platform::Folder& data, const std::string& name) {
    struct stat st {};
    if (data.Stat(name, st) == 0 && (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode))) data.RemoveTree(name);
}

void RemoveFolders(const platform::Folder& data, const StagedChangeNames& n) {
    RemoveOwnFolder(data, n.Staging);
    if (n.Previous) RemoveOwnFolder(data, n.Previous);
}

// A link in place of the staging or kept-aside folder holds nothing of the change: it goes as a link,
// before anything is moved.
void RemoveLinkedFolders(const platform::Folder& data, const StagedChangeNames& n) {
    for (const char* own : {n.Staging, n.Previous})
        if (own && IsLink(data, own)) RemoveStagedEntry(data, own);
}

// Once a change stands, what is left of its folders is only untidy: the next start removes it.
void RemoveFoldersQuietly(const platform::Folder& data, const StagedChangeNames& n) {
    try {
        RemoveFolders(data, n);
    } catch (const std::exception&) {
    }
}

// A journal is a file the program wrote: a link in its place is removed as a link and never read, and
// anything else of that name is not ours.
bool JournalPending(const platform::Folder& data, const StagedChangeNames& n) {
    struct stat st {};
    if (data.Stat(n.Journal, st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        RemoveStagedEntry(data, n.Journal);
        return false;
    }
    return S_ISREG(st.st_mode);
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

// Whether the journal's text holds the closing line "end", which the program writes last.
bool HasClosingLine(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line == "end") return true;
    return false;
}

bool IsFolder(const platform::Folder& data, const std::string& name) {
    struct stat st {};
    return data.Stat(name, st) == 0 && S_ISDIR(st.st_mode);
}

// Where a kind keeps the files it replaces, once its apply has begun: standing, and a folder.
bool KeptAsideFolderStands(const platform::Folder& data, const StagedChangeNames& n) {
    return n.Previous && IsFolder(data, n.Previous);
}

std::string OperationInText(const StagedChangeNames& n) {
    const std::string operation = n.Operation;
    return platform::AsciiLower(operation.substr(0, 1)) + operation.substr(1);
}

// Why the journal standing is none the program wrote, in words a sentence goes on from; nothing when it
// may be one (or cannot be read: that is judged, and refused, where it is read to be carried out). The
// program writes a journal whole (a fresh file renamed into place), each line one its kind does and
// "end" last, and puts nothing in place before it stands.
struct NotWritten {
    std::string Why;
    bool Closed; // it ends as the program's do: perhaps one of them, spoilt since
};
std::optional<NotWritten> NotWrittenByTheProgram(const platform::Folder& data, const StagedChangeNames& n) {
    std::string text;
    try {
        text = data.Read(n.Journal, MaxJournalBytes);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
    StagedJournal unused;
    const auto refused = DecodeJournal(n.Kind, text, unused);
    if (!refused) return std::nullopt;
    const std::string file =
        "The file " + std::string(n.Journal) + " in the payroll folder " + data.Path().string();
    if (!HasClosingLine(text))
        return NotWritten{file + " lacks the closing line \"end\" that the payroll program writes last, so " +
                              "the program never wrote it whole and nothing was ever done from it",
                          false};
    return NotWritten{file + " asks for \"" + *refused + "\", which " + OperationInText(n) + " never does, " +
                          "so the payroll program did not write it and nothing has been done from it",
                      true};
}

// A name beside `name` for what is set aside, not yet taken: "<name>.not-used", then "<name>.not-used-2"
// and on, so nothing set aside earlier is ever put under it.
std::string FreeAsideName(const platform::Folder& data, const std::string& name) {
    std::string aside = name + ".not-used";
    for (int i = 2; Present(data, aside); ++i)
        aside = name + ".not-used-" + std::to_string(i);
    return aside;
}

void RenameAside(const platform::Folder& data, const std::string& name, const std::string& aside,
                 const std::string& unwritten) {
    if (data.Rename(name, aside) != 0)
        throw UnfinishedChangeStopsStart(unwritten + ", but " + name + " could not be renamed " + aside +
                                         ": " + std::strerror(errno) +
                                         ". Rename it yourself, then start the program again.");
    data.Sync();
}

// Every file (relative to `top`, '/' separated) under the folder `top` of the data folder.
void FilesUnder(const platform::Folder& data, const std::string& top, const std::string& below,
                std::vector<std::string>& files) {
    for (const std::string& entry : data.List(below.empty() ? top : top + "/" + below)) {
        const std::string relative = below.empty() ? entry : below + "/" + entry;
        if (IsFolder(data, top + "/" + relative))
            FilesUnder(data, top, relative, files);
        else
            files.push_back(relative);
    }
}

// The kind's apply had begun (its kept-aside folder stands) under a journal no longer whole: what it
// kept aside is the data set's own, as it was, so it goes back; a file standing in its place goes into
// the staging folder first. Nothing is removed. Returns how many files were put back.
int PutBackKeptAside(const platform::Folder& data, const StagedChangeNames& n, const std::string& unwritten) {
    const std::string previous = n.Previous;
    const std::string began = unwritten + ". " + n.Operation + " had begun to put its files in place";
    if (!HoldsOnlyFilesAndFolders(data, previous))
        throw UnfinishedChangeStopsStart(
            began + ", and the folder " + previous + ", where it keeps the files it replaces, holds a link " +
            "or a second name of another file. Nothing has been changed. Move " + previous + " out of the " +
            "payroll folder and start the program again, then restore the payroll data from your latest "
            "backup.");
    std::vector<std::string> files;
    FilesUnder(data, previous, "", files);
    std::vector<std::string> back;
    for (const std::string& name : files) {
        if (!MayReplace(n.Kind, name)) continue; // not the data set's: it stays where it is
        const std::string staged = Under(n.Staging, name);
        if (ThroughLink(data, name) || ThroughLink(data, staged) ||
            (Present(data, name) && Present(data, staged)))
            throw UnfinishedChangeStopsStart(
                began + ", and the file " + name + " stands in the payroll folder, in " + n.Staging +
                " and in " + previous +
                " (or a folder on the way is a link), so the payroll program cannot tell which is " +
                "which. Nothing has been changed. Move " + name +
                " out of the payroll folder, then start the program again: the copy in " + previous +
                " is put back.");
        back.push_back(name);
    }
    for (const std::string& name : back) {
        if (Present(data, name)) {
            MakeFoldersFor(data, Under(n.Staging, name));
            RenameStaged(data, name, Under(n.Staging, name));
        }
        MakeFoldersFor(data, name);
        RenameStaged(data, Under(n.Previous, name), name);
    }
    return static_cast<int>(back.size());
}

// A journal the program did not write: nothing was done from it, so it is set aside with what stands
// beside it (every one renamed, nothing removed), the files a kind keeps aside put back first, and the
// start goes on. The journal goes last, so a start cut short does all this again. Says what was done.
std::string SetAsideUnwrittenJournal(const platform::Folder& data, const StagedChangeNames& n,
                                     const NotWritten& why) {
    const std::string journal = n.Journal;
    const std::string& unwritten = why.Why;
    RemoveLinkedFolders(data, n);
    const bool began = KeptAsideFolderStands(data, n);
    const int putBack = began ? PutBackKeptAside(data, n, unwritten) : 0;
    std::vector<std::string> folders;
    for (const char* own : {n.Staging, n.Previous}) {
        if (!own || !IsFolder(data, own)) continue;
        const std::string aside = FreeAsideName(data, own);
        RenameAside(data, own, aside, unwritten);
        folders.push_back(std::string(own) + " as " + aside);
    }
    const std::string aside = FreeAsideName(data, journal);
    RenameAside(data, journal, aside, unwritten);
    std::string told = unwritten + ". It has been renamed " + aside;
    if (folders.empty())
        return told + "; nothing of " + OperationInText(n) + " stood beside it, and nothing else has been " +
               "changed.";
    for (size_t i = 0; i < folders.size(); ++i)
        told += (i + 1 < folders.size() ? ", the folder " : " and the folder ") + folders[i];
    told += "; nothing has been deleted.";
    const std::string check =
        " Check the payroll data; if anything is wrong, restore it from your latest backup.";
    if (began)
        return told + " " + n.Operation +
               " has not been made. It had begun to put its files in place: what it had kept aside (" +
               std::to_string(putBack) + " files) has been put back, and what " +
               "had replaced it moved into the staging folder set aside." + check;
    // Ending as the program's do, it may have been one of them, spoilt since.
    if (why.Closed)
        return told + " If " + OperationInText(n) + " was under way when the program last stopped, it " +
               "may have been cut short." + check;
    return told + " " + n.Operation + " has not been made, and the payroll data is as it was before it. " +
           "Do it again if you still need it.";
}

StagedJournal ReadStagedJournal(const platform::Folder& data, const StagedChangeNames& n) {
    std::string text;
    try {
        text = data.Read(n.Journal, MaxJournalBytes);
    } catch (const platform::FileError&) {
        // Missing, or a link (never followed): it cannot be opened; anything else standing there is no
        // journal the program wrote.
        struct stat st {};
        if (data.Stat(n.Journal, st) != 0 || S_ISLNK(st.st_mode))
            throw platform::FileError("The file " + std::string(n.Journal) +
                                      " could not be opened for reading.");
        throw platform::FileError(DamagedJournal(n));
    }
    StagedJournal j;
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
void MarkStagedChangePending(const platform::Folder& data, StagedKind kind) {
    if (const FileGate* gate = FileGate::Of(data)) gate->MarkChangePending(NamesOf(kind));
}

} // namespace

bool StagedCompletionUnderWay() {
    return stagedCompletionDepth > 0;
}

bool StagedTransaction::LeftPending(const platform::Folder& data) {
    if (const FileGate* gate = FileGate::Of(data)) return gate->ChangePending();
    // A folder no lock holds (a tool of its own): its journal on the disk says so all the same.
    for (const auto& n : StagedChangeKinds())
        if (JournalPending(data, n)) return true;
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

bool StagedTransaction::JournalWritten(const platform::Folder& data, StagedKind kind) {
    return JournalPending(data, NamesOf(kind));
}

void StagedTransaction::Discard(const platform::Folder& data, StagedKind kind) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!JournalPending(data, n)) RemoveFolders(data, n);
}

std::string StagedTransaction::Begin(const platform::Folder& data, StagedKind kind) {
    for (const auto& other : StagedChangeKinds())
        if (other.Kind != kind && JournalPending(data, other))
            throw StagedChangePending(std::string(other.Operation) +
                                      " was interrupted and has not been completed yet, so no other change "
                                      "of the payroll data can be made now. Close the program and start it "
                                      "again: the start completes it first.");
    const StagedCompletionScope completing; // a pending change of this kind is completed first
    Complete(data, kind);
    const std::string staging = NamesOf(kind).Staging;
    if (Present(data, staging))
        throw platform::FileError("The folder " + staging + " is in the way and could not be removed.");
    if (data.MakeFolder(staging, 0700) != 0)
        throw platform::FileError("The folder " + staging + " could not be made: " + std::strerror(errno));
    return staging;
}

void StagedTransaction::WriteJournal(const platform::Folder& data, StagedKind kind,
                                     const StagedJournal& journal) {
    try {
        data.WriteWhole(NamesOf(kind).Journal, EncodeJournal(journal), platform::Folder::Checks::Once);
    } catch (...) {
        // A journal renamed into place before a later step failed is pending all the same.
        if (JournalPending(data, NamesOf(kind))) MarkStagedChangePending(data, kind);
        throw;
    }
    MarkStagedChangePending(data, kind);
}

void StagedTransaction::Apply(const platform::Folder& data, StagedKind kind, const StagedJournal& journal) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    RemoveLinkedFolders(data, n);
    for (const auto& e : journal.Replace) {
        const std::string stagedName = Under(n.Staging, e.Name);
        if (ThroughLink(data, stagedName) || !Present(data, stagedName)) continue; // already in place
        RefuseUnlessStagedHere(data, stagedName, e.Name, n.Staging);
        if (ThroughLink(data, e.Name))
            throw platform::FileError("The file " + e.Name +
                                      " lies in a folder that is a link; nothing is put there through it.");
        if (n.Previous) {
            const std::string previousName = Under(n.Previous, e.Name);
            if (ThroughLink(data, previousName))
                throw platform::FileError("The folder " + std::string(n.Previous) + " is a link.");
            if (Present(data, e.Name) && !Present(data, previousName)) {
                MakeFoldersFor(data, previousName);
                RenameStaged(data, e.Name, previousName);
            }
        }
        MakeFoldersFor(data, e.Name);
        RenameStaged(data, stagedName, e.Name);
    }
    for (const auto& relative : journal.Delete) {
        const std::string target = data.Find(relative);
        if (!ThroughLink(data, target)) RemoveStagedEntry(data, target);
    }
    if (n.Previous) {
        // The new files stand once the journal is gone; until then the kept-aside files must stay, so
        // the change can still be undone.
        RemoveStagedEntry(data, n.Journal);
        RemoveFoldersQuietly(data, n);
    } else {
        // Last, so that a stop before it leaves the journal to finish the rest.
        RemoveFoldersQuietly(data, n);
        RemoveStagedEntry(data, n.Journal);
    }
}

void StagedTransaction::Undo(const platform::Folder& data, StagedKind kind, const StagedJournal& journal) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!n.Previous) throw std::logic_error("a change that keeps no old files cannot be undone");
    RemoveLinkedFolders(data, n);
    for (auto e = journal.Replace.rbegin(); e != journal.Replace.rend(); ++e) {
        if (ThroughLink(data, e->Name)) continue; // never put there
        const std::string& target = e->Name;
        const std::string stagedName = Under(n.Staging, e->Name), previousName = Under(n.Previous, e->Name);
        const bool stageUsable = !ThroughLink(data, stagedName);
        const bool staged = stageUsable && Present(data, stagedName);
        // The new file goes back to the staging folder, so a stop part-way leaves a change the next
        // start can still complete or undo as a whole.
        auto putAside = [&] {
            if (stageUsable && !staged) {
                MakeFoldersFor(data, stagedName);
                RenameStaged(data, target, stagedName);
            } else if (!data.RemoveTree(target)) {
                throw platform::FileError("The file " + e->Name + " could not be removed.");
            }
        };
        if (!ThroughLink(data, previousName) && Present(data, previousName)) {
            // What was kept aside is the data set's own, as it was; only a link put in its place is refused.
            if (IsLink(data, previousName))
                throw platform::FileError("The file " + e->Name + " in the folder " + n.Previous +
                                          " is a link, not a file of the payroll data; it is not put back.");
            if (Present(data, target)) putAside();
            RenameStaged(data, previousName, target);
        } else if (!e->Existed && !staged && Present(data, target)) {
            putAside(); // a file the data folder did not have before
        }
    }
    RemoveStagedEntry(data, n.Journal);
    RemoveFoldersQuietly(data, n);
}

bool StagedTransaction::Complete(const platform::Folder& data, StagedKind kind) {
    const StagedCompletionScope completing;
    const auto& n = NamesOf(kind);
    if (!JournalPending(data, n)) {
        RemoveFolders(data, n);
        return false;
    }
    const StagedJournal journal = ReadStagedJournal(data, n);
    if (n.End == StagedEnd::Undone)
        Undo(data, kind, journal);
    else
        Apply(data, kind, journal);
    return true;
}

bool StagedTransaction::JournalMarksDataSet(const platform::Folder& data, StagedKind kind) {
    const auto& n = NamesOf(kind);
    // One the program did not write marks it only beside the files its kind kept aside, which go back.
    return data.HasFile(data.Find(n.Journal)) &&
           (!NotWrittenByTheProgram(data, n) || KeptAsideFolderStands(data, n));
}

std::vector<StagedKind> StagedTransaction::CompletePending(const platform::Folder& data,
                                                           std::vector<std::string>* setAside) {
    const StagedCompletionScope completing;
    struct Pending {
        const StagedChangeNames* Names;
        struct timespec Written;
    };
    std::vector<Pending> pending;
    std::vector<std::pair<const StagedChangeNames*, NotWritten>> unwritten;
    for (const auto& n : StagedChangeKinds()) {
        struct stat st {};
        if (!JournalPending(data, n) || data.Stat(n.Journal, st) != 0) continue;
        if (auto why = NotWrittenByTheProgram(data, n))
            unwritten.emplace_back(&n, std::move(*why));
        else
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
            Complete(data, p.Names->Kind);
        } catch (const std::exception& e) {
            throw UnfinishedChangeStopsStart(
                std::string(p.Names->Operation) + " was interrupted and could not be " +
                (p.Names->End == StagedEnd::Undone ? "undone: " : "completed: ") + e.what() +
                "\n\nNothing more has been changed. Put right what is named above, then start the payroll "
                "program again: it finishes the change before it opens the payroll data.");
        }
        done.push_back(p.Names->Kind);
    }
    // Only once every change the program wrote stands: a start that stops changes nothing of these.
    for (const auto& [n, why] : unwritten) {
        const std::string told = SetAsideUnwrittenJournal(data, *n, why);
        if (setAside) setAside->push_back(told);
    }
    // What never reached a journal is thrown away quietly; what stays is tried again next time.
    for (const auto& n : StagedChangeKinds()) {
        try {
            Discard(data, n.Kind);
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

std::string StagedTransaction::OutcomeAfter(const platform::Folder& data, StagedKind kind) {
    return Outcome(kind, LeftPending(data));
}

StagedChangeFailed::StagedChangeFailed(const StagedChangeNames& names, std::string detail,
                                       bool leftForNextStart, bool stands)
    : platform::FileError(detail + " " + StagedTransaction::Outcome(names.Kind, leftForNextStart, stands)),
      detail_(std::move(detail)), left_(leftForNextStart && !stands), stands_(stands) {}

StagedTransaction::StagedTransaction(const platform::Folder& data, StagedKind kind)
    : data_(data.Again()), kind_(kind) {
    Begin(data_, kind);
    try {
        auto staging = std::make_shared<const platform::Folder>(data_.Sub(NamesOf(kind).Staging));
        staging_ = staging->Identity();
        staged_ = DataSet(std::move(staging));
    } catch (...) {
        Discard(data_, kind_);
        throw;
    }
}

StagedTransaction::~StagedTransaction() {
    Discard();
}

void StagedTransaction::Discard() {
    if (committed_) return;
    struct stat st {};
    if (data_.Stat(NamesOf(kind_).Staging, st) != 0 || platform::IdentityOfStat(st) != staging_)
        return; // gone already, or another change's now
    // Once the journal is written the change belongs to the next start.
    try {
        Discard(data_, kind_);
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
    journal_.Replace.push_back({relative, data_.HasFile(data_.Find(relative))});
}

void StagedTransaction::Stage(const std::string& name) {
    // Kept where it lies: a file of a folder of the data set goes back into that folder.
    const std::string relative = data_.Find(name);
    for (const auto& e : journal_.Replace)
        if (e.Name == relative) return;
    Entry(relative);
    if (data_.HasFile(relative)) {
        const platform::Folder& staging = StagingFolder();
        MakeFoldersFor(staging, relative);
        staging.WriteWhole(relative, data_.Read(relative, LargestDataSetFile),
                           platform::Folder::Checks::Once);
    }
}

void StagedTransaction::Put(const std::string& relative, const std::string& contents) {
    // New contents for a file whose read failed were made without it: refused before they are staged.
    data_.RefuseUnread(data_.Find(relative));
    Entry(relative);
    const platform::Folder& staging = StagingFolder();
    MakeFoldersFor(staging, relative);
    staging.WriteWhole(relative, contents, platform::Folder::Checks::Once);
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
    StagingFolder().Sync();
    StagedJournal j;
    j.Delete = journal_.Delete;
    // A staged copy of a file the data set does not have (Stage of a missing file) puts nothing in place.
    for (const auto& e : journal_.Replace)
        if (Present(StagingFolder(), e.Name)) j.Replace.push_back(e);
    // Refused whole before the journal, which would have the next start put it in place: nothing goes
    // over, or removes, a file whose read failed in this run.
    try {
        for (const auto& e : j.Replace)
            data_.RefuseUnread(e.Name);
        for (const auto& d : j.Delete)
            data_.RefuseUnread(d);
    } catch (const platform::UnreadFileWriteRefused& e) {
        throw StagedChangeFailed(n, e.what(), false);
    }
    try {
        WriteJournal(data_, kind_, j);
    } catch (const std::exception& e) {
        if (!JournalWritten(data_, kind_)) throw StagedChangeFailed(n, e.what(), false);
        // Renamed into place before a later step failed: the change stands as written; go on.
    }
    committed_ = true;
    try {
        Apply(data_, kind_, j);
        return;
    } catch (const std::exception& first) {
        // The journal goes only once everything is in place: what failed after it (a flush of the
        // folder) leaves the change standing, and the caller must go on from it.
        if (!JournalWritten(data_, kind_)) {
            RemoveFoldersQuietly(data_, n);
            throw StagedChangeFailed(n, first.what(), false, true);
        }
        // Done again at once the way the next start would do it, so a message ends it as a crash would.
        try {
            Complete(data_, kind_);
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
