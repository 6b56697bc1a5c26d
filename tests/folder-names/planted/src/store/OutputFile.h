#pragma once
#include <string>

#include "platform/Folder.h"

namespace store {

platform::Folder OpenOutputFolder(const std::string& folder);

// Inlined wherever it is called: no call of it stands apart, only the line table's chain.
[[gnu::always_inline]] inline platform::Folder OpenFolderOfOutput(const std::string& path) {
    return platform::Folder::OpenChosen(path + "/..");
}

} // namespace store
