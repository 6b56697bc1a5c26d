// Impossible values in the records a payrun reads, and record files missing or cut short: the
// payrun stops with a message naming the employee and field, or the file, and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PayrunFixture.h"
#include "payrun/PayrunCommit.h"
#include "store/PayrunMark.h"
#include "store/RecordFile.h"

namespace {

struct Damage : ::testing::Test {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    platform::ScriptedPrompter Prompter;
    const std::vector<std::string> Files = {"Employee.p07", "Monthly.p07", "Totals.p07",
                                            "Tempadj.p07",  "TaxPer.p07",  "Pract07.dat"};

    const store::DataSet& Data() { return P.Session.Data; }
    void Open(int period) {
        ASSERT_FALSE(payrun::BuildPayrun(P.Session, State, payrun::PayrunChoice{period - 1, false, 0}, true));
    }
    payrun::CommitResult Commit() { return payrun::CommitPayrun(P.Session, State, "30/04/2007", Prompter); }
    std::vector<std::string> Snapshot() {
        std::vector<std::string> out;
        for (const auto& f : Files)
            out.push_back(P.Folder.Read(f));
        return out;
    }
    void ExpectNothingWritten(const std::vector<std::string>& before) {
        const auto after = Snapshot();
        for (size_t i = 0; i < Files.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << Files[i];
        EXPECT_FALSE(std::filesystem::exists(P.Folder / "Payzip"));
        EXPECT_TRUE(store::ReadUnfinishedPayruns(Data()).empty());
    }
};

} // namespace

TEST_F(Damage, ImpossibleValuesStopThePayrunNamingTheEmployeeAndTheField) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* What;
        std::function<void(Damage&)> Break;
        const char* Says;
    };
    auto employee = [](int e, std::function<void(store::EmployeeRecord&)> f) {
        return [e, f](Damage& t) {
            auto r = t.Data().ReadEmployeeRecordRaw(e);
            f(r);
            store::RecordFile(t.Data().File("Employee.p07"), store::EmployeeRecordLength).Write(e, r);
            t.Open(1);
        };
    };
    const std::vector<Case> cases = {
        {"salary of NaN", employee(1, [&](auto& r) { r.Posts[0].MonthlySalary = nan; }),
         "Ann Nurse: the month's adjustments holds an impossible value in the field PostSalary(1) (nan)"},
        {"salary of 3e38", employee(1, [](auto& r) { r.Posts[0].MonthlySalary = 3e38f; }),
         "Ann Nurse: the month's adjustments holds an impossible value in the field PostSalary(1) (3e+38)"},
        {"previous pay of infinity",
         employee(2, [](auto& r) { r.PreviousEmploymentPay = std::numeric_limits<float>::infinity(); }),
         "Bob Clerk: the employee file Employee.p07 holds an impossible value in the field "
         "PreviousEmploymentPay (inf)"},
        {"totals brought forward of NaN",
         [&](Damage& t) {
             auto totals = store::BlankTotals();
             store::SetInUse(totals.InUse, true);
             totals.TaxToDate = nan;
             t.Data().WriteEmployeeTotals(4, 0, totals);
             t.Open(1);
         },
         "Dan Registrar: the totals file Totals.p07 holds an impossible value in the field TaxToDate (nan)"},
        {"32767 SMP weeks",
         [](Damage& t) {
             t.Open(1);
             t.P.Session.PayrunAdjustments[1].SMPHigherRateWeeks = 32767;
         },
         "Ann Nurse: the month's adjustments holds an impossible value in the field SMPHigherRateWeeks "
         "(32767)"},
        {"partner drawings of 1e9",
         [](Damage& t) {
             t.Open(1);
             t.P.Session.PayrunAdjustments[5].PartnerDrawings = 1e9f;
         },
         "the field PartnerDrawings (1e+09)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        payrun_test::SmallPractice fresh;
        std::swap(P.Folder.Path, fresh.Folder.Path); // each case starts from the untouched practice
        P.Session.Data = store::DataSet(P.Folder.Path);
        Prompter.Clear();
        c.Break(*this);
        const auto before = Snapshot();
        const auto result = Commit();
        EXPECT_FALSE(result.Committed);
        EXPECT_EQ(result.Error, "The payrun was stopped; nothing was written.");
        ASSERT_EQ(Prompter.History().size(), 1u);
        EXPECT_EQ(Prompter.History()[0].Title, "Error");
        EXPECT_NE(Prompter.History()[0].Text.find(c.Says), std::string::npos) << Prompter.History()[0].Text;
        EXPECT_NE(Prompter.History()[0].Text.find("Nothing has been written."), std::string::npos);
        ExpectNothingWritten(before);
    }
}

TEST_F(Damage, RecordFilesMissingOrCutShortStopThePayrunNamingTheFile) {
    for (int m = 1; m <= 2; ++m) {
        Open(m);
        ASSERT_TRUE(Commit().Committed);
    }
    const auto folder = P.Folder.Path;
    const auto monthly = P.Folder.Read("Monthly.p07");
    const auto totals = P.Folder.Read("Totals.p07");
    const auto employees = P.Folder.Read("Employee.p07");
    struct Case {
        const char* What;
        std::function<void()> Break;
        const char* Says;
    };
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
             P.Folder.Write("Monthly.p07",
                            monthly.substr(0, store::MonthlyRecordLength * store::MaxEmployees));
         },
         "the file Monthly.p07 is shorter than the payrolls calculated up to May require"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        P.Folder.Write("Monthly.p07", monthly);
        P.Folder.Write("Totals.p07", totals);
        P.Folder.Write("Employee.p07", employees);
        c.Break();
        const auto before = Snapshot();

        platform::ScriptedPrompter setupPrompter;
        payrun::PayrunState state;
        const auto setup =
            payrun::RunPayrunSetup(P.Session, state, payrun::PayrunChoice{2, false, 0}, setupPrompter);
        EXPECT_FALSE(setup.Opened);
        ASSERT_EQ(setupPrompter.History().size(), 1u);
        EXPECT_EQ(setupPrompter.History()[0].Title, "Error");
        const std::string text = setupPrompter.History()[0].Text;
        EXPECT_EQ(text.rfind("The payroll records are damaged: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.Says), std::string::npos) << text;
        EXPECT_NE(text.find("Restore the payroll data from a backup"), std::string::npos);

        Prompter.Clear(); // the commit refuses too, whoever calls it
        EXPECT_FALSE(Commit().Committed);
        ASSERT_FALSE(Prompter.History().empty());
        EXPECT_NE(Prompter.History()[0].Text.find(c.Says), std::string::npos);
        const auto after = Snapshot();
        for (size_t i = 0; i < Files.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << Files[i];
    }
}
