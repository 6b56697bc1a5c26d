/*
 * Runs whole payruns on a small data set in a temporary folder and reads the results back from its
 * files. A test opens a period with BuildPayrun, may alter the session's adjustments, then calls
 * CommitPayrun, which calculates each employee, writes the monthly, totals and employee records,
 * moves the tax period on and last of all makes two zip archives in Payzip. The rest covers
 * payruns that stop or fail part way, folders swapped for links during the writing, and the making
 * and tidying of archives by themselves.
 */
#include "payrun/PayrunCommit.h"
#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "WriteHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>

#include "PayrunFixture.h"
#include "ZipEntries.h"
#include "platform/ZipArchive.h"
#include "store/DataSetLock.h"
#include "store/RecordFile.h"

using platform::Answer;

namespace {

// Each test gets its own practice folder, payrun state and prompter. The employees the tests rely
// on are 1 a nurse, 2 a clerk, 3 relief staff, 4 a registrar and 5 a partner.
struct CommitFixture : ::testing::Test {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    platform::ScriptedPrompter Prompter;

    const store::DataSet& Data() { return P.Session.Data; }

    // PayrunChoice counts months from 0, so period 1 is passed as 0. A result that tests true is a
    // refusal. The ASSERT leaves only this helper, not the test that called it.
    void Open(int period, bool single = false, int employee = 0) {
        ASSERT_FALSE(
            payrun::BuildPayrun(P.Session, State, payrun::PayrunChoice{period - 1, single, employee}, true));
    }
    // The date is given with spaces round it on purpose: the records must hold it as 30/04/2007.
    payrun::CommitResult Commit() { return payrun::CommitPayrun(P.Session, State, " 30/04/2007 ", Prompter); }

    std::string FileBytes(const std::string& name) { return P.Folder.Read(name); }
    bool MonthlyInUse(int e, int period) { return store::InUse(Data().ReadMonthlyRecord(e, period).InUse); }
    // Totals are read from the file by record number, so the tests see what was written rather
    // than the state in memory.
    store::TotalsRecord TotalsAt(int e, int period) {
        store::RecordFile f = Data().Records("Totals.p07", store::TotalsRecordLength);
        return f.Read<store::TotalsRecord>(store::TotalsRecordNumber(e, period));
    }
};

// Runs `commit` with `folder` swapped for a link to `other` at the first write, and puts it back after.
payrun::CommitResult CommitWithFolderSwapped(const std::filesystem::path& folder, const std::filesystem::path& other,
                                             const std::function<payrun::CommitResult()>& commit) {
    namespace fs = std::filesystem;
    const fs::path moved = folder.string() + ".moved";
    // The hook is called at every write, but the folder can be moved only once; a second rename
    // would find the link in its place.
    bool swapped = false;
    platform::SetWriteHook([&](const fs::path&) {
        if (swapped) return;
        swapped = true;
        fs::rename(folder, moved);
        fs::create_directory_symlink(other, folder);
    });
    const auto result = commit();
    // The hook holds references to this function's locals, so it must be taken out before they go
    // out of scope, and before the folder is put back.
    platform::SetWriteHook({});
    // Without a single write the swap never happened and the caller's checks would prove nothing.
    EXPECT_TRUE(swapped);
    if (swapped) {
        // Removing a link takes away the link itself and leaves the folder it names; the name must
        // be free before the real folder is moved back.
        fs::remove(folder);
        fs::rename(moved, folder);
    }
    return result;
}

} // namespace

