/*
 * Recalculates an employee's National Insurance for chosen months using the table letter now on
 * the employee record, then brings the cumulative NIC totals up to date through the current tax
 * period. A separate check returns the reason a request can't proceed, and the recalculation runs
 * that check again before it touches a file. Months are handled in ascending order on staged
 * copies of the monthly and totals files, because each month's totals build on those just written
 * for the month before. The commit comes after the last month, and the before and after figures
 * gathered on the way feed the closing message.
 */
#include "correction/NICCorrection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/Validation.h"
#include "correction/StagedCorrection.h"
#include "payrun/NationalInsurance.h"
#include "store/TaxParameters.h"

namespace correction {

using common::Paragraphs;
using platform::Icon;

namespace {

Message Refusal(std::string text) {
    return {"Error", std::move(text), Icon::Error};
}

// Passing through a set orders the months and drops duplicates, so 3, 1, 3 becomes 1, 3. Callers
// rely on the order when they take front and back as the lowest and highest month, and for the
// binary search.
std::vector<int> Sorted(const std::vector<int>& months) {
    std::set<int> s(months.begin(), months.end());
    return {s.begin(), s.end()};
}

// Only these five NIC fields are overwritten; anything else in the target record keeps its value.
void CopyNICTotals(const store::TotalsRecord& from, store::TotalsRecord& to) {
    to.TotalNICToDate = from.TotalNICToDate;
    to.EmployeeNICToDate = from.EmployeeNICToDate;
    to.EarningsAtLELToDate = from.EarningsAtLELToDate;
    to.EarningsLELtoETToDate = from.EarningsLELtoETToDate;
    to.EarningsETtoUELToDate = from.EarningsETtoUELToDate;
}

// The sign is dropped, so the caller has to say in words which way a difference goes. The pound
// sign is the single byte A3 of Latin-1 and Windows-1252, not UTF-8.
std::string Pounds(double amount) {
    return "\xA3" + common::FixedText(std::fabs(amount), 2);
}

} // namespace

// The first failing test decides the message, and an empty optional means the request may go
// ahead. The order matters: the empty test must precede front and back, and the range test
// precedes the reading of monthly records.
std::optional<Message> NICRecalculationRefusal(const store::DataSet& data, int employee,
                                               const std::vector<int>& chosen) {
    if (employee == 0) return Refusal("You have failed to choose an employee.");
    if (chosen.empty()) return Refusal("You have failed to select any months");
    const std::vector<int> months = Sorted(chosen);
    const int last = data.ReadCurrentTaxPeriod();
    // The list is sorted, so testing its two ends covers every month in it.
    if (months.front() < 1 || months.back() > last)
        return Refusal(
            Paragraphs({"You have selected a month which is after the last payrun that has been recorded.",
                        "The last payroll was calculated in  " + MonthName(last),
                        "You cannot re-calculate the payroll for a month which has not yet been "
                        "calculated."}));
    const store::EmployeeRecord e = data.ReadEmployeeRecord(employee);
    // The rates and the totals are kept per letter of the table; any other letter would change nothing.
    if (e.NICategory < 1 || e.NICategory > 11)
        return Refusal(Paragraphs({"The NI table letter of " + store::EmployeeFullName(e) +
                                       " is not one of the letters of the NIC table.",
                                   "Correct the NI letter on the employee screen first."}));
    // An employee with a leaving date may stop short of the last period. With a last period of 6,
    // choosing 2 and 3 is refused for a current employee but accepted for a leaver. Gaps are not
    // refused here: 2 and 6 passes.
    if (months.back() != last && e.LeavingDate.IsBlank())
        return Refusal(
            Paragraphs({"You have not selected months up to the month of the last payroll calculation.",
                        "The last payroll calculation was in  " + MonthName(last),
                        "You must recalculate through to the latest month to ensure that the cumulative "
                        "totals of NIC are correct and are available for the next month's calculations."}));
    for (int m : months)
        if (!store::InUse(data.ReadMonthlyRecord(employee, m).InUse))
            return Refusal(
                Paragraphs({"You have chosen a month when the employee did not have a payroll calculation.",
                            "The employee did not have a payroll calculation in " + MonthName(m),
                            "You cannot use this facility if the employee had no previous calculations in "
                            "a month."}));
    return std::nullopt;
}

NICRecalculation RecalculateNIC(const store::DataSet& data, int employee, const std::vector<int>& chosen) {
    if (auto refusal = NICRecalculationRefusal(data, employee, chosen))
        throw store::StoreError(refusal->Text);
    const std::vector<int> months = Sorted(chosen);
    const int last = data.ReadCurrentTaxPeriod();
    const store::TaxParameters tax = store::ReadTaxParameters(data);
    const store::EmployeeRecord e = data.ReadEmployeeRecord(employee);
    NICRecalculation r;
    r.Name = store::EmployeeFullName(e);

    StagedCorrection staging(data.Handle());
    staging.Stage("Monthly.p07");
    staging.Stage("Totals.p07");
    const store::DataSet& staged = staging.Staged();
    auto monthly = staged.OpenMonthlyFile();
    store::RecordFile totals = staged.Records("Totals.p07", store::TotalsRecordLength);
    // The loop runs to the last period, not the last chosen month, since a change in one month
    // alters the later cumulative totals. With months 2 and 4 chosen and a last period of 5,
    // months 2 and 4 are recalculated, while 3 and 5 can only be carried forward.
    for (int m = months.front(); m <= last; ++m) {
        const bool chosenMonth = std::binary_search(months.begin(), months.end(), m);
        const int totalsNumber = store::TotalsRecordNumber(employee, m);
        // A month not chosen that holds no totals of its own reads those of the month before: nothing
        // to carry forward into it.
        if (!chosenMonth && (totalsNumber > totals.RecordCount() ||
                             !store::InUse(totals.Read<store::TotalsRecord>(totalsNumber).InUse)))
            continue;
        const store::TotalsRecord before = staged.ReadEmployeeTotals(employee, m - 1);
        store::TotalsRecord current = staged.ReadEmployeeTotals(employee, m);
        // Starting again from the previous month's totals discards this month's old contribution,
        // which would otherwise be counted twice.
        CopyNICTotals(before, current);
        // The raw record, so the posts and every other field keep their bytes.
        const int monthlyNumber = store::MonthlyRecordNumber(employee, m);
        store::MonthlyRecord month = monthlyNumber <= monthly.RecordCount()
                                         ? monthly.Read<store::MonthlyRecord>(monthlyNumber)
                                         : store::BlankMonthly();
        if (chosenMonth) {
            // The old figure must be taken before the calculation replaces it. Rounding month by
            // month keeps the sum in line with whole-pence monthly amounts.
            r.EmployeeNICBefore += common::RoundToPence(month.EmployeeNIC);
            // The calculation is not given the employee record, so the new letter has to be in the
            // monthly record first.
            month.NITableLetter = e.NICategory;
            payrun::CalculateNIC(month, current, tax, true);
            r.EmployeeNICAfter += common::RoundToPence(month.EmployeeNIC);
            monthly.Write(monthlyNumber, month);
            r.Recalculated.push_back(m);
        } else {
            // The month's own NIC stands and its monthly record is not written back; only its
            // totals change.
            if (store::InUse(month.InUse)) payrun::AddNICToTotals(month, current);
            r.CarriedForward.push_back(m);
        }
        // The next pass reads this record as its starting point, so it must be written before the
        // loop moves on.
        staged.WriteEmployeeTotals(employee, m, current);
    }
    staging.Commit();
    return r;
}

Message NICRecalculatedMessage(const NICRecalculation& r) {
    std::vector<std::string> parts = {
        "The re-calculation of employee National Insurance contributions has been completed successfully.",
        "Print and examine a P11 for this employee to ensure that the calculations are as you expected."};
    // A positive change means too little NIC was deducted, so the employee was overpaid: 50.00
    // before and 62.50 after gives 12.50 too much.
    const double change = common::RoundToPence(r.EmployeeNICAfter - r.EmployeeNICBefore);
    // The half-penny threshold treats a leftover floating-point fraction as no change.
    if (std::fabs(change) >= 0.005)
        parts.push_back("The net pay of these months has not been changed: " + r.Name + " was paid " +
                        Pounds(change) + (change > 0 ? " too much" : " too little") +
                        " because of the wrong NI letter (employee's NIC was " + Pounds(r.EmployeeNICBefore) +
                        ", is now " + Pounds(r.EmployeeNICAfter) +
                        "). Settle the difference with an extra deduction or payment in the next payroll.");
    if (!r.CarriedForward.empty())
        parts.push_back(
            "The NIC totals to date of the later months that were not chosen have been brought up to "
            "date; their own NIC was not recalculated.");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? "\n\n" : "") + parts[i];
    return {"Calculations are complete", text, Icon::Information};
}

} // namespace correction
