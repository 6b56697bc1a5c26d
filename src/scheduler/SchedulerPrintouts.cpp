#include "scheduler/SchedulerPrintouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/Dates.h"
#include "common/NumberText.h"
#include "scheduler/BreakUnits.h"
#include "scheduler/MonthCalendar.h"
#include "scheduler/SchedulerSetup.h"

namespace scheduler {

namespace {

using platform::FillStyle;
using platform::PrintColour;

constexpr PrintColour Black{0, 0, 0};
constexpr PrintColour LightGrey{224, 224, 224};
constexpr PrintColour DarkGrey{128, 128, 128};

void Line(common::PrintJob& job, double x1, double y1, double x2, double y2) {
    job.Canvas().DrawLine(x1, y1, x2, y2);
}

std::string TimeText(const PrintedOn& when) {
    char buf[16];
    const int hour = when.Hour % 12 == 0 ? 12 : when.Hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d %s", hour, when.Minute, when.Hour < 12 ? "AM" : "PM");
    return buf;
}

const char* ShortMonth(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return names[(month + 11) % 12];
}

std::string TypeName(const store::PracticeSettings& practice, int type) {
    switch (type) {
    case 0:
        return "Holidays";
    case 1:
        return "Training days";
    case 2:
        return store::Trim(practice.BreakType3Name);
    default:
        return store::Trim(practice.BreakType4Name);
    }
}

bool TypeEnabled(const store::PracticeSettings& practice, int type) {
    return type < 2 || (type == 2 ? practice.BreakType3Enabled == 1 : practice.BreakType4Enabled == 1);
}

// The types a printout covers: one, or every type in use.
std::vector<int> TypesShown(const store::PracticeSettings& practice, int breakType) {
    std::vector<int> out;
    for (int t = 0; t < 4; ++t)
        if ((breakType < 0 || breakType == t) && TypeEnabled(practice, t)) out.push_back(t);
    return out;
}

std::string ChartTitle(const store::PracticeSettings& practice, const SchedulerPrint& choice) {
    const std::string what = choice.BreakType < 0    ? "Summary of Employee breaks"
                             : choice.BreakType == 0 ? "Summary of Employee Holidays"
                             : choice.BreakType == 1 ? "Summary of Employee Training Days"
                                                     : "Summary of " + TypeName(practice, choice.BreakType);
    return what + " - Printed on " + ShortPrintedOn(choice.When);
}

struct Employee {
    int Number = 0;
    store::EmployeeRecord Record;
    std::string Name;
    std::vector<ScheduleBreak> Breaks;
};

std::vector<Employee> EmployeesOnFile(const store::DataSet& data, const HolidayYear& year) {
    std::vector<Employee> out;
    store::RecordFile file = data.OpenEmployeeFile();
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        auto record = data.ReadEmployeeRecord(file, e);
        if (!store::InUse(record.InUse)) continue;
        out.push_back(
            {e, record, store::Trim(store::EmployeeFullName(record)), EmployeeBreaks(data, e, year)});
    }
    return out;
}

bool Counted(const ScheduleBreak& b, int breakType) {
    return breakType < 0 || b.BreakType == breakType;
}

// A bar: outlined in black, filled in the type's colour or, in black and white, light grey in the type's
// pattern.
void Bar(common::PrintJob& job, const store::PracticeSettings& practice, bool colour, int type, double x1,
         double y1, double x2, double y2) {
    type = std::clamp(type, 0, 3);
    job.Canvas().SetForeColour(Black);
    Line(job, x1, y1, x2, y1);
    Line(job, x1, y2, x2, y2);
    Line(job, x1, y1, x1, y2);
    Line(job, x2, y1, x2, y2);
    if (colour) {
        const auto c =
            static_cast<std::uint32_t>(practice.BreakBarColours[static_cast<std::size_t>(type) + 1]);
        job.DrawFilledBox(
            x1, y1, x2, y2, FillStyle::Solid,
            {static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF)});
    } else {
        static constexpr FillStyle patterns[4] = {FillStyle::Solid, FillStyle::UpwardDiagonal,
                                                  FillStyle::DownwardDiagonal, FillStyle::DiagonalCross};
        job.DrawFilledBox(x1, y1, x2, y2, patterns[type], LightGrey);
    }
}

// A break's name centred on its bar in the current font. The filled bar hides the day and month lines under
// it, so the name is not fitted between them; on a bar shorter than the name it runs past the ends.
void BarName(common::PrintJob& job, double x1, double x2, double top, const std::string& name) {
    auto& canvas = job.Canvas();
    canvas.DrawText((x1 + x2 - canvas.TextWidth(name)) / 2, top, name);
}

