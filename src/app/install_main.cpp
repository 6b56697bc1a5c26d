// Sets up a new data folder holding the data set a new installation ships with.
#include <iostream>
#include <string>

#include "app/OpenDataFolder.h"
#include "app/ProgramFolder.h"
#include "platform/FileSystem.h"
#include "store/AccessSettings.h"
#include "store/ShippedDataSet.h"

namespace {

constexpr const char* Usage = "usage: payroll-install DATA_FOLDER\n"
                              "  sets up DATA_FOLDER with the data set a new installation ships with\n"
                              "  (a folder whose name starts with a dash is given as ./-name)\n";

} // namespace

int main(int argc, char** argv) {
    platform::KeepNewFilesPrivate();
    const std::string arg = argc == 2 ? argv[1] : "";
    if (arg == "--help" || arg == "-h") {
        std::cout << Usage;
        return 0;
    }
    // An option is never taken for a folder name.
    if (argc != 2 || arg.empty() || arg[0] == '-') {
        std::cerr << Usage;
        return 2;
    }
    try {
        const auto access = store::ReadAccessSettings(app::ProgramFilesFolder() / "access.ini");
        // Held until the data set stands, so no program opens it half made and no second install
        // works beside this one.
        const store::DataSetLock lock = app::LockFolderForInstall(argv[1]);
        store::CreateShippedDataSet(lock.DataFolder(), access.InitialPassword);
        std::cout << "A new 2007/08 data set has been set up in " << argv[1] << ".\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "payroll-install: " << e.what() << "\n";
        return 1;
    }
}
