#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "ssp N M ..." and "statpay N M ...": the SSP diary and wizard, and the statutory pay wizard, run on
// employee N of tax month M's payrun through the same rules as the screens; prints JSON. Returns the
// exit code.
int RunSSPCommand(store::Session& session, const std::vector<std::string>& args);
int RunStatutoryPayCommand(store::Session& session, const std::vector<std::string>& args);

} // namespace tools
