#pragma once
// Sched07.dat, the holiday bookings of this and next holiday year, and the chart of the year shown:
// one row per employee in use, one bar per break. The chart is the working copy; storing writes the
// bookings file whole.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/DataSet.h"
#include "store/PracticeSettings.h"
#include "store/Records.h"

namespace scheduler {

constexpr int ThisYearSlots = 50;
constexpr int NextYearSlots = 20;
constexpr int NextYearOffset = 6000;
constexpr int BookingRecords = 8400;
// Sched07.dat at its fullest: every slot of both years; a larger file is no bookings file.
constexpr std::uintmax_t LargestBookingsFile =
    static_cast<std::uintmax_t>(BookingRecords) * store::ScheduleBreakRecordLength;

// A break as the program works with it: date serials, .5 for midday.
struct ScheduleBreak {
    bool InUse = false;
    double Start = 0; // first day; + .5 when it begins at midday
    double End = 0;   // last day; whole = ends at midday, + .5 = runs to the end of the day
    int BreakType = 0;
    bool operator==(const ScheduleBreak&) const = default;
};

store::ScheduleBreakRecord PackScheduleRecord(const ScheduleBreak& b);
ScheduleBreak UnpackScheduleRecord(const store::ScheduleBreakRecord& r);

// The holiday period of the year shown as date serials; next year is this year's moved on 365 days.
struct HolidayYear {
    bool ThisYear = true;
    int Start = 0;
    int End = 0;
    int Slots() const { return ThisYear ? ThisYearSlots : NextYearSlots; }
    int Offset() const { return ThisYear ? 0 : NextYearOffset; }
};
// Throws std::runtime_error when the practice's holiday period is not two dates.
HolidayYear HolidayYearOf(const store::PracticeSettings& practice, bool thisYear);

// Times of a bar are date serials with the time of day as the fraction, as the chart holds them.
constexpr double MinuteOfDay = 1.0 / 1440.0;
constexpr double MorningStart = MinuteOfDay;      // 0:01
constexpr double Midday = 0.5;                    // 12:00
constexpr double EndOfDay = 1439.0 * MinuteOfDay; // 23:59

struct ChartBar {
    int Row = 0; // from 0
    double Start = 0;
    double End = 0;
    int Type = 0;
};

struct ChartRow {
    std::string Title; // bytes as stored
    int Employee = 0;
};

class SchedulerChart {
  public:
    HolidayYear Year;
    std::vector<ChartRow> Rows;
    std::map<int, ChartBar> Bars; // by bar index, 1..slots × 120

    int Slots() const { return Year.Slots(); }
    int FirstIndexOf(int employee) const { return (employee - 1) * Slots() + 1; }
    int LastIndexOf(int employee) const { return employee * Slots(); }
    int EmployeeOfIndex(int index) const { return (index - 1) / Slots() + 1; }
    int RowOfEmployee(int employee) const; // -1 when not shown

    const ChartBar* Bar(int index) const;
    bool BarIndexFree(int index) const { return Bars.find(index) == Bars.end(); }
    // The next bar of the row with a higher index, -1 when none.
    int NextBarInRow(int row, int after) const;
    // The employee's lowest free index, nullopt when all slots are used.
    std::optional<int> LowestFreeIndex(int employee) const;
    // The bars of a row, in increasing start.
    std::vector<int> BarsOfRowByStart(int row) const;
};

// Chart times from a stored break, and back (a start after 9:36 is midday, an end after 14:24 the end of
// the day).
double BarStartOf(double start);
double BarEndOf(double end);
double StoredStartOf(double barStart);
double StoredEndOf(double barEnd);
// The minutes into its day of a chart time, and its day.
int DayOf(double t);
int MinutesOf(double t);
// "dd/mm/yyyy h:mm" of a chart time.
std::string BarTimeText(double t);

// Fills the chart from the bookings file; no rows when no employee is in use.
SchedulerChart LoadSchedulerYear(const store::DataSet& data, const HolidayYear& year);
// The file's bytes with the chart's rows written into the area of its year, compacted to slots 1..n;
// the slots of employees not shown are kept as they are.
std::string BookingsWithChart(const std::string& file, const SchedulerChart& chart);
// Writes the chart's rows into Sched07.dat, whole, through a temporary file.
void StoreSchedulerEntries(const store::DataSet& data, const SchedulerChart& chart);

// Every break of an employee in one year's area of the file, in slot order.
std::vector<ScheduleBreak> EmployeeBreaks(const store::DataSet& data, int employee, const HolidayYear& year);

} // namespace scheduler
