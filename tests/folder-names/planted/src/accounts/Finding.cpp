#include "platform/Folder.h"

namespace accounts {

// A folder found and handed on as its name, then opened again by it.
std::string FindPayrollFolder(const std::string& program) {
    const auto at = platform::Folder::OpenChosen(program); // refused: platform::Folder::OpenChosen
    return at.HasFile("paycodes.gpa") ? program : std::string();
}

bool HoldsCodes(const std::string& folder) {
    return platform::Folder::OpenChosen(folder).HasFile("paycodes.gpa"); // refused: platform::Folder::OpenChosen
}

} // namespace accounts
