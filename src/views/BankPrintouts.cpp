/*
 * Prints the month's bank payments on paper: giro credit slips, an authorising schedule, a list of
 * the banking details held, and a summary of a bank file already written. The first two work from
 * rows gathered by GiroSlipRows and ScheduleRows, the list reads the employee records as it goes,
 * and the summary prints what ReadBankFile returns. The page functions draw at fixed coordinates,
 * while the Print functions split the rows into pages, start new pages and watch for cancelling.
 * Only PrintBankFileReadBack sets up the printer and ends the document itself; the other printouts
 * leave both to their caller.
 */
#include "views/BankPrintouts.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "payrun/NetPay.h"
#include "store/FixedText.h"
#include "views/BankFile.h"

namespace views {

namespace {

using platform::LineStyle;
using platform::PrintColour;

// Held apart from the constant in BankFile.cpp; the two must stay equal for the printouts and the
// file to agree on who is a partner.
constexpr int PartnersCategory = 7;
constexpr PrintColour HeadingBlue{218, 218, 255};
constexpr PrintColour BodyBlue{245, 245, 255};
constexpr PrintColour HeadingGrey{224, 224, 224};
// Kept as a plain character pointer, so the messages below wrap it in std::string before joining
// it to a literal; two pointers cannot be added.
constexpr const char* ParagraphBreak = "\n\n";

// The month's paid employees in employee-number order, with their amounts; `admit` picks who is listed.
template <class Admit>
std::vector<BankPrintRow> MonthRows(const store::DataSet& data, int period, int first, bool onlyFirst,
                                    Admit admit) {
    std::vector<BankPrintRow> rows;
    auto employees = data.OpenEmployeeFile();
    auto monthly = data.OpenMonthlyFile();
    // The first employee is either 1 or the only one wanted, in which case the break at the end
    // stops after a single pass whether or not a row was added.
    for (int e = first; e <= store::MaxEmployees; ++e) {
        const auto r = data.ReadEmployeeRecord(employees, e);
        store::MonthSummary summary;
        const auto m = data.ReadMonthlyRecord(monthly, e, period, &summary);
        // The same three marks that CollectBankPayments asks for. The drawings are passed without
        // their sign, so the admit tests compare sizes only. A negative net pay is listed as zero,
        // where the bank file leaves such a payment out.
        if (store::InUse(r.InUse) && store::InUse(m.InUse) && store::InUse(r.BankDetailsPresent) &&
            admit(m.PayCategory, std::fabs(m.PartnerDrawings)))
            rows.push_back({e, r, std::max(0.0, BankAmount(m, summary))});
        if (onlyFirst) break;
    }
    return rows;
}

void DrawRule(common::PrintJob& job, double x1, double y1, double x2, double y2) {
    job.Canvas().DrawLine(x1, y1, x2, y2);
}

// Draws one slip, the k-th on its page counting from 1. Lines come first and change the canvas
// width and style as they go, so their order matters; the texts follow, grouped by font size.
void GiroSlip(common::PrintJob& job, const BankPrintRow& row, const store::PracticeSettings& practice,
              const std::string& giroDate, int k) {
    auto& canvas = job.Canvas();
    const double X = 3;
    // Slips follow one another 93.2 apart: the tops lie at 8, 101.2 and 194.4, and the third ends
    // at 287.6.
    const double Y = 8 + (k - 1) * 93.2;
    // Reference height for the texts in the lower part, just under the rule at Y + 29.1.
    const double T = Y + 29.5;
    canvas.SetLineWidth(1);
    canvas.SetLineStyle(LineStyle::Dashed);
    // Only the first slip draws its top edge; each later one shares the bottom edge of the slip
    // above.
    if (k == 1) DrawRule(job, 3, Y, 194, Y);
    DrawRule(job, 3, Y, 3, Y + 93.2);
    DrawRule(job, 194, Y, 194, Y + 93.2);
    DrawRule(job, 3, Y + 93.2, 194, Y + 93.2);
    DrawRule(job, X + 5, Y + 29.1, X + 186, Y + 29.1);
    DrawRule(job, X + 30.4, Y + 29.1, X + 30.4, Y + 75);
    DrawRule(job, X + 30.4, Y + 65.7, X + 186, Y + 65.7);
    DrawRule(job, X + 30.4, Y + 39.1, X + 60.4, Y + 39.1);
    DrawRule(job, X + 60.4, Y + 29.1, X + 60.4, Y + 39.1);
    DrawRule(job, X + 31.4, Y + 30.1, X + 59.4, Y + 30.1);
    DrawRule(job, X + 59.4, Y + 30.1, X + 59.4, Y + 38.1);
    DrawRule(job, X + 31.4, Y + 38.1, X + 59.8, Y + 38.1);
    DrawRule(job, X + 31.4, Y + 30.1, X + 31.4, Y + 38.1);
    DrawRule(job, X + 148, Y + 25.8, X + 186, Y + 25.8);
    canvas.SetLineStyle(LineStyle::Dotted);
    for (double dy : {48.9, 56.6, 64.3})
        DrawRule(job, X + 30.4, Y + dy, X + 186, Y + dy);
    // The heavy base line and the amount box need a solid line, so the style is changed back
    // before the width is raised.
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetLineWidth(7);
    DrawRule(job, X + 5, Y + 75, X + 186, Y + 75);
    job.DrawRectangle(X + 148.5, Y + 29.6, 37, 9.5);
    // Returns to a thin line so the heavy width does not carry over to whatever is drawn next.
    canvas.SetLineWidth(1);

    UseFont(job, 24);
    job.PrintTextAt(X + 111, Y + 6.1, "bank giro credit");
    // The byte 0xA3 is the pound sign in Windows-1252.
    job.PrintTextAt(X + 142, Y + 29.75, "\xA3");
    UseFont(job, 8);
    job.PrintTextAt(X + 138.5, Y + 23, "DATE");
    job.PrintTextAt(X + 7.5, T, "DESTINATION");
    job.PrintTextAt(X + 7.5, T + 3, "BRANCH");
    job.PrintTextAt(X + 7.5, T + 6, "CODE NUMBER");
    job.PrintTextAt(X + 7.5, T + 12.2, "BANK");
    job.PrintTextAt(X + 7.5, T + 21, "BRANCH");
    job.PrintTextAt(X + 7.5, T + 29.4, "ACCOUNT");
    job.PrintTextAt(X + 7.5, T + 38, "BY ORDER OF");
    job.PrintTextAt(X + 5, T - 18, "FROM");
    job.PrintTextAt(X + 123, T + 42, "Please do not mark or write below this line");
    UseFont(job, 12);
    job.PrintTextAt(X + 18, T - 19.3, store::Trim(practice.BankName));
    job.PrintTextAt(X + 18, T - 14, store::Trim(practice.BankBranch));
    job.PrintTextAt(X + 37, T + 2.75, DashedSortCode(row.Record.SortCode.Str()));
    job.PrintTextAt(X + 40, T + 14.2, row.Record.BankName.Trimmed());
    job.PrintTextAt(X + 40, T + 22, row.Record.BranchName.Trimmed());
    job.PrintTextAt(X + 40, T + 29.4, row.Record.AccountName.Trimmed());
    job.PrintTextAt(X + 40, T + 38, store::Trim(practice.BankAccountName));
    job.PrintTextAt(X + 130, T + 29.4, row.Record.AccountNumber.Trimmed());
    // The right edge of the amount, X + 182, lies inside the box drawn from X + 148.5 to X +
    // 185.5.
    job.PrintDoubleAmountRight(X + 182, T + 2.75, row.Amount, 2);
    job.PrintTextAt(X + 155, Y + 21.5, giroDate);
}

// The heading band, the rows and a total box, shaded as the colour mode allows.
void ShadeTable(common::PrintJob& job, double left, double right, double headTop, double rowsTop,
                double bottom, double totalLeft, double totalBottom) {
    // In colour the rows get a lighter tint than the heading; otherwise only the heading and total
    // are shaded and the rows stay plain. The total box is skipped when its bottom does not lie
    // below the table, which is how BankingListPage does without one by passing 0.
    if (job.PrintInColour == 1) {
        job.ShadeBox(left, headTop, right, rowsTop, HeadingBlue);
        job.ShadeBox(left, rowsTop, right, bottom, BodyBlue);
        if (totalBottom > bottom) job.ShadeBox(totalLeft, bottom, right, totalBottom, HeadingBlue);
    } else {
        job.ShadeBox(left, headTop, right, rowsTop, HeadingGrey);
        if (totalBottom > bottom) job.ShadeBox(totalLeft, bottom, right, totalBottom, HeadingGrey);
    }
}

// The edges must be given from left to right and must not be empty: the first and last are the
// sides of the table and set the length of the horizontal lines.
void Grid(common::PrintJob& job, std::initializer_list<double> edges, double headTop, double rowsTop,
          double bottom) {
    const double left = *edges.begin();
    const double right = *(edges.end() - 1);
    for (double y : {headTop, rowsTop, bottom})
        job.DrawHorizontalLine(left, right, y);
    for (double x : edges)
        job.DrawVerticalLine(x, headTop, bottom);
}

// Draws three sides only, as the bottom line of the grid already closes the top.
void TotalBox(common::PrintJob& job, double left, double right, double top, double bottom) {
    job.DrawVerticalLine(left, top, bottom);
    job.DrawVerticalLine(right, top, bottom);
    job.DrawHorizontalLine(left, right, bottom);
}

// Prints rows first to first + b - 1 as one sheet, with its own total and signature line, so each
// sheet can be authorised by itself.
void SchedulePage(common::PrintJob& job, const std::vector<BankPrintRow>& rows, std::size_t first, int b,
                  const store::PracticeSettings& practice, const BankPrintStamp& stamp) {
    // Bottom of the table. The last row stands at 67 + 4b, so 8 is left beneath it: with 40 rows
    // the last is at 227 and the table ends at 235.
    const double E = 75 + 4.0 * b;
    UseFont(job, 12, true, false, true);
    job.PrintTextAt(60, 5, "Summary of Employee banking details.");
    UseFont(job, 10, false, false, true);
    job.PrintTextAt(3, 15, "EMPLOYER'S BANK");
    job.PrintTextAt(3, 20, "BANK BRANCH");
    job.PrintTextAt(3, 27, "ACCOUNT NAME");
    job.PrintTextAt(3, 35, "EMPLOYER'S ACCOUNT NUMBER");
    job.PrintTextAt(120, 35, "BANK REFERENCE NUMBER");
    UseFont(job, 8);
    job.PrintTextRightAligned(193, 6, "Printed on " + stamp.Date + " (" + stamp.Time + ")");
    UseFont(job, 10, true);
    job.PrintTextAt(47, 15, store::Trim(practice.BankName));
    job.PrintTextAt(47, 20, store::Trim(practice.BankBranch));
    job.PrintTextAt(47, 27, store::Trim(practice.BankAccountName));
    job.PrintTextAt(70, 35, store::Trim(practice.BankAccountNumber));
    job.PrintTextAt(170, 35, store::Trim(practice.BankReference));

    // The total box reaches 12 below the table and takes the amount column's edges, 165 and 191.
    // These numbers are repeated in the grid, the box and the texts, so a column can only be moved
    // by changing them together.
    ShadeTable(job, 3, 191, 47, 67, E, 165, E + 12);
    Grid(job, {3, 73, 113, 139, 165, 191}, 47, 67, E);
    TotalBox(job, 165, 191, E, E + 12);
    UseFont(job, 10);
    job.PrintTextCentred(3, 55, 70, "EMPLOYEE NAME");
    const char* headings[3][3] = {
        {"EMPLOYEE", "ACCOUNT", "NUMBER"}, {"EMPLOYEE", "SORT", "CODE"}, {"EMPLOYEE", "REFERENCE", "NUMBER"}};
    // Left edge and width of each column; they must match the edges given to Grid above.
    const double columns[3][2] = {{73, 40}, {113, 26}, {139, 26}};
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 3; ++l)
            job.PrintTextCentred(columns[c][0], 50 + 5.0 * l, columns[c][1], headings[c][l]);
    job.PrintTextCentred(165, 55, 26, "AMOUNT");

