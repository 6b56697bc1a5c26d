// Impossible values in the records a payrun reads, and record files missing or cut short: the
// payrun stops with a message naming the employee and field, or the file, and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "LockedFolder.h"
#include "PayrunFixture.h"
#include "payrun/PayrunCommit.h"
#include "store/PayrunMark.h"
#include "store/RecordFile.h"

namespace {

// Base for the tests below. GoogleTest builds a new one for each test, so each begins with its own
// temporary folder holding the five employees that SmallPractice writes. State carries a payrun
// from Open to Commit, so Open has to come first.
struct Damage : ::testing::Test {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    platform::ScriptedPrompter Prompter;
    // The files Snapshot reads and the comparisons walk by index; a file left off this list could
    // change without the byte comparison noticing.
    const std::vector<std::string> Files = {"Employee.p07", "Monthly.p07", "Totals.p07",
                                            "Tempadj.p07",  "TaxPer.p07",  "Pract07.dat"};

    const store::DataSet& Data() { return P.Session.Data; }
    // period counts from 1 for April, while PayrunChoice counts from 0, so Open(3) passes 2 for
    // June. BuildPayrun returns a message only when it stops, hence ASSERT_FALSE. A failed ASSERT
    // here leaves only this helper; the calling test carries on to its next line.
    void Open(int period) {
        ASSERT_FALSE(payrun::BuildPayrun(P.Session, State, payrun::PayrunChoice{period - 1, false, 0}, true));
    }
    // Messages go to the fixture's Prompter, whose history builds up over commits, so a test that
    // reads History()[0] must clear it first.
    payrun::CommitResult Commit() { return payrun::CommitPayrun(P.Session, State, "30/04/2007", Prompter); }
    std::vector<std::string> Snapshot() {
        std::vector<std::string> out;
        for (const auto& f : Files)
            out.push_back(P.Folder.Read(f));
        return out;
    }
    // before must come from Snapshot, since entries are matched by position. Beyond the record
    // files, it checks that the commit left neither a Payzip entry nor a mark of an unfinished
    // payrun. It suits only a practice with no earlier commit in the test.
    void ExpectNothingWritten(const std::vector<std::string>& before) {
        const auto after = Snapshot();
        for (size_t i = 0; i < Files.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << Files[i];
        EXPECT_FALSE(std::filesystem::exists(P.Folder / "Payzip"));
        EXPECT_TRUE(store::ReadUnfinishedPayruns(Data()).empty());
    }
};

} // namespace

// A damaged employee record stops the payrun as it is set up, before anyone is left out; damage the
// set-up cannot see (totals, the month's adjustments) stops it at the commit.
TEST_F(Damage, ImpossibleValuesStopThePayrunNamingTheEmployeeAndTheField) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* What;
        std::function<void(Damage&)> Before; // before the payrun is set up
        std::function<void(Damage&)> After;  // once it is set up
        const char* Says;
    };
    // Turns an edit of one employee into a Before step: read the record raw, change it, and write
    // it straight back as record e. The inner lambda copies e and f because it outlives this call.
    auto employee = [](int e, std::function<void(store::EmployeeRecord&)> f) {
        return [e, f](Damage& t) {
            auto r = t.Data().ReadEmployeeRecordRaw(e);
            f(r);
            t.Data().Records("Employee.p07", store::EmployeeRecordLength).Write(e, r);
        };
    };
    auto nothing = [](Damage&) {};
    // Says is only a part of the message, so some entries check just the field and value. Posts[0]
    // is reported as (1), as the messages count from one. 3e38 is still a finite float, so that
    // case needs a limit on size, not just a test for infinity. 1e-45 is stored as the nearest
    // float, which prints as 1.401298e-45. The NUL in the surname is left out of the printed name,
    // giving Clrk.
    const std::vector<Case> cases = {
        {"salary of NaN", employee(1, [&](auto& r) { r.Posts[0].MonthlySalary = nan; }), nothing,
         "employee number 1 (Ann Nurse): the employee file Employee.p07 holds an impossible value in the "
         "field Posts.MonthlySalary(1) (nan)"},
        {"salary of 3e38", employee(1, [](auto& r) { r.Posts[0].MonthlySalary = 3e38f; }), nothing,
         "the field Posts.MonthlySalary(1) (3e+38)"},
        {"previous pay of infinity",
         employee(2, [](auto& r) { r.PreviousEmploymentPay = std::numeric_limits<float>::infinity(); }),
         nothing,
         "employee number 2 (Bob Clerk): the employee file Employee.p07 holds an impossible value "
         "in the field PreviousEmploymentPay (inf)"},
        {"hours of 1e-45", employee(2, [](auto& r) { r.Posts[0].HoursPerWeek = 1e-45f; }), nothing,
         "the field Posts.HoursPerWeek(1) (1.401298e-45)"},
        // Taken for a leaving date, these once dropped the employee from the payrun without a word.
        {"control characters in the texts",
         employee(3, [](auto& r) { r.LeavingDate.Set(std::string(10, '\x01')); }), nothing,
         "employee number 3 (Cat Relief): the employee file Employee.p07 holds an impossible value in the "
         "field LeavingDate (the control character 0x01)"},
        {"a NUL in a name", employee(2, [](auto& r) { r.Surname.Set(std::string("Cl\0rk", 5)); }), nothing,
         "employee number 2 (Bob Clrk): the employee file Employee.p07 holds an impossible value in the "
         "field Surname (a NUL character)"},
        {"a leaver's damaged record",
         employee(2,
                  [](auto& r) {
                      // The leaving date itself is valid; the case shows that having left does not
                      // spare a record from the check on its other fields.
                      r.LeavingDate.Set("30/04/2007");
                      r.Telephone.Set("01234\x1b");
                  }),
         nothing, "the field Telephone (the control character 0x1B)"},
        {"totals brought forward of NaN",
         [&](Damage& t) {
             // Written below as month 0 of employee 4, the slot for figures brought forward from
             // before April.
             auto totals = store::BlankTotals();
             store::SetInUse(totals.InUse, true);
             totals.TaxToDate = nan;
             t.Data().WriteEmployeeTotals(4, 0, totals);
         },
         nothing,
         "Dan Registrar: the totals file Totals.p07 holds an impossible value in the field TaxToDate (nan)"},
        {"totals brought forward of 1e-320",
         [&](Damage& t) {
             auto totals = store::BlankTotals();
             store::SetInUse(totals.InUse, true);
             // As a double this is subnormal, far below the smallest normal value of about
             // 2.2e-308, yet not zero. The expected text stops at the field name, so the printed
             // digits are not checked.
             totals.GrossPayToDate = 1e-320;
             t.Data().WriteEmployeeTotals(4, 0, totals);
         },
         nothing,
         "Dan Registrar: the totals file Totals.p07 holds an impossible value in the field "
         "GrossPayToDate"},
        {"32767 SMP weeks", nothing,
         [](Damage& t) { t.P.Session.PayrunAdjustments[1].SMPHigherRateWeeks = 32767; },
         "Ann Nurse: the month's adjustments holds an impossible value in the field SMPHigherRateWeeks "
         "(32767)"},
        {"partner drawings of 1e9", nothing,
         [](Damage& t) { t.P.Session.PayrunAdjustments[5].PartnerDrawings = 1e9f; },
         "the field PartnerDrawings (1e+09)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        payrun_test::SmallPractice fresh;
        // After the swap P has the new folder and fresh holds the previous one, which goes out of
        // scope with it at the end of the pass.
        std::swap(P.Folder.Path, fresh.Folder.Path); // each case starts from the untouched practice
        // The session was opened on the previous path, so it must be reopened or the case would
        // work on the last case's files.
        P.Session.Data = OpenDataSet(P.Folder.Path);
        Prompter.Clear();
        c.Before(*this);
        // Taken after Before has done its damage, so the damaged bytes count as the starting point
        // and only writes by the payrun show up as differences.
        const auto before = Snapshot();
        std::string said;
        // Damage may be caught in either of two places. A stop at set-up comes back as a return
        // value; otherwise After runs and the commit must refuse, with its message in the
        // Prompter. Both routes fill said, so the text checks below serve both.
        if (const auto stop =
                payrun::BuildPayrun(P.Session, State, payrun::PayrunChoice{0, false, 0}, true)) {
            EXPECT_EQ(stop->Kind, payrun::SetupMessageKind::DamagedEmployee);
            EXPECT_EQ(stop->Title, "Error");
            said = stop->Text;
        } else {
            c.After(*this);
            const auto result = Commit();
            EXPECT_FALSE(result.Committed);
            EXPECT_EQ(result.Error, "The payrun was stopped; nothing was written.");
            EXPECT_TRUE(result.Told); // the damage was said: the grid adds no second message
            // ASSERT rather than EXPECT, because the next lines index the first entry.
            ASSERT_EQ(Prompter.History().size(), 1u);
            EXPECT_EQ(Prompter.History()[0].Title, "Error");
            said = Prompter.History()[0].Text;
        }
        EXPECT_NE(said.find(c.Says), std::string::npos) << said;
        EXPECT_NE(said.find("Nothing has been written."), std::string::npos);
        ExpectNothingWritten(before);
    }
}

