/*
 * Works out and prints a practice's claim for reimbursement of staff pay: an annex for each
 * employee's post, a summary of the annexes and the claim form itself. ClaimEntries picks the
 * posts charged to the chosen budget and notes which percentages changed. WorkOutAnnex then turns
 * the monthly records into rows, sums and claimed amounts, and PrintPS4AAnnex hands these on as
 * ClaimFigures, with or without a printed page. The summary lists those figures beside the
 * entries, matched by index, and TotalOf reduces them to the three amounts on the form.
 * PrintPS4ADocument fixes the order of these steps, and it also starts the pages between annexes,
 * because the annex page itself never does.
 */
#include "pensions/ReimbursementClaim.h"

#include <cmath>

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

using common::RoundToPence;
using common::RoundToPenceSingle;

// The static type of the argument picks the overload, so a float field rounds by the
// single-precision rule unless it is first copied or cast to double. Adding or removing such a
// cast can therefore move a printed penny.
double ClaimPence(double v) {
    return RoundToPence(v);
}
double ClaimPence(float v) {
    return RoundToPenceSingle(v);
}

// Category 4 is left out, as is anything outside 1 to 6, so a month held under such a category
// adds nothing to a claim.
bool Claimable(int category) {
    return category == 1 || category == 2 || category == 3 || category == 5 || category == 6;
}

// The post is numbered from 1 while the array starts at 0. AllBudgets is tested first and matches
// whatever budget head the month holds.
bool OnBudget(const store::MonthlyRecord& m, int post, int budget) {
    return budget == AllBudgets || m.PostBudgetHead[post - 1] == budget;
}

// The month's record charges the post to the budget: single-post categories hold post 1 only.
bool MonthCounts(const store::MonthlyRecord& m, int post, int budget) {
    // A month not in use never counts, whatever its posts say. Category 2 looks at the in-use flag
    // and budget of the post asked for, while the other claimable categories answer for post 1
    // alone.
    if (!store::InUse(m.InUse)) return false;
    if (m.PayCategory == 2) return store::InUse(m.PostInUse[post - 1]) && OnBudget(m, post, budget);
    return Claimable(m.PayCategory) && post == 1 && OnBudget(m, 1, budget);
}

// Budgets 0 to 10 have names. Any other number gives an empty string instead of reading outside
// the array, so callers deal with AllBudgets before they come here.
std::string BudgetName(const store::PracticeSettings& practice, int budget) {
    if (budget < 0 || budget > 10) return "";
    return store::Trim(practice.BudgetNames[budget]);
}

// One month's row of the annex.
struct MonthRow {
    // A row whose Added stays false still takes its place in the table, with its month name and no
    // figures. G, N and EP are gross pay, employer's NIC and pension; SR and SM are the recovered
    // SSP and the recovered SMP, SAP and SPP. RS, RN and RE are the month's reimbursement of
    // salary, NIC and pension.
    int Month = 0;
    bool Added = false;
    double Hours = 0, G = 0, N = 0, EP = 0, SR = 0, SM = 0, AO = 0, UO = 0, RP = 0;
    double SalaryPct = 0, NICPct = 0, PensionPct = 0;
    bool ShowPensionPct = false;
    double RS = 0, RN = 0, RE = 0, CA = 0;
    double UNIC = 0, NCAdd = 0; // NIC on unapproved overtime; NI compensation (or the post's share)
};

// Sums over the counted months of the period. Statutory and Compensation may gather unrounded
// shares of a category 2 month, so they are rounded where they are used.
struct AnnexSums {
    double Gross = 0, NIC = 0, Pension = 0, SSP = 0, Statutory = 0, Compensation = 0, Approved = 0,
           Unapproved = 0, UnapprovedNIC = 0, Relief = 0, RS = 0, RN = 0, RE = 0;
};

// Overwrites NIablePay in the record passed in and reads the result back from its EmployerNIC, so
// a caller that still needs the old NIablePay must save it first. The totals record is there only
// because the calculation asks for one, and it is thrown away.
double EmployerNICOn(store::MonthlyRecord& m, const store::TaxParameters& tax, double pay) {
    store::TotalsRecord scratch;
    m.NIablePay = static_cast<float>(pay);
    payrun::CalculateNIC(m, scratch, tax, false);
    return m.EmployerNIC;
}