bool Prepare(common::PrintJob& job, const store::PracticeSettings& practice, bool colour, bool landscape) {
    job.PrintShading = practice.PrintShading;
    job.PrintInColour = colour ? 1 : 0;
    job.SetupPrinter();
    if (job.PrinterSetupFailed) return false;
    if (landscape) job.SetLandscape();
    job.Canvas().SetColourMode(colour ? 2 : 1);
    job.SetTransparentPrinting();
    return true;
}

int DaysInMonth(int firstOfMonth) {
    return AddMonths(firstOfMonth, 1) - firstOfMonth;
}

// ---- bar charts ----

struct ChartFrame {
    double L, C, R;
    int W, T;
    bool Month;
};

void YearHeader(common::PrintJob& job, const ChartFrame& f) {
    const double scale = 220.0 / f.T;
    std::vector<double> x{f.C};
    int month = f.W;
    for (int k = 1; k <= 12; ++k) {
        const int next = AddMonths(month, 1);
        x.push_back(k == 12 ? f.R : x.back() + scale * (next - month));
        month = next;
    }
    for (int k = 1; k <= 12; ++k) {
        job.Canvas().SetForeColour(DarkGrey);
        Line(job, x[k], 25, x[k], 190);
        job.Canvas().SetForeColour(Black);
        Line(job, x[k], 19, x[k], 25);
        job.ProcessPendingEvents();
    }
    const auto first = common::DateFromSerial(f.W);
    UseFont(job, 14);
    if (first.Month == 1) {
        job.PrintTextCentred(f.C, 13.5, f.R - f.C, std::to_string(first.Year));
    } else {
        const double january = x[static_cast<std::size_t>(13 - first.Month)];
        job.PrintTextCentred(f.C, 13.5, january - f.C, std::to_string(first.Year));
        job.PrintTextCentred(january, 13.5, f.R - january, std::to_string(first.Year + 1));
        Line(job, january, 13, january, 190);
    }
    UseFont(job, 9);
    month = f.W;
    for (int k = 1; k <= 12; ++k) {
        job.PrintTextCentred(x[static_cast<std::size_t>(k - 1)], 20.5,
                             x[static_cast<std::size_t>(k)] - x[static_cast<std::size_t>(k - 1)],
                             MonthName(common::DateFromSerial(month).Month));
        month = AddMonths(month, 1);
    }
}

void MonthHeader(common::PrintJob& job, const ChartFrame& f, PrintColour formBack) {
    const double scale = 220.0 / 38;
    const int first = f.W + 4;
    const int days = DaysInMonth(first);
    auto left = [&](int column) { return f.C + (column - 1) * scale; };
    for (int j = 1; j < 38; ++j)
        Line(job, left(j + 1), 19, left(j + 1), 25);
    for (int j = 1; j <= 38; ++j)
        Line(job, left(j) + scale / 2, 24, left(j) + scale / 2, 25);
    UseFont(job, 10, true);
    for (int j = 1; j <= 38; ++j) {
        const bool inMonth = j >= 5 && j <= days + 4;
        job.Canvas().SetForeColour(inMonth ? Black : formBack);
        job.PrintTextCentred(left(j), 19.5, scale, std::to_string(common::DateFromSerial(f.W + j - 1).Day));
    }
    job.Canvas().SetForeColour(Black);
    Line(job, left(5), 13, left(5), 190);
    Line(job, left(days + 5), 13, left(days + 5), 190);
    const auto d = common::DateFromSerial(first);
    job.PrintTextCentred(left(5), 13.5, days * scale,
                         std::string(MonthName(d.Month)) + " " + std::to_string(d.Year));
    job.PrintTextCentred(left(1), 13.5, 4 * scale, MonthName(d.Month == 1 ? 12 : d.Month - 1));
    job.PrintTextCentred(left(days + 5), 13.5, (34 - days) * scale,
                         MonthName(d.Month == 12 ? 1 : d.Month + 1));
}

void Legend(common::PrintJob& job, const store::PracticeSettings& practice, const SchedulerPrint& choice,
            double c) {
    UseFont(job, 8);
    for (const int k : TypesShown(practice, choice.BreakType)) {
        Bar(job, practice, choice.Colour, k, c + 50 * k, 193, c + 50 * k + 10, 196);
        job.PrintTextAt(c + 50 * k + 12, 193, "- " + TypeName(practice, k));
    }
}