TEST_F(CommitFixture, WritesEachEmployeesMonthField) {
    Open(1);
    const auto result = Commit();
    ASSERT_TRUE(result.Committed) << result.Error;
    EXPECT_TRUE(result.Warnings.empty());
    // The relief member of staff had nothing to pay this month.
    EXPECT_EQ(result.Calculated, (std::vector<int>{1, 2, 4, 5}));
    // An employee with nothing to pay is left out of Calculated and gets no monthly record in use.
    EXPECT_FALSE(MonthlyInUse(3, 1));

    const auto nurse = Data().ReadMonthlyRecord(1, 1);
    EXPECT_TRUE(store::InUse(nurse.InUse));
    EXPECT_EQ(nurse.PayCategory, 1);
    EXPECT_FLOAT_EQ(nurse.PostSalary[0], 1500);
    EXPECT_EQ(nurse.PostTitle[0].Trimmed(), "Post 1");
    EXPECT_FLOAT_EQ(nurse.PostRatePerHour[0], 9.23f);
    EXPECT_FLOAT_EQ(nurse.ExtraPaymentAmount[0], 25);
    EXPECT_EQ(nurse.ExtraPaymentText[0].Trimmed(), "Uniform");
    EXPECT_EQ(nurse.PayslipDate.Str(), "30/04/2007");
    EXPECT_EQ(nurse.TaxCode.Trimmed(), "522L");
    EXPECT_EQ(nurse.NITableLetter, 1);
    EXPECT_EQ(nurse.PensionScheme, 1);
    // The salary of 1500 plus the extra payment of 25.
    EXPECT_FLOAT_EQ(nurse.NIablePay, 1525);
    // Letter A, May 2007 rates: 11% of 1525 − 435 and 12.8% of the same.
    EXPECT_FLOAT_EQ(nurse.EmployeeNIC, 119.90f);
    EXPECT_FLOAT_EQ(nurse.EmployerNIC, 139.52f);
    EXPECT_GT(nurse.TaxDeducted, 0);
    EXPECT_EQ(nurse.SSPWorkPattern, (std::array<std::int16_t, 8>{0, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(nurse.SSPRecovered, 0);

    const auto totals = TotalsAt(1, 1);
    EXPECT_TRUE(store::InUse(totals.InUse));
    EXPECT_DOUBLE_EQ(totals.GrossPayToDate, 1525);
    EXPECT_DOUBLE_EQ(totals.NIablePayToDate, 1525);
    EXPECT_FLOAT_EQ(totals.TaxToDate, nurse.TaxDeducted);
    EXPECT_FLOAT_EQ(totals.EmployeeNICToDate[0], 119.90f);
    EXPECT_FLOAT_EQ(totals.EmployeePensionToDate, nurse.EmployeePension);

    const auto clerk = Data().ReadMonthlyRecord(2, 1);
    EXPECT_EQ(clerk.PayCategory, 2);
    EXPECT_FLOAT_EQ(clerk.PostSalary[1], 600.5f);
    EXPECT_TRUE(store::InUse(clerk.PostInUse[1]));

    const auto registrar = Data().ReadMonthlyRecord(4, 1);
    EXPECT_EQ(registrar.PayCategory, 4);
    EXPECT_FLOAT_EQ(registrar.CarAllowance, 100);
    EXPECT_FLOAT_EQ(registrar.FixedPensionContribution, 150);
    // A registrar's fixed contribution of 150 goes into the same pension total that a percentage
    // contribution does.
    EXPECT_FLOAT_EQ(TotalsAt(4, 1).EmployeePensionToDate, 150);

    const auto partner = Data().ReadMonthlyRecord(5, 1);
    EXPECT_EQ(partner.PayCategory, 7);
    EXPECT_FLOAT_EQ(partner.PartnerDrawings, 6000);
    EXPECT_EQ(partner.PayslipDate.Str(), "30/04/2007");
    EXPECT_FLOAT_EQ(partner.NIablePay, 0);
    // A partner gets a monthly record for the drawings but no totals record, so code that reads
    // totals must check its in-use mark.
    EXPECT_FALSE(store::InUse(TotalsAt(5, 1).InUse));

    // Nothing was adjusted: the month's flag is clear and no adjustment record was written.
    EXPECT_FALSE(Data().MonthAdjustmentsSaved(1));
    EXPECT_FALSE(store::InUse(Data().ReadTempAdjustment(1, 1).HasAdjustments));
    EXPECT_EQ(Data().ReadCurrentTaxPeriod(), 1);
    EXPECT_EQ(P.Session.LastPayrunPeriod, 1);
    EXPECT_TRUE(result.TaxPeriodAdvanced);

    ASSERT_EQ(result.Archives.size(), 2u);
    const auto month = P.Folder / "Payzip" / "Month71.zip";
    const auto entries = ZipEntryNames(month);
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Employee.p07"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Monthly.p07"), entries.end());
    // Equal bytes show that the archive was made after the month's records were written; made
    // earlier, it would hold the file as it was before the payrun.
    EXPECT_EQ(ZipEntry(month, "Monthly.p07"), FileBytes("Monthly.p07"));
    EXPECT_FALSE(ZipEntryNames(P.Folder / "Payzip" / "PayrollMonth71.zip").empty());
}

// The data folder swapped for a link to another folder at the payrun's first write: the archives are
// still made of the data set's own files, in its own Payzip, and a file of that other folder named like
// an archive is neither replaced nor read.
TEST_F(CommitFixture, ArchivesStayWithTheDataSetWhenItsFolderIsSwappedForALink) {
    namespace fs = std::filesystem;
    const fs::path data = P.Folder.Path;
    const fs::path other = data.string() + ".other";
    // Payzip is made before the copy so that both folders have one, and an archive written through
    // the link would find a place to land.
    fs::create_directories(data / "Payzip");
    fs::copy(data, other, fs::copy_options::recursive);
    std::ofstream(other / "Payzip" / "Month71.zip") << "the user's own archive";
    fs::permissions(other / "Payzip" / "Month71.zip", fs::perms::owner_read | fs::perms::owner_write |
                                                          fs::perms::group_read | fs::perms::others_read);
    // Different contents here let the archived Monthly.p07 show which of the two folders it was
    // read from.
    std::ofstream(other / "Monthly.p07") << "the other folder's records";
    // The session holds its data folder by the lock's handle, as the program's does.
    P.Session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(data)));
    // The lock is taken before the payrun opens and so before the swap; a handle opened by path
    // afterwards would follow the link.
    Open(1);
    const auto result = CommitWithFolderSwapped(data, other, [&] { return Commit(); });

    ASSERT_TRUE(result.Committed) << result.Error;
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(result.Warnings.empty()) << result.Warnings.front();
    EXPECT_EQ(platform::ReadWholeFile(other / "Payzip" / "Month71.zip", TestFileBound),
              "the user's own archive");
    EXPECT_FALSE(fs::exists(other / "Payzip" / "PayrollMonth71.zip"));
    // The real folder is back under its own name by now, so these paths lead to the data set and
    // not to the copy.
    for (const char* archive : {"Month71.zip", "PayrollMonth71.zip"})
        EXPECT_EQ(ZipEntry(data / "Payzip" / archive, "Monthly.p07"),
                  FileBytes("Monthly.p07"))
            << archive;
    // The copy lies beside the fixture's folder, not inside it, so the test removes it itself.
    fs::remove_all(other);
}