// Takes the record by value because the NI steps below write into it; the caller's copy keeps its
// stored figures. The post runs from 1 to 5. Category 2 shares the month's NIC, pension and
// recoveries among the posts, and other categories give them whole to this one.
MonthRow WorkOutMonth(store::MonthlyRecord m, int post, const store::PracticeSettings& practice,
                      const store::TaxParameters& tax) {
    MonthRow row;
    const int i = post - 1;
    const double S = m.PostSalary[i], OT = m.PostOvertimePay[i], CA = m.PostCashAdjustment[i],
                 RP = m.PostReliefPayment[i], AO = m.PostApprovedOvertimePay[i],
                 UO = m.PostUnapprovedOvertimePay[i];
    // Each part is rounded before adding, so the gross equals the sum of the pence figures and not
    // a rounding of their raw total.
    const double G = ClaimPence(S) + ClaimPence(OT) + ClaimPence(CA) + ClaimPence(RP);
    // The cast makes the whole sum double, so it is added in double precision and rounded by the
    // double overload of ClaimPence.
    const double paid = static_cast<double>(m.SMPPaid) + m.SAPPaid + m.SPPPaid;
    // One recovery rule for SMP, SAP and SPP together.
    const auto recovery = payrun::StatutoryPayRecovery(ClaimPence(paid), practice.SmallEmployersRelief,
                                                       tax.SMPCompensationPercent);
    // Recovery is taken on the rounded amount and then rounded again: 500.00 paid at a rate of
    // 0.92 gives 460.00. The compensation is a separate amount, deducted in its own right further
    // down.
    const double SM = ClaimPence(recovery.rate * ClaimPence(paid));
    const double NC = recovery.compensation;
    row.Added = true;
    row.Hours = m.PostHoursPerWeek[i];
    row.G = G;
    row.AO = ClaimPence(AO);
    row.UO = ClaimPence(UO);
    row.RP = ClaimPence(RP);
    // Kept unrounded, since it serves only the cash adjustment note on the page, which rounds it
    // there.
    row.CA = CA;
    row.SalaryPct = m.PostSalaryBudgetPercent[i];
    row.NICPct = m.PostNICBudgetPercent[i];
    row.PensionPct = m.PostPensionBudgetPercent[i];
    // Lets the page leave the pension percentage blank in a month when the employee was not in
    // scheme 1, even if the record holds a percentage.
    row.ShowPensionPct = m.PensionScheme == 1;
    // With a single post nothing needs sharing, so this branch works on the whole month and
    // returns early.
    if (m.PayCategory != 2) {
        row.EP = m.PensionScheme == 1 ? m.EmployerPension : 0;
        // Vouchers come off the NI-able pay before any NIC is worked out, and the reduced figure
        // is saved in P because the next call overwrites NIablePay.
        m.NIablePay = static_cast<float>(G);
        payrun::DeductVouchersFromNIablePay(m, tax);
        const double P = m.NIablePay;
        const double N = EmployerNICOn(m, tax, P);
        // The NIC on unapproved overtime is the difference the overtime makes: NIC on all the pay
        // less NIC on the pay without it. If those are 100.00 and 87.20, U is 12.80. N has to be
        // worked out first, as both calls reuse the same record.
        const double U = N - EmployerNICOn(m, tax, P - UO);
        row.N = ClaimPence(N);
        row.SR = ClaimPence(static_cast<double>(m.SSPRecovered));
        row.SM = SM;
        // The salary open to reimbursement is gross less unapproved overtime, less everything
        // already recovered. A gross of 1000.00 with 50.00 unapproved, no SSP, 200.00 recovered
        // and 9.00 compensation leaves 741.00, and at 70 percent RS is 518.70.
        const double NS = G - ClaimPence(UO) - row.SR - SM - ClaimPence(NC);
        row.RS = ClaimPence(row.SalaryPct / 100 * NS);
        // NIC caused by unapproved overtime is taken off before the percentage is applied, just as
        // the overtime itself was taken off the salary.
        row.RN = ClaimPence(row.NICPct / 100 * (ClaimPence(N) - ClaimPence(U)));
        row.RE = ClaimPence(row.PensionPct / 100 * row.EP);
        row.UNIC = ClaimPence(U);
        row.NCAdd = ClaimPence(NC);
        return row;
    }
    // A is the pay of every post in use, including posts charged to other budgets, so that the
    // shares below are fractions of the employee's whole pay.
    double A = 0;
    for (int k = 0; k < 5; ++k)
        if (store::InUse(m.PostInUse[k]))
            A += ClaimPence(m.PostSalary[k]) + ClaimPence(m.PostOvertimePay[k]) +
                 ClaimPence(m.PostCashAdjustment[k]) + ClaimPence(m.PostReliefPayment[k]);
    // Pay is shared by only when it comes to more than a penny, however the sum's last bits fall.
    const bool anyPay = common::OverAPenny(A);
    // E is this post's fraction of the month's pay: a post paid 600.00 beside another paid 400.00
    // has 0.6. With no pay it is 0, which avoids dividing by zero and makes the shared figures
    // nil.
    const double E = anyPay ? ClaimPence(S + ClaimPence(OT) + ClaimPence(CA) + ClaimPence(RP)) / A : 0;
    row.EP = m.PensionScheme == 1 && anyPay ? ClaimPence(m.EmployerPension * E) : 0;
    // NIC is worked out once on the pay of all posts together and then shared by E. Working it out
    // post by post would treat each one as a separate employment and give a different total.
    m.NIablePay = static_cast<float>(A);
    payrun::DeductVouchersFromNIablePay(m, tax);
    const double P = m.NIablePay;
    const double N = EmployerNICOn(m, tax, P);
    const double NE = ClaimPence(E * N);
    // The overtime belongs to this post alone, so the NIC it adds to the combined pay is charged
    // here in full and not multiplied by E.
    const double U = ClaimPence(N) - ClaimPence(EmployerNICOn(m, tax, P - ClaimPence(UO)));
    // Left unrounded in the row, unlike the single-post branch; WorkOutAnnex rounds it when adding
    // and the page rounds it when printing.
    const double sspShare = E * m.SSPRecovered;
    row.N = NE;
    row.SR = sspShare;
    row.SM = E * SM;
    // The same subtraction as for a single post, except that the recoveries and compensation count
    // only by the share E. The gross and the unapproved overtime are already this post's own and
    // come in whole.
    const double NS = G - ClaimPence(UO) - E * ClaimPence(static_cast<double>(m.SSPRecovered)) - E * SM -
                      E * ClaimPence(NC);
    row.RS = ClaimPence(row.SalaryPct / 100 * NS);
    row.RN = ClaimPence(row.NICPct / 100 * (ClaimPence(NE) - ClaimPence(U)));
    row.RE = ClaimPence(row.PensionPct / 100 * row.EP);
    row.UNIC = ClaimPence(U);
    row.NCAdd = E * ClaimPence(NC);
    return row;
}

// NT and NN are the period's net salary and net NIC, after recoveries and unapproved overtime. The
// three percentages are those now on the employee's post, while each row keeps the percentages of
// its own month.
struct Annex {
    std::vector<MonthRow> Rows;
    AnnexSums Sums;
    double NT = 0, NN = 0;
    double SalaryPct = 0, NICPct = 0, PensionPct = 0;
    double SalaryClaimed = 0, NICClaimed = 0, PensionClaimed = 0;
};

// Works purely from the records and prints nothing, so the claim comes out the same whether or not
// a page follows. It relies on the Varies flags that ClaimEntries set on the entry.
Annex WorkOutAnnex(const PensionSource& source, const ClaimSettings& claim, const ClaimEntry& entry) {
    Annex a;
    const auto e = source.Employee(entry.Employee);
    auto& s = a.Sums;
    for (int mo = 1; mo <= 12; ++mo) {
        if (!claim.Period.Covers(mo)) continue;
        const auto m = source.Monthly(entry.Employee, mo);
        MonthRow row;
        // MonthCounts has already turned down posts above 1 outside category 2, so passing 1 there
        // names the only slot in use. A month that fails the test keeps the empty row.
        if (MonthCounts(m, entry.Post, claim.BudgetHead))
            row = WorkOutMonth(m, m.PayCategory == 2 ? entry.Post : 1, source.Practice, claim.Tax);
        row.Month = mo;
        // Every month of the period is added, counted or not, because the page places rows by
        // their index. Dropping an empty month would move the later ones up.
        a.Rows.push_back(row);
        if (!row.Added) continue;
        s.Gross += row.G;
        s.NIC += row.N;
        s.Pension += row.EP;
        // Rounded month by month, so the total agrees with the printed column: a share of 33.333
        // is shown and added as 33.33.
        s.SSP += ClaimPence(row.SR);
        s.Statutory += row.SM;
        s.Compensation += row.NCAdd;
        s.Approved += row.AO;
        s.Unapproved += row.UO;
        s.UnapprovedNIC += row.UNIC;
        s.Relief += row.RP;
        s.RS += row.RS;
        s.RN += row.RN;
        s.RE += row.RE;
    }
    // Each sum is rounded before the subtraction, so the net total can be checked from the pence
    // figures printed above it on the annex.
    a.NT = ClaimPence(s.Gross) - (ClaimPence(s.SSP) + ClaimPence(s.Statutory)) - ClaimPence(s.Compensation) -
           ClaimPence(s.Unapproved);
    a.NN = ClaimPence(s.NIC) - ClaimPence(s.UnapprovedNIC);
    // The entry's post must lie between 1 and 5. These percentages come from the employee's record
    // and not from the months, so they fit the whole period only when the matching Varies flag is
    // clear.
    const auto& post = e.Posts[entry.Post - 1];
    a.SalaryPct = post.BudgetSalaryPercent;
    a.NICPct = post.BudgetEmployerNICPercent;
    a.PensionPct = post.BudgetEmployerPensionPercent;
    // A steady percentage is applied once to the period's net; a changed one cannot be, so the
    // months' own reimbursements are added instead. The two can differ by a penny: three months of
    // 100.01 at 70 percent give 70.01 each, or 210.03, while 300.03 at 70 percent gives 210.02.
    a.SalaryClaimed = entry.SalaryVaries ? s.RS : ClaimPence(a.SalaryPct / 100 * a.NT);
    a.NICClaimed = entry.NICVaries ? s.RN : ClaimPence(a.NICPct / 100 * a.NN);
    a.PensionClaimed = entry.PensionVaries ? s.RE : ClaimPence(a.PensionPct / 100 * s.Pension);
    return a;
}

