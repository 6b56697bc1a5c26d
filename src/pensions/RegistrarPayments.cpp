/*
 * Prints a one-page summary of monthly pay, deductions and recovered amounts for each employee of
 * types 4 to 6. PrintRegistrarPaymentsDocument apportions the SSP recovery first, then picks the
 * employees, sets up the printer and calls PrintRegistrarPayments once for each sheet. That
 * function draws a grid sized by the period type and fills it from the monthly records, adding up
 * the totals as it goes. Type 4 has its own set of columns, and the headings, edges and figures
 * are matched purely by position, so they have to be changed together.
 */
#include "pensions/RegistrarPayments.h"

#include <vector>

#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "payrun/SSPRecovery.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

using common::RoundToPenceSingle;

// Both lists have ten entries, to pair with the eleven column edges in PrintRegistrarPayments. The
// empty entry in the second list stands for a column of no width there, and a leading empty string
// moves a heading down one line.
std::vector<std::vector<const char*>> RegistrarColumnHeadings(bool registrar) {
    if (registrar)
        return {{"Month"},
                {"Salary"},
                {"", "Car", "Allowance"},
                {"Profit on", "Car", "Allowance", "(for NIC)"},
                {"Superan-", "uation", "Deduction"},
                {"Employer's", "NIC", "Deduction"},
                {"", "Recovered", "SSP"},
                {"Recovered", "SM(AP)P", "(incl compen", "on NIC)"},
                {"", "Extra", "Addition"},
                {"", "Extra", "Deduction"}};
    return {{"Month"},
            {"Salary"},
            {"Employee's", "Pension", "Contri-", "bution"},
            {},
            {"Employer's", "Pension", "Contri-", "bution"},
            {"Employer's", "NIC", "Deduction"},
            {"", "Recovered", "SSP"},
            {"Recovered", "SM(AP)P", "(incl compen", "on NIC)"},
            {"", "Extra", "Addition"},
            {"", "Extra", "Deduction"}};
}

// Sets the height of the grid by period type alone. Chosen months (type 4) fall under the default,
// so five chosen months fill the top five of twelve rows and the totals stay below the twelfth.
int MonthRows(int reportPeriodType) {
    switch (reportPeriodType) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 6;
    default:
        return 12;
    }
}

} // namespace

std::string RegistrarPaymentsTitle(const ReportPeriod& p, int employeeType) {
    const std::string start = store::TaxYearStartYear, end = store::TaxYearEndYear;
    std::string phrase;
    switch (p.ReportPeriodType) {
    case 0: {
        const char* months[] = {"", "June   ", "September   ", "December   ", "March   "};
        // A quarter outside 1 to 4 becomes 0, which picks the empty name and no year instead of
        // reading past the array. Quarters 1 to 3 end in the tax year's first calendar year and
        // quarter 4, ending in March, in its second.
        const int q = p.ReportPeriodNumber >= 1 && p.ReportPeriodNumber <= 4 ? p.ReportPeriodNumber : 0;
        phrase = " payments for the quarter ended  " + std::string(months[q]) +
                 (q == 4 ? end
                  : q    ? start
                         : "");
        break;
    }
    case 1:
        phrase = " payments for the month  " + MonthName(p.ReportPeriodNumber) + "    " +
                 CalendarYearOfMonth(p.ReportPeriodNumber);
        break;
    case 2:
        phrase = p.ReportPeriodNumber == 1 ? " payments for the 6 month period to September " + start
                                           // Spelt right: a doubled word is not kept on a sheet sent out.
                                           : " payments for the 6 month period to March " + end;
        break;
    case 3:
        phrase = " payments for year April " + start + " to March " + end;
        break;
    case 4:
        phrase = " payments for the months (" + start + "-" + end + "):-";
        break;
    }
    return "Summary of " + std::string(employeeType == 4 ? "Registrar" : "Doctor / Assistant") + phrase;
}

