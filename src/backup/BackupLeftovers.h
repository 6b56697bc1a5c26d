#pragma once
// What an interrupted backup or restore leaves behind under the program's own names. The next run of
// the operation and the next start remove it, quietly: a leftover is never needed by anything.
#include <filesystem>
#include <string>
#include <vector>

namespace backup {

// In the data folder: the zip library's half-made archive of the data set ("Payroll.zip." and six
// characters), the disc files read back or read out (CDBackup.check, CDRestore.reading) and the CD
// stamp's temporary file.
void RemoveDataFolderLeftovers(const std::filesystem::path& dataFolder);
// At a floppy or site folder: the copies still being written ("*.zip.writing"), the probe and the
// stamp's temporary file.
void RemoveTargetLeftovers(const std::filesystem::path& targetFolder);
// In a folder of CD images: images never read back ("PayrollBackup-*.iso.writing") and the check
// copies earlier versions made beside them ("PayrollBackup-*.iso.check").
void RemoveImageLeftovers(const std::filesystem::path& imageFolder);
// All of them for a data folder: its own, the floppy stand-in's, the backup sites' (as stored) and
// those of the folder where CD images go unless the operator chooses.
void RemoveBackupLeftovers(const std::filesystem::path& dataFolder, const std::vector<std::string>& sites);

} // namespace backup
