/*
 * Turns stored holiday bookings into a chart of one holiday year and writes an edited chart back.
 * Loading gives employees in use a row and their used slots a bar, widening half-day values to
 * clock times; storing rounds those times back to half days and merges the rows into the current
 * file contents. The record number arithmetic and the bar indexes both give an employee a fixed
 * block of slots, so the two must stay in step.
 */
#include "scheduler/Bookings.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "common/Dates.h"
#include "platform/FolderRead.h"
#include "store/Layout.h"

namespace scheduler {

namespace {

// Serials are stored as floats relative to this base: 40000.5 is written as 8000.5. Packing and
// unpacking must use the same value, and changing it would shift the bookings already on file.
constexpr float StoredSerialBase = 32000.0f;

std::string BlankRecordBytes() {
    std::string bytes(store::ScheduleBreakRecordLength, '\0');
    const auto blank = store::BlankScheduleBreak();
    store::LayoutOf<store::ScheduleBreakRecord>().Encode(&blank,
                                                         reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// Record numbers count from 1, and slot must lie in 1..Slots() or the number falls in a
// neighbour's block. Employee 3, slot 2 is record 2 * 50 + 2 = 102 this year and 2 * 20 + 2 + 6000
// = 6042 next year.
int RecordNumber(const HolidayYear& year, int employee, int slot) {
    return (employee - 1) * year.Slots() + slot + year.Offset();
}

} // namespace

store::ScheduleBreakRecord PackScheduleRecord(const ScheduleBreak& b) {
    store::ScheduleBreakRecord r;
    store::SetInUse(r.InUse, b.InUse);
    r.Start = static_cast<float>(b.Start - StoredSerialBase);
    r.End = static_cast<float>(b.End - StoredSerialBase);
    r.BreakType = static_cast<std::int16_t>(b.BreakType);
    return r;
}

ScheduleBreak UnpackScheduleRecord(const store::ScheduleBreakRecord& r) {
    return {store::InUse(r.InUse), static_cast<double>(r.Start) + StoredSerialBase,
            static_cast<double>(r.End) + StoredSerialBase, r.BreakType};
}

HolidayYear HolidayYearOf(const store::PracticeSettings& practice, bool thisYear) {
    const auto start = common::SerialOf(practice.HolidayPeriodStart);
    const auto end = common::SerialOf(practice.HolidayPeriodEnd);
    if (!start || !end)
        throw std::runtime_error("The holiday period of the practice settings is not set to two dates.");
    const int shift = thisYear ? 0 : 365;
    return {thisYear, *start + shift, *end + shift};
}

// Rows leave out employees not in use, so a row cannot be worked out from the employee number and
// has to be searched for.
int SchedulerChart::RowOfEmployee(int employee) const {
    for (std::size_t r = 0; r < Rows.size(); ++r)
        if (Rows[r].Employee == employee) return static_cast<int>(r);
    return -1;
}

const ChartBar* SchedulerChart::Bar(int index) const {
    const auto it = Bars.find(index);
    return it == Bars.end() ? nullptr : &it->second;
}

int SchedulerChart::NextBarInRow(int row, int after) const {
    // The search starts strictly after the index given, so passing back the last result steps
    // through the row, and passing one less than the first index starts it.
    for (auto it = Bars.upper_bound(after); it != Bars.end(); ++it)
        if (it->second.Row == row) return it->first;
    return -1;
}

std::optional<int> SchedulerChart::LowestFreeIndex(int employee) const {
    for (int i = FirstIndexOf(employee); i <= LastIndexOf(employee); ++i)
        if (BarIndexFree(i)) return i;
    return std::nullopt;
}

std::vector<int> SchedulerChart::BarsOfRowByStart(int row) const {
    std::vector<int> out;
    for (const auto& [index, bar] : Bars)
        if (bar.Row == row) out.push_back(index);
    // The sort is stable, so bars with equal starts stay in index order.
    std::stable_sort(out.begin(), out.end(),
                     [this](int a, int b) { return Bars.at(a).Start < Bars.at(b).Start; });
    return out;
}

// The 0.1 separates a whole serial from one ending in .5 and tolerates rounding. A break stored as
// 40000 to 40000 is a morning: this gives 0:01 and BarEndOf gives 12:00 of the same day.
double BarStartOf(double start) {
    const double day = std::floor(start);
    return day + (start - day < 0.1 ? MorningStart : Midday);
}

double BarEndOf(double end) {
    const double day = std::floor(end);
    return day + (end - day < 0.1 ? Midday : EndOfDay);
}

int DayOf(double t) {
    // A time a hair before midnight by rounding belongs to the next day.
    return static_cast<int>(std::floor(t + MinuteOfDay / 2));
}

int MinutesOf(double t) {
    // Counted from DayOf, not from the plain floor, so day and minutes agree: ten seconds before
    // midnight gives the next day and minute 0, not minute 1440.
    return static_cast<int>(std::lround((t - DayOf(t)) * 1440.0));
}

// Undoes BarStartOf for its two values and snaps times in between: 9:36 itself still counts as the
// morning, 9:37 becomes midday.
double StoredStartOf(double barStart) {
    return DayOf(barStart) + (MinutesOf(barStart) > 576 ? 0.5 : 0.0); // after 9:36
}

// A whole result means the break ends at midday, so a bar ending at 8:00 is stored as running to
// 12:00 of that day.
double StoredEndOf(double barEnd) {
    return DayOf(barEnd) + (MinutesOf(barEnd) > 864 ? 0.5 : 0.0); // after 14:24
}

std::string BarTimeText(double t) {
    const int day = DayOf(t);
    const int minutes = MinutesOf(t);
    char time[16];
    std::snprintf(time, sizeof time, " %d:%02d", minutes / 60, minutes % 60);
    return common::FormatDate(common::DateFromSerial(day)) + time;
}

SchedulerChart LoadSchedulerYear(const store::DataSet& data, const HolidayYear& year) {
    SchedulerChart chart;
    chart.Year = year;
    store::RecordFile employees = data.OpenEmployeeFile();
    store::RecordFile bookings = data.Records("Sched07.dat", store::ScheduleBreakRecordLength);
    for (int e = 1; e <= store::MaxEmployees; ++e) {
        const auto record = data.ReadEmployeeRecord(employees, e);
        if (!store::InUse(record.InUse)) continue;
        std::string title = store::EmployeeFullName(record);
        // A leaver keeps a row, marked by brackets round the name, as long as the record is in
        // use.
        if (!record.LeavingDate.IsBlank()) title = "(" + title + ")";
        // Taken before the row is added, so it is the index the new row will get and the one its
        // bars refer to.
        const int row = static_cast<int>(chart.Rows.size());
        chart.Rows.push_back({store::Trim(title), e});
        for (int k = 1; k <= year.Slots(); ++k) {
            const auto b =
                UnpackScheduleRecord(bookings.Read<store::ScheduleBreakRecord>(RecordNumber(year, e, k)));
            if (!b.InUse) continue;
            // The bar index keeps the slot's position, gaps included: employee 3, slot 2 this year
            // becomes 101 + 2 - 1 = 102.
            chart.Bars[chart.FirstIndexOf(e) + k - 1] = {row, BarStartOf(b.Start), BarEndOf(b.End),
                                                         b.BreakType};
        }
    }
    return chart;
}

std::string BookingsWithChart(const std::string& file, const SchedulerChart& chart) {
    const std::string blank = BlankRecordBytes();
    std::string out = file;
    // A file cut short reads as free slots past its end; the rewrite holds whole records only.
    out.resize(out.size() / store::ScheduleBreakRecordLength * store::ScheduleBreakRecordLength);
    auto put = [&](int number, const std::string& bytes) {
        const std::size_t at = static_cast<std::size_t>(number - 1) * store::ScheduleBreakRecordLength;
        // Blank records fill the gap when the file is too short: writing record 6001 into an empty
        // file first puts 6000 blank ones before it, so the skipped slots read as free.
        while (out.size() < at + bytes.size())
            out += blank;
        out.replace(at, bytes.size(), bytes);
    };
    const auto& layout = store::LayoutOf<store::ScheduleBreakRecord>();
    for (std::size_t r = 0; r < chart.Rows.size(); ++r) {
        const int e = chart.Rows[r].Employee;
        int n = 0;
        // A bar is written only if it has both this row and an index in the employee's block.
        // Index order decides the slots, so bars in slots 1 and 4 move to slots 1 and 2.
        for (int index = chart.NextBarInRow(static_cast<int>(r), chart.FirstIndexOf(e) - 1);
             index != -1 && index <= chart.LastIndexOf(e) && n < chart.Slots();
             index = chart.NextBarInRow(static_cast<int>(r), index)) {
            const ChartBar& bar = chart.Bars.at(index);
            const auto record =
                PackScheduleRecord({true, StoredStartOf(bar.Start), StoredEndOf(bar.End), bar.Type});
            std::string bytes(store::ScheduleBreakRecordLength, '\0');
            layout.Encode(&record, reinterpret_cast<unsigned char*>(bytes.data()));
            put(RecordNumber(chart.Year, e, ++n), bytes);
        }
        // Slots after the last bar are blanked; without this, deleted or moved bookings would
        // remain in the file.
        for (int k = n + 1; k <= chart.Slots(); ++k)
            put(RecordNumber(chart.Year, e, k), blank);
    }
    return out;
}

void StoreSchedulerEntries(const store::DataSet& data, const SchedulerChart& chart) {
    const platform::Folder& folder = data.Handle();
    const std::string name = data.Name("Sched07.dat");
    // The file is read again just before writing because the chart covers only one year and the
    // employees shown; everything else comes from these bytes.
    folder.WriteWhole(name,
                      BookingsWithChart(platform::ReadFileIfThere(folder, name, LargestBookingsFile), chart));
}

// Reads the file, not a chart, so chart changes not yet stored are not seen. The values keep the
// stored half-day form that CountBreakUnits expects.
std::vector<ScheduleBreak> EmployeeBreaks(const store::DataSet& data, int employee, const HolidayYear& year) {
    std::vector<ScheduleBreak> out;
    store::RecordFile bookings = data.Records("Sched07.dat", store::ScheduleBreakRecordLength);
    for (int k = 1; k <= year.Slots(); ++k) {
        const auto b =
            UnpackScheduleRecord(bookings.Read<store::ScheduleBreakRecord>(RecordNumber(year, employee, k)));
        if (b.InUse) out.push_back(b);
    }
    return out;
}

} // namespace scheduler
