// The P38A's people: the entry file of 20 records, the delete that closes the gap, and the entry
// screen's checks as each box is left and on OK.
#include "efiling/P38AEntries.h"
#include "LockedFolder.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/FileSystem.h"

namespace {

using efiling::P38ABox;

// A form that passes all the checks, so that a test can spoil one field and know which check
// answered. Dates, postcode and National Insurance number stay empty, which is allowed, and the
// pay is the least that is accepted.
efiling::P38AEntryForm GoodForm() {
    efiling::P38AEntryForm f;
    f.Title = "Mrs";
    f.Forename = "Mary";
    f.Surname = "Mop";
    f.Address = {"1 Lane", "", "", ""};
    f.WorkType = "Cleaner";
    f.Pay = 0.01;
    return f;
}

// Cuts record n, counted from 1, out of the file's bytes. Records are 301 bytes long, so record 2
// starts at byte 301.
std::string Record(const std::string& file, int n) {
    return file.substr(static_cast<std::size_t>(n - 1) * 301, 301);
}

// Follows one list through write, read, delete and write again, looking at the raw bytes in
// between, since the in-use marks and leftover text do not show through the list alone.
TEST(P38AEntries, TheFileReadsToTheFirstFreeRecordAndIsWrittenWhole) {
    TempFolder folder;
    store::DataSet data = OpenDataSet(folder.Path);
    EXPECT_EQ(efiling::ReadP38AEntryList(data).Count, 0); // no file: no entries
    efiling::P38AEntryList list;
    // Count is raised before it is used as the index, so the entries sit in places 1 to 4 and
    // place 0 stays unused.
    for (const char* name : {"Ann", "Bea", "Cat", "Dot"})
        list.Entries[static_cast<std::size_t>(++list.Count)] = efiling::P38ARecordOf([&] {
            auto f = GoodForm();
            f.Surname = name;
            return f;
        }());
    // Record 3 free, record 4 still marked: two entries.
    list.Count = 4;
    efiling::WriteP38AEntryList(data, list);
    std::string bytes = platform::ReadWholeFile(folder / "EOYP38AData.p07", TestFileBound);
    // Byte 2 x 301 = 602 is the first byte of record 3, its in-use mark. The value 1 means free
    // and 200 means in use. Reading stops at the first free record, so Dot in record 4 is not
    // counted although still marked.
    bytes[2 * 301] = '\x01';
    data.Handle().WriteWhole("EOYP38AData.p07", bytes);
    list = efiling::ReadP38AEntryList(data);
    EXPECT_EQ(list.Count, 2);

    // Deleting entry 1 of 2: Bea moves up, the second place is free but keeps Bea's text.
    efiling::DeleteP38AEntry(list, 1);
    // Delete changes the list in memory; the file follows with the write below.
    EXPECT_EQ(list.Count, 1);
    efiling::WriteP38AEntryList(data, list);
    bytes = platform::ReadWholeFile(folder / "EOYP38AData.p07", TestFileBound);
    // The file has its full 20 x 301 = 6020 bytes however few entries are in use.
    ASSERT_EQ(bytes.size(), 20u * 301);
    // The cast is needed because plain char may be signed, and the mark 200 would then read as
    // -56.
    EXPECT_EQ(static_cast<unsigned char>(Record(bytes, 1)[0]), 200);
    // The surname is the one field set to Bea, and its text starts at offset 5 of the record.
    EXPECT_EQ(Record(bytes, 1).substr(5, 3), "Bea");
    EXPECT_EQ(Record(bytes, 2)[0], '\x01');
    EXPECT_EQ(Record(bytes, 2).substr(5, 3), "Bea");
    EXPECT_EQ(Record(bytes, 4)[0], '\x01'); // the stray mark is gone
    // The store's own reader must come to the same count as the list.
    EXPECT_EQ(data.ReadP38AEntries().size(), 1u);
    const auto back = efiling::P38AFormOf(list.Entries[1]);
    EXPECT_EQ(back.Surname, "Bea");
    EXPECT_FALSE(back.SectionA);
}

TEST(P38AEntries, OkChecksInOrderWithTheirFocus) {
    // Each row spoils one thing in a good form and names the message title and the box that should
    // get the focus. Unchanged means that the check asks for no move. Change is a plain function
    // pointer, so its lambdas cannot capture anything.
    const struct {
        const char* Case;
        void (*Change)(efiling::P38AEntryForm&);
        const char* Title;
        P38ABox Focus;
    } cases[] = {
        {"start not a date", [](auto& f) { f.StartDate = "31/02/2008"; }, "Error in Date Format",
         P38ABox::StartDate},
        {"start before the year", [](auto& f) { f.StartDate = "05/04/2007"; }, "Error in Start date",
         P38ABox::StartDate},
        {"finish after the year", [](auto& f) { f.FinishDate = "06/04/2008"; }, "Error in Finish date",
         P38ABox::FinishDate},
        {"start after finish",
         [](auto& f) {
             // Both dates lie within the year, so the bounds checks pass and the order of the two
             // is what fails: 2 May comes after 1 May.
             f.StartDate = "02/05/2007";
             f.FinishDate = "01/05/2007";
         },
         "Error in dates.", P38ABox::StartDate},
        {"no forename", [](auto& f) { f.Forename = ""; }, "No forename.", P38ABox::Forename},
        {"three parts", [](auto& f) { f.Forename = "Mary Ann Jo"; }, "Error in Employee forename",
         P38ABox::Unchanged},
        {"digit first", [](auto& f) { f.Forename = "2Mary"; }, "Error in Employee forename",
         P38ABox::Unchanged},
        {"second part digit", [](auto& f) { f.Forename = "Mary 2Ann"; }, "Error in Employee forename",
         P38ABox::Unchanged},
        {"no surname", [](auto& f) { f.Surname = ""; }, "No surname.", P38ABox::Surname},
        {"slash in surname", [](auto& f) { f.Surname = "Mop/Bucket"; }, "Error in surname",
         P38ABox::Unchanged},
        {"no address", [](auto& f) { f.Address[0] = ""; }, "No address.", P38ABox::Address1},
        {"no work", [](auto& f) { f.WorkType = ""; }, "No entry in Type of Work.", P38ABox::WorkType},
        {"no pay", [](auto& f) { f.Pay = 0; }, "No entry in Pay in this Employment.", P38ABox::Pay},
        {"negative pay", [](auto& f) { f.Pay = -3; }, "No entry in Pay in this Employment.", P38ABox::Pay},
    };
    for (const auto& c : cases) {
        // A new prompter for each row keeps the history to that row. Exactly one message is
        // expected, which shows that the checks stop at the first failure.
        platform::ScriptedPrompter p;
        auto f = GoodForm();
        c.Change(f);
        const auto r = efiling::CheckP38AEntry(f, p);
        EXPECT_FALSE(r.Passed) << c.Case;
        EXPECT_EQ(r.Focus, c.Focus) << c.Case;
        // Must end the test on failure, because the next line reads the first message.
        ASSERT_EQ(p.History().size(), 1u) << c.Case;
        EXPECT_EQ(p.History()[0].Title, c.Title) << c.Case;
    }
    // Accepted: the year's bounds, equal dates, a two-part forename with a hyphen and an apostrophe, a
    // surname with an apostrophe, hyphen, full stop and blank, pay of a penny.
    platform::ScriptedPrompter p;
    auto f = GoodForm();
    // 6 April 2007 is the first day accepted, and start and finish may be the same day.
    f.StartDate = f.FinishDate = "06/04/2007";
    f.Forename = "Mary-Jo O'Neil";
    f.Surname = "O'Mop-Smith Jr.";
    EXPECT_TRUE(efiling::CheckP38AEntry(f, p).Passed);
    // A finish date may stand without a start date; 5 April 2008 is the last day accepted.
    f.StartDate = "";
    f.FinishDate = "05/04/2008";
    EXPECT_TRUE(efiling::CheckP38AEntry(f, p).Passed);
    // Has to come before the postcode part, which adds questions to this same prompter.
    EXPECT_TRUE(p.History().empty());
    // A faulty postcode: No stores nothing, Yes goes on with it as typed.
    f.Postcode = "TOOLONGPC1";
    // The answer is queued before the call, since the question is asked and answered inside
    // CheckP38AEntry.
    p.QueueAnswer(platform::Answer::No);
    EXPECT_FALSE(efiling::CheckP38AEntry(f, p).Passed);
    EXPECT_EQ(p.History().back().Title, "The employee post code is wrong.");
    p.QueueAnswer(platform::Answer::Yes);
    EXPECT_TRUE(efiling::CheckP38AEntry(f, p).Passed);
    // After Yes the record takes all ten characters of the faulty postcode, neither cut nor
    // altered.
    EXPECT_EQ(efiling::P38ARecordOf(f).Postcode.Trimmed(), "TOOLONGPC1");
}

TEST(P38AEntries, LeavingTheBoxes) {
    // Shown is what the box holds after it is left, and an empty Title means that no message came.
    // Most faulty numbers empty the box and keep the focus. A number that is too long is cut
    // instead: the ten characters of AB1234567C become the nine of AB1234567. Eight characters
    // without a suffix pass, small letters stay as typed, and an empty box is no fault.
    const struct {
        const char* Typed;
        const char* Shown;
        bool KeepFocus;
        const char* Title;
    } ni[] = {
        {"AB123456", "AB123456", false, ""},
        {"ab123456c", "ab123456c", false, ""},
        {"AB123456E", "", true, "Wrong National Insurance number - AB123456E"},
        {"TN010180M", "", true, "Wrong National Insurance number - TN010180M"},
        {"AB 12 34 56 C", "", true, "Error"},
        {"AB1234567C", "AB1234567", true, "Too many letters"},
        {"AB12345", "", true, "Too few characters"},
        {"AB12X456C", "", true, "Wrong National Insurance number - AB12X456C"},
        {"QQ123456C", "", true, "Wrong National Insurance number - QQ123456C"},
        {"", "", false, ""},
    };
    for (const auto& c : ni) {
        platform::ScriptedPrompter p;
        const auto left = efiling::LeaveP38ANINumber(c.Typed, p);
        EXPECT_EQ(left.Text, c.Shown) << c.Typed;
        EXPECT_EQ(left.KeepFocus, c.KeepFocus) << c.Typed;
        // Checking the history for emptiness first lets the rows with and without a message share
        // one comparison.
        EXPECT_EQ(p.History().empty() ? "" : p.History()[0].Title, c.Title) << c.Typed;
    }
    platform::ScriptedPrompter p;
    // An amount that rounds to no pence leaves the box empty instead of showing 0.00.
    EXPECT_EQ(efiling::LeaveP38APay("0.004").Text, "");
    EXPECT_EQ(efiling::LeaveP38APay("12.5").Text, "12.50");
    // One character over the limit: 36 go in and the first 35 stay.
    EXPECT_EQ(efiling::LeaveP38AWorkType(std::string(36, 'w'), p).Text, std::string(35, 'w'));
    efiling::TooManyP38AEntries("01234 567890", p);
    EXPECT_EQ(p.History().back().Title, "Too many entries.");
    // The number passed in must turn up inside the message text, so the search covers that phrase
    // and leaves the rest of the wording free.
    EXPECT_NE(p.History().back().Text.find("helpline (01234 567890)."), std::string::npos);
}

} // namespace