TEST_F(Damage, RecordFilesMissingOrCutShortStopThePayrunNamingTheFile) {
    // Commits April and May, so the files hold two calculated months and the expected messages can
    // say "up to May".
    for (int m = 1; m <= 2; ++m) {
        Open(m);
        ASSERT_TRUE(Commit().Committed);
    }
    const auto folder = P.Folder.Path;
    const auto monthly = P.Folder.Read("Monthly.p07");
    const auto totals = P.Folder.Read("Totals.p07");
    const auto employees = P.Folder.Read("Employee.p07");
    // Employee e's totals after April, every byte `b`.
    auto fillTotals = [&](int e, char b) {
        std::string t = totals;
        // Record numbers start at 1, so one is taken off to get a byte offset. Employee 1 after
        // April is record 121, as the 0xFF case expects, so 120 whole records come before it.
        const size_t at = (store::TotalsRecordNumber(e, 1) - 1) * store::TotalsRecordLength;
        t.replace(at, store::TotalsRecordLength, std::string(store::TotalsRecordLength, b));
        P.Folder.Write("Totals.p07", t);
    };
    struct Case {
        const char* What;
        std::function<void()> Break;
        const char* Says;
    };
    // The cuts differ in kind: 5000 bytes must end inside a monthly record, while the cut to April
    // ends exactly between records and can only be noticed by comparing the length with the months
    // calculated.
    const std::vector<Case> cases = {
        {"totals deleted", [&] { std::filesystem::remove(folder / "Totals.p07"); },
         "the file Totals.p07 is missing, although the payroll has been calculated up to May."},
        {"totals emptied", [&] { P.Folder.Write("Totals.p07", ""); },
         "the file Totals.p07 is shorter than the payrolls calculated up to May require"},
        {"employees cut to one record",
         [&] { P.Folder.Write("Employee.p07", employees.substr(0, store::EmployeeRecordLength)); },
         "the file Employee.p07 holds no employee number 2, although Totals.p07 holds pay and tax to date"},
        {"monthly cut part-way through a record",
         [&] { P.Folder.Write("Monthly.p07", monthly.substr(0, 5000)); },
         "the file Monthly.p07 ends part-way through a record"},
        {"monthly cut to April",
         [&] {
             // A month takes MaxEmployees records, so this keeps the whole of April and drops all
             // of May.
             P.Folder.Write("Monthly.p07",
                            monthly.substr(0, store::MonthlyRecordLength * store::MaxEmployees));
         },
         "the file Monthly.p07 is shorter than the payrolls calculated up to May require"},
        {"a totals record all 0xFF", [&] { fillTotals(1, '\xFF'); },
         "record 121 of the file Totals.p07 is neither in use nor free (its first byte is 0xFF)"},
        {"an employee record with a stray first byte",
         [&] {
             std::string e = employees;
             // The first byte of a record tells whether it is in use or free; 0x07 is neither.
             // Only that byte of employee 2's record changes.
             e[(store::EmployeeRecordNumber(2) - 1) * store::EmployeeRecordLength] = '\x07';
             P.Folder.Write("Employee.p07", e);
         },
         "record 2 of the file Employee.p07 is neither in use nor free (its first byte is 0x07)"},
        {"a paid month's totals zeroed", [&] { fillTotals(2, '\0'); },
         "the file Totals.p07 holds nothing for employee number 2 after April, although the payslip of "
         "April was calculated for that employee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // All three files are put back before each Break, which also recreates a deleted one, so
        // damage never carries over from one case to the next.
        P.Folder.Write("Monthly.p07", monthly);
        P.Folder.Write("Totals.p07", totals);
        P.Folder.Write("Employee.p07", employees);
        c.Break();
        const auto before = Snapshot();

        platform::ScriptedPrompter setupPrompter;
        // Kept apart from the fixture's State, so the refused set-up for June leaves alone the
        // payrun that Commit uses further down.
        payrun::PayrunState state;
        const auto setup =
            payrun::RunPayrunSetup(P.Session, state, payrun::PayrunChoice{2, false, 0}, setupPrompter);
        EXPECT_FALSE(setup.Opened);
        ASSERT_EQ(setupPrompter.History().size(), 1u);
        EXPECT_EQ(setupPrompter.History()[0].Title, "Error");
        const std::string text = setupPrompter.History()[0].Text;
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with these words.
        EXPECT_EQ(text.rfind("The payroll records are damaged: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.Says), std::string::npos) << text;
        EXPECT_NE(text.find("Restore the payroll data from a backup"), std::string::npos);

        Prompter.Clear(); // the commit refuses too, whoever calls it
        // State is still the one Open(2) filled for May, so the commit gets no help from the
        // refused set-up and has to find the damage in the files itself.
        EXPECT_FALSE(Commit().Committed);
        // Unlike at set-up, more than one message is allowed here, but the first must name the
        // damage.
        ASSERT_FALSE(Prompter.History().empty());
        EXPECT_NE(Prompter.History()[0].Text.find(c.Says), std::string::npos);
        const auto after = Snapshot();
        for (size_t i = 0; i < Files.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << Files[i];
    }
}

// What the program itself writes passes: totals cleared by the program (Chr(1)) after paid months, a
// partner's months without totals, blank slots and never-written records.
TEST_F(Damage, RecordsTheProgramWritesPassTheChecks) {
    for (int m = 1; m <= 2; ++m) {
        Open(m);
        ASSERT_TRUE(Commit().Committed);
    }
    // Month 0 is the brought-forward record and 1 to 12 are the tax months, so 13 records are
    // cleared. Bob was paid in April and May; blank totals must pass here, whereas the same
    // employee's April record filled with zero bytes is refused in the test above.
    for (int p = 0; p <= 12; ++p)
        Data().WriteEmployeeTotals(2, p, store::BlankTotals()); // the cumulative figures cleared
    // The second argument is the last calculated month, and nullopt means no damage was found. It
    // is 3 below, once June has been committed on top of the cleared totals.
    EXPECT_EQ(store::CheckRecordFiles(Data(), 2), std::nullopt);
    Open(3);
    EXPECT_TRUE(Commit().Committed);
    EXPECT_EQ(store::CheckRecordFiles(Data(), 3), std::nullopt);
}
