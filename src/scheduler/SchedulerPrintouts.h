#pragma once
// The scheduler's printouts: the year and month bar charts, the month calendar and the practice and
// employee holiday summaries. They read Employee.p07 and Sched07.dat, never the chart on the screen, and
// draw in millimetres through the printing primitives.
#include <optional>
#include <string>
#include <vector>

#include "common/PrintPrimitives.h"
#include "scheduler/ChartEditing.h"

namespace scheduler {

// When a printout was made, for its title.
struct PrintedOn {
    int Day = 1, Month = 1, Year = 2007, Hour = 0, Minute = 0;
};
std::string ShortPrintedOn(const PrintedOn& when); // "dd/mm/yyyy (h:mm AM)"
std::string LongDate(int serial);                  // "6 April 2007"

struct SchedulerPrint {
    bool ThisYear = true;
    int BreakType = -1; // -1 every type
    bool Colour = false;
    platform::PrintColour FormBack{192, 192, 192};
    PrintedOn When;
};

// The print dialog's month list: twelve months from the month the holiday period starts.
std::vector<std::string> PrintMonthList(const store::PracticeSettings& practice);
// The first day of the month at list position 1..12, counted from the chosen year's period start.
int PrintedMonth(const store::PracticeSettings& practice, bool thisYear, int position);

// Pages of the bar charts: the row pitch and the first and last list position of each page.
struct ChartPaging {
    double Pitch = 7;
    std::vector<std::pair<int, int>> Pages;
};
ChartPaging ChartPagesFor(int employees);

void PrintYearChart(common::PrintJob& job, const store::DataSet& data,
                    const store::PracticeSettings& practice, const SchedulerPrint& choice);
void PrintMonthChart(common::PrintJob& job, const store::DataSet& data,
                     const store::PracticeSettings& practice, int position, const SchedulerPrint& choice);
// False, after the "Too many employees" message, when more than nine employees have breaks in the weeks.
bool PrintMonthCalendar(common::PrintJob& job, const store::DataSet& data,
                        const store::PracticeSettings& practice, int position, const SchedulerPrint& choice);

// The practice summary prints 41 employees a page; the employee summary 33 breaks a page, going on to
// further pages for the rest. Both print into the caller's document.
inline constexpr int PracticeSummaryLines = 41;
inline constexpr int EmployeeSummaryLines = 33;
// Not yet taken: the break begins after the start of the summary date (from its midday on).
bool NotYetTaken(const ScheduleBreak& b, int summaryDate);
void PrintPracticeHolidaySummary(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, int summaryDate,
                                 const SchedulerPrint& choice);
void PrintEmployeeHolidaySummary(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, int employee, int summaryDate,
                                 const SchedulerPrint& choice);

// A summary date that is no date, refused alike by the print dialog and the holiday summary.
SchedulerMessage SummaryDateNotADateMessage();

// The print dialog's checks of OK, in order; nullopt when the printout may run.
struct PrintDialogEntries {
    int Printout = -1; // 0 practice summary, 1 employee summary, 2 month calendar, 3 bar chart
    bool AllTypes = false;
    int BreakType = -1;
    int Year = -1;    // 0 this year, 1 next year
    int Printer = -1; // 0 black and white, 1 colour
    std::string SummaryDate;
    bool SingleEmployee = true;
    int Employee = 0; // 0 none chosen
    bool FullYear = false;
    int MonthPosition = 0; // 0 none chosen
};
std::optional<SchedulerMessage> CheckPrintEntries(const PrintDialogEntries& e,
                                                  const store::PracticeSettings& practice);

// What refuses the printout the entries choose before any printer is set up: the month calendar with more
// than nine employees to show ("Too many employees"). nullopt when it may go on to the printer.
std::optional<SchedulerMessage> PrintoutRefusal(const store::DataSet& data,
                                                const store::PracticeSettings& practice,
                                                const PrintDialogEntries& entries);

// Runs the printout the entries choose (they must have passed CheckPrintEntries): the summaries as
// documents of their own (one for each employee with "All employees"), the charts and calendar with their
// own printer set-up. False when nothing was printed (a refused calendar, a printer refusing colour).
bool RunSchedulerPrintout(common::PrintJob& job, const store::DataSet& data,
                          const store::PracticeSettings& practice, const PrintDialogEntries& entries,
                          const PrintedOn& when, platform::PrintColour formBack = {192, 192, 192});

} // namespace scheduler