void PrintBarChart(common::PrintJob& job, const store::DataSet& data, const store::PracticeSettings& practice,
                   const SchedulerPrint& choice, const ChartFrame& f) {
    if (!Prepare(job, practice, choice.Colour, true)) return;
    const auto employees = EmployeesOnFile(data, HolidayYearOf(practice, choice.ThisYear));
    ChartPaging paging = ChartPagesFor(static_cast<int>(employees.size()));
    if (paging.Pages.empty()) paging.Pages.push_back({1, 0});
    const double scale = 220.0 / f.T;
    for (std::size_t p = 0; p < paging.Pages.size(); ++p) {
        auto& canvas = job.Canvas();
        canvas.SetForeColour(Black);
        canvas.SetLineWidth(1);
        job.ShadeBox(f.L, 13, f.R, 25, LightGrey);
        Line(job, f.L, 25, f.R, 25);
        Line(job, f.L, 190, f.R, 190);
        for (double x : {f.L, f.C, f.R}) {
            Line(job, x, 25, x, 190);
            Line(job, x, 13, x, 25);
        }
        Line(job, f.L, 13, f.R, 13);
        Line(job, f.C, 19, f.R, 19);
        if (f.Month)
            MonthHeader(job, f, choice.FormBack);
        else
            YearHeader(job, f);
        canvas.SetForeColour(Black);
        canvas.SetLineWidth(5);
        Line(job, f.L, 13, f.R, 13);
        Line(job, f.L, 190, f.R, 190);
        Line(job, f.L, 13, f.L, 190);
        Line(job, f.R, 13, f.R, 190);
        canvas.SetLineWidth(1);
        UseFont(job, 16, true);
        job.PrintTextCentred(3, 2, 270, ChartTitle(practice, choice));
        UseFont(job, 10);
        job.PrintTextCentred(f.L, 17.5, f.C - f.L, "Employees");
        Legend(job, practice, choice, f.C);

        const auto [firstPos, lastPos] = paging.Pages[p];
        for (int pos = firstPos; pos <= lastPos; ++pos) {
            const Employee& e = employees[static_cast<std::size_t>(pos - 1)];
            const double bottom = 25 + paging.Pitch * (pos - firstPos + 1);
            const double top = bottom - (paging.Pitch == 7 ? 5 : 4);
            canvas.SetForeColour(Black);
            Line(job, f.L, bottom, f.C, bottom);
            if (f.Month) {
                canvas.SetForeColour(choice.FormBack);
                Line(job, f.C, bottom, f.R, bottom);
                canvas.SetForeColour(Black);
            }
            UseFont(job, 8);
            job.PrintTextCentred(f.L, top, f.C - f.L, e.Name);
            for (const auto& b : e.Breaks) {
                if (!Counted(b, choice.BreakType) || b.Start > f.W + f.T || b.End < f.W) continue;
                const double x1 = b.Start <= f.W ? f.C : f.C + scale * (b.Start - f.W);
                const double x2 = b.End >= f.W + f.T ? f.R : f.C + scale * (b.End - f.W + 0.5);
                Bar(job, practice, choice.Colour, b.BreakType, x1, top, x2, top + 3);
                if (f.Month) {
                    UseFont(job, 6);
                    canvas.SetForeColour(Black);
                    BarName(job, x1, x2, top + 0.4, " " + e.Name + " ");
                }
            }
        }
        if (p + 1 < paging.Pages.size()) canvas.NewPage();
    }
    job.Canvas().EndDocument();
}

int PeriodStart(const store::PracticeSettings& practice, bool thisYear) {
    return HolidayYearOf(practice, thisYear).Start;
}

std::string PeriodText(const store::PracticeSettings& practice, bool thisYear) {
    const HolidayYear y = HolidayYearOf(practice, thisYear);
    return LongDate(y.Start) + "  to  " + LongDate(y.End);
}

const char* UnitName(int unit, bool capitalHours) {
    switch (unit) {
    case 1:
        return "Full days";
    case 2:
        return "Half days";
    case 3:
        return capitalHours ? "Hours" : "hours";
    default:
        return "";
    }
}

// ---- summaries ----