// Row edges of the annex table by period kind.
struct AnnexGrid {
    // Heights down the page: T is the top of the headings, Split the rule inside them and First
    // the top of the first month row. MonthsEnd closes the month rows and TotalsEnd the totals
    // row. BlockEdges are the rules that divide the months into groups.
    double T, Split, First, MonthsEnd, TotalsEnd;
    std::vector<double> BlockEdges;
    double RowHeight; // 12 for a quarter or a month, else 6
};

// The heights must leave room for the months times the row height: 80 + 3 x 12 = 116 for a
// quarter, 80 + 6 x 6 = 116 for six months and 73 + 12 x 6 = 145 for a year or chosen months. A
// single month has no totals row, so its last two edges coincide. Every other kind must supply two
// block edges, which the page reads without checking.
AnnexGrid GridFor(int type) {
    switch (type) {
    case 1:
        return {60, 68, 80, 92, 92, {}, 12};
    case 0:
        return {60, 68, 80, 116, 128, {92, 104}, 12};
    case 2:
        return {60, 68, 80, 116, 128, {92, 104}, 6};
    default:
        return {53, 61, 73, 145, 157, {97, 121}, 6};
    }
}

struct Shades {
    platform::PrintColour Body, Heading, Caption;
};
// In colour the palette is fixed; otherwise the caption takes the background colour from the claim
// settings and the rest is white and grey.
Shades ShadesOf(const common::PrintJob& job, const ClaimSettings& claim) {
    if (job.PrintInColour == 1) return {{255, 254, 252}, {223, 190, 125}, {196, 161, 108}};
    return {{255, 255, 255}, {224, 224, 224}, claim.FormBackColour};
}

// Takes the two edges of a column, where the print job wants a left edge and a width.
void Centre(common::PrintJob& job, double x1, double x2, double y, const std::string& text) {
    job.PrintTextCentred(x1, y, x2 - x1, text);
}

