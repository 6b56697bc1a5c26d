#pragma once
// A change of several files of the data set made whole or not at all. The new files are built in a
// staging folder inside the data folder; a journal naming them is written; then they are put in place
// (the files they replace kept aside where the change may have to be undone) and the journal removed.
// The next start completes (or, for the employee reorder, undoes) a change whose journal it finds and
// throws away a staging folder that never reached one.
//
// Nothing here follows a link: a staging folder, a kept-aside folder or a journal that is a link is
// removed as a link, and a file is never moved or deleted through a folder that is a link.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "store/DataSet.h"

namespace store {

// The kinds of staged change. A new kind is a new row of StagedChangeTable below, at the place of its
// enumerator; the compiler checks that every kind has its row.
enum class StagedKind { Restore, Reorder, Correction, YearTransfer, HolidayMove, Count };

// What a kind's journal may put in place: files of the data folder's top, or (a restore) also the rest of
// a backup set, in its folders.
enum class JournalReplaces { DataSetFiles, BackupSet };
// What a kind's journal may delete: nothing, or the employees' photographs and letters.
enum class JournalDeletes { Nothing, PhotographsAndLetters };

// What becomes of a change whose journal was written but whose apply did not finish: the next start,
// and the running program when its apply fails, either complete it or put the old files back.
enum class StagedEnd { Completed, Undone };

struct StagedChangeNames {
    StagedKind Kind;
    const char* Journal;
    const char* Staging;
    // Where the files a change replaces are kept until it stands (relative to the data folder), or
    // nullptr when they are simply replaced.
    const char* Previous;
    StagedEnd End;
    JournalReplaces Replaces;
    JournalDeletes Deletes;
    const char* Operation; // "A correction of the payroll data", as messages name it
    const char* Title;     // what the start tells the operator when it finished one
    const char* Told;
};

inline constexpr std::array<StagedChangeNames, static_cast<std::size_t>(StagedKind::Count)> StagedChangeTable{
    {
        {StagedKind::Restore, "RestoreUnderWay.dat", "Restore.staging", "Restore.previous",
         StagedEnd::Completed, JournalReplaces::BackupSet, JournalDeletes::Nothing,
         "A restore of the payroll data", "Restore completed",
         "A restore of the payroll data was interrupted and has now been completed."},
        {StagedKind::Reorder, "ReorderUnderWay.dat", "ReorderStaging", "ReorderStaging/old",
         StagedEnd::Undone, JournalReplaces::DataSetFiles, JournalDeletes::Nothing,
         "A rearrangement of the employees", "Employee order",
         "A rearrangement of the employees was interrupted and has been undone: the employees keep their "
         "earlier order."},
        {StagedKind::Correction, "CorrectionUnderWay.dat", "CorrectionStaging", nullptr, StagedEnd::Completed,
         JournalReplaces::DataSetFiles, JournalDeletes::PhotographsAndLetters,
         "A correction of the payroll data", "Correction completed",
         "A correction of the payroll data was interrupted and has now been completed."},
        {StagedKind::YearTransfer, "YearTransferUnderWay.dat", "YearTransferStaging", nullptr,
         StagedEnd::Completed, JournalReplaces::DataSetFiles, JournalDeletes::PhotographsAndLetters,
         "The transfer into the new tax year", "End of year transfer.",
         "The transfer into the new tax year was interrupted and has now been completed."},
        {StagedKind::HolidayMove, "HolidayMoveUnderWay.dat", "HolidayMoveStaging", nullptr,
         StagedEnd::Completed, JournalReplaces::DataSetFiles, JournalDeletes::Nothing,
         "The move of next year's holiday bookings", "New Holiday Period.",
         "The move of next year's holiday bookings into this year was interrupted and has now been "
         "completed."},
    }};

constexpr bool StagedChangeTableComplete() {
    for (std::size_t i = 0; i < StagedChangeTable.size(); ++i) {
        const auto& row = StagedChangeTable[i];
        if (static_cast<std::size_t>(row.Kind) != i || !row.Journal || !row.Staging || !row.Operation ||
            !row.Title || !row.Told)
            return false;
        // Only a kind that keeps the old files aside can put them back.
        if (row.End == StagedEnd::Undone && !row.Previous) return false;
    }
    return true;
}
static_assert(StagedChangeTableComplete(), "every kind of staged change has its row, in enumerator order");

constexpr const StagedChangeNames& NamesOf(StagedKind kind) {
    return StagedChangeTable[static_cast<std::size_t>(kind)];
}

// The journals and folders of each kind, as the program has always named them.
inline constexpr const char* RestoreJournalFileName = NamesOf(StagedKind::Restore).Journal;
inline constexpr const char* RestoreStagingFolderName = NamesOf(StagedKind::Restore).Staging;
inline constexpr const char* RestorePreviousFolderName = NamesOf(StagedKind::Restore).Previous;
inline constexpr const char* ReorderJournalFileName = NamesOf(StagedKind::Reorder).Journal;
inline constexpr const char* ReorderStagingFolderName = NamesOf(StagedKind::Reorder).Staging;
inline constexpr const char* CorrectionJournalFileName = NamesOf(StagedKind::Correction).Journal;
inline constexpr const char* CorrectionStagingFolderName = NamesOf(StagedKind::Correction).Staging;
inline constexpr const char* YearTransferJournalFileName = NamesOf(StagedKind::YearTransfer).Journal;
inline constexpr const char* YearTransferStagingFolderName = NamesOf(StagedKind::YearTransfer).Staging;
inline constexpr const char* HolidayMoveJournalFileName = NamesOf(StagedKind::HolidayMove).Journal;
inline constexpr const char* HolidayMoveStagingFolderName = NamesOf(StagedKind::HolidayMove).Staging;

// Every kind, in a fixed order (the one used when two journals were written at the same moment).
inline constexpr const auto& StagedChangeKinds() {
    return StagedChangeTable;
}

// A journal: the files put in place from the staging folder and the files deleted, each a path
// relative to the data folder ('/' separated). Every kind writes it alike: a line "rename NAME" (NAME
// replaces a file of the data folder) or "new NAME" (the folder had none) for each file put in place,
// "delete NAME" for each file deleted, and "end".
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

// Whether this thread is applying, undoing or completing a staged change: its own writes go ahead while
// it is pending.
bool StagedCompletionUnderWay();

// The start stopped by an unfinished change it could neither complete nor set aside: the message names
// the file, what is wrong and what to do before the next start.
class UnfinishedChangeStopsStart : public StoreError {
  public:
    using StoreError::StoreError;
};

// A staged change refused because another one's journal is still waiting for the next start.
class StagedChangePending : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// A staged change whose apply did not finish. Detail() says what failed; what() adds what became of
// the change. LeftForNextStart(): its journal stays, every write into the data folder is refused, and
// the next start finishes it. Stands(): the failure came after the journal was gone (a flush of the
// folder), so the change stands as made. Otherwise nothing of the data set was changed (or it was put
// back).
class StagedChangeFailed : public platform::FileError {
  public:
    StagedChangeFailed(const StagedChangeNames& names, std::string detail, bool leftForNextStart,
                       bool stands = false);
    const std::string& Detail() const { return detail_; }
    bool LeftForNextStart() const { return left_; }
    bool Stands() const { return stands_; }

