#include "platform/Folder.h"

namespace setup {

// Where the clerk's choice comes in: opened once, and handed on open.
platform::Folder OpenChoice(const std::string& typed) {
    return platform::Folder::OpenChosen(typed);
}

} // namespace setup
