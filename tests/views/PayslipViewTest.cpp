#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "LockedFolder.h"
#include "TempFolder.h"
#include "ViewModelFixture.h"
#include "payrun/NetPay.h"
#include "payrun/RandomPayslipRecord.h"
#include "views/PayslipView.h"

using namespace views;
using viewtest::Month;
using viewtest::Staff;

namespace {

using payrun_test::Pennies;

TEST(PayslipView, NetPayIsTheNetPayOfThePayrunForEveryCategory) {
    std::mt19937 rng(1708);
    const store::TaxParameters tax;
    for (int category = 1; category <= 6; ++category) {
        for (int trial = 0; trial < 150; ++trial) {
            store::EmployeeRecord e = Staff("Jones", category);
            e.ShowPostsSeparately = static_cast<std::int16_t>(trial % 2);
            store::MonthlyRecord m = Month(category, Pennies(rng, 4000));
            payrun_test::AddRandomPay(m, rng, trial);

            const store::MonthSummary month = store::SummariseMonth(m, {});
            const auto v = MakePayslipView(1, 8, e, m, month, {}, tax);
            double additions = 0, deductions = 0;
            for (const auto& l : v.Figures.Additions)
                if (!l.Informative) additions += l.Amount;
            for (const auto& l : v.Figures.Deductions)
                deductions += l.Amount;
            const double net = payrun::NetPay(m, month);
            ASSERT_NEAR(additions - deductions, net, 0.004) << "category " << category << " trial " << trial;
            ASSERT_NEAR(v.Figures.NetPay, net, 0.004) << "category " << category << " trial " << trial;
        }
    }
}

TEST(PayslipView, HeadingStripAndScreenWording) {
    // A part month: paid 1250.00 of a 2500.00 monthly salary; the annual salary is the post's.
    store::EmployeeRecord e = Staff("Reg", 4);
    e.Posts[0].MonthlySalary = 2500;
    store::MonthlyRecord m = Month(4, 1250);
    m.Month1Basis = 1;
    m.SSPPaid = 50;
    const auto v = MakePayslipView(3, 8, e, m, store::SummariseMonth(m, {}), {}, {});
    ASSERT_EQ(v.Headings.size(), 8u);
    EXPECT_EQ(v.Headings[7], "Ann. Salary");
    EXPECT_EQ(v.Values, (std::vector<std::string>{"3", "Ann Reg", "AB123456C", "8", "30/11/2007", "A",
                                                  "522L M1", "30000.00"}));
    EXPECT_EQ(v.Figures.Additions.back().Label, "SSP (incl'd in salary)");
    EXPECT_NEAR(v.Figures.AdditionsTotal, 1250, 0.001);

    e = Staff("Hourly", 1);
    e.ShowRatePerHour = 1;
    m = Month(1, 900);
    m.PostRatePerHour[0] = 9.5f;
    const auto h = MakePayslipView(1, 8, e, m, store::SummariseMonth(m, {}), {}, {});
    EXPECT_EQ(h.Headings.back(), "Rate/Hr");
    EXPECT_EQ(h.Values.back(), "9.50");
    EXPECT_EQ(h.Extra.size(), 3u); // no employer pension this month
}

TEST(PayslipView, SeveralPostsSalaryUnderAPoundHasNoLeadingNought) {
    struct Case {
        float Salary;
        const char* Shown;
    };
    for (const Case c : {Case{0.5f, ".50"}, Case{0.05f, ".05"}, Case{1.5f, "1.50"}, Case{1200, "1200.00"}}) {
        const store::EmployeeRecord e = Staff("Multi", 2);
        const store::MonthlyRecord m = Month(2, c.Salary);
        const auto v = MakePayslipView(1, 8, e, m, store::SummariseMonth(m, {}), {}, {});
        ASSERT_EQ(v.Figures.Additions.front().Label, "Salary");
        EXPECT_EQ(payrun::SlipAmountText(v.Figures.Additions.front()), c.Shown) << c.Salary;
    }
    // A one-post salary keeps its nought.
    const store::MonthlyRecord one = Month(1, 0.5f);
    const auto v = MakePayslipView(1, 8, Staff("One", 1), one, store::SummariseMonth(one, {}), {}, {});
    EXPECT_EQ(payrun::SlipAmountText(v.Figures.Additions.front()), "0.50");
}

struct BrowserFixture : ::testing::Test {
    TempFolder Folder;
    store::DataSet Data = OpenDataSet(Folder.Path);
    PayslipBrowser Browser{Data, 13};

