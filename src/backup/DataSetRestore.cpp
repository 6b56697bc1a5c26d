#include "backup/DataSetRestore.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "backup/CDBackup.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "platform/ZipArchive.h"
#include "store/BackupFileList.h"
#include "store/DataSet.h"
#include "store/FixedText.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/RecordChecks.h"
#include "store/Tables.h"
#include "store/TaxParameters.h"

namespace backup {

namespace {

// A larger entry is damage or a trap.
constexpr std::uint64_t MaxEntryBytes = store::LargestDataSetFile;

constexpr store::StagedKind RestoreKind = store::StagedKind::Restore;

// Whether every folder on the way to `name` in the data folder is a folder of its own or not there yet:
// a link (or anything else) on the way would take the file out of the data folder.
bool LandsInDataFolder(const platform::Folder& data, const std::string& name) {
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        struct stat st {};
        if (data.Stat(name.substr(0, slash), st) != 0) return errno == ENOENT;
        if (!S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

// Makes the folders on the way to `name` in `folder` that are not there yet.
void MakeFoldersOf(const platform::Folder& folder, const std::string& name) {
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        struct stat st {};
        if (folder.Stat(name.substr(0, slash), st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (folder.MakeFolder(name.substr(0, slash)) != 0 && errno != EEXIST)
            throw platform::FileError("The folder " + (folder.Path() / name.substr(0, slash)).string() +
                                      " could not be made: " + std::strerror(errno) + ".");
    }
}

// What is wrong with the staged files as a data set, or nothing.
std::optional<std::string> CheckStagedDataSet(const store::DataSet& data) {
    for (const char* needed : {"Pass.dat", "Employee.p07", "Tax.p07", "Pract07.dat"})
        if (!data.Has(needed))
            return "It holds no " + std::string(needed) + ", which the payroll program cannot start without.";
    try {
        store::ReadPasswordFile(data);
        store::ReadTaxParameters(data);
        const auto practice = store::ReadPracticeSettings(data);
        if (practice.Notice) return *practice.Notice;
        if (auto damaged = store::RecordFilesDamage(data, data.ReadCurrentTaxPeriod())) return *damaged;
    } catch (const std::exception& e) {
        return e.what();
    }
    return std::nullopt;
}

// The checks once the files are in the staging folder: a whole data set, the end-of-year files of the
// newer side, and whether the passwords differ.
std::variant<StagedRestore, RestoreRefusal> FinishStaging(const platform::Folder& data,
                                                          std::shared_ptr<store::StagedTransaction> change,
                                                          const std::vector<std::string>& names,
                                                          const StageOptions& options) {
    const platform::Folder& stagingFolder = change->StagingFolder();
    // Read from the staging folder only; the data set's own names map onto it the same way.
    if (auto wrong = CheckStagedDataSet(change->Staged()))
        return RestoreRefusal{RestoreRefusal::NotADataSet, *wrong};

    StagedRestore staged;
    staged.Change = change;
    staged.Files = names;

    // Submissions sent to HMRC since the backup must not be forgotten: the end-of-year files go
    // together, and the side with more submissions recorded is the newer.
    if (options.KeepNewerEndOfYear) {
        int now = 0, then = 0;
        try {
            now = SubmissionCountIn(data, "EOYNumberofSubmissions.p07");
            then = SubmissionCountIn(stagingFolder, "EOYNumberofSubmissions.p07");
        } catch (const store::UnreadDataFile& e) {
            // Which side holds the later submissions is not known: nothing is restored.
            return RestoreRefusal{
                RestoreRefusal::InUseUnread,
                std::string(e.what()) +
                    " Without it the program cannot tell whether the "
                    "backup is older than the end-of-year records in use, so nothing has been "
                    "restored."};
        }
        if (now > then) {
            for (const std::string& eoy : EndOfYearFiles()) {
                struct stat st {};
                if (data.Stat(data.Find(eoy), st) != 0) continue;
                auto it = std::find_if(staged.Files.begin(), staged.Files.end(), [&](const std::string& f) {
                    return platform::AsciiUpper(f) == platform::AsciiUpper(eoy);
                });
                if (it == staged.Files.end()) continue;
                stagingFolder.Unlink(*it);
                staged.Files.erase(it);
                staged.EndOfYearKept = true;
            }
        }
    }

    auto practiceName = [](const store::DataSet& set) {
        const auto practice = store::PeekPracticeSettings(set);
        return practice ? store::Trim(practice->PracticeName) : std::string();
    };
    // The data set in use, reached through the handle given (held by the caller throughout).
    const store::DataSet current(data);
    staged.BackupPracticeName = practiceName(change->Staged());
    staged.CurrentPracticeName = practiceName(current);

    const std::string currentPasswords = data.Find("Pass.dat");
    try {
        struct stat st {};
        staged.PasswordsDiffer =
            stagingFolder.Read(stagingFolder.Find("Pass.dat"), 1 << 16) !=
            (data.Stat(currentPasswords, st) == 0 ? data.Read(currentPasswords, 1 << 16) : std::string());
    } catch (const std::exception&) {
        staged.PasswordsDiffer = true;
    }
    return staged;
}

} // namespace

const std::vector<std::string>& EndOfYearFiles() {
    // The data files after the main set: the end-of-year answers and submission records.
    static const std::vector<std::string> files(store::DataFileNames().begin() + store::MainDataFileCount,
                                                store::DataFileNames().end());
    return files;
}

int SubmissionCountIn(const platform::Folder& folder, const std::string& name) {
    try {
        const std::string text = folder.Read(folder.Find(name), 4096);
        size_t i = text.find_first_not_of(" \t\r\n");
        if (i == std::string::npos) return 0;
        int value = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > 1'000'000) return 0;
        }
        if (text.find_first_not_of(" \t\r\n", i) != std::string::npos) return 0;
        return value;
    } catch (const platform::FileUnreadError& e) {
        throw store::UnreadDataFile(store::UnreadDataFileText(folder.Find(name),
                                                              "the count of end-of-year "
                                                              "submissions",
                                                              std::strerror(e.Err)));
    } catch (const std::exception&) {
        return 0;
    }
}

void DiscardStaged(const StagedRestore& staged) {
    if (staged.Change) staged.Change->Discard();
}

std::variant<StagedRestore, RestoreRefusal> StageArchive(const platform::Folder& data,
                                                         const platform::Folder& archiveFolder,
                                                         const std::string& archive,
                                                         const StageOptions& options) {
    std::vector<platform::ZipArchive::Entry> entries;
    try {
        entries = platform::ZipArchive::Entries(archiveFolder, archive);
    } catch (const std::exception& e) {
        return RestoreRefusal{RestoreRefusal::Unreadable, e.what()};
    }

    // Every entry must be one of the data set's own files, named once.
    std::vector<std::string> refused;
    std::vector<std::pair<std::string, std::string>> accepted; // entry, name in the data folder
    std::set<std::string> seen;
    for (const auto& e : entries) {
        const auto name = e.RegularFile ? store::DataSetEntryName(e.Name) : std::nullopt;
        if (!name || !seen.insert(platform::AsciiUpper(*name)).second) {
            refused.push_back(e.Name);
            continue;
        }
        accepted.emplace_back(e.Name, data.Find(*name));
    }
    if (!refused.empty()) {
        std::string list;
        for (size_t i = 0; i < refused.size() && i < 10; ++i)
            list += (i ? ", \"" : "\"") + refused[i] + "\"";
        if (refused.size() > 10) list += " and " + std::to_string(refused.size() - 10) + " more";
        return RestoreRefusal{RestoreRefusal::ForeignEntry, list};
    }
    if (accepted.empty()) return RestoreRefusal{RestoreRefusal::NotADataSet, "It holds no files."};

    // A swap left unfinished is completed first: its staging folder still holds files of the data set.
    std::shared_ptr<store::StagedTransaction> change;
    try {
        change = std::make_shared<store::StagedTransaction>(data, RestoreKind);
    } catch (const std::exception& e) {
        return RestoreRefusal{RestoreRefusal::WriteFailed, e.what()};
    }
    try {
        // The staging folder is reached from the data folder's descriptor and the files from its own.
        const platform::Folder& staging = change->StagingFolder();
        for (const auto& [entry, name] : accepted)
            MakeFoldersOf(staging, name);
        platform::ZipArchive::Extract(archiveFolder, archive, staging, accepted, MaxEntryBytes,
                                      [&](size_t done) {
                                          if (options.Progress) options.Progress(done, accepted.size());
                                      });
    } catch (const platform::ArchiveError& e) {
        return RestoreRefusal{RestoreRefusal::Unreadable, e.what()};
    } catch (const std::exception& e) {
        // A write into the data folder that fails is not the archive's fault.
        return RestoreRefusal{RestoreRefusal::WriteFailed, e.what()};
    }

    std::vector<std::string> names;
    for (const auto& [entry, name] : accepted)
        names.push_back(name);
    return FinishStaging(data, std::move(change), names, options);
}

std::variant<StagedRestore, RestoreRefusal> StageFiles(const platform::Folder& data,
                                                       const platform::Folder& from,
                                                       const std::vector<StageSource>& files,
                                                       const StageOptions& options) {
    if (files.empty()) return RestoreRefusal{RestoreRefusal::NotADataSet, "It holds no files."};
    std::set<std::string> seen;
    for (const StageSource& f : files)
        if (!seen.insert(platform::AsciiUpper(f.Name)).second)
            return RestoreRefusal{RestoreRefusal::ForeignEntry, "\"" + f.Name + "\" twice"};
    std::shared_ptr<store::StagedTransaction> change;
    try {
        change = std::make_shared<store::StagedTransaction>(data, RestoreKind);
    } catch (const std::exception& e) {
        return RestoreRefusal{RestoreRefusal::WriteFailed, e.what()};
    }
    std::vector<std::string> names;
    try {
        const platform::Folder& staging = change->StagingFolder();
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string name = data.Find(files[i].Name);
            // Every file lands under the data folder: no link on the way there.
            if (!LandsInDataFolder(data, name))
                return RestoreRefusal{RestoreRefusal::ForeignEntry, "\"" + files[i].Name + "\""};
            // Reached from the disc's folder without following a link: only a plain file is copied (Read
            // judges again what it opens).
            struct stat st {};
            if (from.Stat(files[i].From, st) != 0 || !S_ISREG(st.st_mode))
                throw platform::ArchiveError(files[i].Name + " is not a plain file on the disc.");
            if (static_cast<std::uintmax_t>(st.st_size) > MaxEntryBytes)
                throw platform::ArchiveError(files[i].Name + " is larger than any file of the payroll.");
            std::string bytes;
            try {
                bytes = from.Read(files[i].From, MaxEntryBytes);
            } catch (const platform::FileError& e) {
                throw platform::ArchiveError(e.what());
            }
            MakeFoldersOf(staging, name);
            staging.WriteWhole(name, bytes);
            names.push_back(name);
            if (options.Progress) options.Progress(i + 1, files.size());
        }
    } catch (const std::exception& e) {
        const bool source = dynamic_cast<const platform::ArchiveError*>(&e) != nullptr ||
                            dynamic_cast<const fs::filesystem_error*>(&e) != nullptr;
        return RestoreRefusal{source ? RestoreRefusal::Unreadable : RestoreRefusal::WriteFailed, e.what()};
    }
    return FinishStaging(data, std::move(change), names, options);
}

std::optional<SwapFailure> SwapInStaged(const StagedRestore& staged) {
    if (!staged.Change)
        return SwapFailure{"The restored files are no longer waiting to be put in place.", false, false,
                           store::StagedTransaction::Outcome(RestoreKind, false)};
    try {
        for (const std::string& f : staged.Files)
            staged.Change->Add(f);
        staged.Change->Commit();
        return std::nullopt;
    } catch (const store::StagedChangeFailed& e) {
        return SwapFailure{e.Detail(), e.LeftForNextStart(), e.Stands(),
                           store::StagedTransaction::Outcome(RestoreKind, e.LeftForNextStart(), e.Stands())};
    } catch (const std::exception& e) {
        const bool left = store::StagedTransaction::LeftPending(staged.Change->DataFolder());
        return SwapFailure{e.what(), left, false, store::StagedTransaction::Outcome(RestoreKind, left)};
    }
}

bool CompleteInterruptedRestore(const platform::Folder& data) {
    return store::StagedTransaction::Complete(data, RestoreKind);
}

} // namespace backup
