#include "correction/StagedCorrection.h"

#include <algorithm>
#include <system_error>

#include "platform/FileSystem.h"

namespace correction {

namespace fs = std::filesystem;

bool CompleteUnfinishedCorrection(const fs::path& folder) {
    return store::CompleteStagedChange(folder, store::StagedKind::Correction);
}

StagedCorrection::StagedCorrection(const fs::path& folder, store::StagedKind kind)
    : folder_(folder), kind_(kind), staged_(store::BeginStagedChange(folder, kind)) {}

StagedCorrection::~StagedCorrection() {
    if (committed_) return;
    // Once the journal is written the correction belongs to the next start, which completes it.
    try {
        store::DiscardStagedChange(folder_, kind_);
    } catch (const std::exception&) {
    }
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
    store::StagedJournal j;
    batch_.Finish();
    platform::SyncFolder(staged_.Folder());
    for (const auto& name : staged_names_)
        if (platform::Exist(staged_.Folder() / name)) j.Replace.push_back({name, true});
    j.Delete = deletions_;
    store::WriteStagedJournal(folder_, kind_, j);
    try {
        store::ApplyStagedChange(folder_, kind_, j);
    } catch (const platform::FileError&) {
        // One more try now, so the program does not go on with half a correction; failing that, the
        // next start completes it.
        try {
            store::ApplyStagedChange(folder_, kind_, j);
        } catch (const platform::FileError& e) {
            throw platform::FileError(std::string(e.what()) + " " + store::NamesOf(kind_).Operation +
                                      " will be completed when the program is next started. Close the "
                                      "program and start it again: until then nothing more can be saved.");
        }
    }
    committed_ = true;
}

} // namespace correction
