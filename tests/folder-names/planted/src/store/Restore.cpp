#include "store/OutputFile.h"

namespace store {

// Where the clerk's names come in: each opened once, and handed on open.
platform::Folder OpenRestoreFolder(const std::string& typed) {
    return OpenOutputFolder(typed);
}

platform::Folder OpenRestoreFileFolder(const std::string& typed) {
    return OpenFolderOfOutput(typed);
}

} // namespace store