void PracticeSummaryHeading(common::PrintJob& job, const store::PracticeSettings& practice, int type,
                            int summaryDate, const SchedulerPrint& choice) {
    const std::string period = PeriodText(practice, choice.ThisYear);
    const std::string title = type == 0   ? "Summary of Practice holidays for the period    "
                              : type == 1 ? "Summary of staff training days for the period    "
                                          : "Summary of " + TypeName(practice, type) + " for the period    ";
    UseFont(job, 10, true, false, true);
    job.PrintTextAt(10, 10, title + period);
    UseFont(job, 10);
    job.PrintTextAt(10, 20,
                    "Printed on  " +
                        LongDate(common::DateSerial({choice.When.Day, choice.When.Month, choice.When.Year})) +
                        " (" + TimeText(choice.When) + ")");
    if (choice.ThisYear) job.PrintTextAt(100, 20, "Date of calculations  " + LongDate(summaryDate));
    auto& canvas = job.Canvas();
    canvas.SetLineWidth(5);
    auto box = [&](double x1, double x2) {
        Line(job, x1, 30, x2, 30);
        Line(job, x1, 255, x2, 255);
        Line(job, x1, 30, x1, 255);
        Line(job, x2, 30, x2, 255);
    };
    box(10, 157);
    if (choice.ThisYear) box(165, 191);
    canvas.SetLineWidth(1);
    Line(job, 10, 45, 157, 45);
    if (choice.ThisYear) Line(job, 165, 45, 191, 45);
    for (double x : {60.0, 85.0, 109.0, 133.0})
        Line(job, x, 30, x, 255);
    struct Heading {
        double X1, X2;
        const char *A, *B, *C;
    };
    const Heading headings[] = {{10, 60, "", "Employee", ""},
                                {60, 85, "Count units", "in days or", "half days"},
                                {85, 109, "Total", "units in", "allowance"},
                                {109, 133, "No of Units", "already", "allocated"},
                                {133, 157, "No of Units", "still to be", "allocated"},
                                {165, 191, "No of Units", "allocated but", "not yet taken"}};
    for (const auto& h : headings) {
        if (h.X1 == 165 && !choice.ThisYear) continue;
        job.PrintTextCentred(h.X1, 31.5, h.X2 - h.X1, h.A);
        job.PrintTextCentred(h.X1, 35.2, h.X2 - h.X1, h.B);
        job.PrintTextCentred(h.X1, 39, h.X2 - h.X1, h.C);
    }
}

std::string BreakDatesText(const ScheduleBreak& b, bool longForm) {
    auto day = [longForm](int serial) {
        const auto d = common::DateFromSerial(serial);
        static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        char yy[4];
        std::snprintf(yy, sizeof yy, "%02d", d.Year % 100);
        return (longForm ? std::string(weekdays[WeekdayOf(serial)]) + " " : std::string()) +
               std::to_string(d.Day) + " " + ShortMonth(d.Month) + " " + yy;
    };
    const int first = static_cast<int>(std::floor(b.Start)), last = static_cast<int>(std::floor(b.End));
    std::string text = day(first);
    if (b.Start - first >= 0.1) text += " (pm)";
    text += "  to  " + day(last);
    if (b.End - last < 0.1) text += " (am)";
    return store::Trim(text);
}