    double total = 0;
    for (int r = 1; r <= b; ++r) {
        // r counts from 1 on the sheet. The index is not checked here; it holds because the sizes
        // from SchedulePageSizes add up to the number of rows.
        const auto& row = rows[first + static_cast<std::size_t>(r - 1)];
        const double y = 71 + 4.0 * (r - 1);
        job.PrintTextCentred(3, y, 70, row.Record.AccountName.Trimmed());
        job.PrintTextCentred(73, y, 40, row.Record.AccountNumber.Trimmed());
        job.PrintTextAt(119, y, DashedSortCode(row.Record.SortCode.Str()));
        job.PrintTextCentred(139, y, 26, row.Record.BACSReference.Trimmed());
        job.PrintDoubleAmountRightIfNonZero(191, y, row.Amount, 4);
        total += row.Amount;
    }
    job.PrintTextRightAligned(163, E + 4.5, "TOTAL");
    // The sum is of this sheet only. Rounding removes the binary fractions gathered while adding.
    job.PrintDoubleAmountRightIfNonZero(191, E + 4.5, common::RoundToPence(total), 4);
    job.PrintTextAt(3, E + 4,
                    "I hereby authorise the above transaction to be paid from the above account in respect ");
    job.PrintTextAt(3, E + 9, "of the employees detailed.");
    UseFont(job, 10, false, false, true);
    job.PrintTextAt(25, E + 15, "Signature" + std::string(65, ' '));
    job.PrintTextAt(120, E + 15, "Date" + std::string(20, ' '));
}

// Draws the headings and an empty frame for PrintBankingDetailsList to fill. The frame has its
// full height however few employees follow, because the page is drawn before their number is
// known.
void BankingListPage(common::PrintJob& job, const BankPrintStamp& stamp) {
    UseFont(job, 12, true);
    job.PrintTextAt(3, 3, "Summary of Employee Banking Details ");
    UseFont(job, 8);
    job.PrintTextAt(3, 10, "Printed on " + stamp.Date + " (" + stamp.Time + ")");
    UseFont(job, 6);
    // The table is 229.4 high, which is 62 steps of 3.7; with at most 60 rows on a page some room
    // stays free at the bottom.
    ShadeTable(job, 3, 192, 19, 31, 260.4, 192, 0);
    Grid(job, {3, 28, 40, 52, 72, 107, 152, 192}, 19, 31, 260.4);
    job.PrintTextCentred(3, 24, 30, "Name");
    // Three heading lines for each of two columns, the first of which starts at 28 and the second
    // at 40.
    const char* three[2][3] = {{"Reference", "Number", "(optional)"}, {"Bank", "Sort", "Code"}};
    for (int c = 0; c < 2; ++c)
        for (int l = 0; l < 3; ++l)
            job.PrintTextCentred(c == 0 ? 28 : 40, 21 + 3.0 * l, 12, three[c][l]);
    job.PrintTextCentred(52, 22.5, 20, "Account");
    job.PrintTextCentred(52, 25.5, 20, "Number");
    job.PrintTextCentred(72, 24, 35, "Bank Name");
    job.PrintTextCentred(107, 24, 45, "Branch Name");
    job.PrintTextCentred(152, 24, 40, "Employee Account Name");
}

// Prints n entries from `first` on. The table grows with n, and the figures come from the file as
// read back and not from the pay records.
void SummaryPage(common::PrintJob& job, const std::vector<BankFileEntry>& entries, std::size_t first, int n,
                 const std::string& path, const BankPrintStamp& stamp) {
    // The last row stands at 57 + 4n, which leaves 8 to the bottom line: for 40 entries 217 and
    // 225.
    const double bottom = 65 + 4.0 * n;
    ShadeTable(job, 3, 185, 37, 57, bottom, 154, bottom + 12);
    job.Canvas().SetLineWidth(1);
    Grid(job, {3, 78, 123, 154, 185}, 37, 57, bottom);
    TotalBox(job, 154, 185, bottom, bottom + 12);
    UseFont(job, 12, true, false, true);
    job.PrintTextAt(60, 5, "Summary of Details in Bank File.");
    UseFont(job, 10, true);
    job.PrintTextRightAligned(193, 5, "Printed on " + stamp.Date + " (" + stamp.Time + ")");
    job.PrintTextAt(70, 20, path);
    UseFont(job, 10, true, false, true);
    job.PrintTextAt(3, 20, "Position and Name of Bank File -- ");
    UseFont(job, 10);
    job.PrintTextCentred(3, 45, 75, "EMPLOYEE ACCOUNT NAME");
    // The columns at 78 and 123 share their upper and lower heading lines apart from width and
    // wording, so x chooses both. The comparison is exact because x takes only the two listed
    // values.
    for (double x : {78.0, 123.0}) {
        job.PrintTextCentred(x, 40, x == 78 ? 45 : 31, "EMPLOYEE");
        job.PrintTextCentred(x, 50, x == 78 ? 45 : 31, x == 78 ? "NUMBER" : "CODE");
    }
    job.PrintTextCentred(78, 45, 45, "ACCOUNT");
    job.PrintTextCentred(123, 45, 31, "SORT");
    job.PrintTextCentred(154, 45, 31, "AMOUNT");
    double total = 0;
    for (int k = 1; k <= n; ++k) {
        const auto& e = entries[first + static_cast<std::size_t>(k - 1)];
        const double y = 57 + 4.0 * k;
        // Rounded the way BankTotal rounds each payment, so that page totals are built from the
        // same pence.
        const double amount = common::RoundToPenceSingle(static_cast<float>(e.Amount));
        job.PrintTextCentred(3, y, 75, e.AccountName);
        job.PrintTextCentred(78, y, 45, e.AccountNumber);
        job.PrintTextCentred(123, y, 31, e.SortCode);
        job.PrintDoubleAmountRightIfNonZero(185, y, amount, 4);
        total += amount;
    }
    // 4.5 below the table's bottom line at 65 + 4n, so the total lands inside its box.
    job.PrintTextRightAligned(152, 69.5 + 4.0 * n, "Total on Page");
    job.PrintDoubleAmountRightIfNonZero(185, 69.5 + 4.0 * n, common::RoundToPence(total), 4);
}

} // namespace

