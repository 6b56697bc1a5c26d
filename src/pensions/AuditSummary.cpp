/*
 * Works out a tax year's staff costs month by month, sets them against the reimbursement expected
 * for them, and prints the result as a one-page table. PrintAuditSummaryDocument sets up the
 * printer, apportions the SSP recovery for the twelve months, then has AuditFigures build the
 * table and PrintAuditSummary draw it. AuditFigures hands the qualifying monthly records to
 * AddMonth, which adds one person's month to that month's row, and then sums the rows into the
 * year's total. The expected NIC comes from trial runs of the payroll calculation on copies of the
 * record, so the figures held by the source are not altered.
 */
#include "pensions/AuditSummary.h"

#include <cmath>

#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "payrun/NIablePay.h"
#include "payrun/NationalInsurance.h"
#include "payrun/SSPRecovery.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

using common::RoundToPence;

// Recalculates the employer's NIC as if the NI-able pay were the given amount. The record is
// changed in place: NIablePay and EmployerNIC hold the trial's values afterwards, so callers pass
// a copy and read the real EmployerNIC first.
double TrialEmployerNIC(store::MonthlyRecord& m, const store::TaxParameters& tax, double pay, bool vouchers) {
    // A throwaway totals record keeps the trial out of any running totals.
    store::TotalsRecord scratch;
    m.NIablePay = static_cast<float>(pay);
    // Vouchers come off the pay just set, so this has to stand between that assignment and the NIC
    // calculation.
    if (vouchers) payrun::DeductVouchersFromNIablePay(m, tax);
    payrun::CalculateNIC(m, scratch, tax, false);
    return m.EmployerNIC;
}

