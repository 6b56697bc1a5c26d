// Removing a payslip, a payrun or an employee, and clearing all data or the scheduler's.
#include <gtest/gtest.h>

#include "CorrectionFixture.h"
#include "LockedFolder.h"
#include "WriteHook.h"
#include "correction/Removals.h"
#include "correction/StagedCorrection.h"

using correction_test::Practice;

namespace {

// Each test works on the data set that Practice sets up. Flushing to disk is off only while the
// fixture lives.
struct Removals : ::testing::Test, Practice {
    Removals() { platform::SetFlushToDisk(false); }
    ~Removals() override { platform::SetFlushToDisk(true); }
};

} // namespace

TEST_F(Removals, AWrongPayslipIsRemovedAndTheRerunGivesItBack) {
    RunMonths(1, 2);
    // Whole-file copies from before the removal. The rerun has to reproduce them byte for byte, so
    // the other employees' records are covered too.
    const std::string monthly = Bytes("Monthly.p07"), totals = Bytes("Totals.p07");
    const store::TotalsRecord april = Data.ReadEmployeeTotals(1, 1);

    ASSERT_TRUE(correction::PayslipExists(Data, 1, 2));
    const auto removed = correction::RemovePayslip(Session, 1, 2);
    EXPECT_FALSE(correction::PayslipExists(Data, 1, 2));
    // The raw record shows the cleared marker, while ReadEmployeeTotals below goes back to the
    // latest earlier period still in use.
    EXPECT_FALSE(store::InUse(RawTotals(1, 2).InUse));
    // The totals to date fall back to April's.
    EXPECT_EQ(Data.ReadEmployeeTotals(1, 2).GrossPayToDate, april.GrossPayToDate);
    EXPECT_TRUE(correction::PayslipExists(Data, 2, 2)); // the others keep theirs
    // Removing one payslip leaves the payrun itself in place, so the last month run stays 2.
    EXPECT_EQ(Data.ReadCurrentTaxPeriod(), 2);
    EXPECT_TRUE(Data.MonthAdjustmentsSaved(2)); // the others' adjustments are still saved

    // The last month's removal says nothing: the screen closes so the month can be run again.
    EXPECT_EQ(removed.LastPayrunPeriod, 2);
    EXPECT_FALSE(correction::PayslipRemovedMessage(removed));

    RunMonth(2, 1);
    EXPECT_EQ(Bytes("Monthly.p07"), monthly);
    EXPECT_EQ(Bytes("Totals.p07"), totals);
}

TEST_F(Removals, AnEarlierPayslipWarnsOnlyWhenLaterPayslipsExist) {
    RunMonths(1, 3);
    // Employee 1 still has a June payslip when May's goes, and its totals to date were built on
    // May.
    const auto withLater = correction::RemovePayslip(Session, 1, 2);
    EXPECT_TRUE(withLater.LaterPayslips);
    const auto warning = correction::PayslipRemovedMessage(withLater);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->Title, "WARNING");
    // The prefix is exactly 46 characters long, so the wording after it is left unchecked.
    EXPECT_EQ(warning->Text.substr(0, 46), "The May payslip for Ann Nurse has been deleted");
    EXPECT_TRUE(store::InUse(RawTotals(1, 3).InUse)); // later months keep their stored totals

    // Without later payslips nothing is said.
    correction::RemovePayslip(Session, 2, 3);
    // Employee 2's June payslip went first. May is therefore not the last month run, yet no
    // payslip of this employee follows it, and it is the payslips that decide the warning.
    const auto none = correction::RemovePayslip(Session, 2, 2);
    EXPECT_FALSE(none.LaterPayslips);
    EXPECT_FALSE(correction::PayslipRemovedMessage(none));
}

