/*
 * Checks the dated lists of the personnel record, where each section has a fixed number of slots
 * counted from 1 and filled from the newest entry to the oldest. StoreEntry checks the boxes and
 * puts the entry in its place by date; DeleteEntry closes the gap. The later tests follow three
 * copies of a record: the one first read, the profile being edited and the open list. ListOk
 * passes the list up to the profile and flags it against the record as read, while Cancel compares
 * the list with the profile.
 */
#include <gtest/gtest.h>

#include "personnel/PersonnelLists.h"

using namespace personnel;
using platform::Answer;
using platform::ScriptedPrompter;
using store::EmployeeRecord;

namespace {

// Collects one field from the used slots, from the top down. Field 0 is the entry's date; another
// number gives that column in the same order.
std::vector<std::string> Dates(const EmployeeRecord& r, Section s, int field = 0) {
    std::vector<std::string> d;
    for (int slot = 1; slot <= CountEntries(r, s); ++slot)
        d.push_back(ReadEntry(r, s, slot)[static_cast<std::size_t>(field)]);
    return d;
}

// Row 0 stores a new entry; a row from 1 up replaces the entry in that slot.
EntryOutcome Add(EmployeeRecord& r, Section s, EntryTexts boxes, ScriptedPrompter& p, int row = 0) {
    return StoreEntry(r, s, boxes, row, p);
}

} // namespace

TEST(PersonnelLists, EntriesKeepDateOrderNewestFirstWithTiesAbove) {
    EmployeeRecord r;
    ScriptedPrompter p;
    Add(r, Section::PayHistory, {"01/05/2005", "A"}, p);
    Add(r, Section::PayHistory, {"01/05/2007", "B"}, p);
    Add(r, Section::PayHistory, {"1/5/06", "C"}, p);
    Add(r, Section::PayHistory, {"01/05/2006", "D"}, p); // same date: above the older one
    // B is from 2007 and A from 2005. C and D share a date, and D was added later, so it stands
    // above C.
    EXPECT_EQ(Dates(r, Section::PayHistory, 1), (std::vector<std::string>{"B", "D", "C", "A"}));
    // This is C, typed as 1/5/06: the date is stored in its full form, which is what lets it tie
    // with D.
    EXPECT_EQ(Dates(r, Section::PayHistory)[2], "01/05/2006");
    EXPECT_TRUE(p.History().empty());
}

TEST(PersonnelLists, EditMovesTheEntryAndKeepsTheCount) {
    EmployeeRecord r;
    ScriptedPrompter p;
    for (const char* d : {"01/01/2001", "01/01/2002", "01/01/2003"})
        Add(r, Section::Training, {d, "", "loc"}, p);
    // Takes the whole entry and changes two of its fields, so that the others are stored again as
    // they were.
    EntryTexts top = ReadEntry(r, Section::Training, 1);
    top[0] = "01/01/1999";
    top[2] = "moved";
    ASSERT_TRUE(StoreEntry(r, Section::Training, top, 1, p).Stored);
    EXPECT_EQ(Dates(r, Section::Training),
              (std::vector<std::string>{"01/01/2002", "01/01/2001", "01/01/1999"}));
    // The edited entry is now the oldest, so it has gone from slot 1 to slot 3, taking its other
    // fields along.
    EXPECT_EQ(ReadEntry(r, Section::Training, 3)[2], "moved");
    EXPECT_FALSE(SlotInUse(r, Section::Training, 4));
}

// Runs over every section with its own slot count and message, so a section added to AllSections
// is tested here too.
TEST(PersonnelLists, LimitsOfEachSection) {
    for (Section s : AllSections) {
        EmployeeRecord r;
        ScriptedPrompter p;
        const int slots = SlotCount(s);
        // The oldest last: an entry older than all goes to the last slot.
        for (int i = 0; i < slots; ++i)
            ASSERT_TRUE(Add(r, s, {"01/01/" + std::to_string(2000 - i)}, p).Stored) << Spec(s).Key;
        EXPECT_EQ(CountEntries(r, s), slots);
        // The first entry is from 2000 and each later one a year older. With ten slots, for
        // example, the last would hold 1991.
        EXPECT_EQ(ReadEntry(r, s, slots)[0], "01/01/" + std::to_string(2000 - slots + 1));
        EXPECT_FALSE(CanAddEntry(r, s, p));
        EXPECT_FALSE(Add(r, s, {"01/01/2010"}, p).Stored);
        // One message comes from asking whether an entry can be added and one from trying to store
        // it regardless: the store guards the limit itself.
        ASSERT_EQ(p.History().size(), 2u);
        EXPECT_EQ(p.History()[0].Title, "Too many entries.");
        EXPECT_EQ(p.History()[0].Text, Spec(s).LimitMessage);
    }
}

