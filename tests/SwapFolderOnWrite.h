#pragma once
// Someone swapping a folder between a program's judgement of it and its write: at the first write whose
// file name starts with `prefix`, `folder` is moved to `movedTo` and a link to `linkTo` put in its place.
#include <filesystem>
#include <string>

#include "WriteHook.h"

struct SwapFolderOnWrite {
    SwapFolderOnWrite(const std::string& prefix, const std::filesystem::path& folder,
                      const std::filesystem::path& movedTo, const std::filesystem::path& linkTo) {
        platform::SetWriteHook([=, this](const std::filesystem::path& path) {
            if (Swapped || path.filename().string().rfind(prefix, 0) != 0) return;
            std::filesystem::rename(folder, movedTo);
            std::filesystem::create_directory_symlink(linkTo, folder);
            Swapped = true;
        });
    }
    ~SwapFolderOnWrite() { platform::SetWriteHook({}); }
    SwapFolderOnWrite(const SwapFolderOnWrite&) = delete;
    SwapFolderOnWrite& operator=(const SwapFolderOnWrite&) = delete;

    bool Swapped = false;
};
