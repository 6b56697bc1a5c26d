/*
 * Prints the employee summary tables onto a PrintJob: a wide staff list of employee types 1 to 3
 * with a row for each listed post, and a narrower list of types 4 to 6 with one row each.
 * PrintEmployeeListDocument sets the shading and colour flags, sets up the printer, picks the list
 * and closes the document. Each list reads the employee file from number 1 to MaxEmployees and
 * draws headings, bands and rules for a page before its rows. The column positions are constants
 * shared by eye between the edge arrays, the heading tables and the row printers, so moving a
 * column means changing all three.
 */
#include "employees/EmployeeLists.h"

#include <array>
#include <cstdio>
#include <vector>

#include "common/Dates.h"
#include "common/Rounding.h"
#include "store/Tables.h"

namespace employees {
namespace {

using platform::PrintColour;

constexpr PrintColour HeadingBlue{218, 218, 255};
constexpr PrintColour BodyBlue{245, 245, 255};
constexpr PrintColour HeadingGrey{224, 224, 224};

float Pence(float amount) {
    return common::RoundToPenceSingle(amount);
}

// A category outside 1 to 11 gives an empty text, so the column stays blank and the table lookup
// only sees numbers in its range.
std::string NILetter(const store::EmployeeRecord& r) {
    if (r.NICategory < 1 || r.NICategory > 11) return {};
    return std::string(1, store::NITableLetter(r.NICategory));
}

// Money is summed in pence in double, so a printed total is the sum of its parts.
double ExtraPaymentsTotal(const store::EmployeeRecord& r) {
    // Each amount is rounded before it is added and the sum again after, so the tiny excess of a
    // float such as 12.1 (held as 12.1000004) cannot build up over the entries.
    double sum = 0;
    for (const auto& p : r.ExtraPayments)
        sum = common::RoundToPence(sum + common::RoundToPence(p.Amount));
    return sum;
}

double ExtraDeductionsTotal(const store::EmployeeRecord& r) {
    double sum = 0;
    for (const auto& d : r.ExtraDeductions)
        sum = common::RoundToPence(sum + common::RoundToPence(d.Amount));
    return sum;
}

// An index below 0 or past the last name gives an empty name instead of reading outside the array,
// so a post without a valid budget head still prints.
std::string BudgetName(const store::PracticeSettings& practice, int head) {
    if (head < 0 || head >= static_cast<int>(practice.BudgetNames.size())) return {};
    return practice.BudgetNames[static_cast<std::size_t>(head)];
}

// The heading band and body shaded, as the colour mode allows.
void ShadeBands(common::PrintJob& job, double right, double bottom) {
    // Only the value 1 shades the body as well; any other value leaves the rows on plain paper
    // under a grey heading. The bands must be drawn before the rules and texts that lie on them.
    if (job.PrintInColour == 1) {
        job.ShadeBox(3, 14, right, 26, HeadingBlue);
        job.ShadeBox(3, 26, right, bottom, BodyBlue);
    } else {
        job.ShadeBox(3, 14, right, 26, HeadingGrey);
    }
}

// One column's heading: the span its lines are centred in, and each line with its offset below 14,
// the top of the heading band. A single line sits at 5, two at 3 and 6, three at 2, 5 and 8, which
// keeps them inside the band that ends at 26.
struct Heading {
    double Left;
    double Width;
    std::vector<std::pair<const char*, double>> Lines;
};

void PrintHeadings(common::PrintJob& job, const std::vector<Heading>& headings) {
    for (const auto& h : headings)
        for (const auto& [text, offset] : h.Lines)
            job.PrintTextCentred(h.Left, 14 + offset, h.Width, text);
}

// The edges must run from left to right, since the last one gives the table's right side, and the
// first must be 3, where the horizontal lines start. The count must be at least 1.
void RuleTable(common::PrintJob& job, const double* edges, std::size_t count, double bottom) {
    const double right = edges[count - 1];
    for (double y : {14.0, 26.0, bottom})
        job.DrawHorizontalLine(3, right, y);
    for (std::size_t i = 0; i < count; ++i)
        job.DrawVerticalLine(edges[i], 14, bottom);
}

// ---- staff list ----

constexpr double StaffEdges[] = {3,   38,  61,  76,  82,  94,  100, 115, 127, 139,
                                 151, 163, 175, 205, 219, 233, 247, 258, 269};
// The frame has this height however few rows a page carries; the registrar table instead ends
// below its last row.
constexpr double StaffBottom = 194;

const std::vector<Heading>& StaffHeadings() {
    // Built at the first call and kept for later pages. Left and width follow StaffEdges by hand:
    // "Tax Code" at 82 with width 12 fills the column from 82 to 94.
    static const std::vector<Heading> headings = {
        {3, 30, {{"Name", 5}}},
        {38, 18, {{"Post Title", 5}}},
        {61, 14, {{"NI Number", 5}}},
        {76, 6, {{"NI", 3}, {"Code", 6}}},
        {82, 12, {{"Tax", 3}, {"Code", 6}}},
        {94, 6, {{"No", 2}, {"SSP", 5}, {"Days", 8}}},
        {100, 15, {{"Increment", 3}, {"Date", 6}}},
        {115, 12, {{"Hours", 2}, {"per", 5}, {"Week", 8}}},
        {127, 12, {{"Rate", 2}, {"per", 5}, {"Hour", 8}}},
        {139, 12, {{"Monthly", 2}, {"Salary", 5}}},
        {151, 12, {{"Total", 2}, {"Monthly", 5}, {"Salary", 8}}},
        {163, 12, {{"Rate", 2}, {"Extra", 5}, {"Hours", 8}}},
        {175, 30, {{"Budget", 5}}},
        {205, 14, {{"Percent", 2}, {"Salary", 5}, {"Reimburs'nt", 8}}},
        {219, 14, {{"Percent", 2}, {"NIC", 5}, {"Reimburs'nt", 8}}},
        {233, 14, {{"Percent", 2}, {"Pension", 5}, {"Reimburs'nt", 8}}},
        {247, 11, {{"Extra", 2}, {"Addition", 5}, {"(total)", 8}}},
        {258, 11, {{"Extra", 2}, {"Deduction", 5}, {"(total)", 8}}},
    };
    return headings;
}

// Called for the first page and after every NewPage. It leaves the small plain font selected,
// which the row printers rely on because they set none themselves.
void StaffPageFurniture(common::PrintJob& job, int listKind, const std::string& budgetName,
                        const PrintStamp& stamp) {
    auto& canvas = job.Canvas();
    UseFont(job, 12, true);
    canvas.SetLineWidth(1);
    job.PrintTextAt(3, 3, "Summary of Employee Details");
    job.PrintTextAt(65, 3,
                    listKind == 1 ? "(all employees except registrars and assistants)"
                                  : "(" + store::Trim(budgetName) + ")");
    UseFont(job, 6, false);
    job.PrintTextRightAligned(269, 4, "Printed on " + stamp.Date + " (" + stamp.Time + ")");
    ShadeBands(job, 269, StaffBottom);
    RuleTable(job, StaffEdges, std::size(StaffEdges), StaffBottom);
    PrintHeadings(job, StaffHeadings());
}

// The posts of an employee the list shows (indices 0..4), by the list's kind.
std::vector<int> ListedPosts(const store::EmployeeRecord& r, int listKind, int budgetIndex) {
    // Types 1 and 3 use only the first post, whose in-use mark is not tested; type 2 may hold up
    // to five. Kind 1 ignores the budget index. In a budget list for index 5, a type 2 record with
    // posts 0 and 3 in use under budgets 2 and 5 gives just {3}. An empty result keeps the
    // employee off the list.
    std::vector<int> posts;
    if (r.EmployeeType == 1 || r.EmployeeType == 3) {
        if (listKind == 1 || r.Posts[0].BudgetHead == budgetIndex) posts.push_back(0);
    } else if (r.EmployeeType == 2) {
        for (int p = 0; p < 5; ++p) {
            const auto& post = r.Posts[static_cast<std::size_t>(p)];
            if (store::InUse(post.InUse) && (listKind == 1 || post.BudgetHead == budgetIndex))
                posts.push_back(p);
        }
    }
    return posts;
}

// The columns of a post: title, hours, rates, salary, budget and its percentages.
void PrintPostColumns(common::PrintJob& job, const store::EmployeeRecord& r, const store::EmployeePost& post,
                      const store::PracticeSettings& practice, double y) {
    job.PrintTextCentred(38, y, 23, post.Title.Trimmed());
    job.PrintAmountRight(127, y, Pence(post.HoursPerWeek), 4);
    job.PrintAmountRight(139, y, Pence(post.RatePerHour), 4);
    job.PrintAmountRight(151, y, Pence(post.MonthlySalary), 2.5);
    job.PrintAmountRight(175, y, Pence(post.OvertimeRate), 4);
    std::string budget = BudgetName(practice, post.BudgetHead);
    // The blanks count when the text is centred: a 7-letter name gets 13 after it and so prints
    // left of the middle. For types 1 and 3 the name is trimmed and centred by its letters alone.
    if (r.EmployeeType == 2) {
        // As stored: a short name keeps its blanks to 20, a longer one is printed whole.
        if (budget.size() < 20) budget.resize(20, ' ');
    } else {
        budget = store::Trim(budget);
        if (r.EmployeeType == 3) budget = "Relief (" + budget + ")";
    }
    job.PrintTextCentred(175, y, 30, budget);
    job.PrintAmountRight(219, y, Pence(post.BudgetSalaryPercent), 4);
    job.PrintAmountRight(233, y, Pence(post.BudgetEmployerNICPercent), 4);
    // A zero pension percentage is printed for type 2 and left out for type 1; type 3 gets no
    // entry in this column.
    if (r.EmployeeType == 2)
        job.PrintAmountRight(247, y, Pence(post.BudgetEmployerPensionPercent), 4);
    else if (r.EmployeeType == 1)
        job.PrintAmountRightIfNonZero(247, y, Pence(post.BudgetEmployerPensionPercent), 4);
}

// The columns an employee's first row carries.
void PrintEmployeeColumns(common::PrintJob& job, const store::EmployeeRecord& r, double y) {
    job.PrintTextCentred(61, y, 15, r.NINumber.Trimmed());
    job.PrintTextAt(78, y, NILetter(r));
    std::string taxCode = r.TaxCode.Trimmed();
    if (r.Week1Month1 == 1) taxCode += " M1";
    job.PrintTextCentred(82, y, 12, taxCode);
    job.PrintTextCentred(94, y, 6, std::to_string(r.SSPQualifyingDays));
    job.PrintTextCentred(100, y, 15, r.IncrementDate.Trimmed());
    // The total takes in all the posts of a type 2 record, not just the listed ones. With posts of
    // 500.00 and 300.00 under different budgets, the list of the second budget shows 300.00 as
    // monthly salary and 800.00 here.
    double total = 0;
    if (r.EmployeeType == 2) {
        for (const auto& post : r.Posts)
            total = common::RoundToPence(total + common::RoundToPence(post.MonthlySalary));
    } else {
        total = common::RoundToPence(r.Posts[0].MonthlySalary);
    }
    job.PrintDoubleAmountRight(163, y, total, 2.5);
    job.PrintDoubleAmountRightIfNonZero(258, y, ExtraPaymentsTotal(r), 3);
    job.PrintDoubleAmountRightIfNonZero(269, y, ExtraDeductionsTotal(r), 3);
}

// ---- registrar list ----

constexpr double RegistrarEdges[] = {3, 43, 63, 71, 86, 94, 110, 126, 142, 158, 174, 190};

const std::vector<Heading>& RegistrarHeadings() {
    static const std::vector<Heading> headings = {
        {3, 40, {{"Name", 5}}},
        {43, 20, {{"NI Number", 5}}},
        {63, 8, {{"NI", 3}, {"Code", 6}}},
        {71, 15, {{"Tax", 3}, {"Code", 6}}},
        {86, 8, {{"No", 2}, {"SSP", 5}, {"Days", 8}}},
        {94, 16, {{"Increment", 3}, {"Date", 6}}},
        {110, 16, {{"Gross", 2}, {"Annual", 5}, {"Salary", 8}}},
        {126, 16, {{"Monthly", 2}, {"Pension", 5}, {"Deduction", 8}}},
        {142, 16, {{"Annual", 2}, {"Car", 5}, {"Allowance", 8}}},
        {158, 16, {{"Extra", 2}, {"deduction", 5}, {"(total)", 8}}},
        {174, 16, {{"Extra", 2}, {"addition", 5}, {"(total)", 8}}},
    };
    return headings;
}

// Needs the number of rows before any is printed, because the frame is drawn to fit them. Rows
// start at 30 and are 4 apart, so with 10 rows the last is at 66 and the bottom line at 74; with
// none the frame closes at 34.
void RegistrarPageFurniture(common::PrintJob& job, int rowsOnPage, const PrintStamp& stamp) {
    UseFont(job, 12, true);
    job.PrintTextAt(3, 3,
                    "Summary of Registrar / Doctor Assistant Details          Printed on " + stamp.Date +
                        " (" + stamp.Time + ")");
    UseFont(job, 8, false);
    job.Canvas().SetLineWidth(1);
    const double bottom = 26 + 8 + 4.0 * rowsOnPage;
    ShadeBands(job, 190, bottom);
    RuleTable(job, RegistrarEdges, std::size(RegistrarEdges), bottom);
    PrintHeadings(job, RegistrarHeadings());
}

// Types 4 and 6 carry the monthly figure in the record; for type 5 it is worked out from the
// salary, and only when PensionScheme is 1. All other cases give 0, which the row leaves blank.
float MonthlyPensionDeduction(const store::EmployeeRecord& r) {
    if (r.EmployeeType == 4) return r.RegistrarMonthlySuperannuation;
    if (r.EmployeeType == 6) return r.AssistantMonthlyPension;
    if (r.EmployeeType == 5 && r.PensionScheme == 1) {
        const double salary = r.Posts[0].MonthlySalary;
        // The two parts are rounded to pence separately before they are added. A salary of 3000
        // with rates of 6 and 1.5 gives 180.00 + 45.00 = 225.00.
        double sum = common::RoundToPence(salary * r.NHSContributionRate / 100);
        if (r.AddedYearsRate > 0) sum += common::RoundToPence(salary * r.AddedYearsRate / 100);
        return static_cast<float>(common::RoundToPence(sum));
    }
    return 0;
}

void PrintRegistrarRow(common::PrintJob& job, const store::EmployeeRecord& r, double y) {
    job.PrintTextCentred(3, y, 40, store::EmployeeFullName(r));
    job.PrintTextCentred(43, y, 20, r.NINumber.Trimmed());
    job.PrintTextAt(66, y, NILetter(r));
    job.PrintTextCentred(71, y, 15, r.TaxCode.Trimmed());
    job.PrintTextAt(89, y, std::to_string(r.SSPQualifyingDays));
    job.PrintTextCentred(94, y, 16, r.IncrementDate.Trimmed());
    // The record holds monthly figures, so the annual columns multiply by 12 first and round to
    // pence afterwards.
    job.PrintAmountRightIfNonZero(126, y, Pence(12 * r.Posts[0].MonthlySalary), 2);
    job.PrintAmountRightIfNonZero(142, y, Pence(MonthlyPensionDeduction(r)), 2);
    // The car allowance is read for type 4 alone; for types 5 and 6 the column stays empty.
    if (r.EmployeeType == 4) job.PrintAmountRightIfNonZero(158, y, Pence(12 * r.RegistrarCarAllowance), 2);
    // Deductions come before additions here, the reverse of the staff list, to match the order of
    // this table's headings.
    job.PrintDoubleAmountRightIfNonZero(174, y, ExtraDeductionsTotal(r), 2);
    job.PrintDoubleAmountRightIfNonZero(190, y, ExtraPaymentsTotal(r), 2);
}

} // namespace

PrintStamp PrintStampOf(int day, int month, int year, int hour, int minute) {
    char time[16];
    // Hours 0 and 12 both show as 12: 0:05 becomes "12:05 AM", 12:05 "12:05 PM" and 13:05 "1:05
    // PM".
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    std::snprintf(time, sizeof time, "%d:%02d %s", h12, minute, hour < 12 ? "AM" : "PM");
    return {common::FormatDate({day, month, year}), time};
}

// Returns the number of pages begun. The first page's headings are drawn before any record is
// read, so a list without employees still gives one page.
int PrintEmployeeDetailsList(common::PrintJob& job, const store::DataSet& data,
                             const store::PracticeSettings& practice, int listKind, int budgetIndex,
                             const PrintStamp& stamp) {
    const std::string budgetName = listKind == 2 ? BudgetName(practice, budgetIndex) : std::string();
    int page = 1;
    int rows = 0;
    StaffPageFurniture(job, listKind, budgetName, stamp);
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const store::EmployeeRecord r = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(r.InUse) || r.EmployeeType < 1 || r.EmployeeType > 3) continue;
        // This comes before the page check and the leaver check, so someone who left appears only
        // in lists that would have shown one of their posts.
        const std::vector<int> posts = ListedPosts(r, listKind, budgetIndex);
        if (posts.empty()) continue;
        // An employee's rows stay together; a page holds at most 51 + 4 rows. An employee without
        // rows of the list starts no page, so no page is left empty.
        if (rows >= StaffListPageRows) {
            // A cancel is noticed only here, between pages, and the count returned then leaves out
            // the page that was not begun.
            if (job.PrintCancelled == -1) return page;
            job.Canvas().NewPage();
            ++page;
            rows = 0;
            StaffPageFurniture(job, listKind, budgetName, stamp);
        }
        // Row 0 prints at 29 and row 54, the lowest a page can reach, at 191, just above the
        // frame's bottom at 194. The first post shares this line with the name, as rows has not
        // moved on yet.
        const double firstY = 29 + 3.0 * rows;
        job.PrintTextCentred(3, firstY, 30, store::EmployeeFullName(r));
        // A leaver takes a single row however many posts are listed: the name, and the note in the
        // increment date column.
        if (!r.LeavingDate.IsBlank()) {
            job.PrintTextCentred(100, firstY, 15, "Left employment");
            ++rows;
            continue;
        }
        PrintEmployeeColumns(job, r, firstY);
        for (int p : posts) {
            PrintPostColumns(job, r, r.Posts[static_cast<std::size_t>(p)], practice, 29 + 3.0 * rows);
            ++rows;
        }
    }
    return page;
}

