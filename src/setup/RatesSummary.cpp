/*
 * Prints the current tax, NIC, SSP, SMP, student loan and child care figures as a summary at fixed
 * page positions. PrintRatesSummary sets up the printer, prints the headings, has NICTable draw
 * the employee and employer grids, then fills in the other sections and ends the document. The job
 * carries the chosen font from one call to the next, so each block sets its own before printing.
 */
#include "setup/RatesSummary.h"

#include <cstdio>

#include "common/NumberText.h"

namespace setup {

namespace {

// "####.00" and "###0.00" trimmed: two decimals ("##0.00" of a rate likewise).
std::string Amount(double v) {
    return common::FormatAmountText(v);
}

// Only an exact zero prints as "nil", so a letter with no contribution stands out from a low rate.
std::string Rate(double v) {
    return v == 0 ? "nil" : common::FormatAmountText(v);
}

// Everything is placed from top: the caption 4 above it, a heading row 6 deep, then four rows down
// to top + 31. With top 81 the grid ends at 112, clear of the next caption at 117.
void NICTable(common::PrintJob& job, const store::TaxParameters& t, double top, bool employer) {
    // The first column is 37 wide for the limits, then ten columns of 13 follow: 48 + 10 × 13 =
    // 178.
    const double edges[] = {11, 48, 61, 74, 87, 100, 113, 126, 139, 152, 165, 178};
    for (double y : {top, top + 6, top + 31})
        job.DrawHorizontalLine(11, 178, y);
    for (double x : edges)
        job.DrawVerticalLine(x, top, top + 31);
    UseFont(job, 8, true, false, false);
    job.PrintTextAt(11, top - 4, employer ? "Employer rates (%)" : "Employee rates (%)");
    UseFont(job, 8, false, false, false);
    job.PrintTextCentred(11, top + 1.5, 37, "Earnings limits");
    // Must stay in the order of entries 1..10 of the rate arrays, since the loop below pairs them
    // by position only.
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "J", "L", "S"};
    for (int n = 0; n < 10; ++n)
        job.PrintTextCentred(edges[n + 1], top + 1.5, 13, letters[n]);
    const double lel = t.LowerEarningsLimit, et = t.EarningsThreshold, uel = t.UpperEarningsLimit;
    job.PrintTextCentred(11, top + 8, 37, "over   \xA3" + Amount(uel));
    // The penny keeps neighbouring bands from overlapping: with LEL 87 and threshold 100 the rows
    // read 87.01 to 100.00 and 0.00 to 87.00.
    job.PrintTextCentred(11, top + 14, 37, "\xA3" + Amount(et + 0.01) + "   to   \xA3" + Amount(uel));
    job.PrintTextCentred(11, top + 20, 37, "\xA3" + Amount(lel + 0.01) + "   to   \xA3" + Amount(et));
    job.PrintTextCentred(11, top + 26, 37, "\xA3" + Amount(0) + "   to   \xA3" + Amount(lel));
    const auto& rates = employer ? t.EmployerNICRates : t.EmployeeNICRates;
    // n picks both the rates entry and the left edge of its column, so entry 1 prints at 48, under
    // A.
    for (int n = 1; n <= 10; ++n) {
        const auto& r = rates[static_cast<size_t>(n)];
        const double x = edges[n];
        // The highest earnings are in the top row, so the bands run from D down to A to match the
        // limits at the left.
        job.PrintTextCentred(x, top + 8, 13, Rate(r.BandD));
        job.PrintTextCentred(x, top + 14, 13, Rate(r.BandC));
        job.PrintTextCentred(x, top + 20, 13, Rate(r.BandB));
        job.PrintTextCentred(x, top + 26, 13, Rate(r.BandA));
    }
}

} // namespace

void PrintRatesSummary(common::PrintJob& job, const store::TaxParameters& t, const common::Date& today) {
    job.SetupPrinter();
    // Leaves before anything is printed, so EndDocument is not called on this path.
    if (job.PrinterSetupFailed == -1) return;
    job.SetPortrait();
    UseFont(job, 10, true, false, true);
    job.PrintTextAt(3, 3, "Summary of rates of Income Tax, NIC, SSP and SMP");
    job.PrintTextAt(3, 20, "Income Tax");
    job.PrintTextAt(3, 70, "National Insurance Contributions");
    job.PrintTextAt(3, 160, "Statutory Sickness Pay");
    job.PrintTextAt(3, 185, "Statutory Maternity Pay");
    job.PrintTextAt(3, 210, "Student Loans");
    job.PrintTextAt(3, 235, "Child Care Vouchers");
    UseFont(job, 10, true, false, false);
    job.PrintTextAt(150, 3, "DATE - " + common::FormatDate(today));

    NICTable(job, t, 81, false);
    NICTable(job, t, 121, true);

    UseFont(job, 10, false, false, true);
    job.PrintTextAt(54, 30, "Earnings Bandwidths");
    job.PrintTextAt(120, 30, "Tax Rate");
    UseFont(job, 10, false, false, false);
    // The basic band is a width, not a limit, so the higher rate starts at the sum: 2230 and 32370
    // give 34600.
    const double top = t.StartingRateBand + t.BasicRateBand;
    job.PrintTextAt(54, 37, "\xA3" + Amount(0) + "  to  \xA3" + Amount(t.StartingRateBand));
    job.PrintTextAt(122, 37, Amount(t.StartingRate) + "%");
    job.PrintTextAt(54, 42, "\xA3" + Amount(t.StartingRateBand) + "  to  \xA3" + Amount(top));
    job.PrintTextAt(122, 42, Amount(t.BasicRate) + "%");
    job.PrintTextAt(54, 47, "above \xA3" + Amount(top));
    job.PrintTextAt(122, 47, Amount(t.HigherRate) + "%");
    job.PrintTextAt(54, 55, "Overriding Regulatory Limit");
    // Fixed text, not read from t; it matches the 0.5 that RatesFromForm stores, so the two must
    // change together.
    job.PrintTextAt(122, 55, Amount(50) + "%");

    // Each Y lies under its section heading printed above, 8 below it for the first line and 5
    // more for a second.
    const struct {
        double Y;
        const char* Label;
        std::string Value;
    } lines[] = {
        {168, "Average weekly pay threshold = ", "\xA3" + Amount(t.SSPLowerEarningsLimit)},
        {173, "Weekly rate of SSP = ", "\xA3" + Amount(t.SSPWeeklyRate)},
        {193, "Lower weekly rate of SMP   = ", "\xA3" + Amount(t.SMPStandardRate)},
        {198, "NIC compensation on SMP (%)   = ", Amount(t.SMPCompensationPercent) + " %"},
        {218, "Annual threshold   = ", "\xA3" + Amount(t.StudentLoanThreshold)},
        {223, "Repayment percentage = ", Amount(t.StudentLoanRate) + " %"},
        {243, "Monthly allowance =", "\xA3" + Amount(t.ChildCareVoucherCap)},
    };
    for (const auto& l : lines) {
        job.PrintTextAt(60, l.Y, l.Label);
        job.PrintTextAt(120, l.Y, l.Value);
    }
    job.Canvas().EndDocument();
}

} // namespace setup