// Draws on whatever page is current and leaves it open, so the caller decides on new pages. Within
// the table the boxes are shaded before the rules and wording, since whatever is painted later
// lies on top.
void PrintAnnexPage(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                    const ClaimEntry& entry, const Annex& a, const PrintStamp& stamp) {
    const auto e = source.Employee(entry.Employee);
    const int type = claim.Period.ReportPeriodType;
    const bool single = type == 1;
    const auto g = GridFor(type);
    // Bottom edges of the six calculation lines under the table, 12 apart, with the end of the
    // totals at index 0. For a quarter they run from 128 to 200; for a year the last is 229, which
    // just clears the declaration at 232.
    const std::array<double, 7> claimEnds = [&] {
        std::array<double, 7> r{};
        r[0] = g.TotalsEnd;
        for (int k = 1; k <= 6; ++k)
            r[k] = g.TotalsEnd + 12.0 * k;
        return r;
    }();
    const double last = claimEnds[6];
    ResetPageStyle(job);
    PrintPeriodStatementHeading(job, claim.Period, stamp);
    UseFont(job, 7);
    job.PrintTextAt(3, 16, "Submit a separate copy of this annex for each employee or agency staff");
    job.PrintTextAt(3, 20, "List all the salary paid and all employer's contributions");
    UseFont(job, 7, false, false, true);
    job.PrintTextAt(3, 34, "Name of Employee");
    job.PrintTextAt(73, 34, "Post title");
    job.PrintTextAt(142, 34, "Post reference number");
    job.PrintTextAt(3, 44, "Employee FHSA / HB number");
    UseFont(job, 7, true);
    const auto& post = e.Posts[entry.Post - 1];
    job.PrintTextAt(30, 34, store::EmployeeFullName(e));
    job.PrintTextAt(90, 34, post.Title.Trimmed());
    job.PrintTextAt(173, 34, post.Reference.Trimmed());
    job.PrintTextAt(43, 44, e.HANumber.Trimmed());
    if (e.EmployeeType == 2) {
        // With every budget claimed the note names no single budget.
        const std::string from = claim.BudgetHead == AllBudgets
                                     ? "the budgets claimed"
                                     : BudgetName(source.Practice, claim.BudgetHead);
        // The year tables start higher up the page, at 53 instead of 60, so the note moves closer
        // to the table: 47 in place of 51, still under the line printed at 44.
        job.PrintTextAt(
            30, g.T - (type == 3 || type == 4 ? 6 : 9),
            "(Employee with more than one post.  Only the section of the salary which is drawn from " + from +
                " is shown here.)");
    }

    const auto sh = ShadesOf(job, claim);
    job.ShadeBox(2, g.T, 117, g.First, sh.Heading);
    job.ShadeBox(119, g.T, 196, g.First, sh.Heading);
    job.ShadeBox(2, g.First, 117, g.MonthsEnd, sh.Body);
    if (!single) job.ShadeBox(27, g.MonthsEnd, 117, g.TotalsEnd, sh.Body);
    job.ShadeBox(27, g.TotalsEnd, 62, last, sh.Body);
    job.ShadeBox(119, g.First, 196, g.MonthsEnd, sh.Body);
    if (!single) job.ShadeBox(149, g.MonthsEnd, 196, g.TotalsEnd, sh.Body);
    if (!single) {
        job.ShadeBox(2, g.T - 5, 117, g.T, sh.Caption);
        job.ShadeBox(119, g.T - 5, 196, g.T, sh.Caption);
        job.DrawHorizontalLine(2, 117, g.T - 5);
        job.DrawHorizontalLine(119, 196, g.T - 5);
        for (double x : {2.0, 117.0, 119.0, 196.0})
            job.DrawVerticalLine(x, g.T - 5, g.T);
    }
    ResetPageStyle(job);
    job.DrawHorizontalLine(2, 117, g.T);
    job.DrawHorizontalLine(119, 196, g.T);
    job.DrawHorizontalLine(40, 117, g.Split);
    job.DrawHorizontalLine(119, 182, g.Split);
    job.DrawHorizontalLine(129, 149, g.Split + 6);
    job.DrawHorizontalLine(160, 182, g.Split + 6);
    // Heights of the rules that cross both halves of the table. A single month needs only the top
    // and bottom of its one row; the other kinds add the second block edge and the end of the
    // months.
    std::vector<double> across{g.First};
    if (!g.BlockEdges.empty())
        across.push_back(g.BlockEdges[0]);
    else
        across.push_back(g.MonthsEnd);
    if (!single) {
        across.push_back(g.BlockEdges[1]);
        across.push_back(g.MonthsEnd);
        // Rows 6 high get a rule under each month. Rows 12 high belong to the quarter, whose two
        // block edges already separate its three months.
        if (g.RowHeight == 6)
            for (double y = g.First + 6; y < g.MonthsEnd; y += 6)
                across.push_back(y);
        job.DrawHorizontalLine(27, 117, g.TotalsEnd);
        job.DrawHorizontalLine(149, 196, g.TotalsEnd);
    }
    for (double y : across) {
        job.DrawHorizontalLine(2, 117, y);
        job.DrawHorizontalLine(119, 196, y);
    }
    for (int k = 1; k <= 6; ++k)
        job.DrawHorizontalLine(27, 62, claimEnds[k]);
    job.DrawVerticalLine(2, g.T, g.MonthsEnd);
    job.DrawVerticalLine(17, g.T, g.MonthsEnd);
    for (double x : {27.0, 40.0, 62.0})
        job.DrawVerticalLine(x, g.T, last);
    job.DrawVerticalLine(51, g.Split, last);
    for (double x : {73.0, 84.0, 95.0, 106.0})
        job.DrawVerticalLine(x, g.Split, g.TotalsEnd);
    job.DrawVerticalLine(117, g.T, g.TotalsEnd);
    job.DrawVerticalLine(119, g.T, g.MonthsEnd);
    job.DrawVerticalLine(129, g.Split, g.MonthsEnd);
    job.DrawVerticalLine(139, g.Split + 6, g.MonthsEnd);
    for (double x : {149.0, 182.0, 196.0})
        job.DrawVerticalLine(x, g.T, g.TotalsEnd);
    job.DrawVerticalLine(160, g.Split, g.TotalsEnd);
    job.DrawVerticalLine(171, g.Split + 6, g.TotalsEnd);

    UseFont(job, 7);
    const double T = g.T;
    // Prints the lines of one column heading, each centred between the two edges at its own
    // distance below the top of the table.
    auto lines = [&](double x1, double x2, std::initializer_list<std::pair<const char*, double>> l) {
        for (const auto& [text, off] : l)
            Centre(job, x1, x2, T + off, text);
    };
    lines(2, 17, {{"Payment", 7}, {"date", 10}});
    lines(17, 27, {{"Hours", 5}, {"worked", 8}, {"/week", 11}});
    lines(27, 40, {{"Total", 2}, {"Gross", 5}, {"Pay", 8}, {"inc SSP", 11}, {"SM(AP)P", 14}});
    lines(40, 62, {{"Employer's", 0.5}, {"contributions", 3.5}});
    lines(40, 51, {{"NIC", 12}});
    lines(51, 62, {{"Super-", 10.7}, {"ann", 13.7}});
    lines(62, 117, {{"Amounts included in gross pay", 2}});
    lines(62, 73, {{"SSP", 9}, {"claimed", 12}, {"frm DSS", 15}});
    lines(73, 84, {{"SM(AP)P", 9}, {"claimed", 12}, {"frm DSS", 15}});
    lines(84, 95, {{"Over/Tm", 9}, {"Apprved", 15}});
    lines(95, 106, {{"Over/Tm", 9}, {"NOT", 12}, {"Apprved", 15}});
    lines(106, 117, {{"Relief", 10.5}, {"payment", 13.5}});
    lines(119, 149, {{"Reimbursement", 0.5}, {"rates (%)", 3.5}});
    // \xA3 is the pound sign as a single Latin-1 byte. A hex escape swallows any hex digits that
    // follow it, so the next character in the literal must not be 0-9 or A-F.
    lines(149, 182, {{"Reimbursement", 0.5}, {"amounts (\xA3)", 3.5}});
    lines(129, 149, {{"Employer's", 10}});
    lines(160, 182, {{"Employer's", 10}});
    lines(119, 129, {{"Salary", 12}});
    lines(149, 160, {{"Salary", 12}});
    lines(129, 139, {{"NIC", 16}});
    lines(160, 171, {{"NIC", 16}});
    lines(139, 149, {{"Pension", 16}});
    lines(171, 182, {{"Pension", 16}});
    lines(182, 196, {{"Total", 2}, {"amount", 5}, {"claimed", 8}, {"in a", 11}, {"month.", 14}});
    if (!single) {
        UseFont(job, 7, true);
        const char* word = type == 0   ? "Quarter"
                           : type == 2 ? "6 Month Period"
                           : type == 3 ? "Complete Year"
                                       : "";
        job.PrintTextAt(4, T - 4, std::string("Calculations for the selected ") + word);
        job.PrintTextAt(121, T - 4, "Calculations for each month (for information only)");
        UseFont(job, 7);
        job.PrintTextRightAligned(25.5, g.TotalsEnd - 7, std::string("Totals"));
    }
    // The order must match claimEnds 1 to 6, because the amounts further down are placed by the
    // same numbers and not by the labels.
    const std::array<std::vector<const char*>, 6> labels{
        std::vector<const char*>{"Less SSP/SM(AP)P", "recovered from PAYE"},
        {"Less NI compensation", "for SMP/SAP/SPP"},
        {"Less unapproved", "overtime"},
        {"Net Total"},
        {"Agreed percentage", "reimbursement"},
        {"Amount claimed"}};
    // A label of two lines sits at 8.5 and 5.5 above the bottom edge, evenly around the 7 used for
    // a label of one line and for the amounts.
    for (int k = 0; k < 6; ++k) {
        const double bottom = claimEnds[k + 1];
        if (labels[k].size() == 2) {
            job.PrintTextRightAligned(25.5, bottom - 8.5, std::string(labels[k][0]));
            job.PrintTextRightAligned(25.5, bottom - 5.5, std::string(labels[k][1]));
        } else {
            job.PrintTextRightAligned(25.5, bottom - 7, std::string(labels[k][0]));
        }
    }

    // Month rows.
    const std::array<double, 11> L{2, 17, 27, 40, 51, 62, 73, 84, 95, 106, 117};
    // L and Rx hold the column edges of the left and right halves. Amounts are aligned on a
    // column's right-hand edge, so hours, the first figure after the month, goes to L[2] and the
    // salary percentage to Rx[1].
    const std::array<double, 8> Rx{119, 129, 139, 149, 160, 171, 182, 196};
    const bool twelve = g.RowHeight == 12;
    for (std::size_t k = 0; k < a.Rows.size(); ++k) {
        const auto& row = a.Rows[k];
        // The row index sets the height, which is why uncounted months stay in the list. The third
        // month of a quarter comes at 80 + 5 + 24 = 109.
        const double y = g.First + (twelve ? 5 + 12.0 * k : 2 + 6.0 * k);
        Centre(job, L[0], L[1], y, MonthName(row.Month));
        if (!row.Added) continue;
        // The two recoveries are rounded here because a category 2 row holds them as raw shares.
        // The order follows the column edges from L[2] to L[10].
        const double left[] = {row.Hours,          row.G,  row.N,  row.EP, ClaimPence(row.SR),
                               ClaimPence(row.SM), row.AO, row.UO, row.RP};
        for (int c = 0; c < 9; ++c)
            job.PrintDoubleAmountRightIfNonZero(L[c + 2], y, left[c], 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[1], y, row.SalaryPct, 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[2], y, row.NICPct, 1);
        if (row.ShowPensionPct) job.PrintDoubleAmountRightIfNonZero(Rx[3], y, row.PensionPct, 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[4], y, row.RS, 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[5], y, row.RN, 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[6], y, row.RE, 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[7], y, row.RS + row.RN + row.RE, 1);
    }
    const auto& s = a.Sums;
    // For a single month the one row is already the total, so no totals row is drawn.
    if (!single) {
        const double y = g.TotalsEnd - 7;
        job.PrintDoubleAmountRight(L[3], y, s.Gross, 1);
        job.PrintDoubleAmountRight(L[4], y, s.NIC, 1);
        job.PrintDoubleAmountRightIfNonZero(L[5], y, s.Pension, 1);
        // These fill the columns from L[6] on. Compensation has no column in the table and appears
        // only in the calculation lines below.
        const double rest[] = {s.SSP, s.Statutory, s.Approved, s.Unapproved, s.Relief};
        for (int c = 0; c < 5; ++c)
            job.PrintDoubleAmountRight(L[c + 6], y, rest[c], 1);
        job.PrintDoubleAmountRight(Rx[4], y, s.RS, 1);
        job.PrintDoubleAmountRight(Rx[5], y, s.RN, 1);
        job.PrintDoubleAmountRightIfNonZero(Rx[6], y, s.RE, 1);
        job.PrintDoubleAmountRight(Rx[7], y, ClaimPence(s.RS) + ClaimPence(s.RN) + ClaimPence(s.RE), 1);
    }
    // Height of the amounts in calculation line k, from 1 to 6, level with that line's label.
    auto at = [&](int k) { return claimEnds[k] - 7; };
    job.PrintDoubleAmountRight(L[3], at(1), ClaimPence(s.SSP) + ClaimPence(s.Statutory), 1);
    job.PrintDoubleAmountRight(L[3], at(2), ClaimPence(s.Compensation), 1);
    job.PrintDoubleAmountRight(L[3], at(3), s.Unapproved, 1);
    // The NIC on unapproved overtime goes in the NIC column beside the overtime itself, so each
    // column leads down to its own net total.
    job.PrintDoubleAmountRightIfNonZero(L[4], at(3), s.UnapprovedNIC, 1);
    job.PrintDoubleAmountRight(L[3], at(4), a.NT, 1);
    job.PrintDoubleAmountRight(L[4], at(4), a.NN, 1);
    job.PrintDoubleAmountRightIfNonZero(L[5], at(4), s.Pension, 1);
    // Agreed percentage and amount claimed, salary / NIC / pension in L3..L5.
    const bool varies[] = {entry.SalaryVaries, entry.NICVaries, entry.PensionVaries};
    // Each column takes one of three forms: a steady percentage is printed as it stands, a changed
    // one in a single month is replaced by that month's own, and a changed one over several months
    // shows a star. The three arrays must keep the order salary, NIC, pension.
    const double current[] = {a.SalaryPct, a.NICPct, a.PensionPct};
    const double claimed[] = {a.SalaryClaimed, a.NICClaimed, a.PensionClaimed};
    bool starred = false;
    for (int c = 0; c < 3; ++c) {
        const double right = L[c + 3];
        const bool pension = c == 2;
        if (!varies[c]) {
            // Without any employer's pension in the period the column stays empty, where a bare
            // percentage would suggest a claim.
            if (pension && !common::OverAPenny(s.Pension)) continue;
            job.PrintDoubleAmountRight(right, at(5), current[c], 1);
            if (pension)
                job.PrintDoubleAmountRightIfNonZero(right, at(6), claimed[c], 1);
            else
                job.PrintDoubleAmountRight(right, at(6), claimed[c], 1);
        } else if (single) {
            // Even a single month can be marked as varying, because ClaimEntries also compares it
            // with the percentage now on the employee's record. The conditional yields a temporary
            // copy, and binding it to a const reference keeps that copy alive to the end of the
            // block.
            const auto& row = a.Rows.empty() ? MonthRow{} : a.Rows.front();
            const double pct[] = {row.SalaryPct, row.NICPct, row.PensionPct};
            job.PrintDoubleAmountRight(right, at(5), pct[c], 1);
            job.PrintDoubleAmountRight(right, at(6), claimed[c], 1);
        } else {
            // No one percentage holds for the whole period, so a star stands in its place and the
            // note below the loop explains it. The large font is for the star only and must be set
            // back before the amount.
            starred = true;
            UseFont(job, 18);
            Centre(job, L[c + 2], right, claimEnds[5] - 8, "*");
            UseFont(job, 7);
            if (pension)
                job.PrintDoubleAmountRightIfNonZero(right, at(6), claimed[c], 1);
            else
                job.PrintDoubleAmountRight(right, at(6), claimed[c], 1);
        }
    }
    if (starred) {
        UseFont(job, 18);
        // A quarter or half year ends its table at 200 and has room for the note underneath. The
        // year tables run down to 229, so there the note goes to the right of the calculation
        // lines.
        if (type == 0 || type == 2) {
            job.PrintTextAt(12, last + 5, "*");
            UseFont(job, 7);
            job.PrintTextAt(16, last + 6, "indicates that the percentage reimbursement figure");
            job.PrintTextAt(16, last + 10, "has not been constant throughout the period of interest.");
        } else {
            job.PrintTextAt(63, last - 8, "*");
            UseFont(job, 7);
            job.PrintTextAt(
                67, last - 7,
                "indicates that the percentage reimbursement figure has not been constant throughout "
                "the period of interest.");
        }
    }
    // A penny between the months' reimbursements and the amount claimed over the period.
    const double sums[] = {s.RS, s.RN, s.RE};
    bool rounding = false;
    UseFont(job, 10);
    // Compares the claim rounded once over the period with the months rounded one by one, as in
    // 210.02 against 210.03, and stars the column where they differ. A column whose percentage
    // varied is claimed as the sum of its months, so it gets no star. A single month has no totals
    // row to mark.
    for (int c = 0; c < 3 && !single; ++c)
        if (std::fabs(ClaimPence(claimed[c]) - ClaimPence(sums[c])) > 0.005) {
            job.PrintTextAt(158 + 11.0 * c, g.TotalsEnd - 11, "*");
            rounding = true;
        }
    if (rounding) {
        job.PrintTextAt(148, g.TotalsEnd + 2, "*");
        UseFont(job, 5);
        const char* note[] = {"There can be an occasional penny difference between these ",
                              "figures & the figures in the 'Amount Claimed' field.  This is",
                              "caused by rounding.  The reimbursement figures are round-",
                              "ed each month, whereas the figures in 'Amount Claimed' have ",
                              "been rounded over the chosen period.  The exact figures are",
                              "in the 'Amount Claimed' fields."};
        for (int k = 0; k < 6; ++k)
            job.PrintTextAt(150, g.TotalsEnd + 2 + 2.0 * k, note[k]);
    }
    UseFont(job, 7);
    // Start of the cash adjustment notes, set just under the rounding note, whose last line is at
    // 140 for a quarter or half year and 169 for a year. Twelve notes in a year reach 219, above
    // the note on varying percentages at 222.
    const double B = single ? 110 : type == 0 || type == 2 ? 140 : 170;
    int notes = 0;
    // Only a counted month with a cash adjustment above zero gets a note, and the counter advances
    // only for those, so the notes follow one another without gaps.
    for (const auto& row : a.Rows)
        if (row.Added && row.CA > 0.001) {
            const std::string amount = common::FixedText(ClaimPence(row.CA), 2);
            std::string month = MonthName(row.Month);
            month.resize(std::max<std::size_t>(month.size(), 12), ' ');
            job.PrintTextAt(70, B + 5 + 4.0 * notes++,
                            "NB. There was a cash adjustment of \xA3" + std::string(amount) +
                                " to the standard salary in " + month);
        }
    UseFont(job, 7, false, false, true);
    job.PrintTextAt(3, 232, "Declaration by employee");
    UseFont(job, 7);
    job.PrintTextAt(3, 240, "I confirm that the payments shown on this form are");
    job.PrintTextAt(3, 244, "correct and that I received all relevant amounts shown");
    job.PrintTextAt(3, 253, "Employee's signature");
    job.DrawHorizontalLine(40, 85, 256);
    job.PrintTextAt(98, 253, "Date");
    job.DrawHorizontalLine(108, 124, 256);
}

} // namespace

