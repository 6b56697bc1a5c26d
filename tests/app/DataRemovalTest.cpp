/*
 * Checks two removals on a shipped data set: one that clears all payroll data and one that clears
 * only scheduler data. The fixture first fills the folder and the in-memory state with values that
 * differ from the cleared ones, so an unchanged field fails its check. Each test then runs one
 * removal and reads the files back from disk, checking both what went and what had to stay.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppTestData.h"
#include "LockedFolder.h"
#include "app/DataRemoval.h"
#include "platform/FileSystem.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace {

class DataRemoval : public testing::Test {
  protected:
    // Must stay declared before the session, which opens its data set from this folder's path
    // while the fixture is being constructed.
    ShippedFolder shipped;
    store::Session session{OpenDataSet(shipped.Folder.Path)};
    app::ShellState state;

    void SetUp() override {
        session.PracticeManagerAccess = -1;
        session.Practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
        session.Practice.PracticeName = "Riverside Surgery";
        session.Practice.PayslipMessages[3][7] = "Happy retirement";
        store::WritePracticeSettings(OpenDataSet(shipped.Folder.Path), session.Practice);

        auto e = shipped.AddEmployee(7, "Ann", "Smith");
        e.HolidayUnit = 2;
        e.StandardWeekAmHours[0] = 3.5f;
        e.HolidayAllowance[1] = 25;
        store::SetInUse(e.StandardWeekDefined, true);
        e.NINumber.Set("AB123456C");
        // The edits above change only the local copy, so nothing reaches the disk until this
        // write.
        shipped.Data.Records("Employee.p07", store::EmployeeRecordLength)
            .Write(store::EmployeeRecordNumber(7), e);
        shipped.Data.WriteCurrentTaxPeriod(5);
        auto totals = store::BlankTotals();
        store::SetInUse(totals.InUse, true);
        totals.GrossPayToDate = 1234.56;
        shipped.Data.WriteEmployeeTotals(7, 5, totals);
        store::RecordFile sched = shipped.Data.Records("Sched07.dat", store::ScheduleBreakRecordLength);
        auto booking = store::BlankScheduleBreak();
        store::SetInUse(booking.InUse, true);
        booking.BreakType = 1;
        sched.Write(301, booking);

        // Each folder gets one file that the full removal deletes and one that it must leave.
        shipped.Folder.Write("photographs/photo007.jpg", "jpeg");
        shipped.Folder.Write("photographs/readme.txt", "keep");
        shipped.Folder.Write("let/L0001.doc", "letter");
        shipped.Folder.Write("let/Other.doc", "keep");
        state.DirectBankPaymentsOn = 1;
        state.AccountsLinkHeader1.Value1 = 2;
    }

    // Opens the file again on each call, so the count shows what is on disk after a removal.
    // Records count from 1, hence the inclusive bound; a file with no records gives 0.
    int ScheduleBookingsInUse() {
        store::RecordFile sched = shipped.Data.Records("Sched07.dat", store::ScheduleBreakRecordLength);
        int n = 0;
        for (int r = 1; r <= sched.RecordCount(); ++r)
            n += store::InUse(sched.Read<store::ScheduleBreakRecord>(r).InUse);
        return n;
    }
};

TEST_F(DataRemoval, AllPayrollDataGoesButSettingsStay) {
    const std::string passBefore = shipped.Folder.Read("pass.dat");
    const std::string taxBefore = shipped.Folder.Read("Tax.p07");
    app::RemoveAllPayrollData(session, state);

    EXPECT_EQ(shipped.Data.ReadCurrentTaxPeriod(), 0);
    EXPECT_EQ(shipped.Data.CountEmployees(true), 0);
    EXPECT_FALSE(store::InUse(shipped.Data.ReadEmployeeTotals(7, 5).InUse));
    EXPECT_EQ(ScheduleBookingsInUse(), 0);
    // Clearing must leave the full number of records: a file cut to nothing, or one with a partial
    // record at its end, fails these size checks.
    EXPECT_EQ(std::filesystem::file_size(shipped.Folder / "Totals.p07"), 1560u * store::TotalsRecordLength);
    EXPECT_EQ(std::filesystem::file_size(shipped.Folder / "Monthly.p07"), 1440u * store::MonthlyRecordLength);
    EXPECT_EQ(std::filesystem::file_size(shipped.Folder / "Tempadj.p07"),
              1441u * store::TempAdjustmentRecordLength);
    EXPECT_EQ(std::filesystem::file_size(shipped.Folder / "PayAcc.dat"),
              127u * store::AccountsLinkRecordLength);
    EXPECT_EQ(std::filesystem::file_size(shipped.Folder / "Payref.dat"),
              1452u * store::ChequeNumberRecordLength);
    for (int m = 1; m <= 12; ++m)
        EXPECT_FALSE(shipped.Data.MonthAdjustmentsSaved(m));

    EXPECT_FALSE(std::filesystem::exists(shipped.Folder / "photographs/photo007.jpg"));
    EXPECT_TRUE(std::filesystem::exists(shipped.Folder / "photographs/readme.txt"));
    EXPECT_FALSE(std::filesystem::exists(shipped.Folder / "let/L0001.doc"));
    EXPECT_TRUE(std::filesystem::exists(shipped.Folder / "let/Other.doc"));

    EXPECT_EQ(shipped.Folder.Read("pass.dat"), passBefore);
    EXPECT_EQ(shipped.Folder.Read("Tax.p07"), taxBefore);
    // Read afresh from the folder, since the session's own copy would not prove what was stored.
    const auto practice = store::ReadPracticeSettings(OpenDataSet(shipped.Folder.Path)).Settings;
    EXPECT_EQ(practice.PracticeName, "Riverside Surgery");
    EXPECT_EQ(practice.PayslipMessages[3][7], "");

    // Direct payments stop for this run; the stored switch is the practice's own.
    EXPECT_EQ(state.DirectBankPaymentsOn, 0);
    EXPECT_EQ(state.AccountsLinkHeader1.Value1, 0);
}

TEST_F(DataRemoval, SchedulerDataOnlyTouchesEmployeesInUse) {
    const std::string before = shipped.Folder.Read("Employee.p07");
    app::RemoveSchedulerData(session);
    EXPECT_EQ(ScheduleBookingsInUse(), 0);
    const auto e = shipped.Data.ReadEmployeeRecordRaw(7);
    EXPECT_FALSE(store::InUse(e.StandardWeekDefined));
    EXPECT_EQ(e.StandardWeekAmHours[0], 0);
    // The unit goes back to 1, not to zero like the hours and allowance around it; the fixture had
    // set it to 2.
    EXPECT_EQ(e.HolidayUnit, 1);
    EXPECT_EQ(e.HolidayAllowance[1], 0);
    EXPECT_EQ(e.NINumber.Trimmed(), "AB123456C");
    EXPECT_EQ(e.Surname.Trimmed(), "Smith");
    // Slots 1..6 are not in use and keep their bytes.
    const std::string after = shipped.Folder.Read("Employee.p07");
    // Slot 7 starts after six whole records, so this length covers exactly slots 1 to 6.
    const size_t unused = 6u * store::EmployeeRecordLength;
    EXPECT_EQ(after.substr(0, unused), before.substr(0, unused));
    // Together with the prefix check, this shows the file was neither shortened nor extended.
    EXPECT_EQ(after.size(), before.size());
}

} // namespace
