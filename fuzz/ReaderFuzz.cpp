// libFuzzer target for one reader of the data set (chosen by PAYROLL_FUZZ_FILE at build time): the
// input is written as that file of a scratch data folder and read; the reader may give a value or
// the file's own error, nothing else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "LockedFolder.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"
#include "store/PayrunMark.h"
#include "store/PracticeSettings.h"
#include "store/RecordChecks.h"
#include "store/TaxParameters.h"

namespace {

// The static is set up on the first call only, so the folder is made once per process. The process
// number in its name keeps fuzzers running side by side from overwriting each other's input.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("payroll-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        platform::SetFlushToDisk(false);
        return f;
    }();
    return folder;
}

// Picks the reader by file name and discards what it returns, since only the exceptions matter to
// the caller. A name that matches no branch merely opens the data set.
void Read(const std::string& file) {
    const store::DataSet data = OpenDataSet(Folder());
    if (file == "Tax.p07") {
        store::ReadTaxParameters(OpenDataSet(Folder()));
    } else if (file == "Pract07.dat") {
        store::ReadPracticeSettings(OpenDataSet(Folder()));
        // Files with ".damaged" in their names are removed after the read, or they would pile up
        // in the folder from one input to the next.
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            if (entry.path().filename().string().find(".damaged") != std::string::npos)
                std::filesystem::remove(entry.path());
    } else if (file == "pass.dat") {
        store::ReadPasswordFile(OpenDataSet(Folder()));
    } else if (file == "TaxPer.p07") {
        data.ReadCurrentTaxPeriod();
    } else if (file == "EOYData.p07") {
        data.ReadEOYData();
    } else if (file == "PayrunUnderWay.dat") {
        store::UnfinishedPayrunWarning(data);
    } else if (file == "Employee.p07") {
        // The decoded record goes on through the value check, so that the check too meets
        // arbitrary field contents.
        store::FindImpossibleValue(data.ReadEmployeeRecord(1));
        data.CountEmployees(true);
    } else if (file == "Monthly.p07") {
        store::MonthSummary summary;
        store::FindImpossibleValue(data.ReadMonthlyRecord(1, 1, &summary));
    } else if (file == "Totals.p07") {
        store::FindImpossibleValue(data.ReadEmployeeTotals(1, 12));
    } else if (file == "Tempadj.p07") {
        store::FindImpossibleValue(data.ReadTempAdjustment(1, 1));
        data.MonthAdjustmentsSaved(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string file = PAYROLL_FUZZ_FILE;
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before Read opens it. Truncating keeps the tail of a longer earlier input out of a shorter
    // one.
    std::ofstream(Folder() / file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // These two exception types count as a proper refusal. Anything else escapes the function, and
    // libFuzzer reports it as a crash.
    try {
        Read(file);
    } catch (const store::StoreError&) {
    } catch (const platform::FileError&) {
    }
    return 0;
}
