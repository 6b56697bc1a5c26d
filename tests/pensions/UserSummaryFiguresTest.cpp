// The column catalogue of the user-defined summaries and the figures of a row over a period, worked
// out against monthly records held in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "PensionTestData.h"
#include "TempFolder.h"
#include "common/Rounding.h"
#include "payrun/NIablePay.h"
#include "payrun/NationalInsurance.h"
#include "pensions/UserSummaryFigures.h"
#include "store/Tables.h"

using namespace pensions;

namespace {

using common::RoundToPence;

// The employer NIC the payroll works out on pay x at a letter, the month's vouchers taken off first.
double EmployerNIC(store::MonthlyRecord m, const store::TaxParameters& tax, double x, bool vouchers = true,
                   int letter = 0) {
    if (letter) m.NITableLetter = static_cast<std::int16_t>(letter);
    m.NIablePay = static_cast<float>(x);
    if (vouchers) payrun::DeductVouchersFromNIablePay(m, tax);
    store::TotalsRecord scratch;
    payrun::CalculateNIC(m, scratch, tax, false);
    return m.EmployerNIC;
}

struct SummaryPractice : ::testing::Test {
    TestPractice P;
    store::TaxParameters Tax = CompensationTax();

    void SetUp() override {
        P.Practice.SmallEmployersRelief = 0;
        P.Practice.EmployerPensionRate = 14;
        auto& nurse = P.Member(1, "Ann", "Nurse");
        nurse.Posts[0].BudgetSalaryPercent = 70;
        nurse.Posts[0].BudgetEmployerPensionPercent = 50;
        nurse.Posts[0].Title.Set("Practice nurse");
        nurse.HANumber.Set("HA1");
        for (int month : {1, 3}) { // no payslip in May
            auto& m = P.Paid(1, month, 1500);
            m.NITableLetter = 4; // D: contracted out
            m.PostOvertimePay[0] = 120;
            m.PostApprovedOvertimePay[0] = 80;
            m.PostUnapprovedOvertimePay[0] = 40;
            m.PostApprovedOvertimeHours[0] = 8;
            m.PostApprovedOvertimeRate[0] = 10.0f + month;
            m.PostCashAdjustment[0] = 30;
            m.PostReliefPayment[0] = 20;
            m.SSPPaid = 40;
            m.SSPRecovered = 12.5f;
            m.SMPPaid = 100;
            m.TaxDeducted = 200.10f;
            m.EmployerNIC = 150;
            m.PayslipDate.Set("28/0" + std::to_string(month + 3) + "/2007");
            m.TaxCode.Set("543L");
        }
        P.Totals[1].TaxToDate = 400.2f;
    }
    SummaryScope Quarter(int budget = AllBudgets) const {
        SummaryScope s;
        s.Period = StatementPeriod(0, 1);
        s.BudgetHead = budget;
        s.Tax = Tax;
        return s;
    }
    SummaryMonthFigures Month(int employee, int month, int post = 1, int budget = AllBudgets) const {
        const auto e = P.Employees.at(employee);
        const auto m = P.Months.at({employee, month});
        const store::TotalsRecord t =
            P.Totals.count(employee) ? P.Totals.at(employee) : store::TotalsRecord{};
        return SummaryFiguresOfMonth({e, m, t, post, budget, P.Practice, Tax});
    }
};

} // namespace

TEST(UserSummaryCatalogue, ColumnKindsAndTotals) {
    struct Case {
        int Id;
        SummaryColumnKind Kind;
        bool Totalled;
    };
    using K = SummaryColumnKind;
    for (const Case c :
         {Case{0, K::Text, false}, Case{1, K::Summed, true}, Case{4, K::LastValue, false},
          Case{27, K::Text, false}, Case{30, K::LastValue, false}, Case{62, K::Summed, true},
          Case{63, K::Summed, true}, Case{64, K::LastValue, true}, Case{65, K::LastValue, true},
          Case{100, K::LastValue, false}, Case{107, K::LastValue, false}, Case{114, K::Summed, true},
          Case{115, K::Text, false}, Case{119, K::Text, false}, Case{121, K::Summed, true},
          Case{122, K::Text, false}}) {
        EXPECT_EQ(KindOfColumn(c.Id), c.Kind) << c.Id;
        EXPECT_EQ(TotalledColumn(c.Id), c.Totalled) << c.Id;
    }
}

