#include "backup/BackupLeftovers.h"

#include "backup/BackupRestore.h"
#include "backup/CDBackup.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "store/FixedText.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

const std::string TemporarySuffix = platform::TemporarySuffix;

} // namespace

void RemoveDataFolderLeftovers(const fs::path& dataFolder) {
    const std::string check = platform::AsciiLower(CDCheckFolderName),
                      reading = platform::AsciiLower(CDRestoreFolderName);
    const std::string stampTemporary = platform::AsciiLower(CDDateStampFileName) + TemporarySuffix,
                      archiveTemporary = platform::AsciiLower(DataSetArchiveName) + TemporarySuffix;
    platform::RemoveOwnEntries(dataFolder, [&](const std::string& name) {
        if (name == stampTemporary || name == archiveTemporary) return platform::EntryKind::File;
        if (name == check || name == reading) return platform::EntryKind::Folder;
        return platform::EntryKind::None;
    });
}

} // namespace backup
