// Recalculating NIC after the NI letter was corrected.
#include <gtest/gtest.h>

#include "CorrectionFixture.h"
#include "WriteHook.h"
#include "correction/NICCorrection.h"

using correction_test::Practice;

namespace {

constexpr int LetterA = 1, LetterD = 4;

struct NICCorrection : ::testing::Test, Practice {
    NICCorrection() { platform::SetFlushToDisk(false); }
    ~NICCorrection() override { platform::SetFlushToDisk(true); }

    void SetLetter(int employee, int letter) {
        auto r = Data.ReadEmployeeRecord(employee);
        r.NICategory = static_cast<std::int16_t>(letter);
        Data.WriteEmployeeRecord(employee, r);
    }
    void SetLeaver(int employee) {
        auto r = Data.ReadEmployeeRecord(employee);
        r.LeavingDate.Set("31/08/2007");
        Data.WriteEmployeeRecord(employee, r);
    }
    std::optional<std::string> Refusal(int employee, std::vector<int> months) {
        auto r = correction::NICRecalculationRefusal(Data, employee, months);
        if (r) {
            EXPECT_EQ(r->Title, "Error");
        }
        return r ? std::optional<std::string>(r->Text) : std::nullopt;
    }
};

} // namespace

TEST_F(NICCorrection, ALetterCorrectedForMonthsThreeToSixGivesWhatAFreshRunWithTheRightLetterGives) {
    // The run with the right letter from June on.
    Practice right;
    right.RunMonths(1, 2);
    auto nurse = right.Data.ReadEmployeeRecord(1);
    nurse.NICategory = LetterD;
    right.Data.WriteEmployeeRecord(1, nurse);
    right.RunMonths(3, 6);

    RunMonths(1, 6);
    const auto wrongMonthly = Bytes("Monthly.p07");
    SetLetter(1, LetterD);
    ASSERT_FALSE(correction::NICRecalculationRefusal(Data, 1, {6, 3, 4, 5}));
    const auto r = correction::RecalculateNIC(Data, 1, {6, 3, 4, 5});
    EXPECT_EQ(r.Recalculated, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(r.CarriedForward.empty());

    for (int m = 1; m <= 6; ++m) {
        SCOPED_TRACE(m);
        const auto got = RawMonthly(1, m), want = right.RawMonthly(1, m);
        EXPECT_EQ(got.NITableLetter, want.NITableLetter);
        EXPECT_EQ(got.EmployeeNIC, want.EmployeeNIC);
        EXPECT_EQ(got.EmployerNIC, want.EmployerNIC);
        EXPECT_EQ(got.TotalNIC, want.TotalNIC);
        EXPECT_EQ(got.EarningsLELtoET, want.EarningsLELtoET);
        EXPECT_EQ(got.EarningsETtoUEL, want.EarningsETtoUEL);
        // Pay and tax stay as calculated.
        EXPECT_EQ(got.TaxDeducted, want.TaxDeducted);
        EXPECT_EQ(got.NIablePay, want.NIablePay);
        const auto gotTotals = RawTotals(1, m), wantTotals = right.RawTotals(1, m);
        EXPECT_EQ(gotTotals.EmployeeNICToDate, wantTotals.EmployeeNICToDate);
        EXPECT_EQ(gotTotals.TotalNICToDate, wantTotals.TotalNICToDate);
        EXPECT_EQ(gotTotals.EarningsAtLELToDate, wantTotals.EarningsAtLELToDate);
        EXPECT_EQ(gotTotals.EarningsLELtoETToDate, wantTotals.EarningsLELtoETToDate);
        EXPECT_EQ(gotTotals.EarningsETtoUELToDate, wantTotals.EarningsETtoUELToDate);
        EXPECT_EQ(gotTotals.GrossPayToDate, wantTotals.GrossPayToDate);
        EXPECT_EQ(gotTotals.TaxToDate, wantTotals.TaxToDate);
    }
    // Under A only April and May remain; the other employees are untouched.
    EXPECT_EQ(RawTotals(1, 6).EmployeeNICToDate[LetterA - 1], RawTotals(1, 2).EmployeeNICToDate[LetterA - 1]);
    EXPECT_EQ(RawMonthly(2, 4).EmployeeNIC, right.RawMonthly(2, 4).EmployeeNIC);

    // The employee's own NIC changed while the net pay paid did not: the message says so.
    EXPECT_GT(r.EmployeeNICBefore, r.EmployeeNICAfter);
    const auto said = correction::NICRecalculatedMessage(r);
    EXPECT_EQ(said.Title, "Calculations are complete");
    EXPECT_NE(said.Text.find("The net pay of these months has not been changed: Ann Nurse was paid"),
              std::string::npos);
    EXPECT_NE(said.Text.find("too little"), std::string::npos);
    EXPECT_NE(wrongMonthly, Bytes("Monthly.p07"));
}

TEST_F(NICCorrection, AGapInTheChosenMonthsStillReachesTheLatestTotals) {
    RunMonths(1, 5);
    SetLetter(1, LetterD);
    const auto aprilToMayA = RawTotals(1, 2).EmployeeNICToDate[LetterA - 1];
    const auto julyA = RawMonthly(1, 4).EmployeeNIC;
    const auto r = correction::RecalculateNIC(Data, 1, {3, 5});
    EXPECT_EQ(r.Recalculated, (std::vector<int>{3, 5}));
    EXPECT_EQ(r.CarriedForward, (std::vector<int>{4}));
    // July keeps its own NIC under A; June's new NIC under D reaches July's and August's totals.
    EXPECT_EQ(RawMonthly(1, 4).NITableLetter, LetterA);
    EXPECT_FLOAT_EQ(RawTotals(1, 4).EmployeeNICToDate[LetterA - 1], aprilToMayA + julyA);
    EXPECT_FLOAT_EQ(RawTotals(1, 4).EmployeeNICToDate[LetterD - 1], RawMonthly(1, 3).EmployeeNIC);
    EXPECT_FLOAT_EQ(RawTotals(1, 5).EmployeeNICToDate[LetterD - 1],
                    RawMonthly(1, 3).EmployeeNIC + RawMonthly(1, 5).EmployeeNIC);
    EXPECT_FLOAT_EQ(RawTotals(1, 5).EmployeeNICToDate[LetterA - 1], aprilToMayA + julyA);
    EXPECT_NE(correction::NICRecalculatedMessage(r).Text.find("later months that were not chosen"),
              std::string::npos);
}

TEST_F(NICCorrection, OKsChecksRefuseInOrderAndChangeNothing) {
    EXPECT_NE(Refusal(1, {1})->find("The last payroll was calculated in  March"), std::string::npos);
    RunMonths(1, 6);
    correction::RemovePayslip(Session, 1, 4);
    SetLetter(2, 0);
    const auto before = Snapshot();
    struct Case {
        int Employee;
        std::vector<int> Months;
        const char* Text; // the start of the refusal, or nullptr when accepted
    };
    const Case cases[] = {
        {0, {6}, "You have failed to choose an employee."},
        {1, {}, "You have failed to select any months"},
        {1, {6, 7}, "You have selected a month which is after the last payrun"},
        {2, {6}, "The NI table letter of Bob Clerk is not one of the letters of the NIC table."},
        {1, {4, 5}, "You have not selected months up to the month of the last payroll calculation."},
        {1, {3, 4, 6}, "You have chosen a month when the employee did not have a payroll calculation."},
        {1, {5, 6}, nullptr},
    };
    for (const auto& c : cases) {
        const auto text = Refusal(c.Employee, c.Months);
        if (!c.Text) {
            EXPECT_FALSE(text);
            continue;
        }
        ASSERT_TRUE(text) << c.Text;
        EXPECT_EQ(text->rfind(c.Text, 0), 0u) << *text;
    }
    EXPECT_NE(Refusal(1, {3, 4, 6})->find("did not have a payroll calculation in July"), std::string::npos);
    EXPECT_THROW(correction::RecalculateNIC(Data, 1, {4, 5}), store::StoreError);
    EXPECT_EQ(correction_test::Differences(Snapshot(), before), correction_test::Names{});
    // A leaver need not reach the last payrun.
    SetLeaver(3);
    EXPECT_FALSE(Refusal(3, {1, 2}));
}
