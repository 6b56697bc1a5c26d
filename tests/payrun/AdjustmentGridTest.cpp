/*
 * Checks the payrun adjustment grid on a May payrun of the small practice: the text of its cells,
 * the payslip message marks, the message a cell gives, and the keeping or discarding of a month's
 * adjustments. Most tests build a MayPayrun, change the session's adjustment records or the
 * state's payslip messages in place, and then call the payrun functions again to see the effect.
 * Saved months and payslip messages are indexed with April as 1, so May is 2 throughout.
 */
#include "payrun/AdjustmentGrid.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"

using payrun::GridRow;
using payrun::MessageMark;

namespace {

// The small practice's May payrun, built afresh.
struct MayPayrun {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    // The last payrun is put at period 1 before the build, so the payrun built is the one for May.
    // The final false starts it without retained adjustments; the retain test passes true to take
    // them up.
    MayPayrun() {
        P.Session.LastPayrunPeriod = 1;
        payrun::BuildPayrun(P.Session, State, payrun::PayrunChoice{1, false, 0}, false);
    }
    // Returns a reference into the session's own records, so an assignment through it is seen by
    // the next Row call. Employees count from 1 and e is the index as it stands.
    store::TempAdjustmentRecord& Adjustment(int e) {
        return P.Session.PayrunAdjustments[static_cast<size_t>(e)];
    }
    // Composes the row afresh on each call; a GridRow obtained earlier does not follow later
    // changes to the adjustment.
    GridRow Row(int e) { return payrun::ComposeGridRow(State, Adjustment(e), e); }
};

} // namespace

TEST(AdjustmentGrid, RowsShowTheMonthAgainstStandingPay) {
    MayPayrun m;
    GridRow nurse = m.Row(1);
    EXPECT_EQ(nurse.Cells[payrun::NameColumn], "Ann Nurse");
    EXPECT_EQ(nurse.Cells[payrun::TypeColumn], "1");
    EXPECT_EQ(nurse.Cells[payrun::SalaryColumn], "1500.00");
    EXPECT_FALSE(nurse.SalaryChanged);
    // With no overtime or cash the cells are empty, not 0.00; the amount paid is then just 1500 +
    // 25.
    EXPECT_EQ(nurse.Cells[payrun::OvertimeColumn], "");
    EXPECT_EQ(nurse.Cells[payrun::CashColumn], "");
    EXPECT_EQ(nurse.Cells[payrun::ExtraPaymentsColumn], "25.00");
    EXPECT_EQ(nurse.Cells[payrun::AmountPaidColumn], "1525.00");

    // Two approved hours at the standing overtime rate (9.23 × 1.5) and 30.00 of cash; a changed salary
    // is marked.
    auto& a = m.Adjustment(1);
    a.PostApprovedOvertimeHours[0] = 2;
    a.PostCashAdjustment[0] = 30;
    a.DeductionAmount[1] = 10;
    nurse = m.Row(1);
    // Overtime, cash and deductions leave the salary mark alone; only the salary itself sets it.
    EXPECT_FALSE(nurse.SalaryChanged);
    // The cell shows the hours, while their pay, 2 × 9.23 × 1.5 = 27.69, appears only within the
    // amount paid.
    EXPECT_EQ(nurse.Cells[payrun::OvertimeColumn], "2.00");
    EXPECT_EQ(nurse.Cells[payrun::CashColumn], "30.00");
    EXPECT_EQ(nurse.Cells[payrun::ExtraDeductionsColumn], "10.00");
    EXPECT_EQ(nurse.Cells[payrun::AmountPaidColumn], "1572.69"); // 1500 + 27.69 + 30 + 25 − 10
    a.PostSalary[0] = 1400;
    EXPECT_TRUE(m.Row(1).SalaryChanged);

    // Several posts: the salaries added up, any post's change marked.
    GridRow clerk = m.Row(2);
    EXPECT_EQ(clerk.Cells[payrun::SalaryColumn], "1400.50");
    EXPECT_FALSE(clerk.SalaryChanged);
    m.Adjustment(2).PostSalary[1] = 500;
    clerk = m.Row(2);
    // Setting the second post to 500 lowers the total by 100.50, so that post stood at 600.50 and
    // the rest of the salary is 800.00.
    EXPECT_EQ(clerk.Cells[payrun::SalaryColumn], "1300.00");
    EXPECT_TRUE(clerk.SalaryChanged);

    // A partner shows the drawings, and the amount paid is the drawings.
    m.Adjustment(5).PartnerDrawings = 6500;
    const GridRow partner = m.Row(5);
    EXPECT_EQ(partner.Cells[payrun::SalaryColumn], "6500.00");
    EXPECT_TRUE(partner.SalaryChanged);
    EXPECT_EQ(partner.Cells[payrun::AmountPaidColumn], "6500.00");
    EXPECT_EQ(partner.Cells[payrun::OvertimeColumn], "");
}