TEST(PersonnelLists, OkRefusesAMissingOrFaultyDate) {
    struct Case {
        Section S;
        EntryTexts Boxes;
        std::string Title, Text;
        int Focus;
    };
    // A date box that is blank, even with spaces in it, gets the "failed to enter" text; one with
    // something unusable in it gets the format text. Focus is the field to return to: the next
    // appraisal date is field 2, and a fault there is reported although the entry's own date is
    // good.
    const Case cases[] = {
        {Section::PayHistory,
         {""},
         "Error in date",
         "You have failed to enter a date for this change in pay.\n\nReturn and enter a valid date",
         0},
        {Section::Memos,
         {"  "},
         "Error in date",
         "You have failed to enter a date for this Personal Note.\n\nReturn and enter a valid date",
         0},
        {Section::Appraisals,
         {"31/02/2007"},
         "Error in Date Format",
         "You have entered the date of the appraisal in the wrong format.\n\nThe date format is  dd/mm/yy or "
         "dd/mm/yyyy\n\nReturn and correct this error.",
         0},
        {Section::Appraisals,
         {"01/02/2007", "", "32/01/2008"},
         "Error in Date Format",
         "You have entered the date for the next appraisal in the wrong format.\n\nThe date format is  "
         "dd/mm/yy or "
         "dd/mm/yyyy\n\nReturn and correct this error.",
         2},
        {Section::Discipline,
         {"x"},
         "Error in Date Format",
         "You have entered the date in the wrong format.\n\nThe date format is  dd/mm/yy or "
         "dd/mm/yyyy\n\nReturn and "
         "correct this error.",
         0},
    };
    for (const auto& c : cases) {
        EmployeeRecord r;
        ScriptedPrompter p;
        const EntryOutcome o = StoreEntry(r, c.S, c.Boxes, 0, p);
        EXPECT_FALSE(o.Stored);
        EXPECT_EQ(o.FocusField, c.Focus);
        ASSERT_EQ(p.History().size(), 1u);
        EXPECT_EQ(p.History()[0].Title, c.Title);
        EXPECT_EQ(p.History()[0].Text, c.Text);
        // The boxes are checked before the record is touched, so a refused entry leaves no slot
        // half filled.
        EXPECT_EQ(CountEntries(r, c.S), 0);
    }
}

// At most one entry in these sections may hold a next date. Storing a second asks first; OK moves
// the claim to the entry being stored and blanks the other, while Cancel stores nothing.
TEST(PersonnelLists, OnlyOneNextDateForCPRCoursesAndAppraisals) {
    for (Section s : {Section::CPR, Section::Appraisals}) {
        const auto next = static_cast<std::size_t>(Spec(s).NextDateField);
        EmployeeRecord r;
        ScriptedPrompter p;
        // Sized to the section's field count, so that the next-date index, which differs between
        // sections, is within range.
        EntryTexts first(Spec(s).Fields.size());
        first[0] = "01/01/2006";
        first[next] = "01/01/2008";
        ASSERT_TRUE(StoreEntry(r, s, first, 0, p).Stored);
        EXPECT_TRUE(p.History().empty());

        // Changing the only holder, keeping its date, asks nothing.
        ASSERT_TRUE(StoreEntry(r, s, ReadEntry(r, s, 1), 1, p).Stored);
        EXPECT_TRUE(p.History().empty());

        EntryTexts second = first;
        second[0] = "01/06/2007";
        second[next] = "01/06/2009";
        p.QueueAnswer(Answer::Cancel);
        EXPECT_FALSE(StoreEntry(r, s, second, 0, p).Stored);
        // Cancel refuses the whole entry and not merely its next date.
        EXPECT_EQ(CountEntries(r, s), 1);
        ASSERT_EQ(p.History().size(), 1u);
        EXPECT_EQ(p.History()[0].Title, "More than one date.");
        EXPECT_EQ(p.History()[0].Text.rfind("You have entered a new \"", 0), 0u);

        p.QueueAnswer(Answer::Ok);
        ASSERT_TRUE(StoreEntry(r, s, second, 0, p).Stored);
        // The new entry is the newer and stands first. The old one keeps its place and loses only
        // its next date.
        EXPECT_EQ(Dates(r, s, static_cast<int>(next)), (std::vector<std::string>{"01/06/2009", ""}));

        // Editing the older entry to hold a next date asks, in the Edit wording, and clears the other.
        EntryTexts older = ReadEntry(r, s, 2);
        older[next] = "02/02/2010";
        p.Clear();
        p.QueueAnswer(Answer::Ok);
        ASSERT_TRUE(StoreEntry(r, s, older, 2, p).Stored);
        ASSERT_EQ(p.History().size(), 1u);
        EXPECT_EQ(p.History()[0].Text.rfind("You have entered a \"", 0), 0u);
        // The claim has gone the other way, yet the order is unchanged, since entries are sorted
        // by their own date and not by the next one.
        EXPECT_EQ(Dates(r, s, static_cast<int>(next)), (std::vector<std::string>{"", "02/02/2010"}));
    }
}

