#pragma once
// Reading a file of a folder that need not be there yet.
#include <cstdint>
#include <string>

#include "platform/Folder.h"

namespace platform {

// The whole of the plain file `name` below `folder`; empty when none stands there. A link under the name
// is no file of the folder's: it is never followed, and what it leads to is never read.
inline std::string ReadFileIfThere(const Folder& folder, const std::string& name,
                                   std::uintmax_t maxBytes = UINTMAX_MAX) {
    return folder.HasFile(name) ? folder.Read(name, maxBytes) : std::string();
}

} // namespace platform
