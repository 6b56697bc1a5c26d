/*
 * Prints one employee's absence calendar for the tax year and counts the days behind its totals.
 * ForEachAbsentDay turns the absence slots of the monthly records into single days; the shading
 * and CountAbsenceDays both use it, so the picture and the figures follow the same rules. ColumnX
 * and RowTop turn a weekday column and a month row into page positions, and the totals table uses
 * the same rows. SSP figures come straight from each monthly record, not from the counted days.
 */
#include "statutory/AbsenceRecord.h"

#include <cstdio>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "common/Rounding.h"
#include "statutory/TaxMonthDates.h"
#include "store/DataSet.h"
#include "store/Tables.h"

namespace statutory {

using platform::PrintColour;

namespace {

constexpr double GridLeft = 43;
constexpr double Column = 4.3;
constexpr double GridRight = 202.1;

// Gives the left edge of column k, counting from 1. Column 38 is the right edge of the 37th: 43 +
// 4.3 * 37 = 202.1, which is GridRight.
double ColumnX(int k) {
    return GridLeft + Column * (k - 1);
}
// Rows 0 to 12 are the months, each 5 high. RowTop(13) = 134 is the bottom of the last month, not
// a further row.
double RowTop(int r) {
    return 69 + 5.0 * r;
}

// PaletteFor fills these by position, so a change of order here must be made in both of its lists.
struct Palette {
    PrintColour PIWWorking, Intervening, NotPIW, Dark, Light;
};

// Without colour, the intervening days take the form's own background colour; the other shades are
// fixed greys.
Palette PaletteFor(const AbsenceRecordOptions& o) {
    if (o.InColour)
        return {{192, 192, 255}, {218, 218, 255}, {255, 255, 192}, {196, 161, 108}, {223, 190, 125}};
    return {{128, 128, 128}, o.FormBackColour, {240, 240, 240}, {128, 128, 128}, {224, 224, 224}};
}

// Calls visit(serial, row, piw) for each day of each used slot. The row comes from the day itself,
// not from the record holding the slot, so an absence that crosses a month end is split between
// rows. Overlapping slots report the same day more than once, so a visitor must not simply add up
// its calls.
template <class Visit> void ForEachAbsentDay(const MonthlyReader& readMonthly, Visit visit) {
    for (int m = 1; m <= 12; ++m) {
        const store::MonthlyRecord record = readMonthly(m);
        for (const auto& slot : record.SSPAbsences) {
            if (!store::InUse(slot.InUse)) continue;
            auto s = common::SerialOf(slot.StartDate.Trimmed()), e = common::SerialOf(slot.EndDate.Trimmed());
            if (!s || !e) continue;
            // Both end dates count as absent: the 3rd to the 5th gives three days. An end before
            // the start gives none.
            for (int d = *s; d <= *e; ++d) {
                const int row = TaxMonthOfDate(d);
                if (row < 0 || row > 12) continue; // outside the thirteen months shown
                visit(d, row, slot.IsIncapacityPeriod == 1);
            }
        }
    }
}

// Only the value 1 in the work pattern marks a working day.
bool WorkingDay(const store::EmployeeRecord& employee, int serial) {
    return employee.WorkPattern[static_cast<size_t>(PatternWeekday(serial))] == 1;
}

std::string Money(double amount) {
    return common::FixedText(amount, 2);
}

} // namespace

// Days are marked first and added up afterwards, so a day covered by two slots counts once. Slots
// for the 1st to the 5th and the 4th to the 8th of one month make 8 days absent, not 10.
AbsenceCounts CountAbsenceDays(const store::EmployeeRecord& employee, const MonthlyReader& readMonthly) {
    // The second index is the day of the month itself, so 32 places are needed and place 0 stays
    // unused.
    std::array<std::array<bool, 32>, 13> absent{}, working{};
    ForEachAbsentDay(readMonthly, [&](int d, int row, bool) {
        const int day = DayOfMonth(d);
        absent[static_cast<size_t>(row)][static_cast<size_t>(day)] = true;
        if (WorkingDay(employee, d)) working[static_cast<size_t>(row)][static_cast<size_t>(day)] = true;
    });
    AbsenceCounts c;
    for (size_t r = 0; r < 13; ++r)
        for (size_t day = 1; day <= 31; ++day) {
            c.DaysAbsent[r] += absent[r][day];
            c.WorkingDaysAbsent[r] += working[r][day];
        }
    return c;
}

void PrintAbsenceRecord(common::PrintJob& job, const store::EmployeeRecord& employee,
                        const MonthlyReader& readMonthly, const AbsenceRecordOptions& options) {
    // The job's own setting is kept so that the last line can put it back; an early return added
    // in between would leave shading switched on.
    const int savedShading = job.PrintShading;
    job.PrintShading = 1;
    const Palette colours = PaletteFor(options);
    job.Canvas().SetLineWidth(1);

    // Heading.
    if (options.Photo) options.Photo(job, 155, 10);
    job.ShadeBox(6, 4, 73, 11, colours.Dark);
    job.ShadeBox(73, 4, 120, 11, colours.Light);
    UseFont(job, 12, true);
    job.PrintTextAt(8, 5,
                    std::string("Record of Absence                           Year to 5 April ") +
                        store::TaxYearEndYear);
    UseFont(job, 8);
    job.PrintTextAt(6, 18, "Employee Name");
    job.PrintTextAt(6, 25, "NI Number");
    job.PrintTextAt(6, 32, "Date of Birth");
    job.PrintTextAt(85, 18, "Date of Starting");
    job.PrintTextAt(85, 25, "Date of Leaving");
    job.PrintTextAt(6, 39, "Printed on " + options.PrintedOn);
    UseFont(job, 10, true);
    job.PrintTextAt(29, 17.3, store::EmployeeFullName(employee));
    UseFont(job, 8);
    job.PrintTextAt(29, 25, employee.NINumber.Trimmed());
    job.PrintTextAt(29, 32, employee.DateOfBirth.Trimmed());
    job.PrintTextAt(108, 18, employee.DateStarted.Trimmed());
    if (!employee.LeavingDate.IsBlank()) job.PrintTextAt(108, 25, employee.LeavingDate.Trimmed());

    // Weekday row.
    job.ShadeBox(GridLeft, 60, GridRight, 66, colours.Light);
    job.DrawHorizontalLine(GridLeft, GridRight, 60);
    job.DrawHorizontalLine(GridLeft, GridRight, 66);
    UseFont(job, 10);
    // Columns run from Saturday to Friday. FirstWeekdayOfTaxMonth has to count the same way from 1
    // for days to fall under their letters. 37 columns are enough: a 31-day month starting in
    // column 7 ends in 7 + 30 = 37.
    const std::string letters = "SSMTWTF";
    for (int k = 1; k <= 38; ++k)
        job.DrawVerticalLine(ColumnX(k), 60, 66);
    for (int k = 1; k <= 37; ++k)
        job.PrintTextCentred(ColumnX(k), 61.5, Column,
                             std::string(1, letters[static_cast<size_t>((k - 1) % 7)]));

    // Shading of the absent days, under the day frames.
    ForEachAbsentDay(readMonthly, [&](int d, int row, bool piw) {
        // A month starting on a Thursday has its 1st in column 6, so its 10th is in column 6 + 10
        // - 1 = 15.
        const double x = ColumnX(FirstWeekdayOfTaxMonth(row) + DayOfMonth(d) - 1);
        // The work pattern changes the shade only inside a PIW; other absences look alike on
        // working and free days.
        const PrintColour fill = WorkingDay(employee, d) ? (piw ? colours.PIWWorking : colours.NotPIW)
                                                         : (piw ? colours.Intervening : colours.NotPIW);
        job.ShadeBoxWithoutBorder(x, RowTop(row), x + Column, RowTop(row) + 5, fill);
    });

    // Month rows.
    job.ShadeBox(10, RowTop(0), 40, RowTop(13), colours.Light);
    for (int r = 0; r <= 12; ++r) {
        const double top = RowTop(r);
        job.DrawHorizontalLine(10, 40, top);
        UseFont(job, 10);
        job.PrintTextCentred(10, top + 0.6, 30,
                             r == 0 ? std::string("March")
                                    : store::Trim(store::MonthNames()[static_cast<size_t>(r)]));
        const int f = FirstWeekdayOfTaxMonth(r), days = DaysInTaxMonth(r);
        // Each row draws its own top and bottom lines across its own days only, since neighbouring
        // months start and end in different columns.
        job.DrawHorizontalLine(ColumnX(f), ColumnX(f + days), top);
        job.DrawHorizontalLine(ColumnX(f), ColumnX(f + days), top + 5);
        UseFont(job, 6);
        for (int d = 1; d <= days; ++d) {
            job.DrawVerticalLine(ColumnX(f + d - 1), top, top + 5);
            job.PrintTextCentred(ColumnX(f + d - 1), top + 1.5, Column, std::to_string(d));
        }
        // The loop draws the left side of each day, so the last day still needs its right side.
        job.DrawVerticalLine(ColumnX(f + days), top, top + 5);
    }
    job.DrawHorizontalLine(10, 40, RowTop(13));
    job.DrawVerticalLine(10, RowTop(0), RowTop(13));
    job.DrawVerticalLine(40, RowTop(0), RowTop(13));

    // Total columns.
    job.ShadeBox(208.1, 45, 226.1, 57, colours.Dark);
    job.ShadeBox(232.1, 45, 258.1, 57, colours.Dark);
    job.ShadeBox(208.1, 57, 226.1, 69, colours.Light);
    job.ShadeBox(232.1, 57, 258.1, 69, colours.Light);
    UseFont(job, 6);
    const char* calendarHead[] = {"Days in a", "calendar", "month"};
    for (int i = 0; i < 3; ++i)
        job.PrintTextCentred(208.1, 46.5 + 3 * i, 18, calendarHead[i]);
    const char* sspHead[] = {"SSP allocated in any", "tax period (may not be", "the same as the figures",
                             "for calendar months)"};
    for (int i = 0; i < 4; ++i)
        job.PrintTextCentred(232.1, 45.7 + 2.7 * i, 26, sspHead[i]);
    const char* working[] = {"No. of", "working", "days", "absent."};
    const char* inPeriod[] = {"No. of", "days in", "absence", "period."};
    for (int i = 0; i < 4; ++i) {
        job.PrintTextCentred(208.1, 57.7 + 2.7 * i, 9, working[i]);
        job.PrintTextCentred(217.1, 57.7 + 2.7 * i, 9, inPeriod[i]);
    }
    const char* sspDays[] = {"SSP", "days", "allocated"};
    const char* sspPay[] = {"SSP", "payment in a", "tax period"};
    for (int i = 0; i < 3; ++i) {
        job.PrintTextCentred(232.1, 58.5 + 3 * i, 11, sspDays[i]);
        job.PrintTextCentred(243.1, 58.5 + 3 * i, 15, sspPay[i]);
    }
    // The outer edges frame the merged headings too; the rules between two columns start under them.
    for (double x : {208.1, 226.1, 232.1, 258.1})
        job.DrawVerticalLine(x, 45, 140);
    for (double x : {217.1, 243.1})
        job.DrawVerticalLine(x, 57, 140);
    for (int r = 0; r <= 14; ++r) {
        const double y = r <= 13 ? RowTop(r) : 140;
        job.DrawHorizontalLine(208.1, 226.1, y);
        job.DrawHorizontalLine(232.1, 258.1, y);
    }

    const AbsenceCounts counts = CountAbsenceDays(employee, readMonthly);
    UseFont(job, 8);
    int sumWorking = 0, sumDays = 0;
    for (size_t r = 0; r < 13; ++r) {
        sumWorking += counts.WorkingDaysAbsent[r];
        sumDays += counts.DaysAbsent[r];
        // The test is on days absent, so a month with only free days absent still prints, with 0
        // in the working column.
        if (counts.DaysAbsent[r] == 0) continue;
        const double y = RowTop(static_cast<int>(r)) + 1;
        job.PrintTextCentred(208.1, y, 9, std::to_string(counts.WorkingDaysAbsent[r]));
        job.PrintTextCentred(217.1, y, 9, std::to_string(counts.DaysAbsent[r]));
    }
    int sspDaysTotal = 0;
    double sspPaid = 0;
    // Tax months 1 to 12 share the calendar's rows, which leaves row 0 without SSP figures. This
    // is the third pass through readMonthly for one page, so the reader must return the same
    // records each time.
    for (int m = 1; m <= 12; ++m) {
        const store::MonthlyRecord record = readMonthly(m);
        // A month without SSP days is left out entirely; an amount paid in it would not reach the
        // total either.
        if (record.SSPDays <= 0) continue;
        sspDaysTotal += record.SSPDays;
        // Each month is rounded before it is added, so the total agrees with the printed lines:
        // two months of 10.004 make 20.00, where the raw sum would print as 20.01.
        sspPaid += common::RoundToPenceSingle(record.SSPPaid);
        job.PrintTextCentred(232.1, RowTop(m) + 1, 11, std::to_string(record.SSPDays));
        job.PrintAmountRightIfNonZero(258.1, RowTop(m) + 1, record.SSPPaid, 2);
    }
    job.PrintTextRightAligned(205.1, 135.5, std::string("Totals"));
    job.PrintTextCentred(208.1, 135.5, 9, std::to_string(sumWorking));
    job.PrintTextCentred(217.1, 135.5, 9, std::to_string(sumDays));
    job.PrintTextCentred(232.1, 135.5, 11, std::to_string(sspDaysTotal));
    // The money total is left blank below a penny, while the day totals print even when they are
    // 0.
    if (common::AtLeastAPenny(sspPaid)) job.PrintTextRightAligned(258.1 - 1.5, 135.5, Money(sspPaid));

    // Legend and note.
    UseFont(job, 6);
    // One legend entry: a cell the size of a calendar day, holding a specimen day number, with its
    // meaning beside it.
    struct Sample {
        double x;
        PrintColour fill;
        const char* number;
        const char* text;
    };
    const Sample samples[] = {
        {51.6, colours.PIWWorking, "10", "-  absent on a working day."},
        {90.3, colours.Intervening, "20", "-  intervening days in a period of absence."},
        {141.9, colours.NotPIW, "20", "-  a period of absence but not a PIW."}};
    for (const Sample& s : samples) {
        job.ShadeBox(s.x, 139, s.x + Column, 144, s.fill);
        job.PrintTextCentred(s.x, 140.5, Column, s.number);
        job.PrintTextAt(s.x + Column + 2, 140, s.text);
    }
    job.PrintTextAt(148.2, 142.5, "(PIW is a Period of Incapacity for Work)");
    job.PrintTextAt(208.1, 143, "NOTE:  SSP has been allocated in tax periods and SSP");
    job.PrintTextAt(215.8, 145.5, "days at the end of one month may not have been");
    job.PrintTextAt(215.8, 148, "paid until the next tax period.  This can account for");
    job.PrintTextAt(215.8, 150.5, "slight differences between the totals for the calendar");
    job.PrintTextAt(215.8, 153, "months and the totals for the tax periods.");

    // The document ends here, so anything to be drawn on the page must come before this line.
    job.Canvas().EndDocument();
    job.PrintShading = savedShading;
}

} // namespace statutory
