/*
 * Works out one employee's pension figures for the year and prints them on three sheets: a
 * worksheet, a look-alike of the electronic SD55 and the Scottish NSR 03. Each print function
 * reads the employee record, has AnnualReturnFigures gather the twelve months, prints its numbered
 * fields and ends with ReturnTable, which draws the monthly table from a TableLayout. Totals are
 * indexed by table column number, so the fields, their "See column" hints and the table all draw
 * on the same sums. The Scottish sheet replaces the total of column 9 with its own count of days
 * before printing. Nothing is kept between calls.
 */
#include "pensions/AnnualReturns.h"

#include <cmath>
#include <vector>

#include "common/NumberText.h"
#include "common/PrintPrimitives.h"
#include "common/Rounding.h"
#include "pensions/PrintStyle.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace pensions {

namespace {

using common::FormatAmountText;
using common::RoundToPenceSingle;

// The pound sign is the single byte A3, as in Latin-1, not UTF-8. The space after it also ends the
// hex escape, which would otherwise swallow a following hex digit.
std::string Money(double amount) {
    return "\xA3 " + FormatAmountText(amount);
}

std::string RateText(float rate) {
    return common::FixedText(static_cast<double>(rate), 2) + "%";
}

// The month-by-month table of the three sheets.
struct TableLayout {
    // Column c lies between Edges[c] and Edges[c + 1], so n figure columns need n + 2 edges.
    std::vector<double> Edges; // month column, then figure columns 1..n
    // Top, FirstRow and BodyEnd are positions on the page; HeadingDepth, TotalsDepth and RowPitch
    // are distances. The totals band starts at BodyEnd.
    double Top = 0, HeadingDepth = 0, FirstRow = 0, RowPitch = 0, BodyEnd = 0, TotalsDepth = 0, FontSize = 8;
    bool WholeTimeColumns = false; // columns 8 and 9
    // The part-time heading spans columns 7 to 9; else 7 and 8, and column 9 is headed from the top.
    bool DaysInGroup = true;
    // Used for both the month figures and the total of column 7, so that they line up.
    double HoursGap = 3;
    // Tops of the heading lines, in mm from the table's top: the month caption, the captions over
    // column groups, the pay pair under "Pensionable Pay", the first of three lines and of two lines,
    // the pitch between lines, the column numbers.
    struct {
        // Layout and the Scottish sheet fill these by position, so a change of order here must be
        // made in both.
        double Month, GroupCaption, PayPair, ThreeLines, TwoLines, Pitch, Numbers;
    } Heading{};
};

// Draws the frame, the headings, twelve month rows and the totals band. Edges must hold at least 9
// entries, and 11 when WholeTimeColumns is set, because the edges are read by fixed index.
void ReturnTable(common::PrintJob& job, const TableLayout& t, const ReturnFigures& f) {
    const auto& x = t.Edges;
    const double headEnd = t.Top + t.HeadingDepth;
    const double totalsEnd = t.BodyEnd + t.TotalsDepth;
    // One edge closes the table and one column is the month: 11 edges give 9 figure columns, 9
    // edges give 7.
    const int columns = static_cast<int>(x.size()) - 2;
    // The shading goes down first so that the rules and the text are drawn on top of it.
    ShadeHeading(job, x.front(), t.Top, x.back(), headEnd);
    ShadeBody(job, x.front(), headEnd, x.back(), t.BodyEnd);
    // The totals band is in two parts with a gap under column 6, which holds the full-time or
    // part-time mark and has no total.
    ShadeHeading(job, x[1], t.BodyEnd, x[6], totalsEnd);
    ShadeHeading(job, x[7], t.BodyEnd, x.back(), totalsEnd);
    for (double y : {t.Top, headEnd, t.BodyEnd})
        job.DrawHorizontalLine(x.front(), x.back(), y);
    job.DrawHorizontalLine(x[1], x[6], totalsEnd);
    job.DrawHorizontalLine(x[7], x.back(), totalsEnd);
    const double groupLine = t.Top + t.HeadingDepth * 0.35;
    const int groupEnd = t.DaysInGroup ? 10 : 9; // the edge that closes the part-time group
    // The rule under "Pensionable Pay" joins columns 1 and 2; the one below it joins the part-time
    // columns.
    job.DrawHorizontalLine(x[1], x[3], groupLine);
    if (t.WholeTimeColumns) job.DrawHorizontalLine(x[7], x[groupEnd], groupLine);
    job.DrawVerticalLine(x.front(), t.Top, t.BodyEnd);
    for (std::size_t i = 1; i < x.size(); ++i) {
        // An edge inside a column group starts at the group rule, so that it does not cut through
        // the caption spanning the group. The others start at the top of the table.
        const bool underGroup = i == 2 || (t.WholeTimeColumns && (i == 8 || (i == 9 && t.DaysInGroup)));
        job.DrawVerticalLine(x[i], underGroup ? groupLine : t.Top, totalsEnd);
    }
    // The thick pen is for the three outer frames; it is set back to 1 so that later drawing is
    // not thick as well.
    SetLineWidth(job, 5);
    job.DrawRectangle(x.front(), t.Top, x.back() - x.front(), t.BodyEnd - t.Top);
    job.DrawRectangle(x[1], t.BodyEnd, x[6] - x[1], t.TotalsDepth);
    job.DrawRectangle(x[7], t.BodyEnd, x.back() - x[7], t.TotalsDepth);
    SetLineWidth(job, 1);

    UseFont(job, t.FontSize);
    const auto& h = t.Heading;
    // Centres the lines in column c, the first one `from` below the top of the table and the rest
    // `pitch` apart.
    auto head = [&](int c, std::vector<const char*> lines, double from, double pitch) {
        double y = t.Top + from;
        for (const char* line : lines) {
            job.PrintTextCentred(x[c], y, x[c + 1] - x[c], line);
            y += pitch;
        }
    };
    head(0, {"Month"}, h.Month, h.Pitch);
    job.PrintTextCentred(x[1], t.Top + h.GroupCaption, x[3] - x[1], "Pensionable Pay");
    head(1, {"Employee"}, h.PayPair, h.Pitch);
    head(2, {"Employer"}, h.PayPair, h.Pitch);
    head(3, {"Basic", "Employee", "Contribution"}, h.ThreeLines, h.Pitch);
    head(4, {"Additional", "Services", "Contribution"}, h.ThreeLines, h.Pitch);
    head(5, {"Employer", "Contribution"}, h.TwoLines, h.Pitch);
    head(6, {"Full or", "Part", "Time"}, h.ThreeLines, h.Pitch);
    if (t.WholeTimeColumns) {
        job.PrintTextCentred(x[7], t.Top + h.GroupCaption, x[groupEnd] - x[7], "Part-time employees");
        // Under the part-time rule, two lines clear of the column numbers below them.
        const double under = groupLine - t.Top + 1;
        // With a heading 20 mm deep the group rule is at 7, so these lines fall at 8 and 11.5,
        // above the column numbers at about 15.5.
        head(7, {"Hrs worked", "in month"}, under, 3.5);
        head(8, {"WTE hrs", "in month"}, under, 3.5);
        if (t.DaysInGroup)
            head(9, {"WTE days", "in month"}, under, 3.5);
        else
            head(9, {"WTE", "days in the", "in month"}, h.ThreeLines, h.Pitch);
    } else {
        head(7, {"Hours worked", "in month", "(part-timers)"}, h.ThreeLines, h.Pitch);
    }
    // These are the numbers that the "See column" hints in the field lists refer to. The month
    // column has none.
    for (int c = 1; c <= columns; ++c)
        job.PrintTextCentred(x[c], t.Top + h.Numbers, x[c + 1] - x[c], std::to_string(c));

    for (int m = 1; m <= 12; ++m) {
        const double y = t.FirstRow + t.RowPitch * (m - 1);
        const auto& r = f.Months[m];
        job.PrintTextCentred(x[0], y, x[1] - x[0], MonthName(m));
        // A month without a row still shows its name, so the table always has twelve lines.
        if (!r.Row) continue;
        // The order is that of columns 1 to 5. Figure c belongs to column c + 1, whose right edge
        // is x[c + 2].
        const float figures[] = {r.EmployeePay, r.EmployerPay, r.Basic, r.Additional, r.Employer};
        for (int c = 0; c < 5; ++c)
            job.PrintAmountRightIfNonZero(x[c + 2], y, figures[c]);
        job.PrintTextCentred(x[6], y, x[7] - x[6], r.FullOrPartTime);
        // Hours and days are printed for months marked PartTime alone; the Scottish sheet sets
        // that mark on other months to have their days printed.
        if (!r.PartTime) continue;
        job.PrintAmountRightIfNonZero(x[8], y, r.Hours, t.HoursGap);
        if (!t.WholeTimeColumns) continue;
        job.PrintAmountRightIfNonZero(x[9], y, r.WholeTimeHours);
        job.PrintDoubleAmountRightIfNonZero(x[10], y, r.Days.Days);
        // No whole-time hours: the days cannot be worked out; the row is marked for the reader.
        if (r.Days.NoWholeTimeHours) job.PrintTextAt(x[10] + 0.5, y, "*");
    }
    // The totals stand in their band as the month figures stand in theirs.
    const double y = t.BodyEnd + (t.FirstRow - t.Top - t.HeadingDepth);
    // Totals[c + 1] goes to column c + 1, as in the month rows. With the layouts used here y is
    // 1.5 mm below the top of the band, the same gap as above the first month.
    for (int c = 0; c < 5; ++c)
        job.PrintDoubleAmountRightIfNonZero(x[c + 2], y, f.Totals[c + 1]);
    job.PrintDoubleAmountRightIfNonZero(x[8], y, f.Totals[7], t.HoursGap);
    if (t.WholeTimeColumns) {
        job.PrintDoubleAmountRightIfNonZero(x[9], y, f.Totals[8]);
        job.PrintDoubleAmountRightIfNonZero(x[10], y, f.Totals[9]);
    }
    // The footnote explains the asterisk, so it needs both a flagged month and the days column in
    // which the asterisk is printed.
    if (f.AnyDaysFlagged && t.WholeTimeColumns) {
        UseFont(job, 7, false, true);
        job.PrintTextAt(x[0], totalsEnd + 1,
                        "* No whole-time monthly hours were recorded for this month: its whole-time days are "
                        "shown as 0.");
    }
}

// Turns column widths and depths in mm into page positions. For the worksheet, top 165, heading 20
// and body 57 put the first row at 186.5 and the end of the body at 242; twelve rows 4.5 apart put
// the last one at 236. DaysInGroup keeps its default of true.
TableLayout Layout(double left, const std::vector<double>& widths, double top, double heading, double pitch,
                   double body, double totals, double font, bool wholeTime, double hoursGap = 3) {
    TableLayout t;
    // The edges are a running sum: left 17 with widths 20, 17 and so on gives 17, 37, 54. One more
    // edge than widths results.
    t.Edges.push_back(left);
    for (double w : widths)
        t.Edges.push_back(t.Edges.back() + w);
    t.Top = top;
    t.HeadingDepth = heading;
    t.FirstRow = top + heading + 1.5;
    t.RowPitch = pitch;
    t.BodyEnd = top + heading + body;
    t.TotalsDepth = totals;
    t.FontSize = font;
    t.WholeTimeColumns = wholeTime;
    t.HoursGap = hoursGap;
    // The heading lines scale with the depth, in the order of the struct. For a depth of 20 mm
    // they are 7, 1.6, 10, 2.4, 5, a pitch of 4, and 15.6 for the column numbers.
    t.Heading = {heading * 0.35, heading * 0.08, heading * 0.5, heading * 0.12,
                 heading * 0.25, heading * 0.2,  heading * 0.78};
    return t;
}

} // namespace

