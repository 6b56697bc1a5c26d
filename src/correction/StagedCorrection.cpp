/*
 * Hands completion to the store's shared staged transaction, fixed to the correction kind.
 */
#include "correction/StagedCorrection.h"

namespace correction {

bool CompleteUnfinishedCorrection(const platform::Folder& data) {
    return store::StagedTransaction::Complete(data, store::StagedKind::Correction);
}

} // namespace correction