TEST(PersonnelLists, LeavingBoxesChecksAndCuts) {
    struct Case {
        Section S;
        int Field;
        std::string Typed, Kept, Title;
        bool KeepFocus;
    };
    const std::string s25(25, 's'), s45(45, 'a'), s60(60, 'p'), s35(35, 'm');
    // Texts that are too long are cut to the field's length: 25 characters become 20 in the first
    // row. Whether the box keeps the focus differs by field, so it is listed for each. In field 3
    // of the pay history 0 and 100 are both refused and emptied. In field 4 an amount of 0.004
    // rounds to nothing and leaves the box empty without a message, while -12.5 is completed to
    // two decimals.
    const Case cases[] = {
        {Section::PayHistory, 1, s25, s25.substr(0, 20), "Input is too long", true},
        {Section::PayHistory, 3, "0", "", "Error in input", true},
        {Section::PayHistory, 3, "100", "", "Error in input", true},
        {Section::PayHistory, 3, "12", "12", "", false},
        {Section::PayHistory, 4, "0.004", "", "", false},
        {Section::PayHistory, 4, "-12.5", "-12.50", "", false},
        {Section::Training, 4, "ABCDEFGHIJKLMNO", "ABCDEFGHIJ", "Input is too long", false},
        {Section::CPR, 1, std::string(31, 'c'), std::string(30, 'c'), "Input is too long", false},
        {Section::Appraisals, 1, s45, s45.substr(0, 40), "Too many characters.", true},
        {Section::Documents, 2, s60, s60.substr(0, 50), "Too mant characters.", true},
        {Section::Memos, 1, s35, s35.substr(0, 30), "Input is too long", true},
    };
    for (const auto& c : cases) {
        ScriptedPrompter p;
        const BoxResult b = LeaveEntryField(c.S, c.Field, c.Typed, p);
        EXPECT_EQ(b.Text, c.Kept) << c.Typed;
        EXPECT_EQ(b.KeepFocus, c.KeepFocus) << c.Typed;
        // At most one message is expected for a box; an empty title in the table means none at
        // all.
        EXPECT_EQ(p.History().empty() ? "" : p.History()[0].Title, c.Title) << c.Typed;
    }
}