// Runs period 1 twice. The second run must replace the nurse's month and leave the clerk, who is
// now skipped, exactly as the first run wrote her records.
TEST_F(CommitFixture, RerunOverwritesOnlyWhatItCalculates) {
    Open(1);
    ASSERT_TRUE(Commit().Committed);
    const auto clerkMonth = Data().ReadMonthlyRecord(2, 1);
    const auto clerkTotals = TotalsAt(2, 1);

    P.Session.LastPayrunPeriod = Data().ReadCurrentTaxPeriod();
    Open(1);
    P.Session.PayrunAdjustments[1].PostSalary[0] = 1600; // a special salary this time
    P.Session.PayrunAdjustments[2].Skip = 1;
    P.Session.PayrunAdjustments[5].Skip = 1; // a partner is paid even when marked skipped
    const auto result = Commit();
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(result.Calculated, (std::vector<int>{1, 4, 5}));
    // Period 1 was already the current one, so a rerun does not move it.
    EXPECT_FALSE(result.TaxPeriodAdvanced);

    // Started again from the brought-forward totals, not added on top of the first run.
    EXPECT_DOUBLE_EQ(TotalsAt(1, 1).GrossPayToDate, 1625);
    EXPECT_FLOAT_EQ(Data().ReadMonthlyRecord(1, 1).PostSalary[0], 1600);
    EXPECT_EQ(Data().ReadMonthlyRecord(2, 1).PostSalary, clerkMonth.PostSalary);
    EXPECT_DOUBLE_EQ(TotalsAt(2, 1).GrossPayToDate, clerkTotals.GrossPayToDate);

    // The adjustments were saved, each with its marker.
    EXPECT_TRUE(Data().MonthAdjustmentsSaved(1));
    EXPECT_TRUE(store::InUse(Data().ReadTempAdjustment(1, 1).HasAdjustments));
    // A skip counts as an adjustment and is saved with a marker. Employee 4 was not changed, so no
    // marker is set for that record.
    EXPECT_TRUE(store::InUse(Data().ReadTempAdjustment(2, 1).HasAdjustments));
    EXPECT_FALSE(store::InUse(Data().ReadTempAdjustment(4, 1).HasAdjustments));
}

