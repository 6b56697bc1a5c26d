#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/FileSystem.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

// `slowChecks` also checks the password, which takes a deliberately slow hash.
void ExpectNewInstallation(const std::filesystem::path& folder, bool slowChecks = true) {
    DataSet data(folder);

    TaxParameters tax = ReadTaxParameters(folder);
    EXPECT_EQ(tax.StartingRateBand, 2230); // the set from May 2007
    EXPECT_EQ(tax.BasicRateBand, 32370);
    EXPECT_EQ(tax.EmployerNICRates[4].BandB, 3.7f);
    PracticeSettingsRead practice = ReadPracticeSettings(folder);
    EXPECT_FALSE(practice.Notice);
    EXPECT_EQ(practice.Settings.WindowOpeningSpeed, 170);
    PasswordFile pass = ReadPasswordFile(folder);
    if (slowChecks) {
        EXPECT_TRUE(VerifyPassword("moke", pass.PayrollLine));
    }
    EXPECT_EQ(pass.PayrollLine, pass.PracticeManagerLine);
    EXPECT_EQ(data.ReadCurrentTaxPeriod(), 0);
    EXPECT_EQ(data.CountEmployees(true), 0);
    for (int p = 1; p <= 12; ++p)
        EXPECT_FALSE(data.MonthAdjustmentsSaved(p));
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 0);
    EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 0);

    RecordFile payacc(data.File("payacc.dat"), AccountsLinkRecordLength);
    EXPECT_EQ(payacc.RecordCount(), 127);
    EXPECT_EQ(payacc.Read<AccountsLinkHeader>(1).Value1, 0);
    EXPECT_EQ(payacc.Read<AccountsLinkHeader>(3).Value1, 1);
    EXPECT_EQ(payacc.Read<AccountsLinkRecord>(8).InUse[0], FreeMarker);
    EXPECT_EQ(RecordFile(data.File("Sched07.dat"), ScheduleBreakRecordLength).RecordCount(), 8400);
    EXPECT_EQ(RecordFile(data.File("payref.dat"), ChequeNumberRecordLength).RecordCount(), 1452);
    EXPECT_EQ(practice.Settings.BankExportFolder,
              std::filesystem::absolute(folder).lexically_normal().string());
    EXPECT_FALSE(InstallInterrupted(folder));
}

TEST(ShippedDataSet, ANewFolderReadsAsANewInstallation) {
    TempFolder dir;
    CreateShippedDataSet(dir / "data", "moke");
    const auto folder = dir / "data";
    ExpectNewInstallation(folder);

    EXPECT_TRUE(HoldsDataSet(folder));
    EXPECT_THROW(CreateShippedDataSet(folder, "other"), StoreError); // never over an existing data set
    EXPECT_TRUE(VerifyPassword("moke", ReadPasswordFile(folder).PayrollLine));
}

// Thrown past every handler, as a crash ends the install: nothing after the stopped write runs.
struct Crash {};

TEST(ShippedDataSet, AnInterruptedInstallIsCompletedByASecondOne) {
    platform::SetFlushToDisk(false);
    // A folder that does not exist yet, one that exists empty, and one holding the practice's own files.
    for (const std::string kind : {"new", "empty", "holding other files"}) {
        auto prepare = [&](TempFolder& dir) {
            if (kind != "new") std::filesystem::create_directory(dir / "data");
            if (kind == "holding other files") dir.Write("data/notes.txt", "ours");
        };
        int writes = 0;
        {
            TempFolder dir;
            prepare(dir);
            platform::SetWriteHook([&](const std::filesystem::path&) { ++writes; });
            CreateShippedDataSet(dir / "data", "moke");
            platform::SetWriteHook({});
        }
        // The files are built aside first (all alike for the target), then moved in: stop at the ends
        // of the building, at the mark, at the first, a middle and the last move, and at the mark's removal.
        const int built = kind == "holding other files" ? writes - 15 : writes - 1;
        std::vector<int> stops = {1, built};
        for (int k : {built + 1, built + 2, built + 8, writes - 1, writes})
            if (k > built && k <= writes && std::find(stops.begin(), stops.end(), k) == stops.end())
                stops.push_back(k);
        for (int stopAt : stops) {
            SCOPED_TRACE(kind + ", stopped at write " + std::to_string(stopAt) + " of " +
                         std::to_string(writes));
            TempFolder dir;
            prepare(dir);
            const auto folder = dir / "data";
            int count = 0;
            platform::SetWriteHook([&](const std::filesystem::path&) {
                if (++count == stopAt) throw Crash{};
            });
            EXPECT_THROW(CreateShippedDataSet(folder, "moke"), Crash);
            platform::SetWriteHook({});
            // What is there is never taken for a data set: it is nothing, or says it is unfinished.
            EXPECT_FALSE(HoldsDataSet(folder));
            CreateShippedDataSet(folder, "moke");
            ExpectNewInstallation(folder, false);
            EXPECT_FALSE(std::filesystem::exists(dir / ".data.installing"));
            if (kind == "holding other files") {
                EXPECT_EQ(dir.Read("data/notes.txt"), "ours");
            }
        }
    }
    platform::SetFlushToDisk(true);
}

} // namespace