std::vector<BankPrintRow> GiroSlipRows(const store::DataSet& data, int period, int group,
                                       int singleEmployee) {
    // A number outside the employee range means the whole group, as in CollectBankPayments.
    const bool single = singleEmployee >= 1 && singleEmployee <= store::MaxEmployees;
    return MonthRows(data, period, single ? singleEmployee : 1, single, [&](int category, float drawings) {
        // A partner appears for groups 1 and 3, and only when the month's drawings pass the net
        // pay rule's own test; other employees appear for groups 1 and 2.
        if (category == PartnersCategory)
            return (group == 1 || group == 3) && payrun::DrawingsOverFivePence(drawings);
        return group == 1 || group == 2;
    });
}

// Differs from GiroSlipRows in its tests: a partner needs drawings of more than half a penny, and
// other employees are listed for any group but 3.
std::vector<BankPrintRow> ScheduleRows(const store::DataSet& data, int period, int group) {
    return MonthRows(data, period, 1, false, [&](int category, float drawings) {
        if (category == PartnersCategory) return (group == 1 || group == 3) && drawings > 0.005f;
        return group != 3;
    });
}

// Splits `count` rows into sheets whose sizes add up to it. With no limit given, up to 40 rows
// share one sheet and more are cut at 40, so 95 rows give 40, 40 and 15. No rows give one sheet of
// size 0, so an empty schedule still prints its headings.
std::vector<int> SchedulePageSizes(int count, int maxPerSheet) {
    int m = maxPerSheet;
    if (count > 40 && m == 0) m = 40;
    // Also keeps zero away from the division below.
    if (m <= 0 || m >= count) return {count};
    std::vector<int> pages(static_cast<std::size_t>(count / m), m);
    // The rest goes on a last, shorter sheet; an exact multiple adds none.
    if (count % m) pages.push_back(count % m);
    return pages;
}

