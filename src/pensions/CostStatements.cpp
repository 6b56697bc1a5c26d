/*
 * Works out what an employee's post cost in each month and prints it as statements stacked down
 * portrait pages. MonthCostFigures turns one monthly record into fifteen figures, running the NIC
 * calculation several times on a private copy. PrintEmployeeCostStatements draws one statement,
 * taking its measurements from LayoutFor and its place on the page from a counter shared with the
 * caller. PrintCostStatementsDocument apportions the SSP recovery first, then walks the claim
 * entries and raises that counter before each statement.
 */
#include "pensions/CostStatements.h"

#include <cstdio>

#include "common/NumberText.h"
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

// Works by overwriting: the pay goes into the record, the NIC routine runs and its employer's
// figure is read back. Callers must therefore pass a copy, and take any earlier EmployerNIC they
// need before calling again. The scratch totals are thrown away.
double NICOn(store::MonthlyRecord& m, const store::TaxParameters& tax, double pay) {
    store::TotalsRecord scratch;
    m.NIablePay = static_cast<float>(pay);
    payrun::CalculateNIC(m, scratch, tax, false);
    return m.EmployerNIC;
}

// Each element is rounded before adding, so the sum agrees with amounts shown in pence. The in-use
// flag governs the salary alone: an unused post with 12.50 of overtime still counts 12.50.
double PostGross(const store::MonthlyRecord& m, int i) {
    const double salary = store::InUse(m.PostInUse[i]) ? common::RoundToPence(m.PostSalary[i]) : 0;
    return salary + common::RoundToPence(m.PostOvertimePay[i]) +
           common::RoundToPence(m.PostCashAdjustment[i]) + common::RoundToPence(m.PostReliefPayment[i]);
}

} // namespace

// The post number is 1-based and matters for pay category 2, where the record holds several posts;
// the other accepted categories use slot 0 whatever number is passed. The costs are cleared first,
// so a false return leaves zeros, while the parts keep what they held before.
bool MonthCostFigures(const store::MonthlyRecord& month, int post, const store::PracticeSettings& practice,
                      const store::TaxParameters& tax, int budgetHead, MonthCosts& c, MonthCostParts* parts) {
    c = {};
    if (!store::InUse(month.InUse)) return false;
    const bool several = month.PayCategory == 2;
    const int cat = month.PayCategory;
    if (!several && cat != 1 && cat != 3 && cat != 5 && cat != 6) return false;
    const int i = several ? post - 1 : 0;
    if (budgetHead != AllBudgets && month.PostBudgetHead[i] != budgetHead) return false;
    store::MonthlyRecord m = month; // trial NIC runs never reach the stored record
    double whole = 0;
    for (int k = 0; k < 5; ++k)
        whole += PostGross(m, k);
    const double gross = several ? PostGross(m, i)
                                 : common::RoundToPence(m.PostSalary[0]) +
                                       common::RoundToPence(m.PostOvertimePay[0]) +
                                       common::RoundToPence(m.PostCashAdjustment[0]) +
                                       common::RoundToPence(m.PostReliefPayment[0]);
    // The post's part of the whole pay: 300 out of 1200 gives 0.25, and the amounts known for the
    // employee as a whole are multiplied by it below. When the whole pay is no more than a penny
    // the share is 0, which avoids the division.
    const double share = several ? (common::OverAPenny(whole) ? gross / whole : 0) : 1;
    const double T = static_cast<double>(m.SMPPaid) + m.SAPPaid + m.SPPPaid;
    // SMP, SPP and SAP recovered together under the one recovery rule.
    const auto recovery =
        payrun::StatutoryPayRecovery(T, practice.SmallEmployersRelief, tax.SMPCompensationPercent);
    const double S = recovery.rate * T, C = recovery.compensation;
    // With several posts NIC is worked out on the pay of all of them together and shared out
    // afterwards, because separate runs per post would apply the thresholds to each part.
    m.NIablePay = static_cast<float>(several ? whole : common::RoundToPence(gross));
    // Lowers NIablePay in the copy, so B has to be read after it; the trial runs below then start
    // from the same reduced pay.
    payrun::DeductVouchersFromNIablePay(m, tax);
    const double B = m.NIablePay;
    // Kept in a variable because the trial runs overwrite the record's own figure.
    const double E = NICOn(m, tax, B);
    const double elements[] = {m.PostCashAdjustment[i], m.PostApprovedOvertimePay[i],
                               m.PostUnapprovedOvertimePay[i], m.PostReliefPayment[i]};
    c[0] = m.PostHoursPerWeek[i];
    c[1] = gross;
    for (int k = 0; k < 4; ++k)
        c[2 + k] = elements[k];
    c[6] = several ? common::RoundToPence(share * m.SSPRecovered) : m.SSPRecovered;
    c[7] = several ? common::RoundToPence(share * S) : S;
    c[8] = several ? common::RoundToPence(share * C) : C;
    c[9] = several ? common::RoundToPence(share * E) : common::RoundToPence(E);
    // The NIC caused by an element is the NIC on the whole pay less the NIC without that element:
    // if 1000 bears 50 and 900 bears 36, an overtime of 100 caused 14. No share is applied, since
    // the element already belongs to this post. Each element is taken out alone and salary has no
    // column, so the four need not add up to the total in c[9].
    for (int k = 0; k < 4; ++k)
        c[10 + k] = (several ? E : common::RoundToPence(E)) - NICOn(m, tax, B - elements[k]);
    c[14] = m.PensionScheme == 1 ? share * m.EmployerPension : 0;
    if (parts) *parts = {several, share, S, C, E};
    return true;
}