// Sorts each month into one of three cases: not counted at all, counted for gross pay only, or
// counted with a row of figures. Months[1] to Months[12] are filled, and Totals[1] to [5] and [7]
// to [9] match the table columns; column 6 is text.
ReturnFigures AnnualReturnFigures(const PensionSource& source, int employee, const store::EmployeeRecord& e) {
    ReturnFigures f;
    for (int mo = 1; mo <= 12; ++mo) {
        const auto m = source.Monthly(employee, mo);
        auto& r = f.Months[mo];
        if (!store::InUse(m.InUse) || m.PensionScheme != 1) continue;
        r.Counted = true;
        // Added before the test for pensionable pay, so a month in the scheme without such pay
        // still counts towards gross pay though it gets no row.
        f.GrossPay += m.NIablePay;
        // The false call gives column 1, the employee's pay, and the true call column 2, the
        // employer's.
        const float p = PensionablePayAfterVouchers(m, false);
        const float q = PensionablePayAfterVouchers(m, true);
        // A penny or less, in whole pence: pay less vouchers in single precision carries noise.
        if (common::PenceApart(p, 0) <= 1 && common::PenceApart(q, 0) <= 1) continue;
        // One of the two amounts is enough for a row: employee pay of 0 with employer pay of 50.00
        // is kept, while 0.01 and 0 is passed over.
        r.Row = true;
        r.EmployeePay = p;
        r.EmployerPay = q;
        r.Basic = m.EmployeePension;
        r.Additional = m.AddedYearsContribution;
        r.Employer = m.EmployerPension;
        const float figures[] = {p, q, r.Basic, r.Additional, r.Employer};
        // Each figure is rounded to pence before it is added, so that the total agrees with the
        // pence printed in the column: 10.004 twice adds up to 20.00, not 20.01.
        for (int c = 0; c < 5; ++c)
            f.Totals[c + 1] += RoundToPenceSingle(figures[c]);
        if (e.EmployeeType == 5) {
            // Type 5 is tested first, so the month's part-time setting is ignored for these
            // employees and no hours or days are taken.
            r.FullOrPartTime = "--";
        } else if (m.PensionPartTime == 1) {
            // This goes by the month's own record, so one employee can have both PT and FT months
            // in a year.
            r.FullOrPartTime = "PT";
            r.PartTime = true;
            r.Hours = m.PensionableHours;
            r.WholeTimeHours = m.WholeTimeMonthlyHours;
            r.Days = PartTimeDays(mo, m.PensionableHours, m.WholeTimeMonthlyHours);
            // Once one month lacks whole-time hours the flag stays set for the year, which brings
            // up the footnote.
            f.AnyDaysFlagged = f.AnyDaysFlagged || r.Days.NoWholeTimeHours;
            f.Totals[7] += RoundToPenceSingle(r.Hours);
            f.Totals[8] += RoundToPenceSingle(r.WholeTimeHours);
            f.Totals[9] += common::RoundToPence(r.Days.Days);
        } else if (m.PensionPartTime == 0) {
            // For a value other than 0 or 1 neither branch runs, and the mark keeps its initial
            // value.
            r.FullOrPartTime = "FT";
        }
    }
    f.AnnualRate = AnnualRateOfPay(e);
    return f;
}