double RecoveredStatutoryPay(const store::MonthlyRecord& m, int smallEmployersRelief,
                             float compensationPercent) {
    // Casting the first amount makes the whole addition run in double precision. The three kinds
    // of pay are pooled before the recovery is worked out, and only the result is rounded.
    const double paid = static_cast<double>(m.SMPPaid) + m.SAPPaid + m.SPPPaid;
    return common::RoundToPence(
        payrun::StatutoryPayRecovery(paid, smallEmployersRelief, compensationPercent).Recovered(paid));
}

// Draws on the page that is already open and neither starts nor ends one, so the caller must
// handle the page breaks.
void PrintRegistrarPayments(common::PrintJob& job, const PensionSource& source, float compensationPercent,
                            int employee, const ReportPeriod& period, const PrintStamp& stamp) {
    const auto e = source.Employee(employee);
    const bool registrar = e.EmployeeType == 4;
    ResetPageStyle(job);
    UseFont(job, 10, true);
    job.PrintTextAt(3, 4, RegistrarPaymentsTitle(period, e.EmployeeType));
    if (period.ReportPeriodType == 4) {
        UseFont(job, 10);
        job.PrintTextCentred(3, 10, 190, ChosenMonthsLine(period));
    }
    job.PrintTextAt(3, 16, PrintedOn(stamp));
    const std::string word = registrar ? "Registrar" : "Doctor / Assistant";
    job.PrintTextAt(3, 29, word + " --");
    job.PrintTextAt(45, 29, store::EmployeeFullName(e));

    // Types other than 4 have one column fewer. Their edge 83 appears twice, giving a column of no
    // width, so that the later columns keep the same indexes in both layouts.
    const std::vector<double> x = registrar
                                      ? std::vector<double>{10, 35, 51, 67, 83, 99, 115, 131, 147, 163, 179}
                                      : std::vector<double>{26, 51, 67, 83, 83, 99, 115, 131, 147, 163, 179};
    const int rows = MonthRows(period.ReportPeriodType);
    // Each month takes 12 units below the heading band. A quarter has three rows, so the body ends
    // at 70 + 36 = 106 and the totals row at 118. A single month ends at 82 and has no totals row.
    const double bodyEnd = 70 + 12.0 * rows;
    const bool single = rows == 1;
    ShadeHeading(job, x.front(), 50, x.back(), 70);
    if (!single) ShadeHeading(job, x[1], bodyEnd, x.back(), bodyEnd + 12);
    job.DrawVerticalLine(x.front(), 50, single ? 82 : bodyEnd);
    for (std::size_t i = 1; i < x.size(); ++i)
        job.DrawVerticalLine(x[i], 50, single ? 82 : bodyEnd + 12);
    for (int k = 0; k <= rows; ++k)
        job.DrawHorizontalLine(x.front(), x.back(), k == 0 ? 70 : 70 + 12.0 * k);
    job.DrawHorizontalLine(x.front(), x.back(), 50);
    if (!single) job.DrawHorizontalLine(x[1], x.back(), bodyEnd + 12);

    UseFont(job, 8);
    const auto headings = RegistrarColumnHeadings(registrar);
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const auto& lines = headings[c];
        if (lines.size() == 1) {
            job.PrintTextCentred(x[c], 58, x[c + 1] - x[c], lines[0]);
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            job.PrintTextCentred(x[c], 52.5 + 4 * i, x[c + 1] - x[c], lines[i]);
    }
    if (!single) job.PrintTextRightAligned(x[1] - 2, 74.5 + 12 * rows, std::string("Totals"));

    std::array<double, 9> totals{};
    int row = 0;
    for (int mo = 1; mo <= 12; ++mo) {
        if (!period.Covers(mo)) continue;
        // The row advances with each covered month, not with the month number, so the months close
        // up from the top. A month without a record in use still takes a row, showing just its
        // name.
        const double y = 74.5 + 12.0 * row++;
        job.PrintTextCentred(x[0], y, x[1] - x[0], MonthName(mo));
        const auto m = source.Monthly(employee, mo);
        if (!store::InUse(m.InUse)) continue;
        std::array<double, 9> f{};
        f[0] = RoundToPenceSingle(m.PostSalary[0]) + RoundToPenceSingle(m.PostCashAdjustment[0]);
        if (registrar) {
            f[1] = RoundToPenceSingle(m.CarAllowance);
            // The profit is the allowance less the car expenses, so an allowance of 150.00 with
            // expenses of 110.00 gives 40.00.
            f[2] = RoundToPenceSingle(m.CarAllowance) - RoundToPenceSingle(m.CarExpenses);
            f[3] = RoundToPenceSingle(m.FixedPensionContribution);
        } else if (e.EmployeeType == 6) {
            // Type 6 shows the fixed contribution in the employee's pension column and leaves the
            // employer's column at zero.
            f[2] = RoundToPenceSingle(m.FixedPensionContribution);
        } else {
            f[2] = RoundToPenceSingle(m.EmployeePension);
            f[3] = RoundToPenceSingle(m.EmployerPension);
        }
        f[4] = RoundToPenceSingle(m.EmployerNIC);
        f[5] = RoundToPenceSingle(m.SSPRecovered);
        f[6] = RecoveredStatutoryPay(m, source.Practice.SmallEmployersRelief, compensationPercent);
        for (int k = 0; k < 3; ++k) {
            f[7] += RoundToPenceSingle(m.ExtraPaymentAmount[k]);
            f[8] += RoundToPenceSingle(m.DeductionAmount[k]);
        }
        for (int k = 0; k < 9; ++k) {
            // Figure k is aligned to the right edge of its column, x[k + 2]. Without a car column,
            // figures 1 and 2 would both end at 83, so figure 1 is skipped and the employee's
            // pension in figure 2 takes that place.
            if (!registrar && k == 1) continue;
            job.PrintDoubleAmountRightIfNonZero(x[k + 2], y, f[k], 2);
            totals[k] += f[k];
        }
    }
    if (single) return;
    const double y = 74.5 + 12.0 * rows;
    for (int k = 0; k < 9; ++k) {
        if (!registrar && k == 1) continue;
        job.PrintDoubleAmountRight(x[k + 2], y, totals[k], 2);
    }
}

