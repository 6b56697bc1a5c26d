/*
 * Works out and prints how much of the employer's pension contributions is reimbursed, in total
 * and for each of ten budget heads. PrintPensionReimbursement first gathers the figures of the
 * listed employees from MemberReimbursement, because the page count and the height of the last
 * page must be known before the first is drawn. It then prints the rows and adds them to running
 * totals, which close each page and open the next. Budget heads are numbered 1 to 10, so slot 0 of
 * the head arrays is not used.
 */
#include "pensions/PensionReimbursement.h"

#include <cmath>
#include <vector>

#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "pensions/PaymentSchedules.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"

namespace pensions {

namespace {

using common::RoundToPence;

// Gives both a post's own pay and, summed over the posts, the whole it is divided by, so the two
// are rounded in the same way.
double PostPay(const store::MonthlyRecord& m, int k) {
    return RoundToPence(RoundToPence(m.PostSalary[k]) + RoundToPence(m.PostOvertimePay[k]) +
                        RoundToPence(m.PostCashAdjustment[k]) + RoundToPence(m.PostReliefPayment[k]));
}

// Sums of the rows printed so far. They are not reset at a page break, so the foot of the last
// page shows the totals for everyone.
struct Totals {
    double Pay = 0, Employer = 0, Reimbursed = 0;
    std::array<double, 11> BudgetEmployer{}, BudgetReimbursed{};
};

void PrintTotalsAt(common::PrintJob& job, double y, const Totals& t) {
    UseFont(job, 6);
    job.PrintDoubleAmountRightIfNonZero(32, y, t.Pay, 1);
    job.PrintDoubleAmountRightIfNonZero(43, y, t.Employer, 1);
    job.PrintDoubleAmountRightIfNonZero(54, y, t.Reimbursed, 1);
    for (int b = 1; b <= 10; ++b) {
        // Each head takes 20 units, halved between contribution and reimbursement: head 3 starts
        // at 95 and its amounts end at 105 and 115.
        const double x = 55 + 20 * (b - 1);
        job.PrintDoubleAmountRightIfNonZero(x + 10, y, t.BudgetEmployer[b], 1);
        job.PrintDoubleAmountRightIfNonZero(x + 20, y, t.BudgetReimbursed[b], 1);
    }
}

// bodyEnd is where the rows stop; the totals strip takes the 7 units below it, and the vertical
// lines and frames are drawn to match.
void DrawReimbursementPage(common::PrintJob& job, const PensionSource& s, const ReportPeriod& period,
                           int page, int pages, const PrintStamp& stamp, double bodyEnd) {
    ResetPageStyle(job);
    UseFont(job, 12, true);
    job.PrintTextAt(10, 10, "Reimbursement of Employer's NHS Pension Contributions");
    job.PrintTextAt(10, 19, PensionPeriodSentence(period));
    UseFont(job, 8);
    if (pages > 1)
        job.PrintTextRightAligned(180, 19, "Page " + std::to_string(page) + " of " + std::to_string(pages));
    job.PrintTextRightAligned(245, 10.5, PrintedOn(stamp));

    const bool colour = job.PrintInColour == 1;
    for (auto [x1, x2] : {std::array<double, 2>{1, 54}, {55, 255}}) {
        job.ShadeBox(x1, 30, x2, 54, colour ? LightBlue : LightGrey);
        if (colour) job.ShadeBox(x1, 30, x2, 37, CaptionBlue);
        ShadeBody(job, x1, 54, x2, bodyEnd);
        // On the left table the strip starts at 21, because the name column has no total.
        job.ShadeBox(std::max(x1, 21.0), bodyEnd, x2, bodyEnd + 7, colour ? LightBlue : LightGrey);
    }
    job.DrawHorizontalLine(32, 54, 37);
    job.DrawHorizontalLine(55, 255, 37);
    job.DrawHorizontalLine(55, 255, 45);
    for (double x : {21.0, 43.0})
        job.DrawVerticalLine(x, x == 21 ? 30 : 37, bodyEnd + 7);
    // Eleven lines bound the ten heads, the last at 255; the half-way lines are needed only inside
    // a head, hence b < 10.
    for (int b = 0; b <= 10; ++b) {
        const double x = 55 + 20 * b;
        job.DrawVerticalLine(x, 37, bodyEnd + 7);
        if (b < 10) job.DrawVerticalLine(x + 10, 45, bodyEnd + 7);
    }
    job.DrawHorizontalLine(1, 54, 54);
    job.DrawHorizontalLine(55, 255, 54);
    SetLineWidth(job, 5);
    job.DrawRectangle(1, 30, 53, bodyEnd - 30);
    job.DrawRectangle(21, bodyEnd, 33, 7);
    job.DrawRectangle(55, 30, 200, bodyEnd + 7 - 30);
    job.DrawVerticalLine(32, 30, bodyEnd + 7);
    SetLineWidth(job, 1);

    UseFont(job, 6);
    job.PrintTextCentred(1, 41, 20, "Employee");
    job.PrintTextCentred(21, 40, 11, "Total");
    job.PrintTextCentred(21, 43, 11, "pension-");
    job.PrintTextCentred(21, 46, 11, "able pay");
    job.PrintTextCentred(32, 32, 22, "Total Contribs.");
    job.PrintTextCentred(32, 42, 11, "Emp'r's");
    job.PrintTextCentred(32, 45, 11, "contrib");
    job.PrintTextCentred(43, 42, 11, "Reimb.");
    job.PrintTextCentred(43, 45, 11, "contrib");
    job.PrintTextCentred(55, 32, 200, "Split of contributions among different sources of pay");
    for (int b = 1; b <= 10; ++b) {
        const double x = 55 + 20 * (b - 1);
        const std::string name = store::Trim(s.Practice.BudgetNames[b]);
        UseFont(job, 6);
        // The name is measured at size 6 and drops to 5 if it is wider than its 20-unit column.
        if (job.Canvas().TextWidth(name) > 20) UseFont(job, 5);
        job.PrintTextCentred(x, 40, 20, name);
        UseFont(job, 6);
        job.PrintTextCentred(x, 47, 10, "Emp'r's");
        job.PrintTextCentred(x, 50, 10, "contrib");
        job.PrintTextCentred(x + 10, 47, 10, "Reimb.");
        job.PrintTextCentred(x + 10, 50, 10, "contrib");
    }
}

} // namespace

// Rounds up: one member more than the first page holds gives 1 + 1 = 2 pages. No members still
// gives one page.
int ReimbursementPages(int members) {
    if (members <= ReimbursementFirstPageRows) return 1;
    return 1 + (members - ReimbursementFirstPageRows + ReimbursementLaterPageRows - 1) /
                   ReimbursementLaterPageRows;
}

// Adds up the covered months in which the employee was in the scheme and had pensionable pay left
// after vouchers. The contribution of any other month is left out altogether.
ReimbursementFigures MemberReimbursement(const PensionSource& source, int employee,
                                         const store::EmployeeRecord& e, const ReportPeriod& period) {
    ReimbursementFigures f;
    for (int mo = 1; mo <= 12; ++mo) {
        if (!period.Covers(mo)) continue;
        const auto m = source.Monthly(employee, mo);
        if (!InSchemeForMonth(e, m)) continue;
        const double p = PensionablePayAfterVouchers(m, false);
        if (p <= 0) continue;
        f.PensionablePay = RoundToPence(f.PensionablePay + RoundToPence(p));
        const double c = RoundToPence(m.EmployerPension);
        f.EmployerContribution = RoundToPence(f.EmployerContribution + c);
        // The whole contribution goes to the first post's budget head. With a contribution of
        // 50.00 and a percentage of 80, that head gains 50.00 and 40.00 reimbursed.
        if (m.PayCategory == 1 || m.PayCategory == 3) {
            const int b = m.PostBudgetHead[0];
            if (b >= 1 && b <= 10) {
                f.BudgetEmployer[b] = RoundToPence(f.BudgetEmployer[b] + c);
                f.BudgetReimbursed[b] += c * e.Posts[0].BudgetEmployerPensionPercent / 100;
            }
        } else if (m.PayCategory == 2) {
            // The contribution is split by each post's part of the month's pay. Posts paid 600.00
            // and 400.00 divide 140.00 into 84.00 and 56.00; at 50 percent the first has 42.00
            // reimbursed.
            double h = 0;
            for (int k = 0; k < 5; ++k)
                if (store::InUse(m.PostInUse[k])) h = RoundToPence(h + PostPay(m, k));
            // Avoids dividing by nothing. The month's contribution stays in the employee's total
            // but reaches no budget head.
            if (!common::OverAPenny(h)) continue;
            for (int k = 0; k < 5; ++k) {
                const int b = m.PostBudgetHead[k];
                // A post in use with no valid head still counted in h, so its share is not spread
                // over the others and the heads then add up to less than the employee's total.
                if (!store::InUse(m.PostInUse[k]) || b < 1 || b > 10) continue;
                const double share = PostPay(m, k) / h;
                const double part = RoundToPence(m.EmployerPension * share);
                f.BudgetEmployer[b] = RoundToPence(f.BudgetEmployer[b] + part);
                // The head comes from the month's record but the percentage from the employee's
                // record. Fractions of a penny are kept here and rounded once all months are in.
                f.BudgetReimbursed[b] += part * e.Posts[k].BudgetEmployerPensionPercent / 100;
            }
        }
    }
    // Each head is rounded before it is added, so the total agrees with the heads in the pence the
    // row prints.
    double r = 0;
    for (int b = 1; b <= 10; ++b)
        r = RoundToPence(r + RoundToPence(f.BudgetReimbursed[b]));
    f.Reimbursed = r;
    return f;
}

int PrintPensionReimbursement(common::PrintJob& job, const PensionSource& source, const ReportPeriod& period,
                              const PrintStamp& stamp) {
    std::vector<std::pair<std::string, ReimbursementFigures>> rows;
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!ListedForPeriod(source, e, n, period)) continue;
        rows.emplace_back(store::EmployeeFullName(e), MemberReimbursement(source, n, e, period));
    }
    const int members = static_cast<int>(rows.size());
    const int pages = ReimbursementPages(members);
    auto rowsOnPage = [&](int page) {
        if (page == 1) return std::min(members, ReimbursementFirstPageRows);
        const int before = ReimbursementFirstPageRows + (page - 2) * ReimbursementLaterPageRows;
        return std::min(members - before, ReimbursementLaterPageRows);
    };
    // A page that is followed by another has its full height; the last shrinks to its rows. Three
    // rows on page 1 end at 58 + 12 = 70; later pages start 10 lower to make room for the amounts
    // carried forward.
    auto bodyEnd = [&](int page) {
        if (page < pages) return 178.0;
        return page == 1 ? 58.0 + 4 * rowsOnPage(1) : 68.0 + 4 * rowsOnPage(page);
    };
    Totals totals;
    int page = 1;
    DrawReimbursementPage(job, source, period, page, pages, stamp, bodyEnd(page));
    double y = 56;
    int onPage = 0;
    for (const auto& [name, f] : rows) {
        const int capacity = page == 1 ? ReimbursementFirstPageRows : ReimbursementLaterPageRows;
        // Tested with a row waiting, so a full last page is not followed by an empty one and the
        // pages drawn agree with the count from ReimbursementPages.
        if (onPage == capacity) {
            // Must come before the page break and the new page number, since bodyEnd still has to
            // give the foot of the page being left.
            PrintTotalsAt(job, bodyEnd(page) + 2, totals);
            job.Canvas().NewPage();
            ++page;
            DrawReimbursementPage(job, source, period, page, pages, stamp, bodyEnd(page));
            UseFont(job, 6);
            job.PrintTextRightAligned(19, 57, std::string("Carried Forward"));
            PrintTotalsAt(job, 57, totals);
            job.DrawHorizontalLine(1, 54, 64);
            job.DrawHorizontalLine(55, 255, 64);
            y = 66;
            onPage = 0;
        }
        UseFont(job, 6);
        job.PrintTextCentred(1, y, 20, name);
        job.PrintDoubleAmountRightIfNonZero(32, y, f.PensionablePay, 1);
        job.PrintDoubleAmountRightIfNonZero(43, y, f.EmployerContribution, 1);
        job.PrintDoubleAmountRightIfNonZero(54, y, f.Reimbursed, 1);
        totals.Pay = RoundToPence(totals.Pay + f.PensionablePay);
        totals.Employer = RoundToPence(totals.Employer + f.EmployerContribution);
        totals.Reimbursed = RoundToPence(totals.Reimbursed + f.Reimbursed);
        for (int b = 1; b <= 10; ++b) {
            const double x = 55 + 20 * (b - 1);
            // A very small contribution is left blank in the row, but is still added to the totals
            // below.
            if (common::PenceApart(f.BudgetEmployer[b], 0) > 5) {
                job.PrintDoubleAmountRightIfNonZero(x + 10, y, f.BudgetEmployer[b], 1);
                job.PrintDoubleAmountRightIfNonZero(x + 20, y, RoundToPence(f.BudgetReimbursed[b]), 1);
            }
            totals.BudgetEmployer[b] = RoundToPence(totals.BudgetEmployer[b] + f.BudgetEmployer[b]);
            totals.BudgetReimbursed[b] =
                RoundToPence(totals.BudgetReimbursed[b] + RoundToPence(f.BudgetReimbursed[b]));
        }
        y += 4;
        ++onPage;
    }
    // With nobody listed, this closes a single page of headings without amounts.
    PrintTotalsAt(job, bodyEnd(page) + 2, totals);
    return pages;
}

} // namespace pensions