void EmployeeSummaryPage(common::PrintJob& job, const store::PracticeSettings& practice, int type,
                         int summaryDate, const SchedulerPrint& choice, const Employee& e, bool firstPage) {
    const std::string period = PeriodText(practice, choice.ThisYear);
    const std::string title = type == 0   ? "Summary of employee HOLIDAYS for     "
                              : type == 1 ? "Summary of Employee TRAINING DAYS for     "
                                          : "Summary of " + TypeName(practice, type) + " for     ";
    UseFont(job, 10, true, false, true);
    job.PrintTextAt(10, 10, title + period);
    UseFont(job, 10);
    job.PrintTextAt(10, 22,
                    "Printed on  " +
                        LongDate(common::DateSerial({choice.When.Day, choice.When.Month, choice.When.Year})) +
                        " (" + TimeText(choice.When) + ")");
    job.PrintTextAt(10, 34, "Employee Name");
    UseFont(job, 10, true);
    job.PrintTextAt(45, 34, e.Name);
    UseFont(job, 10);
    const bool week = store::InUse(e.Record.StandardWeekDefined);
    if (firstPage) {
        job.PrintTextAt(10, 46, "Units of holidays/breaks  -  ");
        job.PrintTextAt(10, 58, "Holiday/break units available in period  -");
        UseFont(job, 10, true);
        if (!week) {
            job.PrintTextAt(55, 46, "No data available");
            job.PrintTextAt(79, 58, "No data available");
        } else {
            const int unit = e.Record.HolidayUnit;
            job.PrintTextAt(55, 46, UnitName(unit, true));
            const char* suffix = unit == 1 ? " days" : unit == 2 ? " half days" : unit == 3 ? " hours" : "";
            job.PrintTextAt(79, 58,
                            common::NumberText(e.Record.HolidayAllowance[static_cast<std::size_t>(type)]) +
                                suffix);
            // The week box.
            UseFont(job, 10);
            static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
            for (int d = 0; d < 7; ++d)
                job.PrintTextRightAligned(150, 30 + 4 * d, std::string(days[d]));
            UseFont(job, 10, true);
            for (int d = 0; d < 7; ++d) {
                const auto n = static_cast<std::size_t>(d);
                const double y = 29.7 + 4 * d;
                const bool am = e.Record.StandardWeekAmWorking[n] == -1,
                           pm = e.Record.StandardWeekPmWorking[n] == -1;
                if (unit == 1 || unit == 2) {
                    if (am) job.PrintTextAt(155, y, "x");
                    if (unit == 2 && pm) job.PrintTextAt(163, y, "x");
                } else if (unit == 3) {
                    if (am) job.PrintAmountRight(160, y, e.Record.StandardWeekAmHours[n], 0.1);
                    if (pm) job.PrintAmountRight(170, y, e.Record.StandardWeekPmHours[n], 0.1);
                }
            }
            UseFont(job, 10);
            if (unit == 2) {
                job.PrintTextAt(153, 26.5, "am");
                job.PrintTextAt(161, 26.5, "pm");
            } else if (unit == 3) {
                job.PrintTextAt(155, 26.5, "am");
                job.PrintTextAt(164, 26.5, "pm");
            }
            for (double y : {21.0, 26.0, 59.0})
                Line(job, 128, y, 171, y);
            Line(job, 128, 21, 128, 59);
            Line(job, 171, 21, 171, 59);
            job.PrintTextCentred(128, 22, 43, "Counting Units in a Week");
        }
    }
    UseFont(job, 10);
    for (double y : {75.0, 90.0, 255.0})
        Line(job, 10, y, 191, y);
    for (double x : {10.0, 75.0, 140.0, 157.0, 174.0, 191.0})
        Line(job, x, 75, x, 255);
    const std::string dateText = common::FormatDate(common::DateFromSerial(summaryDate));
    job.PrintTextCentred(10, 78.35, 65, "Holiday/breaks allocated");
    job.PrintTextCentred(10, 82.2, 65, "but not yet taken");
    job.PrintTextCentred(75, 78.35, 65, "Holiday/breaks already taken");
    job.PrintTextCentred(75, 82.2, 65, "(calculations based on " + dateText + " )");
    job.PrintTextCentred(140, 76.5, 17, "Units");
    job.PrintTextCentred(140, 80.2, 17, "in this");
    job.PrintTextCentred(140, 84, 17, "break");
    job.PrintTextCentred(157, 76.5, 17, "Total");
    job.PrintTextCentred(157, 80.2, 17, "units");
    job.PrintTextCentred(157, 84, 17, "to date");
    job.PrintTextCentred(174, 78.35, 17, "Units");
    job.PrintTextCentred(174, 82.2, 17, "remaining");
}

} // namespace

std::string ShortPrintedOn(const PrintedOn& when) {
    return common::FormatDate({when.Day, when.Month, when.Year}) + " (" + TimeText(when) + ")";
}

std::string LongDate(int serial) {
    const auto d = common::DateFromSerial(serial);
    return std::to_string(d.Day) + " " + MonthName(d.Month) + " " + std::to_string(d.Year);
}

std::vector<std::string> PrintMonthList(const store::PracticeSettings& practice) {
    const auto start = common::ParseDate(store::Trim(practice.HolidayPeriodStart));
    const int m = start ? start->Month : 1;
    std::vector<std::string> out;
    for (int k = 0; k < 12; ++k)
        out.push_back(MonthName((m - 1 + k) % 12 + 1));
    return out;
}

int PrintedMonth(const store::PracticeSettings& practice, bool thisYear, int position) {
    return AddMonths(FirstOfMonth(PeriodStart(practice, thisYear)), position - 1);
}

ChartPaging ChartPagesFor(int employees) {
    ChartPaging p;
    p.Pitch = employees <= 23 ? 7 : 5;
    for (int first = 1; first <= employees; first += 33)
        p.Pages.push_back({first, std::min(employees, first + 32)});
    return p;
}

void PrintYearChart(common::PrintJob& job, const store::DataSet& data,
                    const store::PracticeSettings& practice, const SchedulerPrint& choice) {
    const int w = FirstOfMonth(PeriodStart(practice, choice.ThisYear));
    PrintBarChart(job, data, practice, choice, {5, 45, 265, w, AddMonths(w, 12) - w, false});
}

void PrintMonthChart(common::PrintJob& job, const store::DataSet& data,
                     const store::PracticeSettings& practice, int position, const SchedulerPrint& choice) {
    PrintBarChart(job, data, practice, choice,
                  {15, 55, 275, PrintedMonth(practice, choice.ThisYear, position) - 4, 38, true});
}

