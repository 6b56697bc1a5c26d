/*
 * Makes a writer whose path is made absolute at once, so a later change of working directory does
 * not redirect it.
 */
#include "platform/OutputWriter.h"

#include "platform/FileSystem.h"
#include "platform/Folder.h"

namespace platform {

OutputWriter ChosenFileWriter(const fs::path& path) {
    const fs::path named = fs::absolute(path).lexically_normal();
    return [named](const std::string& contents) {
        Folder::OpenChosen(named.parent_path()).WriteWhole(named.filename().string(), contents);
    };
}

} // namespace platform