    BrowserFixture() {
        // Employees 1..4; 3 is a partner. April: 1, 2 and 4 paid; May: 2 and 4.
        for (int e = 1; e <= 4; ++e) {
            store::EmployeeRecord r = Staff("E" + std::to_string(e), e == 3 ? 7 : 1);
            Data.WriteEmployeeRecord(e, r);
        }
        for (int e : {1, 2, 3, 4})
            Pay(e, 1);
        for (int e : {2, 3, 4})
            Pay(e, 2);
    }
    void Pay(int e, int period) {
        store::MonthlyRecord m = Month(e == 3 ? 7 : 1, 1000);
        Data.WriteMonthlyRecord(e, period, m);
    }
};

// Showing a month brings its SSP recovered up to date in Monthly.p07 first: 13 % of the month's NIC of
// 1000.00 (the partner's left out) is 130.00, so SSP of 200.00 recovers 70.00; stale figures go.
TEST_F(BrowserFixture, ShowingAMonthRewritesItsSSPRecovered) {
    auto set = [&](int e, int period, float ssp, float nic, float recovered) {
        store::MonthlyRecord m = Data.ReadMonthlyRecord(e, period);
        m.SSPPaid = ssp;
        m.TotalNIC = nic;
        m.SSPRecovered = recovered;
        Data.WriteMonthlyRecord(e, period, m);
    };
    set(1, 1, 200, 400, 5);
    set(2, 1, 0, 300, 9);
    set(3, 1, 0, 500, 0);
    set(4, 1, 0, 300, 0);
    set(2, 2, 0, 300, 3);
    ASSERT_FALSE(Browser.Open(1));
    EXPECT_NEAR(Data.ReadMonthlyRecord(1, 1).SSPRecovered, 70.00, 0.001);
    EXPECT_NEAR(Data.ReadMonthlyRecord(2, 1).SSPRecovered, 0, 0.001);
    EXPECT_NEAR(Data.ReadMonthlyRecord(2, 2).SSPRecovered, 3, 0.001);
    Browser.Next();
    ASSERT_FALSE(Browser.ChooseMonth(2));
    EXPECT_NEAR(Data.ReadMonthlyRecord(2, 2).SSPRecovered, 0, 0.001);
}

// The list is the payslips of the month the view opened on: another month shows the same employee in that
// month, and Previous and Next go on walking the first month's employees, whether paid then or not.
TEST_F(BrowserFixture, AnotherMonthKeepsTheFirstMonthsList) {
    ASSERT_FALSE(Browser.Open(1));
    EXPECT_EQ(Browser.Listed(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Browser.Payslips(), (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(Browser.CanPrevious());
    Browser.Next();
    Browser.Next();
    EXPECT_EQ(Browser.Employee(), 4);
    EXPECT_FALSE(Browser.CanNext());

    ASSERT_FALSE(Browser.ChooseMonth(2));
    EXPECT_EQ(Browser.Period(), 2);
    EXPECT_EQ(Browser.Employee(), 4);
    EXPECT_EQ(Browser.Payslips(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Browser.Position(), 3);
    Browser.Previous();
    Browser.Previous();
    // Employee 1 was paid in April only: May's payslip is not there to show.
    EXPECT_EQ(Browser.Employee(), 1);
    EXPECT_EQ(Browser.Period(), 2);
    EXPECT_FALSE(Browser.CanPrevious());
    EXPECT_FALSE(BuildPayslipView(Data, {}, Browser.Employee(), Browser.Period()));
}

// An employee or a month without a payslip gives "No payslip", also for a month with no payslips at all,
// and the browser stays on what it showed.
TEST_F(BrowserFixture, NoPayslipForTheChoice) {
    ASSERT_FALSE(Browser.Open(2));
    EXPECT_EQ(Browser.Payslips(), (std::vector<int>{2, 4}));
    struct Case {
        const char* What;
        std::function<std::optional<ViewMessage>()> Choose;
    };
    for (const Case& c :
         std::vector<Case>{{"employee 1 in May", [&] { return Browser.ChooseEmployee(1); }},
                           {"a month without payroll", [&] { return Browser.ChooseMonth(6); }}}) {
        SCOPED_TRACE(c.What);
        const auto message = c.Choose();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->Title, "No payslip");
        EXPECT_EQ(message->Text, "There is no record of a payslip for this employee in this tax period.");
        EXPECT_EQ(Browser.Employee(), 2);
        EXPECT_EQ(Browser.Period(), 2);
        EXPECT_EQ(Browser.Position(), 1);
    }
    // April has payslips of employees 2 and 4; the list position follows a listed employee chosen.
    ASSERT_FALSE(Browser.ChooseMonth(1));
    EXPECT_EQ(Browser.Period(), 1);
    ASSERT_FALSE(Browser.ChooseEmployee(4));
    EXPECT_EQ(Browser.Position(), 2);
}

TEST_F(BrowserFixture, OpeningMessages) {
    auto m = Browser.Open(2, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Title, "No payslip to view");
    EXPECT_EQ(m->Text, "There was no payslip produced for Ann E1 in May         .");
    m = Browser.Open(5);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Text, "There are no payslips available for any employees in this tax period.");
    ASSERT_FALSE(Browser.Open(2, 4));
    EXPECT_EQ(Browser.Employee(), 4);
    EXPECT_EQ(Browser.Position(), 2);
    EXPECT_FALSE(BuildPayslipView(Data, {}, 1, 2));
    ASSERT_TRUE(BuildPayslipView(Data, {}, 4, 2));
}

} // namespace
