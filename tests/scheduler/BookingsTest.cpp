/*
 * Checks how holiday breaks pass between the 11-byte records of Sched07.dat and the bars of the
 * scheduler chart. The codec tests look at bytes, times and year areas; the fixture tests write
 * records, load a year, change its bars, store it and read the records back. A bar's key is its
 * slot number within the year's area, counted from 1, and record n starts at byte (n - 1) × 11.
 * This year gives 50 slots to an employee, and next year's area, after record 6000, gives 20.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "SchedulerTestData.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "scheduler/Bookings.h"
#include "store/Layout.h"

using namespace scheduler;

namespace {

std::string RecordBytes(const ScheduleBreak& b) {
    const auto r = PackScheduleRecord(b);
    // The string needs its full length before Encode, which writes straight into its bytes.
    std::string bytes(store::ScheduleBreakRecordLength, '\0');
    store::LayoutOf<store::ScheduleBreakRecord>().Encode(&r, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// Takes numbers so that values above 127 and zero bytes can be listed; a string made from a plain
// literal would end at the first zero.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

float FloatAt(const std::string& bytes, std::size_t at) {
    float f;
    // The floats start at bytes 1 and 5, where a float need not be aligned, so the four bytes are
    // copied out. They are read in the machine's own byte order.
    std::memcpy(&f, bytes.data() + at, 4);
    return f;
}

class Bookings : public testing::Test {
  protected:
    // Has to come before the two years, which are worked out from its Practice.
    SchedulerFolder folder;
    HolidayYear thisYear = HolidayYearOf(folder.Practice, true);
    HolidayYear nextYear = HolidayYearOf(folder.Practice, false);

    void WriteBreak(int record, double start, double end, int type) {
        folder.Data.WriteScheduleBreak(record, PackScheduleRecord({true, start, end, type}));
    }
    std::string File() { return folder.Folder.Read("Sched07.dat"); }
};

} // namespace

// Byte 0 is the in-use mark, 1 to 4 the start, 5 to 8 the end, 9 and 10 the type with its low byte
// first. The start 39448 is held as 39448 - 32000 = 7448.
TEST(BookingsCodec, RecordLayoutIsElevenBytesWithTheSerialLess32000) {
    const int d = Day("01/01/2008"); // serial 39448
    const std::string bytes = RecordBytes({true, d + 0.0, d + 2.5, 3});
    ASSERT_EQ(bytes.size(), 11u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 200);
    EXPECT_EQ(FloatAt(bytes, 1), 7448.0f);
    EXPECT_EQ(FloatAt(bytes, 5), 7450.5f);
    EXPECT_EQ(bytes.substr(9), Bytes({3, 0}));
    // 7448.0f little-endian is 00 C0 E8 45.
    EXPECT_EQ(bytes.substr(1, 4), Bytes({0x00, 0xC0, 0xE8, 0x45}));

    // A free record has mark 1 and zeros: 32000 is the date that comes to 0 once 32000 is taken
    // off.
    const std::string blank = RecordBytes({false, 32000, 32000, 0});
    EXPECT_EQ(blank, Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(UnpackScheduleRecord(PackScheduleRecord({true, d + 0.5, d + 0.5, 1})),
              (ScheduleBreak{true, d + 0.5, d + 0.5, 1}));
}

// The same stored value means different times at the two ends. As a start, d is the morning and d
// + 0.5 midday; as an end, d is midday and d + 0.5 the end of the day. A morning alone is thus d
// to d, a whole day d to d + 0.5.
TEST(BookingsCodec, ChartTimesOfStoredHalves) {
    const int d = Day("02/04/2007");
    struct Case {
        double stored, start, end;
    } cases[] = {{d + 0.0, d + MorningStart, d + Midday}, {d + 0.5, d + Midday, d + EndOfDay}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(BarStartOf(c.stored), c.start);
        EXPECT_DOUBLE_EQ(BarEndOf(c.stored), c.end);
        EXPECT_DOUBLE_EQ(StoredStartOf(c.start), c.stored);
        EXPECT_DOUBLE_EQ(StoredEndOf(c.end), c.stored);
    }
    // A start up to 9:36 is the morning, an end up to 14:24 midday.
    EXPECT_DOUBLE_EQ(StoredStartOf(d + 0.4), d);
    EXPECT_DOUBLE_EQ(StoredStartOf(d + 0.41), d + 0.5);
    EXPECT_DOUBLE_EQ(StoredEndOf(d + 0.6), d);
    EXPECT_DOUBLE_EQ(StoredEndOf(d + 0.61), d + 0.5);
    // The outer times lie a minute inside the day, so both ends of a bar show the date they belong
    // to.
    EXPECT_EQ(BarTimeText(d + MorningStart), "02/04/2007 0:01");
    EXPECT_EQ(BarTimeText(d + EndOfDay), "02/04/2007 23:59");
}

TEST(BookingsCodec, HolidayYearsAndTheirSlots) {
    store::PracticeSettings p;
    p.HolidayPeriodStart = "01/04/2007";
    p.HolidayPeriodEnd = "31/03/2008";
    const auto t = HolidayYearOf(p, true), n = HolidayYearOf(p, false);
    EXPECT_EQ(t.Start, Day("01/04/2007"));
    EXPECT_EQ(n.Start, Day("31/03/2008")); // 365 days on, 2008 being a leap year
    EXPECT_EQ(n.End, t.End + 365);
    EXPECT_EQ(t.Slots(), 50);
    EXPECT_EQ(n.Slots(), 20);
    // Next year's area follows this year's 120 employees × 50 slots.
    EXPECT_EQ(n.Offset(), 6000);
    p.HolidayPeriodEnd = "";
    EXPECT_THROW(HolidayYearOf(p, true), std::runtime_error);
}

TEST_F(Bookings, LoadsRowsOfEmployeesInUseWithTheirBarsAndLeaversInBrackets) {
    folder.AddWorker(1, "Ann", "Archer", 1);
    // Employee 3 lands in row 1, as employee 2 does not exist, so row and employee number must not
    // be mixed up. The leaving date puts the name in brackets.
    folder.AddWorker(3, "Bob", "Baker", 2, 0, "30/06/2007");
    const int d = Day("02/04/2007");
    WriteBreak(2, d, d + 2.5, 0);                     // employee 1, slot 2
    WriteBreak(100 + 1, d + 0.5, d + 0.5, 1);         // employee 3, slot 1
    WriteBreak(6000 + 40 + 1, d + 365, d + 365.5, 0); // employee 3, next year slot 1

    const auto chart = LoadSchedulerYear(folder.Data, thisYear);
    ASSERT_EQ(chart.Rows.size(), 2u);
    EXPECT_EQ(chart.Rows[0].Title, "Ann Archer");
    EXPECT_EQ(chart.Rows[1].Title, "(Bob Baker)");
    EXPECT_EQ(chart.Rows[1].Employee, 3);
    // The third record lies in next year's area and is left out here.
    ASSERT_EQ(chart.Bars.size(), 2u);
    EXPECT_EQ(BarTimeText(chart.Bars.at(2).Start), "02/04/2007 0:01");
    EXPECT_EQ(BarTimeText(chart.Bars.at(2).End), "04/04/2007 23:59");
    EXPECT_EQ(chart.Bars.at(101).Row, 1);
    EXPECT_EQ(BarTimeText(chart.Bars.at(101).Start), "02/04/2007 12:00");
    EXPECT_EQ(chart.Bars.at(101).Type, 1);

    const auto next = LoadSchedulerYear(folder.Data, nextYear);
    ASSERT_EQ(next.Bars.size(), 1u);
    EXPECT_EQ(next.Bars.begin()->first, 41); // (3 - 1) × 20 + 1
}

TEST_F(Bookings, StoreCompactsEachRowAndLeavesOtherEmployeesAlone) {
    folder.AddWorker(1, "Ann", "Archer", 1);
    folder.AddWorker(2, "Cat", "Cole", 1);
    const int d = Day("02/04/2007");
    // Three whole days in slots 1 to 3; taking out the second leaves a gap for the store to close.
    for (int k = 1; k <= 3; ++k)
        WriteBreak(k, d + 7 * k, d + 7 * k + 0.5, 0);
    WriteBreak(5 * 50 + 1, d, d + 0.5, 0); // employee 6, not in use: kept as it is
    auto chart = LoadSchedulerYear(folder.Data, thisYear);
    chart.Bars.erase(2);
    chart.Bars[53] = {1, d + MorningStart, d + EndOfDay, 1}; // employee 2's third slot

    StoreSchedulerEntries(folder.Data, chart);
    const auto file = File();
    // 120 × 50 + 120 × 20 = 8400 records.
    EXPECT_EQ(file.size(), 8400u * 11);
    auto at = [&](int record) { return UnpackScheduleRecord(folder.Data.ReadScheduleBreak(record)); };
    EXPECT_EQ(at(1), (ScheduleBreak{true, d + 7.0, d + 7.5, 0}));
    // The third break, at d + 21, has moved up into slot 2 and its old slot is free. In the same
    // way employee 2's bar goes from 53 to 51, the first slot of that block.
    EXPECT_EQ(at(2), (ScheduleBreak{true, d + 21.0, d + 21.5, 0}));
    EXPECT_FALSE(at(3).InUse);
    EXPECT_EQ(at(51), (ScheduleBreak{true, d + 0.0, d + 0.5, 1}));
    EXPECT_FALSE(at(53).InUse);
    EXPECT_TRUE(at(251).InUse);
    EXPECT_EQ(file.substr(2 * 11, 11), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Loading again gives the same bars, renumbered from each employee's first slot.
    const auto again = LoadSchedulerYear(folder.Data, thisYear);
    EXPECT_EQ(again.Bars.size(), 3u);
    EXPECT_TRUE(again.Bar(51));
}

TEST_F(Bookings, NextYearAreaOfTheLastEmployeeEndsTheFile) {
    folder.AddWorker(120, "Zoe", "Zed", 1);
    auto chart = LoadSchedulerYear(folder.Data, nextYear);
    const int d = nextYear.Start;
    // Employee 120 starts at key 119 × 20 + 1 = 2381, which with the offset of 6000 is record
    // 8381; the block's 20 slots end at 8400.
    chart.Bars[chart.FirstIndexOf(120)] = {0, d + MorningStart, d + Midday, 0};
    StoreSchedulerEntries(folder.Data, chart);
    EXPECT_EQ(File().size(), 8400u * 11);
    EXPECT_TRUE(folder.Data.ReadScheduleBreak(8381).InUse[0] == store::InUseMarker);
    EXPECT_EQ(UnpackScheduleRecord(folder.Data.ReadScheduleBreak(8381)).Start, d);
}

TEST_F(Bookings, StoreGrowsAShortFileWithFreeRecords) {
    folder.AddWorker(2, "Cat", "Cole", 1);
    folder.Folder.Write("Sched07.dat", std::string(5, 'x')); // a damaged tail shorter than one record
    auto chart = LoadSchedulerYear(folder.Data, thisYear);
    chart.Bars[51] = {0, thisYear.Start + MorningStart, thisYear.Start + Midday, 0};
    StoreSchedulerEntries(folder.Data, chart);
    const auto file = File();
    // The file grows as far as employee 2's block, which ends at record 100, and not to the full
    // 8400. The stray bytes at the front give way to a free record.
    EXPECT_EQ(file.size(), 100u * 11);
    EXPECT_EQ(file.substr(0, 11), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(static_cast<unsigned char>(file[50 * 11]), 200);
}

TEST_F(Bookings, AFailedStoreLeavesTheOldFileWhole) {
    folder.AddWorker(1, "Ann", "Archer", 1);
    WriteBreak(1, thisYear.Start, thisYear.Start + 0.5, 0);
    const auto before = File();
    auto chart = LoadSchedulerYear(folder.Data, thisYear);
    // With the bars gone a successful store would change the file, so equal bytes afterwards mean
    // that nothing was written.
    chart.Bars.clear();
    // Matches on part of the name so that the temporary file is caught as well as the final one.
    platform::SetWriteHook([](const std::filesystem::path& p) {
        if (p.filename().string().find("Sched07") != std::string::npos)
            throw platform::FileError("disc full");
    });
    EXPECT_THROW(StoreSchedulerEntries(folder.Data, chart), platform::FileError);
    // The hook stays set until it is replaced, so it is removed before anything else writes.
    platform::SetWriteHook({});
    EXPECT_EQ(File(), before);
    EXPECT_FALSE(std::filesystem::exists(folder.Folder / "Sched07.dat.tmp"));
}
