#include "app/DataFolderRecovery.h"

#include <optional>
#include <sys/stat.h>

#include "backup/BackupLeftovers.h"
#include "payrun/PayrunCommit.h"
#include "personnel/LinkedDocuments.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/TemporaryNames.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"
#include "store/PayrunMark.h"
#include "store/ShippedDataSet.h"
#include "store/StagedChange.h"
#include "store/TemporaryFiles.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// One left by a crash is ours when it is what a whole file is written as before it is put in place,
// "<name>.<16 hex digits>.tmp" (or "<name>.tmp", as earlier versions wrote it), and <name> is a file of
// the data set, a journal or a stamp.
bool IsOwnTemporary(const std::string& lowerName) {
    const auto base = platform::TemporaryBase(lowerName, platform::TemporarySuffix,
                                              platform::TemporarySpelling::OrEarlierFixed);
    if (!base) return false;
    if (store::DataSetEntryName(*base) && base->find('/') == std::string::npos) return true;
    for (const auto& kind : store::StagedChangeKinds())
        if (*base == platform::AsciiLower(kind.Journal)) return true;
    for (const char* own : {store::PayrunMarkFileName, store::TemporaryFilesJournalName,
                            store::InstallMarkFileName, "90dates.p07"})
        if (*base == platform::AsciiLower(own)) return true;
    return false;
}

// The program's own temporaries in the data folder: a file, or a link in its place (removed as a link);
// anything else under such a name is the user's and stays.
void RemoveOwnTemporaries(const platform::Folder& data) {
    for (const std::string& name : data.List()) {
        if (!IsOwnTemporary(platform::AsciiLower(name))) continue;
        struct stat st {};
        if (data.Stat(name, st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) data.Unlink(name);
    }
}

// What the journal of temporary files named but the start left alone, as the operator is told it.
std::optional<RecoveredOperation> LeftAloneMessage(const platform::Folder& data,
                                                   const std::vector<std::string>& left) {
    if (left.empty()) return std::nullopt;
    const fs::path& folder = data.Path();
    const std::string journal = (folder / store::TemporaryFilesJournalName).string();
    if (left.front() == journal)
        return RecoveredOperation{
            "Temporary files",
            "The list of temporary files " + journal +
                " cannot be read, so nothing it names has been removed and nothing is written outside the "
                "payroll folder until it can be read. If a backup or a file written outside the payroll "
                "folder was stopped part-way, delete what it left there yourself, then delete this list."};
    std::string outside, inside, partial;
    for (const std::string& name : left) {
        // A name not given in full says nothing of where it lies: never looked up from the working folder.
        if (!fs::path(name).is_absolute())
            partial += "\n" + name;
        else
            (store::LiesInDataFolder(data, name) ? inside : outside) += "\n" + name;
    }
    std::string text;
    auto paragraph = [&text](const std::string& said) { text += (text.empty() ? "" : "\n\n") + said; };
    const std::string named = "The list of temporary files in the payroll folder named these, which ";
    if (!outside.empty())
        paragraph(named +
                  "the payroll program cannot tell are files it made, so they have been left where "
                  "they are:" +
                  outside + "\nDelete them yourself if you do not need them.");
    // The data set's own files are never the clerk's to delete.
    if (!inside.empty())
        paragraph(named +
                  "lie in the payroll folder itself, among the payroll data's own files, so they have "
                  "been left as they are:" +
                  inside);
    // Nor is a name that could be any file: the program names its own in full.
    if (!partial.empty())
        paragraph(named +
                  "are not full names of files, as the payroll program writes its own, so they have "
                  "been left as they are:" +
                  partial);
    return RecoveredOperation{"Temporary files", text};
}

std::optional<RecoveredOperation> RemoveOwnLeftovers(const platform::Folder& data) {
    const auto left = LeftAloneMessage(data, store::RemoveJournalledTemporaries(data));
    // The year copy's folder is named in the journal of temporary files: never removed by its name.
    try {
        RemoveOwnTemporaries(data);
    } catch (const platform::FileError&) {
        // What stays is tried again at the next start.
    }
    payrun::RemoveLeftoverTemporaries(data);
    backup::RemoveDataFolderLeftovers(data);
    personnel::RemoveDocumentCopyLeftovers(data);
    return left;
}

// An install mark beside a data set an install did not leave marks no install of this data set: the
// data set is used as it stands, and the mark goes, said once.
std::optional<RecoveredOperation> ForeignInstallMark(const platform::Folder& data) {
    const store::InstallMarkFound found = store::FindInstallMark(data);
    if (found.Mark != store::InstallMarkFound::Foreign) return std::nullopt;
    const std::string mark = data.Find(store::InstallMarkFileName);
    struct stat st {};
    bool removed = data.Stat(mark, st) != 0;
    try {
        // A file or a link in its place goes; anything else under the name is the user's.
        if (!removed && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) removed = data.Unlink(mark) == 0;
    } catch (const platform::FileError&) {
    }
    return RecoveredOperation{
        "Install mark found",
        "Beside the payroll data set in this folder stood " + std::string(store::InstallMarkFileName) +
            ", which payroll-install leaves only while it sets up a new data set in an empty folder. This "
            "data set was not set up by an install that stopped (the folder holds " +
            (found.Stranger == store::InstallMarkFileName ? std::string("that name as no file of an install")
                                                          : found.Stranger + ", which no install wrote") +
            "), so it has been opened as it stands and none of its files has been changed." +
            (removed ? " The mark has been removed."
                     : " Remove " + (data.Path() / mark).string() + " yourself.")};
}

} // namespace

