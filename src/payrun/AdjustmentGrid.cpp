/*
 * Works out what the payrun's adjustment grid shows for the month and saves or drops the
 * adjustments behind it. ComposeGridRow turns one employee's temporary record into cell texts,
 * comparing it with the standing pay in the snapshot to mark a changed salary, and
 * PayslipMessageMarks does the same for the column of messages. CellMessage gives the text that
 * explains why a cell cannot be changed, or nothing. RetainAdjustments and DiscardAdjustments
 * write to the data set, and both first check that the practice settings can be saved, since the
 * payslip messages are stored there.
 */
#include "payrun/AdjustmentGrid.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "payrun/EmployeesWithAdjustments.h"
#include "store/DataSet.h"
#include "store/PracticeSettings.h"

namespace payrun {

namespace {

template <class T, size_t N> double Sum(const std::array<T, N>& values) {
    double total = 0;
    for (const T& v : values)
        total += v;
    return total;
}

// Strips spaces alone, not tabs or line ends. In "  Ann " the first letter is at 2 and the last at
// 4, which gives a length of 3; a text of nothing but spaces comes back empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A money cell left blank unless the amount is more than a penny away from nothing.
std::string MoneyUnlessNil(double amount) {
    // The test takes the size without the sign, so a negative adjustment is shown as well, with
    // its sign.
    return common::OverAPenny(std::fabs(amount)) ? common::FormatAmountText(amount) : "";
}

} // namespace

// Adds up all five post slots whatever the employee's type. The overtime adjustment changes the
// rate, not the amount: 3 hours at a standard 10.00 with an adjustment of 2.00 add 36.00. Nothing
// is rounded here, and the deductions come off the final total.
double AmountPaidThisMonth(const StandingPaySnapshot& standing, const store::TempAdjustmentRecord& a) {
    double total = 0;
    for (size_t p = 0; p < 5; ++p) {
        const double rate = standing.StandardOvertimeRates[p];
        total += a.PostSalary[p] + a.PostCashAdjustment[p] + a.PostReliefPayment[p] +
                 a.PostApprovedOvertimeHours[p] * (rate + a.PostApprovedOvertimeRateAdjustment[p]) +
                 a.PostUnapprovedOvertimeHours[p] * (rate + a.PostUnapprovedOvertimeRateAdjustment[p]);
    }
    return total + Sum(a.ExtraPaymentAmount) - Sum(a.DeductionAmount);
}

// Cells that are not filled stay empty, which is how the grid shows that there is nothing to
// report. The employee number indexes the snapshot, the category and the name alike, so it must be
// the number and not the row in the list.
GridRow ComposeGridRow(const PayrunState& state, const store::TempAdjustmentRecord& a, int employee) {
    const auto e = static_cast<size_t>(employee);
    const StandingPaySnapshot& standing = state.Snapshot[e];
    const int type = state.EmployeePayCategory[e];
    GridRow row;
    row.Cells[NameColumn] = Trimmed(state.EmployeeListNames[e]);
    row.Cells[TypeColumn] = common::FormatWholeText(type);
    // A partner has drawings in place of a salary. The amount paid is the same figure, and the
    // early return leaves the remaining cells blank.
    if (type == 7) {
        row.Cells[SalaryColumn] = common::FormatAmountText(a.PartnerDrawings);
        // A gap of one by PenceApart's count is let through, so a small rounding difference does
        // not mark the salary as changed.
        row.SalaryChanged = common::PenceApart(a.PartnerDrawings, standing.StandardPartnerDrawings) > 1;
        row.Cells[AmountPaidColumn] = row.Cells[SalaryColumn];
        return row;
    }
    if (type == 2) {
        double salary = 0;
        for (size_t p = 0; p < 5; ++p) {
            // Each post is rounded before adding, so the cell agrees with the posts as they appear
            // one by one: 100.004 twice gives 200.00, where rounding the sum would give 200.01.
            salary += common::RoundToPence(a.PostSalary[p]);
            // Compared post by post, because moving 50.00 from one post to another changes the pay
            // but not the total.
            if (common::PenceApart(a.PostSalary[p], standing.StandardPayAmounts[p]) > 1)
                row.SalaryChanged = true;
        }
        row.Cells[SalaryColumn] = common::FormatAmountText(salary);
    } else {
        // Just the first post's salary is shown and compared for the other types.
        row.Cells[SalaryColumn] = common::FormatAmountText(a.PostSalary[0]);
        row.SalaryChanged = common::PenceApart(a.PostSalary[0], standing.StandardPayAmounts[0]) > 1;
    }
    row.Cells[OvertimeColumn] =
        MoneyUnlessNil(Sum(a.PostApprovedOvertimeHours) + Sum(a.PostUnapprovedOvertimeHours));
    row.Cells[CashColumn] = MoneyUnlessNil(Sum(a.PostCashAdjustment));
    row.Cells[ReliefColumn] = MoneyUnlessNil(Sum(a.PostReliefPayment));
    if (a.SSPDays >= 1) row.Cells[SSPColumn] = common::FormatWholeText(a.SSPDays);
    // Under scheme 1 the cell says that something is set and gives no figure. Otherwise it shows
    // the weeks of the four kinds added together, so 6 higher-rate and 20 lower-rate weeks show as
    // 26.
    if (a.StatutoryPayScheme == 1) {
        if (std::fabs(a.SMPNewScheme + a.BackdatedSMP) > 0.005 ||
            std::fabs(a.SAPNewScheme + a.BackdatedSMP) > 0.005)
            row.Cells[StatutoryPayColumn] = "Set";
    } else {
        const int weeks = a.SMPHigherRateWeeks + a.SMPLowerRateWeeks + a.SAPWeeks + a.SPPWeeks;
        if (weeks > 0.01) row.Cells[StatutoryPayColumn] = common::FormatWholeText(weeks);
    }
    // The standing pension scheme decides here, not the month's record: outside scheme 1 the cell
    // stays blank even if the record holds a pensionable pay.
    if (standing.StandardPensionScheme == 1 && !common::UnderAPenny(a.EmployeePensionablePay))
        row.Cells[PensionablePayColumn] = common::FormatAmountText(a.EmployeePensionablePay);
    row.Cells[ExtraPaymentsColumn] = MoneyUnlessNil(Sum(a.ExtraPaymentAmount));
    const double deductions = Sum(a.DeductionAmount);
    if (common::OverAPenny(deductions))
        row.Cells[ExtraDeductionsColumn] = common::FormatAmountText(deductions);
    // Worked out afresh from the record and not from the cells above, which may be rounded or left
    // blank.
    row.Cells[AmountPaidColumn] = common::FormatAmountText(AmountPaidThisMonth(standing, a));
    return row;
}

// Marks the rows in one of three ways. With no texts no row is marked; with the same text for all,
// each row and the broadcast mark get a tick; otherwise rows with a text are red. Texts "A", "A"
// and an empty one give red, red and none. A lone employee with a message counts as everyone and
// gets the ticks.
MessageMarks PayslipMessageMarks(const PayrunState& state) {
    MessageMarks marks;
    const auto& messages = state.PayrunPayslipMessages[static_cast<size_t>(state.CurrentTaxPeriod)];
    std::vector<std::string> texts;
    // List rows count from 1 while the result counts from 0, so row r ends up at Rows[r - 1]. The
    // messages are kept by employee number, hence the lookup through PayrunEmployeeNumbers.
    // Trimming makes a text of spaces count as none and stops stray spaces from making two equal
    // texts differ.
    for (int r = 1; r <= state.EmployeeListCount; ++r)
        texts.push_back(
            Trimmed(messages[static_cast<size_t>(state.PayrunEmployeeNumbers[static_cast<size_t>(r)])]));
    std::string first;
    for (const auto& t : texts)
        if (!t.empty()) {
            first = t;
            break;
        }
    // An empty employee list ends here too, with no rows at all.
    if (first.empty()) {
        marks.Rows.assign(texts.size(), MessageMark::None);
        return marks;
    }
    bool everyone = true;
    // Comparing with the first text found is enough: one blank or different row makes this false.
    for (const auto& t : texts)
        everyone = everyone && t == first;
    if (everyone) {
        marks.Rows.assign(texts.size(), MessageMark::Tick);
        marks.Broadcast = MessageMark::Tick;
        return marks;
    }
    for (const auto& t : texts)
        marks.Rows.push_back(t.empty() ? MessageMark::None : MessageMark::Red);
    return marks;
}

std::optional<GridMessage> SkippedMessage(const store::TempAdjustmentRecord& adjustment) {
    if (adjustment.Skip != 1) return std::nullopt;
    return GridMessage{
        "Employee is already skipped.",
        common::Paragraphs(
            {"You have already skipped this employee and therefore there should be no need to add "
             "temporary adjustments for this payrun",
             "If you want to include this employee in the payrun then remove the skip condition by "
             "pressing the button to the left of this employees name."})};
}

// The order of the tests decides which message is given, since the first that fits is returned. An
// empty result means there is no objection to the cell.
std::optional<GridMessage> CellMessage(const store::TempAdjustmentRecord& adjustment,
                                       const store::EmployeeRecord& employee, int column) {
    using common::Paragraphs;
    const std::string Q = "\"";
    // These two columns are let through before the skip test. A skipped row can thus still be
    // reached at the button that removes the skip, as the message itself advises.
    if (column == SkipColumn || column == MessageColumn) return std::nullopt;
    // A skipped row says only that, whatever the column.
    if (auto skipped = SkippedMessage(adjustment)) return skipped;
    if (column == NameColumn)
        return GridMessage{"Error", "You cannot change the employee name at this point"};
    if (column == TypeColumn)
        return GridMessage{"Employee Type",
                           Paragraphs({"This column cannot be changed at this point",
                                       "It shows the employment category of the employee.",
                                       "1  -  Employees with one post charged to a budget.\n"
                                       "2  -  Employees with multiple posts.\n"
                                       "3  -  Relief employees\n"
                                       "4  -  Registrar\n"
                                       "5  -  Doctor / Assistant (Practices manages the pension)\n"
                                       "6  -  Doctor / Assistant (HA manages the pension)\n"
                                       "7  -  Partner"})};
    if (column == AmountPaidColumn)
        return GridMessage{"Error", Paragraphs({"This field presents the actual amount that will paid to an "
                                                "employee this month.",
                                                "It is made up from the basic/special salary, overtime, cash "
                                                "adjustments, SSP and SMP.",
                                                "It cannot be changed directly",
                                                "Use one of the other fields to adjust this figure."})};
    const int type = employee.EmployeeType;
    // Comes after the name, type and amount paid columns, so a partner still gets those messages
    // but none of the SSP or pension ones below.
    if (type == 7) return std::nullopt;
    if (column == SSPColumn && employee.SSPQualifyingDays == 0)
        return GridMessage{"Cannot allocate SSP",
                           Paragraphs({"This employee has not been given an entry for the number of SSP "
                                       "qualifying days.",
                                       "The computer cannot allocate SSP unless it knows the number of "
                                       "qualifying days.",
                                       "Return to this employee's main details screen by using the 'Change "
                                       "Employee Details' button.  Enter the number of qualifying days which "
                                       "should be the number of days in a week when the employee is expected "
                                       "to be at work."}),
                           platform::Icon::Error};
    // From here on it is about pensionable pay alone; the overtime, cash and other columns are
    // finished.
    if (column != PensionablePayColumn) return std::nullopt;
    // Types 4 and 6 are dealt with before the scheme is looked at, so a registrar outside the
    // pension scheme is told about the registrar's own arrangement and not that the scheme is
    // missing.
    if (type == 4)
        return GridMessage{
            "Not applicable to trainee",
            Paragraphs(
                {"This employee is a trainee/registrar.  The Trainee/registrar NHS pension is calculated "
                 "separately from the other staff pensions.  The pension is set by the " +
                     Q + "Superannuable Annual Salary" + Q +
                     " in the trainee's main data file.  The Pensionable pay column therefore contains "
                     "no information.",
                 "If you want to vary the registrar pension contribution for this month only then open "
                 "the " +
                     Q + "Basic/Special Salary window." + Q +
                     "  You can set/reset the month's pension contribution there."})};
    if (type == 6)
        return GridMessage{
            "Not applicable to this type of assistant",
            Paragraphs({"This employee is a assistant who has the pension details organised by the Health "
                        "Authority.",
                        "This means that the Health Authority pays the employee and employer pension "
                        "contributions directly to the Pension Agency.  The practice is simply 'informed' of "
                        "the employee's monthly pension contribution.  This contribution is to be deducted "
                        "from the employee's pay and a suitable adjustment made to the income tax.",
                        "The employee contribution is not actually calculated by the practice and therefore "
                        "there is no adjustment necessary to the pensionable pay.",
                        "If you wish to change the monthly pension deduction (because you have been "
                        "instructed to by the Health Authority), use the 'Special Salary' box which has an "
                        "entry for the monthly pension deduction."})};
    // Schemes 0 and 2 each have their own refusal. Any other value, such as 1, falls through to
    // the empty result.
    if (employee.PensionScheme == 0)
        return GridMessage{"Error",
                           "This employee has not been entered into the NHS pension scheme and therefore "
                           "the pensionable salary cannot be set."};
    if (employee.PensionScheme == 2)
        return GridMessage{
            "Stakeholder Pension",
            Paragraphs({"This employee has a Stakeholder pension.",
                        "The settings for the stakeholder pension deductions cannot be adjusted "
                        "at the Temporary Adjustment Screen.",
                        "The pension deductions for employee and employer will be calculated "
                        "according to the settings in the employee's main file"})};
    return std::nullopt;
}

namespace {

// Retain and Discard save the month's adjustments with its payslip messages: neither is written when the
// messages cannot be.
void RefuseUnsaveableSettings(const store::PracticeSettings& practice) {
    // Throws before anything is written, so the caller must run it as its first step and be ready
    // for a StoreError.
    if (auto why = store::PracticeSettingsUnsaveable(practice)) throw store::StoreError(*why);
}

} // namespace

void RetainAdjustments(store::Session& session, PayrunState& state) {
    RefuseUnsaveableSettings(session.Practice);
    const store::DataSet& data = session.Data;
    const int period = state.CurrentTaxPeriod;
    // Has to run before the loop, which takes each employee's flag from
    // state.EmployeeHasAdjustments.
    FindEmployeesWithAdjustments(state, session.PayrunAdjustments, 0);
    // A payrun for one employee makes first and last the same number, so the loop runs once and
    // the other employees' records are not rewritten.
    const int first = state.SingleEmployeePayrun != 0 ? state.SingleEmployeeNumber : 1;
    const int last = state.SingleEmployeePayrun != 0 ? state.SingleEmployeeNumber : store::MaxEmployees;
    for (int e = first; e <= last; ++e) {
        // A copy, so the flag set on the next line goes into the stored record while the one in
        // the session stays as it was.
        store::TempAdjustmentRecord r = session.PayrunAdjustments[static_cast<size_t>(e)];
        store::SetInUse(r.HasAdjustments, state.EmployeeHasAdjustments[static_cast<size_t>(e)] != 0);
        data.WriteTempAdjustment(e, period, r);
    }
    // Copies all twelve months from the payrun's own messages, in a payrun for one employee as
    // well. Months count from 1, so slot 0 is not touched.
    for (int m = 1; m <= 12; ++m)
        session.Practice.PayslipMessages[m] = state.PayrunPayslipMessages[m];
    store::WritePracticeSettings(data, session.Practice);
    // The month is marked saved only once all it stands for is written: a write that fails before
    // leaves no mark over adjustments that are not there.
    data.SetMonthAdjustmentFlag(period, true);
}

// For one employee the stored record is marked as not in use and that employee's message is
// cleared, while the month's flag stays up because others may still have adjustments. For the
// whole month the flag comes down and all its messages go; the records themselves are not
// rewritten.
void DiscardAdjustments(store::Session& session, PayrunState& state) {
    RefuseUnsaveableSettings(session.Practice);
    const store::DataSet& data = session.Data;
    const int period = state.CurrentTaxPeriod;
    // A reference into the session's settings: clearing entries through it changes what
    // WritePracticeSettings saves at the end.
    auto& messages = session.Practice.PayslipMessages[static_cast<size_t>(period)];
    // Only this month's messages go: the other months' belong to their own payruns.
    if (state.SingleEmployeePayrun != 0) {
        const int e = state.SingleEmployeeNumber;
        // The amounts stay in the record that is written; what changes is the flag that says they
        // count.
        store::TempAdjustmentRecord r = session.PayrunAdjustments[static_cast<size_t>(e)];
        store::SetInUse(r.HasAdjustments, false);
        data.WriteTempAdjustment(e, period, r);
        messages[static_cast<size_t>(e)].clear();
    } else {
        // Taken down before the settings are written, the reverse of RetainAdjustments: if that
        // write fails, the month is already no longer marked as having saved adjustments.
        data.SetMonthAdjustmentFlag(period, false);
        for (auto& m : messages)
            m.clear();
    }
    store::WritePracticeSettings(data, session.Practice);
}

} // namespace payrun