TEST_F(Removals, TheMonthsSavedAdjustmentsFlagStaysWhenPayslipsOrEmployeesGo) {
    ExtraCash[1] = 10;
    RunMonths(1, 2);
    std::vector<int> saved;
    // Collects the employees whose April adjustments were saved. At least two are needed, so that
    // the flag is checked both while others remain and after the last one has gone.
    for (int e = 1; e <= 5; ++e)
        if (store::InUse(Data.ReadTempAdjustment(e, 1).HasAdjustments)) saved.push_back(e);
    ASSERT_GT(saved.size(), 1u);
    // Every saved adjustment of April goes, one payslip at a time: only the records change.
    for (int e : saved) {
        correction::RemovePayslip(Session, e, 1);
        EXPECT_FALSE(store::InUse(Data.ReadTempAdjustment(e, 1).HasAdjustments));
        // Checked after each removal, the last included: the month's flag is held apart from the
        // employees' records and is not worked out from them.
        EXPECT_TRUE(Data.MonthAdjustmentsSaved(1)) << e;
    }
    // Removing an employee blanks the adjustments of every month and leaves the flags too.
    ASSERT_TRUE(Data.MonthAdjustmentsSaved(2));
    for (int e : saved)
        correction::RemoveEmployee(Session, e);
    EXPECT_TRUE(Data.MonthAdjustmentsSaved(1));
    EXPECT_TRUE(Data.MonthAdjustmentsSaved(2));
}

TEST_F(Removals, APayrunRemovalMovesTheLastMonthOnlyWhenItWasTheLast) {
    // Month is the payrun to remove, LastAfter the last month run once it has gone, and Title the
    // heading of the message.
    struct Case {
        int Month;
        int LastAfter;
        const char* Title;
    };
    // Payruns exist for months 1 to 3. Removing 3 moves the last month back to 2. Removing 2
    // leaves it at 3 and warns, because month 3 was built on it. Month 5 was never run, so nothing
    // moves.
    for (const Case c : {Case{3, 2, "Success"}, Case{2, 3, "WARNING"}, Case{5, 3, "Success"}}) {
        SCOPED_TRACE(c.Month);
        // A new practice for each case, since a removal would otherwise change the starting point
        // of the next. The loop uses p throughout, not the fixture's own data.
        Practice p;
        p.RunMonths(1, 3);
        // A leaver is cleared too; an employee not in use keeps whatever the slot holds.
        auto leaver = p.Data.ReadEmployeeRecord(2);
        leaver.LeavingDate.Set("30/06/2007");
        p.Data.WriteEmployeeRecord(2, leaver);
        // Employee 9 is not in use, but the filler bytes make the month 2 record read as in use.
        // The check below can then tell whether the removal touched the slot, and the case for
        // month 2 is the one that tries it.
        p.Data.Records("Monthly.p07", store::MonthlyRecordLength)
            .WriteBytes(store::MonthlyRecordNumber(9, 2), std::vector<unsigned char>(1030, 0xC8).data());
        const auto before = p.Snapshot();

        const auto r = correction::RemovePayrun(p.Session, c.Month);
        EXPECT_EQ(p.Data.ReadCurrentTaxPeriod(), c.LastAfter);
        EXPECT_EQ(correction::PayrunRemovedMessage(r).Title, c.Title);
        EXPECT_EQ(correction::LaterPayrunsToRerun(r), c.Month < 3); // payruns ran to month 3
        if (c.Month > 3) {
            // Removing a month that was never run must leave the files exactly as they were.
            EXPECT_EQ(correction_test::Differences(p.Snapshot(), before), correction_test::Names{});
            continue;
        }
        for (int e : {1, 2, 3, 4, 5}) {
            EXPECT_FALSE(store::InUse(p.RawMonthly(e, c.Month).InUse));
            EXPECT_FALSE(store::InUse(p.RawTotals(e, c.Month).InUse));
        }
        EXPECT_TRUE(store::InUse(p.RawMonthly(9, 2).InUse));
        // One of the other months must survive: month 2 when 3 was removed, month 3 when 2 was.
        EXPECT_TRUE(store::InUse(p.RawMonthly(1, c.Month == 3 ? 2 : 3).InUse));
        EXPECT_FALSE(p.Data.MonthAdjustmentsSaved(c.Month));
    }
}