namespace {

// The employees the calendar of the month shows: those with a counted break in its six weeks.
std::vector<Employee> CalendarEmployees(const store::DataSet& data, const store::PracticeSettings& practice,
                                        int position, const SchedulerPrint& choice) {
    const int g = CalendarGridStart(PrintedMonth(practice, choice.ThisYear, position));
    std::vector<Employee> shown;
    for (auto& e : EmployeesOnFile(data, HolidayYearOf(practice, choice.ThisYear))) {
        std::erase_if(e.Breaks, [&](const ScheduleBreak& b) { return !Counted(b, choice.BreakType); });
        const bool touches = std::any_of(e.Breaks.begin(), e.Breaks.end(), [&](const ScheduleBreak& b) {
            return (b.Start >= g && b.Start <= g + 41) || (b.End >= g && b.End <= g + 41) ||
                   (b.Start <= g && b.End >= g + 41);
        });
        if (touches) shown.push_back(std::move(e));
    }
    return shown;
}

SchedulerPrint ChoiceOf(const PrintDialogEntries& entries) {
    SchedulerPrint choice;
    choice.ThisYear = entries.Year == 0;
    choice.BreakType = entries.AllTypes ? -1 : entries.BreakType;
    choice.Colour = entries.Printer == 1 && entries.Printout >= 2; // the summaries print in black and white
    return choice;
}

} // namespace

std::optional<SchedulerMessage> PrintoutRefusal(const store::DataSet& data,
                                                const store::PracticeSettings& practice,
                                                const PrintDialogEntries& entries) {
    if (entries.Printout == 2 &&
        static_cast<int>(CalendarEmployees(data, practice, entries.MonthPosition, ChoiceOf(entries)).size()) >
            MaxCalendarEmployees)
        return TooManyEmployeesMessage();
    return std::nullopt;
}

bool PrintMonthCalendar(common::PrintJob& job, const store::DataSet& data,
                        const store::PracticeSettings& practice, int position, const SchedulerPrint& choice) {
    const int month = PrintedMonth(practice, choice.ThisYear, position);
    const int days = DaysInMonth(month);
    const int g = CalendarGridStart(month);
    const std::vector<Employee> shown = CalendarEmployees(data, practice, position, choice);
    if (static_cast<int>(shown.size()) > MaxCalendarEmployees) {
        const auto m = TooManyEmployeesMessage();
        job.Prompter().Tell(m.Title, m.Text, platform::Icon::Warning);
        return false;
    }
    if (!Prepare(job, practice, choice.Colour, false)) return false;
    auto x = [](int c) { return 8.0 + 27.0 * (c - 1); };
    auto y = [](int w) { return 30.0 + 39.0 * (w - 1); };
    auto& canvas = job.Canvas();
    canvas.SetForeColour(Black);
    job.ShadeBox(8, 18, 197, 30, choice.FormBack);
    if (choice.Colour) job.ShadeBox(8, 30, 197, 264, {255, 255, 224});
    for (int c = 1; c <= 8; ++c) {
        Line(job, x(c), 30, x(c), 264);
        Line(job, x(c), 24, x(c), 30);
    }
    for (int w = 1; w <= 7; ++w)
        Line(job, 8, y(w), 197, y(w));
    Line(job, 8, 18, 197, 18);
    Line(job, 8, 24, 197, 24);
    job.SetTransparentPrinting();
    UseFont(job, 14);
    job.PrintTextCentred(8, 18, 189, MonthYearText(month));
    UseFont(job, 12);
    static const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    for (int c = 1; c <= 7; ++c)
        job.PrintTextCentred(x(c), 25.1, 27, weekdays[c - 1]);

    struct Layout {
        double Height;
        std::vector<double> Tops;
        double NameSize, NameTop;
    };
    static const Layout layouts[10] = {{0, {}, 0, 0},
                                       {6, {21}, 10, 1},
                                       {6, {17, 25}, 10, 1},
                                       {6, {13, 21, 29}, 10, 1},
                                       {5, {11, 18, 25, 32}, 10, 0.6},
                                       {4, {12, 17, 22, 27, 32}, 8, 0.5},
                                       {4, {9.5, 14.5, 19.5, 24.5, 29.5, 34.5}, 7, 0.7},
                                       {4, {2.5, 7.5, 12.5, 17.5, 22.5, 27.5, 32.5}, 7, 0.6},
                                       {3, {4.5, 8.5, 12.5, 16.5, 20.5, 24.5, 28.5, 32.5}, 6, 0.4},
                                       {3, {2.5, 6.5, 10.5, 14.5, 18.5, 22.5, 26.5, 30.5, 34.5}, 6, 0.4}};
    const Layout& layout = layouts[shown.size()];
    for (int w = 1; w <= 6; ++w) {
        const int s = g + 7 * (w - 1);
        for (std::size_t k = 0; k < shown.size(); ++k)
            for (const auto& b : shown[k].Breaks) {
                const int firstDay = static_cast<int>(std::floor(b.Start)),
                          lastDay = static_cast<int>(std::floor(b.End));
                if (firstDay > s + 6 || lastDay < s) continue;
                const double x1 =
                    b.Start <= s ? x(1) : x(firstDay - s + 1) + (b.Start - firstDay >= 0.1 ? 13.5 : 0);
                const double x2 = b.End >= s + 6.5         ? x(8)
                                  : b.End - lastDay >= 0.1 ? x(lastDay - s + 2)
                                                           : x(lastDay - s + 1) + 13.5;
                const double y1 = y(w) + layout.Tops[k];
                Bar(job, practice, choice.Colour, b.BreakType, x1, y1, x2, y1 + layout.Height);
                UseFont(job, layout.NameSize);
                canvas.SetForeColour(Black);
                BarName(job, x1, x2, y1 + layout.NameTop, shown[k].Name);
            }
    }
    // Day numbers: the month's in black, the neighbours' in light grey.
    for (int n = 0; n < 42; ++n) {
        const int d = g + n;
        const bool inMonth = d >= month && d < month + days;
        UseFont(job, 20, inMonth);
        canvas.SetForeColour(inMonth ? Black : LightGrey);
        job.PrintTextRightAligned(x(n % 7 + 2) - 2, y(n / 7 + 1) + 1.5,
                                  std::to_string(common::DateFromSerial(d).Day));
    }
    canvas.SetForeColour(Black);
    UseFont(job, 16, true);
    job.PrintTextCentred(3, 8, 190, ChartTitle(practice, choice));
    canvas.EndDocument();
    return true;
}

