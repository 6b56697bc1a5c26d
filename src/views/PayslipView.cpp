/*
 * Turns an employee's monthly record into the texts of the payslip view and walks the payslips of
 * a month. BuildPayslipView reads the records and hands them to MakePayslipView, which works from
 * its arguments alone and reads nothing. PayslipBrowser keeps the employee list, the payslips, the
 * period and the position between calls, so Open must succeed before the moves and choices have
 * anything to work on. Open and ChooseMonth bring the SSP recovery up to date first, as the
 * records they read afterwards depend on it.
 */
#include "views/PayslipView.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "payrun/TaxablePay.h"
#include "store/Tables.h"

namespace views {

namespace {

const char* const NoPayslipTitle = "No payslip";
const char* const NoPayslipText = "There is no record of a payslip for this employee in this tax period.";

ViewMessage NoPayslipsInMonth() {
    return {"No Payslips Available.",
            "There are no payslips available for any employees in this tax period."};
}

// The caller passes the mark with its own leading blank, so the trimmed code 522L with " M1" gives
// "522L M1".
std::string TaxCodeText(const store::MonthlyRecord& m, const char* month1) {
    return m.TaxCode.Trimmed() + (m.Month1Basis == 1 ? month1 : "");
}

double P(float amount) {
    return common::RoundToPenceSingle(amount);
}

} // namespace

PayslipView MakePayslipView(int employee, int period, const store::EmployeeRecord& e,
                            const store::MonthlyRecord& m, const store::MonthSummary& month,
                            const store::TotalsRecord& totals, const store::TaxParameters& tax) {
    // Headings and Values run in parallel: whatever adds a heading below must add exactly one
    // value, or the strip's columns no longer match.
    PayslipView v;
    v.Employee = employee;
    v.Period = period;
    v.Headings = {"No", "Name", "NI Number", "Tax Period", "Date", "NI Code", "Tax Code"};
    v.Values = {std::to_string(employee), store::EmployeeFullName(e),
                e.NINumber.Trimmed(),     std::to_string(period),
                m.PayslipDate.Trimmed(),  std::string(1, store::NITableLetter(m.NITableLetter)),
                TaxCodeText(m, " M1")};
    // The eighth column depends on the pay category: yearly salary for registrars and category 6,
    // hourly rate for 1 to 3 when the employee asks for it. Other cases keep seven columns.
    const int category = m.PayCategory;
    if (category == payrun::RegistrarCategory || category == 6) {
        // The post's monthly rate, not the month's pay, so a part month still shows the full salary.
        v.Headings.push_back("Ann. Salary");
        // Taken from the first post alone: a monthly rate of 2000 shows as 24000.00.
        v.Values.push_back(common::FormatAmountText(12.0 * e.Posts[0].MonthlySalary));
    } else if (category >= 1 && category <= 3 && e.ShowRatePerHour == 1) {
        v.Headings.push_back("Rate/Hr");
        std::string rate;
        // The first post in use gives the rate. With none in use the rate stays empty, but it is
        // still added to keep the strip's columns level.
        for (std::size_t p = 0; p < 5; ++p)
            if (store::InUse(m.PostInUse[p])) {
                rate = common::FormatAmountText(m.PostRatePerHour[p]);
                break;
            }
        v.Values.push_back(rate);
    }
    v.Figures = payrun::PayslipLines(e, m, month, payrun::SlipWording::Screen);
    v.YearToDate = payrun::YearToDateLines(m, totals, payrun::SlipWording::Screen);
    v.Extra = {{"Pay for NIC this month", P(m.NIablePay), true, false},
               {"Pay for tax this month", payrun::TaxablePayOf(m, tax), true, false},
               {"Employer NIC this month", P(m.EmployerNIC), true, false}};
    // After rounding, the smallest real contribution is 0.01, so a limit of 0.001 drops a zero
    // without losing a penny. A negative amount is kept.
    if (std::abs(P(m.EmployerPension)) > 0.001)
        v.Extra.push_back({"Employer pension this month", P(m.EmployerPension), false, false});
    return v;
}

std::optional<PayslipView> BuildPayslipView(const store::DataSet& data, const store::TaxParameters& tax,
                                            int employee, int period) {
    store::MonthSummary month;
    // One read fills both the employee's record and the month's summary.
    const auto m = data.ReadMonthlyRecord(employee, period, &month);
    if (!store::InUse(m.InUse) || m.PayCategory == payrun::PartnerCategory) return std::nullopt;
    const auto e = data.ReadEmployeeRecord(employee);
    return MakePayslipView(employee, period, e, m, month, TotalsOfMonth(data, employee, period), tax);
}

std::vector<int> PayslipBrowser::PayslipsOf(int period) const {
    std::vector<int> payslips;
    // Opened once for the whole loop. The result keeps the order of listed_, which must therefore
    // be filled first.
    store::RecordFile file = data_.OpenMonthlyFile();
    for (int e : listed_) {
        const auto m = data_.ReadMonthlyRecord(file, e, period);
        if (store::InUse(m.InUse)) payslips.push_back(e);
    }
    return payslips;
}

// Needs at least one payslip, as std::clamp is undefined when its upper bound is below 1. Open
// returns earlier on an empty month, and the guards in Previous and Next fail while nothing is
// loaded.
void PayslipBrowser::MoveTo(int position) {
    position_ = std::clamp(position, 1, Count());
    employee_ = payslips_[static_cast<std::size_t>(position_ - 1)];
}

std::optional<ViewMessage> PayslipBrowser::Open(int period, int singleEmployee) {
    // Must come before the records are read, because it changes the month's stored SSP figures.
    payrun::ApportionSSPRecovery(data_, period, sspRecoveryPercent_);
    listed_ = ListedEmployees(data_);
    // Zero means no particular employee. When the one asked for has no payslip, the period,
    // payslips and position stay as they were, though listed_ is already renewed.
    if (singleEmployee != 0) {
        const auto m = data_.ReadMonthlyRecord(singleEmployee, period);
        if (!store::InUse(m.InUse))
            return ViewMessage{"No payslip to view",
                               "There was no payslip produced for " +
                                   store::EmployeeFullName(data_.ReadEmployeeRecord(singleEmployee)) +
                                   " in " + PaddedMonthName(period) + "."};
    }
    // Gathered in a local list so that an empty month leaves the former payslips_ and position in
    // place.
    auto payslips = PayslipsOf(period);
    if (payslips.empty()) return NoPayslipsInMonth();
    payslips_ = std::move(payslips);
    period_ = period;
    // An employee found at index 2 opens at position 3; one not found, as with 0, opens at
    // position 1.
    const auto at = std::find(payslips_.begin(), payslips_.end(), singleEmployee);
    MoveTo(at == payslips_.end() ? 1 : static_cast<int>(at - payslips_.begin()) + 1);
    return std::nullopt;
}

void PayslipBrowser::Previous() {
    if (CanPrevious()) MoveTo(position_ - 1);
}

void PayslipBrowser::Next() {
    if (CanNext()) MoveTo(position_ + 1);
}

bool PayslipBrowser::HasPayslip(int employee, int period) const {
    return store::InUse(data_.ReadMonthlyRecord(employee, period).InUse);
}

// Checked against period_, which ChooseMonth may have moved away from the month whose payslips are
// being walked.
std::optional<ViewMessage> PayslipBrowser::ChooseEmployee(int employee) {
    if (!HasPayslip(employee, period_)) return ViewMessage{NoPayslipTitle, NoPayslipText};
    employee_ = employee;
    const auto at = std::find(payslips_.begin(), payslips_.end(), employee);
    // An employee paid in the chosen month but not in the opening month has no place in payslips_.
    // The position then stays put, and Previous and Next go on from the old place.
    if (at != payslips_.end()) position_ = static_cast<int>(at - payslips_.begin()) + 1;
    return std::nullopt;
}

// The apportioning runs even when the message comes back; period_ changes only once the payslip is
// known to exist.
std::optional<ViewMessage> PayslipBrowser::ChooseMonth(int period) {
    payrun::ApportionSSPRecovery(data_, period, sspRecoveryPercent_);
    if (!HasPayslip(employee_, period)) return ViewMessage{NoPayslipTitle, NoPayslipText};
    period_ = period;
    return std::nullopt;
}

} // namespace views