TEST_F(CommitFixture, NextMonthBuildsOnTheTotals) {
    Open(1);
    ASSERT_TRUE(Commit().Committed);
    P.Session.LastPayrunPeriod = 1;
    Open(2);
    ASSERT_TRUE(Commit().Committed);
    // Two months of 1525. The NIC below doubles in the same way, 119.90 to 239.80, because period
    // 2 starts from the totals written for period 1.
    EXPECT_DOUBLE_EQ(TotalsAt(1, 2).GrossPayToDate, 3050);
    EXPECT_FLOAT_EQ(TotalsAt(1, 2).EmployeeNICToDate[0], 239.80f);
    EXPECT_EQ(Data().ReadCurrentTaxPeriod(), 2);
    EXPECT_TRUE(std::filesystem::exists(P.Folder / "Payzip" / "PayrollMonth72.zip"));
}

// Three commits on one opened payrun: the first is stopped by an error, the second by a cancelled
// warning, and the third goes through. After each stop the listed files must be byte for byte as
// before while the month's adjustments are kept.
TEST_F(CommitFixture, AStoppingCheckKeepsOnlyTheMonthsAdjustments) {
    auto clerk = Data().ReadEmployeeRecord(2);
    clerk.Posts[1].RatePerHour = 0;
    Data().WriteEmployeeRecord(2, clerk);
    auto nurse = Data().ReadEmployeeRecord(1);
    nurse.NHSPartTime = 1;
    nurse.Posts[0].RatePerHour = 0;
    Data().WriteEmployeeRecord(1, nurse);
    Open(1);
    // An adjustment for an employee without a rate problem, so that there is something to save
    // when the payrun stops on someone else.
    P.Session.PayrunAdjustments[4].PostCashAdjustment[0] = 50;
    // The adjustments' own file is not in this list, since saving them is the one change a stopped
    // payrun is meant to make.
    const std::vector<std::string> files = {"Employee.p07", "Monthly.p07", "Totals.p07", "TaxPer.p07",
                                            "Pract07.dat"};
    std::vector<std::string> before;
    for (const auto& f : files)
        before.push_back(FileBytes(f));
    auto adjustmentsKept = [&] {
        EXPECT_TRUE(Data().MonthAdjustmentsSaved(1));
        const auto registrar = Data().ReadTempAdjustment(4, 1);
        EXPECT_TRUE(store::InUse(registrar.HasAdjustments));
        EXPECT_FLOAT_EQ(registrar.PostCashAdjustment[0], 50);
    };

    // Employee 1 (one post, no rate) is the first calculated: the payrun stops at once, with the month's
    // adjustments saved for the run after the rate is mended and no employee's month written.
    auto result = Commit();
    EXPECT_FALSE(result.Committed);
    EXPECT_TRUE(result.StoppedAtHourlyRate);
    EXPECT_TRUE(result.Told);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error");
    EXPECT_NE(Prompter.History()[0].Text.find("an employee (Ann Nurse) has a rate per hour of zero."),
              std::string::npos);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(FileBytes(files[i]), before[i]) << files[i];
    // The archives come after the records, so a stopped payrun does not even make their folder.
    EXPECT_FALSE(std::filesystem::exists(P.Folder / "Payzip"));
    adjustmentsKept();

    // With her rate mended, employee 2's missing rate is a warning; Cancel stops the same way.
    nurse.Posts[0].RatePerHour = 9.23f;
    Data().WriteEmployeeRecord(1, nurse);
    // The test has itself just changed the employee file, so its bytes are taken again; the others
    // still stand from before the first run.
    before[0] = FileBytes("Employee.p07");
    // The first stop set this flag. Clearing it makes the second stop prove that it saves the
    // adjustments too.
    Data().SetMonthAdjustmentFlag(1, false);
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Cancel);
    result = Commit();
    EXPECT_FALSE(result.Committed);
    EXPECT_TRUE(result.StoppedAtHourlyRate);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "WARNING");
    EXPECT_NE(Prompter.History()[0].Text.find("has a rate per hour of zero (in the \""), std::string::npos);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(FileBytes(files[i]), before[i]) << files[i];
    adjustmentsKept();

    // OK goes on.
    Prompter.Clear();
    // No answer is queued this time, and the prompter's own reply to the warning lets the payrun
    // go on.
    result = Commit();
    EXPECT_TRUE(result.Committed);
    EXPECT_FALSE(result.StoppedAtHourlyRate);
    EXPECT_TRUE(MonthlyInUse(2, 1));
}

