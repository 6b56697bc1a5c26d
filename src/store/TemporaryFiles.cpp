#include "store/TemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/TemporaryNames.h"

namespace store {

namespace fs = std::filesystem;

namespace {

// A line of the journal: "F PATH" named before it is made (or by an earlier version), "F DEV:INO PATH"
// once made; "D" for a folder.
struct JournalEntry {
    TemporaryKind Kind;
    std::string Path;
    bool Identified = false;
    std::uint64_t Device = 0, Inode = 0;
    bool SameName(const JournalEntry& o) const { return Kind == o.Kind && Path == o.Path; }
};

std::mutex& JournalMutex() {
    static std::mutex m;
    return m;
}

// A temporary's name as the program gives it (platform::UnforeseeableNameBeside), so no file or folder
// of the user's bears it by chance or by design. Only such names are ever removed, whatever the journal
// says.
bool UnforeseeableName(const fs::path& path) {
    const std::string name = path.filename().string();
    for (const char* suffix : {".writing", ".tmp", ".probe", ".partial"})
        if (platform::TemporaryBase(name, suffix)) return true;
    return false;
}

// The program names its temporaries by absolute, normalised paths, a file by an unforeseeable name:
// anything else in the journal was not written by it.
bool OwnSpelling(const std::string& text) {
    const fs::path p(text);
    if (text.empty() || !p.is_absolute() || p.lexically_normal().string() != text) return false;
    for (const auto& part : p)
        if (part == "." || part == "..") return false;
    return text.find_first_of("\r\n") == std::string::npos && UnforeseeableName(p);
}

char KindLetter(TemporaryKind kind) {
    return kind == TemporaryKind::Folder ? 'D' : 'F';
}

std::string Line(const JournalEntry& e) {
    std::string line(1, KindLetter(e.Kind));
    if (e.Identified) line += " " + std::to_string(e.Device) + ":" + std::to_string(e.Inode);
    return line + " " + e.Path + "\n";
}

bool ParseNumber(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    try {
        out = std::stoull(text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::optional<JournalEntry> ParseLine(const std::string& line) {
    if (line.size() < 3 || line[1] != ' ') return std::nullopt;
    JournalEntry e;
    if (line[0] == KindLetter(TemporaryKind::File))
        e.Kind = TemporaryKind::File;
    else if (line[0] == KindLetter(TemporaryKind::Folder))
        e.Kind = TemporaryKind::Folder;
    else
        return std::nullopt;
    std::string rest = line.substr(2);
    if (rest.front() != '/') {
        const auto space = rest.find(' '), colon = rest.find(':');
        if (space == std::string::npos || colon == std::string::npos || colon > space ||
            !ParseNumber(rest.substr(0, colon), e.Device) ||
            !ParseNumber(rest.substr(colon + 1, space - colon - 1), e.Inode))
            e.Path = rest; // not of our making: named, never acted on
        else {
            e.Identified = true;
            e.Path = rest.substr(space + 1);
        }
    } else {
        e.Path = rest;
    }
    return e;
}

// The journal's entries; throws platform::FileError when it is there but cannot be read, so that an
// operation never writes a new journal over entries it could not see.
std::vector<JournalEntry> ReadTemporaryFilesJournal(const platform::Folder& data) {
    std::vector<JournalEntry> entries;
    struct stat st {};
    if (data.Stat(TemporaryFilesJournalName, st) != 0) {
        if (errno == ENOENT) return entries;
        platform::FailFile(data.Path() / TemporaryFilesJournalName, "read", errno);
    }
    if (!S_ISREG(st.st_mode))
        throw platform::FileError("The file " + std::string(TemporaryFilesJournalName) +
                                  " in the payroll folder is not a file the payroll program wrote.");
    const std::string text = data.Read(TemporaryFilesJournalName, 1 << 20);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (auto e = ParseLine(text.substr(start, end - start))) entries.push_back(*e);
        start = end + 1;
    }
    return entries;
}

void WriteJournal(const platform::Folder& data, const std::vector<JournalEntry>& entries) {
    if (entries.empty()) {
        struct stat st {};
        if (data.Stat(TemporaryFilesJournalName, st) != 0 && errno == ENOENT) return;
        if (data.Unlink(TemporaryFilesJournalName) != 0 && errno != ENOENT)
            throw platform::FileError("The file " + std::string(TemporaryFilesJournalName) +
                                      " could not be removed: " + std::strerror(errno));
        data.Sync();
        return;
    }
    std::string text;
    for (const JournalEntry& e : entries)
        text += Line(e);
    data.WriteWhole(TemporaryFilesJournalName, text, platform::Folder::Checks::Once);
}

std::string Unreadable(const std::exception& e) {
    return std::string("The list of temporary files ") + TemporaryFilesJournalName +
           " in the payroll folder cannot be read (" + e.what() +
           "), so nothing is written outside the payroll folder now. Nothing has been changed.";
}

// An operation adds to the journal only what it could read whole: it stops rather than lose entries.
std::vector<JournalEntry> ReadBeforeAdding(const platform::Folder& data) {
    try {
        return ReadTemporaryFilesJournal(data);
    } catch (const std::exception& e) {
        throw platform::FileError(Unreadable(e));
    }
}

// Where an entry lies: the folder it names opened (links on the way to it are the operator's, as when
// it was chosen) and its own name in it, never followed.
struct EntryPlace {
    std::optional<platform::Folder> Folder;
    std::string Name;
    int Error = 0; // why the folder could not be opened
};
EntryPlace PlaceOf(const JournalEntry& e) {
    EntryPlace at;
    const fs::path p(e.Path);
    at.Name = p.filename().string();
    try {
        at.Folder.emplace(platform::Folder::OpenChosen(p.parent_path()));
    } catch (const platform::FileError&) {
        at.Error = errno;
    }
    return at;
}

bool StillThere(const JournalEntry& e) {
    const EntryPlace at = PlaceOf(e);
    struct stat st {};
    return at.Folder && at.Folder->Stat(at.Name, st) == 0;
}

enum class Removal { Gone, Kept, NotOurs };

// Removes what an entry names only when it is the very file or folder recorded when it was made (its
// device and inode): a name alone, a file put in the place of ours, or a link there, is never removed,
// since whatever stands under it may be anyone's.
Removal RemoveEntry(const JournalEntry& e) {
    if (!OwnSpelling(e.Path)) return Removal::NotOurs;
    const EntryPlace at = PlaceOf(e);
    struct stat st {};
    if (!at.Folder) return at.Error == ENOENT ? Removal::Gone : Removal::Kept;
    if (at.Folder->Stat(at.Name, st) != 0) return errno == ENOENT ? Removal::Gone : Removal::Kept;
    const bool kindMatches = e.Kind == TemporaryKind::Folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
    if (!e.Identified || !kindMatches || st.st_dev != e.Device || st.st_ino != e.Inode)
        return Removal::NotOurs;
    try {
        if (S_ISDIR(st.st_mode)) return at.Folder->RemoveTree(at.Name) ? Removal::Gone : Removal::Kept;
        if (at.Folder->Unlink(at.Name) != 0 && errno != ENOENT) return Removal::Kept;
    } catch (const platform::FileError&) {
        return Removal::Kept;
    }
    return Removal::Gone;
}

} // namespace

TemporaryFile::TemporaryFile(const platform::Folder& data, const fs::path& path, TemporaryKind kind)
    : data_(&data), kind_(kind), path_(platform::AbsolutePath(path).lexically_normal()) {
    Name();
}

void TemporaryFile::Name() {
    const std::string text = path_.string();
    if (!UnforeseeableName(path_) || text.find_first_of("\r\n") != std::string::npos)
        throw platform::FileError("The file " + text + " cannot be used as a temporary file.");
    const std::lock_guard<std::mutex> hold(JournalMutex());
    auto entries = ReadBeforeAdding(*data_);
    const JournalEntry entry{kind_, text};
    for (const JournalEntry& e : entries)
        if (e.SameName(entry)) return;
    entries.push_back(entry);
    WriteJournal(*data_, entries);
}

void TemporaryFile::Made(const platform::FileIdentity& identity) {
    const std::lock_guard<std::mutex> hold(JournalMutex());
    auto entries = ReadBeforeAdding(*data_);
    const JournalEntry made{kind_, path_.string(), true, identity.Device, identity.Inode};
    std::erase_if(entries, [&](const JournalEntry& e) { return e.SameName(made); });
    entries.push_back(made);
    WriteJournal(*data_, entries);
}

void TemporaryFile::NotMade() {
    done_ = true;
    try {
        StrikeOff(true);
    } catch (const std::exception&) {
        // The entry stays unidentified: the next start leaves what stands there alone.
    }
}

void TemporaryFile::StrikeOff(bool whateverIsThere) {
    const std::lock_guard<std::mutex> hold(JournalMutex());
    const JournalEntry entry{kind_, path_.string()};
    if (!whateverIsThere && StillThere(entry)) return; // left for the next start
    auto entries = ReadTemporaryFilesJournal(*data_);
    const auto before = entries.size();
    std::erase_if(entries, [&](const JournalEntry& e) { return e.SameName(entry); });
    if (entries.size() != before) WriteJournal(*data_, entries);
}

void TemporaryFile::Done() {
    done_ = true;
    try {
        StrikeOff();
    } catch (const std::exception&) {
        // The entry stays; the next start finds nothing there and strikes it off.
    }
}

TemporaryFile::~TemporaryFile() {
    if (done_) return;
    try {
        StrikeOff();
    } catch (...) {
        // As in Done.
    }
}

std::vector<std::string> RemoveJournalledTemporaries(const platform::Folder& data) {
    const std::lock_guard<std::mutex> hold(JournalMutex());
    std::vector<std::string> leftAlone;
    std::vector<JournalEntry> entries;
    try {
        entries = ReadTemporaryFilesJournal(data);
    } catch (const std::exception&) {
        // Left as it is: what it names cannot be known, so nothing is removed and nothing added to it.
        leftAlone.push_back((data.Path() / TemporaryFilesJournalName).string());
        return leftAlone;
    }
    struct stat st {};
    if (entries.empty() && data.Stat(TemporaryFilesJournalName, st) != 0) return leftAlone;
    std::erase_if(entries, [&](const JournalEntry& e) {
        switch (RemoveEntry(e)) {
        case Removal::Gone:
            return true;
        case Removal::NotOurs:
            leftAlone.push_back(e.Path); // named once, then no longer the program's business
            return true;
        case Removal::Kept:
            break;
        }
        return false;
    });
    try {
        WriteJournal(data, entries);
    } catch (const std::exception&) {
        // Tried again at the next start.
    }
    return leftAlone;
}

bool LiesInDataFolder(const platform::Folder& data, const std::string& path) {
    // Only a full name says where it lies: a partial one is never looked up from the working folder.
    if (!fs::path(path).is_absolute()) return false;
    const platform::FileIdentity own = data.Identity();
    // The nearest folder on the way that stands, opened as the journal spells it.
    for (fs::path at = path; !at.empty(); at = at.parent_path()) {
        try {
            return platform::Folder::OpenChosen(at).Within(own);
        } catch (const platform::FileError&) {
        }
        if (at == at.parent_path()) break;
    }
    return false;
}

} // namespace store
