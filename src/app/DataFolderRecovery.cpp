#include "app/DataFolderRecovery.h"

#include "backup/BackupLeftovers.h"
#include "backup/DataSetRestore.h"
#include "correction/StagedCorrection.h"
#include "endofyear/YearCopy.h"
#include "endofyear/YearTransfer.h"
#include "payrun/PayrunCommit.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "scheduler/SchedulerSetup.h"
#include "setup/EmployeeReorder.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"
#include "store/PayrunMark.h"
#include "store/PracticeSettings.h"
#include "store/StagedChange.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// A whole file written by the program is first written as "<name>.tmp"; one left by a crash is ours
// when <name> is a file of the data set, a journal or a stamp.
bool IsOwnTemporary(const std::string& lowerName) {
    const std::string suffix = platform::TemporarySuffix;
    if (lowerName.size() <= suffix.size() || !lowerName.ends_with(suffix)) return false;
    const std::string base = lowerName.substr(0, lowerName.size() - suffix.size());
    if (store::DataSetEntryName(base) && base.find('/') == std::string::npos) return true;
    for (const char* own :
         {backup::RestoreJournalName, correction::CorrectionJournalFileName,
          endofyear::TransferJournalFileName, setup::ReorderMarkFileName,
          scheduler::HolidayMoveJournalFileName, store::PayrunMarkFileName, "90dates.p07", "90cddates.p07"})
        if (base == platform::AsciiLower(own)) return true;
    return false;
}

void RemoveOwnLeftovers(const fs::path& folder) {
    const std::string partial = endofyear::PartialCopySuffix;
    platform::RemoveEntriesNamed(folder, [&](const std::string& name) {
        // The copy of the old year before it was checked and named; a transfer makes it afresh.
        return (name.size() > partial.size() && name.ends_with(partial)) || IsOwnTemporary(name);
    });
    payrun::RemoveLeftoverTemporaries(folder);
    // Read without repairing: a damaged file is the program's own start to report.
    std::vector<std::string> sites;
    if (const auto practice = store::PeekPracticeSettings(folder))
        sites.assign(practice->OtherBackupSites.begin() + 1, practice->OtherBackupSites.end());
    backup::RemoveBackupLeftovers(folder, sites);
}

} // namespace

std::vector<RecoveredOperation> RecoverDataFolder(const fs::path& folder) {
    std::vector<RecoveredOperation> done;
    for (const store::StagedKind kind : store::CompletePendingStagedChanges(folder))
        done.push_back({store::NamesOf(kind).Title, store::NamesOf(kind).Told});
    RemoveOwnLeftovers(folder);
    return done;
}

} // namespace app
