/*
 * Turns one tax month's payroll records into a grid of ready-made texts. BuildMonthlySummary first
 * has the month's SSP recovery shared out again, then reads each listed employee's record, turns
 * it into a row with SummaryRowOf and passes the finished rows to SummaryTotals. The totals are
 * added up from the cell texts and not from the records, so the printed columns always agree with
 * their totals. Headings, cells and the choice of totalled columns share nothing but the column
 * number, so the three must be changed together.
 */
#include "views/MonthlySummary.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/AttachmentOrders.h"
#include "payrun/NetPay.h"
#include "payrun/PayElements.h"
#include "payrun/SSPRecovery.h"
#include "payrun/TaxablePay.h"
#include "store/Tables.h"

namespace views {

namespace {

// SummaryTotals reads these texts back with LeadingValue, so a change of format here must stay
// readable there.
std::string Amount(double amount) {
    return common::FormatAmountText(amount);
}

// The columns that carry a total.
bool Totalled(int column) {
    // Left out are the name, number, code and letter (0, 1, 26, 31), the overtime rates (4, 7),
    // and taxable pay, free pay and tax to date (24, 27, 28). Gross pay to date (23) is added up.
    switch (column) {
    case 0:
    case 1:
    case 4:
    case 7:
    case 24:
    case 26:
    case 27:
    case 28:
    case 31:
        return false;
    default:
        return true;
    }
}

} // namespace

// The position of a heading is the column number used in SummaryRowOf and Totalled. A heading
// missing from the list would still compile: those after it would move one column left and the
// last would be empty.
const SummaryCells& SummaryHeadings() {
    static const SummaryCells headings{"Employee Name",
                                       "FHSA Number",
                                       "Salary this Month",
                                       "Approv'd O/T Hours",
                                       "Approv'd O/T\nRate",
                                       "Approv'd O/T\nPay",
                                       "Non-Appr O/T Hours",
                                       "Non-Appr\nO/T\nRate",
                                       "Non-Appr\nO/T\nPay",
                                       "Cash Adjust",
                                       "Relief Payment",
                                       "Car Allowa'ce",
                                       "Profit on car Allowa'ce",
                                       "SSP\ndays",
                                       "Pay\nfrom\nSSP",
                                       "SSP recover'd",
                                       "SMP\n(SPP or\nSAP)",
                                       "SM(PA)P recover'd incl NIC compen",
                                       "Employee\nBasic\nPension",
                                       "Pension\nAdded\nYears",
                                       "Employee\nExtra\nPension",
                                       "Empl'yrs\nPension\nContrib.",
                                       "Student\nloan\npayment",
                                       "Gross\npay\nto date",
                                       "Taxable\npay\nto date",
                                       "Pay\nliable to\ntax this\nmonth",
                                       "Tax\nCode",
                                       "Free\nPay",
                                       "Tax\nto\ndate",
                                       "Tax\nthis\nmonth",
                                       "Pay\nliable\nto NIC",
                                       "NIC\nCode",
                                       "Employer\nand\nEmployee\nNIC",
                                       "Employee NIC",
                                       "Employer\nNIC",
                                       "Child\nCare\nVouchers",
                                       "Attach-\nment\nAmount",
                                       "Attach'\nEmp'ers\nfee",
                                       "Extra\nAdditions",
                                       "Extra\nDeduct'ns",
                                       "NET\nPayment"};
    return headings;
}

// Cells are filled by column number, and one that is not assigned stays empty, which is how a
// blank is shown. Optional figures are tested against half a penny or less, while the salary, the
// tax and NIC figures and the net payment are written even when they are zero.
SummaryRow SummaryRowOf(int employee, const store::EmployeeRecord& e, const store::MonthlyRecord& m,
                        const store::MonthSummary& month, const store::TotalsRecord& totals,
                        const store::TaxParameters& tax, const store::PracticeSettings& practice) {
    SummaryRow row;
    row.Employee = employee;
    auto& c = row.Cells;
    const int category = m.PayCategory;
    // Categories other than 1 and 3 get their overtime hours and pay without a rate, because the
    // rate cells can hold post 1's rate alone.
    const bool postOneRates = category == 1 || category == 3;
    c[0] = store::EmployeeFullName(e);
    c[1] = e.HANumber.Trimmed();
    c[2] = Amount(common::PenceOfSingle(month.MonthSalaryTotal));
    // The pay decides for all three cells: hours that earned nothing are not shown either.
    if (month.MonthOvertimeRate1Total > 0.005f) {
        c[3] = Amount(month.MonthOvertimeRate1Hours);
        if (postOneRates) c[4] = Amount(m.PostApprovedOvertimeRate[0]);
        c[5] = Amount(month.MonthOvertimeRate1Total);
    }
    if (month.MonthOvertimeRate2Total > 0.005f) {
        c[6] = Amount(month.MonthOvertimeRate2Hours);
        if (postOneRates) c[7] = Amount(m.PostUnapprovedOvertimeRate[0]);
        c[8] = Amount(month.MonthOvertimeRate2Total);
    }
    // An adjustment may reduce the pay, so its size is tested and a negative one is still shown.
    if (std::fabs(month.MonthCashAdjustmentTotal) > 0.005f) c[9] = Amount(month.MonthCashAdjustmentTotal);
    if (month.MonthReliefPaymentTotal > 0.005f) c[10] = Amount(month.MonthReliefPaymentTotal);
    if (m.CarAllowance > 0.005f) {
        c[11] = Amount(m.CarAllowance);
        // An allowance of 100.00 with expenses of 80.00 shows 20.00; expenses above the allowance
        // give a negative figure.
        c[12] = Amount(static_cast<double>(m.CarAllowance) - m.CarExpenses);
    }
    // The days decide for the whole SSP group, so an amount held without at least one day stays
    // blank.
    if (m.SSPDays >= 1) {
        c[13] = std::to_string(m.SSPDays);
        c[14] = Amount(m.SSPPaid);
        if (m.SSPRecovered > 0.005f) c[15] = Amount(m.SSPRecovered);
    }
    // The three kinds of statutory pay share one cell, and the recovery is worked out on their
    // sum: SMP of 400.00 and SPP of 50.00 show 450.00, with the recovery on 450.00 beside it. The
    // P32 works it out kind by kind and keeps the compensation in a column of its own.
    const double statutory =
        common::RoundToPence(common::PenceOfSingle(m.SMPPaid) + common::PenceOfSingle(m.SPPPaid) +
                             common::PenceOfSingle(m.SAPPaid));
    if (statutory > 0.005) {
        c[16] = Amount(statutory);
        const auto recovery = payrun::StatutoryPayRecovery(statutory, practice.SmallEmployersRelief,
                                                           tax.SMPCompensationPercent);
        c[17] = Amount(recovery.Recovered(statutory));
    }
    // In the stakeholder scheme the basic column holds the employee's pension alone, and the added
    // years and extra pension columns stay blank. In any other scheme the fixed contribution is
    // added to it, so 20.00 fixed and 35.50 give 55.50.
    const bool stakeholder = m.PensionScheme == payrun::StakeholderScheme;
    const double basic = stakeholder
                             ? common::PenceOfSingle(m.EmployeePension)
                             : common::RoundToPence(common::PenceOfSingle(m.FixedPensionContribution) +
                                                    common::PenceOfSingle(m.EmployeePension));
    if (basic > 0.005) c[18] = Amount(basic);
    if (!stakeholder) {
        if (common::PenceOfSingle(m.AddedYearsContribution) > 0.005)
            c[19] = Amount(common::PenceOfSingle(m.AddedYearsContribution));
        // Additional voluntary contributions and a stakeholder pension paid alongside the main
        // scheme share this column.
        const double extra = common::RoundToPence(common::PenceOfSingle(m.AVCContribution) +
                                                  common::PenceOfSingle(m.ConcurrentStakeholderContribution));
        if (extra > 0.005) c[20] = Amount(extra);
    }
    if (common::PenceOfSingle(m.EmployerPension) > 0.005)
        c[21] = Amount(common::PenceOfSingle(m.EmployerPension));
    if (m.StudentLoanDeduction > 0.005f) c[22] = Amount(m.StudentLoanDeduction);
    c[23] = Amount(common::RoundToPence(totals.GrossPayToDate));
    // The totals record covers this employment, so the previous employment's pay is added here,
    // and its tax likewise in column 28.
    c[24] = Amount(common::RoundToPence(totals.TaxablePayToDate) +
                   common::PenceOfSingle(m.PreviousEmploymentPay));
    c[25] = Amount(payrun::TaxablePayOf(m, tax));
    c[26] = m.TaxCode.Trimmed() + (m.Month1Basis == 1 ? " M1" : "");
    c[27] = Amount(m.FreePayToDate);
    c[28] = Amount(common::PenceOfSingle(totals.TaxToDate) + common::PenceOfSingle(m.PreviousEmploymentTax));
    c[29] = Amount(m.TaxDeducted);
    c[30] = Amount(m.NIablePay);
    c[31] = std::string(1, store::NITableLetter(m.NITableLetter));
    c[32] = Amount(m.TotalNIC);
    c[33] = Amount(m.EmployeeNIC);
    c[34] = Amount(m.EmployerNIC);
    if (std::fabs(m.ChildcareVouchers) > 0.001f) c[35] = Amount(m.ChildcareVouchers);
    double attached = 0, fees = 0;
    // Slots whose order was not applied this month are passed over, whatever amount they still
    // hold. The deductions and the employer's fees are summed apart because each has its own
    // column.
    for (std::size_t k = 0; k < 12; ++k) {
        if (!store::InUse(m.AttachmentApplied[k])) continue;
        attached += common::PenceOfSingle(m.AttachmentDeduction[k]);
        fees += payrun::AttachmentFeesTaken(m, k);
    }
    if (std::fabs(attached) > 0.001) c[36] = Amount(attached);
    if (fees > 0.001) c[37] = Amount(fees);
    double additions = 0, deductions = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        additions += m.ExtraPaymentAmount[k];
        deductions += m.DeductionAmount[k];
    }
    if (std::fabs(additions) > 0.001) c[38] = Amount(additions);
    if (std::fabs(deductions) > 0.001) c[39] = Amount(deductions);
    // The amount the bank file pays.
    c[40] = Amount(payrun::NetPay(m, month));
    return row;
}

