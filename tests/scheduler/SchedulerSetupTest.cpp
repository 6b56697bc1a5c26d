/*
 * Runs the scheduler's setup operations against a real data set in a folder and checks what ends
 * up in the booking records and the practice settings. The fixture stores two employees and the
 * 2007 holiday year; a test then writes raw booking records, runs one operation on the session and
 * reads the records and settings back. Bookings are numbered records, with this year's slots for
 * every employee first and next year's after NextYearOffset, so most tests watch both areas to see
 * that an operation keeps to its own. The last test breaks off each step at each of its writes and
 * runs the recovery that follows.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LockedFolder.h"
#include "SchedulerTestData.h"
#include "WriteHook.h"
#include "platform/FileSystem.h"
#include "platform/Folder.h"
#include "scheduler/SchedulerSetup.h"
#include "store/Session.h"
#include "store/StagedChange.h"

using namespace scheduler;

namespace {

// This year's record of employee e, slot k, and next year's.
int ThisYearRecord(int e, int k) {
    // Employees and slots both count from 1, so employee 1's slot 1 is record 1 and employee 2's
    // slot 1 comes right after employee 1's last slot.
    return (e - 1) * ThisYearSlots + k;
}
int NextYearRecord(int e, int k) {
    return NextYearOffset + (e - 1) * NextYearSlots + k;
}

// The folder must be declared before the session, because the session is opened on the folder's
// path. The settings go both to disk and into the session, so that the two agree before an
// operation starts.
class SetupFixture : public testing::Test {
  protected:
    SchedulerFolder folder;
    store::Session session{OpenDataSet(folder.Folder.Path)};

    SetupFixture() {
        folder.AddWorker(1, "Ann", "Baker", 1);
        folder.AddWorker(2, "Bill", "Carter", 2);
        store::WritePracticeSettings(OpenDataSet(folder.Folder.Path), folder.Practice);
        session.Practice = folder.Practice;
    }
    // Writes the record directly, past the dialog's checks, so a test can place gaps, bookings
    // outside the period and bookings of employees not in use. The end carries .5 because a whole
    // number there means midday; 05/02 to 06/02 therefore covers both days completely.
    void Book(int record, const std::string& first, const std::string& last, int type = 0) {
        folder.Data.WriteScheduleBreak(record,
                                       PackScheduleRecord({true, Day(first) + 0.0, Day(last) + 0.5, type}));
    }
    ScheduleBreak Read(int record) { return UnpackScheduleRecord(folder.Data.ReadScheduleBreak(record)); }
    bool Used(int record) { return Read(record).InUse; }
    // Opens the data set anew on each call, so a test sees what was stored and not the session's
    // copy in memory.
    store::PracticeSettings Stored() {
        return store::ReadPracticeSettings(OpenDataSet(folder.Folder.Path)).Settings;
    }
};

// Entries count from 1, so index 0 is skipped. Trimming lets the expected texts be written without
// padding.
std::vector<std::string> Dates(const PublicHolidayList& list) {
    std::vector<std::string> out;
    for (int n = 1; n <= PublicHolidayCountOf(list); ++n)
        out.push_back(store::Trim(list[static_cast<std::size_t>(n)].Date) + "|" +
                      store::Trim(list[static_cast<std::size_t>(n)].Name));
    return out;
}

} // namespace

TEST(HolidayPeriod, StartAndEndMustBeDatesInOrder) {
    struct Case {
        const char *Start, *End;
        // The number tells which entry the refusal points at: 1 is the start and 2 the end. A
        // period in the wrong order is blamed on the end.
        int Focus; // 0 accepted
        const char* Text;
    };
    const Case cases[] = {
        {"01/01/2007", "31/12/2007", 0, ""},
        {"1/1/07", "1/1/07", 0, ""}, // a one-day period
        {"", "31/12/2007", 1, "The entry for the start of the holiday period is not a valid date."},
        {"31/02/2007", "31/12/2007", 1, "The entry for the start of the holiday period is not a valid date."},
        {"01/01/2007", "xx", 2, "The entry for the end of the holiday period is not a valid date."},
        {"01/01/2007", "31/12/2006", 2, "The end of the holiday period lies before its start."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Start) + " " + c.End);
        const auto refusal = CheckHolidayPeriod(c.Start, c.End);
        // The test stops here if a case is accepted or refused against expectation, as the checks
        // below would then have no meaning.
        ASSERT_EQ(refusal.has_value(), c.Focus != 0);
        if (!refusal) continue;
        EXPECT_EQ(refusal->Focus, c.Focus);
        EXPECT_EQ(refusal->Message.Title, "Error");
        // Only the beginning of the message is compared, so text that follows it does not matter
        // here.
        EXPECT_TRUE(refusal->Message.Text.starts_with(c.Text)) << refusal->Message.Text;
    }
}

TEST(PublicHolidays, KeptInDateOrderWithoutGaps) {
    PublicHolidayList list = store::PracticeSettings{}.PublicHolidays;
    ASSERT_EQ(PublicHolidayCountOf(list), 0);
    // Position 0 adds a new entry; a position from 1 upwards changes the entry that stands there.
    PlacePublicHoliday(list, 0, "25/12/2007", "Christmas Day");
    PlacePublicHoliday(list, 0, "1/1/07", "New Year");           // typed dd/mm/yy, stored dd/mm/yyyy
    PlacePublicHoliday(list, 0, "25/12/2007", "Also Christmas"); // same date: before the existing one
    PlacePublicHoliday(list, 0, "06/04/2007", "A name of thirty-one characters"); // cut to 30
    EXPECT_EQ(Dates(list),
              (std::vector<std::string>{"01/01/2007|New Year", "06/04/2007|A name of thirty-one character",
                                        "25/12/2007|Also Christmas", "25/12/2007|Christmas Day"}));
    EXPECT_EQ(list[2].Name.size(), 30u);
    // Changing an entry's date moves it to its place.
    PlacePublicHoliday(list, 1, "26/12/2007", "");
    // The first entry, New Year, was given 26/12/2007 and an empty name, so it goes behind both
    // entries of 25/12 and loses its old name. The others each move up one place.
    EXPECT_EQ(Dates(list),
              (std::vector<std::string>{"06/04/2007|A name of thirty-one character", "25/12/2007|Also Christmas",
                                        "25/12/2007|Christmas Day", "26/12/2007|"}));
    // Takes out "Also Christmas"; the two entries behind it move up to positions 2 and 3.
    DeletePublicHoliday(list, 2);
    EXPECT_EQ(Dates(list), (std::vector<std::string>{"06/04/2007|A name of thirty-one character",
                                                     "25/12/2007|Christmas Day", "26/12/2007|"}));
    DeletePublicHoliday(list, 3); // the last
    EXPECT_EQ(PublicHolidayCountOf(list), 2);
    // When the last entry goes, nothing moves up into its place, so the position itself has to be
    // marked free.
    EXPECT_EQ(list[3].InUse, std::string(1, store::FreeMarker));
    // Twelve at most: the twelfth fills the list.
    for (int d = 1; d <= 10; ++d)
        PlacePublicHoliday(list, 0, std::to_string(d) + "/05/2007", "");
    EXPECT_EQ(PublicHolidayCountOf(list), 12);
    // Two entries were left, 06/04 and 25/12. The ten May dates sort between them, which pushes
    // 25/12 from position 2 to 12.
    EXPECT_EQ(store::Trim(list[12].Date), "25/12/2007");
}

// A blank entry and a date that does not exist are told apart by title and icon: the first is an
// error, the second a warning. A two-digit year is accepted.
TEST(PublicHolidays, DateRefusalsOfTheEntryDialog) {
    EXPECT_EQ(CheckPublicHolidayDate("  ")->Title, "Error in date");
    EXPECT_EQ(CheckPublicHolidayDate("  ")->IconShown, platform::Icon::Error);
    EXPECT_EQ(CheckPublicHolidayDate("31/02/2007")->Title, "Error in Date Format");
    EXPECT_EQ(CheckPublicHolidayDate("31/02/2007")->IconShown, platform::Icon::Warning);
    EXPECT_FALSE(CheckPublicHolidayDate("25/12/07"));
}

TEST(SettingsTexts, ACharacterTheSettingsFileCannotHoldIsRefused) {
    // The length 5 is given for the last text because a string built from the literal alone would
    // end at its zero byte and lose the character under test.
    for (const std::string& bad :
         std::vector<std::string>{"Say \"hi\"", "two\nlines", "tab\there", std::string("nul\0x", 5)})
        EXPECT_TRUE(CheckSettingsText(bad, "name of a type of break")) << bad;
    // An empty text, an apostrophe, a comma and a single byte above 127 are all allowed.
    for (const std::string& good : std::vector<std::string>{"", "Study leave", "O'Brien's, day", "Caf\xe9"})
        EXPECT_FALSE(CheckSettingsText(good, "name of a type of break")) << good;
    SetupEntries entries = SetupEntriesOf(store::PracticeSettings{});
    // A valid period is filled in so that the refusal can only come from the name.
    entries.PeriodStart = "01/01/2007";
    entries.PeriodEnd = "31/12/2007";
    entries.ExtraEnabled[1] = true;
    entries.ExtraNames[1] = "Bad \"name\"";
    const auto refusal = CheckSetupEntries(entries);
    ASSERT_TRUE(refusal);
    // The refusal points at the name of the second extra type, entry 4, just as 1 and 2 stand for
    // the period's dates.
    EXPECT_EQ(refusal->Focus, 4);
}

// Break types count from 0 in the bookings, so type 2 is BreakType3 in the settings and
// ExtraEnabled[0] in the entries; BreakType4 is index 1 there.
TEST_F(SetupFixture, OkStoresTheSettingsAndFreesTheBookingsOfATypeSwitchedOff) {
    session.Practice.BreakType3Enabled = 1;
    session.Practice.BreakType3Name = "Study";
    Book(ThisYearRecord(1, 1), "05/02/2007", "06/02/2007", 2);
    Book(ThisYearRecord(1, 2), "05/03/2007", "06/03/2007", 0);
    Book(NextYearRecord(2, 1), "05/03/2008", "06/03/2008", 2);
    // Kept to show later that freeing a booking clears its in-use mark and leaves the start date
    // in the record.
    const ScheduleBreak before = Read(ThisYearRecord(1, 1));

    SetupEntries entries = SetupEntriesOf(session.Practice);
    entries.ExtraEnabled[0] = false;
    entries.ExtraEnabled[1] = true;
    entries.ExtraNames[1] = "  Course, external ";
    PlacePublicHoliday(entries.PublicHolidays, 0, "25/12/2007", "Christmas Day");
    ASSERT_FALSE(CheckSetupEntries(entries));
    // With false no bookings are discarded for lying outside the period; the next test passes
    // true.
    ApplySchedulerSetup(session, entries, false);

    // Both years' bookings of the type are freed; their other fields stay; other types are kept.
    const ScheduleBreak freed = Read(ThisYearRecord(1, 1));
    EXPECT_FALSE(freed.InUse);
    EXPECT_EQ(freed.Start, before.Start);
    EXPECT_EQ(freed.BreakType, 2);
    EXPECT_FALSE(Used(NextYearRecord(2, 1)));
    EXPECT_TRUE(Used(ThisYearRecord(1, 2)));
    const auto stored = Stored();
    EXPECT_EQ(stored.BreakType3Enabled, 0);
    // A type switched off does not keep its name: "Study" gives way to the default text.
    EXPECT_EQ(stored.BreakType3Name, "User-definable");
    EXPECT_EQ(stored.BreakType4Enabled, 1);
    EXPECT_EQ(stored.BreakType4Name, "Course, external");
    EXPECT_EQ(stored.ThisYearViewDate, "01/01/2007");
    // The view dates follow the period: this year's is its start, next year's the same day one
    // year on.
    EXPECT_EQ(stored.NextYearViewDate, "01/01/2008");
    EXPECT_EQ(store::Trim(stored.PublicHolidays[1].Name), "Christmas Day");
    // The session's copy must change together with the file, since later operations work from the
    // session.
    EXPECT_EQ(session.Practice.BreakType4Name, "Course, external");
}

TEST_F(SetupFixture, ANewPeriodDiscardsOnlyThisYearsBookingsWhollyOutsideIt) {
    Book(ThisYearRecord(1, 1), "28/01/2007", "31/01/2007"); // wholly before a period from 1 February
    Book(ThisYearRecord(1, 2), "31/01/2007", "01/02/2007"); // runs across its first day
    Book(ThisYearRecord(1, 3), "10/03/2007", "10/03/2007");
    Book(ThisYearRecord(2, 5), "01/01/2007", "01/01/2007"); // a gap before it
    Book(ThisYearRecord(7, 1), "01/01/2007", "01/01/2007"); // employee 7 is not in use
    Book(NextYearRecord(1, 1), "01/01/2008", "02/01/2008");
    // The two are employee 1's slot 1 and employee 2's slot 5. The booking of 31/01 to 01/02
    // touches the first day and so stays, employee 7 is not in use, and next year's area is not
    // counted.
    EXPECT_EQ(BookingsOutside(folder.Data, Day("01/02/2007"), Day("31/01/2008")), 2);
    EXPECT_EQ(BookingsOutside(folder.Data, Day("01/01/2007"), Day("31/12/2007")), 0);

    SetupEntries entries = SetupEntriesOf(session.Practice);
    entries.PeriodStart = "01/02/2007";
    entries.PeriodEnd = "31/01/2008";
    ApplySchedulerSetup(session, entries, true);
    EXPECT_EQ(EmployeeBreaks(folder.Data, 1, HolidayYearOf(session.Practice, true)).size(), 2u);
    // Slot 1 was discarded, so the booking from slot 2 moves to slot 1 and the one from slot 3 to
    // slot 2, which leaves slot 3 free.
    EXPECT_EQ(Read(ThisYearRecord(1, 1)).Start, Day("31/01/2007")); // closed up into slots 1..n
    EXPECT_FALSE(Used(ThisYearRecord(1, 3)));
    // Slots 1 to 4 of this employee are empty, so the search must not end at the first free slot.
    EXPECT_FALSE(Used(ThisYearRecord(2, 5)));
    EXPECT_TRUE(Used(ThisYearRecord(7, 1)));
    EXPECT_TRUE(Used(NextYearRecord(1, 1)));
    EXPECT_EQ(Stored().HolidayPeriodStart, "01/02/2007");
}

TEST_F(SetupFixture, PurgesUseTheStoredPeriodAndTouchOnlyTheirArea) {
    Book(ThisYearRecord(1, 1), "28/12/2006", "29/12/2006");
    Book(ThisYearRecord(1, 2), "10/03/2007", "10/03/2007");
    Book(NextYearRecord(1, 1), "01/01/2009", "02/01/2009");
    // The stored period is 2007. The booking that ended on 29/12/2006 goes and the March one
    // closes up from slot 2 into slot 1.
    PurgeBookings(session, Purge::OutsidePeriod);
    EXPECT_EQ(Read(ThisYearRecord(1, 1)).Start, Day("10/03/2007"));
    EXPECT_FALSE(Used(ThisYearRecord(1, 2)));
    EXPECT_TRUE(Used(NextYearRecord(1, 1))); // next year's area is not looked at

    PurgeBookings(session, Purge::NextYear);
    EXPECT_FALSE(Used(NextYearRecord(1, 1)));
    EXPECT_TRUE(Used(ThisYearRecord(1, 1)));
    PurgeBookings(session, Purge::ThisYear);
    EXPECT_FALSE(Used(ThisYearRecord(1, 1)));
    // A purge frees records where they stand, so the file keeps its full length.
    EXPECT_EQ(folder.Folder.Read("Sched07.dat").size(), 8400u * 11u);
}

// This year's fifty bookings must all be replaced: slots 1 to 20 by next year's, the rest by
// nothing. The types run 1, 2, 3, 0 and so on, so a booking that landed in the wrong slot would
// show.
TEST_F(SetupFixture, TheMoveCarriesNextYearIntoThisYearSlotForSlot) {
    for (int k = 1; k <= 50; ++k)
        Book(ThisYearRecord(1, k), "01/02/2007", "01/02/2007");
    for (int k = 1; k <= 20; ++k)
        Book(NextYearRecord(1, k), "01/02/2008", "01/02/2008", k % 4);
    // The fixture does not add employee 120, yet the move must carry the booking too. Slot 3 stays
    // slot 3, with no closing up.
    Book(NextYearRecord(120, 3), "05/05/2008", "06/05/2008");
    MoveHolidayYear(session, false);
    for (int k = 1; k <= 20; ++k) {
        const auto b = Read(ThisYearRecord(1, k));
        EXPECT_TRUE(b.InUse);
        EXPECT_EQ(b.BreakType, k % 4);
        EXPECT_EQ(b.Start, Day("01/02/2008"));
    }
    for (int k = 21; k <= 50; ++k)
        EXPECT_FALSE(Used(ThisYearRecord(1, k)));
    EXPECT_TRUE(Used(ThisYearRecord(120, 3)));
    EXPECT_FALSE(Used(ThisYearRecord(120, 1)));
    // Next year's whole area must be empty after the move. ASSERT ends the loop at the first
    // record still in use instead of reporting thousands.
    for (int n = NextYearOffset + 1; n <= BookingRecords; ++n)
        ASSERT_FALSE(Used(n)) << n;
    EXPECT_EQ(Stored().HolidayPeriodStart, "01/01/2007"); // the period moves only when asked
}

TEST(HolidayYearMove, DatesMoveOnOneCalendarYear) {
    EXPECT_EQ(OneYearOn("01/01/2007"), "01/01/2008");
    // Day and month are kept except for 29 February, which becomes the 28th. It stays the 28th
    // from then on, as the next case shows.
    EXPECT_EQ(OneYearOn("29/02/2008"), "28/02/2009");
    EXPECT_EQ(OneYearOn("28/02/2009"), "28/02/2010");
    EXPECT_EQ(OneYearOn("31/12/2007"), "31/12/2008");
}

// The move with its shift in one step, or (as the setup screen does) the shift after a stored move.
class ShiftFixture : public SetupFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ShiftFixture, ShiftingThePeriodDropsWhatLiesWhollyAfterIt) {
    Book(NextYearRecord(1, 1), "30/12/2008", "02/01/2009"); // runs past the new end
    Book(NextYearRecord(1, 2), "02/01/2009", "03/01/2009"); // wholly after it
    Book(NextYearRecord(2, 1), "10/06/2008", "11/06/2008");
    if (GetParam()) {
        MoveHolidayYear(session, true);
    } else {
        MoveHolidayYear(session, false);
        // Without the shift the period is still 2007 and the move drops nothing, so the booking of
        // January 2009 is there until ShiftHolidayPeriod runs.
        EXPECT_TRUE(Used(ThisYearRecord(1, 2)));
        ShiftHolidayPeriod(session);
    }
    const auto stored = Stored();
    EXPECT_EQ(stored.HolidayPeriodStart, "01/01/2008");
    EXPECT_EQ(stored.HolidayPeriodEnd, "31/12/2008");
    EXPECT_EQ(stored.ThisYearViewDate, "01/01/2008");
    EXPECT_EQ(stored.NextYearViewDate, "01/01/2009");
    EXPECT_EQ(session.Practice.HolidayPeriodStart, "01/01/2008");
    // This booking starts on 30/12/2008, inside the new period, so running past its end does not
    // remove it.
    EXPECT_TRUE(Used(ThisYearRecord(1, 1)));
    EXPECT_FALSE(Used(ThisYearRecord(1, 2)));
    EXPECT_TRUE(Used(ThisYearRecord(2, 1)));
}

INSTANTIATE_TEST_SUITE_P(HolidayYearMove, ShiftFixture, ::testing::Bool());

// A crash at any write (an injected failure) leaves the bookings and settings either as they were or,
// once the next start completes the journal, as the whole step leaves them.
TEST_F(SetupFixture, EveryStepHappensWholeOrNotAtAll) {
    // The stops below are exceptions inside a running process, so the test does not need the data
    // forced onto the disk at each write.
    platform::SetFlushToDisk(false);
    Book(ThisYearRecord(1, 1), "01/03/2007", "02/03/2007");
    Book(NextYearRecord(1, 1), "01/03/2008", "02/03/2008");
    Book(NextYearRecord(2, 1), "02/01/2009", "03/01/2009");
    // A type of its own, so that EXPECT_THROW accepts only the injected stop and not some other
    // error from the step.
    struct Crash {};
    struct Step {
        const char* Name;
        std::function<void(store::Session&)> Run;
    };
    const std::vector<Step> steps = {
        {"move", [](store::Session& s) { MoveHolidayYear(s, false); }},
        {"move and shift", [](store::Session& s) { MoveHolidayYear(s, true); }},
        {"shift", [](store::Session& s) { ShiftHolidayPeriod(s); }},
        {"setup",
         [](store::Session& s) {
             SetupEntries e = SetupEntriesOf(s.Practice);
             e.PeriodStart = "01/02/2007";
             ApplySchedulerSetup(s, e, true);
         }},
        {"purge", [](store::Session& s) { PurgeBookings(s, Purge::ThisYear); }},
    };
    using Snapshot = std::pair<std::string, std::string>;
    // Bookings and settings are compared as a pair, because a new state in one file beside the old
    // state in the other is exactly what must not happen.
    auto snapshot = [&] {
        return Snapshot{folder.Folder.Read("Sched07.dat"), folder.Folder.Read("Pract07.dat")};
    };
    // Writes both files itself, so call it only while no write hook is set; otherwise its writes
    // would be counted or stopped as if they belonged to the step.
    auto put = [&](const Snapshot& snap) {
        folder.Data.Handle().WriteWhole("Sched07.dat", snap.first);
        folder.Data.Handle().WriteWhole("Pract07.dat", snap.second);
    };
    const store::PracticeSettings practice = session.Practice;
    const Snapshot before = snapshot();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        put(before);
        // The steps change the session's settings as well as the files, so both have to go back to
        // the start.
        session.Practice = practice;
        int writes = 0;
        // A first undisturbed run counts the writes and gives the finished state to compare with.
        platform::SetWriteHook([&](const std::filesystem::path&) { ++writes; });
        step.Run(session);
        platform::SetWriteHook({});
        const Snapshot after = snapshot();
        // If the step changed nothing, the two allowed outcomes could not be told apart.
        ASSERT_NE(after, before);
        // A step with three writes is run three times, stopped at the first, the second and the
        // third.
        for (int stop = 1; stop <= writes; ++stop) {
            put(before);
            session.Practice = practice;
            int count = 0;
            platform::SetWriteHook([&](const std::filesystem::path&) {
                if (++count == stop) throw Crash{};
            });
            EXPECT_THROW(step.Run(session), Crash);
            platform::SetWriteHook({});
            // Plays the next start of the program: both recoveries run on a newly opened folder,
            // not through the handles of the step that was broken off.
            store::StagedTransaction::Complete(platform::Folder::OpenOwn(folder.Folder.Path), store::StagedKind::Correction);
            CompleteUnfinishedHolidayMove(platform::Folder::OpenOwn(folder.Folder.Path));
            const Snapshot now = snapshot();
            EXPECT_TRUE(now == before || now == after) << "stopped at write " << stop;
            // A second start finds nothing left to apply; a step that never happened runs whole.
            EXPECT_FALSE(CompleteUnfinishedHolidayMove(platform::Folder::OpenOwn(folder.Folder.Path)));
            if (now == before) {
                // The session is not reset before this run, so it also shows that the broken-off
                // step left nothing in it that changes the result.
                step.Run(session);
                EXPECT_EQ(snapshot(), after) << "run again after a stop at write " << stop;
            }
        }
    }
    // The switch reaches beyond this test, so it is turned back on for those that follow.
    platform::SetFlushToDisk(true);
}