// Lists the employee and post pairs with at least one month charged to the budget, by employee and
// then by post. An onlyEmployee of 0 means everyone. The Varies flags set here decide how
// WorkOutAnnex claims and what the annex page shows.
std::vector<ClaimEntry> ClaimEntries(const PensionSource& source, const ClaimSettings& claim,
                                     int onlyEmployee) {
    std::vector<ClaimEntry> entries;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        if (onlyEmployee != 0 && n != onlyEmployee) continue;
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse)) continue;
        // Indexed by month number, so slot 0 is unused. The records are fetched once per employee
        // and shared by the five posts; months outside the period stay at their defaults and are
        // skipped below.
        std::array<store::MonthlyRecord, 13> months{};
        for (int mo = 1; mo <= 12; ++mo)
            if (claim.Period.Covers(mo)) months[mo] = source.Monthly(n, mo);
        for (int p = 1; p <= 5; ++p) {
            ClaimEntry entry;
            entry.Employee = n;
            entry.Post = p;
            const auto& post = e.Posts[p - 1];
            bool any = false;
            std::array<float, 3> first{};
            for (int mo = 1; mo <= 12; ++mo) {
                if (!claim.Period.Covers(mo)) continue;
                const auto& m = months[mo];
                // Single-post categories hold their one post in the first slot.
                if (!store::InUse(m.InUse) || !Claimable(m.PayCategory) ||
                    !store::InUse(m.PostInUse[p - 1]) || !OnBudget(m, p, claim.BudgetHead))
                    continue;
                const std::array<float, 3> pct{m.PostSalaryBudgetPercent[p - 1],
                                               m.PostNICBudgetPercent[p - 1],
                                               m.PostPensionBudgetPercent[p - 1]};
                const std::array<float, 3> now{post.BudgetSalaryPercent, post.BudgetEmployerNICPercent,
                                               post.BudgetEmployerPensionPercent};
                // A percentage varies if any counted month differs by more than 0.01 from the
                // employee's present one or from the first counted month. Months at 70, 70 and 75
                // are marked, and so are months all at 65 when the record now says 70, since the
                // present rate would then give the wrong claim.
                if (!any) first = pct;
                any = true;
                bool* flags[] = {&entry.SalaryVaries, &entry.NICVaries, &entry.PensionVaries};
                for (int k = 0; k < 3; ++k)
                    if (std::fabs(pct[k] - now[k]) > 0.01 || std::fabs(pct[k] - first[k]) > 0.01)
                        *flags[k] = true;
            }
            // A post with no counted month gets no entry, and so no annex and no line on the
            // summary.
            if (!any) continue;
            entry.Name = store::EmployeeFullName(e);
            // Only employee type 2 gets the post title after the name, which tells apart the
            // several entries one such person can have.
            if (e.EmployeeType == 2 && !post.Title.IsBlank()) entry.Name += " (" + post.Title.Trimmed() + ")";
            entries.push_back(entry);
        }
    }
    return entries;
}

