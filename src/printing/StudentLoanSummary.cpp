/*
 * Gathers one employee's student loan figures for the twelve tax months and draws them as a
 * one-page table. ComputeStudentLoanSummary copies what it needs from the year's records into a
 * plain struct, and PrintStudentLoanSummary draws from that struct alone, so the figures can be
 * had without a printer. The constants at the top fix the grid that the shading, lines and text
 * all share.
 */
#include "printing/StudentLoanSummary.h"

#include <algorithm>

#include "common/Rounding.h"

namespace printing {

namespace {
// X1 to X4 are the column lines. Y1 to Y2 holds the headings, Y2 to Y3 the months and Y3 to Y4 the
// total.
constexpr double X1 = 57, X2 = 87, X3 = 117, X4 = 147;
constexpr double Y1 = 60, Y2 = 80, Y3 = 150, Y4 = 160;
} // namespace

StudentLoanSummary ComputeStudentLoanSummary(const PayrollYear& year, int employee) {
    StudentLoanSummary s;
    const auto& e = year.Employee(employee);
    s.Name = e.Forename.Trimmed() + " " + e.Surname.Trimmed();
    for (int p = 1; p <= 12; ++p) {
        const auto& m = year.Monthly(employee, p);
        // A month whose record is not in use keeps Paid false, so its row later prints the month
        // number alone.
        if (!store::InUse(m.InUse)) continue;
        auto& row = s.Months[static_cast<std::size_t>(p - 1)];
        row.Paid = true;
        double vouchers = 0;
        // Vouchers count only up to the year's cap: NIC pay of 1500 with vouchers of 250 and a cap
        // of 200 gives 1700.
        if (m.ChildcareVouchers > 0.001f)
            vouchers = std::min<double>(m.ChildcareVouchers, year.Tax.ChildCareVoucherCap);
        row.Pay = common::RoundToPence(static_cast<double>(m.NIablePay) + vouchers);
        row.Repayment = m.StudentLoanDeduction;
        if (m.StudentLoanDeduction > 0.005f) s.AnyRepayment = true;
    }
    s.Total = year.LatestTotals(employee, 12).StudentLoanToDate;
    return s;
}

bool PrintStudentLoanSummary(common::PrintJob& job, const StudentLoanSummary& s, const PrintMoment& moment) {
    job.SetupPrinter();
    // A refusal leaves before anything is drawn, so EndDocument is not called.
    if (job.PrinterSetupFailed == -1) return false;
    UseFont(job, 12, true);
    job.PrintTextAt(3, 3, "Summary of Student Loan Repayments for " + s.Name);
    UseFont(job, 10);
    job.PrintTextAt(3, 9, "Printed on  " + DateText(moment) + " (" + ClockTime(moment) + ")");
    // The pound sign stands in a literal of its own because a hex escape swallows every hex digit
    // after it, and the 1250 would become part of the escape.
    const std::pair<double, const char*> texts[] = {
        {20, "This is a summary of student loan repayments for this employee.  Loan repayments are made in "
             "any months"},
        {24, "where the salary (for NIC purposes - but ignoring any allowance for child care vouchers) is "
             "greater than"},
        {28, "\xA3"
             "1250.00.  The loan is calculated at 9% of the difference between the salary and the \xA3"
             "1250.00 lower "},
        {32, "threshold (rounded down to a whole pound)."},
        {40, "This summary is for information only.  The official statements of loan are shown on the "
             "employee P11 and "},
        {44, "end-of-year P14/P60 and P35s."}};
    for (const auto& [y, text] : texts)
        job.PrintTextAt(13, y, text);
    const bool colour = job.PrintInColour == 1;
    const platform::PrintColour heading =
        colour ? platform::PrintColour{218, 218, 255} : platform::PrintColour{224, 224, 224};
    job.ShadeBoxWithoutBorder(X1, Y1, X4, Y2, heading);
    if (colour) job.ShadeBoxWithoutBorder(X1, Y2, X4, Y3, {245, 245, 255});
    job.ShadeBoxWithoutBorder(X3, Y3, X4, Y4, heading);
    for (double y : {Y1, Y2, Y3})
        job.DrawHorizontalLine(X1, X4, y);
    job.DrawHorizontalLine(X3, X4, Y4);
    // The two left lines stop at Y3; the two right ones run on to Y4 to enclose the total.
    job.DrawVerticalLine(X1, Y1, Y3);
    job.DrawVerticalLine(X2, Y1, Y3);
    job.DrawVerticalLine(X3, Y1, Y4);
    job.DrawVerticalLine(X4, Y1, Y4);
    job.PrintTextCentred(X1, Y1 + 7, X2 - X1, "Tax Month");
    const char* pay[] = {"Pay liable to", "Student Loan", "in the Month"};
    const char* repaid[] = {"Student Loan", "Repayment", "in the Month"};
    for (int i = 0; i < 3; ++i) {
        job.PrintTextCentred(X2, Y1 + 3 + 4 * i, X3 - X2, pay[i]);
        job.PrintTextCentred(X3, Y1 + 3 + 4 * i, X4 - X3, repaid[i]);
    }
    for (int m = 1; m <= 12; ++m) {
        // Month 1 falls at 85 and month 12 at 140, inside the body that ends at 150.
        const double y = Y2 + 5 * m;
        job.PrintTextCentred(X1, y, X2 - X1, std::to_string(m));
        const auto& row = s.Months[static_cast<std::size_t>(m - 1)];
        if (!row.Paid) continue;
        job.PrintDoubleAmountRight(X3 - 6, y, row.Pay, 0);
        job.PrintDoubleAmountRight(X4 - 6, y, row.Repayment, 0);
    }
    job.PrintTextRightAligned(X3 - 5, Y3 + 3, "Total");
    job.PrintDoubleAmountRight(X4 - 6, Y3 + 3, s.Total, 0);
    job.Canvas().EndDocument();
    return true;
}

} // namespace printing
