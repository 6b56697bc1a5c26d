#pragma once
// What an interrupted backup or restore leaves behind in the data folder under the program's own
// names. The next run of the operation and the next start remove it, quietly: a leftover is never
// needed by anything. What they make elsewhere is named in the journal of temporary files
// (store/TemporaryFiles.h) and removed by the next start from there.
#include "platform/Folder.h"

namespace backup {

// In the data folder: the folder the archive of the data set is made in (Payroll.zip.building), the
// disc files read back or read out (CDBackup.check, CDRestore.reading) and the CD
// stamp's temporary file; each only as the kind of entry the program makes (a link as a link).
void RemoveDataFolderLeftovers(const platform::Folder& dataFolder);

} // namespace backup