bool NotYetTaken(const ScheduleBreak& b, int summaryDate) {
    return b.Start > summaryDate;
}

void PrintPracticeHolidaySummary(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, int summaryDate,
                                 const SchedulerPrint& choice) {
    const auto holidays = PublicHolidaySerials(practice);
    const auto employees = EmployeesOnFile(data, HolidayYearOf(practice, choice.ThisYear));
    bool firstPage = true;
    for (const int type : TypesShown(practice, choice.BreakType)) {
        if (!firstPage) job.Canvas().NewPage();
        firstPage = false;
        PracticeSummaryHeading(job, practice, type, summaryDate, choice);
        int line = 0;
        for (std::size_t i = 0; i < employees.size(); ++i) {
            // A new page only when another employee follows: never one of headings alone.
            if (line == PracticeSummaryLines) {
                job.Canvas().NewPage();
                PracticeSummaryHeading(job, practice, type, summaryDate, choice);
                line = 0;
            }
            const Employee& e = employees[i];
            const double y = 48 + 5 * line++;
            UseFont(job, 10);
            job.PrintTextCentred(10, y, 50, e.Name);
            if (!store::InUse(e.Record.StandardWeekDefined)) {
                job.PrintTextCentred(60, y, 25, "----");
                continue;
            }
            job.PrintTextCentred(60, y, 25, UnitName(e.Record.HolidayUnit, false));
            const float allowance = e.Record.HolidayAllowance[static_cast<std::size_t>(type)];
            float allocated = 0, notYet = 0;
            for (const auto& b : e.Breaks) {
                const float units = CountBreakUnits(b, e.Record, holidays, type);
                allocated += units;
                if (NotYetTaken(b, summaryDate)) notYet += units;
            }
            job.PrintAmountRightIfNonZero(109, y, allowance, 4);
            job.PrintAmountRightIfNonZero(133, y, allocated, 4);
            job.PrintAmountRightIfNonZero(157, y, allowance - allocated, 4);
            if (choice.ThisYear) job.PrintAmountRightIfNonZero(191, y, notYet, 4);
        }
    }
}

void PrintEmployeeHolidaySummary(common::PrintJob& job, const store::DataSet& data,
                                 const store::PracticeSettings& practice, int employee, int summaryDate,
                                 const SchedulerPrint& choice) {
    const auto holidays = PublicHolidaySerials(practice);
    const auto record = data.ReadEmployeeRecord(employee);
    const Employee e{employee, record, store::Trim(store::EmployeeFullName(record)),
                     EmployeeBreaks(data, employee, HolidayYearOf(practice, choice.ThisYear))};
    bool firstSummary = true;
    for (const int type : TypesShown(practice, choice.BreakType)) {
        if (!firstSummary) job.Canvas().NewPage();
        firstSummary = false;
        EmployeeSummaryPage(job, practice, type, summaryDate, choice, e, true);
        const float allowance = record.HolidayAllowance[static_cast<std::size_t>(type)];
        float total = 0;
        int line = 0;
        for (const auto& b : e.Breaks) {
            if (b.BreakType != type) continue;
            // The list goes on over further pages, each with its headings, only while breaks follow.
            if (line == EmployeeSummaryLines) {
                job.Canvas().NewPage();
                EmployeeSummaryPage(job, practice, type, summaryDate, choice, e, false);
                line = 0;
            }
            const double y = 93 + 5 * line++;
            UseFont(job, 10);
            std::string text = BreakDatesText(b, true);
            if (job.Canvas().TextWidth(text) > 63) text = BreakDatesText(b, false);
            // Listed by its first day: one starting that afternoon is already under way.
            const bool firstDayLater = std::floor(b.Start) > summaryDate;
            job.PrintTextCentred(firstDayLater ? 10 : 75, y, 65, text);
            const float units = CountBreakUnits(b, record, holidays, type);
            total += units;
            job.PrintAmountRightIfNonZero(157, y, units, 3);
            job.PrintAmountRightIfNonZero(174, y, total, 3);
            job.PrintAmountRightIfNonZero(191, y, allowance - total, 3);
        }
    }
}

