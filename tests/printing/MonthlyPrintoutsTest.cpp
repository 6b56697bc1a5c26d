/*
 * Builds small payroll years in memory, prints the monthly and yearly forms from them onto a
 * recording canvas, and checks the computed figures as well as the text, boxes and positions that
 * reach the page. A test usually takes a year from Year, fills employee slots, stores records with
 * PutMonthly by employee number and tax period, and then calls a computing function, a printing
 * function or both. Record supplies the canvas, prompter and job for the usual run; tests that
 * look at fills, colour mode or the progress window make these objects themselves. Refusals are
 * read from the scripted prompter's history. The last test alone goes through files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LockedFolder.h"
#include "PrintJobDefaults.h"
#include "PrintedClashes.h"
#include "RecordedText.h"
#include "common/NumberText.h"
#include "payrun/NetPay.h"
#include "platform/Prompter.h"
#include "printing/AttachmentSchedules.h"
#include "printing/MonthlyPrintRuns.h"
#include "printing/P11Sheet.h"
#include "printing/P32Printout.h"
#include "printing/StudentLoanSummary.h"
#include "printing/SummarySheets.h"

using namespace printing;
using platform::PrintCall;

namespace {

// The record is cleared before its fields are set, and must be marked in use or the summary sheet
// leaves the employee out. Type 1 is the default; the tests use 3 for relief staff and 7 for a
// partner. The surname is always Smith, so a printed name reads "Ann Smith".
store::EmployeeRecord Employee(const std::string& forename, int type = 1) {
    store::EmployeeRecord e;
    store::ClearEmployeeRecord(e);
    store::SetInUse(e.InUse, true);
    e.EmployeeType = static_cast<std::int16_t>(type);
    e.Forename.Set(forename);
    e.Surname.Set("Smith");
    return e;
}

// One month with a single post, whose salary is the whole pay. The record and the post have
// separate in-use flags, and both are set. The tests pass the category that matches the employee's
// type. Deductions are left as BlankMonthly gives them, so a salary of 1000 is also a net pay of
// 1000 until a test adds something to take off.
store::MonthlyRecord Paid(int category, float salary) {
    store::MonthlyRecord m = store::BlankMonthly();
    store::SetInUse(m.InUse, true);
    m.PayCategory = static_cast<std::int16_t>(category);
    store::SetInUse(m.PostInUse[0], true);
    m.PostSalary[0] = salary;
    m.NITableLetter = 1;
    return m;
}

// The setting runs opposite to what its name suggests: with the default 1 the practice recovers
// 92% of statutory maternity pay, and with 0 it recovers all of it plus the 4.5% compensation. The
// incentive of 150 and the voucher cap of 243 are the figures behind the P32 and student loan
// expectations below.
PayrollYear Year(int relief = 1) {
    PayrollYear y;
    y.Practice.SmallEmployersRelief = static_cast<std::int16_t>(relief);
    y.Tax.SMPCompensationPercent = 4.5f;
    y.Tax.IncentivePayment = 150;
    y.Tax.ChildCareVoucherCap = 243;
    return y;
}

// Day, month, year, hour and minute: the attachment schedule prints this as "Thursday 03 May 2007
// (2:05 PM)". A fixed moment keeps the printed date the same whenever the tests run.
PrintMoment Moment() {
    return {3, 5, 2007, 14, 5};
}

// Runs one printing callback against a fresh canvas and returns what was drawn, page by page. Pass
// a prompter when the test has to read the messages afterwards; without one a local prompter takes
// them and they are lost on return. A refused printout shows up as an empty vector.
std::vector<RecordedPage> Record(const std::function<void(common::PrintJob&)>& print,
                                 platform::ScriptedPrompter* prompter = nullptr) {
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter own;
    common::PrintJob job(canvas, prompter ? *prompter : own, NewPracticePrint, Unwatched());
    print(job);
    return PagesOf(canvas);
}

// ---- P32 ----

struct P32Case {
    // Becomes part of the test's name, so it must be unique within the list and hold no spaces or
    // punctuation.
    const char* Name;
    // Relief is copied to the practice's setting, where 0 is the case that earns compensation.
    // IncentiveMonth is the tax period that receives the incentive; 0 stands for a practice that
    // does not qualify.
    int Relief, IncentiveMonth;
    float Tax, NIC, SMP;
    // Expected columns of the month's line. IncomeTax is the figure after any incentive has been
    // taken from it, so it can be lower than the Tax put in. A negative TotalDue is money owed
    // back to the practice.
    double IncomeTax, SMPRecovered, Compensation, TotalDue;
    // Whether the month is starred, which goes with the footnote on how the incentive was taken.
    // The two are checked together, as a star without its note would leave the reader with no
    // explanation.
    bool Star;
};

class P32Month : public ::testing::TestWithParam<P32Case> {};

// The month's line keeps its own sums and the printed total due is its tax plus its NIC columns.
TEST_P(P32Month, LineAndPrintedTotals) {
    const auto& c = GetParam();
    auto year = Year(c.Relief);
    year.Practice.IncentiveQualified = c.IncentiveMonth ? 1 : 0;
    year.Practice.IncentiveMonth = static_cast<std::int16_t>(c.IncentiveMonth);
    year.Employees[0] = Employee("Ann");
    auto m = Paid(1, 2000);
    m.TaxDeducted = c.Tax;
    m.TotalNIC = c.NIC;
    m.SMPPaid = c.SMP;
    year.PutMonthly(1, 5, m);
    // Months counts from zero while PutMonthly takes the tax period, so period 5 is found at index
    // 4.
    const auto line = ComputeP32(year).Months[4].Columns;
    EXPECT_NEAR(line[views::IncomeTax], c.IncomeTax, 0.001);
    EXPECT_NEAR(line[views::SMPRecovered], c.SMPRecovered, 0.001);
    EXPECT_NEAR(line[views::SMPCompensation], c.Compensation, 0.001);
    EXPECT_NEAR(line[views::TotalDue], c.TotalDue, 0.001);
    // The split between the two net columns matters as well as their sum: whatever part of the
    // incentive the tax cannot bear has to turn up in the NIC column, or the total would no longer
    // agree with them.
    EXPECT_NEAR(line[views::TotalDue], line[views::NetIncomeTax] + line[views::NetNIC], 0.001);

    const auto pages = Record([&](common::PrintJob& job) { PrintP32(job, year, P32Mode::PrintCard, 5); });
    ASSERT_EQ(pages.size(), 1u);
    const auto& t = pages[0].Texts;
    const std::string due = common::FormatAmountText(c.TotalDue);
    // The month table's line and the year table's May line and totals.
    EXPECT_NE(FindText(t, due, 2), nullptr);
    EXPECT_EQ(HasText(t, "*"), c.Star);
    // The literal is broken after \xA3 on purpose. A hex escape takes in all the hex digits that
    // follow it, so joined to "150" it would be read as one oversized character code instead of a
    // pound sign and a number.
    EXPECT_EQ(HasText(t, "   the \"Income tax\" figure (columns 1 and 3) - if that is less than \xA3"
                         "150 the balance is taken from the NIC (columns 4 and 13)."),
              c.Star);
}

// NoRelief recovers 92% of 1000, so 400 + 500 - 920 = -20; Relief recovers 1000 + 45, so 900 -
// 1045 = -145. The incentive of 150 comes off positive tax first: 400 becomes 250, while 100
// becomes 0 and the other 50 comes off NIC, leaving 450. Where the tax is itself a refund, NIC
// bears all 150: -20 + 500 - 150 = 330, and -600 + 500 - 150 = -250.
INSTANTIATE_TEST_SUITE_P(
    Cases, P32Month,
    ::testing::Values(P32Case{"NoRelief", 1, 0, 400, 500, 1000, 400, 920, 0, -20, false},
                      P32Case{"Relief", 0, 0, 400, 500, 1000, 400, 1000, 45, -145, false},
                      P32Case{"IncentiveFromTax", 1, 5, 400, 500, 0, 250, 0, 0, 750, true},
                      P32Case{"IncentiveThroughNIC", 1, 5, 100, 500, 0, 0, 0, 0, 450, true},
                      P32Case{"RefundMonth", 1, 5, -20, 500, 0, -20, 0, 0, 330, true},
                      // The incentive above the total due: the 40 over prints as owed back, starred.
                      P32Case{"DueBelowIncentive", 1, 5, 50, 60, 0, 0, 0, 0, -40, true},
                      P32Case{"OwedBackMonth", 1, 5, -600, 500, 0, -600, 0, 0, -250, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// From the view the page holds the complete year alone, at the top of the page.
TEST(P32FromView, PrintsTheYearAlone) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    auto m = Paid(1, 2000);
    m.TaxDeducted = 300;
    m.TotalNIC = 200;
    year.PutMonthly(1, 4, m);
    const auto pages = Record([&](common::PrintJob& job) { EXPECT_TRUE(PrintP32FromView(job, year)); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(TextAtOr(pages[0].Texts, 4, 15), "Complete Employer's Payment Record (P32) (2007 - 2008)");
    EXPECT_FALSE(HasText(pages[0].Texts, "This month's entry in Employer's Payment Record"));
    // April's line sits at Y2 + 2.5 of the year table (Y1 45), the totals at Y3 + 5.
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 190.8 - 1, 64 + 2.5 + 3 * 4), "500.00");
    // The record is in period 4, three rows of 4 below April's, so its line stands at 64 + 2.5 +
    // 12 = 78.5. It is the year's one record, so the line and the totals show the same 300 + 200 =
    // 500.
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 190.8 - 1, 64 + 52 + 5), "500.00");
}

// Relief staff with a concurrent stakeholder contribution: the P32's net payments, the summary sheet
// and the bank file all pay what payrun::NetPay pays.
TEST(P32NetPayments, ReliefStaffPayTheSameNetPayAsTheSummarySheet) {
    auto year = Year();
    year.Employees[0] = Employee("Ann", 3);
    year.Employees[1] = Employee("Bob");
    year.Employees[2] = Employee("Cat"); // left the practice: no longer in use
    store::SetInUse(year.Employees[2].InUse, false);
    auto relief = Paid(3, 800);
    relief.ConcurrentStakeholderContribution = 40;
    relief.TaxDeducted = 60;
    year.PutMonthly(1, 2, relief);
    year.PutMonthly(2, 2, Paid(1, 1000));
    year.PutMonthly(3, 2, Paid(1, 500));
    // Ann's 800 less the contribution of 40 and the tax of 60 gives 700. Cat's 500 is stored for
    // the month, but her slot is not in use, so the staff total is 700 + 1000 = 1700 and not 2200.
    const auto n = ComputeP32NetPayments(year, 2);
    EXPECT_NEAR(n.Category3, 700, 0.001);
    EXPECT_NEAR(n.Category3, payrun::NetPay(relief, year.Summary(1, 2)), 0.001);
    EXPECT_NEAR(n.Category1, 1000, 0.001);
    EXPECT_NEAR(n.AllStaff, 1700, 0.001);
    // Two rows, for Ann and Bob: the summary sheet leaves Cat out just as the net payments do.
    // Page2[17] is the net pay column.
    const auto rows = SummarySheetRows(year, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(*rows[0].Page2[17], n.Category3, 0.001);
    // The P32 lines count the record of the employee no longer in use.
    year.Months[1][2].TaxDeducted = 10;
    // Both indexes of Months start at zero, so [1][2] is period 2 of employee 3, Cat. Her 10 joins
    // Ann's 60 to make 70. The P32 therefore differs from the net payments above: tax once
    // deducted still has to be paid over after the employee has gone.
    EXPECT_NEAR(ComputeP32(year).Months[1].Columns[views::IncomeTax], 70, 0.001);
}

// ---- Summary sheets ----

struct SizeCase {
    SummarySize Size;
    int Employees;
    double RowHeight, FontSize;
    // True when the rows no longer fit on one sheet and each page is printed as an A and a B
    // sheet.
    bool Split;
};

TEST(SummaryLayout, SizeRulesByEmployeeCount) {
    // The cases stand on both sides of each limit. The large size has 3.5 high rows up to 40
    // employees, 2.5 up to 60, and splits from 61. The small size never splits in these cases; it
    // narrows its rows from 3 to 1.7 after 50 employees and is tried up to 102, the most that
    // RunSummaryCard accepts for it.
    const SizeCase cases[] = {
        {SummarySize::Large, 0, 3.5, 7, false},  {SummarySize::Large, 40, 3.5, 7, false},
        {SummarySize::Large, 41, 2.5, 6, false}, {SummarySize::Large, 60, 2.5, 6, false},
        {SummarySize::Large, 61, 2.5, 6, true},  {SummarySize::Small, 50, 3, 4, false},
        {SummarySize::Small, 51, 1.7, 4, false}, {SummarySize::Small, 102, 1.7, 4, false}};
    for (const auto& c : cases) {
        const auto l = SummaryLayoutFor(c.Size, c.Employees);
        EXPECT_EQ(l.RowHeight, c.RowHeight) << c.Employees;
        EXPECT_EQ(l.FontSize, c.FontSize) << c.Employees;
        EXPECT_EQ(l.Split, c.Split) << c.Employees;
    }
}

TEST(SummaryLayout, ColumnPositions) {
    const struct {
        int Page;
        SummarySize Size;
        // Column edges from left to right. On the small sheet both pages share one piece of paper:
        // page 2 has its second edge at 134.6, where page 1 ends at 134.62, so its first column
        // lies over page 1's last one.
        std::vector<double> Expected; // X1..
    } cases[] = {
        {1, SummarySize::Large, {1,      34.2,   46.35,  55.8,   64.35,  74.7,   84.15,  92.7,
                                 103.05, 114.75, 126.45, 138.15, 149.85, 157.95, 169.65, 181.35,
                                 193.05, 204.75, 216.45, 228.15, 239.85, 251.55, 263.25}},
        {1, SummarySize::Small, {1,     15.2,   22.32,  27.36,  32.39,  37.43,  42.46, 47.5,
                                 52.53, 58.52,  64.5,   70.49,  76.47,  80.75,  86.74, 92.72,
                                 98.71, 104.69, 110.68, 116.66, 122.65, 128.63, 134.62}},
        {2, SummarySize::Large, {1,      34.2,  48.15,  62.1,  75.15,  86.85, 98.1,   111.15, 122.4,  136.35,
                                 145.35, 157.5, 169.65, 181.8, 193.95, 206.1, 218.25, 231.3,  244.35, 259.2}},
        {2, SummarySize::Small, {126.9, 134.6,  142.67, 150.75, 156.92, 163.57, 169.75,
                                 176.4, 183.05, 189.7,  195.4,  202.05, 208.7,  215.35,
                                 222,   228.65, 235.3,  241.95, 248.6,  256.2}},
    };
    for (const auto& c : cases) {
        const auto x = SummaryColumns(c.Page, c.Size);
        // SummaryColumns leaves element 0 unused so that x[1] is X1, hence one element more than
        // the list and the i + 1 below. The size is asserted first because the loop would
        // otherwise read past the end of a shorter result.
        ASSERT_EQ(x.size(), c.Expected.size() + 1);
        for (std::size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_NEAR(x[i + 1], c.Expected[i], 0.006) << "page " << c.Page << " X" << i + 1;
    }
}

// A paid employee comes first whatever the slot: Cat is number 4 but heads the list, and Ann and
// Bob follow in slot order with a note in place of figures. Pat, of type 7, gets no row at all
// even though a record was stored for the month, which is why four employees give three rows.
TEST(SummaryRows, PaidFirstThenNoPayslipAndRecoveredStatutoryPay) {
    const struct {
        int Relief;
        float SMP;
        double Recovered;
    } recoveries[] = {{1, 100, 92}, {0, 100, 104.5}, {0, 123.45f, 129.01}};
    // With setting 1 an SMP of 100 gives back 92, and with 0 it gives 100 + 4.50. The last case
    // pins the rounding: 123.45 with 4.5% added is 129.00525, which misses 129.01 by more than the
    // tolerance of 0.001, so the figure has to be in whole pence.
    for (const auto& c : recoveries) {
        auto year = Year(c.Relief);
        year.Employees[0] = Employee("Ann", 3);
        year.Employees[1] = Employee("Bob");
        year.Employees[2] = Employee("Pat", 7);
        year.Employees[3] = Employee("Cat");
        auto m = Paid(1, 900);
        m.SMPPaid = c.SMP;
        year.PutMonthly(4, 6, m);
        year.PutMonthly(3, 6, Paid(7, 3000));
        const auto rows = SummarySheetRows(year, 6);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].Name, "Cat Smith");
        EXPECT_NEAR(*rows[0].Page1[15], c.Recovered, 0.001);
        EXPECT_EQ(rows[1].Note, "Relief member of staff - no payslip this month.");
        EXPECT_EQ(rows[2].Note, "No payslip this month");
    }
}

// 61 employees: sheets 1 A, 1 B, 2 A and 2 B; sheet B opens with the figures carried forward from A.
TEST(SummarySheets, SixtyOneEmployeesCarryForward) {
    auto year = Year();
    for (int e = 1; e <= 61; ++e) {
        year.Employees[static_cast<std::size_t>(e - 1)] = Employee("E" + std::to_string(e));
        auto m = Paid(1, 1000);
        // Leaving the last employee at zero makes the carried-forward and the final employer NIC
        // both 60 x 10 = 600, and puts a nil figure in the one row on sheet B, which must still be
        // printed as 0.00.
        m.EmployerNIC = e == 61 ? 0 : 10;
        year.PutMonthly(e, 3, m);
    }
    platform::ScriptedPrompter prompter;
    const auto pages = Record(
        [&](common::PrintJob& job) {
            RunSummaryCard(job, year, 3, SummaryType::Summary, SummarySize::Large, Moment());
        },
        &prompter);
    // Page 1 is finished, A then B, before page 2 starts. The size is asserted because the checks
    // below index all four pages.
    ASSERT_EQ(pages.size(), 4u);
    const std::string titles[] = {")     Page 1 (A)", ")     Page 1 (B)", ")     Page 2 (A)",
                                  ")     Page 2 (B)"};
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(HasText(pages[static_cast<std::size_t>(p)].Texts,
                            "Summary Sheet.  Tax Period  3.    (June  2007" + titles[p]));
    EXPECT_TRUE(HasText(pages[1].Texts, "Carried forward from 1 A"));
    EXPECT_TRUE(HasText(pages[3].Texts, "Carried forward from 2 A"));
    // Salary: 60 000.00 carried to B, 61 000.00 in the final totals.
    EXPECT_EQ(std::count_if(pages[0].Texts.begin(), pages[0].Texts.end(),
                            [](const PrintCall& c) { return c.Text == "60000.00"; }),
              1);
    EXPECT_TRUE(HasText(pages[1].Texts, "60000.00"));
    EXPECT_TRUE(HasText(pages[1].Texts, "61000.00"));
    // Employer NIC of zero prints in its row; the carried-forward and final totals print 600.00.
    EXPECT_TRUE(HasText(pages[3].Texts, "0.00"));
    EXPECT_EQ(std::count_if(pages[3].Texts.begin(), pages[3].Texts.end(),
                            [](const PrintCall& c) { return c.Text == "600.00"; }),
              2);
    // The first row of sheet B stands below the carried-forward line.
    const auto* row = FindText(pages[1].Texts, "E61 Smith");
    ASSERT_NE(row, nullptr);
    // At this number of employees a row is 2.5 high. The row's position accounts for the
    // carried-forward line; without that the two would be printed over each other.
    EXPECT_NEAR(row->Y1, 32 + 5 + 2.5, 0.001);
}

TEST(SummarySheets, SmallSizeRefusesMoreThan102AndPutsPagesSideBySide) {
    auto year = Year();
    for (int e = 1; e <= 103; ++e)
        year.Employees[static_cast<std::size_t>(e - 1)] = Employee("E" + std::to_string(e));
    platform::ScriptedPrompter prompter;
    auto pages = Record(
        [&](common::PrintJob& job) {
            // The refusal comes before anything is drawn: there are no pages, just one message.
            EXPECT_FALSE(RunSummaryCard(job, year, 1, SummaryType::Summary, SummarySize::Small, Moment()));
        },
        &prompter);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "Too many employees.");

    // The limit counts employees in use, not filled slots. Releasing slot 103 brings the count to
    // 102 and the same year is then accepted.
    store::SetInUse(year.Employees[102].InUse, false);
    year.PutMonthly(1, 1, Paid(1, 1234.5f));
    pages = Record([&](common::PrintJob& job) {
        EXPECT_TRUE(RunSummaryCard(job, year, 1, SummaryType::Summary, SummarySize::Small, Moment()));
    });
    // One sheet holds both pages of the small size, so its title has no page number.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(HasText(pages[0].Texts, "Summary Sheet.  Tax Period  1.    (April  2007)"));
    // The name is printed once, on page 1's side.
    EXPECT_EQ(std::count_if(pages[0].Texts.begin(), pages[0].Texts.end(),
                            [](const PrintCall& c) { return c.Text == "E1 Smith"; }),
              1);
}

// A K code's free pay is the widest figure of the small sheet's narrow columns: it is drawn smaller,
// inside its column, and nothing on either page runs over a rule or another figure.
TEST(SummarySheets, KCodeFreePayKeepsToItsColumn) {
    for (SummarySize size : {SummarySize::Small, SummarySize::Large}) {
        auto year = Year();
        year.Employees[0] = Employee("Kay");
        auto m = Paid(1, 2500);
        m.TaxCode.Set("K1000");
        // The free pay of a K code is stored as a negative figure, which adds a minus sign to the
        // digits that have to fit.
        m.FreePayToDate = -10009.08f;
        year.PutMonthly(1, 1, m);
        // The canvas is kept here instead of using Record, because the width and clash checks work
        // on the canvas itself.
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        ASSERT_TRUE(RunSummaryCard(job, year, 1, SummaryType::Summary, size, Moment()));
        const PrintCall* freePay = printed_clashes::FindText(canvas, "-10009.08");
        ASSERT_NE(freePay, nullptr);
        // The figure belongs between X6 and X7 of page 2. On the small sheet that is 163.57 to
        // 169.75, just 6.18 wide, against 11.25 on the large one. Its left edge and its left edge
        // plus recorded width are both checked, so text that is too wide fails even when it starts
        // in the right place.
        const auto x = SummaryColumns(2, size);
        EXPECT_GT(freePay->X1, x[6]);
        EXPECT_LT(freePay->X1 + printed_clashes::RecordedWidth(*freePay), x[7]);
        EXPECT_EQ(printed_clashes::Clashes(canvas), std::vector<std::string>{});
    }
}

TEST(SummarySheets, NoMonthChosen) {
    platform::ScriptedPrompter prompter;
    const auto pages = Record(
        [&](common::PrintJob& job) {
            // Month 0 stands for no selection. It has to be turned away before it is used, since
            // periods count from 1.
            EXPECT_FALSE(RunSummaryCard(job, Year(), 0, SummaryType::P32, SummarySize::Large, Moment()));
        },
        &prompter);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Text, "You have not selected a month.");
}

// ---- P11 ----

struct KCase {
    const char* Name;
    // Figures put into the monthly record. A negative FreePay is what makes the case a K code.
    float FreePay, TaxDeducted, TaxNotDeducted;
    // Expected P11 columns. Free pay and additional pay exclude each other: one of the two is zero
    // in each case, depending on the sign of the stored free pay.
    double FreeColumn, AdditionalColumn, Taxable, TaxDue, DueAtEnd, Limit;
};

class P11KCode : public ::testing::TestWithParam<KCase> {};

TEST_P(P11KCode, Columns) {
    const auto& c = GetParam();
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    auto m = Paid(1, 200.01f);
    m.FreePayToDate = c.FreePay;
    m.TaxDeducted = c.TaxDeducted;
    m.TaxNotDeducted = c.TaxNotDeducted;
    year.PutMonthly(1, 1, m);
    auto t = store::BlankTotals();
    store::SetInUse(t.InUse, true);
    t.TaxablePayToDate = 200.01;
    t.TaxToDate = c.TaxDeducted;
    // Totals and Months are indexed differently: here the period is used as it stands, so period 1
    // is at [1], while the employee still counts from zero. ComputeP11 gives period 1 back at
    // Months[0].
    year.Totals[1][0] = t;
    const auto row = ComputeP11(year, 1).Months[0];
    // No tax code is set in the record, so the K code must be recognised from the negative free
    // pay alone.
    EXPECT_EQ(row.KCode, c.FreePay < 0);
    EXPECT_NEAR(row.Pay, 200.01, 0.001);
    EXPECT_NEAR(row.FreePay, c.FreeColumn, 0.001);
    EXPECT_NEAR(row.AdditionalPay, c.AdditionalColumn, 0.001);
    EXPECT_NEAR(row.TaxableToDate, c.Taxable, 0.001);
    EXPECT_NEAR(row.TaxDueToDate, c.TaxDue, 0.001);
    EXPECT_NEAR(row.TaxDueAtEnd, c.DueAtEnd, 0.001);
    EXPECT_NEAR(row.RegulatoryLimit, c.Limit, 0.001);
}

// With 200.01 of pay, free pay of 100 leaves 100.01 taxable, while 300 would give -99.99 and is
// held at 0. The K code's -50 is printed as additional pay of 50 and raises the taxable pay to
// 250.01; its tax due is 100 deducted + 30 not deducted = 130. DueAtEnd and Limit stay at 0
// without a K code.
INSTANTIATE_TEST_SUITE_P(
    Cases, P11KCode,
    ::testing::Values(KCase{"FreePay", 100, 20, 0, 100, 0, 100.01, 20, 0, 0},
                      // Free pay above the pay: column 5 stays at nothing, never negative.
                      KCase{"FreePayAbovePay", 300, -5, 0, 300, 0, 0, -5, 0, 0},
                      // A K code: 4b, 6a, 6b and 8, and the tax not deducted joins column 6.
                      KCase{"KCode", -50, 100, 30, 0, 50, 250.01, 130, 130, 100}),
    [](const auto& info) { return std::string(info.param.Name); });

// Five NI letters in a year: the fifth goes on a continuation sheet rather than being dropped.
TEST(P11Sheet, FifthLetterContinuesAndPartnerHasNoFigures) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    year.Employees[1] = Employee("Pat", 7);
    auto t = store::BlankTotals();
    store::SetInUse(t.InUse, true);
    // Index 3 prints as letter D and index 10 as X. Each total is 10 plus the index, so the 20.00
    // looked for on the second page can be traced to X and to no other letter.
    for (std::size_t k : {0u, 1u, 2u, 3u, 10u}) {
        t.EarningsAtLELToDate[k] = 100;
        t.TotalNICToDate[k] = 10.0f + static_cast<float>(k);
    }
    year.Totals[4][0] = t;
    year.PutMonthly(1, 4, Paid(1, 1000));
    year.PutMonthly(2, 4, Paid(7, 1000));
    platform::ScriptedPrompter prompter;
    // The returned count is of employees, not pages: it is 1 although the continuation makes two
    // sheets.
    const auto pages = Record(
        [&](common::PrintJob& job) { EXPECT_EQ(RunP11Card(job, year, P11Choice::SingleEmployee, 1), 1); },
        &prompter);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(HasText(pages[0].Texts, "D"));
    EXPECT_FALSE(HasText(pages[0].Texts, "X"));
    EXPECT_TRUE(HasText(pages[1].Texts, "NIC Totals (continued)"));
    const auto* x = FindText(pages[1].Texts, "X");
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->Y1, 172.3, 0.001);
    EXPECT_TRUE(HasText(pages[1].Texts, "20.00"));

    // A partner chosen singly still gets a sheet with its heading, but the 1000 stored for the
    // month must not appear on it.
    const auto partner =
        Record([&](common::PrintJob& job) { RunP11Card(job, year, P11Choice::SingleEmployee, 2); });
    ASSERT_EQ(partner.size(), 1u);
    EXPECT_FALSE(HasText(partner[0].Texts, "1000.00"));
    EXPECT_TRUE(HasText(partner[0].Texts, "Deduction Working Sheets P11      Year to 5 April 2008"));
}

// All employees gives 2, because Pat the partner is left out of a run over several people. Current
// employees also drops Bob, who has a leaving date, and gives 1. A single sheet with employee 0
// means nobody was chosen: it returns 0 and leaves the one message in the history.
TEST(P11Sheet, CardChoices) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    year.Employees[1] = Employee("Bob");
    year.Employees[1].LeavingDate.Set("30/06/2007");
    year.Employees[2] = Employee("Pat", 7);
    platform::ScriptedPrompter prompter;
    Record(
        [&](common::PrintJob& job) {
            EXPECT_EQ(RunP11Card(job, year, P11Choice::AllEmployees, 0), 2);
            EXPECT_EQ(RunP11Card(job, year, P11Choice::CurrentEmployees, 0), 1);
            EXPECT_EQ(RunP11Card(job, year, P11Choice::SingleEmployee, 0), 0);
        },
        &prompter);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Text, "You have failed to choose an employee for a single P11.");
}

// The progress window counts the sheets of a run of several employees; a single sheet keeps the run's text.
TEST(P11Sheet, ProgressWindowCountsTheSheets) {
    struct Progress : platform::RecordingProgress {
        std::vector<std::string> Labels;
        // The base class runs first, so the label recorded is the one the window shows after the
        // change, not the one before it.
        void SetPageText(const std::string& pageText) override {
            RecordingProgress::SetPageText(pageText);
            Labels.push_back(PageLabel);
        }
    };
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    year.Employees[1] = Employee("Bob");
    year.Employees[1].LeavingDate.Set("30/06/2007");
    year.Employees[2] = Employee("Cy");
    // Bob has left, so the current employees run has two sheets to count where the full run has
    // three. For the single sheet no page text may be set, and the list stays empty even though
    // the employee chosen is a leaver.
    const struct {
        P11Choice Choice;
        int Employee;
        std::vector<std::string> Labels;
    } cases[] = {
        {P11Choice::AllEmployees, 0, {"Now printing Page 1", "Now printing Page 2", "Now printing Page 3"}},
        {P11Choice::CurrentEmployees, 0, {"Now printing Page 1", "Now printing Page 2"}},
        {P11Choice::SingleEmployee, 2, {}},
    };
    for (const auto& c : cases) {
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        Progress progress;
        common::PrintJob job(canvas, prompter, NewPracticePrint, progress);
        RunP11Card(job, year, c.Choice, c.Employee);
        EXPECT_EQ(progress.Caption, "Printing P11s");
        EXPECT_EQ(progress.Labels, c.Labels) << static_cast<int>(c.Choice);
    }
}

// The view's P11 is printed in colour when the practice prints in colour, landscape under its own caption.
TEST(P11Sheet, FromTheViewInThePracticesColourMode) {
    for (const int colour : {0, 1}) {
        SCOPED_TRACE(colour);
        auto year = Year();
        // Printing from the view takes its colour from the practice's setting. The job is left as
        // constructed, so a printout that looked at the job alone would give the same mode both
        // times round the loop.
        year.Practice.ColourPrinting = static_cast<std::int16_t>(colour);
        year.Employees[0] = Employee("Ann");
        year.PutMonthly(1, 4, Paid(1, 1000));
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        platform::RecordingProgress progress;
        common::PrintJob job(canvas, prompter, NewPracticePrint, progress);
        EXPECT_TRUE(PrintP11FromView(job, year, 1, {}));
        // The canvas reports 2 for colour and 1 for black and white, while the practice's setting
        // uses 1 and 0.
        EXPECT_EQ(canvas.ColourMode(), colour == 1 ? 2 : 1);
        EXPECT_EQ(progress.Caption, "Printing a P11");
    }
}

// The view's P32 follows the practice's colour setting: light blue headings in colour, grey otherwise.
TEST(P32Printout, FromTheViewInThePracticesColourMode) {
    for (const int colour : {0, 1}) {
        SCOPED_TRACE(colour);
        auto year = Year();
        year.Practice.ColourPrinting = static_cast<std::int16_t>(colour);
        year.Practice.PrintShading = 1;
        year.Employees[0] = Employee("Ann");
        year.PutMonthly(1, 4, Paid(1, 1000));
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        ASSERT_TRUE(PrintP32FromView(job, year));
        EXPECT_EQ(canvas.ColourMode(), colour == 1 ? 2 : 1);
        // Counting the blue boxes tests both directions: colour must draw at least one, and black
        // and white must draw none.
        int blue = 0;
        for (const auto& box : canvas.CallsOf(platform::PrintCall::Kind::Box))
            if (box.Fill == platform::PrintColour{218, 218, 255}) ++blue;
        EXPECT_EQ(blue > 0, colour == 1);
    }
}

// In black and white the caption boxes take the background colour of the screen printing; in colour a
// light blue.
TEST(P11Sheet, CaptionShade) {
    auto year = Year();
    year.Practice.PrintShading = 1;
    year.Employees[0] = Employee("Ann");
    year.PutMonthly(1, 4, Paid(1, 1000));
    const platform::PrintColour windows{212, 208, 200}, lightBlue{192, 192, 255};
    const struct {
        // The corners are compared exactly, so moving a caption box on the P11 means changing its
        // line here too.
        double X1, Y1, X2, Y2;
    } captions[] = {{6, 45, 60.5, 50}, {119.9, 45, 255.9, 50}, {1, 165.5, 60.5, 170.5}, {6, 4, 73, 11}};
    for (const int colour : {0, 1}) {
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        // RunP11Card takes colour and background from the job, unlike the printing from the view,
        // so they are set here after construction and before the run.
        job.PrintInColour = colour;
        job.FormBackColour = windows;
        ASSERT_EQ(RunP11Card(job, year, P11Choice::SingleEmployee, 1), 1);
        for (const auto& c : captions) {
            SCOPED_TRACE(std::to_string(c.X1) + "," + std::to_string(c.Y1) + (colour ? " colour" : " black"));
            // Without this flag a caption that was missing or had moved would pass unnoticed, as
            // the colour check inside the loop would never run.
            bool found = false;
            for (const auto& box : canvas.CallsOf(platform::PrintCall::Kind::Box))
                if (box.X1 == c.X1 && box.Y1 == c.Y1 && box.X2 == c.X2 && box.Y2 == c.Y2) {
                    found = true;
                    EXPECT_EQ(box.Fill, colour ? lightBlue : windows);
                }
            EXPECT_TRUE(found);
        }
    }
}

TEST(P11Sheet, EachSheetCarriesItsEmployeesPhotograph) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    // Slot 1 is left empty so that the employee number and the running sheet number differ.
    year.Employees[2] = Employee("Cy");
    struct Call {
        int Employee;
        std::string Forename;
        double X, Y;
    };
    std::vector<Call> calls;
    // Stands in for the real photograph and just notes what it was asked to draw. It holds calls
    // by reference, so the vector has to outlive the printing.
    const PhotoPrinter photo = [&](common::PrintJob&, int employee, const store::EmployeeRecord& e, double x,
                                   double y) {
        calls.push_back({employee, e.Forename.Trimmed(), x, y});
    };
    Record([&](common::PrintJob& job) {
        EXPECT_EQ(RunP11Card(job, year, P11Choice::AllEmployees, 0, photo), 2);
    });
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Employee, 1);
    EXPECT_EQ(calls[0].Forename, "Ann");
    // The callback receives the employee's number counted from 1, so Cy in slot 2 is 3, although
    // hers is the second sheet. Passing the sheet count instead would fetch another person's
    // photograph.
    EXPECT_EQ(calls[1].Employee, 3);
    EXPECT_EQ(calls[1].Forename, "Cy");
    EXPECT_EQ(calls[1].X, 220);
    EXPECT_EQ(calls[1].Y, 13.75);
}

// ---- Student loan ----

TEST(StudentLoanSummary, VoucherCapAndYearTotal) {
    const struct {
        float Vouchers;
        double Pay;
    } cases[] = {{100, 1600}, {300, 1743}, {0.001f, 1500}};
    // Vouchers are added to the pay up to the cap of 243: 1500 + 100 = 1600, but 1500 + 300 stops
    // at 1743. A trace of 0.001 leaves the pay at 1500.
    for (const auto& c : cases) {
        auto year = Year();
        year.Employees[0] = Employee("Ann");
        auto m = Paid(1, 1500);
        m.NIablePay = 1500;
        m.ChildcareVouchers = c.Vouchers;
        m.StudentLoanDeduction = 22;
        year.PutMonthly(1, 2, m);
        auto t = store::BlankTotals();
        store::SetInUse(t.InUse, true);
        // The 99 differs from the month's 22 on purpose: the year's total must come from the
        // running totals record and not from adding up the monthly deductions.
        t.StudentLoanToDate = 99;
        year.Totals[2][0] = t;
        const auto s = ComputeStudentLoanSummary(year, 1);
        EXPECT_NEAR(s.Months[1].Pay, c.Pay, 0.001);
        // April has no record, so it counts as not paid.
        EXPECT_FALSE(s.Months[0].Paid);
        EXPECT_NEAR(s.Total, 99, 0.001);
        const auto pages = Record([&](common::PrintJob& job) { RunStudentLoanCard(job, year, 1, Moment()); });
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 147 - 6, 90), "22.00");
        EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 147 - 6, 153), "99.00");
        EXPECT_EQ(TextAtOr(pages[0].Texts, 3, 3), "Summary of Student Loan Repayments for Ann Smith");
    }
    platform::ScriptedPrompter prompter;
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    // A paid month with no loan deduction is not enough for a summary: the run is refused with a
    // message.
    year.PutMonthly(1, 2, Paid(1, 1500));
    Record([&](common::PrintJob& job) { EXPECT_FALSE(RunStudentLoanCard(job, year, 1, Moment())); },
           &prompter);
    ASSERT_EQ(prompter.History().size(), 1u);
    EXPECT_EQ(prompter.History()[0].Title, "No loan repayments");
}

// ---- Attachments ----

store::MonthlyRecord WithOrder(store::MonthlyRecord m, int type, float deduction, int fees) {
    // Order types count from 1 and the record's arrays from 0. The record is taken by value and
    // returned, so calls can be nested to put several orders on one month. Fees is a count;
    // callers with at most one fee pass true or false, which become 1 and 0.
    const auto k = static_cast<std::size_t>(type - 1);
    store::SetInUse(m.AttachmentApplied[k], true);
    m.AttachmentDeduction[k] = deduction;
    m.AttachmentFeeCharged[k] = static_cast<std::int16_t>(fees);
    return m;
}

// A third order of one kind shares its kind's cell, which then holds the fees of both orders: every
// printout counts each fee, as the payslip and the net pay do.
TEST(AttachmentSchedules, ASharedCellCountsEachFee) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    // Type 1 holds two orders together: 60 deducted and 2 fees. Type 7 adds 20 and 1 fee. Treating
    // the fee cell as a yes or no would give 2 fees for the month instead of 3.
    const auto month = WithOrder(WithOrder(Paid(1, 1000), 1, 60, 2), 7, 20, 1);
    year.PutMonthly(1, 7, month);
    const auto lines = MonthlyAttachmentLines(year, 7);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Fee, 2);
    EXPECT_EQ(lines[1].Fee, 1);
    const auto monthPages = Record([&](common::PrintJob& job) {
        RunAttachmentCard(job, year, AttachmentSchedule::Month, 7, 0, Moment());
    });
    ASSERT_EQ(monthPages.size(), 1u);
    EXPECT_EQ(TextEndingAtOr(monthPages[0].Texts, 174.5, 243), "3.00");
    const auto employeePages = Record([&](common::PrintJob& job) {
        RunAttachmentCard(job, year, AttachmentSchedule::Employee, 0, 1, Moment());
    });
    ASSERT_EQ(employeePages.size(), 2u);
    // The employee's schedule has a page for each type, so the first page totals the 2 fees of
    // type 1 and leaves the third to the other page.
    EXPECT_EQ(TextEndingAtOr(employeePages[0].Texts, 145.5, 163), "2.00");

    const auto rows = SummarySheetRows(year, 7);
    ASSERT_EQ(rows.size(), 1u);
    // The summary sheet adds across types: deductions 60 + 20 = 80 and fees 2 + 1 = 3. Net pay is
    // compared with payrun::NetPay on the same record, so the sheet cannot drift away from what is
    // paid.
    EXPECT_NEAR(*rows[0].Page2[13], 80, 0.001);
    EXPECT_NEAR(*rows[0].Page2[14], 3, 0.001);
    EXPECT_NEAR(*rows[0].Page2[17], payrun::NetPay(month, year.Summary(1, 7)), 0.001);
}

TEST(AttachmentSchedules, MonthlyLinesAndTotals) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    year.Employees[1] = Employee("Bob");
    year.PutMonthly(1, 7, WithOrder(Paid(1, 1000), 1, 40, true));
    // Type 3 is applied before type 1, yet the lines must come out in order of type.
    year.PutMonthly(2, 7, WithOrder(WithOrder(Paid(1, 1000), 3, 5, false), 1, 10, true));
    const auto lines = MonthlyAttachmentLines(year, 7);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].Name, "Bob Smith");
    EXPECT_EQ(lines[1].Type, 1);
    // The name is given on an employee's first line alone; a blank name means the line belongs to
    // the person above.
    EXPECT_EQ(lines[2].Name, "");
    EXPECT_EQ(lines[2].Type, 3);
    const auto pages = Record([&](common::PrintJob& job) {
        RunAttachmentCard(job, year, AttachmentSchedule::Month, 7, 0, Moment());
    });
    ASSERT_EQ(pages.size(), 1u);
    // Deductions are 40 + 10 + 5 = 55 and fees 1 + 1 + 0 = 2. The lines are 5 apart, which puts
    // Bob's type 3 order, the third line, at 49 + 3 x 5 = 64.
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 142.5, 243), "55.00");
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 174.5, 243), "2.00");
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 142.5, 64), "5.00");
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 174.5, 64), "0.00");
    EXPECT_TRUE(HasText(pages[0].Texts, "Printed on Thursday 03 May 2007 (2:05 PM)"));
}

// More lines than the table holds continue on a new page; the totals band is never printed over.
TEST(AttachmentSchedules, LongMonthContinuesOnANewPage) {
    auto year = Year();
    for (int e = 1; e <= 20; ++e) {
        year.Employees[static_cast<std::size_t>(e - 1)] = Employee("E" + std::to_string(e));
        // Two orders of 1.00 each for 20 people make 40 lines, so a running total in pounds is
        // also the number of lines printed so far.
        year.PutMonthly(e, 1, WithOrder(WithOrder(Paid(1, 1000), 1, 1, true), 3, 1, false));
    }
    const auto pages = Record([&](common::PrintJob& job) {
        RunAttachmentCard(job, year, AttachmentSchedule::Month, 1, 0, Moment());
    });
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages)
        for (const auto& t : page.Texts)
            if (t.Y1 > 50 && t.Y1 < 240) {
                // Texts between 50 and 240 are the table's own lines, below the headings and above
                // the totals band at 243. None may stand lower than the last line the page is
                // meant to hold.
                EXPECT_LE(t.Y1, 49 + 5.0 * AttachmentLinesPerPage);
            }
    EXPECT_FALSE(HasText(pages[0].Texts, "Totals"));
    EXPECT_TRUE(HasText(pages[0].Texts, "Carried forward"));
    // The first page holds 37 lines and carries 37.00 forward. The second adds its three remaining
    // lines to that, so its total of 40.00 is for the whole month and not for the page.
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 142.5, 243), "37.00");
    EXPECT_TRUE(HasText(pages[1].Texts, "Totals"));
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, 142.5, 243), "40.00");
}

// The title box of both schedules: light blue in colour; in black and white the form colour of the
// screen printing it.
TEST(AttachmentSchedules, TitleBoxShade) {
    auto year = Year();
    year.Practice.PrintShading = 1;
    year.Employees[0] = Employee("Ann");
    year.PutMonthly(1, 7, WithOrder(Paid(1, 1000), 1, 40, true));
    // The black and white cases use two different form colours, so a fixed grey in the printout
    // would fail one of them.
    const platform::PrintColour windows{212, 208, 200}, lightGrey{192, 192, 192}, lightBlue{192, 192, 255};
    const struct {
        AttachmentSchedule schedule;
        int colour;
        platform::PrintColour form, shade;
    } cases[] = {
        {AttachmentSchedule::Month, 0, windows, windows},
        {AttachmentSchedule::Month, 0, lightGrey, lightGrey},
        {AttachmentSchedule::Employee, 0, windows, windows},
        {AttachmentSchedule::Month, 1, windows, lightBlue},
        {AttachmentSchedule::Employee, 1, windows, lightBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.form.R) + (c.colour ? " colour" : " black and white") +
                     (c.schedule == AttachmentSchedule::Month ? " month" : " employee"));
        platform::RecordingCanvas canvas;
        platform::ScriptedPrompter prompter;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        job.PrintInColour = c.colour;
        // Period 7 and employee 1 are both passed so that one call serves either schedule; each
        // finds the order stored above.
        ASSERT_TRUE(RunAttachmentCard(job, year, c.schedule, 7, 1, Moment(), c.form));
        bool found = false;
        for (const auto& box : canvas.CallsOf(platform::PrintCall::Kind::Box))
            if (box.X1 == 6 && box.Y1 == 4 && box.X2 == 64 && box.Y2 == 11) {
                found = true;
                EXPECT_EQ(box.Fill, c.shade);
            }
        EXPECT_TRUE(found);
    }
}

TEST(AttachmentSchedules, EmployeePagePerTypeAndRefusals) {
    auto year = Year();
    year.Employees[0] = Employee("Ann");
    year.Employees[1] = Employee("Bob");
    // Type 1 runs all year, 12 x 25 = 300. Type 3 starts in period 7 and so covers six months, 6 x
    // 12.50 = 75.
    for (int p = 1; p <= 12; ++p) {
        auto m = WithOrder(Paid(1, 1000), 1, 25, true);
        if (p >= 7) m = WithOrder(m, 3, 12.5f, false);
        year.PutMonthly(1, p, m);
    }
    const auto pages = Record([&](common::PrintJob& job) {
        RunAttachmentCard(job, year, AttachmentSchedule::Employee, 0, 1, Moment());
    });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].Document, 1);
    EXPECT_TRUE(HasText(pages[0].Texts, "Type of Attachment  -  Child Support Agency (DEO)"));
    EXPECT_TRUE(HasText(pages[1].Texts, "Type of Attachment  -  Council Tax (CTAEO)"));
    EXPECT_EQ(TextEndingAtOr(pages[0].Texts, 110.5, 163), "300.00");
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, 110.5, 163), "75.00");
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, 110.5, 63), "<none>"); // April: the name only
    // The months are 8 apart with April at 63, so period 7, the first with this order, stands at
    // 63 + 6 x 8 = 111.
    EXPECT_EQ(TextEndingAtOr(pages[1].Texts, 110.5, 111), "12.50");

    platform::ScriptedPrompter prompter;
    Record(
        [&](common::PrintJob& job) {
            // Three refusals, each with its own message and in this order in the history: Bob has
            // no orders, period 0 means none was chosen, and an empty year has nobody with an
            // order in period 4, which the message names as July.
            EXPECT_FALSE(RunAttachmentCard(job, year, AttachmentSchedule::Employee, 0, 2, Moment()));
            EXPECT_FALSE(RunAttachmentCard(job, year, AttachmentSchedule::Month, 0, 0, Moment()));
            EXPECT_FALSE(RunAttachmentCard(job, Year(), AttachmentSchedule::Month, 4, 0, Moment()));
        },
        &prompter);
    ASSERT_EQ(prompter.History().size(), 3u);
    EXPECT_EQ(prompter.History()[0].Title, "No attachments.");
    EXPECT_EQ(prompter.History()[1].Text, "You have failed to choose a tax period.");
    EXPECT_EQ(prompter.History()[2].Text,
              "There were no employees who had attachments to their earnings in July.");
}

// Reading the year for a printout first brings the SSP recovered of Monthly.p07 up to date, as every
// printout of a month does.
TEST(PayrollYear, ReadingRewritesTheSSPRecoveredOfMonthlyRecords) {
    const auto folder = std::filesystem::temp_directory_path() / "monthly-print-read";
    // Removed before use as well as afterwards, because a run that was cut short could have left
    // records behind that would be read as part of this year.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const store::DataSet data = OpenDataSet(folder);
    auto e = Employee("Ann");
    data.WriteEmployeeRecord(1, e);
    auto m = Paid(1, 1000);
    m.SSPPaid = 300;
    // A deliberately stale figure. Reading has to replace it, so a result of 1.23 would mean that
    // the stored value was taken as it was.
    m.SSPRecovered = 1.23f;
    m.TotalNIC = 100;
    data.WriteMonthlyRecord(1, 3, m);
    store::TaxParameters tax;
    tax.SSPRecoveryPercent = 13;
    const auto year = ReadPayrollYear(data, {}, tax);
    // The recovery is the sick pay above 13% of the month's NIC: 300 - 0.13 x 100 = 287.
    EXPECT_NEAR(year.Monthly(1, 3).SSPRecovered, 287, 0.001);
    // The record is read again from the folder, because the new figure must also be written back
    // and not just held in the year in memory.
    EXPECT_NEAR(data.ReadMonthlyRecord(1, 3).SSPRecovered, 287, 0.001);
    std::filesystem::remove_all(folder);
}

} // namespace