// With a null job nothing is printed, yet the figures are worked out in the same way, so the
// summary and claim form do not depend on whether the annexes were wanted.
ClaimFigures PrintPS4AAnnex(common::PrintJob* job, const PensionSource& source, const ClaimSettings& claim,
                            const ClaimEntry& entry, const StampClock& clock) {
    const Annex a = WorkOutAnnex(source, claim, entry);
    if (job) PrintAnnexPage(*job, source, claim, entry, a, clock.Now());
    ClaimFigures f;
    // Gross and NIC here are the net totals of the annex, without recoveries and unapproved
    // overtime. They are rounded again because sums of pence held in binary can be off in their
    // last bits.
    f.Gross = ClaimPence(a.NT);
    f.NIC = ClaimPence(a.NN);
    f.Pension = ClaimPence(a.Sums.Pension);
    f.ClaimedGross = ClaimPence(a.SalaryClaimed);
    f.ClaimedNIC = static_cast<float>(ClaimPence(a.NICClaimed));
    f.ClaimedPension = static_cast<float>(ClaimPence(a.PensionClaimed));
    return f;
}

// Adds up the claimed amounts only, not the gross payments, and rounds each before adding so that
// the form agrees with the right-hand columns of the summary. An empty list leaves the totals at
// their initial values.
ClaimTotals TotalOf(const std::vector<ClaimFigures>& figures) {
    ClaimTotals t;
    for (const auto& f : figures) {
        t.Gross += ClaimPence(f.ClaimedGross);
        t.NIC += static_cast<float>(ClaimPence(f.ClaimedNIC));
        t.Pension += static_cast<float>(ClaimPence(f.ClaimedPension));
    }
    return t;
}

namespace {

// The default case covers the whole tax year, so callers must handle type 4, the chosen months,
// before asking for a name here.
std::string SummaryPeriod(const ReportPeriod& p) {
    const std::string start = store::TaxYearStartYear, end = store::TaxYearEndYear;
    switch (p.ReportPeriodType) {
    case 0: {
        const char* q[] = {"", "April, May, June ", "July, August, September ",
                           "October, November, December ", "January, February, March "};
        // A quarter number outside 1 to 4 is read as the first quarter, which keeps the index
        // inside the array. The fourth quarter, January to March, falls in the year the tax year
        // ends; the other three take the starting year.
        const int n = p.ReportPeriodNumber >= 1 && p.ReportPeriodNumber <= 4 ? p.ReportPeriodNumber : 1;
        return q[n] + (n == 4 ? end : start);
    }
    case 1:
        return MonthName(p.ReportPeriodNumber) + " " + CalendarYearOfMonth(p.ReportPeriodNumber);
    case 2:
        return p.ReportPeriodNumber == 1 ? "April - September " + start
                                         : "October " + start + " - March " + end;
    default:
        return "April " + start + " - March " + end;
    }
}

// Differs from SummaryPeriod in the quarter wording and in listing the chosen months of type 4;
// the remaining kinds are passed on to it.
std::string ClaimFormPeriod(const ReportPeriod& p) {
    const std::string start = store::TaxYearStartYear, end = store::TaxYearEndYear;
    if (p.ReportPeriodType == 0) {
        // Word for word as the claim page has always printed them, "Februar" included.
        const char* q[] = {"", "April,May,June ", "July,August,September ", "October,November,December ",
                           "January,Februar,March "};
        const int n = p.ReportPeriodNumber >= 1 && p.ReportPeriodNumber <= 4 ? p.ReportPeriodNumber : 1;
        return q[n] + (n == 4 ? end : start);
    }
    if (p.ReportPeriodType == 4) {
        std::string text;
        for (int m = 1; m <= 12; ++m)
            if (p.Covers(m)) text += " " + MonthName(m) + ",";
        // Each month is added with a comma after it, so the last comma has to go. The test matters
        // when no month is flagged, because pop_back on an empty string is undefined.
        if (!text.empty()) text.pop_back();
        return text;
    }
    return SummaryPeriod(p);
}

} // namespace

