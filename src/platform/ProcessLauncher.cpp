#include "platform/ProcessLauncher.h"

#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

std::string CheckProgramStart(const fs::path& program, const fs::path& workingFolder) {
    std::error_code ec;
    if (!program.is_absolute()) return "the program's path " + program.string() + " is not absolute";
    if (!fs::is_regular_file(program, ec)) return program.string() + " is not a program file";
    if (::access(program.c_str(), X_OK) != 0) return program.string() + " cannot be run";
    if (!workingFolder.is_absolute() || !fs::is_directory(workingFolder, ec))
        return "the folder " + workingFolder.string() + " does not exist";
    return {};
}

std::string RecordingLauncher::Start(const fs::path& program, const std::vector<std::string>& arguments,
                                     const fs::path& workingFolder) {
    if (auto why = CheckProgramStart(program, workingFolder); !why.empty()) return why;
    if (!Failure.empty()) return Failure;
    History.push_back({program, arguments, workingFolder});
    return {};
}

} // namespace platform
