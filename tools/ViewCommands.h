#pragma once
#include <string>
#include <vector>

namespace tools {

// "view payslip|summary|p11|p32|budget ...": a view's rows as JSON, through the views' own row models.
// Returns the exit code.
int RunViewCommand(const std::string& folder, const std::vector<std::string>& args);

} // namespace tools
