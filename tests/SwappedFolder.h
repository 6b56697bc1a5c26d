#pragma once
// A folder the program holds moved aside, and a link to another folder left at its name: what an
// outsider does to make the program's name for the folder lead somewhere else.
#include <filesystem>

// Where the folder now stands.
inline std::filesystem::path SwapForLink(const std::filesystem::path& folder,
                                         const std::filesystem::path& other) {
    const std::filesystem::path aside = folder.string() + ".aside";
    std::filesystem::rename(folder, aside);
    std::filesystem::create_directory_symlink(other, folder);
    return aside;
}
