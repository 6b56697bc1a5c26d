#pragma once
// A correction that rewrites several files of the data set takes effect whole or not at all. The
// files it changes are copied into a staging folder and changed there through the store's ordinary
// readers and writers; then a journal naming them is written, the staged files are renamed over the
// originals and the files it removes are deleted. A crash before the journal leaves the data set as
// it was (the staging folder is thrown away at the next start); a crash after it is completed at the
// next start from the journal.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/StagedChange.h"

namespace correction {

inline constexpr const char* CorrectionJournalFileName = store::CorrectionJournalFileName;
inline constexpr const char* CorrectionStagingFolderName = store::CorrectionStagingFolderName;

using store::RelativeInside;

// Finishes a correction the journal names, or throws away the staging folder of one that had not
// reached its journal. Returns true when a journalled correction was completed. Throws FileError.
bool CompleteUnfinishedCorrection(const std::filesystem::path& folder);

class StagedCorrection {
  public:
    // Completes any unfinished change of the same kind first; refuses (store::StagedChangePending)
    // while another kind's is pending. Throws FileError. Other kinds than corrections (the year
    // transfer, the holiday-year move) keep their own journal, so the next start can say which one it
    // completed.
    explicit StagedCorrection(const std::filesystem::path& folder,
                              store::StagedKind kind = store::StagedKind::Correction);
    // Throws the staged files away when Commit() was not reached.
    ~StagedCorrection();
    StagedCorrection(const StagedCorrection&) = delete;
    StagedCorrection& operator=(const StagedCorrection&) = delete;

    // Copies a file of the data set (when it exists) into the staging folder, once.
    void Stage(const std::string& name);
    // The data set over the staging folder: its readers and writers work on the staged copies.
    const store::DataSet& Staged() const { return staged_; }
    const std::filesystem::path& StagingFolder() const { return staged_.Folder(); }
    // A file of the data set (a path relative to its folder, '/' separated) to delete on Commit().
    void DeleteOnCommit(const std::string& relative);

    // Flushes the staged files, writes the journal and puts everything in place. Throws FileError.
    void Commit();

  private:
    std::filesystem::path folder_;
    store::StagedKind kind_;
    store::DataSet staged_;
    std::vector<std::string> staged_names_;
    std::vector<std::string> deletions_;
    bool committed_ = false;
    platform::SyncBatch batch_; // the staged files' record writes, flushed once each by Commit()
};

} // namespace correction
