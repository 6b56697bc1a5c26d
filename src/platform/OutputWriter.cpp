#include "platform/OutputWriter.h"

#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace platform {

void WriteChosenFile(const fs::path& path, const std::string& contents) {
    const fs::path named = fs::absolute(path).lexically_normal();
    Folder::OpenChosen(named.parent_path()).WriteWhole(named.filename().string(), contents);
}

} // namespace platform
