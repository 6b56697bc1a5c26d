#pragma once
// Putting an archive of the data set back: every entry is checked against the data set's own names,
// extracted into a staging folder inside the data folder, checked as a data set, and only then
// swapped in under a journal, so the data set is always either the old one or the new one, whole.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Folder.h"
#include "store/StagedChange.h"

namespace backup {

namespace fs = std::filesystem;

inline constexpr const char* RestoreJournalName = store::RestoreJournalFileName;
inline constexpr const char* RestoreStagingName = store::RestoreStagingFolderName;
inline constexpr const char* RestorePreviousName = store::RestorePreviousFolderName;

// The end-of-year files a full restore keeps when the data set's are newer than the backup's.
const std::vector<std::string>& EndOfYearFiles();

// Why an archive cannot be put back. Kind tells the caller which message to show.
struct RestoreRefusal {
    enum Kind {
        Unreadable,   // missing, not a zip archive, damaged entry (checksum, size)
        ForeignEntry, // an entry that is not a file of the data set (absolute, "..", link, unknown)
        NotADataSet,  // a file the program cannot start without is missing or damaged
        WriteFailed,  // the staging folder or the swap could not be written
        InUseUnread,  // a file of the data set in use, needed to judge the backup, could not be read
    } What;
    std::string Detail;
};

// An archive extracted and checked, ready to swap in. Files are relative to the data folder, as they
// will be named there (an existing file keeps its spelling).
struct StagedRestore {
    // The staged change the files wait in; thrown away with the last copy unless swapped in.
    std::shared_ptr<store::StagedTransaction> Change;
    std::vector<std::string> Files;
    bool PasswordsDiffer = false; // the archive's pass.dat is not the one in use
    bool EndOfYearKept = false;   // the data set's end-of-year files are newer and stay
    // The practice names of the backup and of the data set in use, trimmed (empty when unreadable).
    std::string BackupPracticeName;
    std::string CurrentPracticeName;
};

struct StageOptions {
    // Keep the data set's end-of-year files when its submission count is higher than the archive's.
    bool KeepNewerEndOfYear = true;
    // Called with the number of entries extracted so far and the total.
    std::function<void(size_t, size_t)> Progress;
};

// Extracts and checks the archive `archive` in `archiveFolder`. On refusal the staging folder is gone and
// the data set untouched.
std::variant<StagedRestore, RestoreRefusal> StageArchive(const platform::Folder& dataFolder,
                                                         const platform::Folder& archiveFolder,
                                                         const std::string& archive, const StageOptions& options = {});

// A file to put back: its name in the backup set (as store::DataSetEntryName or CDBackupEntryName gives
// it) and where it is read from, relative to the folder the files are read from.
struct StageSource {
    std::string Name;
    std::string From;
};
// Copies `files`, each opened from `from` without following a link, into the staging folder and checks
// them as StageArchive does. A name that would land outside the data folder (through a link) refuses
// the whole set.
std::variant<StagedRestore, RestoreRefusal> StageFiles(const platform::Folder& dataFolder,
                                                       const platform::Folder& from,
                                                       const std::vector<StageSource>& files,
                                                       const StageOptions& options = {});

// Throws the staging folder away.
void DiscardStaged(const StagedRestore& staged);

// Swaps the staged files in under the journal. A failure part-way is completed at once, as the next
// start would; when even that fails the journal stays and the next start completes the swap (then
// `LeftForNextStart` is set). A failure before the journal changes nothing.
struct SwapFailure {
    std::string Detail;
    bool LeftForNextStart = false;
    bool Stands = false; // failed after the journal was gone: the restored files are in place
    std::string Outcome; // what became of the restore, in the staged change's own words
};
std::optional<SwapFailure> SwapInStaged(const StagedRestore& staged);

// At start-up, before anything is read: completes a swap that was interrupted (true when there was
// one). Throws platform::FileError when it cannot.
bool CompleteInterruptedRestore(const platform::Folder& data);

// The submission count in an EOYNumberofSubmissions.p07 file of `folder`; 0 when missing or damaged.
// One that stands but could not be read throws store::UnreadDataFile: which side is newer is not known.
int SubmissionCountIn(const platform::Folder& folder, const std::string& name);

} // namespace backup