// Returns true only once the document has been ended. It gives false if nobody qualifies, the
// printer setup fails or the user cancels.
bool PrintRegistrarPaymentsDocument(common::PrintJob& job, const store::DataSet& data,
                                    const store::PracticeSettings& practice, float compensationPercent,
                                    float sspRecoveryPercent, const ReportPeriod& period, bool inColour,
                                    const PrintStamp& stamp) {
    // Runs for all twelve months, whatever the period, and before any monthly record is read for
    // the sheets.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, sspRecoveryPercent);
    const auto source = SourceOf(data, practice);
    std::vector<int> doctors;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse) || e.EmployeeType < 4 || e.EmployeeType > 6) continue;
        // One covered month in use is enough, and stopping there keeps the employee from being
        // added twice.
        for (int m = 1; m <= 12; ++m)
            if (period.Covers(m) && store::InUse(source.Monthly(n, m).InUse)) {
                doctors.push_back(n);
                break;
            }
    }
    // Checked before the printer setup, so an empty selection leaves the print job untouched.
    if (doctors.empty()) return false;
    job.PrintInColour = inColour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    job.ShowPrintProgress("Printing summaries", "summaries");
    for (std::size_t i = 0; i < doctors.size(); ++i) {
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return false;
        // The break comes before each sheet except the first, so no blank page starts or ends the
        // document.
        if (i > 0) job.Canvas().NewPage();
        PrintRegistrarPayments(job, source, compensationPercent, doctors[i], period, stamp);
    }
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