// Gives the contracted-out NI earnings as text, with the category letter in front for categories 3
// ("C") and 5 ("E") and none for 4. Other categories show a zero amount without the totals being
// read.
std::string ContractedOutText(const PensionSource& source, int employee, const store::EmployeeRecord& e) {
    const int letter = e.NICategory;
    if (letter < 3 || letter > 5) return "\xA3 0.00";
    const double earnings = ContractedOutEarnings(source.Totals(employee, 12), letter);
    const char* prefix = letter == 3 ? "C \xA3 " : letter == 4 ? "\xA3 " : "E \xA3 ";
    return prefix + FormatAmountText(earnings);
}

// Splits off a last initial standing after a space: "Ann B" gives "Ann" and "B", while "Ann Beth"
// stays whole with "---" as the initial. With several initials only the last is split off. The
// length test comes first because size() - 2 would wrap round on a shorter name.
NSRNames NSRForename(const std::string& forename) {
    const std::string f = store::Trim(forename);
    if (f.size() >= 3 && f[f.size() - 2] == ' ')
        return {store::Trim(f.substr(0, f.size() - 2)), f.substr(f.size() - 1)};
    return {f, "---"};
}

// The order of the tests matters: type 5 goes by membership days, then a part-time month by its
// worked-out days, and only a remaining month by the calendar. join.Month is 0 when there is no
// joining month to allow for. A month before the joining month would get its full length, so the
// caller asks only about months that have a row.
double NSRWorksheetDays(const store::EmployeeRecord& e, const ReturnMonth& month, int m,
                        const SchemeJoin& join) {
    if (e.EmployeeType == 5) return MembershipDays(join, m);
    if (month.PartTime) return month.Days.Days;
    return join.Month != 0 && m == join.Month ? join.DaysInJoinMonth : MonthLengths[m];
}

