#include "store/TemporaryFiles.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AsciiText.h"

namespace store {

namespace fs = std::filesystem;

namespace {

struct JournalEntry {
    platform::EntryKind Kind;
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

std::vector<JournalEntry> ReadJournal(const fs::path& dataFolder) {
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
        const auto kind = line[0] == 'F'   ? platform::EntryKind::File
                          : line[0] == 'D' ? platform::EntryKind::Folder
                                           : platform::EntryKind::None;
        if (kind != platform::EntryKind::None) entries.push_back({kind, line.substr(2)});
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
        text += std::string(e.Kind == platform::EntryKind::Folder ? "D " : "F ") + e.Path + "\n";
    platform::WriteFileAtomically(JournalPath(dataFolder), text);
}

} // namespace

TemporaryFile::TemporaryFile(const fs::path& dataFolder, const fs::path& path, platform::EntryKind kind)
    : dataFolder_(dataFolder), path_(fs::absolute(path).lexically_normal()) {
    const std::string text = path_.string();
    if (!TemporaryName(path_) || text.find_first_of("\r\n") != std::string::npos)
        throw platform::FileError("The file " + text + " cannot be used as a temporary file.");
    const std::lock_guard<std::mutex> hold(JournalMutex());
    auto entries = ReadJournal(dataFolder_);
    const JournalEntry entry{kind, text};
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(entry);
    WriteJournal(dataFolder_, entries);
}

TemporaryFile::~TemporaryFile() {
    try {
        const std::lock_guard<std::mutex> hold(JournalMutex());
        auto entries = ReadJournal(dataFolder_);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path_, ec))) return; // left for the next start
        const auto before = entries.size();
        std::erase_if(entries, [&](const JournalEntry& e) { return e.Path == path_.string(); });
        if (entries.size() != before) WriteJournal(dataFolder_, entries);
    } catch (...) {
        // The entry stays; the next start finds nothing there and strikes it off.
    }
}

void RemoveJournalledTemporaries(const fs::path& dataFolder) {
    const std::lock_guard<std::mutex> hold(JournalMutex());
    auto entries = ReadJournal(dataFolder);
    std::error_code ec;
    if (entries.empty() && !fs::exists(fs::symlink_status(JournalPath(dataFolder), ec))) return;
    std::erase_if(entries, [](const JournalEntry& e) {
        return !TemporaryName(e.Path) || platform::RemoveOwnEntry(e.Path, e.Kind);
    });
    try {
        WriteJournal(dataFolder, entries);
    } catch (const std::exception&) {
        // Tried again at the next start.
    }
}

} // namespace store
