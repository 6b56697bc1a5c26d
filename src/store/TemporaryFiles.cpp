#include "store/TemporaryFiles.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AsciiText.h"
#include "platform/OwnerOnlyFile.h"

namespace store {

namespace fs = std::filesystem;

namespace {

struct JournalEntry {
    TemporaryKind Kind;
    std::string Path;
    bool operator==(const JournalEntry&) const = default;
};

std::mutex& JournalMutex() {
    static std::mutex m;
    return m;
}

fs::path JournalPath(const fs::path& dataFolder) {
    return dataFolder / TemporaryFilesJournalName;
}

// Only names of the program's own temporary files are ever removed, whatever the journal says.
bool TemporaryName(const fs::path& path) {
    const std::string name = platform::AsciiLower(path.filename().string());
    for (const char* suffix : {".writing", ".tmp", ".probe", ".partial"})
        if (name.size() > std::string(suffix).size() && name.ends_with(suffix)) return true;
    return false;
}

char KindLetter(TemporaryKind kind) {
    return kind == TemporaryKind::Folder ? 'D' : 'F';
}

// Removes what an entry names; true when nothing of ours is left.
bool RemoveEntry(const JournalEntry& e) {
    return !TemporaryName(e.Path) ||
           platform::RemoveOwnEntry(e.Path, e.Kind == TemporaryKind::Folder ? platform::EntryKind::Folder
                                                                            : platform::EntryKind::File);
}

bool StillThere(const JournalEntry& e) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(e.Path, ec));
}

std::vector<JournalEntry> ReadTemporaryFilesJournal(const fs::path& dataFolder) {
    std::vector<JournalEntry> entries;
    const fs::path journal = JournalPath(dataFolder);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(journal, ec))) return entries;
    std::string text;
    try {
        text = platform::ReadWholeFile(journal, 1 << 20);
    } catch (const platform::FileError&) {
        return entries;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() < 3 || line[1] != ' ') continue;
        for (const TemporaryKind kind : {TemporaryKind::File, TemporaryKind::Folder})
            if (line[0] == KindLetter(kind)) entries.push_back({kind, line.substr(2)});
    }
    return entries;
}

void WriteJournal(const fs::path& dataFolder, const std::vector<JournalEntry>& entries) {
    if (entries.empty()) {
        platform::RemoveDurably(JournalPath(dataFolder));
        return;
    }
    std::string text;
    for (const JournalEntry& e : entries)
        text += std::string(1, KindLetter(e.Kind)) + " " + e.Path + "\n";
    platform::WriteFileAtomically(JournalPath(dataFolder), text);
}

} // namespace

TemporaryFile::TemporaryFile(const fs::path& dataFolder, const fs::path& path, TemporaryKind kind)
    : dataFolder_(dataFolder), kind_(kind), path_(fs::absolute(path).lexically_normal()) {
    if (dataFolder_.empty()) throw std::logic_error("a temporary file is named in a data folder's journal");
    const std::string text = path_.string();
    if (!TemporaryName(path_) || text.find_first_of("\r\n") != std::string::npos)
        throw platform::FileError("The file " + text + " cannot be used as a temporary file.");
    const std::lock_guard<std::mutex> hold(JournalMutex());
    auto entries = ReadTemporaryFilesJournal(dataFolder_);
    const JournalEntry entry{kind, text};
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(entry);
    WriteJournal(dataFolder_, entries);
}

void TemporaryFile::StrikeOff() {
    const std::lock_guard<std::mutex> hold(JournalMutex());
    const JournalEntry entry{kind_, path_.string()};
    if (StillThere(entry)) return; // left for the next start
    auto entries = ReadTemporaryFilesJournal(dataFolder_);
    const auto before = entries.size();
    std::erase(entries, entry);
    if (entries.size() != before) WriteJournal(dataFolder_, entries);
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

void WriteFileOutsideDataFolder(const fs::path& dataFolder, const fs::path& path, const std::string& contents,
                                OutsideFileReaders readers) {
    fs::path temporary = path;
    temporary += platform::TemporarySuffix;
    TemporaryFile named(dataFolder, temporary);
    if (readers == OutsideFileReaders::OwnerOnly)
        platform::WriteOwnerOnlyFileAtomically(path, contents);
    else
        platform::WriteFileAtomically(path, contents);
    named.Done();
}

void RemoveJournalledTemporaries(const fs::path& dataFolder) {
    const std::lock_guard<std::mutex> hold(JournalMutex());
    auto entries = ReadTemporaryFilesJournal(dataFolder);
    std::error_code ec;
    if (entries.empty() && !fs::exists(fs::symlink_status(JournalPath(dataFolder), ec))) return;
    std::erase_if(entries, RemoveEntry);
    try {
        WriteJournal(dataFolder, entries);
    } catch (const std::exception&) {
        // Tried again at the next start.
    }
}

} // namespace store
