#include <gtest/gtest.h>

#include "TempFolder.h"
#include "store/DataSet.h"
#include "store/PasswordFile.h"
#include "store/PracticeSettings.h"
#include "store/RecordFile.h"
#include "store/ShippedDataSet.h"
#include "store/TaxParameters.h"

namespace {

using namespace store;

TEST(ShippedDataSet, ANewFolderReadsAsANewInstallation) {
    TempFolder dir;
    CreateShippedDataSet(dir / "data", "moke");
    const auto folder = dir / "data";
    DataSet data(folder);

    TaxParameters tax = ReadTaxParameters(folder);
    EXPECT_EQ(tax.StartingRateBand, 2230); // the set from May 2007
    EXPECT_EQ(tax.BasicRateBand, 32370);
    EXPECT_EQ(tax.EmployerNICRates[4].BandB, 3.7f);
    PracticeSettingsRead practice = ReadPracticeSettings(folder);
    EXPECT_FALSE(practice.Notice);
    EXPECT_EQ(practice.Settings.WindowOpeningSpeed, 170);
    PasswordFile pass = ReadPasswordFile(folder);
    EXPECT_TRUE(VerifyPassword("moke", pass.PayrollLine));
    EXPECT_EQ(pass.PayrollLine, pass.PracticeManagerLine);
    EXPECT_EQ(data.ReadCurrentTaxPeriod(), 0);
    EXPECT_EQ(data.CountEmployees(true), 0);
    for (int p = 1; p <= 12; ++p) EXPECT_FALSE(data.MonthAdjustmentsSaved(p));
    EXPECT_EQ(data.ReadEOYSubmissionCount(), 0);
    EXPECT_EQ(data.ReadEOYData().Data.AcceptedSubmissionExists, 0);

    RecordFile payacc(data.File("payacc.dat"), AccountsLinkRecordLength);
    EXPECT_EQ(payacc.RecordCount(), 127);
    EXPECT_EQ(payacc.Read<AccountsLinkHeader>(1).Value1, 0);
    EXPECT_EQ(payacc.Read<AccountsLinkHeader>(3).Value1, 1);
    EXPECT_EQ(payacc.Read<AccountsLinkRecord>(8).InUse[0], FreeMarker);
    EXPECT_EQ(RecordFile(data.File("Sched07.dat"), ScheduleBreakRecordLength).RecordCount(), 8400);
    EXPECT_EQ(RecordFile(data.File("payref.dat"), ChequeNumberRecordLength).RecordCount(), 1452);

    EXPECT_TRUE(HoldsDataSet(folder));
    EXPECT_THROW(CreateShippedDataSet(folder, "other"), StoreError); // never over an existing data set
    EXPECT_TRUE(VerifyPassword("moke", ReadPasswordFile(folder).PayrollLine));
}

} // namespace