TEST(PersonnelLists, DeleteMovesLaterEntriesUpAndBlanksTheFreedSlot) {
    EmployeeRecord r;
    ScriptedPrompter p;
    Add(r, Section::CPR, {"01/01/2003", "c", "t", "01/01/2009"}, p);
    Add(r, Section::CPR, {"01/01/2002", "b", "u"}, p);
    Add(r, Section::CPR, {"01/01/2001", "a", "v"}, p);
    p.QueueAnswer(Answer::No);
    EXPECT_FALSE(DeleteEntry(r, Section::CPR, 1, p));
    EXPECT_EQ(CountEntries(r, Section::CPR), 3);
    EXPECT_EQ(p.History()[0].Text,
              "You have opted to remove the CPR course entry with date 01/01/2003\n\nDo you "
              "want to continue?");
    p.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(DeleteEntry(r, Section::CPR, 1, p));
    // The entry from slot 2 has moved up whole: its next date is blank, so nothing of the deleted
    // entry's 01/01/2009 is left behind.
    EXPECT_EQ(ReadEntry(r, Section::CPR, 1), (EntryTexts{"01/01/2002", "b", "u", ""}));
    EXPECT_EQ(ReadEntry(r, Section::CPR, 2), (EntryTexts{"01/01/2001", "a", "v", ""}));
    EXPECT_FALSE(SlotInUse(r, Section::CPR, 3));
    // Besides being marked free, the slot has its texts blanked, so old details do not stay in the
    // record.
    EXPECT_EQ(ReadEntry(r, Section::CPR, 3), (EntryTexts{"", "", "", ""}));
    // The last one deleted leaves nothing behind either.
    p.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(DeleteEntry(r, Section::CPR, 2, p));
    // The record's array counts from 0, so index 1 is the slot 2 just deleted. There was no later
    // entry to move over it, so it had to be blanked directly.
    EXPECT_EQ(r.CPRCourses[1].Location.Trimmed(), "");
}

TEST(PersonnelLists, FlagsAndCancelCompareWithTheRightLevel) {
    EmployeeRecord asRead, profile, list;
    ScriptedPrompter p;
    list = profile = asRead;
    // Only the list changes here; the profile and the record as read are still empty.
    Add(list, Section::Memos, {"01/01/2007", "note", "text"}, p);
    // A changed list asks on Cancel; an OK passes it up and sets the flag.
    p.QueueAnswer(Answer::No);
    EXPECT_FALSE(ConfirmListCancel(Section::Memos, list, profile, false, p));
    EXPECT_EQ(p.History().back().Title, "Memo details have been changed.");
    // The list goes up to the profile first. The flag is -1 because the list now differs from the
    // record as read.
    EXPECT_EQ(ListOk(Section::Memos, list, profile, asRead, false), -1);
    EXPECT_EQ(CountEntries(profile, Section::Memos), 1);
    // Reopened unchanged: Cancel asks nothing although the profile still holds the earlier change.
    list = profile;
    p.Clear();
    EXPECT_TRUE(ConfirmListCancel(Section::Memos, list, profile, false, p));
    EXPECT_TRUE(p.History().empty());
    // Deleting it again leaves nothing different from the record as read.
    p.QueueAnswer(Answer::Yes);
    DeleteEntry(list, Section::Memos, 1, p);
    // The flag can go back to 0: both the list and the record as read are empty, although the
    // profile held the memo until this OK.
    EXPECT_EQ(ListOk(Section::Memos, list, profile, asRead, false), 0);
}

TEST(PersonnelLists, UntickedCPRMonitoringRemovesTheCourses) {
    EmployeeRecord asRead, profile, list;
    ScriptedPrompter p;
    asRead.CPRMonitored = 1;
    Add(asRead, Section::CPR, {"01/01/2006", "x", "y", "01/01/2008"}, p);
    Add(asRead, Section::CPR, {"01/01/2007", "w", "z"}, p);
    list = profile = asRead;
    p.QueueAnswer(Answer::No);
    EXPECT_FALSE(ConfirmListCancel(Section::CPR, list, profile, false, p)); // the tick counts as a change
    // The last argument is the state of the tick. Unticked, the two courses in the list are
    // dropped instead of being passed up.
    EXPECT_EQ(ListOk(Section::CPR, list, profile, asRead, false), -1);
    EXPECT_EQ(profile.CPRMonitored, 0);
    EXPECT_EQ(CountEntries(profile, Section::CPR), 0);
    // Goes through the slots beyond the two that were filled as well, since a leftover text in one
    // of them would still be in the record.
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_FALSE(SlotInUse(profile, Section::CPR, slot)) << slot;
        EXPECT_EQ(ReadEntry(profile, Section::CPR, slot), (EntryTexts{"", "", "", ""})) << slot;
    }
    // Ticked, the courses stay.
    list = profile = asRead;
    // Ticked as it was when read, and with the same courses, the section counts as unchanged.
    EXPECT_EQ(ListOk(Section::CPR, list, profile, asRead, true), 0);
    EXPECT_EQ(CountEntries(profile, Section::CPR), 2);
    // The course from 2006 is the older of the two, so it stands in slot 2 and still has its next
    // date.
    EXPECT_EQ(ReadEntry(profile, Section::CPR, 2)[3], "01/01/2008");
}
