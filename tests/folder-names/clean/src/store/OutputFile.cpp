#include "store/OutputFile.h"

namespace store {

platform::Folder OpenOutputFolder(const std::string& folder) {
    return platform::Folder::OpenChosen(folder);
}

// Inlined wherever the batch calls it: no call of it stands apart there, only the line table's chain.
[[gnu::always_inline]] inline platform::Folder OpenFolderOfOutput(const std::string& path) {
    return platform::Folder::OpenChosen(path + "/..");
}

// Its copy standing apart, as a function called from other batches has.
platform::Folder (*const OutputFolderOpener)(const std::string&) = &OpenFolderOfOutput;

} // namespace store
