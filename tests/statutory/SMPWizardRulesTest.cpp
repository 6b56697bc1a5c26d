/*
 * Pins the wording and decisions behind the statutory pay wizard, mostly through tables of input
 * and expected outcome. The first tests call functions that turn a kind, an option or a count of
 * weeks into a text, a date or a question, and need no data set. The leave-date test runs against
 * a scripted prompter whose history shows which message came up. The last two tests need a session
 * opened on a temporary copy of the shipped data, because accepting a return date also changes the
 * employee held in the session and on file.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "ShippedCopy.h"
#include "StatutoryFixture.h"
#include "TempFolder.h"
#include "common/Dates.h"
#include "statutory/NewScheme.h"
#include "statutory/SMPWizardRules.h"
#include "store/Session.h"

using namespace statutory;

namespace {
// Takes day, month, year in that order, as the dates are written on screen, so Serial(5, 4, 2007)
// is 5 April.
int Serial(int day, int month, int year) {
    return common::DateSerial({day, month, year});
}
} // namespace

// An unknown kind such as 7 falls back to SMP instead of failing. The dates cover a padded
// single-digit day, the last day of a year and a leap day.
TEST(SMPWizardRules, KindNamesAndLongDates) {
    EXPECT_EQ(KindShortName(KindSMP), "SMP");
    EXPECT_EQ(KindShortName(KindSPP), "SPP");
    EXPECT_EQ(KindShortName(KindSAP), "SAP");
    EXPECT_EQ(KindShortName(7), "SMP");
    EXPECT_EQ(LongDateText(Serial(5, 4, 2007)), "05 Apr 2007");
    EXPECT_EQ(LongDateText(Serial(31, 12, 2007)), "31 Dec 2007");
    EXPECT_EQ(LongDateText(Serial(29, 2, 2008)), "29 Feb 2008");
}

TEST(SMPWizardRules, ContractBandsEndWeekByWeekAndStopAtTheFirstEmptyBand) {
    struct Case {
        // Without a first day no band can be dated, yet the weeks are still added up: 6 + 12 gives
        // 18.
        std::optional<int> First;
        std::array<int, 5> Weeks;
        std::array<const char*, 5> LastDays;
        int Total;
    };
    // Each band ends seven days a week after it starts, less one, and the next starts the
    // following day: 6 weeks from 1 April are 42 days, to 12 May, and 12 more from 13 May end on 4
    // August. The first band of 0 weeks ends the dating, so the 5 weeks behind it get no date but
    // still count in the total of 23.
    const Case cases[] = {
        {Serial(1, 4, 2007), {6, 12, 0, 5, 0}, {"12/05/2007", "04/08/2007", "", "", ""}, 23},
        {Serial(1, 4, 2007),
         {1, 1, 1, 1, 1},
         {"07/04/2007", "14/04/2007", "21/04/2007", "28/04/2007", "05/05/2007"},
         5},
        // A band across the year end.
        {Serial(20, 12, 2007), {2, 0, 0, 0, 0}, {"02/01/2008", "", "", "", ""}, 2},
        {std::nullopt, {6, 12, 0, 0, 0}, {"", "", "", "", ""}, 18},
        {Serial(1, 4, 2007), {0, 6, 0, 0, 0}, {"", "", "", "", ""}, 6},
    };
    for (const Case& c : cases) {
        const ContractBandDays days = ContractBandLastDays(c.First, c.Weeks);
        for (size_t b = 0; b < 5; ++b)
            EXPECT_EQ(days.LastDays[b], c.LastDays[b]) << "band " << b;
        EXPECT_EQ(days.TotalWeeks, c.Total);
    }
}

TEST(SMPWizardRules, WeeksHintsNameTheStandardRateInPounds) {
    EXPECT_EQ(WeeksPageHint(KindSMP, 112.75), "");
    // The pound sign is the single byte A3. The literal is split after it because a hex escape
    // takes in every hex digit that follows, so joining the pieces would swallow the digits of the
    // rate.
    EXPECT_EQ(WeeksPageHint(KindSPP, 112.75), "SPP is normally paid for 2 weeks at \xA3"
                                              "112.75 a week, or at 90% of the average weekly salary "
                                              "when that is lower.");
    EXPECT_EQ(WeeksPageHint(KindSAP, 112.75), "SAP is paid for 26 weeks at \xA3"
                                              "112.75 a week (or 90% of the average weekly salary when that "
                                              "is lower), normally 4 or 5 weeks in a month.");
    EXPECT_NE(SMPWeeksBoxHint(WeeksBox::High, 112.75).find("The maximum number of high rate weeks is 6."),
              std::string::npos);
    EXPECT_NE(SMPWeeksBoxHint(WeeksBox::Low, 112.75)
                  .find("paid at \xA3"
                        "112.75 per week, or 90% of average"),
              std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the hint begins with this sentence.
    EXPECT_EQ(
        SMPWeeksBoxHint(WeeksBox::Amount, 112.75).rfind("The value in this box should not be changed", 0),
        0u);
}

TEST(SMPWizardRules, CannotChangeNamesTheChosenOptionAndTheKind) {
    struct Case {
        int Option, Kind;
        const char* Start; // the first paragraph; empty when the box may be typed in
    };
    // Options -1, 3 and 5 give no text, which leaves the payment open to typing. Options 0, 1, 2
    // and 4 fix the payment themselves, and each names its choice in the refusal. The kind
    // replaces SMP in the wording, as the SAP and SPP rows show.
    const Case cases[] = {
        {-1, KindSMP, ""},
        {3, KindSMP, ""},
        {5, KindSMP, ""},
        {0, KindSAP,
         "You cannot adjust the actual payment in the month when you have chosen the option to "
         "\"pay only SAP this month.\"\n\nChoose one of the other options"},
        {1, KindSMP,
         "You cannot adjust the actual payment in the month when you have chosen the option to "
         "\"pay FULL salary this month.\"\n\nThe full salary has been set automatically."},
        {2, KindSPP,
         "You cannot adjust the actual payment in the month when you have chosen the option to "
         "\"half salary plus SPP this month.\"\n\nHalf salary plus SPP has been set automatically."},
        {4, KindSMP,
         "You cannot adjust the actual payment in the month when you have chosen the option to "
         "\"add a payment for the non-SMP period in the month.\"\n\nThe payment will be "
         "constructed from the SMP payment and the amount you enter for the non-SMP period"},
    };
    for (const Case& c : cases) {
        const auto text = CannotChangePaymentText(c.Option, c.Kind);
        if (*c.Start == '\0') {
            EXPECT_FALSE(text) << c.Option;
            continue;
        }
        ASSERT_TRUE(text) << c.Option;
        EXPECT_EQ(text->rfind(c.Start, 0), 0u) << *text;
        // The closing words depend on the kind as well. The text must be at least as long as this
        // ending, since otherwise the subtraction wraps round and substr throws.
        const std::string element = "will include any " + KindShortName(c.Kind) + " element";
        EXPECT_EQ(text->substr(text->size() - element.size()), element);
    }
}

TEST(SMPWizardRules, ManyWeeksAreAskedAboutAboveAMonthsUsualCount) {
    struct Case {
        int Kind, Weeks;
        const char* First; // the first paragraph, empty when not asked
    };
    // Each kind has a row at its highest unquestioned count and one above it: 2 weeks pass for
    // SPP, 5 for SMP and SAP. The count typed is repeated in the question.
    const Case cases[] = {
        {KindSPP, 2, ""}, {KindSPP, 3, "You have allocated 3 weeks SPP in this month"},
        {KindSMP, 5, ""}, {KindSMP, 6, "You have allocated 6 weeks SMP in this month"},
        {KindSAP, 5, ""}, {KindSAP, 9, "You have allocated 9 weeks SAP in this month"},
    };
    for (const Case& c : cases) {
        const auto question = TooManyWeeksQuestion(c.Kind, c.Weeks);
        if (*c.First == '\0') {
            EXPECT_FALSE(question) << c.Weeks;
            continue;
        }
        ASSERT_TRUE(question);
        EXPECT_EQ(question->substr(0, question->find("\n\n")), c.First);
        // The closing question is 24 characters long, so this compares exactly the end of the
        // text.
        EXPECT_EQ(question->substr(question->size() - 24), "Do you want to continue?");
    }
    EXPECT_NE(TooManyWeeksQuestion(KindSPP, 3)->find("The maximum normal allowance is 2 weeks."),
              std::string::npos);
    EXPECT_NE(TooManyWeeksQuestion(KindSAP, 6)->find("allocation of SAP weeks in a month"),
              std::string::npos);
}

TEST(SMPWizardRules, LeavePageDatesAreRefusedInTurnWithTheClerkSentBack) {
    struct Case {
        const char* First;
        const char* Return;
        LeaveDateBox Back;
        bool Emptied;
        const char* Title; // the message shown (wrong characters: their own check's)
    };
    // Two kinds of bad date are told apart. Dashes are wrong characters and empty the box, while
    // 31/02/2007 has the right shape but is no real day, so what was typed stays for correction. A
    // return before the first day sends the clerk to neither box, since either date may be the
    // wrong one.
    const Case cases[] = {
        {"", "11/05/2008", LeaveDateBox::FirstDay, false, "No Start Date"},
        {"14/05/2007", "", LeaveDateBox::Return, false, "No return to work date"},
        {"14-05-2007", "11/05/2008", LeaveDateBox::FirstDay, true, "Error in date."},
        {"31/02/2007", "11/05/2008", LeaveDateBox::FirstDay, false, "Error in Date Format"},
        {"14/05/2007", "11-05-2008", LeaveDateBox::Return, true, "Error in date."},
        {"14/05/2007", "31/13/2008", LeaveDateBox::Return, false, "Error in Date Format"},
        {"14/05/2007", "13/05/2007", LeaveDateBox::None, false, "Return date is wrong"},
    };
    for (const Case& c : cases) {
        // A new prompter for each row, so its history holds the messages of this check alone.
        platform::ScriptedPrompter prompter;
        const LeaveDatesEntry e = CheckLeaveDates(c.First, c.Return, prompter);
        EXPECT_FALSE(e.Taken) << c.First << " " << c.Return;
        EXPECT_EQ(e.Back, c.Back) << c.First << " " << c.Return;
        EXPECT_EQ(e.Emptied, c.Emptied) << c.First << " " << c.Return;
        ASSERT_EQ(prompter.History().size(), 1u) << c.First << " " << c.Return;
        EXPECT_EQ(prompter.History()[0].Title, c.Title) << c.First << " " << c.Return;
    }
    // Returning on the first day itself is accepted, without a message; the last row above shows
    // that one day earlier is refused.
    platform::ScriptedPrompter prompter;
    const LeaveDatesEntry e = CheckLeaveDates("14/05/2007", "14/05/2007", prompter);
    EXPECT_TRUE(e.Taken);
    EXPECT_EQ(e.FirstDay, Serial(14, 5, 2007));
    EXPECT_EQ(e.Return, Serial(14, 5, 2007));
    EXPECT_TRUE(prompter.History().empty());
}

// Leave from 14/05/2007 (tax month 2); the record on file holds an earlier return date.
TEST(SMPWizardRules, CalculationReturnDateIsKeptUnlessMissingWrongOrBeforeTheLeave) {
    struct Case {
        const char* Typed;
        int Period;
        MonthRefusal Refusal;
        const char* Title;  // the message's title; nullptr: none
        const char* Stored; // the date the record holds on file afterwards
    };
    const char* const old = "01/03/2008";
    // A refusal does not always leave the record alone. A blank, impossible or too early date
    // keeps the old one, but a valid date is stored even when the month is then refused, as in the
    // rows for months 1 and 5. Month 1 is April, so a return on 14/06/2007 falls in month 3 and is
    // past by month 5, while 02/02/2008 falls in month 11 itself and is still accepted. Spaces are
    // trimmed and 14/5/07 is stored as 14/05/2007.
    const Case cases[] = {
        {"  ", 2, MonthRefusal::NoReturnDate, "No Return to Work Date.", old},
        {"31/02/2008", 2, MonthRefusal::BadReturnDate, "Error in Date Format", old},
        {"13/05/2007", 2, MonthRefusal::ReturnBeforeStart, "Return date is wrong", old},
        {" 14/05/2007 ", 1, MonthRefusal::NotReachedYet, "Not reached the Maternity Period yet.",
         "14/05/2007"},
        {"14/06/2007", 5, MonthRefusal::ReturnedToWork, "Employee has returned to work.", "14/06/2007"},
        {"14/5/07", 2, MonthRefusal::None, nullptr, "14/05/2007"},
        {"02/02/2008", 11, MonthRefusal::None, nullptr, "02/02/2008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " in month " + std::to_string(c.Period));
        // Each row works on its own copy of the data, so a date stored by one row cannot be
        // mistaken for the result of the next.
        TempFolder folder;
        CopyShippedDataSet(folder.Path, "test");
        store::Session session{OpenDataSet(folder.Path)};
        statutory_test::StatutoryFixture f;
        SetLeaveDates(f.Employee, Serial(14, 5, 2007), Serial(1, 3, 2008));
        // The old return date goes both to file and into the session, since the checks below
        // expect the two to agree whether the typed date was kept or not.
        session.Data.WriteEmployeeRecord(3, f.Employee);
        session.CurrentEmployee = f.Employee;
        session.CurrentTaxPeriod = c.Period;

        const CalculationReturnDate taken = TakeCalculationReturnDate(session, 3, c.Typed);
        EXPECT_EQ(taken.Refusal, c.Refusal);
        EXPECT_EQ(taken.Message.has_value(), c.Title != nullptr);
        if (taken.Message && c.Title) {
            EXPECT_EQ(taken.Message->Title, c.Title);
        }
        EXPECT_EQ(session.Data.ReadEmployeeRecord(3).ReturnToWorkDate.Trimmed(), c.Stored);
        EXPECT_EQ(session.CurrentEmployee.ReturnToWorkDate.Trimmed(), c.Stored);
    }
}

TEST(SMPWizardRules, CalculationRefusalsSayWhatIsMissingAndWhy) {
    TempFolder folder;
    CopyShippedDataSet(folder.Path, "test");
    store::Session session{OpenDataSet(folder.Path)};
    statutory_test::StatutoryFixture f;
    SetLeaveDates(f.Employee, Serial(14, 5, 2007), Serial(1, 3, 2008));
    session.CurrentEmployee = f.Employee;
    struct Case {
        const char* Typed;
        int Period;
        const char* Text;
    };
    // The texts are compared whole, so spacing and blank lines between paragraphs count too.
    const Case cases[] = {
        {"", 2,
         "There is no\"Date of Return to Work.\"\n\nCalculation of SMP is not possible without this date.\n\n"
         "Return and enter a date - even if has to be an approximate date at this time."},
        {"13/05/2007", 2,
         "The return to work date that has been entered is before the start date of the maternity period.  "
         "This cannot be accepted by the program.\n\nChange the return to work date or go back into the "
         "design stage of the SMP period to examine the SMP start date."},
        {"14/05/2007", 1,
         "The Start date for Maternity Period is later than this tax period.\n\n"
         "The SMP calculations are therefore not valid this month."},
        {"14/06/2007", 5,
         "This employee's \"Return to Work Date\" was in an earlier tax period which means that there is no "
         "SMP due this month.\n\nSMP calculations are therefore not valid this month."},
    };
    for (const Case& c : cases) {
        session.CurrentTaxPeriod = c.Period;
        const CalculationReturnDate taken = TakeCalculationReturnDate(session, 3, c.Typed);
        ASSERT_TRUE(taken.Message) << c.Typed;
        EXPECT_EQ(taken.Message->Text, c.Text);
    }
    // The loop leaves the session in month 5. Back in month 2, when the leave starts, the month
    // gives no ground for refusal and only the date itself can be at fault.
    session.CurrentTaxPeriod = 2;
    const CalculationReturnDate wrong = TakeCalculationReturnDate(session, 3, "31/02/2008");
    ASSERT_TRUE(wrong.Message);
    EXPECT_EQ(wrong.Message->Text,
              "You have entered the return to work date in the wrong format.\n\n"
              "The date format is  dd/mm/yy or dd/mm/yyyy\n\nReturn and correct this error.");
}