int PrintRegistrarDetailsList(common::PrintJob& job, const store::DataSet& data, const PrintStamp& stamp) {
    // All matching records are gathered first, because each page's frame is drawn to the number of
    // rows it will hold.
    std::vector<store::EmployeeRecord> doctors;
    auto file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        store::EmployeeRecord r = data.ReadEmployeeRecord(file, e);
        if (store::InUse(r.InUse) && r.EmployeeType >= 4 && r.EmployeeType <= 6)
            doctors.push_back(std::move(r));
    }
    // Rows that do not fit one page continue on the next, each page with its own headings.
    int page = 0;
    std::size_t next = 0;
    // The body runs at least once, so an empty list still prints a page with headings. As next
    // never passes the size, the subtraction below cannot wrap round.
    do {
        if (page > 0) {
            if (job.PrintCancelled == -1) return page;
            job.Canvas().NewPage();
        }
        ++page;
        const std::size_t onPage = std::min<std::size_t>(RegistrarListPageRows, doctors.size() - next);
        RegistrarPageFurniture(job, static_cast<int>(onPage), stamp);
        for (std::size_t k = 0; k < onPage; ++k)
            PrintRegistrarRow(job, doctors[next + k], 30 + 4.0 * static_cast<double>(k));
        next += onPage;
    } while (next < doctors.size());
    return page;
}

