#pragma once
// A correction that rewrites several files of the data set takes effect whole or not at all: the store's
// staged transaction of the correction's kind. The files it changes are copied into the staging folder
// and changed there through the store's ordinary readers and writers (Staged()); Commit() writes the
// journal and puts them in place.
#include "store/StagedChange.h"

namespace correction {

inline constexpr const char* CorrectionJournalFileName = store::CorrectionJournalFileName;
inline constexpr const char* CorrectionStagingFolderName = store::CorrectionStagingFolderName;

using store::RelativeInside;

// Finishes a correction the journal names, or throws away the staging folder of one that had not
// reached its journal. Returns true when a journalled correction was completed. Throws FileError.
bool CompleteUnfinishedCorrection(const platform::Folder& data);

class StagedCorrection : public store::StagedTransaction {
  public:
    explicit StagedCorrection(const platform::Folder& data)
        : store::StagedTransaction(data, store::StagedKind::Correction) {}
};

} // namespace correction
