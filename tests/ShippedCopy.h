#pragma once
// A new installation's data set for a fixture: installed once per test program and copied, with the
// practice settings written again for the folder they name. The install hashes the initial password
// slowly, and the fixtures make a data set for nearly every case; the copies keep it hashed at the fewest
// rounds a stored line may name, as every login over them checks it.
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/ShippedDataSet.h"

// A new installation's data set in `folder`, set up as the install sets it up: the folder opened once
// and judged, the files written through its handle (no lock file left to be copied with them).
inline void InstallDataSet(const std::filesystem::path& folder, const std::string& initialPassword) {
    store::CreateShippedDataSet(store::OpenInstallFolder(folder), initialPassword);
}

inline void CopyShippedDataSet(const std::filesystem::path& folder, const std::string& initialPassword) {
    namespace fs = std::filesystem;
    struct Installs {
        pid_t Owner = ::getpid();
        TempFolder Root;
        ~Installs() {
            // A forked child that exits leaves the installs to the program that made them.
            if (::getpid() != Owner) Root.Path.clear();
        }
    };
    static Installs installs;
    const fs::path made = installs.Root / initialPassword;
    if (!fs::exists(made)) {
        InstallDataSet(made, initialPassword);
        const std::string salt = store::NewSaltHex();
        const std::string line = store::HashPassword(initialPassword, salt, store::MinPasswordHashIterations);
        store::WritePasswordFile(OpenDataSet(made), {line, line});
    }
    fs::create_directories(folder);
    fs::copy(made, folder, fs::copy_options::recursive);
    store::WritePracticeSettings(OpenDataSet(folder), store::DefaultPracticeSettings(folder));
}