TEST_F(CommitFixture, AnEmployeeWithoutATypeGetsNoPayslip) {
    // Taxed on pay that no payslip line pays out, such an employee was given a negative net pay.
    auto ivy = payrun_test::NewEmployee(0, "Ivy", "Notype");
    // A post with pay is set, so it is the missing type, category 0, that keeps this employee out
    // and not a lack of anything to pay.
    payrun_test::SetPost(ivy, 1, 1200, 37.5f, 8);
    Data().WriteEmployeeRecord(6, ivy);
    Open(1);
    const auto result = Commit();
    ASSERT_TRUE(result.Committed);
    // The other employees are still paid: one without a type is passed over and does not stop the
    // payrun.
    EXPECT_TRUE(MonthlyInUse(1, 1));
    EXPECT_FALSE(MonthlyInUse(6, 1));
    EXPECT_FALSE(store::InUse(TotalsAt(6, 1).InUse));
    EXPECT_EQ(std::count(result.Calculated.begin(), result.Calculated.end(), 6), 0);
}

// Committing also writes to the employee file: the end date and the waiting days left of the
// absence are copied from the month's adjustments to the employee's standing record. The monthly
// record keeps the slot as well, in the same position.
TEST_F(CommitFixture, LastAbsenceSlotInUseMovesTheEmployeesLastPeriodOfIncapacity) {
    Open(1);
    auto& slot = P.Session.PayrunAdjustments[1].SSPAbsences[1];
    store::SetInUse(slot.InUse, true);
    slot.StartDate.Set("10/04/2007");
    slot.EndDate.Set("13/04/2007");
    slot.WaitingDaysLeft = 1;
    ASSERT_TRUE(Commit().Committed);
    const auto nurse = Data().ReadEmployeeRecord(1);
    EXPECT_EQ(nurse.LastPIWEndDate.Trimmed(), "13/04/2007");
    EXPECT_EQ(nurse.LastPIWWaitingDaysLeft, 1);
    EXPECT_EQ(Data().ReadMonthlyRecord(1, 1).SSPAbsences[1].EndDate.Trimmed(), "13/04/2007");
    // An employee with no absence this month keeps a blank date.
    EXPECT_TRUE(Data().ReadEmployeeRecord(2).LastPIWEndDate.IsBlank());
}

TEST_F(CommitFixture, SingleEmployeePayrunNeitherMovesTheMonthNorClearsTheFlag) {
    // The flag is set beforehand because it speaks for the whole month; a run for one employee
    // must not clear it on behalf of the others.
    Data().SetMonthAdjustmentFlag(3, true);
    Open(3, true, 2);
    const auto result = Commit();
    ASSERT_TRUE(result.Committed);
    EXPECT_EQ(result.Calculated, std::vector<int>{2});
    // The payrun is for period 3, yet the current period stays at 0, since the other employees
    // have not been paid for it.
    EXPECT_EQ(Data().ReadCurrentTaxPeriod(), 0);
    EXPECT_TRUE(Data().MonthAdjustmentsSaved(3));
    EXPECT_FALSE(store::InUse(Data().ReadTempAdjustment(2, 3).HasAdjustments));
    EXPECT_TRUE(std::filesystem::exists(P.Folder / "Payzip" / "Month73.zip"));
}

TEST_F(CommitFixture, AFailedArchiveIsReportedAfterTheRecordsAreWritten) {
    // A plain file under the folder's name makes creating Payzip fail. By then the records are
    // written, so the payrun still counts as committed and the failure comes back as a warning.
    P.Folder.Write("Payzip", "a file where the folder should be");
    Open(1);
    const auto result = Commit();
    EXPECT_TRUE(result.Committed);
    EXPECT_TRUE(MonthlyInUse(1, 1));
    // An ASSERT, because the next line reads the first warning and must not run on an empty list.
    ASSERT_FALSE(result.Warnings.empty());
    EXPECT_NE(result.Warnings[0].find("payrun archives"), std::string::npos);
}

