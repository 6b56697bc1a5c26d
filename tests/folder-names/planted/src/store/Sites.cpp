#include "store/OutputFile.h"

namespace store {

// Batched with the openers: a call to a function of the same object, and one inlined into it.
bool SiteStamped(const std::string& site) {
    return OpenOutputFolder(site).HasFile("stamp.dat"); // refused: store::OpenOutputFolder
}

bool SiteHoldsASet(const std::string& site) {
    return OpenFolderOfOutput(site + "/set.zip").HasFile("set.zip"); // refused: store::OpenFolderOfOutput
}

} // namespace store
