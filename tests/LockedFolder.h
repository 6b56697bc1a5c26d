#pragma once
// A test's data folder reached as the program reaches it: through the folder opened once.
#include <filesystem>
#include <memory>

#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/DataSetLock.h"

inline store::DataSetLock TakeLock(const std::filesystem::path& folder) {
    return store::DataSetLock::Take(platform::Folder::OpenOwn(folder));
}

// The data set in `folder`, reached through the folder's handle (no lock taken: a test of one part).
inline store::DataSet OpenDataSet(const std::filesystem::path& folder) {
    return store::DataSet(std::make_shared<const platform::Folder>(platform::Folder::OpenOwn(folder)));
}

// The same, the folder made first where it is missing (a fixture fills it afterwards).
inline store::DataSet MakeDataSet(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return OpenDataSet(folder);
}