// The period follows the 7 without padding, so 5 gives 75 and 10 gives 710. Code that takes such a
// name apart must read everything after the 7 as the period.
TEST(PayrunArchiveNames, MonthWithoutLeadingZero) {
    EXPECT_EQ(payrun::MonthArchiveName(5), "Month75.zip");
    EXPECT_EQ(payrun::PayrollArchiveName(10), "PayrollMonth710.zip");
    EXPECT_EQ(payrun::MonthArchiveName(12), "Month712.zip");
}

TEST(MakePayrunArchives, PayrollArchiveAddsLettersAndPhotographsUnderRelativeNames) {
    payrun_test::SmallPractice p;
    auto r = p.Session.Data.ReadEmployeeRecord(2);
    r.PhotoNumber = 1;
    store::SetInUse(r.AttachedDocuments[0].InUse, true);
    // The record holds a Windows path with a leading dot, while the archive entry must come out as
    // let/L0012.doc.
    r.AttachedDocuments[0].Path.Set(".\\let\\L0012.doc");
    p.Session.Data.WriteEmployeeRecord(2, r);
    p.Folder.Write("photographs/photo002.jpg", "jpeg");
    p.Folder.Write("let/L0012.doc", "letter");

    std::vector<std::string> written;
    // The returned list holds the problems, so empty means success; the names of the archives made
    // go to the last argument.
    EXPECT_TRUE(payrun::MakePayrunArchives(platform::Folder::OpenOwn(p.Folder.Path), 10, &written).empty());
    EXPECT_EQ(written, (std::vector<std::string>{"Payzip/Month710.zip", "Payzip/PayrollMonth710.zip"}));
    const auto month = ZipEntryNames(p.Folder / "Payzip" / "Month710.zip");
    const auto payroll = ZipEntryNames(p.Folder / "Payzip" / "PayrollMonth710.zip");
    EXPECT_EQ(std::count(month.begin(), month.end(), "photographs/photo002.jpg"), 0);
    EXPECT_EQ(std::count(payroll.begin(), payroll.end(), "photographs/photo002.jpg"), 1);
    EXPECT_EQ(std::count(payroll.begin(), payroll.end(), "let/L0012.doc"), 1);
    // The payroll archive is the month's archive plus the letter and the photograph, two entries
    // more.
    EXPECT_EQ(payroll.size(), month.size() + 2);
    // Entries that climb with two dots or start at the root could be unpacked outside the chosen
    // folder.
    for (const auto& name : payroll)
        EXPECT_TRUE(name.find("..") == std::string::npos && name[0] != '/') << name;
}

TEST(MakePayrunArchives, AnUnreadableEmployeeFileFailsOnlyThePayrollArchive) {
    TempFolder dir;
    dir.Write("Pract07.dat", "settings");
    std::filesystem::create_directory(dir / "Employee.p07"); // opens, but cannot be read
    std::vector<std::string> written;
    std::vector<std::string> problems;
    // The failure must come back as text in the list and not as an exception, which would also
    // lose the report that the month's archive was made.
    ASSERT_NO_THROW(problems = payrun::MakePayrunArchives(platform::Folder::OpenOwn(dir.Path), 4, &written));
    EXPECT_EQ(written, std::vector<std::string>{"Payzip/Month74.zip"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("PayrollMonth74.zip"), std::string::npos) << problems[0];
}

TEST_F(CommitFixture, AFailedWriteIsReportedNotPassedOverAsSuccess) {
    Open(1);
    // The file is replaced only after the payrun is opened, so building it succeeds and the first
    // failure is in the commit. No employee is then reported as calculated, the period stays at 0
    // and no archives are made.
    std::filesystem::remove(P.Folder / "Monthly.p07");
    std::filesystem::create_directory(P.Folder / "Monthly.p07"); // cannot be opened as a file
    const auto result = Commit();
    EXPECT_FALSE(result.Committed);
    EXPECT_NE(result.Error.find("The month is incomplete."), std::string::npos) << result.Error;
    EXPECT_TRUE(result.Calculated.empty());
    EXPECT_EQ(Data().ReadCurrentTaxPeriod(), 0);
    EXPECT_FALSE(std::filesystem::exists(P.Folder / "Payzip"));
}

namespace {

// Every file below `folder` with its bytes, by its path relative to it (a link by what it names).
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    // The iterator does not go into linked folders by default, so a link is listed once and what
    // lies behind it is not.
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        // Links are asked about first, because is_regular_file follows a link and would record the
        // target's bytes as if the file lay here.
        if (it->is_symlink()) files[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            files[name] = platform::ReadWholeFile(it->path(), TestFileBound);
        else files[name] = "folder";
    }
    return files;
}

} // namespace

