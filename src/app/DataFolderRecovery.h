#pragma once
// The start-up recovery of a data folder. The program's start and every payroll-tool command call it
// before they read anything: it completes (or, for the employee reorder, puts back) any operation a
// crash cut short under its journal, then removes what interrupted operations left under the
// program's own names, so no command ever reads a half-applied change and the folder is clean after
// one start.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class Folder;
}

namespace app {

// An operation the recovery finished, as the operator is told of it.
struct RecoveredOperation {
    std::string Title;
    std::string Text;
};

// The data folder opened (never a link at its own name), once it is found to hold a payroll data set: its
// key files (Tax.p07, Employee.p07) or the journal of an operation to complete. Else throws
// store::StoreError saying what is wrong, having touched nothing. An install cut short is refused:
// payroll-install completes it. An install mark beside what no install left (a data set in use) is no
// install: the recovery says so and removes the mark.
platform::Folder OpenDataSetFolder(const std::filesystem::path& folder);

// First the check of OpenDataSetFolder. Then every interrupted staged change (restore, employee reorder,
// correction, year transfer, holiday-year move) in the order its journal was written; then the leftovers,
// in the data folder only under the program's own names and as the kind of entry it writes, and elsewhere
// only what the journal of temporary files names. Throws store::StoreError naming the operation when one
// cannot be completed; the leftovers are removed quietly. `data` is the data folder's handle (the lock's,
// whose writes pass its checks).
std::vector<RecoveredOperation> RecoverDataFolder(const platform::Folder& data);

} // namespace app
