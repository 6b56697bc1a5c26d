/*
 * Prints a ruled table with one row per employee: the pension details of a scheme member, or a
 * sentence for anyone else. PrintPensionJoiners goes through the employee numbers in order and
 * calls DrawJoinersPage at the start and after each page break, so the shading and grid are down
 * before the rows go over them. The grid and headings take their positions from Edges, but the
 * rows repeat the same positions as plain numbers, so moving a column means changing both.
 */
#include "pensions/PensionJoiners.h"

#include "common/PrintPrimitives.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"

namespace pensions {

namespace {

// Thirteen edges bound twelve columns: column c runs from Edges[c] to Edges[c + 1]. A thirteenth
// heading would read past the end.
constexpr double Edges[] = {5, 40, 57, 72, 87, 91.8, 104.8, 117.8, 130.8, 143.8, 156.8, 171.8, 191.8};

void DrawJoinersPage(common::PrintJob& job, const PrintStamp& stamp) {
    job.SetPortrait();
    ResetPageStyle(job);
    UseFont(job, 11, true, false, true);
    job.PrintTextAt(10, 5, "EMPLOYEES WHO HAVE JOINED THE NHS PENSION SCHEME");
    UseFont(job, 8);
    job.PrintTextRightAligned(191.8, 6, PrintedOn(stamp));
    ShadeHeading(job, 5, 20, 191.8, 35);
    ShadeBody(job, 5, 35, 191.8, 260);
    for (double y : {20.0, 35.0, 260.0})
        job.DrawHorizontalLine(5, 191.8, y);
    // The two lines between the three rate columns start at 25, not 20, which leaves the
    // "Contribution Rates" heading above them undivided.
    for (double x : Edges)
        job.DrawVerticalLine(x, (x == 117.8 || x == 130.8) ? 25 : 20, 260);
    job.DrawHorizontalLine(104.8, 143.8, 25);
    SetLineWidth(job, 5);
    job.DrawRectangle(5, 20, 186.8, 240);
    // Back to thin lines, so the thick frame does not affect what is drawn later.
    SetLineWidth(job, 1);
    UseFont(job, 8);
    // The three empty entries keep the later headings in step with Edges; the rate columns get
    // theirs further down.
    const std::vector<std::vector<const char*>> headings = {{"Employee"},
                                                            {"NI", "Number"},
                                                            {"Pension", "Agency", "Number"},
                                                            {"Date", "Joined"},
                                                            {"FT", "or", "PT"},
                                                            {"WTE", "hours/", "week"},
                                                            {},
                                                            {},
                                                            {},
                                                            {"AVC", "as a", "percent"},
                                                            {"AVC", "as an", "amount"},
                                                            {"Concurrent", "stakeholder", "contribution"}};
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const auto& lines = headings[c];
        // Headings are centred in height around 26: three lines fall at 22, 26 and 30, two at 24
        // and 28.
        double y = lines.size() == 1 ? 26 : lines.size() == 2 ? 24 : 22;
        for (const char* line : lines) {
            job.PrintTextCentred(Edges[c], y, Edges[c + 1] - Edges[c], line);
            y += 4;
        }
    }
    job.PrintTextCentred(104.8, 21, 39, "Contribution Rates");
    const char* rates[3][2] = {{"Basic", "Rate"}, {"Extra", "years"}, {"Empl'rs", "Rate"}};
    for (int k = 0; k < 3; ++k) {
        job.PrintTextCentred(Edges[6 + k], 26.5, 13, rates[k][0]);
        job.PrintTextCentred(Edges[6 + k], 30, 13, rates[k][1]);
    }
}

} // namespace

// Goes by the employee type alone, so it holds only for someone already found to be outside the
// scheme.
std::string NotInSchemeReason(int employeeType) {
    switch (employeeType) {
    case 4:
        return "This employee is a registrar - the pension is arranged by the Health Authority.";
    case 6:
        return "This employee is an assistant who has the pension arranged by the Health Authority.";
    case 7:
        return "Partners do not have pension contributions deducted by the payroll program.";
    default:
        return "This employee is not in the NHS pension scheme.";
    }
}

int PrintPensionJoiners(common::PrintJob& job, const PensionSource& source, bool allEmployees,
                        const PrintStamp& stamp) {
    int page = 1, row = 0;
    // Drawn before any employee is read, so an empty list still gives one page of headings and a
    // count of 1.
    DrawJoinersPage(job, stamp);
    for (int n = 1; n <= store::MaxEmployees; ++n) {
        const auto e = source.Employee(n);
        if (!store::InUse(e.InUse)) continue;
        const bool member = e.PensionScheme == 1;
        if (!allEmployees && !member) continue;
        // Tested when another row is waiting, so exactly 43 employees fill one page and no blank
        // one follows; the 44th starts page 2.
        if (row == JoinersPageRows) {
            job.Canvas().NewPage();
            DrawJoinersPage(job, stamp);
            ++page;
            row = 0;
        }
        // The 43rd row falls at 38 + 5 × 42 = 248, inside the body that ends at 260.
        const double y = 38 + 5.0 * row++;
        // Set for each row because drawing a page leaves the font at 8.
        UseFont(job, 7);
        job.PrintTextCentred(5, y, 35, store::EmployeeFullName(e));
        job.PrintTextCentred(40, y, 17, e.NINumber.Trimmed());
        if (!member) {
            // The sentence runs across the remaining columns, so the row ends here.
            job.PrintTextAt(57 + 7, y, NotInSchemeReason(e.EmployeeType));
            continue;
        }
        job.PrintTextCentred(57, y, 15, e.SuperannuationNumber.Trimmed());
        job.PrintTextCentred(72, y, 15, e.PensionJoinDate.Trimmed());
        if (e.NHSPartTime != 0) {
            job.PrintTextAt(88, y, "PT");
            job.PrintAmountRightIfNonZero(104.8, y, e.WholeTimeHours);
        } else {
            job.PrintTextAt(88, y, "FT");
        }
        job.PrintAmountRightIfNonZero(117.8, y, e.NHSContributionRate);
        job.PrintAmountRightIfNonZero(130.8, y, e.AddedYearsRate);
        job.PrintAmountRightIfNonZero(143.8, y, source.Practice.EmployerPensionRate);
        // Mode 2 is a percentage and mode 1 an amount, so at most one of the two AVC columns is
        // filled.
        if (e.GroupAVCMode == 2) job.PrintAmountRightIfNonZero(156.8, y, e.GroupAVCPercent);
        if (e.GroupAVCMode == 1) job.PrintAmountRightIfNonZero(171.8, y, e.GroupAVCAmount);
        if (e.ConcurrentStakeholderMode > 0)
            job.PrintAmountRightIfNonZero(191.8, y, e.ConcurrentStakeholderAmount);
    }
    return page;
}

} // namespace pensions
