#include <gtest/gtest.h>

#include "PensionTestData.h"
#include "PrintedClashes.h"
#include "pensions/AuditSummary.h"

using namespace pensions;

namespace {

// April: a one-post nurse on 70 % with overtime and SMP, a partner and a registrar; May: a clerk with two
// posts at 50 %.
TestPractice Practice() {
    TestPractice p;
    p.Practice.SmallEmployersRelief = 1;
    p.Member(1, "Ann", "Nurse");
    auto& a = p.Paid(1, 1, 2000);
    a.NITableLetter = 1;
    a.PostOvertimePay[0] = 150;
    a.PostApprovedOvertimePay[0] = 100;
    a.PostUnapprovedOvertimePay[0] = 50;
    a.EmployerNIC = 250;
    a.SMPPaid = 100;
    a.PostSalaryBudgetPercent[0] = 70;
    a.PostNICBudgetPercent[0] = 70;
    a.PostPensionBudgetPercent[0] = 100;
    for (int n : {2, 3}) {
        p.Member(n, "Not", "Staff");
        auto& m = p.Paid(n, 1, 5000);
        m.PayCategory = n == 2 ? 7 : 4;
        m.EmployerNIC = 500;
    }
    p.Member(4, "Bea", "Clerk");
    auto& b = p.Paid(4, 2, 1000);
    b.PayCategory = 2;
    b.NITableLetter = 1;
    b.EmployerPension = 210;
    store::SetInUse(b.PostInUse[1], true);
    b.PostSalary[1] = 500;
    for (int k = 0; k < 2; ++k) {
        b.PostSalaryBudgetPercent[k] = 50;
        b.PostNICBudgetPercent[k] = 50;
        b.PostPensionBudgetPercent[k] = 50;
    }
    return p;
}

} // namespace

TEST(AuditSummary, MonthsOfOrdinaryStaffAndTheirExpectedReimbursement) {
    const auto year = AuditFigures(Practice().Source(), CompensationTax());
    const auto& april = year.Months[1];
    EXPECT_EQ(april.Staff, 1); // the partner and the registrar are left out
    EXPECT_NEAR(april.Gross, 2150, 0.001);
    EXPECT_NEAR(april.NIC, 250 - 92, 0.001); // 92 % of the SMP reclaimed
    EXPECT_NEAR(april.Pension, 280, 0.001);
    // 70 % of 2100 less the SMP reclaimed, 70 % of the NIC on 2100 (12.8 % above 435), all the pension;
    // the unapproved overtime contributes nothing.
    EXPECT_NEAR(april.Expected, 1405.60 + 149.18 + 280, 0.001);
    EXPECT_NEAR(april.Approved, 100, 0.001);
    EXPECT_NEAR(april.Unapproved, 50, 0.001);
    EXPECT_NEAR(april.Statutory, 100, 0.001);
    EXPECT_NEAR(april.Expenditure(), 2150 + 158 + 280, 0.001);

    // Two posts share the employer's NIC (12.8 % of 1500 - 435) and pension by their pay.
    const auto& may = year.Months[2];
    EXPECT_EQ(may.Staff, 1);
    EXPECT_NEAR(may.Expected, 500 + 45.44 + 70 + 250 + 22.72 + 35, 0.001);
    EXPECT_EQ(year.Months[3].Staff, 0);
    EXPECT_NEAR(year.Total.Gross, 3650, 0.001);
    EXPECT_NEAR(year.Total.Net(), year.Total.Expenditure() - year.Total.Expected, 0.001);
}

TEST(AuditSummary, PrintsEveryMonthTheTotalsAndNoMakersLine) {
    RecordedPrint print;
    PrintAuditSummary(print.Job, AuditFigures(Practice().Source(), CompensationTax()), print.Stamp,
                      "01234 567891");
    EXPECT_EQ(print.Pages(), 1);
    for (const char* text : {"Summary of expenditure on staff salaries", "Year 2007 - 2008", "April", "March",
                             "Totals", "2150.00", "3650.00", "1834.78"})
        EXPECT_TRUE(print.Printed(text)) << text;
    for (const auto& t : print.Texts())
        EXPECT_EQ(t.find("Printed by"), std::string::npos) << t;
}

// The note's last line is printed whole, with the maker's fax number when the settings give one.
TEST(AuditSummary, LastNoteLineIsWhole) {
    const std::pair<const char*, const char*> cases[] = {
        {"01234 567891", "2008 unless any users contact Caldmoor GP Software requesting that it be retained "
                         "(fax 01234 567891)."},
        {"", "2008 unless any users contact Caldmoor GP Software requesting that it be retained."}};
    for (const auto& [fax, line] : cases) {
        RecordedPrint print;
        PrintAuditSummary(print.Job, AuditYear{}, print.Stamp, fax);
        const platform::PrintCall* at = printed_clashes::FindText(print.Canvas, line);
        ASSERT_NE(at, nullptr) << fax;
        EXPECT_DOUBLE_EQ(at->X1, 35.3);
        EXPECT_DOUBLE_EQ(at->Y1, 255);
        // On the page, inside its right edge.
        EXPECT_LT(at->X1 + printed_clashes::RecordedWidth(*at), 210);
    }
}

// A practice of fifty reaches 7-digit year totals: each is drawn smaller inside its column, none runs
// into its neighbour or over a rule, and the figures stay as they are.
TEST(AuditSummary, SevenDigitTotalsKeepToTheirColumns) {
    AuditYear year;
    for (int m = 1; m <= 12; ++m) {
        auto& month = year.Months[m];
        month.Staff = 50;
        month.Gross = 94036.15;
        month.NIC = 9016.40;
        month.Pension = 13240.55;
        month.Expected = 94016.52;
        month.SSP = 1200;
        month.Relief = 2500.25;
    }
    auto& total = year.Total;
    total.Staff = 50;
    total.Gross = 1128433.81;
    total.NIC = 1128198.25;
    total.Pension = 158886.60;
    total.Expected = 1128198.25;
    total.SSP = 1014400.00;
    total.Relief = 1003003.00;
    RecordedPrint print;
    PrintAuditSummary(print.Job, year, print.Stamp, "");
    for (const char* figure : {"1128433.81", "1128198.25", "1014400.00", "1003003.00"})
        EXPECT_TRUE(print.Printed(figure)) << figure;
    // The SSP column is 12 mm wide.
    const platform::PrintCall* ssp = printed_clashes::FindText(print.Canvas, "1014400.00");
    ASSERT_NE(ssp, nullptr);
    EXPECT_LT(ssp->Font.Size, 8);
    EXPECT_GT(ssp->X1, 119.5);
    EXPECT_NEAR(ssp->X1 + printed_clashes::RecordedWidth(*ssp), 131.5 - 0.75, 1e-6);
    // The table, from its headings down.
    EXPECT_EQ(printed_clashes::Clashes(print.Canvas, 65), std::vector<std::string>{});
}
