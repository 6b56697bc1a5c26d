#pragma once
// The lock of a test's data folder, taken as the program takes it: through the folder opened once.
#include <filesystem>

#include "platform/Folder.h"
#include "store/DataSetLock.h"

inline store::DataSetLock TakeLock(const std::filesystem::path& folder) {
    return store::DataSetLock::Take(platform::Folder::OpenOwn(folder));
}