// Expects rows whose cells are already formatted. With no rows, only the word TOTALS is filled in.
SummaryCells SummaryTotals(const std::vector<SummaryRow>& rows) {
    SummaryCells totals;
    totals[0] = "TOTALS";
    for (int col = 1; col < SummaryColumnCount; ++col) {
        if (!Totalled(col)) continue;
        double sum = 0;
        // Each cell counts as rounded for display, so the total is what a reader gets by adding up
        // the column.
        for (const auto& r : rows)
            sum += common::LeadingValue(r.Cells[static_cast<std::size_t>(col)]);
        // A column whose entries cancel out, such as 10.00 and -10.00, has a blank total.
        if (std::fabs(sum) > 0.005) totals[static_cast<std::size_t>(col)] = Amount(sum);
    }
    return totals;
}

MonthlySummary BuildMonthlySummary(const store::DataSet& data, const store::TaxParameters& tax,
                                   const store::PracticeSettings& practice, int period) {
    // This must come before the records are read: it rewrites the SSP recovered in them, which
    // column 15 shows.
    payrun::ApportionSSPRecovery(data, period, tax.SSPRecoveryPercent);
    MonthlySummary s;
    s.Period = period;
    s.Caption = "Summary of month's payrun calculations  -  " + MonthAndYear(period);
    store::RecordFile monthly = data.OpenMonthlyFile();
    for (int e : ListedEmployees(data)) {
        store::MonthSummary month;
        // The same read also fills `month` with the sums over the employee's posts, which the
        // salary, overtime, cash and relief cells use.
        const auto m = data.ReadMonthlyRecord(monthly, e, period, &month);
        // Without a payslip in this month the employee gets no row, and so adds nothing to the
        // totals.
        if (!store::InUse(m.InUse)) continue;
        s.Rows.push_back(SummaryRowOf(e, data.ReadEmployeeRecord(e), m, month, TotalsOfMonth(data, e, period),
                                      tax, practice));
    }
    s.Totals = SummaryTotals(s.Rows);
    return s;
}

ViewMessage NoSummaryMessage(int period) {
    return {"No details for this month",
            "There are no payroll calculations for the month of " + PaddedMonthName(period)};
}

} // namespace views
