#include "app/DataFolderRecovery.h"

#include <optional>

#include "backup/BackupLeftovers.h"
#include "payrun/PayrunCommit.h"
#include "personnel/LinkedDocuments.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"
#include "store/PayrunMark.h"
#include "store/ShippedDataSet.h"
#include "store/StagedChange.h"
#include "store/TemporaryFiles.h"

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
    for (const auto& kind : store::StagedChangeKinds())
        if (base == platform::AsciiLower(kind.Journal)) return true;
    for (const char* own : {store::PayrunMarkFileName, store::TemporaryFilesJournalName, "90dates.p07"})
        if (base == platform::AsciiLower(own)) return true;
    return false;
}

// What the journal of temporary files named but the start left alone, as the operator is told it.
std::optional<RecoveredOperation> LeftAloneMessage(const fs::path& folder, const std::vector<std::string>& left) {
    if (left.empty()) return std::nullopt;
    const std::string journal = (folder / store::TemporaryFilesJournalName).string();
    if (left.front() == journal)
        return RecoveredOperation{
            "Temporary files",
            "The list of temporary files " + journal +
                " cannot be read, so nothing it names has been removed and nothing is written outside the "
                "payroll folder until it can be read. If a backup or a file written outside the payroll "
                "folder was stopped part-way, delete what it left there yourself, then delete this list."};
    std::string names;
    for (const std::string& name : left)
        names += "\n" + name;
    return RecoveredOperation{"Temporary files",
                              "The list of temporary files in the payroll folder named these, which the payroll "
                              "program cannot tell are files it made, so they have been left where they are:" +
                                  names + "\nDelete them yourself if you do not need them."};
}

std::optional<RecoveredOperation> RemoveOwnLeftovers(const fs::path& folder) {
    const auto left = LeftAloneMessage(folder, store::RemoveJournalledTemporaries(folder));
    // The year copy's folder is named in the journal of temporary files: never removed by its name.
    platform::RemoveOwnEntries(folder, [&](const std::string& name) {
        return IsOwnTemporary(name) ? platform::EntryKind::File : platform::EntryKind::None;
    });
    payrun::RemoveLeftoverTemporaries(folder);
    backup::RemoveDataFolderLeftovers(folder);
    personnel::RemoveDocumentCopyLeftovers(folder);
    return left;
}

// An install mark beside a data set an install did not leave marks no install of this data set: the
// data set is used as it stands, and the mark goes, said once.
std::optional<RecoveredOperation> ForeignInstallMark(const fs::path& folder) {
    const store::InstallMarkFound found = store::FindInstallMark(folder);
    if (found.Mark != store::InstallMarkFound::Foreign) return std::nullopt;
    const fs::path mark = store::DataSet(folder).File(store::InstallMarkFileName);
    const bool removed = platform::RemoveOwnEntry(mark, platform::EntryKind::File);
    return RecoveredOperation{
        "Install mark found",
        "Beside the payroll data set in this folder stood " + std::string(store::InstallMarkFileName) +
            ", which payroll-install leaves only while it sets up a new data set in an empty folder. This "
            "data set was not set up by an install that stopped (the folder holds " +
            (found.Stranger == store::InstallMarkFileName ? std::string("that name as no file of an install")
                                                          : found.Stranger + ", which no install wrote") +
            "), so it has been opened as it stands and none of its files has been changed." +
            (removed ? " The mark has been removed." : " Remove " + mark.string() + " yourself.")};
}

} // namespace

void CheckDataSetFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw store::StoreError("The folder " + folder.string() +
                                " does not exist. Nothing has been changed.");
    const store::InstallMarkFound install = store::FindInstallMark(folder);
    if (install.Mark == store::InstallMarkFound::Interrupted)
        throw store::StoreError(
            "The payroll data set in this folder was not completely set up: its installation "
            "was interrupted. Run payroll-install on this folder again to complete it.");
    // A pending journal marks a data set even while the files it puts back are away.
    const store::DataSet data(folder);
    for (const auto& kind : store::StagedChangeKinds())
        if (platform::Exist(data.File(kind.Journal))) return;
    for (const char* key : {"Tax.p07", "Employee.p07"})
        if (!platform::Exist(data.File(key)))
            throw store::StoreError("The folder " + folder.string() + " holds no payroll data set: " + key +
                                    " is missing." +
                                    (install.Mark == store::InstallMarkFound::Foreign
                                         ? " It holds the file " + std::string(store::InstallMarkFileName) +
                                               " of an install, but also " + install.Stranger +
                                               ", which no install wrote, so it is no install "
                                               "payroll-install can complete either."
                                         : std::string()) +
                                    " Nothing in the folder has been changed.");
}

std::vector<RecoveredOperation> RecoverDataFolder(const fs::path& folder) {
    CheckDataSetFolder(folder);
    std::vector<RecoveredOperation> done;
    for (const store::StagedKind kind : store::StagedTransaction::CompletePending(folder))
        done.push_back({store::NamesOf(kind).Title, store::NamesOf(kind).Told});
    if (auto left = RemoveOwnLeftovers(folder)) done.push_back(*left);
    if (auto mark = ForeignInstallMark(folder)) done.push_back(*mark);
    return done;
}

} // namespace app
