#pragma once
#include "store/Session.h"
#include <istream>
#include <string>
#include <vector>

namespace tools {

// "correct ...": the payrun corrections through the same routines as the Correct Errors screens.
// Removals and clears read the practice manager's password from `passwordInput` (one line). Prints
// what was done, or the refusal, as JSON. Returns the exit code.
int RunCorrectCommand(store::Session& session, const std::vector<std::string>& args,
                      std::istream& passwordInput);

} // namespace tools
