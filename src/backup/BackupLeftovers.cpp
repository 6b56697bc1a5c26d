#include "backup/BackupLeftovers.h"

#include <algorithm>
#include <cctype>

#include "backup/BackupRestore.h"
#include "backup/CDBackup.h"
#include "platform/FileSystem.h"
#include "store/FixedText.h"
#include "platform/AsciiText.h"

namespace backup {

namespace fs = std::filesystem;

namespace {

const std::string TemporarySuffix = platform::TemporarySuffix;

} // namespace

void RemoveDataFolderLeftovers(const fs::path& dataFolder) {
    const std::string archive = platform::AsciiLower(DataSetArchiveName) + ".";
    const std::string check = platform::AsciiLower(CDCheckFolderName),
                      reading = platform::AsciiLower(CDRestoreFolderName);
    const std::string stampTemporary = platform::AsciiLower(CDDateStampFileName) + TemporarySuffix;
    platform::RemoveEntriesNamed(dataFolder, [&](const std::string& name) {
        // libzip names its temporary "<archive>.XXXXXX".
        const bool zipTemporary =
            name.starts_with(archive) && name.size() == archive.size() + 6 &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(archive.size()), name.end(),
                        [](unsigned char c) { return std::isalnum(c) != 0; });
        return zipTemporary || name == check || name == reading || name == stampTemporary;
    });
}

void RemoveTargetLeftovers(const fs::path& targetFolder) {
    const std::string probe = platform::AsciiLower(DataSetArchiveName) + ".probe";
    const std::string stampTemporary = platform::AsciiLower(DateStampFileName) + TemporarySuffix;
    platform::RemoveEntriesNamed(targetFolder, [&](const std::string& name) {
        return name.ends_with(".zip.writing") || name == probe || name == probe + TemporarySuffix ||
               name == stampTemporary;
    });
}

void RemoveImageLeftovers(const fs::path& imageFolder) {
    platform::RemoveEntriesNamed(imageFolder, [](const std::string& name) {
        return name.starts_with("payrollbackup-") &&
               (name.ends_with(std::string(".iso") + ImageWritingSuffix) || name.ends_with(".iso.check"));
    });
}

void RemoveBackupLeftovers(const fs::path& dataFolder, const std::vector<std::string>& sites) {
    RemoveDataFolderLeftovers(dataFolder);
    RemoveTargetLeftovers(FloppyDriveFolder(dataFolder));
    for (const std::string& site : sites)
        if (!store::Trim(site).empty())
            RemoveTargetLeftovers(SiteTarget(store::Trim(site), dataFolder).Folder);
    RemoveImageLeftovers(DefaultCDImage(dataFolder, "").parent_path());
}

} // namespace backup