TEST_F(Removals, AnEmployeeRemovedLeavesAnEmptySlotForTheNextNewEmployee) {
    namespace fs = std::filesystem;
    // The photograph, a letter in the letters folder, and documents that only look like letters. The
    // shipped letters folder is spelled as this practice's is.
    fs::rename(P.Folder / "let", P.Folder / "LET");
    P.Folder.Write("photographs/photo002.jpg", "jpeg");
    P.Folder.Write("LET/L0001.DOC", "mine");
    P.Folder.Write("LET/L0002.DOC", "another employee's");
    P.Folder.Write("elsewhere/LET/L0003.DOC", "outside");
    P.Folder.Write("outside/L0004.doc", "linked from the letters folder");
    // The link has a letter's name and stands in the letters folder, but the file it leads to is
    // outside. Both the link and its target have to stay.
    fs::create_symlink(P.Folder / "outside/L0004.doc", P.Folder / "LET/L0004.DOC");
    auto clerk = Data.ReadEmployeeRecordRaw(2);
    clerk.PhotoNumber = 2;
    // Only the first path leads to a letter that may be deleted. The others go through another
    // folder called LET, a link, an absolute path to that other folder and an absolute path on a
    // drive, which makes the four kept documents counted below.
    const std::string paths[] = {".\\LET\\L0001.DOC", ".\\elsewhere\\LET\\L0003.DOC", ".\\LET\\L0004.DOC",
                                 (P.Folder.Path / "elsewhere/LET/L0003.DOC").string(),
                                 "C:\\PAYROLL\\LET\\L0002.DOC"};
    for (size_t i = 0; i < std::size(paths); ++i) {
        store::SetInUse(clerk.AttachedDocuments[i].InUse, true);
        clerk.AttachedDocuments[i].Path.Set(paths[i]);
    }
    store::SetInUse(clerk.Appraisals[0].InUse, true);
    // Differs from the first attachment only in case, so it names a file that may already be gone
    // when its turn comes. It must not add a fifth kept document.
    clerk.Appraisals[0].DocumentPath.Set(".\\let\\l0001.doc"); // the same letter twice
    Data.Records("Employee.p07", store::EmployeeRecordLength).Write(2, clerk);
    // Holiday bookings of this and next year, and the accounts-link entry.
    store::ScheduleBreakRecord booking;
    store::SetInUse(booking.InUse, true);
    booking.Start = 100;
    booking.End = 101;
    // The slots sit on both sides of employee 2's two ranges. The first range gives each employee
    // 50 slots, so employee 2 has 51 to 100. The second gives 20, so employee 2 has 6021 to 6040.
    // An error of one at either end would show in a neighbour.
    for (int n : {50, 51, 100, 101, 6020, 6021, 6040, 6041})
        Data.WriteScheduleBreak(n, booking);
    store::AccountsLinkRecord link;
    store::SetInUse(link.InUse, true);
    link.Text.Set("Wages clerk");
    // Employee 2's entry is record 9. Records 8 and 10 are filled to show that the neighbours
    // stay.
    for (int n : {8, 9, 10})
        Data.WriteAccountsLinkRecord(n, link);
    RunMonths(1, 2);

    const auto r = correction::RemoveEmployee(Session, 2);
    EXPECT_EQ(r.Name, "Bob Clerk");
    EXPECT_EQ(correction::EmployeeRemovedMessage(r).Title, "Success");
    // Documents left where they are are left silently.
    EXPECT_EQ(correction::EmployeeRemovedMessage(r).Text, "You have successfully deleted the entry for Bob Clerk.");
    EXPECT_FALSE(fs::exists(P.Folder / "photographs/photo002.jpg"));
    EXPECT_FALSE(fs::exists(P.Folder / "LET/L0001.DOC"));
    // symlink_status looks at the link itself, where exists on the plain path would follow it to
    // the target.
    for (const char* kept :
         {"LET/L0002.DOC", "elsewhere/LET/L0003.DOC", "outside/L0004.doc", "LET/L0004.DOC"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(P.Folder / kept))) << kept;
    EXPECT_EQ(r.KeptDocuments.size(), 4u);

    const auto freed = Data.ReadEmployeeRecordRaw(2);
    EXPECT_FALSE(store::InUse(freed.InUse));
    EXPECT_EQ(freed.Surname.Trimmed(), "Clerk"); // only the marker changes
    // Period 0 is cleared along with the twelve months, or a later read of the totals could fall
    // back to it.
    for (int p = 0; p <= 12; ++p)
        EXPECT_FALSE(store::InUse(RawTotals(2, p).InUse)) << p;
    for (int m = 1; m <= 2; ++m) {
        EXPECT_FALSE(correction::PayslipExists(Data, 2, m));
        EXPECT_FALSE(store::InUse(Data.ReadTempAdjustment(2, m).HasAdjustments));
        EXPECT_TRUE(correction::PayslipExists(Data, 1, m));
    }
    EXPECT_TRUE(store::InUse(Data.ReadScheduleBreak(50).InUse));   // employee 1's last slot
    EXPECT_FALSE(store::InUse(Data.ReadScheduleBreak(51).InUse));  // employee 2's first
    EXPECT_FALSE(store::InUse(Data.ReadScheduleBreak(100).InUse)); // and last
    EXPECT_TRUE(store::InUse(Data.ReadScheduleBreak(101).InUse));
    EXPECT_TRUE(store::InUse(Data.ReadScheduleBreak(6020).InUse));
    EXPECT_FALSE(store::InUse(Data.ReadScheduleBreak(6021).InUse));
    EXPECT_FALSE(store::InUse(Data.ReadScheduleBreak(6040).InUse));
    EXPECT_TRUE(store::InUse(Data.ReadScheduleBreak(6041).InUse));
    EXPECT_FALSE(store::InUse(Data.ReadAccountsLinkRecord(9).InUse));
    // As with the employee record, only the marker is cleared and the text stays in the file.
    EXPECT_EQ(Data.ReadAccountsLinkRecord(9).Text.Trimmed(), "Wages clerk");
    EXPECT_TRUE(store::InUse(Data.ReadAccountsLinkRecord(8).InUse));
    EXPECT_TRUE(store::InUse(Data.ReadAccountsLinkRecord(10).InUse));

    // A new employee in the slot starts from nothing: May's totals are May's pay alone.
    auto newcomer = payrun_test::FullTimeMember();
    newcomer.Forename.Set("New");
    Data.WriteEmployeeRecord(2, newcomer);
    // Reading the totals goes back through the periods to one in use. A zero for month 12 shows
    // that nothing of the former employee can be found on the way.
    EXPECT_EQ(Data.ReadEmployeeTotals(2, 12).GrossPayToDate, 0);
    RunMonth(3, 2);
    // One month's pay is 1500. Totals left behind in the slot would have been added to it.
    EXPECT_DOUBLE_EQ(Data.ReadEmployeeTotals(2, 3).GrossPayToDate, 1500);
}