// Prints the worksheet: a list of fields carrying the SD55 numbers, then the nine-column table
// their figures come from. The stamp is accepted but not printed.
void PrintPensionReturnWorksheet(common::PrintJob& job, const PensionSource& source, int employee,
                                 const PrintStamp&) {
    const auto e = source.Employee(employee);
    const auto f = AnnualReturnFigures(source, employee, e);
    ResetPageStyle(job);
    UseFont(job, 10, true);
    job.PrintTextAt(10, 10, "Details for NHS SUPERANNUATION SCHEME - ANNUAL RETURN 2007/08 ");
    job.PrintTextAt(40, 33, "THIS SHEET CANNOT BE SUBMITTED TO THE PENSION AGENCY ");
    UseFont(job, 10);
    job.PrintTextAt(
        20, 17,
        "This sheet supplies most of the information which is requested on the Annual Return to the Pension");
    job.PrintTextAt(
        20, 22,
        "Agency on each employee (SD55).  The information on this sheet should be copied to an official");
    job.PrintTextAt(20, 27,
                    "Annual Return sheet.  The table shows how the various figures have been obtained for "
                    "this employee.");

    const bool assistant = e.EmployeeType == 5;
    // Taken from the employee record, while column 6 of the table goes by each month. Where both
    // settings apply, assistant takes precedence over part-time in the fields below.
    const bool partTime = e.NHSPartTime != 0;
    struct Field {
        const char* Number;
        const char* Label;
        std::string Value;
        const char* Hint;
        // Values are printed bold unless this is set; entries that leave it out get false.
        bool Regular = false;
    };
    const std::vector<Field> fields = {
        {"(1)", "Surname", e.Surname.Trimmed(), ""},
        {"(2)", "Other names", e.Forename.Trimmed(), ""},
        {"(3)", "Sex", e.Sex == 1 ? "Male" : "Female", ""},
        {"(4)", "Date of Birth", e.DateOfBirth.Trimmed(), ""},
        {"(5)", "NI number", e.NINumber.Trimmed(), ""},
        {"(6)", "SD number", "SD" + e.SuperannuationNumber.Trimmed(), ""},
        {"(7)", "Practice reference number", store::Trim(source.Practice.PensionPracticeReference), ""},
        {"(10)", "Whole-time / Part-time",
         assistant  ? "--"
         : partTime ? "Part-time"
                    : "Full-time",
         ""},
        {"(12)", "Standard hours per week",
         assistant  ? "Not applicable to doctor / assistants"
         : partTime ? FormatAmountText(e.WholeTimeHours)
                    : "--",
         "", assistant},
        {"(13)", "Employee contribution rate", RateText(e.NHSContributionRate), ""},
        {"(14)", "NI status", "E", "(E for \"employed\", not \"E\" NI code)"},
        {"(19)", "Date this (pension) employment commenced", e.PensionJoinDate.Trimmed(), ""},
        {"(23)", "Employee contributions", Money(f.Totals[3]), "(See column 3 in table below)"},
        {"(24)", "Employee Pensionable Pay (no deemed)", Money(f.Totals[1]), "(See column 1 in table below)"},
        {"(25)", "Employers contributions", Money(f.Totals[5]), "(See column 5 in table below)"},
        {"(26)", "Employers Pensionable Pay (incl. all deemed)", Money(f.Totals[2]),
         "(See column 2 in table below)"},
        {"(27)", "Employees gross pay (incl. any non-pensionable)", Money(f.GrossPay), ""},
        {"(28)", "Employees annual rate of pensionable pay", Money(f.AnnualRate), ""},
        {"(29)", "Amount of AVC's paid (no money purchase)", Money(f.Totals[4]),
         "(See column 4 in table below)"},
        {"(31)", "Parttime - total number of pensionable hours worked",
         partTime && !assistant ? FormatAmountText(f.Totals[7]) : "--",
         assistant ? "" : "(See column 7 in table below)"},
        {"(32)", "Amount of employees contracted out NI earnings", ContractedOutText(source, employee, e),
         "(See col 1b+1c of employee P11)"},
    };
    // The 21 fields are 5.5 mm apart, from 45 down to 155, and the table starts at 165. There is
    // space for one more at 160.5; a second would fall inside the table.
    double y = 45;
    for (const auto& field : fields) {
        UseFont(job, 6);
        job.PrintTextRightAligned(23, y + 0.8, std::string(field.Number));
        UseFont(job, 10);
        job.PrintTextAt(25, y, field.Label);
        UseFont(job, 10, !field.Regular);
        job.PrintTextAt(120, y, field.Value);
        // Tests for an empty text. The pointer is read, so a field without a hint must have "" and
        // not a null pointer.
        if (*field.Hint) {
            UseFont(job, 8, false, true);
            job.PrintTextRightAligned(195, y + 0.5, std::string(field.Hint));
        }
        y += 5.5;
    }
    // Ten widths give the month column and nine figure columns, from 17 to 184 mm across; the
    // totals band ends at 249 mm down.
    ReturnTable(job, Layout(17, {20, 17, 17, 17, 17, 17, 10, 17, 17, 18}, 165, 20, 4.5, 57, 7, 8, true), f);
}