// Returns true only when the list was printed to its end and the document closed; a failed printer
// set-up or a cancel gives false. The budget index matters only for the budget list.
bool PrintEmployeeListDocument(common::PrintJob& job, const store::DataSet& data,
                               const store::PracticeSettings& practice, EmployeeListDocument which,
                               int budgetIndex, bool inColour, const PrintStamp& stamp,
                               const std::string& caption, const std::string& pageText) {
    // Both flags must be set before a list starts, since ShadeBands reads the colour flag while
    // the first page is drawn.
    job.PrintShading = practice.PrintShading;
    job.PrintInColour = inColour ? 1 : 0;
    // The window first: a printer that refuses the set-up closes it again.
    job.ShowPrintProgress(caption, pageText);
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    if (which == EmployeeListDocument::RegistrarList) {
        PrintRegistrarDetailsList(job, data, stamp);
    } else {
        // The staff table reaches 269 across and needs the page on its side; the registrar table
        // ends at 190 and prints upright.
        job.SetLandscape();
        PrintEmployeeDetailsList(job, data, practice, which == EmployeeListDocument::StaffList ? 1 : 2,
                                 budgetIndex, stamp);
    }
    // The lists return a page count even when they were cancelled, so the job's own flag is asked
    // here before the document is ended.
    if (job.PrintCancelled == -1) return false;
    job.Canvas().EndDocument();
    job.CloseProgressWindow();
    // Puts the orientation back after a staff list, so that the next print on this job does not
    // start in landscape.
    job.SetPortrait();
    return true;
}

} // namespace employees