namespace {

platform::Folder OpenOwnFolder(const fs::path& folder) {
    try {
        return platform::Folder::OpenOwn(folder);
    } catch (const platform::ChosenFolderError& e) {
        if (e.Why == platform::ChosenFolderFault::Missing || e.Why == platform::ChosenFolderFault::NotAFolder)
            throw store::StoreError("The folder " + folder.string() +
                                    " does not exist. Nothing has been changed.");
        throw store::StoreError(std::string(e.what()) + " Nothing has been changed.");
    }
}

// `folder`: the folder as the caller spelt it, for the messages.
void CheckDataSetIn(const platform::Folder& data, const fs::path& folder) {
    const store::InstallMarkFound install = store::FindInstallMark(data);
    if (install.Mark == store::InstallMarkFound::Interrupted)
        throw store::StoreError(
            "The payroll data set in this folder was not completely set up: its installation "
            "was interrupted. Run payroll-install on this folder again to complete it.");
    // A pending journal marks a data set even while the files it puts back are away.
    for (const auto& kind : store::StagedChangeKinds())
        if (store::StagedTransaction::JournalMarksDataSet(data, kind.Kind)) return;
    for (const char* key : {"Tax.p07", "Employee.p07"})
        if (!data.HasFile(data.Find(key)))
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

} // namespace

platform::Folder OpenDataSetFolder(const fs::path& folder) {
    platform::Folder data = OpenOwnFolder(folder);
    CheckDataSetIn(data, folder);
    return data;
}

std::vector<RecoveredOperation> RecoverDataFolder(const platform::Folder& data) {
    const fs::path& folder = data.Path();
    CheckDataSetIn(data, folder);
    std::vector<RecoveredOperation> done;
    std::vector<std::string> setAside;
    for (const store::StagedKind kind : store::StagedTransaction::CompletePending(data, &setAside))
        done.push_back({store::NamesOf(kind).Title, store::NamesOf(kind).Told});
    for (const std::string& told : setAside)
        done.push_back({"Unused file set aside", told});
    if (auto left = RemoveOwnLeftovers(data)) done.push_back(*left);
    if (auto mark = ForeignInstallMark(data)) done.push_back(*mark);
    return done;
}

} // namespace app