  private:
    std::string detail_;
    bool left_;
    bool stands_;
};

// One change of several files of the data set, made whole or not at all. Every operation that
// rewrites several files goes through it:
//
//     store::StagedTransaction change(data.Handle(), store::StagedKind::Correction);
//     change.Stage("Monthly.p07");          // a copy of a file to change through Staged()
//     change.Put("Pract07.dat", contents);  // or new contents
//     change.Add("photographs");            // or what the caller wrote into StagingFolder()
//     change.DeleteOnCommit("Let/L0007.doc");
//     change.Commit();                      // the journal, then the apply
//
// The rule when the apply fails, for every kind: it is at once done again the way the next start would
// do it (completed, or for a kind whose End is Undone, the old files put back); when that fails too the
// journal stays for the next start (StagedChangeFailed::LeftForNextStart). So a change ends the same way
// after a message as after a crash. Destroyed before its journal was written, the transaction throws its
// staging folder away.
class StagedTransaction {
  public:
    // Makes a fresh staging folder in the data folder `data` (held by a handle of its own, so the
    // transaction may outlive the one given): completes a pending change of the same kind first, refuses
    // (StagedChangePending) while another kind's is pending. Throws FileError.
    StagedTransaction(const platform::Folder& data, StagedKind kind);
    ~StagedTransaction();
    StagedTransaction(const StagedTransaction&) = delete;
    StagedTransaction& operator=(const StagedTransaction&) = delete;

