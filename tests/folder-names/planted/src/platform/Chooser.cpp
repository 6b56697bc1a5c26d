#include "platform/Folder.h"

namespace platform {

// The platform's own opening of a name passes.
bool Stands(const std::string& name) {
    return Folder::OpenChosen(name).HasFile(".");
}

} // namespace platform
