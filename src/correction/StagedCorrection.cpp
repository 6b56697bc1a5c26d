#include "correction/StagedCorrection.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "platform/FileSystem.h"

namespace correction {

namespace fs = std::filesystem;

namespace {

struct Journal {
    std::vector<std::string> Renames;   // file names in the staging folder
    std::vector<std::string> Deletions; // paths relative to the data folder
};

// Only names this program writes are acted on: a plain file name, or a relative path that stays in
// the data folder.
bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::string JournalText(const Journal& j) {
    std::string text;
    for (const auto& n : j.Renames)
        text += "rename " + n + "\n";
    for (const auto& d : j.Deletions)
        text += "delete " + d + "\n";
    return text + "end\n";
}

// A journal without its closing line was never written whole (it is written atomically, so this
// only happens to a damaged file): nothing of it is acted on.
bool ParseJournal(const std::string& text, Journal& j) {
    std::istringstream in(text);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return false;
        if (line == "end") {
            ended = true;
        } else if (line.rfind("rename ", 0) == 0 && PlainName(line.substr(7))) {
            j.Renames.push_back(line.substr(7));
        } else if (line.rfind("delete ", 0) == 0 && RelativeInside(line.substr(7))) {
            j.Deletions.push_back(line.substr(7));
        } else {
            return false;
        }
    }
    return ended;
}

void RemoveStagingFolder(const fs::path& staging) {
    std::error_code ec;
    if (!fs::exists(staging, ec)) return;
    for (const auto& entry : fs::directory_iterator(staging))
        platform::RemoveDurably(entry.path());
    platform::RemoveDurably(staging);
}

// Puts every staged file in place and deletes what the journal lists; each step can be repeated, so
// a completion interrupted in its turn is finished by the next one.
void Apply(const fs::path& folder, const Journal& j, const StagingNames& names) {
    const fs::path staging = folder / names.Folder;
    for (const auto& name : j.Renames) {
        const fs::path from = staging / name;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(from, ec))) platform::RenameDurably(from, folder / name);
    }
    for (const auto& relative : j.Deletions)
        platform::RemoveDurably(platform::ResolveInFolder(folder, relative));
    RemoveStagingFolder(staging);
    // Last, so that a crash before it leaves the journal to finish the rest.
    platform::RemoveDurably(folder / names.Journal);
}

} // namespace

bool RelativeInside(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

bool CompleteUnfinishedCorrection(const fs::path& folder, const StagingNames& names) {
    const fs::path journalPath = folder / names.Journal;
    std::error_code ec;
    if (!fs::exists(journalPath, ec)) {
        RemoveStagingFolder(folder / names.Folder);
        return false;
    }
    Journal j;
    if (!ParseJournal(platform::ReadWholeFile(journalPath, 1 << 20), j))
        throw platform::FileError("The file " + std::string(names.Journal) +
                                  " (an unfinished change of the payroll data) is damaged; the change cannot "
                                  "be completed.");
    Apply(folder, j, names);
    return true;
}

StagedCorrection::StagedCorrection(const fs::path& folder, const StagingNames& names)
    : folder_(folder), names_(names), staged_(folder / names.Folder) {
    CompleteUnfinishedCorrection(folder_, names_);
    platform::BeforeWrite(staged_.Folder());
    std::error_code ec;
    fs::create_directory(staged_.Folder(), ec);
    if (ec)
        throw platform::FileError("The folder " + std::string(names_.Folder) +
                                  " could not be made: " + ec.message());
}

StagedCorrection::~StagedCorrection() {
    if (committed_) return;
    // Once the journal is written the correction belongs to the next start, which completes it.
    std::error_code ec;
    if (fs::exists(folder_ / names_.Journal, ec)) return;
    fs::remove_all(staged_.Folder(), ec);
}

void StagedCorrection::Stage(const std::string& name) {
    const fs::path target = platform::ResolveInFolder(folder_, name);
    const std::string fileName = target.filename().string();
    if (std::find(staged_names_.begin(), staged_names_.end(), fileName) != staged_names_.end()) return;
    if (platform::Exist(target))
        platform::WriteFileAtomically(staged_.Folder() / fileName, platform::ReadWholeFile(target));
    staged_names_.push_back(fileName);
}

void StagedCorrection::DeleteOnCommit(const std::string& relative) {
    if (!RelativeInside(relative))
        throw platform::FileError("The file " + relative + " is not inside the data folder.");
    if (std::find(deletions_.begin(), deletions_.end(), relative) == deletions_.end())
        deletions_.push_back(relative);
}

void StagedCorrection::Commit() {
    Journal j;
    batch_.Finish();
    platform::SyncFolder(staged_.Folder());
    for (const auto& name : staged_names_)
        if (platform::Exist(staged_.Folder() / name)) j.Renames.push_back(name);
    j.Deletions = deletions_;
    platform::WriteFileAtomically(folder_ / names_.Journal, JournalText(j));
    try {
        Apply(folder_, j, names_);
    } catch (const platform::FileError&) {
        // One more try now, so the program does not go on with half a correction; failing that, the
        // next start completes it.
        try {
            Apply(folder_, j, names_);
        } catch (const platform::FileError& e) {
            throw platform::FileError(std::string(e.what()) +
                                      " The correction will be completed when the program next starts.");
        }
    }
    committed_ = true;
}

} // namespace correction
