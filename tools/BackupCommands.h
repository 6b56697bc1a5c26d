#pragma once
#include <string>
#include <vector>

namespace tools {

// "backup floppy|site SITE", "restore floppy|site SITE --password PW", "emergency-restore MONTH|latest
// --password PW" and "helpline-copy": the backup screens' steps with every question answered OK or Yes;
// prints the outcome and the messages as JSON. Returns the exit code.
int RunBackupCommand(const std::string& folder, const std::vector<std::string>& args,
                     const std::string& today);

} // namespace tools