// The data folder's parent swapped for a link to another folder at the payrun's first write: both
// archives still go to the data set's own Payzip, and nothing at all is written in the other folder,
// whose data folder holds a user's Month71.zip under the name the payrun writes.
TEST(PayrunArchives, StayWithTheDataSetWhenTheFolderAboveIsSwappedForALink) {
    namespace fs = std::filesystem;
    TempFolder root;
    // The data set sits one level down so that its parent can be swapped while the data folder
    // itself is never renamed.
    const fs::path parent = root / "practice", data = parent / "data";
    const fs::path other = root / "other";
    fs::create_directories(data);
    InstallDataSet(data, "test");
    fs::create_directories(other / "data" / "Payzip");
    // The other folder gets the same data files, so a write that went astray through the link
    // would succeed there and show up as a difference.
    for (const auto& e : fs::directory_iterator(data))
        if (e.is_regular_file()) fs::copy_file(e.path(), other / "data" / e.path().filename());
    std::ofstream(other / "data" / "Payzip" / "Month71.zip") << "the user's own archive";
    // Taken after the user's archive is placed, so the comparison at the end covers that archive
    // too.
    const auto otherBefore = FilesBelow(other);

    store::Session session{OpenDataSet(data)};
    session.HoldLock(std::make_shared<store::DataSetLock>(TakeLock(data)));
    // SmallPractice is not used here, so the tax parameters and practice settings are read into
    // the session by hand before the payrun is built.
    session.Tax = store::ReadTaxParameters(session.Data);
    session.Practice = store::ReadPracticeSettings(session.Data).Settings;
    auto nurse = payrun_test::FullTimeMember();
    session.Data.WriteEmployeeRecord(1, nurse);
    payrun::PayrunState state;
    ASSERT_FALSE(payrun::BuildPayrun(session, state, payrun::PayrunChoice{0, false, 0}, true));
    platform::ScriptedPrompter prompter;
    const auto result = CommitWithFolderSwapped(
        parent, other, [&] { return payrun::CommitPayrun(session, state, "30/04/2007", prompter); });

    ASSERT_TRUE(result.Committed) << result.Error;
    EXPECT_TRUE(result.Warnings.empty()) << result.Warnings.front();
    // The whole tree is compared by names and bytes, so a leftover temporary, a new folder or a
    // changed record would each fail this.
    EXPECT_EQ(FilesBelow(other), otherBefore);
    for (const char* archive : {"Month71.zip", "PayrollMonth71.zip"})
        EXPECT_EQ(ZipEntry(data / "Payzip" / archive, "Monthly.p07"),
                  platform::ReadWholeFile(data / "Monthly.p07", TestFileBound))
            << archive;
}

// What a payrun stopped while writing an archive leaves in Payzip, under the name the archive's folder
// gave its temporary or the fixed one of earlier versions, goes at the next payrun; nothing else does.
TEST(MakePayrunArchives, TheArchivesLeftoverTemporariesGoAndNothingElse) {
    TempFolder dir;
    // A temporary is an archive's name, 16 hexadecimal digits and .tmp, or the archive's name with
    // .tmp alone.
    const char* const leftovers[] = {"Payzip/Month73.zip.0123456789abcdef.tmp",
                                     "Payzip/PayrollMonth712.zip.fedcba9876543210.tmp", "Payzip/Month73.zip.tmp"};
    // Each of these misses the pattern by one thing: a finished archive, a g among the hexadecimal
    // digits, a month 13 that does not exist, and a name that is no archive's.
    const char* const kept[] = {"Payzip/Month73.zip", "Payzip/Month73.zip.0123456789abcdeg.tmp",
                                "Payzip/Month713.zip.0123456789abcdef.tmp", "Payzip/notes.0123456789abcdef.tmp"};
    for (const char* name : leftovers)
        dir.Write(name, "left");
    for (const char* name : kept)
        dir.Write(name, "kept");
    // Called directly, with no payrun run, so whatever goes or stays is this function's doing
    // alone.
    payrun::RemoveLeftoverTemporaries(platform::Folder::OpenOwn(dir.Path));
    for (const char* name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const char* name : kept)
        EXPECT_EQ(dir.Read(name), "kept") << name;
}
