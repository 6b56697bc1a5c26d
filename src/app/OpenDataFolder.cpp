#include "app/OpenDataFolder.h"

#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/FileGate.h"
#include "store/RecordChecks.h"
#include "store/ShippedDataSet.h"

namespace app {

OpenedDataFolder OpenDataFolder(const std::filesystem::path& folder) {
    // Opened once; checked before the lock, whose file would be the first thing written into the folder.
    platform::Folder opened = OpenDataSetFolder(folder);
    store::DataSetLock lock = store::DataSetLock::Take(std::move(opened));
    // A data file that is a link, or one name of several, would carry a change elsewhere: refused
    // before the recovery writes anything.
    store::CheckDataFiles(lock.DataFolder());
    const std::string madePrivate = store::MakeDataSetPrivate(lock.DataFolder());
    std::vector<RecoveredOperation> recovered = RecoverDataFolder(lock.DataFolder());
    if (!madePrivate.empty())
        recovered.insert(recovered.begin(), {"Payroll files made private", madePrivate});
    // Read as records nothing else would tell: a file put over one of them reads as employees of nonsense.
    if (auto damaged = store::CheckRecordFilesAtStart(store::DataSet(lock.DataFolder())))
        recovered.push_back({"Damaged payroll records", *damaged});
    return {std::move(lock), std::move(recovered)};
}

store::DataSetLock LockFolderForInstall(const std::filesystem::path& folder) {
    return store::DataSetLock::Take(store::OpenInstallFolder(folder));
}

} // namespace app