// Prints three slips to a page and returns the number of the page reached, which is 1 even when
// there are no rows.
int PrintBankGiroCredits(common::PrintJob& job, const std::vector<BankPrintRow>& rows,
                         const store::PracticeSettings& practice, const std::string& giroDate) {
    int page = 1;
    int k = 0;
    for (const auto& row : rows) {
        // Cancelling is looked at before each slip, so one already begun is finished.
        if (job.PrintCancelled == -1) return page;
        // A new page is started only when another slip is waiting, so three or six slips leave no
        // blank page behind.
        if (k == 3) {
            job.Canvas().NewPage();
            ++page;
            job.ShowPageText("Page " + std::to_string(page));
            k = 0;
        }
        // k is raised in the call itself, so the slip gets 1, 2 or 3 and k is then the number on
        // the page.
        GiroSlip(job, row, practice, giroDate, ++k);
    }
    return page;
}

// Returns the sheets printed; after cancelling that is the number finished before the stop, which
// p already holds because it counts from 0.
int PrintBankPaymentSchedule(common::PrintJob& job, const std::vector<BankPrintRow>& rows, int maxPerSheet,
                             const store::PracticeSettings& practice, const BankPrintStamp& stamp) {
    const auto sizes = SchedulePageSizes(static_cast<int>(rows.size()), maxPerSheet);
    std::size_t first = 0;
    for (std::size_t p = 0; p < sizes.size(); ++p) {
        if (job.PrintCancelled == -1) return static_cast<int>(p);
        // The first sheet goes on the page already open.
        if (p) job.Canvas().NewPage();
        job.ShowPageText("Page " + std::to_string(p + 1));
        SchedulePage(job, rows, first, sizes[p], practice, stamp);
        // Moves on by the size just printed, so the next sheet starts at the first row not yet
        // shown.
        first += static_cast<std::size_t>(sizes[p]);
    }
    return static_cast<int>(sizes.size());
}

