// Sets up a new data folder holding the data set a new installation ships with.
#include <iostream>

#include "app/ProgramFolder.h"
#include "store/AccessSettings.h"
#include "store/ShippedDataSet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: payroll-install DATA_FOLDER\n";
        return 2;
    }
    try {
        const auto access = store::ReadAccessSettings(app::ProgramFilesFolder() / "access.ini");
        store::CreateShippedDataSet(argv[1], access.InitialPassword);
        std::cout << "A new 2007/08 data set has been set up in " << argv[1] << ".\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "payroll-install: " << e.what() << "\n";
        return 1;
    }
}