// Prints the SD55 look-alike in two lists, the fields fixed on the agency's screen and those to be
// entered, followed by a seven-column table without the whole-time columns.
void PrintPensionReturnSD55(common::PrintJob& job, const PensionSource& source, int employee,
                            const PrintStamp& stamp, const PhotoPrinter& photo) {
    const auto e = source.Employee(employee);
    const auto f = AnnualReturnFigures(source, employee, e);
    ResetPageStyle(job);
    UseFont(job, 10, true);
    job.PrintTextAt(10, 10, "Details for NHS SUPERANNUATION SCHEME - ANNUAL RETURN 2007/08");
    UseFont(job, 7);
    job.PrintTextAt(10, 15, PrintedOn(stamp));
    // The photo printer is optional. The page style is set again afterwards, so that what it
    // leaves behind does not affect the text.
    if (photo) photo(job, employee, e, 163, 10);
    ResetPageStyle(job);
    UseFont(job, 9);
    job.PrintTextAt(10, 20,
                    "This sheet is designed to resemble the electronic version of the SD55 which is now "
                    "preferred by the ");
    job.PrintTextAt(10, 24,
                    "Agency.  The numbers in the left-hand column correspond to the field numbers in the old "
                    "paper SD55.");
    UseFont(job, 9, true, false, true);
    job.PrintTextAt(20, 33, "Fields fixed on Pension Agency web screen (or on paper SD55)");
    job.PrintTextAt(20, 101, "Fields which should be entered on web screen (or on paper SD55)");

    const bool assistant = e.EmployeeType == 5;
    const bool partTime = e.NHSPartTime != 0;
    const char* notHeld = "Not held in payroll program - accept value on screen/SD55";
    // Value is printed bold as something to enter; Note is printed small and italic, as a remark
    // to the reader.
    enum Kind { Value, Note };
    struct Field {
        const char* Number;
        const char* Label;
        std::string Text;
        Kind What;
        const char* Hint;
    };
    std::string hours;
    Kind hoursKind = Note;
    const char* hoursHint = "";
    if (assistant) {
        hours = "The program does not supply the figure for doctors.";
    } else if (partTime) {
        // Any part of an hour above 0.001 counts as a whole hour: + 0.499, then rounded to a whole number.
        hours = std::to_string(std::lround(f.Totals[7] + 0.499));
        hoursKind = Value;
        hoursHint = "(See column 7 in table below)";
    } else {
        hours = "No entry for full time staff";
    }
    const std::vector<Field> first = {
        {"", "Name", store::EmployeeFullName(e), Value, ""},
        {"", "NI Number", e.NINumber.Trimmed(), Value, ""},
        {"", "SD Number", e.SuperannuationNumber.Trimmed(), Value, ""},
        {"", "EA/GP Personal Reference Number", "No entry  (Do not use the employee payroll number as this)",
         Note, ""},
        {"", "EA Code", store::Trim(source.Practice.PensionPracticeReference), Value, ""},
        {"", "Employment ID", notHeld, Note, ""},
        {"", "Capacity Code", notHeld, Note, ""},
        {"", "Whole-time / Part-time status",
         assistant  ? "--"
         : partTime ? "Part-time"
                    : "Whole-time",
         Value, ""},
        {"", "Employment Type", notHeld, Note, ""},
        {"", "Date of commencement", e.PensionJoinDate.Trimmed(), Value, ""},
        {"", "Contributions year", "2007-08", Value, ""},
    };
    const std::vector<Field> second = {
        {"(23)", "Employee contributions (no AVCs)", Money(f.Totals[3]), Value,
         "(See column 3 in table below)"},
        {"(24)", "Employee's pensionable pay (no deemed)", Money(f.Totals[1]), Value,
         "(See column 1 in table below)"},
        {"(25)", "Employer's contributions", Money(f.Totals[5]), Value, "(See column 5 in table below)"},
        {"(26)", "Employer's pensionable pay (including any deemed)", Money(f.Totals[2]), Value,
         "(See column 2 in table below)"},
        {"(27)", "Employee's gross pay (including any non pensionable)", Money(f.GrossPay), Value, ""},
        {"(28)", "Employee's total annual rate of pensionable pay", Money(f.AnnualRate), Value,
         "(Equals 12 x normal salary in March 2008)"},
        {"(29)", "Employee's AVCs (no money purchase)", Money(f.Totals[4]), Value,
         "(See column 4 in table below)"},
        {"(30)", "Number of non-pensionable days", "0", Value, ""},
        {"(31)", "Total number of pensionable hours", hours, hoursKind, hoursHint},
    };
    // Shared by both lists and by field (32) further down, so that numbers, labels, values and
    // hints keep the same columns.
    auto printField = [&](const Field& field, double y) {
        if (*field.Number) {
            UseFont(job, 6);
            job.PrintTextRightAligned(33, y + 0.8, std::string(field.Number));
        }
        UseFont(job, 9);
        job.PrintTextAt(35, y, field.Label);
        if (field.What == Value) {
            UseFont(job, 9, true);
        } else {
            // Remarks on numbered fields are in 8 point, the others in 7. For an empty Number the
            // first character is the terminating zero, so the comparison still works.
            UseFont(job, field.Number[0] == '(' ? 8 : 7, false, true);
        }
        job.PrintTextAt(120, y, field.Text);
        if (*field.Hint) {
            UseFont(job, 6, false, true);
            job.PrintTextRightAligned(185, y + 0.5, std::string(field.Hint));
        }
    };
    for (std::size_t i = 0; i < first.size(); ++i)
        printField(first[i], 40 + 5.0 * i);
    UseFont(job, 7, false, true);
    // The fixed height of 58 puts this under the fourth field, which is at 55, and above the fifth
    // at 60. It must be moved if fields are added or removed before it.
    job.PrintTextAt(130.5, 58, "(can change if the order of employees is changed.)");
    double y = 108;
    for (const auto& field : second) {
        printField(field, y);
        y += 5;
    }
    UseFont(job, 6);
    // Printed by hand because the address takes several lines, which printField does not provide
    // for. The nine fields above bring y to 153.
    job.PrintTextRightAligned(33, y + 0.8, std::string("(36)"));
    UseFont(job, 9);
    job.PrintTextAt(35, y, "Members private address");
    UseFont(job, 9, true);
    // Moves down on its own while y stays at the label. Empty address parts are passed over
    // without leaving a gap; four full lines end at 165, clear of field (32) at 173.
    double line = y;
    for (const auto& text :
         {e.Address1.Trimmed(), e.Address2.Trimmed(), e.Address3.Trimmed(), e.PostCode.Trimmed()}) {
        if (text.empty()) continue;
        job.PrintTextAt(120, line, text);
        line += 4;
    }
    y += 20;
    printField({"(32)", "Contracted out NI earnings (LEL to UEL)", ContractedOutText(source, employee, e),
                Value, "(See col 1b+1c of employee P11)"},
               y);
    UseFont(job, 7, false, true);
    job.PrintTextAt(35, y + 3.5, "(Only for scheme leavers - not required for year end updates)");

    UseFont(job, 9, true, false, true);
    job.PrintTextAt(70, 187, "Table summarising monthly payments");
    // Eight widths give seven figure columns, so the whole-time flag must be false here: edges 9
    // and 10 do not exist. The hours column is 23 mm wide instead of 17 and takes a larger gap of
    // 7.
    ReturnTable(job, Layout(30, {20, 17, 17, 17, 17, 17, 10, 23}, 193, 14, 3.3, 43, 6, 7, false, 7), f);
}