TEST(UserSummaryCatalogue, ShippedFileReadsBackAsTheProgramHoldsIt) {
    const auto& shipped = ShippedSummaryCatalogue();
    ASSERT_EQ(shipped.size(), 122u);
    TempFolder folder;
    // Without a file the shipped entries serve; installing writes them, and a file already there stays.
    EXPECT_EQ(ReadSummaryCatalogue(platform::Folder::OpenOwn(folder.Path))[62].Heading[0], "Net");
    ASSERT_TRUE(InstallSummaryCatalogue(platform::Folder::OpenOwn(folder.Path)));
    const std::string text = folder.Read("userdef.dat");
    const auto read = setup::ReadSummaryLibrary(platform::Folder::OpenOwn(folder.Path));
    for (int id = 1; id <= SummaryColumnIdCount; ++id) {
        const auto& s = shipped[static_cast<std::size_t>(id)];
        const auto& r = read[static_cast<std::size_t>(id)];
        EXPECT_EQ(r.Definition, s.Definition) << id;
        EXPECT_EQ(r.Heading, s.Heading) << id;
        EXPECT_EQ(r.Width, s.Width) << id;
        EXPECT_GT(s.Width, 0) << id;
        for (const auto& line : s.Heading)
            EXPECT_LE(line.size(), 20u) << id;
        EXPECT_EQ(s.Heading[0].empty(), id == 115) << id;
    }
    folder.Write("userdef.dat", "1\n\"Own\"\nOwn\nheading\n\n\n9\nx\n");
    EXPECT_TRUE(InstallSummaryCatalogue(platform::Folder::OpenOwn(folder.Path)));
    EXPECT_EQ(ReadSummaryCatalogue(platform::Folder::OpenOwn(folder.Path))[1].Heading[0], "Own");
    EXPECT_NE(text.find("\"Net\"\r\n\"pay\"\r\n"), std::string::npos);
}

TEST_F(SummaryPractice, OneMonthsPayTaxAndStatutoryFigures) {
    const auto f = Month(1, 1);
    struct Case {
        int Id;
        double Value;
    };
    // SMP 100 without small employers' relief: all of it recovered, compensation 4.5 % = 4.50.
    for (const Case c :
         {Case{1, 1670},  Case{2, 120},   Case{3, 8},     Case{4, 11},     Case{5, 80},     Case{8, 40},
          Case{9, 30},    Case{10, 20},   Case{17, 40},   Case{18, 12.5},  Case{19, 100},   Case{20, 100},
          Case{21, 1670}, Case{22, 90},   Case{25, 210},  Case{31, 200.1}, Case{38, 150},   Case{39, 0},
          Case{45, 27.5}, Case{46, 4.5},  Case{47, 140},  Case{48, 112.5}, Case{49, 104.5}, Case{50, 117},
          Case{63, 1},    Case{70, 1630}, Case{71, 1610}, Case{72, 1550},  Case{73, 1530},  Case{74, 1600},
          Case{75, 1500}, Case{76, 1490}, Case{77, 1513}, Case{78, 20},    Case{79, 80},    Case{80, 8},
          Case{81, 30},   Case{82, 100},  Case{83, 50},   Case{84, 110},   Case{85, 130},   Case{100, 70},
          Case{107, 50},  Case{114, 0}})
        EXPECT_NEAR(f.Value[static_cast<std::size_t>(c.Id)], c.Value, 0.0051) << c.Id;
    EXPECT_EQ(f.Text[27], "543L");
    EXPECT_EQ(f.Text[34], "D");
    EXPECT_EQ(f.Text[55], "28/04/2007");
    EXPECT_EQ(f.Text[66], "HA1");
    EXPECT_EQ(f.Text[67], "Practice nurse");
    EXPECT_EQ(f.Text[115], std::string(8, ' '));
    EXPECT_EQ(f.Text[116], std::string(10, ' '));

    // Reimbursable pay: 70 % of each salary item less all statutory pay recovered.
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(f.Value[static_cast<std::size_t>(101 + k)],
                    0.7 * (f.Value[static_cast<std::size_t>(70 + k)] - 117), 0.0051)
            << 101 + k;
    // Employer's pension 210 at 14 %: 50 % of it, less or of the pension on the pay elements.
    EXPECT_NEAR(f.Value[108], 105, 0.0051);
    EXPECT_NEAR(f.Value[109], 0.5 * RoundToPence(210 - 0.14 * 40), 0.0051);
    EXPECT_NEAR(f.Value[110], 0.5 * RoundToPence(210 - 0.14 * 170), 0.0051);
    EXPECT_NEAR(f.Value[111], 0.5 * RoundToPence(0.14 * 170), 0.0051);
    EXPECT_NEAR(f.Value[112], 0.5 * RoundToPence(0.14 * 140), 0.0051);
    EXPECT_NEAR(f.Value[113], 0.5 * RoundToPence(0.14 * 30), 0.0051);

    // Under small employers' relief 92 % is recovered and there is no compensation.
    P.Practice.SmallEmployersRelief = 1;
    const auto relief = Month(1, 1);
    EXPECT_NEAR(relief.Value[20], 92, 0.0051);
    EXPECT_NEAR(relief.Value[46], 0, 0.0051);
    EXPECT_NEAR(relief.Value[50], 104.5, 0.0051);
}

