#pragma once
// An archive's entries read by its path, for the checks of the tests: its folder opened as chosen and
// the archive read from that folder.
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/Folder.h"
#include "platform/ZipArchive.h"

inline std::vector<std::string> ZipEntryNames(const std::filesystem::path& archive) {
    return platform::ZipArchive::EntryNames(platform::Folder::OpenChosen(archive.parent_path()),
                                            archive.filename().string());
}

inline std::string ZipEntry(const std::filesystem::path& archive, const std::string& name) {
    return platform::ZipArchive::ReadEntry(platform::Folder::OpenChosen(archive.parent_path()),
                                           archive.filename().string(), name, TestFileBound);
}
