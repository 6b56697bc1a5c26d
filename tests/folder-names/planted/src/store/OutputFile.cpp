/*
 * Hands the folder's name to Folder::OpenChosen and returns the result.
 */
#include "store/OutputFile.h"

namespace store {

platform::Folder OpenOutputFolder(const std::string& folder) {
    return platform::Folder::OpenChosen(folder);
}

} // namespace store
