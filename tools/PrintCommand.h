#pragma once
#include "store/Session.h"
#include <string>
#include <vector>

namespace tools {

// "print staff-list [--budget N] --pdf FILE" and "print registrar-list --pdf FILE": the employee lists
// written to a PDF through the same routines as the print menu. Returns the exit code.
int RunPrintCommand(store::Session& session, const std::vector<std::string>& args);

} // namespace tools