// Prints the NSR 03 sheet: 24 numbered boxes and the nine-column table. The days are worked out
// again here, since AnnualReturnFigures gives days to part-time months only.
void PrintScottishPensionReturn(common::PrintJob& job, const PensionSource& source, int employee,
                                const PrintStamp&, const PhotoPrinter& photo) {
    const auto e = source.Employee(employee);
    auto f = AnnualReturnFigures(source, employee, e);
    const auto join = JoinInYear(e.PensionJoinDate.Trimmed());
    // The worksheet's days count full-time months too, and its totals add figures rounded to pence.
    f.Totals[9] = 0;
    // Indexed by month from 1, with slot 0 unused. It is kept because the table at the end prints
    // the same days that are totalled here.
    std::array<double, 13> days{};
    for (int m = 1; m <= 12; ++m) {
        if (!f.Months[m].Row) continue;
        days[m] = NSRWorksheetDays(e, f.Months[m], m, join);
        f.Totals[9] += common::RoundToPence(days[m]);
    }
    ResetPageStyle(job);
    UseFont(job, 11, true);
    job.PrintTextAt(10, 10, "NHS SUPERANNUATION SCHEME (SCOTLAND) ANNUAL RETURN 2007/08 (NSR  03)");
    UseFont(job, 9, true);
    job.PrintTextAt(40, 32, "THIS SHEET CANNOT BE SUBMITTED TO THE PENSION AGENCY ");
    UseFont(job, 9);
    job.PrintTextAt(10, 18,
                    "This sheet supplies the information for an employee's Annual Return to the Pension "
                    "Agency (NSR 03).  The");
    job.PrintTextAt(10, 22,
                    "information should be copied to an official NSR 03, or to the Excel worksheet which can "
                    "be obtained from");
    job.PrintTextAt(
        10, 26, "the SPPA.  The table shows how the various figures have been obtained for this employee.");
    if (photo) photo(job, employee, e, 165, 10);
    ResetPageStyle(job);

    const bool assistant = e.EmployeeType == 5;
    const auto names = NSRForename(e.Forename.Trimmed());
    // The salary rate in box 18 is twelve times the sum over the posts in use: 1500 and 250 a
    // month give 21000 a year. It does not use f.AnnualRate.
    double salary = 0;
    for (const auto& post : e.Posts)
        if (store::InUse(post.InUse)) salary += post.MonthlySalary;
    std::string stateEarnings = "\xA3 0.00";
    // The same categories as in ContractedOutText, but rounded to whole pounds and without the
    // category letter: 4321.50 becomes 4322.
    if (e.NICategory >= 3 && e.NICategory <= 5)
        stateEarnings = "\xA3 " + common::FormatWholeText(std::lround(
                                      ContractedOutEarnings(source.Totals(employee, 12), e.NICategory)));
    const std::string joinText = join.Month != 0 ? e.PensionJoinDate.Trimmed() : "01/04/2007";
    const char* unlikely = "Unlikely to apply to GP staff - leave blank.";
    struct Box {
        const char* Label;
        std::string Value;
        bool Note;
        const char* Hint;
        const char* Second = "";
    };
    // A box's number is its place in this list plus one, and the loop below treats numbers 8, 22
    // and 23 specially, so an insertion shifts both the printed numbers and those cases.
    const std::vector<Box> boxes = {
        {"Superannuation Number", e.SuperannuationNumber.Trimmed(), false, ""},
        {"Employment Number", e.ScottishEmploymentNumber.Trimmed(), false, ""},
        {"Pay Reference Number", store::Trim(source.Practice.PensionPracticeReference), false,
         "(Practice Identification Number)"},
        {"Date of Birth", e.DateOfBirth.Trimmed(), false, ""},
        {"Surname", e.Surname.Trimmed(), false, ""},
        {"Forename", names.Forename, false, ""},
        {"Initials", names.Initial, false, ""},
        {"Whole Time Days",
         assistant ? "Not applicable to doctor / assistants" : FormatAmountText(f.Totals[9]), assistant,
         assistant ? "" : "(See column 9 in table below)"},
        {"Employee's Pensionable Pay", Money(f.Totals[1]), false, "(See column 1 in table below)"},
        {"Employer's Pensionable Pay", Money(f.Totals[2]), false, "(See column 2 in table below)"},
        {"Contributions Rate", RateText(e.NHSContributionRate), false, ""},
        {"Employee's Contributions", Money(f.Totals[3]), false, "(See column 3 in table below)"},
        {"Employer's Contributions", Money(f.Totals[5]), false, "(See column 5 in table below)"},
        {"Additional Years Contributions (pre 83)", unlikely, true, ""},
        {"Unreduced Lump Sum Contributions (pre 83)", unlikely, true, ""},
        {"Additional Service Contributions", Money(f.Totals[4]), false, "(See column 4 in table below)"},
        {"Added Benefits,(ULS) Contributions (pre 83)", unlikely, true, ""},
        {"Salary rate at 31st March", "\xA3" + FormatAmountText(12 * salary), false, ""},
        {"State Scheme Earnings", stateEarnings, false, "(Column 1b+1c of employee P11)"},
        {"Start Date", joinText, false, ""},
        {"Domicillary Fees", "Does not apply to GP staff - leave blank.", true, ""},
        {"Type of Employment (Group Code)", "Enter a code   --   1 - Admin staff  2 - Manual workers", true,
         "", "6 - Practice Nurse  9 - Salaried doctors"},
        {"Type of Service",
         assistant            ? "03 - (doctor)"
         : e.NHSPartTime != 0 ? "02  -  (part-time)"
                              : "01  -  (full-time)",
         false, ""},
        {"Arrears of Contributions", "An entry should only be made if the SPPA has issued", true, "",
         "instructions for the recovery of contributions. "},
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // Boxes 1 to 22 run from 40 to 145 in steps of 5. Box 23 drops to 155 because the second
        // line of box 22 is at 148.5, and box 24 at 160 ends with its second line at 163.5, above
        // the table at 172.
        const double y = n <= 22 ? 35 + 5.0 * n : n == 23 ? 155 : 160;
        const auto& b = boxes[i];
        UseFont(job, 6);
        job.PrintTextRightAligned(30, y + 0.8, "(" + std::to_string(n) + ")");
        UseFont(job, 9);
        job.PrintTextAt(32, y, b.Label);
        if (b.Note) {
            UseFont(job, 7, false, true);
            job.PrintTextAt(105, n == 8 ? y : y + 0.5, b.Value);
            // The second line of box 22 is indented to 124.5 to continue its list of codes; that
            // of box 24 starts at the value column.
            if (*b.Second) job.PrintTextAt(n == 22 ? 124.5 : 105, y + 3.5, b.Second);
        } else {
            UseFont(job, 9, true);
            job.PrintTextAt(105, y, b.Value);
        }
        if (*b.Hint) {
            UseFont(job, 7, false, true);
            job.PrintTextRightAligned(185, y, std::string(b.Hint));
        }
    }
    // The NSR 03 table prints every counted month's days, full-time months included.
    ReturnFigures shown = f;
    for (int m = 1; m <= 12; ++m) {
        auto& r = shown.Months[m];
        // Part-time months keep their own days, and with them a possible asterisk. Full-time
        // months and those of type 5 employees go on to be marked.
        if (!r.Row || r.PartTime) continue;
        r.PartTime = true; // prints the days column; hours stay blank
        // The days are those added up above, so the column agrees with its total. The false keeps
        // the asterisk off.
        r.Days = {days[m], false};
    }
    auto layout = Layout(17, {20, 17, 17, 17, 17, 17, 10, 17, 17, 18}, 172, 20, 4, 51, 7, 8, true);
    // Equal to what Layout works out here, 172 + 20 + 1.5, so the totals keep the same gap in
    // their band.
    layout.FirstRow = 193.5;
    // Column 9 gets its own heading from the top, three lines at 3.5, 7.5 and 11.5, and the
    // part-time caption then covers columns 7 and 8.
    layout.DaysInGroup = false;
    layout.Heading = {7.5, 2, 11.5, 3.5, 5.5, 4, 15.5}; // the NSR 03 form's own heading lines
    ReturnTable(job, layout, shown);
}

} // namespace pensions
