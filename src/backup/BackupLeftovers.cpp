#include "backup/BackupLeftovers.h"

#include <sys/stat.h>

#include "backup/BackupRestore.h"
#include "backup/CDBackup.h"
#include "platform/AsciiText.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryNames.h"
#include "store/FixedText.h"

namespace backup {

namespace fs = std::filesystem;

void RemoveDataFolderLeftovers(const platform::Folder& data) {
    const std::string check = platform::AsciiLower(CDCheckFolderName),
                      reading = platform::AsciiLower(CDRestoreFolderName);
    for (const std::string& entry : data.List()) {
        const std::string name = platform::AsciiLower(entry);
        // Under the fixed name earlier versions gave it, or one the data folder's handle gives it.
        const bool file = platform::IsTemporaryBeside(name, CDDateStampFileName, platform::TemporarySuffix,
                                                      platform::TemporarySpelling::OrEarlierFixed) ||
                          platform::IsTemporaryBeside(name, DataSetArchiveName, platform::TemporarySuffix,
                                                      platform::TemporarySpelling::OrEarlierFixed);
        const bool folder = name == check || name == reading;
        struct stat st {};
        if ((!file && !folder) || data.Stat(entry, st) != 0) continue;
        // Only the kind of entry the program makes; a link goes as a link.
        if (S_ISLNK(st.st_mode) || (file && S_ISREG(st.st_mode)) || (folder && S_ISDIR(st.st_mode)))
            data.RemoveTree(entry);
    }
}

} // namespace backup
