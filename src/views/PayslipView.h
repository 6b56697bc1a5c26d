#pragma once
// A month's payslip as the payslip view shows it, and the walk through the month's payslips.
#include <optional>
#include <string>
#include <vector>

#include "payrun/PayslipLines.h"
#include "store/DataSet.h"
#include "store/TaxParameters.h"
#include "views/ViewRecords.h"

namespace views {

struct PayslipView {
    int Employee = 0;
    int Period = 0;
    // The heading strip: 7 columns, or 8 with "Ann. Salary" or "Rate/Hr".
    std::vector<std::string> Headings;
    std::vector<std::string> Values;
    // Additions, deductions, totals and net pay: the lines of payrun::PayslipLines.
    payrun::PayslipFigures Figures;
    std::vector<payrun::SlipLine> YearToDate;
    // "Extra figures this month".
    std::vector<payrun::SlipLine> Extra;
};

// The heading strip and lines of one employee's payslip of tax month `period`; none when the month's
// record holds no payslip.
std::optional<PayslipView> BuildPayslipView(const store::DataSet& data, const store::TaxParameters& tax,
                                            int employee, int period);
PayslipView MakePayslipView(int employee, int period, const store::EmployeeRecord& e,
                            const store::MonthlyRecord& m, const store::MonthSummary& month,
                            const store::TotalsRecord& totals, const store::TaxParameters& tax);

// The employee list of the view and the payslips it walks: those of the month the view was opened on.
// Another month chosen shows that month for the same employee and leaves the list as it was, so Previous
// and Next go on walking the employees paid in the first month.
class PayslipBrowser {
  public:
    // `sspRecoveryPercent` is TaxParameters.SSPRecoveryPercent: a month shown first has its SSP recovered
    // brought up to date in Monthly.p07, as every view of a month does.
    PayslipBrowser(const store::DataSet& data, float sspRecoveryPercent)
        : data_(data), sspRecoveryPercent_(sspRecoveryPercent) {}

    // The view's opening for tax month `period`, on the first payslip or on `singleEmployee`'s.
    std::optional<ViewMessage> Open(int period, int singleEmployee = 0);
    void Previous();
    void Next();
    // Another employee of the list, or another month for the same employee. Without a payslip there the
    // "No payslip" message comes back and nothing changes (the view then closes).
    std::optional<ViewMessage> ChooseEmployee(int employee);
    std::optional<ViewMessage> ChooseMonth(int period);

    int Employee() const { return employee_; }
    int Period() const { return period_; }
    // 1-based position in the month's payslips.
    int Position() const { return position_; }
    int Count() const { return static_cast<int>(payslips_.size()); }
    bool CanPrevious() const { return position_ > 1; }
    bool CanNext() const { return position_ < Count(); }
    // Employees of the employee list (in use, not partners) and those with a payslip in the month the view
    // was opened on.
    const std::vector<int>& Listed() const { return listed_; }
    const std::vector<int>& Payslips() const { return payslips_; }

  private:
    std::vector<int> PayslipsOf(int period) const;
    bool HasPayslip(int employee, int period) const;
    void MoveTo(int position);

    const store::DataSet& data_;
    float sspRecoveryPercent_;
    std::vector<int> listed_;
    std::vector<int> payslips_;
    int period_ = 0;
    int employee_ = 0;
    int position_ = 0;
};

} // namespace views
