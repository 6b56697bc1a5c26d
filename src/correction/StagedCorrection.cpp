#include "correction/StagedCorrection.h"

namespace correction {

bool CompleteUnfinishedCorrection(const std::filesystem::path& folder) {
    return store::StagedTransaction::Complete(folder, store::StagedKind::Correction);
}

} // namespace correction