SchedulerMessage SummaryDateNotADateMessage() {
    return {"Error", "You have not entered a correct date in the date field.  The date should be in the format "
                     "dd/mm/yy or dd/mm/yyyy. Return and correct this error."};
}

std::optional<SchedulerMessage> CheckPrintEntries(const PrintDialogEntries& e,
                                                  const store::PracticeSettings& practice) {
    auto error = [](const std::string& text) { return SchedulerMessage{"Error", text}; };
    if (!e.AllTypes && e.BreakType < 0) return error("You have failed to select a type of break.");
    if (e.Printout < 0) return error("You have failed to choose the type of summary.");
    if (e.Year < 0) return error("You have failed to select a period, either this year or next year.");
    if (e.Printer < 0) return error("You have failed to select a type of printer");
    if (e.Printout <= 1) {
        const std::string date = store::Trim(e.SummaryDate);
        if (date.empty())
            return error(
                "You have failed to enter a date for summary calculations.  This date is necessary to "
                "calculate holidays which have been already taken, and holidays which have yet to be taken.");
        const auto serial = common::SerialOf(date);
        if (!serial) return SummaryDateNotADateMessage();
        if (e.Printout == 0 && e.Year == 0) {
            const HolidayYear y = HolidayYearOf(practice, true);
            if (*serial < y.Start || *serial > y.End)
                return error(
                    "The summary date that you have entered does not lie in the practice holiday period.  "
                    "This date is used to distinguish holidays which have already been taken from holidays "
                    "which are allocated but not yet taken.  The date must therefore be in the practice "
                    "holiday period.  Return and correct the date.");
        }
        if (e.Printout == 1 && e.SingleEmployee && e.Employee == 0)
            return error(
                "You have failed to choose an employee.  Return and use the employee combo box to choose an "
                "employee.");
    }
    if ((e.Printout == 2 || (e.Printout == 3 && !e.FullYear)) &&
        (e.MonthPosition < 1 || e.MonthPosition > 12))
        return error(
            "You have failed to select a month for this summary.  Return and use the month combo box to "
            "select a month.");
    return std::nullopt;
}

bool RunSchedulerPrintout(common::PrintJob& job, const store::DataSet& data,
                          const store::PracticeSettings& practice, const PrintDialogEntries& entries,
                          const PrintedOn& when, platform::PrintColour formBack) {
    SchedulerPrint choice = ChoiceOf(entries);
    choice.FormBack = formBack;
    choice.When = when;
    const int date = common::SerialOf(store::Trim(entries.SummaryDate)).value_or(0);
    auto summary = [&](auto print) {
        job.PrintInColour = 0;
        job.SetupPrinter();
        if (job.PrinterSetupFailed) return false;
        print();
        job.Canvas().EndDocument();
        return true;
    };
    switch (entries.Printout) {
    case 0:
        return summary([&] { PrintPracticeHolidaySummary(job, data, practice, date, choice); });
    case 1: {
        if (entries.SingleEmployee)
            return summary(
                [&] { PrintEmployeeHolidaySummary(job, data, practice, entries.Employee, date, choice); });
        bool printed = false;
        store::RecordFile file = data.OpenEmployeeFile();
        for (int e = 1; e <= store::MaxEmployees; ++e)
            if (store::InUse(data.ReadEmployeeRecord(file, e).InUse)) {
                if (!summary([&] { PrintEmployeeHolidaySummary(job, data, practice, e, date, choice); }))
                    return printed;
                printed = true;
            }
        return printed;
    }
    case 2:
        return PrintMonthCalendar(job, data, practice, entries.MonthPosition, choice);
    default:
        if (entries.FullYear)
            PrintYearChart(job, data, practice, choice);
        else
            PrintMonthChart(job, data, practice, entries.MonthPosition, choice);
        return !job.PrinterSetupFailed;
    }
}

} // namespace scheduler