// Lists employees straight from the records without looking at any month's pay. With `which` at -1
// those not paid by bank are listed too, with a note in place of their details.
int PrintBankingDetailsList(common::PrintJob& job, const store::DataSet& data, int which,
                            const BankPrintStamp& stamp) {
    int page = 0;
    // Starts as if a page were full, so the first listed employee opens page 1; when nobody is
    // listed no page is drawn and 0 is returned.
    int k = 60;
    auto employees = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees && job.PrintCancelled != -1; ++e) {
        const auto r = data.ReadEmployeeRecord(employees, e);
        const bool byBank = store::InUse(r.BankDetailsPresent);
        if (!store::InUse(r.InUse) || (which != -1 && !byBank)) continue;
        if (k == 60) {
            if (page) job.Canvas().NewPage();
            ++page;
            BankingListPage(job, stamp);
            k = 0;
        }
        // k is raised before use: the first row stands at 34.7 and the sixtieth at 253. An
        // employee with only the note takes up a row as well.
        const double y = 31 + 3.7 * ++k;
        job.PrintTextCentred(3, y, 25, store::EmployeeFullName(r));
        if (!byBank) {
            job.PrintTextAt(54, y, "This employee is not paid by bank transfer.");
            continue;
        }
        job.PrintTextCentred(28, y, 12, r.BACSReference.Trimmed());
        job.PrintTextCentred(40, y, 12, DashedSortCode(r.SortCode.Str()));
        job.PrintTextCentred(52, y, 20, r.AccountNumber.Trimmed());
        job.PrintTextCentred(72, y, 35, r.BankName.Trimmed());
        job.PrintTextCentred(107, y, 45, r.BranchName.Trimmed());
        // The name is cut to 30 characters before trimming to fit its column.
        job.PrintTextCentred(152, y, 40, store::Trim(r.AccountName.Str().substr(0, 30)));
    }
    return page;
}