TEST_F(SummaryPractice, EmployerNICTrialsAndTheContractedOutRebate) {
    const auto m = P.Months.at({1, 1});
    const auto f = Month(1, 1);
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(f.Value[static_cast<std::size_t>(86 + k)],
                    EmployerNIC(m, Tax, f.Value[static_cast<std::size_t>(70 + k)]), 1e-6)
            << 86 + k;
    const double whole = RoundToPence(EmployerNIC(m, Tax, 1630));
    const int parts[] = {78, 79, 81, 82, 83, 84, 85};
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(f.Value[static_cast<std::size_t>(92 + k)],
                    whole -
                        RoundToPence(EmployerNIC(m, Tax, 1630 - f.Value[static_cast<std::size_t>(parts[k])])),
                    1e-6)
            << 92 + k;
    ASSERT_GT(f.Value[93], 0);
    // Letter D is measured against A on the pay less non-approved overtime.
    const double pay = 1670 - 40;
    const double rebate =
        RoundToPence(EmployerNIC(m, Tax, pay, false, 1)) - RoundToPence(EmployerNIC(m, Tax, pay, false, 4));
    EXPECT_GT(rebate, 0);
    EXPECT_NEAR(f.Value[99], rebate, 1e-6);
    // A member on letter A has no rebate.
    P.Months.at({1, 1}).NITableLetter = 1;
    EXPECT_EQ(Month(1, 1).Value[99], 0);
}

TEST_F(SummaryPractice, ARowOverAQuarterSumsItsPayslipsAndKeepsTheLastValues) {
    P.Months.at({1, 3}).PostSalary[0] = 1600;
    const std::vector<int> ids{1, 63, 4, 30, 27, 0, 115, 70};
    const auto cells = SummaryRowCells(P.Source(), Quarter(), ids, {1, 1, "Ann Nurse"});
    EXPECT_NEAR(cells.Values[0], 1670 + 1770, 0.001);
    EXPECT_EQ(cells.Values[1], 2);           // two payslips: April and June
    EXPECT_NEAR(cells.Values[2], 13, 0.001); // June's overtime rate
    EXPECT_NEAR(cells.Values[3], 400.2, 0.001);
    EXPECT_EQ(cells.Texts[4], "543L");
    EXPECT_EQ(cells.Texts[5], "");
    EXPECT_EQ(cells.Texts[6], std::string(8, ' '));
    EXPECT_NEAR(cells.Values[7], 1630 + 1730, 0.001);

    // Running totals: summed and the two post columns 64 and 65; never last-value or text columns.
    std::vector<double> totals;
    AddToRunningTotals(totals, ids, cells);
    AddToRunningTotals(totals, ids, cells);
    EXPECT_NEAR(totals[0], 2 * 3440, 0.001);
    EXPECT_EQ(totals[1], 4);
    EXPECT_EQ(totals[2], 0);
    EXPECT_EQ(totals[3], 0);

    // No payslip in the period: zeros and empty texts.
    const auto none = SummaryRowCells(P.Source(),
                                      [&] {
                                          auto s = Quarter();
                                          s.Period = StatementPeriod(1, 2);
                                          return s;
                                      }(),
                                      ids, {1, 1, "Ann Nurse"});
    EXPECT_EQ(none.Values[0], 0);
    EXPECT_EQ(none.Texts[4], "");
}