// Adds one employee's month to the row. The record is taken by value because the NIC trials
// overwrite parts of it. Amounts are rounded to pence before they are added, so the columns are
// built from whole pence.
void AddMonth(AuditMonth& a, store::MonthlyRecord m, const store::PracticeSettings& practice,
              const store::TaxParameters& tax) {
    const int category = m.PayCategory;
    // One per record, however many posts the person holds.
    ++a.Staff;
    double salaries = 0, overtime = 0, cash = 0, relief = 0;
    for (int k = 0; k < 5; ++k)
        if (store::InUse(m.PostInUse[k])) {
            salaries += common::RoundToPence(m.PostSalary[k]);
            overtime += common::RoundToPence(m.PostOvertimePay[k]);
            cash += common::RoundToPence(m.PostCashAdjustment[k]);
            relief += common::RoundToPence(m.PostReliefPayment[k]);
        }
    // Gross takes the whole overtime, approved or not, while the expected reimbursement below
    // takes only the approved part. The cost of unapproved overtime therefore stays in the net
    // expenditure.
    a.Gross += common::RoundToPence(salaries) + common::RoundToPence(overtime) + common::RoundToPence(cash) +
               common::RoundToPence(relief);
    // The cast makes the sum run in double rather than float.
    const double S = static_cast<double>(m.SMPPaid) + m.SAPPaid + m.SPPPaid;
    // SMP, SAP and SPP recovered together under the one recovery rule.
    const auto recovery =
        payrun::StatutoryPayRecovery(S, practice.SmallEmployersRelief, tax.SMPCompensationPercent);
    // A is the recovered share of the statutory pay, C the compensation on top of it and Q the SSP
    // recovered. Together they reduce the employer's NIC here and the reimbursable salary below.
    const double A = recovery.rate * S, C = recovery.compensation, Q = m.SSPRecovered;
    // Read before the trials below, which overwrite EmployerNIC in the record.
    const double employerNIC = m.EmployerNIC;
    a.NIC += common::RoundToPence(employerNIC) - common::RoundToPence(A) - common::RoundToPence(Q) -
             common::RoundToPence(C);
    const bool nhs = m.PensionScheme == 1;
    const double employerPension = m.EmployerPension;
    if (nhs) a.Pension += common::RoundToPence(employerPension);

    // These two categories are reimbursed on the first post alone, so nothing needs sharing out.
    // The remaining category, 2, splits its recoveries, NIC and pension over up to five posts.
    if (category == 1 || category == 3) {
        const double G =
            common::RoundToPence(m.PostSalary[0]) + common::RoundToPence(m.PostApprovedOvertimePay[0]) +
            common::RoundToPence(m.PostCashAdjustment[0]) + common::RoundToPence(m.PostReliefPayment[0]);
        // NIC is worked out afresh on G, which leaves out unapproved overtime, so the NIC due on
        // that overtime is not expected back.
        const double D = common::RoundToPence(TrialEmployerNIC(m, tax, common::RoundToPence(G), true));
        // Money already recovered is not reimbursed again. With G = 1100 and recoveries of 100, B
        // is 1000; at a salary budget of 70% that gives 700, to which the NIC budget's percentage
        // of D is added.
        const double B = G - (common::RoundToPence(Q) + common::RoundToPence(A) + common::RoundToPence(C));
        double salaryAndNIC = common::RoundToPence(0.01 * m.PostSalaryBudgetPercent[0] * B) +
                              common::RoundToPence(0.01 * m.PostNICBudgetPercent[0] * D);
        // Both terms are already in pence, so this only clears the binary remainder of their
        // addition.
        if (category == 3) salaryAndNIC = common::RoundToPence(salaryAndNIC);
        a.Expected += salaryAndNIC;
        if (nhs) a.Expected += common::RoundToPence(0.01 * m.PostPensionBudgetPercent[0] * employerPension);
        a.Approved += common::RoundToPence(m.PostApprovedOvertimePay[0]);
        a.Unapproved += common::RoundToPence(m.PostUnapprovedOvertimePay[0]);
        a.Relief += common::RoundToPence(m.PostReliefPayment[0]);
        a.Cash += common::RoundToPence(m.PostCashAdjustment[0]);
    } else {
        // divisor is the base for each post's share and pay is the person's whole pay for the NIC
        // trial. Salaries enter divisor unrounded but pay rounded, so the two can differ slightly.
        double divisor = 0, pay = 0;
        for (int k = 0; k < 5; ++k)
            if (store::InUse(m.PostInUse[k])) divisor += m.PostSalary[k];
        divisor += overtime + cash + relief;
        for (int k = 0; k < 5; ++k)
            pay += common::RoundToPence(m.PostSalary[k]) + common::RoundToPence(m.PostOvertimePay[k]) +
                   common::RoundToPence(m.PostCashAdjustment[k]) +
                   common::RoundToPence(m.PostReliefPayment[k]);
        for (int d = 0; d < 5; ++d) {
            a.Approved += common::RoundToPence(m.PostApprovedOvertimePay[d]);
            a.Unapproved += common::RoundToPence(m.PostUnapprovedOvertimePay[d]);
            a.Relief += common::RoundToPence(m.PostReliefPayment[d]);
            a.Cash += common::RoundToPence(m.PostCashAdjustment[d]);
            if (!store::InUse(m.PostInUse[d])) continue;
            // The post's share of the person's pay: with salaries of 600 and 400 and nothing else,
            // the shares are 0.6 and 0.4. A divisor of no more than about a penny gives a share of
            // 0, which also avoids dividing by zero.
            const double g = common::OverAPenny(divisor)
                                 ? (static_cast<double>(m.PostSalary[d]) + m.PostOvertimePay[d] +
                                    m.PostCashAdjustment[d] + m.PostReliefPayment[d]) /
                                       divisor
                                 : 0;
            const double G =
                common::RoundToPence(m.PostSalary[d]) + common::RoundToPence(m.PostApprovedOvertimePay[d]) +
                common::RoundToPence(m.PostCashAdjustment[d]) + common::RoundToPence(m.PostReliefPayment[d]);
            // The post bears its share of the recoveries. With G = 600, a share of 0.6, Q = 50 and
            // no statutory pay, the base is 600 - 30 = 570, and a 70% budget gives 399.
            const double salaryPart =
                0.01 * m.PostSalaryBudgetPercent[d] *
                (G - common::RoundToPence(g * common::RoundToPence(Q)) -
                 common::RoundToPence(g * (common::RoundToPence(A) + common::RoundToPence(C))));
            // A fresh copy for each post, because the two trials below leave their own NIablePay
            // and EmployerNIC in it.
            store::MonthlyRecord copy = m;
            // NIC on the person's whole pay after vouchers; V is this post's share of it.
            const double E1 = TrialEmployerNIC(copy, tax, pay, true);
            const double V = common::RoundToPence(g * E1);
            // The second run starts from the pay after vouchers that the first one left.
            const double E2 =
                TrialEmployerNIC(copy, tax, copy.NIablePay - m.PostUnapprovedOvertimePay[d], false);
            // E1 - E2 is the NIC caused by this post's unapproved overtime and is charged to this
            // post in full, not by share. With E1 = 100, a share of 0.6 and E2 = 95, the
            // reimbursable NIC is 60 - 5 = 55 before the budget percentage.
            const double nicPart =
                0.01 * m.PostNICBudgetPercent[d] * common::RoundToPence(V - common::RoundToPence(E1 - E2));
            // Zero outside the scheme with code 1, matching the test that guards the Pension
            // column.
            const double pensionPart =
                nhs ? 0.01 * m.PostPensionBudgetPercent[d] * common::RoundToPence(g * employerPension) : 0;
            a.Expected += common::RoundToPence(salaryPart) + common::RoundToPence(nicPart) +
                          common::RoundToPence(pensionPart);
        }
    }
    // SSP and statutory pay are recorded as paid, before any recovery. They are shown for
    // information and do not enter Expenditure.
    a.SSP += common::RoundToPence(m.SSPPaid);
    a.Statutory += common::RoundToPence(S);
}

} // namespace