// Needs one set of figures for each entry, in the same order, as the two lists are read with one
// index. It starts on the current page and ends by opening a new one for whatever follows.
void PrintPS4ASummary(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                      const std::vector<ClaimEntry>& entries, const std::vector<ClaimFigures>& figures) {
    const int count = static_cast<int>(entries.size());
    const int pages = PagesFor(count, 45);
    const bool colour = job.PrintInColour == 1;
    const platform::PrintColour dark = colour ? platform::PrintColour{196, 161, 108} : claim.FormBackColour;
    const platform::PrintColour medium = colour ? platform::PrintColour{223, 190, 125} : LightGrey;
    const platform::PrintColour light =
        colour ? platform::PrintColour{255, 254, 252} : platform::PrintColour{255, 255, 255};
    const std::array<double, 9> x{5, 70, 90, 110, 130, 135, 155, 175, 195};
    // Declared outside the page loop and never reset, so these are running totals: at the top of a
    // page they hold the pages before it, and at the foot of the last page the whole claim.
    std::array<double, 6> totals{};
    const std::array<double, 6> right{90, 110, 130, 155, 175, 195};
    for (int n = 1; n <= pages; ++n) {
        if (n > 1) job.Canvas().NewPage();
        ResetPageStyle(job);
        // Full pages hold 45 entries and the last one the remainder: 100 entries over three pages
        // leave 10. The bottom edge follows from the rows, with 5 more on later pages for the
        // carried forward line, so a full first page ends at 260 and a full later one at 265.
        const int rows = n < pages ? 45 : count - 45 * (pages - 1);
        const double y3 = 74 + 4.0 * rows + 6 + (n > 1 ? 5 : 0);
        job.ShadeBox(5, 50, 130, 74, medium);
        job.ShadeBox(135, 50, 195, 74, medium);
        job.ShadeBox(70, 43, 130, 50, dark);
        job.ShadeBox(135, 43, 195, 50, dark);
        job.ShadeBox(5, 74, 130, y3, light);
        job.ShadeBox(135, 74, 195, y3, light);
        job.ShadeBox(70, y3, 130, y3 + 10, medium);
        job.ShadeBox(135, y3, 195, y3 + 10, medium);
        ResetPageStyle(job);
        for (double y : {50.0, 74.0, y3}) {
            job.DrawHorizontalLine(5, 130, y);
            job.DrawHorizontalLine(135, 195, y);
        }
        for (double y : {43.0, y3 + 10}) {
            job.DrawHorizontalLine(70, 130, y);
            job.DrawHorizontalLine(135, 195, y);
        }
        for (double xv : x) {
            // The edges of the two upper captions start at 43 and the others at 50. The leftmost
            // line stops at y3 because the totals box below begins at 70. The exact comparisons
            // hold since both sides are the same whole-number constants.
            const bool top = xv == 70 || xv == 130 || xv == 135 || xv == 195;
            job.DrawVerticalLine(xv, top ? 43 : 50, xv == 5 ? y3 : y3 + 10);
        }
        UseFont(job, 8);
        // Must come before this page's entries are added, or the amount brought forward would
        // include them.
        if (n > 1) {
            job.DrawHorizontalLine(5, 130, 79);
            job.DrawHorizontalLine(135, 195, 79);
            job.PrintTextCentred(5, 75, 65, "Carried Forward");
            for (int c = 0; c < 6; ++c)
                job.PrintDoubleAmountRight(right[c], 75, totals[c], 5);
        }
        UseFont(job, 7);
        job.PrintTextCentred(5, 56, 65, "Employee Name and Post Title");
        job.PrintTextCentred(5, 60, 65, "(if Employee has more than one post)");
        UseFont(job, 6);
        const std::array<std::vector<const char*>, 6> heads{
            std::vector<const char*>{"Gross salary minus", "any non-approved ", "O/T and minus  ",
                                     "any SSP/SM(AP)P ", "reclaimed from PAYE"},
            {"Employer NIC", "payments excluding", "any NIC payment", "for non-approved", "O/T."},
            {"Employer's", "contributions", "to superannuation", "scheme."},
            {"Amount claimed", "from gross pay", "including approved", " O/T & relief pay,",
             "less SSP/SM(AP)P"},
            {"Amount claimed", "for employer's", "NI contribut-", "ions"},
            {"Amount claimed", "for employer's", "contributions", "to superannuation", "scheme."}};
        // The left edges pair with the right edges declared above, each column 20 wide, with a gap
        // of 5 between the payments and the amounts reclaimed.
        const std::array<double, 6> left{70, 90, 110, 135, 155, 175};
        for (int c = 0; c < 6; ++c)
            for (std::size_t l = 0; l < heads[c].size(); ++l)
                job.PrintTextCentred(left[c], 52 + 4.0 * l, 20, heads[c][l]);
        UseFont(job, 10);
        job.PrintTextCentred(70, 45, 60, "Gross payments (from PS4A's)");
        job.PrintTextCentred(135, 45, 60, "Amounts reclaimed (from PS4A's)");
        UseFont(job, 10, true, false, true);
        job.PrintTextAt(3, 2, "Summary of amounts claimed on PS4 A (Annex) forms");
        UseFont(job, 10);
        if (claim.Period.ReportPeriodType == 4) {
            std::string months = "Months included are:-  ";
            for (int m = 1; m <= 12; ++m)
                if (claim.Period.Covers(m)) months += MonthName(m) + "  ";
            job.PrintTextCentred(3, 10, 190, store::Trim(months));
        } else {
            job.PrintTextAt(110, 2, SummaryPeriod(claim.Period));
        }
        job.PrintTextRightAligned(195, 7,
                                  claim.BudgetHead == AllBudgets
                                      ? std::string("(All budgets)")
                                      : "(" + BudgetName(source.Practice, claim.BudgetHead) + ")");
        UseFont(job, 8);
        const char* text[] = {
            "This sheet gathers the information on all employee PS4A's.  The first three columns show the "
            "gross "
            "payments made by the practice excluding any ",
            "non-approved overtime and any rebate from SSP/SMP/SAP/SPP. ",
            "The three right hand columns show the claimed reimbursement for each employee.  The totals of "
            "the three "
            "right hand columns are the ",
            "figures which are carried through to the PS4 claim form.  If there is any doubt about how the "
            "reimbursement figures were calculated, a PS4A ",
            "should be printed for the employee - this shows the calculations more clearly."};
        for (int l = 0; l < 5; ++l)
            job.PrintTextAt(3, 15 + 4.0 * l, text[l]);
        if (pages > 1) {
            UseFont(job, 14, true);
            job.PrintTextAt(179, 34, "Page " + std::to_string(n));
        }
        UseFont(job, 8);
        for (int k = 1; k <= rows; ++k) {
            // The position in the full list: the first row of page 2 is entry 45. On later pages
            // the rows start at 82 instead of 77, clear of the carried forward line ruled at 79.
            const int i = 45 * (n - 1) + k - 1;
            const double y = 74 + (n == 1 ? 3 : 8) + 4.0 * (k - 1);
            job.PrintTextCentred(5, y, 65, store::Trim(entries[i].Name));
            const auto& f = figures[i];
            const double v[] = {f.Gross, f.NIC, f.Pension, f.ClaimedGross, f.ClaimedNIC, f.ClaimedPension};
            for (int c = 0; c < 6; ++c) {
                // Pension columns below a penny are left blank for staff without a pension, while
                // a zero in the other columns is printed. The totals below take in every value
                // either way.
                if ((c == 2 || c == 5) && common::UnderAPenny(v[c])) continue;
                job.PrintDoubleAmountRight(right[c], y, v[c], 5);
            }
            for (int c = 0; c < 6; ++c)
                totals[c] += ClaimPence(v[c]);
        }
        job.PrintTextCentred(5, y3 + 3, 65,
                             n == pages ? std::string("Totals") : "Carried to page " + std::to_string(n + 1));
        for (int c = 0; c < 6; ++c)
            job.PrintDoubleAmountRight(right[c], y3 + 3, totals[c], 5);
    }
    // Leaves a fresh page current, which PrintPS4ClaimForm relies on because it does not start one
    // itself.
    job.Canvas().NewPage();
}