// The statutory pay cell depends on the scheme. As built, it shows 3, the sum of 2 SMP weeks and 1
// SPP week.
TEST(AdjustmentGrid, StatutoryPayAndPensionableCells) {
    MayPayrun m;
    auto& a = m.Adjustment(1);
    a.SSPDays = 3;
    a.SMPHigherRateWeeks = 2;
    a.SPPWeeks = 1;
    a.EmployeePensionablePay = 1600;
    GridRow row = m.Row(1);
    EXPECT_EQ(row.Cells[payrun::SSPColumn], "3");
    EXPECT_EQ(row.Cells[payrun::StatutoryPayColumn], "3");
    EXPECT_EQ(row.Cells[payrun::PensionablePayColumn], "1600.00");
    // The weeks are still in the record, but under scheme 1 they no longer show, so the cell is
    // empty until a scheme amount is entered.
    a.StatutoryPayScheme = 1;
    EXPECT_EQ(m.Row(1).Cells[payrun::StatutoryPayColumn], "");
    // A scheme amount appears only as the word "Set", not as its figure.
    a.SMPNewScheme = 100;
    EXPECT_EQ(m.Row(1).Cells[payrun::StatutoryPayColumn], "Set");
    // Not a pension member: no pensionable pay shown.
    m.Adjustment(3).EmployeePensionablePay = 50;
    EXPECT_EQ(m.Row(3).Cells[payrun::PensionablePayColumn], "");
}

// A row is ticked when all employees share one message, red when it has a message that not
// everyone has, and unmarked when it is blank. The broadcast button is ticked only in the shared
// case. The second case shows that a trailing space does not make a message different, the third
// that a single blank turns the other four red.
TEST(AdjustmentGrid, PayslipMessageMarks) {
    struct Case {
        std::vector<std::string> messages; // employees 1..5
        std::vector<MessageMark> rows;
        MessageMark button;
    };
    const auto N = MessageMark::None, T = MessageMark::Tick, R = MessageMark::Red;
    const std::vector<Case> cases = {
        {{"", "", "", "", ""}, {N, N, N, N, N}, N},
        {{"Happy Easter", "Happy Easter ", "Happy Easter", "Happy Easter", "Happy Easter"},
         {T, T, T, T, T},
         T},
        {{"Happy Easter", "", "Happy Easter", "Happy Easter", "Happy Easter"}, {R, N, R, R, R}, N},
        {{"", "See me", "", "", "Other"}, {N, R, N, N, R}, N},
    };
    MayPayrun m;
    for (const auto& c : cases) {
        // One payrun serves all the cases, so all five messages are overwritten each time, blanks
        // included; otherwise text from an earlier case would remain.
        for (size_t e = 1; e <= 5; ++e)
            m.State.PayrunPayslipMessages[2][e] = c.messages[e - 1];
        const auto marks = payrun::PayslipMessageMarks(m.State);
        EXPECT_EQ(marks.Rows, c.rows) << c.messages[0] << "|" << c.messages[1];
        EXPECT_EQ(marks.Broadcast, c.button);
    }
}

// The cases also fix which check wins. A skipped employee gets the skipped message even in the
// name column, which otherwise gives "Error", and type 4 without a scheme gets the trainee
// message, not the "Error" that type 1 gets.
TEST(AdjustmentGrid, CellMessagesByColumnAndEmployee) {
    struct Case {
        int type, scheme, qualifyingDays, skip, column;
        std::string title; // empty: the cell's dialog opens
    };
    const std::vector<Case> cases = {
        {1, 1, 5, 0, payrun::NameColumn, "Error"},
        {1, 1, 5, 0, payrun::TypeColumn, "Employee Type"},
        {7, 0, 0, 0, payrun::AmountPaidColumn, "Error"},
        {1, 1, 5, 1, payrun::SalaryColumn, "Employee is already skipped."},
        {1, 1, 5, 1, payrun::NameColumn, "Employee is already skipped."},
        {1, 1, 5, 0, payrun::SalaryColumn, ""},
        {1, 1, 0, 0, payrun::SSPColumn, "Cannot allocate SSP"},
        {7, 0, 0, 0, payrun::SSPColumn, ""},
        {4, 0, 5, 0, payrun::PensionablePayColumn, "Not applicable to trainee"},
        {6, 1, 5, 0, payrun::PensionablePayColumn, "Not applicable to this type of assistant"},
        {1, 0, 5, 0, payrun::PensionablePayColumn, "Error"},
        {2, 2, 5, 0, payrun::PensionablePayColumn, "Stakeholder Pension"},
        {5, 1, 5, 0, payrun::PensionablePayColumn, ""},
        {7, 0, 0, 0, payrun::PensionablePayColumn, ""},
    };
    for (const auto& c : cases) {
        store::EmployeeRecord e;
        store::ClearEmployeeRecord(e);
        e.EmployeeType = static_cast<std::int16_t>(c.type);
        e.PensionScheme = static_cast<std::int16_t>(c.scheme);
        e.SSPQualifyingDays = static_cast<std::int16_t>(c.qualifyingDays);
        store::TempAdjustmentRecord a{};
        a.Skip = static_cast<std::int16_t>(c.skip);
        const auto message = payrun::CellMessage(a, e, c.column);
        // No message at all is compared as an empty title, so cells whose dialog opens go through
        // the same check.
        EXPECT_EQ(message ? message->Title : "", c.title) << "type " << c.type << " column " << c.column;
    }
    store::EmployeeRecord e;
    store::ClearEmployeeRecord(e);
    e.EmployeeType = 1;
    const auto type = payrun::CellMessage({}, e, payrun::TypeColumn);
    // The searched text spans two line breaks, so it also fixes that the types stand on lines of
    // their own, in order.
    EXPECT_NE(type->Text.find("multiple posts.\n3  -  Relief employees\n4"), std::string::npos);
}

