#pragma once
// The one way into a data folder, for the program's start and every payroll-tool command: the folder
// is checked to hold a data set (nothing is touched when it does not), its lock is taken (refused while
// another program has it open) and held for as long as the result lives, and then the start-up
// recovery runs.
#include <filesystem>
#include <vector>

#include "app/DataFolderRecovery.h"
#include "store/DataSetLock.h"

namespace app {

struct OpenedDataFolder {
    store::DataSetLock Lock;
    std::vector<RecoveredOperation> Recovered;
};

// Throws store::StoreError (store::DataSetInUse when another program holds the lock).
OpenedDataFolder OpenDataFolder(const std::filesystem::path& folder);

} // namespace app
