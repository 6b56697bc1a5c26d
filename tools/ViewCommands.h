#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "view payslip|summary|p11|p32|budget ...": a view's rows as JSON, through the views' own row models.
// Returns the exit code.
int RunViewCommand(store::Session& session, const std::vector<std::string>& args);

} // namespace tools
