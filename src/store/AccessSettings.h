#pragma once
// The program's access settings, kept in access.ini beside the program rather than in its code:
// the password a new installation starts with, and the master password (as a hash) that is
// accepted wherever the practice manager's password is.
#include <filesystem>
#include <string>

namespace store {

struct AccessSettings {
    std::string InitialPassword;
    std::string MasterPasswordHash;
};

// Throws StoreError naming the file when it is missing or lacks either setting.
AccessSettings ReadAccessSettings(const std::filesystem::path& iniFile);

} // namespace store