    const platform::Folder& DataFolder() const { return data_; }
    const platform::Folder& StagingFolder() const { return staged_.Handle(); }
    StagedKind Kind() const { return kind_; }
    // The data set over the staging folder: its readers and writers work on the staged copies.
    const DataSet& Staged() const { return staged_; }

    // Copies a file of the data set (when it exists) into the staging folder, once, at the same place
    // relative to it.
    void Stage(const std::string& name);
    // Writes `relative` in the staging folder with `contents`.
    void Put(const std::string& relative, const std::string& contents);
    // A file or folder the caller wrote at `relative` in the staging folder, to put in place.
    void Add(const std::string& relative);
    // A file of the data set (relative to its folder, '/' separated) to delete on Commit().
    void DeleteOnCommit(const std::string& relative);

    // Flushes the staged files, writes the journal and puts everything in place. Throws
    // StagedChangeFailed (FileError when the journal could not be written: nothing was changed).
    void Commit();
    // As Commit(), then `inStep` once the change stands: also when it stands despite a failure (a flush
    // after the journal was gone), before that failure is thrown, so what the caller holds in memory
    // follows the disk and no later save writes the old state back.
    void Commit(const std::function<void()>& inStep);
    // Throws the staging folder away now, unless the journal was written.
    void Discard();

    // The start's walk: every pending journal completed (or undone) in the order it was written, then
    // every staging folder without a journal thrown away. Returns the kinds completed, in that order.
    // Throws UnfinishedChangeStopsStart naming the operation that could not be completed and what to do.
    // A journal the program did not write (without its closing "end", or asking for what its kind never
    // does) is renamed "<journal>.not-used" with its kind's folders beside it, nothing deleted, the files
    // its kind kept aside put back first; said in `setAside`.
    static std::vector<StagedKind> CompletePending(const platform::Folder& data,
                                                   std::vector<std::string>* setAside = nullptr);
    // Whether a journal of `kind` that the program may have written stands, marking the folder as a data
    // set even while the files it puts back are away.
    static bool JournalMarksDataSet(const platform::Folder& data, StagedKind kind);
    // Completes (or undoes) a change of `kind` its journal names, or throws away a staging folder that
    // never reached one. True when there was a journal. Throws FileError, naming a damaged journal.
    static bool Complete(const platform::Folder& data, StagedKind kind);
    // A change whose journal this program wrote stays pending until its journal is gone. While one is
    // pending, every write into that data folder (a record, a whole file, a rename, a removal) other
    // than the change's own completion is refused with StagedChangePending: a later save would
    // otherwise be put under the older staged copies when the next start completes the change. The
    // refusal says to start the program again, which completes the change first.
    static bool LeftPending(const platform::Folder& data);
    // What became of a change of `kind` that failed, in the words every message about one uses.
    static std::string Outcome(StagedKind kind, bool leftForNextStart, bool stands = false);
    // The same for a failure that may have come before or after the journal was written.
    static std::string OutcomeAfter(const platform::Folder& data, StagedKind kind);

  private:
    // The tests drive the steps one at a time, to stop between them as a crash would.
    friend struct StagedTransactionSteps;

    // Makes a fresh, empty staging folder and gives its name: refuses (StagedChangePending) while a
    // journal of another kind is pending, so there is never more than one; completes one of its own kind
    // first.
    static std::string Begin(const platform::Folder& data, StagedKind kind);
    static void Discard(const platform::Folder& data, StagedKind kind);
    static bool JournalWritten(const platform::Folder& data, StagedKind kind);
    // Writes the journal: from here on the change belongs to the next start if it is cut short.
    static void WriteJournal(const platform::Folder& data, StagedKind kind, const StagedJournal& journal);
    // Puts the staged files in place and deletes what the journal lists, then removes the journal and
    // the folders. Each step can be repeated, so an interrupted run is finished by the next.
    static void Apply(const platform::Folder& data, StagedKind kind, const StagedJournal& journal);
    // Puts back what Apply did so far, then removes the journal and the folders.
    static void Undo(const platform::Folder& data, StagedKind kind, const StagedJournal& journal);

    void Entry(const std::string& relative);

    platform::Folder data_;
    StagedKind kind_;
    DataSet staged_;
    // The staging folder as made: a later transaction of the same kind may have made it afresh.
    platform::FileIdentity staging_;
    StagedJournal journal_;
    bool committed_ = false;
    platform::SyncBatch batch_; // the staged files' record writes, flushed once each by Commit()
};

} // namespace store
