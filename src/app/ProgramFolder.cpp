#include "app/ProgramFolder.h"

namespace app {

std::filesystem::path ProgramFilesFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

} // namespace app
