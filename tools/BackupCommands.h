#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "backup floppy|site SITE", "restore floppy|site SITE", "emergency-restore MONTH|latest" (both with
// the practice manager's password on standard input) and "helpline-copy": the backup screens' steps
// with every question answered OK or Yes; prints the outcome and the messages as JSON. Returns the exit
// code.
int RunBackupCommand(store::Session& session, const std::vector<std::string>& args, const std::string& today);

} // namespace tools
