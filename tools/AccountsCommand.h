#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "accounts-transfer M --folder DIR [--date DD/MM/YYYY]": keeps DIR as the accounts program's folder, runs
// the Accounts Transfer button's checks and writes tax month M's transfer file as the transfer screen's
// OK does, with the month's stored cheque numbers; every message printed. Returns the exit code.
int RunAccountsTransferCommand(store::Session& session, const std::vector<std::string>& args,
                               const std::string& today);

} // namespace tools