TEST(AdjustmentGrid, RetainKeepsTheMonthForALaterPayrun) {
    MayPayrun m;
    m.Adjustment(1).PostCashAdjustment[0] = 30;
    m.State.PayrunPayslipMessages[2][1] = "Well done";
    payrun::RetainAdjustments(m.P.Session, m.State);
    const auto& data = m.P.Session.Data;
    EXPECT_TRUE(data.MonthAdjustmentsSaved(2));
    const auto kept = data.ReadTempAdjustment(1, 2);
    // Employee 1, with cash entered, is marked as having adjustments; employee 3, left untouched,
    // is not.
    EXPECT_TRUE(store::InUse(kept.HasAdjustments));
    EXPECT_FLOAT_EQ(kept.PostCashAdjustment[0], 30);
    EXPECT_FALSE(store::InUse(data.ReadTempAdjustment(3, 2).HasAdjustments)); // written, marked unused
    // Reads the settings back from the data set, which shows the message was stored and not merely
    // held in the state.
    EXPECT_EQ(store::ReadPracticeSettings(data).Settings.PayslipMessages[2][1], "Well done");

    // The next payrun of May can reuse what was kept.
    payrun::PayrunState again;
    payrun::BuildPayrun(m.P.Session, again, payrun::PayrunChoice{1, false, 0}, true);
    EXPECT_FLOAT_EQ(m.Adjustment(1).PostCashAdjustment[0], 30);
}

// Retain stopped at each of its writes in turn leaves the month unmarked; let through, it marks it.
TEST(AdjustmentGrid, RetainStoppedAtAnyWriteLeavesTheMonthUnmarked) {
    // Each round starts from a new payrun, lets stopAt − 1 writes through and fails the next. Once
    // stopAt exceeds the number of writes, the retain completes and the loop ends: with four
    // writes, rounds 1 to 4 stop and round 5 finishes.
    for (int stopAt = 1;; ++stopAt) {
        MayPayrun m;
        m.Adjustment(1).PostCashAdjustment[0] = 30;
        m.State.PayrunPayslipMessages[2][1] = "Well done";
        int writes = 0;
        // Set only after the payrun is built, so that writes made while building it are not
        // counted.
        platform::SetWriteHook([&](const std::filesystem::path& p) {
            if (++writes == stopAt) throw platform::FileError("stopped writing " + p.string());
        });
        bool stopped = false;
        try {
            payrun::RetainAdjustments(m.P.Session, m.State);
        } catch (const platform::FileError&) {
            stopped = true;
        }
        // The hook refers to this round's local variables, so it must be removed before they go
        // out of scope.
        platform::SetWriteHook({});
        EXPECT_EQ(m.P.Session.Data.MonthAdjustmentsSaved(2), !stopped) << "stopped at write " << stopAt;
        if (!stopped) {
            EXPECT_GT(stopAt, 2); // the records and the messages were written before the mark
            break;
        }
        // Ends the test if the retain never completes, since the loop has no limit of its own.
        ASSERT_LT(stopAt, 1000);
    }
}

TEST(AdjustmentGrid, DiscardEmptiesOnlyThisMonthsMessages) {
    for (const bool single : {false, true}) {
        MayPayrun m;
        auto& practice = m.P.Session.Practice;
        practice.PayslipMessages[1][1] = "April note";
        practice.PayslipMessages[2][1] = "May note";
        practice.PayslipMessages[2][2] = "May note 2";
        practice.PayslipMessages[3][2] = "June note";
        // The month is marked beforehand, so finding it unmarked afterwards is the work of the
        // discard.
        m.P.Session.Data.SetMonthAdjustmentFlag(2, true);
        if (single) {
            m.State.SingleEmployeePayrun = -1;
            m.State.SingleEmployeeNumber = 1;
        }
        payrun::DiscardAdjustments(m.P.Session, m.State);
        // The notes were put only into the session's practice, so finding April's and June's here
        // shows that the other months are stored along with the emptied ones.
        const auto saved = store::ReadPracticeSettings(m.P.Session.Data).Settings.PayslipMessages;
        EXPECT_EQ(saved[1][1], "April note") << single;
        EXPECT_EQ(saved[2][1], "") << single;
        EXPECT_EQ(saved[2][2], single ? "May note 2" : "") << single;
        EXPECT_EQ(saved[3][2], "June note") << single;
        // All employees: the month is marked as having none; one employee: only that record is.
        EXPECT_EQ(m.P.Session.Data.MonthAdjustmentsSaved(2), single) << single;
    }
}
