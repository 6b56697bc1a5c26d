#include "store/AccessSettings.h"

#include "platform/FileSystem.h"
#include "platform/ProfileFile.h"
#include "store/DataSet.h"

namespace store {

AccessSettings ReadAccessSettings(const std::filesystem::path& iniFile) {
    platform::ProfileFile profile;
    try {
        profile = platform::ProfileFile::Load(iniFile);
    } catch (const platform::FileError&) {
        throw StoreError("The program's access settings file " + iniFile.string() + " is missing or cannot be read.");
    }
    AccessSettings s{profile.Get("Passwords", "Initial", ""), profile.Get("Passwords", "MasterHash", "")};
    if (s.InitialPassword.empty() || s.MasterPasswordHash.empty())
        throw StoreError("The program's access settings file " + iniFile.string() +
                         " must give both the initial password and the master password hash.");
    return s;
}

} // namespace store
