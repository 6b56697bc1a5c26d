#pragma once
#include <filesystem>

namespace app {

// The folder the program's own files (access.ini) are installed in: beside the executable.
std::filesystem::path ProgramFilesFolder();

} // namespace app
