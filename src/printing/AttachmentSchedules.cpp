/*
 * Turns the attachment deductions of a payroll year into two printed summaries: one month across
 * the employees, and one employee across twelve months. The rows or pages are gathered first by
 * functions that draw nothing, and the print functions then lay them out at fixed page
 * coordinates. Both read the monthly records, where slot type - 1 belongs to attachment type 1 to
 * 12. Shading goes down before the rules and text that lie over it.
 */
#include "printing/AttachmentSchedules.h"

#include <array>

#include "common/Rounding.h"
#include "payrun/AttachmentOrders.h"

namespace printing {

namespace {

using common::RoundToPence;

constexpr platform::PrintColour LightBlue{192, 192, 255}, PaleBlue{218, 218, 255},
    VeryPaleBlue{245, 245, 255}, ScheduleGrey{224, 224, 224};

// Gives, for example, "Tuesday 05 March 2024". Month has to be 1 to 12, as it indexes the name
// table directly.
std::string LongDate(const PrintMoment& m) {
    static const char* days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    // Day of the week by Zeller's rule, for the Gregorian calendar.
    int y = m.Year, mo = m.Month;
    // The rule counts January and February as months 13 and 14 of the year before, which puts the
    // leap day last. Only the local copies move; the printed month and year come from the moment.
    if (mo < 3) {
        mo += 12;
        --y;
    }
    // For 1 January 2024, mo is 13 and y is 2023: 1 + 36 + 2023 + 505 - 20 + 5 = 2550, and 2550 %
    // 7 = 2, a Monday.
    const int h = (m.Day + 13 * (mo + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7; // 0 = Saturday
    const std::string day = m.Day < 10 ? "0" + std::to_string(m.Day) : std::to_string(m.Day);
    // h counts from Saturday but the table from Sunday, so adding 6 modulo 7 steps back one place:
    // 2 becomes 1, Monday.
    return std::string(days[(h + 6) % 7]) + " " + day + " " + months[m.Month - 1] + " " +
           std::to_string(m.Year);
}

// Two cells meet at x = 64, so the heading is centred in a width of right - 64. formColour fills
// the first cell only when not printing in colour. The heading font stays set, so callers choose
// their own afterwards.
void TitleBand(common::PrintJob& job, double right, const std::string& heading,
               platform::PrintColour formColour) {
    const bool colour = job.PrintInColour == 1;
    UseFont(job, 12, true);
    if (job.PrintShading) {
        job.ShadeBox(6, 4, 64, 11, colour ? LightBlue : formColour);
        job.ShadeBox(64, 4, right, 11, colour ? PaleBlue : ScheduleGrey);
        for (double y : {4.0, 11.0})
            job.DrawHorizontalLine(6, right, y);
        for (double x : {6.0, 64.0, right})
            job.DrawVerticalLine(x, 4, 11);
    }
    job.PrintTextAt(8, 5, "Summary of Attachments");
    job.PrintTextCentred(64, 5, right - 64, heading);
}

// Draws the blank form, called again after a page turn: headings from 40 to 50, rows to 240,
// totals strip to 250. It has to come before the page's rows, or its shading would go over them.
void MonthlyPage(common::PrintJob& job, const std::string& month, const PrintMoment& moment,
                 platform::PrintColour formColour) {
    TitleBand(job, 100, month, formColour);
    UseFont(job, 8);
    job.PrintTextRightAligned(191, 6, "Printed on " + LongDate(moment) + " (" + ClockTime(moment) + ")");
    UseFont(job, 10);
    job.PrintTextAt(8, 20,
                    "This summary shows all the attachments deducted from all employee's in " + month + ".");
    job.PrintTextAt(8, 24, "It can be used to construct payment schedules to the relevant agencies.");
    const bool colour = job.PrintInColour == 1;
    job.ShadeBoxWithoutBorder(8, 40, 179, 50, colour ? PaleBlue : ScheduleGrey);
    if (colour) job.ShadeBoxWithoutBorder(8, 50, 179, 240, VeryPaleBlue);
    job.ShadeBoxWithoutBorder(112, 240, 179, 250, colour ? PaleBlue : ScheduleGrey);
    // These lines run on to 250 to enclose the two totals; the other columns stop at 240, leaving
    // the strip open for its label.
    for (double x : {112.0, 147.0, 179.0})
        job.DrawVerticalLine(x, 40, 250);
    for (double x : {8.0, 54.0})
        job.DrawVerticalLine(x, 40, 240);
    for (double y : {40.0, 50.0, 240.0})
        job.DrawHorizontalLine(8, 179, y);
    job.DrawHorizontalLine(112, 179, 250);
    job.PrintTextCentred(8, 43, 46, "Employee");
    job.PrintTextCentred(54, 43, 58, "Type of Attachment");
    job.PrintTextCentred(112, 43, 35, "Employee Deduction");
    job.PrintTextCentred(147, 43, 32, "Employer's Fee");
}

} // namespace

const std::string& AttachmentTypeName(int type) {
    static const std::array<std::string, 13> names{
        "",
        "Child Support Agency (DEO)",
        "Community Charge (CCAEO)",
        "Council Tax (CTAEO)",
        "Attachment of Earnings (Old)",
        "Earnings Arrestment (Scotland)",
        "Attachment of Earnings (New)",
        "Second order for Child Support Agency (DEO)",
        "Second order for Community Charge (CCAEO)",
        "Second order for Council Tax (CTAEO)",
        "Second Attachment of Earnings - AEO (Old Version)",
        "Second Earnings Arrestment (EA - Scotland)",
        "Second Attachment of Earnings - New version from April 05"};
    // Any type outside 1 to 12 gets entry 0, the empty text, so at() never throws.
    return names.at(type >= 1 && type <= 12 ? static_cast<std::size_t>(type) : 0);
}

// Rows come out by employee number, then by type. An unused employee or month adds none, so the
// list can be empty.
std::vector<AttachmentLine> MonthlyAttachmentLines(const PayrollYear& year, int period) {
    std::vector<AttachmentLine> lines;
    for (int e = 1; e <= MaxEmployees; ++e) {
        if (!store::InUse(year.Employee(e).InUse)) continue;
        const auto& m = year.Monthly(e, period);
        if (!store::InUse(m.InUse)) continue;
        bool first = true;
        for (int type = 1; type <= 12; ++type) {
            const auto k = static_cast<std::size_t>(type - 1);
            if (!store::InUse(m.AttachmentApplied[k])) continue;
            // With types 2 and 5 applied, the type 2 row carries the name and the type 5 row an
            // empty one, which prints blank.
            lines.push_back({e, first ? store::EmployeeFullName(year.Employee(e)) : std::string(), type,
                             common::PenceOfSingle(m.AttachmentDeduction[k]),
                             payrun::AttachmentFeesTaken(m, k)});
            first = false;
        }
    }
    return lines;
}

// False means the printer set-up failed, before any drawing. A month without rows still prints its
// form, with zero totals.
bool PrintMonthlyAttachments(common::PrintJob& job, const PayrollYear& year, int period,
                             const PrintMoment& moment, platform::PrintColour formColour) {
    job.SetupPrinter();
    if (job.PrinterSetupFailed == -1) return false;
    job.SetPortrait();
    const std::string month = MonthName(period);
    const auto lines = MonthlyAttachmentLines(year, period);
    double deductions = 0;
    int fees = 0;
    MonthlyPage(job, month, moment, formColour);
    // A page turns only when another row is waiting, so an exactly full last page takes the totals
    // itself. Testing i > 0 stops the first row from turning the page just drawn.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A full page carries its running totals forward instead of printing over them.
        if (i > 0 && i % AttachmentLinesPerPage == 0) {
            UseFont(job, 10);
            job.PrintTextRightAligned(107, 243, "Carried forward");
            job.PrintDoubleAmountRight(147, 243, deductions, 6);
            job.PrintDoubleAmountRight(179, 243, fees, 6);
            job.Canvas().NewPage();
            MonthlyPage(job, month, moment, formColour);
        }
        const auto& l = lines[i];
        // Index 0 prints at 54, index 1 at 59, and the first row after a page turn at 54 again.
        // AttachmentLinesPerPage has to keep the last row above the rule at 240.
        const double y = 49 + 5.0 * static_cast<double>(i % AttachmentLinesPerPage + 1);
        UseFont(job, 10);
        if (!l.Name.empty()) job.PrintTextCentred(8, y, 46, l.Name);
        UseFont(job, l.Type <= 6 ? 10 : 8);
        job.PrintTextCentred(54, y, 58, AttachmentTypeName(l.Type));
        UseFont(job, 10);
        job.PrintDoubleAmountRight(147, y, l.Deduction, 6);
        job.PrintDoubleAmountRight(179, y, static_cast<double>(l.Fee), 6);
        // Rounding at each step stops binary fractions from building up; fees are whole numbers
        // and need none. Neither total restarts at a page turn.
        deductions = RoundToPence(deductions + l.Deduction);
        fees += l.Fee;
    }
    UseFont(job, 10);
    job.PrintTextRightAligned(107, 243, "Totals");
    job.PrintDoubleAmountRight(147, 243, deductions, 6);
    job.PrintDoubleAmountRight(179, 243, fees, 6);
    job.Canvas().EndDocument();
    return true;
}

// A type gets a page only if it was applied in at least one month in use.
std::vector<EmployeeAttachmentPage> EmployeeAttachmentPages(const PayrollYear& year, int employee) {
    std::vector<EmployeeAttachmentPage> pages;
    for (int type = 1; type <= 12; ++type) {
        const auto k = static_cast<std::size_t>(type - 1);
        EmployeeAttachmentPage page;
        page.Type = type;
        bool applied = false;
        for (int p = 1; p <= 12; ++p) {
            const auto& m = year.Monthly(employee, p);
            if (!store::InUse(m.InUse) || !store::InUse(m.AttachmentApplied[k])) continue;
            applied = true;
            const EmployeeAttachmentMonth month{common::PenceOfSingle(m.AttachmentDeduction[k]),
                                                payrun::AttachmentFeesTaken(m, k)};
            // Other months keep an empty slot, unlike an applied month with a zero deduction,
            // which holds a value.
            page.Months[static_cast<std::size_t>(p - 1)] = month;
            page.Total = RoundToPence(page.Total + month.Deduction);
            page.Fees += month.Fee;
        }
        if (applied) pages.push_back(page);
    }
    return pages;
}

// Each type is a document of its own, with its own set-up and end, so false can come after earlier
// types have printed. With no pages the printer is not set up and the result is true.
bool PrintEmployeeAttachments(common::PrintJob& job, const PayrollYear& year, int employee,
                              const PrintMoment& moment, platform::PrintColour formColour) {
    const std::string name = store::EmployeeFullName(year.Employee(employee));
    const bool colour = job.PrintInColour == 1;
    for (const auto& page : EmployeeAttachmentPages(year, employee)) {
        job.SetupPrinter();
        if (job.PrinterSetupFailed == -1) return false;
        job.SetPortrait();
        job.Canvas().SetLineWidth(1);
        job.SetTransparentPrinting();
        TitleBand(job, 140, name, formColour);
        UseFont(job, 8);
        job.PrintTextRightAligned(191, 6, "Printed on " + DateText(moment) + " (" + ClockTime(moment) + ")");
        UseFont(job, 10);
        job.PrintTextAt(50, 22, "This summary shows the monthly attachment payments for the above employee.");
        UseFont(job, 14, true);
        job.PrintTextAt(50, 34, "Type of Attachment  -  " + AttachmentTypeName(page.Type));
        UseFont(job, 10);
        job.ShadeBoxWithoutBorder(80, 50, 150, 60, colour ? PaleBlue : ScheduleGrey);
        job.ShadeBoxWithoutBorder(50, 60, 80, 160, colour ? PaleBlue : ScheduleGrey);
        if (colour) job.ShadeBoxWithoutBorder(80, 60, 150, 160, VeryPaleBlue);
        job.ShadeBoxWithoutBorder(80, 160, 150, 170, colour ? PaleBlue : ScheduleGrey);
        job.DrawHorizontalLine(80, 150, 50);
        job.DrawHorizontalLine(80, 150, 170);
        job.DrawHorizontalLine(50, 150, 60);
        job.DrawHorizontalLine(50, 150, 160);
        job.DrawVerticalLine(50, 60, 160);
        for (double x : {80.0, 115.0, 150.0})
            job.DrawVerticalLine(x, 50, 170);
        job.PrintTextCentred(80, 53, 35, "Employee Deduction");
        job.PrintTextCentred(115, 53, 35, "Employer's Fee");
        for (int m = 1; m <= 12; ++m) {
            // Month 1 prints at 63 and month 12 at 151, inside the frame from 60 to 160. The name
            // is printed before the slot is tested, so an empty month still shows, without
            // amounts.
            const double y = 55 + 8.0 * m;
            job.PrintTextCentred(50, y, 30, MonthName(m));
            const auto& month = page.Months[static_cast<std::size_t>(m - 1)];
            if (!month) continue;
            job.PrintDoubleAmountRight(115, y, month->Deduction, 6);
            job.PrintDoubleAmountRight(150, y, static_cast<double>(month->Fee), 6);
        }
        job.PrintDoubleAmountRight(115, 163, page.Total, 6);
        job.PrintDoubleAmountRight(150, 163, page.Fees, 6);
        job.Canvas().EndDocument();
    }
    return true;
}

} // namespace printing
