#include "app/OpenDataFolder.h"

namespace app {

OpenedDataFolder OpenDataFolder(const std::filesystem::path& folder) {
    // Checked before the lock, whose file would be the first thing written into the folder.
    CheckDataSetFolder(folder);
    store::DataSetLock lock = store::DataSetLock::Take(folder);
    std::vector<RecoveredOperation> recovered = RecoverDataFolder(folder);
    return {std::move(lock), std::move(recovered)};
}

} // namespace app