TEST_F(SummaryPractice, TwoPostsShowTheWholePayButEachItsOwnPost) {
    auto& e = P.Member(2, "Bob", "Clerk");
    e.EmployeeType = 2;
    e.Posts[1].Title.Set("Receptionist");
    store::SetInUse(e.Posts[1].InUse, true);
    auto& m = P.Paid(2, 1, 1000);
    m.PayCategory = 2;
    m.NITableLetter = 1;
    store::SetInUse(m.PostInUse[1], true);
    m.PostSalary[1] = 500;
    m.PostHoursPerWeek = {20, 10, 0, 0, 0};
    m.PostBudgetHead = {1, 2, 0, 0, 0};
    m.PostReliefPayment[1] = 50;

    const auto first = Month(2, 1, 1), second = Month(2, 1, 2);
    for (int id = 1; id <= 10; ++id)
        EXPECT_EQ(first.Value[static_cast<std::size_t>(id)], second.Value[static_cast<std::size_t>(id)])
            << id;
    EXPECT_NEAR(first.Value[1], 1550, 0.001);
    EXPECT_EQ(first.Value[64], 20);
    EXPECT_EQ(second.Value[64], 10);
    EXPECT_NEAR(first.Value[70], 1000, 0.001);
    EXPECT_NEAR(second.Value[70], 550, 0.001);
    EXPECT_EQ(second.Text[67], "Receptionist");
    // The post's share of the employer NIC on the whole pay, less the NIC its relief pay caused.
    const double N1 = EmployerNIC(m, Tax, 1550);
    EXPECT_NEAR(second.Value[86], 550.0 / 1550 * N1, 1e-6);
    EXPECT_NEAR(second.Value[92],
                RoundToPence(EmployerNIC(m, Tax, 1550)) - RoundToPence(EmployerNIC(m, Tax, 1500)), 1e-6);

    // Charged to budget 2 only: the first post's own figures are nothing in a budget-2 summary, the
    // employee's pay is still shown whole.
    const auto other = Month(2, 1, 1, 2);
    EXPECT_NEAR(other.Value[1], 1550, 0.001);
    for (int id : {70, 75, 79, 86, 92, 101, 108})
        EXPECT_EQ(other.Value[static_cast<std::size_t>(id)], 0) << id;
    EXPECT_NEAR(Month(2, 1, 2, 2).Value[70], 550, 0.001);
}

TEST_F(SummaryPractice, RegistrarsAndAssistantsClaimNothingOfTheirOwn) {
    auto& registrar = P.Paid(1, 1, 2000);
    registrar.PayCategory = 4;
    const auto r = Month(1, 1);
    // No salary in the salary items, only the post's pay elements.
    EXPECT_NEAR(r.Value[70], 130, 0.001);
    EXPECT_NEAR(r.Value[75], 0, 0.001);
    for (int id = 101; id <= 106; ++id)
        EXPECT_EQ(r.Value[static_cast<std::size_t>(id)], 0) << id;

    auto& assistant = P.Paid(1, 1, 2000);
    assistant.PayCategory = 5;
    assistant.NITableLetter = 4;
    const auto a = Month(1, 1);
    EXPECT_EQ(a.Value[99], 0);
    for (int id = 107; id <= 114; ++id)
        EXPECT_EQ(a.Value[static_cast<std::size_t>(id)], 0) << id;
    for (int id = 101; id <= 106; ++id)
        EXPECT_NEAR(a.Value[static_cast<std::size_t>(id)], 2000, 0.001) << id;
}

