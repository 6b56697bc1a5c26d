#include "app/OpenDataFolder.h"

#include "platform/Folder.h"
#include "store/FileGate.h"
#include "store/ShippedDataSet.h"

namespace app {

OpenedDataFolder OpenDataFolder(const std::filesystem::path& folder) {
    // Checked before the lock, whose file would be the first thing written into the folder.
    CheckDataSetFolder(folder);
    store::DataSetLock lock = store::DataSetLock::Take(folder);
    // A data file that is a link, or one name of several, would carry a change elsewhere: refused
    // before the recovery writes anything.
    store::CheckDataFiles(lock.DataFolder());
    const std::string madePrivate = store::MakeDataSetPrivate(lock.DataFolder());
    std::vector<RecoveredOperation> recovered = RecoverDataFolder(lock.DataFolder());
    if (!madePrivate.empty())
        recovered.insert(recovered.begin(), {"Payroll files made private", madePrivate});
    return {std::move(lock), std::move(recovered)};
}

store::DataSetLock LockFolderForInstall(const std::filesystem::path& folder) {
    // Refused before anything is made: the lock file would be left in a data set it never set up.
    if (store::HoldsDataSet(folder)) throw store::StoreError(store::HoldsDataSetMessage(folder));
    store::CheckInstallFolder(folder);
    try {
        // Each folder missing on the way made from the one above it, never through a link.
        platform::Folder::MakeChosen(folder);
    } catch (const platform::FileError& e) {
        throw store::StoreError(std::string(e.what()) + ". Nothing has been set up.");
    }
    return store::DataSetLock::Take(folder);
}

} // namespace app