TEST_F(Removals, TheOperatorsLoginRemovesAsThePracticeManagersDoes) {
    RunMonths(1, 2);
    // The removals below run from the smallest to the largest, and each leaves enough data for the
    // next to have something to remove.
    Session.PracticeManagerAccess = 0; // logged in with the payroll password
    correction::RemovePayslip(Session, 1, 2);
    EXPECT_FALSE(correction::PayslipExists(Data, 1, 2));
    correction::RemovePayrun(Session, 2);
    EXPECT_FALSE(correction::PayslipExists(Data, 2, 2));
    // Month 2 was the last payrun, so removing it takes the last month run back to 1.
    EXPECT_EQ(Data.ReadCurrentTaxPeriod(), 1);
    correction::RemoveEmployee(Session, 3);
    EXPECT_FALSE(store::InUse(Data.ReadEmployeeRecordRaw(3).InUse));
    correction::ClearAllData(Session);
    // This payslip was untouched by the three removals above, so its absence is the work of
    // ClearAllData.
    EXPECT_FALSE(correction::PayslipExists(Data, 1, 1));
    EXPECT_EQ(Data.ReadCurrentTaxPeriod(), 0);
}

TEST_F(Removals, ClearingAllDataKeepsPasswordsRatesAndSettings) {
    RunMonths(1, 1);
    P.Folder.Write("photographs/photo001.jpg", "jpeg");
    P.Folder.Write("let/L0001.doc", "letter");
    P.Folder.Write("let/notes.doc", "not a letter");
    // The message is put in the session and written to the file as well, because clearing has to
    // empty both. The two checks at the end look at each.
    Session.Practice.PayslipMessages[1][1] = "Happy Easter";
    store::WritePracticeSettings(OpenDataSet(P.Folder.Path), Session.Practice);
    const std::string tax = Bytes("Tax.p07");

    correction::ClearAllData(Session);
    EXPECT_EQ(Data.ReadCurrentTaxPeriod(), 0);
    EXPECT_EQ(Data.CountEmployees(true), 0);
    EXPECT_FALSE(correction::PayslipExists(Data, 1, 1));
    // Unlike the removal of payslips or employees, clearing everything also resets the month's
    // flag.
    EXPECT_FALSE(Data.MonthAdjustmentsSaved(1));
    EXPECT_FALSE(std::filesystem::exists(P.Folder / "photographs/photo001.jpg"));
    EXPECT_FALSE(std::filesystem::exists(P.Folder / "let/L0001.doc"));
    // Lies in the same folder as the letter and has the same extension, so it is the name that
    // saves it.
    EXPECT_TRUE(std::filesystem::exists(P.Folder / "let/notes.doc"));
    EXPECT_EQ(Bytes("Tax.p07"), tax);
    EXPECT_EQ(store::ReadPracticeSettings(OpenDataSet(P.Folder.Path)).Settings.PayslipMessages[1][1], "");
    EXPECT_EQ(Session.Practice.PayslipMessages[1][1], "");
}

