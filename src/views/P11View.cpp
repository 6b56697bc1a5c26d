/*
 * Builds an employee's deduction working sheet for the tax year as texts. BuildP11Sheet reads the
 * employee, then for each of the twelve months the monthly record and the totals up to it, which
 * P11MonthRow turns into a row. FillP11Year then adds the block of year totals by NI letter.
 * Monthly figures to date include the previous employment, while the year block shows the two
 * employments apart. The last two functions give the view's measurements and are independent of
 * the data.
 */
#include "views/P11View.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "payrun/TaxablePay.h"
#include "store/Tables.h"
#include "views/ViewRecords.h"

namespace views {

namespace {

std::string P11Amount(double amount) {
    return common::FormatAmountText(amount);
}

// Zero and negative amounts both give a blank cell.
std::string IfAbove(float amount) {
    return amount > 0.005f ? P11Amount(amount) : std::string();
}

} // namespace

const P11Cells& P11Headings() {
    static const P11Cells headings{"",   "NI", "1a", "1b", "1c", "1d",       "1e", "1f",
                                   "1g", "1h", "1i", "1j", " ",  "Tax Code", "2",  "3",
                                   "4a", "4b", "5",  "6",  "6a", "6b",       "7",  "8"};
    return headings;
}

// Column numbers are positions in P11Headings, so 16 is headed 4a and 23 is headed 8. When the
// month is not in use, `t` is not looked at.
P11Cells P11MonthRow(int period, const store::MonthlyRecord& m, const store::TotalsRecord& t,
                     const store::TaxParameters& tax) {
    P11Cells c;
    c[12] = std::to_string(period);
    if (!store::InUse(m.InUse)) return c;
    c[1] = std::string(1, store::NITableLetter(m.NITableLetter));
    c[2] = std::to_string(m.EarningsAtLEL);
    c[3] = P11Amount(m.EarningsLELtoET);
    c[4] = P11Amount(m.EarningsETtoUEL);
    c[5] = P11Amount(m.TotalNIC);
    c[6] = P11Amount(m.EmployeeNIC);
    c[7] = IfAbove(m.SSPPaid);
    c[8] = IfAbove(m.SMPPaid);
    c[9] = IfAbove(m.SPPPaid);
    c[10] = IfAbove(m.SAPPaid);
    c[11] = IfAbove(m.StudentLoanDeduction);
    c[13] = m.TaxCode.Trimmed() + (m.Month1Basis == 1 ? "M1" : "");
    // Goes through single precision, so column 2 and the limit in 6b start from the same rounded
    // pay.
    const double pay = common::RoundToPenceSingle(static_cast<float>(payrun::TaxablePayOf(m, tax)));
    const double payToDate = common::RoundToPence(common::RoundToPence(t.TaxablePayToDate) +
                                                  common::PenceOfSingle(m.PreviousEmploymentPay));
    const double taxToDate = common::RoundToPence(common::PenceOfSingle(t.TaxToDate) +
                                                  common::PenceOfSingle(m.PreviousEmploymentTax));
    const double freePay = m.FreePayToDate;
    c[14] = P11Amount(pay);
    c[15] = P11Amount(payToDate);
    c[22] = P11Amount(m.TaxDeducted);
    // The sign of the free pay chooses the layout: zero or more fills 4a, a negative figure fills
    // 4b instead. Free pay above the pay to date leaves 0.00 taxable, never a negative amount.
    if (freePay >= 0) {
        c[16] = P11Amount(freePay);
        c[18] = P11Amount(std::max(payToDate - freePay, 0.0));
        c[19] = P11Amount(taxToDate);
    } else {
        // A K code: the additional pay is added, and tax not deducted under the regulatory limit is shown.
        c[17] = P11Amount(-freePay);
        // Subtracting the negative free pay adds it: pay to date of 5000.00 and free pay of
        // -1200.00 give 6200.00.
        c[18] = P11Amount(payToDate - freePay);
        c[19] = P11Amount(taxToDate + m.TaxNotDeducted);
        c[20] = P11Amount(static_cast<double>(m.TaxDeducted) + m.TaxNotDeducted);
        // Half the month's pay, rounded down to a penny: 1234.57 gives 617.28. The tiny addition
        // keeps a product that falls just below a whole number in binary from losing a penny.
        c[21] = P11Amount(std::floor(50 * pay + 1e-7) / 100);
        c[23] = P11Amount(m.TaxNotDeducted);
    }
    return c;
}

void FillP11Year(P11Sheet& sheet, const store::TotalsRecord& y, const store::EmployeeRecord& e) {
    // Emptied first, so filling the same sheet again does not repeat letters.
    sheet.Letters.clear();
    for (std::size_t i = 0; i < 11; ++i) {
        // A letter counts when any of its figures is held, so no letter of the year goes unseen.
        const bool used = y.EarningsAtLELToDate[i] > 0 || std::fabs(y.EarningsLELtoETToDate[i]) > 0.005f ||
                          std::fabs(y.EarningsETtoUELToDate[i]) > 0.005f ||
                          std::fabs(y.TotalNICToDate[i]) > 0.005f ||
                          std::fabs(y.EmployeeNICToDate[i]) > 0.005f;
        if (!used) continue;
        // Array index 0 belongs to letter table 1, hence the added one.
        sheet.Letters.push_back({std::string(1, store::NITableLetter(static_cast<int>(i) + 1)),
                                 std::to_string(y.EarningsAtLELToDate[i]),
                                 P11Amount(y.EarningsLELtoETToDate[i]), P11Amount(y.EarningsETtoUELToDate[i]),
                                 P11Amount(y.TotalNICToDate[i]), P11Amount(y.EmployeeNICToDate[i])});
    }
    sheet.StatutoryTotals = {P11Amount(y.SSPToDate), P11Amount(y.SMPToDate), P11Amount(y.SPPToDate),
                             P11Amount(y.SAPToDate), P11Amount(y.StudentLoanToDate)};
    sheet.PreviousPay = P11Amount(e.PreviousEmploymentPay);
    sheet.PreviousTax = P11Amount(e.PreviousEmploymentTax);
    // The year's totals leave out the previous employment, so this can be less than the last
    // month's column 3, which includes it.
    sheet.ThisPay = P11Amount(y.TaxablePayToDate);
    sheet.ThisTax = P11Amount(y.TaxToDate);
}

P11Sheet BuildP11Sheet(const store::DataSet& data, const store::TaxParameters& tax, int employee) {
    P11Sheet sheet;
    sheet.Employee = employee;
    const auto e = data.ReadEmployeeRecord(employee);
    sheet.Caption = "Deduction Working Sheet (P11) for " + store::EmployeeFullName(e);
    store::RecordFile monthly = data.OpenMonthlyFile();
    for (int p = 1; p <= 12; ++p) {
        const auto m = data.ReadMonthlyRecord(monthly, employee, p);
        // A month without a payslip gets blank totals, and its row then holds just the month
        // number.
        const auto t = store::InUse(m.InUse) ? TotalsOfMonth(data, employee, p) : store::BlankTotals();
        sheet.Months[static_cast<std::size_t>(p - 1)] = P11MonthRow(p, m, t, tax);
    }
    FillP11Year(sheet, data.ReadEmployeeTotals(employee, 12), e);
    return sheet;
}

// Must leave room for the grid width given by P11ViewSizesFor. In class 2, a screen 12000 twips
// wide gives a view of 11400 around a grid of 11060.
int P11ViewWidthTwips(int zoomLevel, int screenWidthTwips) {
    if (zoomLevel == 2) return screenWidthTwips - 600;
    return zoomLevel == 3 ? 14700 : 15900;
}

// The scrolling classes have a view and a grid 300 twips taller than those of the class that shows
// everything.
P11ViewSizes P11ViewSizesFor(int zoomLevel) {
    if (zoomLevel == 2) return {7020, 11060, 4785, true};
    if (zoomLevel == 3) return {7020, 14300, 4785, true};
    return {6720, P11WholeGridWidth, P11WholeGridHeight, false};
}

} // namespace views