// Fills in only the period, the budget, the print date and the three pay amounts. The training
// expenses, the overall total and the declaration are printed as blank lines to be completed by
// hand.
void PrintPS4ClaimForm(common::PrintJob& job, const PensionSource& source, const ClaimSettings& claim,
                       const ClaimTotals& totals, const StampClock& clock) {
    ResetPageStyle(job);
    UseFont(job, 12, true);
    job.PrintTextAt(90, 6, "Claim for direct reimbursement");
    job.PrintTextRightAligned(190, 6, std::string("FP/PS4"));
    job.PrintTextAt(90, 10, "for practice staff,  including");
    job.PrintTextAt(90, 14, "training expenses.");
    UseFont(job, 8);
    job.PrintTextAt(3, 6.8, ClaimFormPeriod(claim.Period));
    job.PrintTextAt(3, 10.8, std::string(store::TaxYearStartYear) + " - " + store::TaxYearEndYear);
    job.PrintTextAt(3, 14.8,
                    claim.BudgetHead == AllBudgets
                        ? std::string("(All Budgets)")
                        : "(" + BudgetName(source.Practice, claim.BudgetHead) + ")");
    job.PrintTextAt(3, 18.8, PrintedOn(clock.Now()));
    UseFont(job, 12, true, false, true);
    job.PrintTextAt(3, 32, "Details of claiming practice");
    job.PrintTextAt(3, 65, "Summary of reimbursement claimed for practice staff pay & expenses");
    job.PrintTextRightAligned(66, 162, std::string("Total amount claimed"));
    job.PrintTextAt(3, 170.5, "Declaration");
    UseFont(job, 8);
    struct At {
        double x, y;
        const char* text;
        bool right;
    };
    // Where the last field is true, x is the right-hand edge of the text and not its start, which
    // lines the labels up against the amounts.
    const At wording[] = {
        {90, 21, "Use this form to claim reimbursement of expenses for practice staff that", false},
        {90, 25, "have been approved after you filled in the form FP/PS1 or FP/PS2 or FP/PS3", false},
        {156, 37, "Practice stamp", false},
        {58, 42, "Name of doctor,", true},
        {58, 46, "partnership or group", true},
        {58, 54, "FPC code number", true},
        {58, 58, "(of senior partner if partnership)", true},
        {43, 75,
         "Submit a statement for each employee and agency staff member on separate copies of the annex "
         "FP/PS4",
         false},
        {43, 79,
         "to this form.  The figures below should be the total of those shown on the FP/PS4 A forms attached",
         false},
        {95, 87, "Amount of direct", false},
        {91, 91, "reimbursement claimed.", false},
        {66, 95, "Total gross pay and amounts paid", true},
        {66, 99, "to agency staff, less any SSP/SMP/SAP/SPP", true},
        {66, 103, "but including approved overtime", true},
        {66, 107, "and relief payments.", true},
        {66, 116, "Employer's NI contributions", true},
        {66, 125, "Employer's contributions to ", true},
        {66, 129, "a Superannuation Scheme", true},
        {66, 138, "Training expenses-", true},
        {66, 142, "fees and training materials", true},
        {66, 151, "Training expenses-", true},
        {66, 155, "travel and subsistence expenses", true},
        {24, 179, "I certify", false},
        {47, 179, "-", false},
        {47, 183, "-", false},
        {47, 207, "-", false},
        {47, 227, "-", false},
        {55, 179, "that all the information shown on this form and the accompanying annexes is correct",
         false},
        {55, 183, "that during the latest 12 month period for which accounts for the practice have been",
         false},
        {55, 187, "completed, gross receipts from private practice, including non-public appointments",
         false},
        {55, 191, "that are not covered by the provisions of SFA 52.19, constituted", false},
        {63, 195, "[   ] less than 10% of the total gross practice receipts.", false},
        {63, 199, "[   ]            % of the total gross practice receipts", false},
        {63, 203, "Give the actual percentage if it is 10% or more.", false},
        {55, 207, "That any gross receipts from non-public appointments, that have been ignored for the",
         false},
        {55, 211, "purpose of this calculation in accordance with the provisions of SFA 52.19, were for",
         false},
        {55, 215, "work that was wholly performed away from the practice premises and did not require",
         false},
        {55, 219, "assistance from my practice staff which would rank as qualifying duties.", false},
        {55, 227, "I claim payment of                                  in accordance with", false},
        {70, 231, "-   the FPC's approval of my application for direct reimbursement.", false},
        {70, 235, "-   paragraphs 52.1-52.33 of the Statement of Fees and Allowances", false},
        {3, 248, "Doctor's signature", false},
        {119, 248, "Date", false}};
    for (const auto& w : wording) {
        if (w.right)
            job.PrintTextRightAligned(w.x, w.y, std::string(w.text));
        else
            job.PrintTextAt(w.x, w.y, w.text);
    }
    job.DrawHorizontalLine(64, 129, 44.5);
    job.DrawHorizontalLine(64, 103, 56.5);
    for (double y : {109.5, 118.5, 131.5, 144.5, 157.5, 166.5})
        job.DrawHorizontalLine(91, 120, y);
    job.DrawHorizontalLine(68, 74, 202.5);
    job.DrawHorizontalLine(80, 101, 229.5);
    job.DrawHorizontalLine(36, 89, 250.5);
    job.DrawHorizontalLine(131, 155, 250.5);
    UseFont(job, 12, true);
    // Each amount sits 5 above its rule, at 109.5, 118.5 and 131.5. The heights here and in the
    // list of rules have to be changed together.
    job.PrintDoubleAmountRight(118, 104.5, totals.Gross, 1);
    job.PrintAmountRight(118, 113.5, totals.NIC, 1);
    job.PrintAmountRight(118, 126.5, totals.Pension, 1);
    UseFont(job, 8);
}

// Runs the whole job from the records to the end of the document. It returns false if the printer
// setup fails or printing is cancelled, and true only once the document has been ended.
bool PrintPS4ADocument(common::PrintJob& job, const store::DataSet& data,
                       const store::PracticeSettings& practice, const ClaimSettings& claim, int onlyEmployee,
                       bool printAnnexes, bool inColour, const StampClock& clock) {
    // Done for all twelve months, and before the entries and annexes read the monthly records,
    // because WorkOutMonth takes SSPRecovered from them as it finds it.
    for (int m = 1; m <= 12; ++m)
        payrun::ApportionSSPRecovery(data, m, claim.Tax.SSPRecoveryPercent);
    const auto source = SourceOf(data, practice);
    const auto entries = ClaimEntries(source, claim, onlyEmployee);
    job.PrintInColour = inColour ? 1 : 0;
    // Called at one of two points, never both: before the annexes when they are printed, otherwise
    // only after the figures are ready. That way the first page to be printed always finds the
    // printer set up.
    auto setup = [&] {
        job.SetupPrinter();
        if (job.PrinterSetupFailed == -1) return false;
        job.SetPortrait();
        return true;
    };
    if (printAnnexes && !setup()) return false;
    job.ShowPrintProgress("Printing summaries", "summaries");
    std::vector<ClaimFigures> figures;
    // Pending events are handled before each annex so that a cancel can register, and the flag is
    // read straight afterwards. The figures are added in the order of the entries, as the summary
    // requires.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        job.ProcessPendingEvents();
        if (job.PrintCancelled == -1) return false;
        // The first annex uses the page that is already open, so a new page is started only from
        // the second one on.
        if (printAnnexes && i > 0) job.Canvas().NewPage();
        figures.push_back(PrintPS4AAnnex(printAnnexes ? &job : nullptr, source, claim, entries[i], clock));
    }
    // Moves off the last annex before the summary. With no entries nothing has been printed yet,
    // and a new page here would leave a blank sheet in front.
    if (printAnnexes && !entries.empty()) job.Canvas().NewPage();
    if (!printAnnexes && !setup()) return false;
    PrintPS4ASummary(job, source, claim, entries, figures);
    job.ProcessPendingEvents();
    if (job.PrintCancelled == -1) return false;
    PrintPS4ClaimForm(job, source, claim, TotalOf(figures), clock);
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    return true;
}

} // namespace pensions