// Columns 1 + 2 + 3 of the table, rounded separately so that the result agrees with the printed
// figures.
double AuditMonth::Expenditure() const {
    return common::RoundToPence(Gross) + common::RoundToPence(NIC) + common::RoundToPence(Pension);
}
// What the practice bears itself: with gross 1000, NIC 80, pension 140 and 900 expected, it is
// 1220 - 900 = 320. It goes negative when more is expected than was spent.
double AuditMonth::Net() const {
    return Expenditure() - common::RoundToPence(Expected);
}

// Builds the twelve month rows and the year's total. Months are indexed 1 to 12, so entry 0 stays
// untouched.
AuditYear AuditFigures(const PensionSource& source, const store::TaxParameters& tax) {
    AuditYear y;
    for (int mo = 1; mo <= 12; ++mo) {
        auto& a = y.Months[mo];
        for (int n = 1; n <= store::MaxEmployees; ++n) {
            const auto m = source.Monthly(n, mo);
            // Unused records and pay categories outside 1 to 3 are left out. AddMonth relies on
            // this, as its final branch treats whatever is not 1 or 3 as category 2.
            if (!store::InUse(m.InUse) || m.PayCategory < 1 || m.PayCategory > 3) continue;
            AddMonth(a, m, source.Practice, tax);
        }
        auto& t = y.Total;
        // This adds up staff-months: someone paid in all twelve months counts 12, so it is not a
        // headcount.
        t.Staff += a.Staff;
        // Rounding the month first clears binary remainders, so the totals row equals the sum of
        // the months as printed.
        t.Gross += common::RoundToPence(a.Gross);
        t.NIC += common::RoundToPence(a.NIC);
        t.Pension += common::RoundToPence(a.Pension);
        t.Expected += common::RoundToPence(a.Expected);
        t.SSP += common::RoundToPence(a.SSP);
        t.Statutory += common::RoundToPence(a.Statutory);
        t.Approved += common::RoundToPence(a.Approved);
        t.Unapproved += common::RoundToPence(a.Unapproved);
        t.Relief += common::RoundToPence(a.Relief);
        t.Cash += common::RoundToPence(a.Cash);
    }
    return y;
}