// Prints 40 entries to a page, so 95 entries take pages of 40, 40 and 15. No entries give no page;
// PrintBankFileReadBack stops before that with a message.
int PrintBankFileSummary(common::PrintJob& job, const std::vector<BankFileEntry>& entries,
                         const std::string& bankFilePath, const BankPrintStamp& stamp) {
    int pages = 0;
    for (std::size_t first = 0; first < entries.size() && job.PrintCancelled != -1; first += 40) {
        // One expression does both jobs: the old value is 0 for the first page, which needs no
        // page break, and the count goes up each time.
        if (pages++) job.Canvas().NewPage();
        SummaryPage(job, entries, first, static_cast<int>(std::min<std::size_t>(40, entries.size() - first)),
                    bankFilePath, stamp);
    }
    return pages;
}

// Reads the file before touching the printer, so a file that cannot be used gives a message and no
// print job. Returns true only when the whole summary was printed and the document ended.
bool PrintBankFileReadBack(common::PrintJob& job, platform::Prompter& prompter,
                           const std::string& transferBox, int format, bool inColour,
                           const store::PracticeSettings& practice, const BankPrintStamp& stamp) {
    using platform::Icon;
    const std::string path = store::Trim(transferBox);
    // Nothing in the result tells which format a file was written in, so `format` must be the one
    // chosen when it was made.
    const auto read = ReadBankFile(path, format);
    switch (read.Status) {
    case BankReadStatus::NoFile:
        prompter.Tell(
            "No bank file",
            "The computer cannot identify the file which is said to have the details for the bank "
            "transfer." +
                std::string(ParagraphBreak) +
                "This probably means that you have not yet clicked on 'OK' to produce the bank file." +
                ParagraphBreak +
                "Try creating the bank file by clicking on 'OK' and then try to print the details again.",
            Icon::Error);
        return false;
    case BankReadStatus::FaultyFile:
        prompter.Tell(
            "Error in file",
            "The file which has been created to pass payment details to the bank seems to be faulty." +
                std::string(ParagraphBreak) +
                "Try to create the file again.  If it continues to be faulty you will have to contact the "
                "payroll helpline.",
            Icon::Error);
        return false;
    case BankReadStatus::MissingOpening:
        prompter.Tell(
            "Error in file",
            "The file to transfer employee banking details seems to be faulty." +
                std::string(ParagraphBreak) +
                "The file name in the file name box does not contain the correct transfer details." +
                ParagraphBreak + "Try creating the file again by clicking on 'OK'",
            Icon::Error);
        return false;
    // The reader's own text names the file, so it opens the message.
    case BankReadStatus::TooLarge:
        prompter.Tell(
            "Error in file",
            read.Refusal + " It is no bank file the payroll program has made, so it has not been read." +
                ParagraphBreak +
                "Try creating the bank file by clicking on 'OK' and then try to print the details again.",
            Icon::Error);
        return false;
    case BankReadStatus::Read:
        break;
    }
    // A file can be read without fault and still hold no payment, for example an empty one in a
    // format without an opening record.
    if (read.Entries.empty()) {
        prompter.Tell(
            "No entries",
            "There are no entries in the bank file for this month." + std::string(ParagraphBreak) +
                "This suggests that you have not yet calculated the payroll for this month, or you have not "
                "created a bank file for this month by clicking on the 'OK' button" +
                ParagraphBreak + "Return and check both points",
            Icon::Error);
        return false;
    }
    // Shading and colour are set on the job before the pages are drawn, since ShadeTable chooses
    // its colours from them.
    job.PrintShading = practice.PrintShading;
    job.PrintInColour = inColour ? 1 : 0;
    job.ShowPrintProgress("Printing Bank Details", "Details in Bank File");
    job.SetupPrinter();
    // A failed printer setup ends here, before anything is drawn.
    if (job.PrinterSetupFailed == -1) return false;
    PrintBankFileSummary(job, read.Entries, path, stamp);
    // After cancelling the document is not ended here, and the caller learns of it from the false
    // result.
    if (job.PrintCancelled == -1) return false;
    job.Canvas().EndDocument();
    return true;
}

} // namespace views