namespace {

// Measurements in millimetres for the first place on the page: H is the foot of the month rows, G
// the foot of the totals row, and Pitch the distance down to the next statement.
struct StatementLayout {
    int PerPage;
    double Pitch, H, G, RowY, RowStep;
};
// The row step has to fit the months between RowY and H: three rows of 8.5 from 62 end at 79,
// above 87; twelve of 4.25 from 60 end at 106.75, above 112. Type 1 has a single row and no
// totals, so H equals G and the step is 0.
StatementLayout LayoutFor(int type) {
    switch (type) {
    case 0:
        return {3, 81.5, 87, 99, 62, 8.5};
    case 1:
        return {5, 49, 70, 70, 62, 0};
    case 2:
        return {3, 81.5, 87, 99, 60, 4.25};
    default:
        return {2, 115, 112, 124, 60, 4.25};
    }
}

std::string Percent(double value) {
    return common::FixedText(value, 2) + "%";
}

} // namespace

void PrintEmployeeCostStatements(common::PrintJob& job, const PensionSource& source,
                                 const ClaimSettings& claim, int& counter, const ClaimEntry& entry,
                                 const StampClock& clock) {
    const int type = claim.Period.ReportPeriodType;
    const bool single = type == 1;
    const auto lay = LayoutFor(type);
    // The caller has already counted this statement. With three to a page, a counter of 4 starts a
    // page and goes back to 1, and the caller carries on from there.
    if (counter == lay.PerPage + 1) {
        job.Canvas().NewPage();
        counter = 1;
    }
    // The third of three statements starts 2 x 81.5 = 163 mm lower. h and g already include this
    // offset; the other heights must add it themselves.
    const double o = (counter - 1) * lay.Pitch;
    const double h = lay.H + o, g = lay.G + o;
    ResetPageStyle(job);
    if (counter == 1) {
        const PrintStamp stamp = clock.Now();
        PrintPeriodStatementHeading(job, claim.Period, stamp);
        UseFont(job, 10, true);
        job.PrintTextAt(3, 16, PrintedOn(stamp));
        job.PrintTextAt(
            60, 16,
            claim.BudgetHead == AllBudgets
                ? std::string("Employees paid by all budgets.")
                : "Employees paid by " +
                      store::Trim(source.Practice.BudgetNames[static_cast<std::size_t>(claim.BudgetHead)]) +
                      ".");
    }
    const auto e = source.Employee(entry.Employee);
    const auto& post = e.Posts[entry.Post - 1];
    const bool colour = job.PrintInColour == 1;
    const platform::PrintColour medium = colour ? platform::PrintColour{223, 190, 125} : LightGrey;
    const platform::PrintColour light =
        colour ? platform::PrintColour{255, 254, 252} : platform::PrintColour{255, 255, 255};
    job.ShadeBox(3, 42 + o, 192, 58 + o, medium);
    job.ShadeBox(3, 58 + o, 192, h, light);
    if (!single) job.ShadeBox(18, h, 192, g, light);
    job.ShadeBox(3, 26 + o, 192, 42 + o, light);
    ResetPageStyle(job);
    for (double y : {26.0, 42.0, 58.0})
        job.DrawHorizontalLine(3, 192, y + o);
    if (!single) job.DrawHorizontalLine(3, 192, h);
    // The totals row begins at 18, leaving the month column to end at h; the single-month form has
    // no such row and is closed across its full width.
    job.DrawHorizontalLine(single ? 3 : 18, 192, g);
    job.DrawHorizontalLine(41, 87, 46 + o);
    job.DrawHorizontalLine(121.5, 179, 46 + o);
    job.DrawVerticalLine(3, 26 + o, 42 + o);
    job.DrawVerticalLine(192, 26 + o, 42 + o);
    job.DrawVerticalLine(3, 42 + o, single ? g : h);
    for (double x : {18.0, 29.0, 41.0, 87.0, 98.5, 110.0, 121.5, 179.0, 192.0})
        job.DrawVerticalLine(x, 42 + o, g);
    // These rules start 4 mm lower than the others, so the two group captions can run across the
    // columns they cover.
    for (double x : {52.5, 64.0, 75.5, 133.0, 144.5, 156.0, 167.5})
        job.DrawVerticalLine(x, 46 + o, g);

    UseFont(job, 10, true);
    job.PrintTextAt(5, 26.5 + o, entry.Name);
    UseFont(job, 8, false, false, true);
    job.PrintTextAt(15, 32.5 + o, "FHSA Number");
    job.PrintTextAt(65, 32.5 + o, "Post title");
    job.PrintTextAt(137, 32.5 + o, "Post reference number");
    UseFont(job, 8);
    job.PrintTextAt(37, 32.5 + o, e.HANumber.Trimmed());
    job.PrintTextAt(80, 32.5 + o, post.Title.Trimmed());
    job.PrintTextAt(167, 32.5 + o, post.Reference.Trimmed());
    job.PrintTextAt(5, 38 + o, "Percentage reimbursements:-");
    job.PrintTextAt(46, 38 + o, "Salary");
    job.PrintTextAt(56, 38 + o, Percent(post.BudgetSalaryPercent));
    job.PrintTextAt(74, 38 + o, "Employer's NIC");
    job.PrintTextAt(94, 38 + o, Percent(post.BudgetEmployerNICPercent));
    job.PrintTextAt(114, 38 + o, "Employer's superannuation contributions");
    job.PrintTextAt(168, 38 + o, Percent(post.BudgetEmployerPensionPercent));

    job.PrintTextAt(51, 42.5 + o, "Included in gross pay");
    job.PrintTextAt(133, 42.5 + o, "Employer's NIC contributions");
    // Seventeen edges bound sixteen columns. The first column holds the month, so figure k ends at
    // the right edge x[k + 2]: the hours, k = 0, end at 41 less the margin.
    const std::array<double, 17> x{3,   18,    29,  41,    52.5, 64,    75.5, 87, 98.5,
                                   110, 121.5, 133, 144.5, 156,  167.5, 179,  192};
    const std::array<std::vector<const char*>, 16> heads{std::vector<const char*>{"Payment"},
                                                         {"Hours", "worked", "per", "week"},
                                                         {"Total", "gross", "incl SSP", "SM(AP)P"},
                                                         {"Cash", "adjust-", "ment"},
                                                         {"O/T", "apprvd"},
                                                         {"O/T", "not", "apprvd"},
                                                         {"Relief", "pay"},
                                                         {"SSP", "claimed", "frm DSS"},
                                                         {"SM(AP)P", "claimed", "frm DSS"},
                                                         {"NIC", "compen", "on SMP"},
                                                         {"Total"},
                                                         {"Cash", "adjust-", "ment"},
                                                         {"O/T", "apprvd"},
                                                         {"O/T", "not", "apprvd"},
                                                         {"Relief"},
                                                         {"Employer", "contrib", "to", "superan"}};
    for (std::size_t c = 0; c < heads.size(); ++c) {
        const auto& lines = heads[c];
        // Headings of four lines start at 44; shorter ones at 47, and the single words of the NIC group
        // at 50.
        double y = lines.size() == 4 ? 44 : 47;
        if (lines.size() == 1 && c >= 10) y = 50;
        for (const char* line : lines) {
            job.PrintTextCentred(x[c], y + o, x[c + 1] - x[c], line);
            y += 3;
        }
    }
    MonthCosts totals{};
    int row = 0;
    for (int mo = 1; mo <= 12; ++mo) {
        if (!claim.Period.Covers(mo)) continue;
        // The row moves on for each month the period covers, even if that month then has no
        // figures, so its name stands against an empty line.
        const double y = lay.RowY + lay.RowStep * row++ + o;
        job.PrintTextCentred(3, y, 15, MonthName(mo));
        MonthCosts c;
        if (!MonthCostFigures(source.Monthly(entry.Employee, mo), entry.Post, source.Practice, claim.Tax,
                              claim.BudgetHead, c))
            continue;
        for (int k = 0; k < 15; ++k) {
            job.PrintDoubleAmountRightIfNonZero(x[k + 2], y, c[k], 0.5);
            // Adds the pence as rounded, so that each column adds up to its printed total.
            totals[k] += common::RoundToPence(c[k]);
        }
    }
    if (single) return;
    job.PrintTextAt(6, g - 7, "Totals");
    for (int k = 0; k < 15; ++k)
        job.PrintDoubleAmountRightIfNonZero(x[k + 2], g - 7, totals[k], 0.5);
}

bool PrintCostStatementsDocument(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, const ClaimSettings& claim,
                                 int onlyEmployee, bool inColour, const StampClock& clock) {
    job.PrintInColour = inColour ? 1 : 0;
    job.ShowPrintProgress("Printing summaries", "summaries");
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    // Has to precede the source built below, from which the SSP recovered is taken.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, claim.Tax.SSPRecoveryPercent);
    const auto source = SourceOf(data, practice);
    int counter = 0;
    for (const auto& entry : ClaimEntries(source, claim, onlyEmployee)) {
        job.ProcessPendingEvents();
        // Looked at before each statement, so a cancel can stop the run partway; it returns false
        // without reaching EndDocument.
        if (job.PrintCancelled == -1) return false;
        ++counter;
        PrintEmployeeCostStatements(job, source, claim, counter, entry, clock);
    }
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
