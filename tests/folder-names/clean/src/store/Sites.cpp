#include "store/OutputFile.h"

namespace store {

// A site's folder opened once goes on held.
bool SiteStamped(const platform::Folder& site) {
    return site.HasFile("stamp.dat");
}

} // namespace store