TEST_F(Removals, ClearingTheSchedulerLeavesFreeSlotsAlone) {
    store::ScheduleBreakRecord booking;
    store::SetInUse(booking.InUse, true);
    Data.WriteScheduleBreak(1, booking);
    auto nurse = Data.ReadEmployeeRecordRaw(1);
    store::SetInUse(nurse.StandardWeekDefined, true);
    nurse.HolidayAllowance = {25, 2, 0, 0};
    nurse.HolidayUnit = 2;
    Data.Records("Employee.p07", store::EmployeeRecordLength).Write(1, nurse);
    // A copy of the nurse's record with only the marker off, so slot 9 holds the same holiday
    // figures and differs in nothing but being free.
    auto freeSlot = nurse;
    store::SetInUse(freeSlot.InUse, false);
    Data.Records("Employee.p07", store::EmployeeRecordLength).Write(9, freeSlot);

    correction::ClearSchedulerData(Session);
    EXPECT_FALSE(store::InUse(Data.ReadScheduleBreak(1).InUse));
    const auto cleared = Data.ReadEmployeeRecordRaw(1);
    EXPECT_FALSE(store::InUse(cleared.StandardWeekDefined));
    // The unit goes back to 1, not to 0 like the allowance.
    EXPECT_EQ(cleared.HolidayUnit, 1);
    EXPECT_EQ(cleared.HolidayAllowance[0], 0);
    // Still 25: the clearing passes over records not in use, whatever they hold.
    EXPECT_EQ(Data.ReadEmployeeRecordRaw(9).HolidayAllowance[0], 25);
}
