/*
 * Checks how an employee's leaving date is tested against the payslips already stored, and then
 * saved, removed or refused. A date is first turned into the tax months that lie after it; a
 * payslip in one of those blocks the save and is named by month in the message. The expected
 * months fit a tax year running from April 2007 as month 1 to March 2008 as month 12. The save
 * tests work on employee 3 in a temporary data set and read the messages back from a scripted
 * prompter.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "employees/LeavingDate.h"

using employees::LeavingDateResult;

namespace {

struct LeaverFixture : ::testing::Test {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    platform::ScriptedPrompter Prompter;

    // Builds the record in memory only; a test that needs it in the data set beforehand must write
    // it to slot 3 itself.
    store::EmployeeRecord Employee() {
        store::EmployeeRecord r;
        store::SetInUse(r.InUse, true);
        r.EmployeeType = 1;
        r.Forename.Set("Ann");
        r.Surname.SetRight("Smith");
        return r;
    }
    // Being in use is enough to count as a payslip here, so the amounts stay at their defaults.
    // The period is a tax month: 4 means July.
    void Payslip(int period) {
        store::MonthlyRecord m;
        store::SetInUse(m.InUse, true);
        Data.WriteMonthlyRecord(3, period, m);
    }
};

} // namespace

// Months are compared as whole calendar months, and the month of leaving itself is not included.
// 15 June 2007 falls in month 3, so the result starts at 4; 1 April 2007 already counts as month
// 1, so it starts at 2. From March 2008 on nothing is left.
TEST(LeavingDate, TaxMonthsAfterTheDate) {
    struct Case {
        common::Date Date;
        std::vector<int> Months;
    };
    const Case cases[] = {
        {{15, 6, 2007}, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{1, 4, 2007}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{15, 1, 2008}, {11, 12}},
        {{31, 3, 2008}, {}},
        {{1, 4, 2008}, {}},
        {{20, 9, 2009}, {}},
        // Before the tax year every month of it lies after the date.
        {{15, 6, 2006}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{31, 3, 2007}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::FormatDate(c.Date));
        EXPECT_EQ(employees::TaxMonthsAfterLeavingDate(c.Date), c.Months);
    }
}

// The numbers are tax months, not calendar months, so 3 is June. The last name is joined with
// "and", without a comma before it.
TEST(LeavingDate, MonthNamesJoinedAsASentence) {
    EXPECT_EQ(employees::JoinMonthNames({4}), "July");
    EXPECT_EQ(employees::JoinMonthNames({4, 5}), "July and August");
    EXPECT_EQ(employees::JoinMonthNames({3, 4, 5}), "June, July and August");
}

// June is month 3, so the payslips of months 4 and 5 block the date and that of month 2 does not.
// The leading space in the input must not reach the message.
TEST_F(LeaverFixture, SeveralPayslipsAfterTheDateRefuseIt) {
    auto r = Employee();
    Data.WriteEmployeeRecord(3, r);
    Payslip(2); // May: before the date
    Payslip(4);
    Payslip(5);
    EXPECT_EQ(employees::SaveLeavingDate(Data, 3, r, " 15/06/2007", Prompter),
              LeavingDateResult::PayslipsAfter);
    ASSERT_EQ(Prompter.History().size(), 1u);
    const auto& m = Prompter.History()[0];
    EXPECT_EQ(m.Title, "Payslips in tax periods after the leaving date.");
    EXPECT_EQ(m.IconShown, platform::Icon::Error);
    EXPECT_EQ(
        m.Text,
        "The program has spotted that the employee has payslips after this leaving date.\n\n"
        "The leaving date entered is 15/06/2007.\n\n"
        "The program has spotted that payslips have already been calculated for the July and August tax "
        "periods.\n\n"
        "These payslip must have been processed before you entered the leaving date.\n\n"
        "They must be removed otherwise the P45 and end of year data will be wrong.\n\n"
        "You will find details on how to remove the payslips in the HELP screen.");
    EXPECT_TRUE(Data.ReadEmployeeRecord(3).LeavingDate.IsBlank()); // nothing written
    EXPECT_EQ(r.LeavingDate.Trimmed(), "15/06/2007");              // kept in memory
    // After a refusal the record in memory already holds the typed date, so cancelling has nothing
    // to ask about.
    EXPECT_FALSE(employees::LeavingDateCancelQuestion(r, "15/06/2007"));
}

// With a single payslip both the title and the sentence change to the singular.
TEST_F(LeaverFixture, OnePayslipNamesItsMonth) {
    auto r = Employee();
    Payslip(4);
    EXPECT_EQ(employees::SaveLeavingDate(Data, 3, r, "15/06/2007", Prompter),
              LeavingDateResult::PayslipsAfter);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Payslip in tax period after the leaving date.");
    EXPECT_NE(
        Prompter.History()[0].Text.find("a payslip has already been calculated for the July tax period."),
        std::string::npos);
}

TEST_F(LeaverFixture, DateBeforeTheTaxYearFindsEveryLaterPayslip) {
    auto r = Employee();
    Payslip(1); // April 2007 lies after June 2006
    EXPECT_EQ(employees::SaveLeavingDate(Data, 3, r, "15/06/2006", Prompter),
              LeavingDateResult::PayslipsAfter);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_NE(Prompter.History()[0].Text.find("for the April tax period"), std::string::npos);
}

TEST_F(LeaverFixture, StoredRightAlignedAsTypedOrRemoved) {
    auto r = Employee();
    Payslip(12); // March: no month lies after it
    EXPECT_EQ(employees::SaveLeavingDate(Data, 3, r, "15/3/08", Prompter), LeavingDateResult::Written);
    // The typed form is kept, short year included, and padded on the left to ten characters: three
    // spaces plus the seven of 15/3/08.
    EXPECT_EQ(Data.ReadEmployeeRecord(3).LeavingDate.Str(), "   15/3/08");
    EXPECT_EQ(employees::SaveLeavingDate(Data, 3, r, "   ", Prompter), LeavingDateResult::Written);
    EXPECT_TRUE(Data.ReadEmployeeRecord(3).LeavingDate.IsBlank());
    EXPECT_TRUE(Prompter.History().empty());
}

// The pattern of the input is right but February has no 31st, and this gets the same message as a
// wrongly typed date.
TEST_F(LeaverFixture, NoDateIsRefusedWithTheFormatMessage) {
    auto r = Employee();
    EXPECT_EQ(employees::SaveLeavingDate(Data, 3, r, "31/02/2007", Prompter), LeavingDateResult::NotADate);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History()[0].Title, "Error in Date Format");
    EXPECT_EQ(Prompter.History()[0].Text,
              "You have entered the date in the wrong format.\n\nThe date format is  "
              "dd/mm/yy or dd/mm/yyyy\n\nReturn and correct this error.");
}

// The question depends on whether one side is blank, not on whether the dates differ: replacing
// one date by another asks nothing. Spaces alone count as blank.
TEST(LeavingDate, CancelAsksOnlyWhenADateIsAddedOrDeleted) {
    store::EmployeeRecord withDate;
    withDate.LeavingDate.SetRight("15/06/2007");
    store::EmployeeRecord without;
    EXPECT_EQ(employees::LeavingDateCancelQuestion(withDate, "")->Title, "CANCEl will lose the changes.");
    EXPECT_EQ(employees::LeavingDateCancelQuestion(without, "01/07/2007")->Title,
              "CANCEl will lose the leaving date.");
    EXPECT_FALSE(employees::LeavingDateCancelQuestion(withDate, "01/07/2007"));
    EXPECT_FALSE(employees::LeavingDateCancelQuestion(without, "  "));
}
