#pragma once
// A change of several files of the data set made whole or not at all. The new files are built in a
// staging folder inside the data folder; a journal naming them is written; then they are put in place
// (the files they replace kept aside where the change may have to be undone) and the journal removed.
// The next start completes (or, for the employee reorder, undoes) a change whose journal it finds and
// throws away a staging folder that never reached one.
//
// Nothing here follows a link: a staging folder, a kept-aside folder or a journal that is a link is
// removed as a link, and a file is never moved or deleted through a folder that is a link.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace store {

// The journals and folders of each kind, as the program has always named them.
inline constexpr const char* RestoreJournalFileName = "RestoreUnderWay.dat";
inline constexpr const char* RestoreStagingFolderName = "Restore.staging";
inline constexpr const char* RestorePreviousFolderName = "Restore.previous";
inline constexpr const char* ReorderJournalFileName = "ReorderUnderWay.dat";
inline constexpr const char* ReorderStagingFolderName = "ReorderStaging";
inline constexpr const char* CorrectionJournalFileName = "CorrectionUnderWay.dat";
inline constexpr const char* CorrectionStagingFolderName = "CorrectionStaging";
inline constexpr const char* YearTransferJournalFileName = "YearTransferUnderWay.dat";
inline constexpr const char* YearTransferStagingFolderName = "YearTransferStaging";
inline constexpr const char* HolidayMoveJournalFileName = "HolidayMoveUnderWay.dat";
inline constexpr const char* HolidayMoveStagingFolderName = "HolidayMoveStaging";

enum class StagedKind { Restore, Reorder, Correction, YearTransfer, HolidayMove };

struct StagedChangeNames {
    StagedKind Kind;
    const char* Journal;
    const char* Staging;
    // Where the files a change replaces are kept until it stands (relative to the data folder), or
    // nullptr when they are simply replaced.
    const char* Previous;
    bool UndoneAtStart;    // the next start puts the old files back rather than completing the change
    const char* Operation; // "A correction of the payroll data", as messages name it
    const char* Title;     // what the start tells the operator when it finished one
    const char* Told;
};

// Every kind, in a fixed order (the one used when two journals were written at the same moment).
const std::vector<StagedChangeNames>& StagedChangeKinds();
const StagedChangeNames& NamesOf(StagedKind kind);

// A journal: the files put in place from the staging folder and the files deleted, each a path
// relative to the data folder ('/' separated).
struct StagedEntry {
    std::string Name;
    bool Existed = false; // the data folder held it before the change (kept by the reorder's journal)
};
struct StagedJournal {
    std::vector<StagedEntry> Replace;
    std::vector<std::string> Delete;
};

// A relative path that stays inside the folder it is taken from: no empty, "." or ".." part, not
// absolute, no '\\'.
bool RelativeInside(const std::string& path);

// A staged change refused because another one's journal is still waiting for the next start.
class StagedChangePending : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// Makes a fresh, empty staging folder for a change of `kind` and returns it. Refuses with
// StagedChangePending while a journal of another kind is pending (so there is never more than one);
// completes one of its own kind first. Throws FileError.
std::filesystem::path BeginStagedChange(const std::filesystem::path& folder, StagedKind kind);
// Throws the staging (and kept-aside) folder away unless the journal was written.
void DiscardStagedChange(const std::filesystem::path& folder, StagedKind kind);
bool StagedJournalWritten(const std::filesystem::path& folder, StagedKind kind);

// Writes the journal: from here on the change belongs to the next start if it is cut short.
void WriteStagedJournal(const std::filesystem::path& folder, StagedKind kind, const StagedJournal& journal);
// Puts the staged files in place and deletes what the journal lists, then removes the journal and the
// folders. Each step can be repeated, so an interrupted run is finished by the next. Throws FileError.
void ApplyStagedChange(const std::filesystem::path& folder, StagedKind kind, const StagedJournal& journal);
// Puts back what ApplyStagedChange did so far, then removes the journal and the folders.
void UndoStagedChange(const std::filesystem::path& folder, StagedKind kind, const StagedJournal& journal);

// Completes (or undoes) a change of `kind` its journal names, or throws away a staging folder that never
// reached one. True when there was a journal. Throws FileError, naming a damaged journal.
bool CompleteStagedChange(const std::filesystem::path& folder, StagedKind kind);

// The start's walk: every pending journal completed in the order it was written, then every staging
// folder without a journal thrown away. Returns the kinds completed, in that order. Throws StoreError
// naming the operation that could not be completed.
std::vector<StagedKind> CompletePendingStagedChanges(const std::filesystem::path& folder);

// A change whose journal this program wrote stays pending until its journal is gone. While one is
// pending, every write into that data folder (a record, a whole file, a rename, a removal) other than
// the change's own completion is refused with StagedChangePending: a later save would otherwise be put
// under the older staged copies when the next start completes the change. The refusal says to start
// the program again, which completes the change first.
bool StagedChangeLeftPending(const std::filesystem::path& folder);

// Removes a file, a link (never followed) or a folder with everything in it, never descending through a
// link. False when something could not be removed.
bool RemoveWithoutFollowingLinks(const std::filesystem::path& path);

} // namespace store