TEST_F(SummaryPractice, AMonthChargedToAnotherBudgetKeepsThePostsPayElementsButNotItsSalary) {
    // The nurse's post moved from budget 1 (April) to budget 2 (June); the quarter of budget 2.
    P.Months.at({1, 1}).PostBudgetHead[0] = 1;
    P.Months.at({1, 3}).PostBudgetHead[0] = 2;
    const auto april = Month(1, 1, 1, 2), june = Month(1, 3, 1, 2);
    struct Case {
        int Id;
        double April; // off the budget: the overtime 80, cash 30 and relief 20 without the salary
    };
    for (const Case c :
         {Case{70, 130}, Case{71, 110}, Case{72, 50}, Case{73, 30}, Case{74, 100}, Case{75, 0}, Case{78, 20},
          Case{79, 80}, Case{80, 8}, Case{81, 30}, Case{85, 130}, Case{100, 70}, Case{107, 50}})
        EXPECT_NEAR(april.Value[static_cast<std::size_t>(c.Id)], c.April, 0.0051) << c.Id;
    // No NIC trials off the budget; the rebate of the one post's pay counts whatever its budget.
    for (int id = 86; id <= 98; ++id)
        EXPECT_EQ(april.Value[static_cast<std::size_t>(id)], 0) << id;
    EXPECT_GT(april.Value[99], 0);
    EXPECT_NEAR(april.Value[99], june.Value[99], 1e-9);
    // Reimbursable pay of the elements less the statutory pay recovered (117); the employer's pension as
    // in any month.
    EXPECT_NEAR(april.Value[101], 0.7 * (130 - 117), 0.0051);
    EXPECT_NEAR(april.Value[108], 105, 0.0051);
    EXPECT_NEAR(june.Value[70], 1630, 0.0051);
    EXPECT_GT(june.Value[86], 0);

    const std::vector<int> ids{70, 79, 86, 99, 108};
    const auto cells = SummaryRowCells(P.Source(), Quarter(2), ids, {1, 1, "Ann Nurse"});
    for (std::size_t j = 0; j < ids.size(); ++j)
        EXPECT_NEAR(cells.Values[j],
                    RoundToPence(april.Value[static_cast<std::size_t>(ids[j])]) +
                        RoundToPence(june.Value[static_cast<std::size_t>(ids[j])]),
                    1e-6)
            << ids[j];
    EXPECT_NEAR(cells.Values[0], 1760, 0.0051);

    // One post a month: a row of a second post (from a month of several posts) has nothing of its own,
    // so the first post's salary, NIC and pension are not counted twice.
    const auto second = Month(1, 3, 2, AllBudgets);
    for (int id : {70, 78, 86, 92, 99, 101, 108})
        EXPECT_EQ(second.Value[static_cast<std::size_t>(id)], 0) << id;
}

TEST_F(SummaryPractice, APostAmongSeveralOffTheBudgetKeepsItsShareOfThePension) {
    auto& e = P.Member(2, "Bob", "Clerk");
    e.EmployeeType = 2;
    store::SetInUse(e.Posts[1].InUse, true);
    e.Posts[1].BudgetSalaryPercent = 60;
    e.Posts[1].BudgetEmployerPensionPercent = 40;
    auto& m = P.Paid(2, 1, 1000);
    m.PayCategory = 2;
    m.NITableLetter = 4; // D
    store::SetInUse(m.PostInUse[1], true);
    m.PostSalary[1] = 500;
    m.PostBudgetHead = {1, 2, 0, 0, 0};
    m.PostReliefPayment[1] = 50;
    m.PostCashAdjustment[1] = 25;

    const auto off = Month(2, 1, 2, 1);
    EXPECT_NEAR(off.Value[70], 75, 0.0051); // relief and cash, not the salary of 500
    EXPECT_NEAR(off.Value[78], 50, 0.0051);
    EXPECT_NEAR(off.Value[81], 25, 0.0051);
    for (int id = 86; id <= 99; ++id)
        EXPECT_EQ(off.Value[static_cast<std::size_t>(id)], 0) << id;
    // The post's share of the month's pay is 575 of 1575, as in a month on the budget.
    const double U = 575.0 / 1575;
    EXPECT_NEAR(off.Value[101], 0.6 * 75, 0.0051);
    EXPECT_NEAR(off.Value[108], 0.4 * RoundToPence(U * 140), 0.0051);
    const auto on = Month(2, 1, 2, 2);
    EXPECT_NEAR(on.Value[108], off.Value[108], 1e-9);
    EXPECT_NEAR(on.Value[70], 575, 0.0051);
    EXPECT_NEAR(on.Value[86], U * EmployerNIC(m, Tax, 1575), 1e-6);
}
