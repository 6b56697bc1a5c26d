/*
 * Checks the rules behind the personal profile boxes: ages, permitted characters, field lengths,
 * and the move of typed texts into the employee record. The Leave functions deal with one box as
 * the clerk leaves it and return the text to keep, while the Store functions take a whole screen
 * and write it to the record. A recording prompter shows which messages appeared. Changes are
 * found by comparing an edited record with another copy, which is what the Cancel question is
 * built on.
 */
#include <gtest/gtest.h>

#include "personnel/PersonalProfile.h"

using namespace personnel;
using platform::Answer;
using platform::ScriptedPrompter;
using store::EmployeeRecord;

// The age is the difference of the years, less one when this year's birthday is still to come:
// from 15/06/1980 to 14/06/2007 is 27 - 1 = 26. The same sum gives -2 - 1 = -3 for a birth in
// December 2009. A blank or impossible date gives 0, so 0 does not prove that a valid date was
// entered.
TEST(PersonalProfile, AgeInWholeYears) {
    struct Case {
        std::string Born;
        common::Date Today;
        int Age;
    };
    const Case cases[] = {
        {"15/06/1980", {15, 6, 2007}, 27}, // the birthday itself counts
        {"15/06/1980", {14, 6, 2007}, 26}, // the day before
        {"29/02/1980", {28, 2, 2007}, 26}, // no 29th: reached on 1 March
        {"29/02/1980", {1, 3, 2007}, 27},
        {"29/02/1980", {29, 2, 2008}, 28},
        {"01/12/2006", {1, 6, 2007}, 0},  // under a year
        {"01/12/2009", {1, 6, 2007}, -3}, // in the future
        {"", {1, 6, 2007}, 0},
        {"31/02/2000", {1, 6, 2007}, 0},
        {" 1/2/85 ", {1, 2, 2007}, 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalculateAgeInYears(c.Born, c.Today), c.Age) << c.Born;
}

TEST(PersonalProfile, NameChecks) {
    ScriptedPrompter p;
    EXPECT_TRUE(CheckSurname("O'Brien-Smith, Jr. (&)", p));
    EXPECT_TRUE(CheckForename("D'Arcy Ann-Marie", p));
    EXPECT_TRUE(p.History().empty());
    EXPECT_FALSE(CheckSurname("Smith2", p));
    EXPECT_EQ(p.History().back().Title, "Error in a surname");
    EXPECT_EQ(p.History().back().Text,
              "The employee surname has a character which will not be accepted by the HMRC computer.\n\nThe "
              "abnormal character is 2\n\nReturn and correct this error.");
    // The full stop is refused in a forename, though the surname above was accepted with one.
    EXPECT_FALSE(CheckForename("J.", p));
    EXPECT_EQ(p.History().back().Title, "Error in a forename");
    // The name has 12 letters and is cut to 11. The box keeps the focus, so the clerk sees the
    // shortened name before moving on.
    const BoxResult cut = LeaveNameBox(false, "Christabella", p);
    EXPECT_EQ(cut.Text, "Christabell");
    EXPECT_TRUE(cut.KeepFocus);
    EXPECT_EQ(p.History().back().Title, "Too many letters");
}

TEST(PersonalProfile, FamilyPacksNamedChildren) {
    EmployeeRecord r;
    // The first four boxes are the partner's; from box 4 on the children follow in pairs of name
    // and date of birth.
    FamilyBoxes b{"Pat", "01/02/1970", "0123", "0777"};
    b[4] = "Amy";
    b[5] = "01/01/2000";
    b[7] = "02/02/2002"; // no name: dropped with its date
    b[8] = "Cal";
    b[9] = "03/03/2003";
    // An old name in a slot that the two named children will not reach. Storing must blank the
    // unused slots, or this child would stay in the record.
    r.Children[3].Name.Set("old");
    StoreFamily(r, b);
    EXPECT_EQ(r.Children[0].Name.Trimmed(), "Amy");
    EXPECT_EQ(r.Children[1].Name.Trimmed(), "Cal");
    EXPECT_EQ(r.Children[1].DateOfBirth.Trimmed(), "03/03/2003");
    EXPECT_TRUE(r.Children[2].Name.IsBlank());
    EXPECT_TRUE(r.Children[3].Name.IsBlank());
    // Cal was typed in box 8 but comes back in box 6, the second child's name, because the gap was
    // closed on storing.
    EXPECT_EQ(FamilyFromRecord(r)[6], "Cal");

    ScriptedPrompter p;
    EXPECT_EQ(LeaveFamilyBox(4, std::string(31, 'n'), p).Text, std::string(30, 'n'));
    EXPECT_EQ(p.History().back().Text,
              "Name fields on this screen can only have 30 characters.  The name will be truncated.");
}

TEST(PersonalProfile, ContactMarkersFollowTheirText) {
    EmployeeRecord r, before;
    ContactBoxes b{};
    b[13] = "07700 900000"; // only the second contact's mobile
    StoreContacts(r, b);
    EXPECT_FALSE(store::InUse(r.EmergencyContacts[0].InUse));
    EXPECT_TRUE(store::InUse(r.EmergencyContacts[1].InUse));
    EXPECT_EQ(r.EmergencyContacts[1].Mobile.Trimmed(), "07700 900000");
    EXPECT_TRUE(ContactsDiffer(r, before));
    // Emptying the contact's only text must also take its marker away, or a blank contact would
    // still count as in use.
    b[13] = "";
    StoreContacts(r, b);
    EXPECT_FALSE(store::InUse(r.EmergencyContacts[1].InUse));
    EXPECT_TRUE(r.EmergencyContacts[1].Mobile.IsBlank());

    ScriptedPrompter p;
    EXPECT_EQ(LeaveContactBox(4, "AB12 3CDEFG", p).Text, "AB12 3CDEF");
    EXPECT_EQ(p.History().back().Text, "This field can only have 10 characters.  It will be truncated.");
}

TEST(PersonalProfile, HepatitisChecksAndSwitchingOff) {
    EmployeeRecord r;
    ScriptedPrompter p;
    HepatitisBoxes b;
    b.Monitored = true;
    b.Dates[3] = "01/01/2007";
    // Two boxes are faulty, 5 and 9, to show that checking stops at the first.
    b.Dates[5] = "bad";
    b.Dates[9] = "31/02/2007";
    b.Results[0] = "  immune  ";
    const HepatitisOutcome refused = StoreHepatitis(r, b, p);
    EXPECT_FALSE(refused.Stored);
    EXPECT_EQ(refused.FocusDate, 5); // the first faulty box, reported once
    ASSERT_EQ(p.History().size(), 1u);
    EXPECT_EQ(p.History()[0].Title, "Invalid Date.");

    b.Dates[5] = "01/02/1915"; // kept as typed
    b.Dates[9] = "";
    ASSERT_TRUE(StoreHepatitis(r, b, p).Stored);
    EXPECT_EQ(r.HepatitisMonitored, 1);
    // Box 5 of the screen is the second booster date.
    EXPECT_EQ(r.HepatitisBoosterDates[1].Trimmed(), "01/02/1915");
    EXPECT_EQ(r.HepatitisChecks[0].Result.Trimmed(), "immune");
    EXPECT_EQ(LeaveHepatitisDate("01/02/1915", p).Text, "01/02/1915");
    // A short date is completed to two-digit day and month and a four-digit year.
    EXPECT_EQ(LeaveHepatitisDate("5/6/07", p).Text, "05/06/2007");

    // Off: OK erases the dates, results and reminder at once, without a question.
    HepatitisBoxes off;
    off.Dates[0] = "01/01/2007"; // what the greyed boxes may still hold is not kept
    // Without this the message from the refused store above would still be in the history and
    // spoil the next check for silence.
    p.Clear();
    ASSERT_TRUE(StoreHepatitis(r, off, p).Stored);
    EXPECT_TRUE(p.History().empty());
    EXPECT_EQ(r.HepatitisMonitored, 0);
    EXPECT_TRUE(r.HepatitisImmunisationDates[0].IsBlank());
    EXPECT_TRUE(r.HepatitisImmunisationDates[3].IsBlank());
    EXPECT_TRUE(r.HepatitisBoosterDates[1].IsBlank());
    EXPECT_TRUE(r.HepatitisChecks[0].Result.IsBlank());
    EXPECT_TRUE(r.HepatitisReminderDate.IsBlank());
}

TEST(PersonalProfile, CancelListsEveryChangedCategoryInOrder) {
    ScriptedPrompter p;
    // With no changed category there is nothing to lose, so Cancel goes through without a
    // question.
    EXPECT_TRUE(ConfirmProfileCancel({}, p));
    EXPECT_TRUE(p.History().empty());
    p.QueueAnswer(Answer::No);
    EXPECT_FALSE(ConfirmProfileCancel({Category::Family, Category::CPR}, p));
    EXPECT_EQ(p.History()[0].Title, "You may lose some changes");
    EXPECT_NE(
        p.History()[0].Text.find("There may have been changes to the family details.\nThere may have been "
                                 "changes to the Employee CPR training courses.\n\n\nIf you CANCEL"),
        std::string::npos);

    EmployeeRecord read, copy;
    EXPECT_EQ(CategoryFlag(Category::Hepatitis, copy, read), 0);
    copy.HepatitisMonitored = 1;
    // A changed category is flagged with -1 and not 1, so compare with 0 rather than with 1.
    EXPECT_EQ(CategoryFlag(Category::Hepatitis, copy, read), -1);
    EXPECT_TRUE(PersonnelFileDiffers(copy, read));
}