// Draws the page from finished figures, with positions in millimetres. The grid, headings and rows
// share the same column edges, so moving a column means changing its x value in each of them.
void PrintAuditSummary(common::PrintJob& job, const AuditYear& year, const PrintStamp& stamp,
                       const std::string& makerFax) {
    ResetPageStyle(job);
    const platform::PrintColour shade =
        job.PrintInColour == 1 ? platform::PrintColour{223, 190, 125} : LightGrey;
    // Shading goes down before the lines and text so that it does not cover them.
    job.ShadeBox(2, 65, 116.5, 90, shade);
    job.ShadeBox(119.5, 65, 193.5, 90, shade);
    job.ShadeBox(2, 90, 17, 192, shade);
    job.ShadeBox(23, 192, 116.5, 204, shade);
    job.ShadeBox(119.5, 192, 193.5, 204, shade);
    ResetPageStyle(job);
    for (double y : {65.0, 90.0, 192.0})
        job.DrawHorizontalLine(2, 116.5, y);
    for (double y : {65.0, 70.0, 90.0, 192.0})
        job.DrawHorizontalLine(119.5, 193.5, y);
    job.DrawHorizontalLine(23, 116.5, 204);
    job.DrawHorizontalLine(119.5, 193.5, 204);
    job.DrawHorizontalLine(143.5, 168.5, 75);
    // The two leftmost verticals stop at 192 because the totals row has no box under the month
    // column.
    job.DrawVerticalLine(2, 65, 192);
    job.DrawVerticalLine(17, 65, 192);
    for (double x : {23.0, 38.0, 55.0, 70.0, 85.5, 100.5, 116.5, 119.5})
        job.DrawVerticalLine(x, 65, 204);
    for (double x : {131.5, 143.5, 168.5, 181.0})
        job.DrawVerticalLine(x, 70, 204);
    // Starts lower than its neighbours because the "Overtime" heading spans both columns above it.
    job.DrawVerticalLine(156, 75, 204);
    job.DrawVerticalLine(193.5, 65, 204);

    UseFont(job, 12, true, false, true);
    job.PrintTextAt(2, 3.53, "Summary of expenditure on staff salaries");
    UseFont(job, 12, true);
    job.PrintTextAt(89, 3.53, std::string("Year ") + store::TaxYearStartYear + " - " + store::TaxYearEndYear);
    UseFont(job, 10);
    job.PrintTextAt(2, 21.16, PrintedOn(stamp));
    job.PrintTextAt(2, 36, "These tables show the pattern of expenditure on staff salaries over 12 months.");
    job.PrintTextAt(2, 42, "The calculations include all staff");
    UseFont(job, 10, false, false, true);
    job.PrintTextAt(54, 42, "apart from registrars & assistants.");
    UseFont(job, 10);
    job.PrintTextAt(108.5, 42, "Relief staff are included when they receive payments.");
    job.PrintTextAt(2, 49,
                    "Non-reimbursed overtime is included but it does not contribute to the \"expected "
                    "reimbursement\" figure.");

    UseFont(job, 8);
    // x1 and x2 are the column's edges and first is the height of its top heading line. Shorter
    // headings start lower, which keeps them roughly centred in the band.
    struct Column {
        double x1, x2, first;
        std::vector<const char*> lines;
    };
    const Column headings[] = {
        {17, 23, 67, {"Num-", "ber", "of", "staff", "paid"}},
        {23, 38, 67, {"Gross", "salaries", "incl O/T", "relief &", "cash adj", "(1)"}},
        {38, 55, 67, {"Employer's", "NIC minus", "reclaimed", "SSP &", "SM(AP)P", "(2)"}},
        {55, 70, 70.5, {"Employer's", "Pension", "contribs.", "(3)"}},
        {70, 85.5, 70.5, {"Gross", "Expenditure", "1+2+3", "(4)"}},
        {85.5, 100.5, 67, {"Expected", "Reimburs-", "ement", "including", "pension", "(5)"}},
        {100.5, 116.5, 70.5, {"Net", "Expenditure", "4 - 5"}},
        {119.5, 131.5, 77.5, {"SSP"}},
        {131.5, 143.5, 74, {"SMP", "SAP", "SPP"}},
        {143.5, 156, 77.5, {"FPC", "Approv'd"}},
        {156, 168.5, 77.5, {"NOT", "Approv'd"}},
        {168.5, 181, 77.5, {"Relief", "Pay"}},
        {181, 193.5, 77.5, {"Cash", "Adjust."}}};
    job.PrintTextCentred(2, 75.7, 15, "Month");
    for (const auto& c : headings)
        for (std::size_t l = 0; l < c.lines.size(); ++l) {
            // The column numbers stand on their own line under the headings.
            const bool number = c.lines[l][0] == '(';
            // Lines are 3.5 mm apart. The six-line "Gross salaries" heading runs from 67 to 81,
            // and its "(1)" goes to 85.5 instead of 84.5, level with the other column numbers.
            job.PrintTextCentred(c.x1, number ? 85.5 : c.first + 3.5 * l, c.x2 - c.x1, c.lines[l]);
        }
    job.PrintTextCentred(143.5, 71.5, 25, "Overtime");
    job.PrintTextCentred(119.5, 66.5, 74, "Included in gross pay");

    auto row = [&](double y, const AuditMonth& a) {
        // values and right run in parallel: entry c of one belongs to entry c of the other. The
        // edges are those of the headings without the staff column, which is printed separately.
        const double values[] = {a.Gross, a.NIC,       a.Pension,  a.Expenditure(), a.Expected, a.Net(),
                                 a.SSP,   a.Statutory, a.Approved, a.Unapproved,    a.Relief,   a.Cash};
        const double right[] = {38, 55, 70, 85.5, 100.5, 116.5, 131.5, 143.5, 156, 168.5, 181, 193.5};
        for (int c = 0; c < 12; ++c)
            job.PrintDoubleAmountRightIfNonZero(right[c], y, values[c], 1);
        // A count of zero leaves the cell blank, which is how the totals row omits it.
        if (a.Staff > 0) job.PrintTextCentred(17, y, 6, std::to_string(a.Staff));
    };
    for (int m = 1; m <= 12; ++m) {
        // Month 1 stands at 96 and month 12 at 184, just above the line at 192 that opens the
        // totals row.
        const double y = 96 + 8.0 * (m - 1);
        job.PrintTextCentred(2, y, 15, MonthName(m));
        row(y, year.Months[m]);
    }
    job.PrintTextAt(13, 197, "Totals");
    // A copy, since the caller's year is const and the staff count has to be cleared for printing.
    AuditMonth total = year.Total;
    total.Staff = 0; // the totals row counts no staff
    row(197, total);

    UseFont(job, 8, true, false, true);
    job.PrintTextAt(26.5, 213, "Note");
    job.PrintTextAt(26.5, 238, "Note for 2007-2008 tax year");
    UseFont(job, 8);
    job.PrintTextAt(
        35.3, 213,
        "The \"Expected Reimbursement\" calculation is based on the method of the official DOH PS4.  It "
        "assumes reimbursement");
    job.PrintTextAt(35.3, 217,
                    "of relief payments,  cash adjustments but not non-approved overtime,  together with the "
                    "corresponding NIC and employer ");
    job.PrintTextAt(35.3, 221, "pension contributions.");
    job.PrintTextAt(35.3, 229,
                    "When a practice uses another method to calculate the reimbursement this column will be "
                    "inaccurate.");
    job.PrintTextAt(
        35.3, 243,
        "This audit summary was not changed in 2005/6 or 2006/7 as some users may wish to continue "
        "using it although ");
    job.PrintTextAt(
        35.3, 247,
        "it was designed when practices were receiving reimbursement rather than working to budgets.  "
        "It is likely that it");
    job.PrintTextAt(
        35.3, 251,
        "will be superseded by the budget summaries which are now available.  This audit summary will "
        "be removed in April");
    // Without a fax number the sentence simply ends with a full stop.
    job.PrintTextAt(35.3, 255,
                    "2008 unless any users contact Caldmoor GP Software requesting that it be retained" +
                        (makerFax.empty() ? std::string(".") : " (fax " + makerFax + ")."));
}

// Prints the summary as a complete document. Returns false, with nothing drawn, when the printer
// setup fails.
bool PrintAuditSummaryDocument(common::PrintJob& job, const store::DataSet& data,
                               const store::PracticeSettings& practice, const store::TaxParameters& tax,
                               bool inColour, const PrintStamp& stamp, const std::string& makerFax) {
    // Set before drawing, as PrintAuditSummary picks its shading colour from this flag.
    job.PrintInColour = inColour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    job.ShowPrintProgress("Printing Audit Summary", "an audit summary");
    // Must run for the twelve months before AuditFigures, which takes SSPRecovered from the
    // records as it finds it.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, tax.SSPRecoveryPercent);
    PrintAuditSummary(job, AuditFigures(SourceOf(data, practice), tax), stamp, makerFax);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
