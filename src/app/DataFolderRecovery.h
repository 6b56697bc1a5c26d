#pragma once
// The start-up recovery of a data folder. The program's start and every payroll-tool command call it
// before they read anything: it completes (or, for the employee reorder, puts back) any operation a
// crash cut short under its journal, then removes what interrupted operations left under the
// program's own names, so no command ever reads a half-applied change and the folder is clean after
// one start.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// An operation the recovery finished, as the operator is told of it.
struct RecoveredOperation {
    std::string Title;
    std::string Text;
};

// Every interrupted staged change (restore, employee reorder, correction, year transfer, holiday-year
// move) in the order its journal was written; then the leftovers. Throws store::StoreError naming the
// operation when one cannot be completed; the leftovers are removed quietly.
std::vector<RecoveredOperation> RecoverDataFolder(const std::filesystem::path& folder);

} // namespace app
