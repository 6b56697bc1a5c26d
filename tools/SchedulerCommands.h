#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "scheduler list|add|remove|units ...": the holiday chart of a year read, changed and stored through
// the scheduler screen's logic; JSON out, refusals on stderr. Returns the exit code.
int RunSchedulerCommand(store::Session& session, const std::vector<std::string>& args,
                        const std::string& today);

} // namespace tools
