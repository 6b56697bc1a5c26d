#pragma once
// The benchmarks' data sets, made and reached as the program makes and reaches them: through the
// folder's handle.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Folder.h"
#include "store/DataSet.h"
#include "store/ShippedDataSet.h"

namespace bench {

// The data set in `folder`, reached through the folder opened once.
inline store::DataSet OpenDataSet(const std::filesystem::path& folder) {
    return store::DataSet(std::make_shared<const platform::Folder>(platform::Folder::OpenOwn(folder)));
}

// A new installation's data set made afresh in `folder` (whatever stood there removed first).
inline store::DataSet InstallDataSet(const std::filesystem::path& folder,
                                     const std::string& initialPassword) {
    std::filesystem::remove_all(folder);
    auto made = std::make_shared<const platform::Folder>(store::OpenInstallFolder(folder));
    store::CreateShippedDataSet(*made, initialPassword);
    return store::DataSet(made);
}

} // namespace bench
