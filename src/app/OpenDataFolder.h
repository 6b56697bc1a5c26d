#pragma once
// The one way into a data folder, for the program's start and every payroll-tool command: the folder
// is checked to hold a data set (nothing is touched when it does not), its lock is taken (refused while
// another program has it open) and held for as long as the result lives, and then the start-up
// recovery runs. Last the record files are looked at as records: damage is told among what was
// recovered ("Damaged payroll records"), and the start goes on so that a backup can be restored.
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

// The way into a folder for an install, which makes the data set there: refused when the folder holds
// a data set already, or anything an interrupted install of its own did not leave; else the folder is
// made when it is missing and its lock taken (refused while another program has it open), before
// anything else is touched. No recovery runs: the folder is no data set yet, and the install completes
// its own interrupted work itself. Throws store::StoreError (store::DataSetInUse as above).
store::DataSetLock LockFolderForInstall(const std::filesystem::path& folder);

} // namespace app
