/*
 * Checks the figures an employee starts the year with or has corrected: tax codes, previous pay
 * and tax, National Insurance lines and the totals the wizard stores. Tax codes run from tables
 * against a scripted prompter, so both the verdict and the message are compared. The insurance
 * tests load lines from a totals record, change them or not, and store them back beside the loaded
 * copy, which shows what was on the screen. The wizard tests go through finishing, delayed saving
 * and restarting, where the order of calls decides when stored records change.
 */
#include "employees/CumulativeFigures.h"

#include <gtest/gtest.h>

#include "CumulativeWizardData.h"
#include "NICTotals.h"

using namespace employees;

namespace {

// Accepted and Emptied are separate because a refused code usually stays in the box to be
// corrected. In these tables 1234567, which is too long, is the one that empties it.
struct CodeCase {
    const char* Code;
    bool Accepted;
    bool Emptied;
    const char* Title; // the message shown, "" for none
    const char* Start; // the start of its text
};

// Takes the check as a function pointer, so the P45 and P46 pages share one set of comparisons.
void CheckCodes(const std::vector<CodeCase>& cases,
                TaxCodeBoxCheck (*check)(const std::string&, platform::Prompter&)) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // A new prompter for each case, so that its history holds the messages of that code alone.
        platform::ScriptedPrompter p;
        const TaxCodeBoxCheck r = check(c.Code, p);
        EXPECT_EQ(r.Accepted, c.Accepted);
        EXPECT_EQ(r.Emptied, c.Emptied);
        // Without a title there must be no message at all. This also covers a code that is refused
        // silently, so it does not mean the same as accepted.
        if (std::string(c.Title).empty()) {
            EXPECT_TRUE(p.History().empty());
        } else {
            ASSERT_EQ(p.History().size(), 1u);
            EXPECT_EQ(p.History()[0].Title, c.Title);
            // Compares the start of the text, so a table row may give just the first words.
            EXPECT_EQ(p.History()[0].Text.rfind(c.Start, 0), 0u) << p.History()[0].Text;
        }
    }
}

} // namespace

// Some rows fix the order of the checks. "X522LLL" has seven characters but gets the month 1
// message, so that check comes before the length. "  522L " is also seven long and passes, so the
// blanks are taken off before counting. An empty box is accepted here, while the P46 page refuses
// it.
TEST(P45TaxCode, OwnRulesBesideTheSharedCheck) {
    CheckCodes(
        {{"S522L", true, false, "", ""},
         {"  522L ", true, false, "", ""},
         {"9999L", true, false, "", ""},
         {"", true, false, "", ""},
         {"BR", true, false, "", ""},
         {"NT", true, false, "", ""},
         {"D0", true, false, "", ""},
         {"K12", true, false, "", ""},
         {"522J", true, false, "", ""},
         {"NI", false, false, "Error in entry of the tax code",
          "The tax code must finish with letter H,L,P,T,V,J,A or Y"},
         {"X522L", false, false, "Wrong month 1 entry", "Month 1 tax codes are no longer entered"},
         {"X522LLL", false, false, "Wrong month 1 entry", "Month 1 tax codes"},
         {"1234567", false, true, "Too many characters", "The tax code field can only have 6"},
         {"KX123", false, false, "Error in entry of tax code.", "To enter a month 1 K code"},
         {"K", false, false, "Error in entry of K tax code",
          "You have failed to add a number to the K code."},
         {"D1", false, false, "Error in entry of D tax code.", "You have entered the D code incorrectly."},
         {"D00", false, false, "Error in entry of D tax code.", "You have entered the D code"},
         {"52O", false, false, "error", "You have entered the letter"},
         {"L", false, false, "Error in entry of the tax code", "You have only entered a letter"},
         {"A12L", false, false, "Error in entry of the tax code", "The numerical portion"},
         {"12A3L", false, false, "Error in entry of the tax code", "You have more than one letter"}},
        CheckP45TaxCode);
}

// The previous employment's pay and tax, typed on the P45 page, change the cumulative figures when more
// than a penny from the stored figure, penny for penny at any size (in single precision 5000.01 lies
// 0.0098 from 5000 and 100.01 lies 0.0100002 from 100).
TEST(P45PreviousEmployment, ChangedWhenMoreThanAPennyFromTheStoredFigure) {
    // The last two rows show why the comparison has to allow for the float. 12345.67f is really
    // 12345.669921875, so 12345.68 lies about 0.01008 away. Comparing that raw difference with
    // 0.01 would call it a change, although it is just one penny. 12345.69 is two pennies away and
    // must count.
    const struct {
        float Stored;
        double Typed;
        bool Changed;
    } cases[] = {{100.00f, 100.00, false},     {100.00f, 100.01, false},   {100.00f, 99.99, false},
                 {100.00f, 100.02, true},      {5000.00f, 5000.01, false}, {5000.00f, 5000.02, true},
                 {5000.00f, 4999.98, true},    {0.00f, 0.01, false},       {0.00f, 0.049999, true},
                 {12345.67f, 12345.68, false}, {12345.67f, 12345.69, true}};
    for (const PreviousEmploymentBox box : {PreviousEmploymentBox::Pay, PreviousEmploymentBox::Tax}) {
        for (const auto& c : cases) {
            store::EmployeeRecord current;
            (box == PreviousEmploymentBox::Pay ? current.PreviousEmploymentPay
                                               : current.PreviousEmploymentTax) = c.Stored;
            CumulativeWizardState state;
            // The edit copy starts equal to the stored record, so a change flagged below can come
            // from the typed figure alone.
            state.EmployeeEditCopy = current;
            LeavePreviousEmploymentBox(state, box, c.Typed, current);
            const float kept = box == PreviousEmploymentBox::Pay
                                   ? state.EmployeeEditCopy.PreviousEmploymentPay
                                   : state.EmployeeEditCopy.PreviousEmploymentTax;
            // The typed figure is kept in each case, even when it is too close to the stored one
            // to count as a change.
            EXPECT_EQ(kept, static_cast<float>(c.Typed)) << c.Stored << " " << c.Typed;
            // The flag uses -1 for true, so it must not be compared with 1.
            EXPECT_EQ(state.CumulativeFiguresChanged, c.Changed ? -1 : 0) << c.Stored << " " << c.Typed;
        }
    }
}

// "X522LLL" breaks both rules, with its leading X and its seven characters, so the message it gets
// shows which check runs first. 5001L is refused for its number here, although the P45 page takes
// 9999L.
TEST(P46TaxCode, MonthOneBeforeLengthAndEmptyRefusedQuietly) {
    CheckCodes({{"522L", true, false, "", ""},
                {"X522LLL", false, false, "Wrong month 1 entry", "Month 1"},
                {"1234567", false, true, "Too many characters", "The tax code field"},
                {"", false, false, "", ""},
                {"5001L", false, false, "Error in tax code", "The numerical portion"}},
               CheckP46TaxCode);
}

TEST(P46Statement, GivesCodeAndMonthOne) {
    // Options 0 and 1 use the code passed in, with its blanks removed, and option 1 adds month 1.
    // Options 2 and 3 both give BR, whatever code is passed.
    struct {
        int Option;
        const char* Code;
        int Month1;
    } cases[] = {{0, "522L", 0}, {1, "522L", 1}, {2, "BR", 0}, {3, "BR", 0}};
    for (const auto& c : cases) {
        const P46Choice p = P46Statement(c.Option, " 522L ");
        EXPECT_EQ(p.TaxCode, c.Code);
        EXPECT_EQ(p.Month1, c.Month1);
    }
    EXPECT_EQ(P46StatementCaption(0, "522L"),
              "The employee \"ticked\" box &A.  The tax code will then be the emergency tax code (522L.)");
    EXPECT_EQ(P46StatementCaption(1, "522L"),
              "The employee \"ticked\" box &B.  The tax code will then be 522L month1.");
    // "99A " sorts after "522L" as text but still needs upgrading, so the codes cannot be compared
    // as strings. The blank at its end must not matter either.
    EXPECT_TRUE(CodeNeedsUpgrading("120H") && CodeNeedsUpgrading("99A ") && !CodeNeedsUpgrading("522L"));
}

TEST(TaxPeriod, RoundsHalfToEvenAndRefusesOutsideTheYear) {
    // Halves go to the even number: 6.5 becomes 6 and 7.5 becomes 8. 12.5 would round to 12, which
    // is a valid period, yet it is refused, so the range must be applied to the figure as typed,
    // before rounding.
    struct {
        const char* Text;
        std::optional<int> Period;
    } cases[] = {{"6", 6},
                 {"6.5", 6},
                 {"7.5", 8},
                 {" 12", 12},
                 {"0", std::nullopt},
                 {"13", std::nullopt},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"12.5", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadTaxPeriod(c.Text), c.Period) << c.Text;
}

namespace {

// Totals under four letters (A, D, J, L) and a letter (B) whose column 1a is 0 but which holds NIC.
store::TotalsRecord FourLetters() {
    store::TotalsRecord t = store::BlankTotals();
    // Fills the five figures of one letter; the rest of the record stays blank. The index is the
    // letter's place in the record and not in the alphabet: J is 7 and L is 8.
    auto set = [&](size_t i, std::int16_t lel, float b, float c, float d, float e) {
        t.EarningsAtLELToDate[i] = lel;
        t.EarningsLELtoETToDate[i] = b;
        t.EarningsETtoUELToDate[i] = c;
        t.TotalNICToDate[i] = d;
        t.EmployeeNICToDate[i] = e;
    };
    set(0, 754, 116.01f, 1234.56f, 301.25f, 135.8f); // A
    set(1, 0, 0, 10.5f, 2.25f, 1.1f);                // B
    set(3, 377, 58, 600, 150.11f, 66);               // D
    set(7, 377, 58, 500, 120, 50);                   // J
    set(8, 100, 1, 2, 3, 4);                         // L
    return t;
}

} // namespace

TEST(NICLines, ViewingAndStoringUnchangedKeepsTheLettersShownAndClearsTheOthers) {
    const store::TotalsRecord before = FourLetters();
    // There are three lines for four letters with a column 1a. They are filled in the record's
    // order, so A, D and J are shown and L is left over. B is passed over because its 1a is 0,
    // even though it holds other figures.
    const NICLines loaded = LoadNICLines(before);
    EXPECT_EQ(loaded[0].Letter, "A");
    EXPECT_EQ(loaded[1].Letter, "D");
    EXPECT_EQ(loaded[2].Letter, "J");
    // Column 1a is shown in whole pounds and the other columns with pence.
    EXPECT_EQ(loaded[0].Values[0], "754");
    EXPECT_EQ(loaded[0].Values[2], "1234.56");
    EXPECT_EQ(loaded[1].Values[3], "150.11");
    store::TotalsRecord after = before;
    // The same lines are passed as loaded and as typed, which is how StoreNICLines sees that
    // nothing was changed.
    StoreNICLines(loaded, loaded, after);
    // A, D and J, shown, keep their figures exactly; L (the fourth) and B (1a of 0) were not shown and
    // are cleared, so the year's NIC is not counted under them as well.
    store::TotalsRecord expected = before;
    // Index 1 is B and index 8 is L, the two letters that had no line on the screen.
    employees::ClearNICLetter(expected, 1);
    employees::ClearNICLetter(expected, 8);
    EXPECT_EQ(NICTotalsOf(after), NICTotalsOf(expected));
}

TEST(NICLines, TypedLinesReplaceTheLettersShown) {
    const store::TotalsRecord before = FourLetters();
    const NICLines loaded = LoadNICLines(before);
    NICLines lines = loaded;
    // Column 1a is stored as a whole number, so the 123.4 typed here is expected as 123 below.
    lines[0].Values = {"123.4", "1234.56", "10", "20", "8"}; // A changed
    lines[1] = {" ", {"", "", "", "", ""}};                  // D taken off
    // The small c must be stored under C, at index 2. J, which stood on this line when it was
    // loaded, is cleared because no line names it any longer.
    lines[2] = {"c", {"50", "1", "2", "3", "4"}};            // J replaced by C
    store::TotalsRecord t = before;
    // The loaded lines are passed beside the edited ones, so each line can be compared with what
    // was first shown on it.
    StoreNICLines(loaded, lines, t);
    EXPECT_EQ(t.EarningsAtLELToDate[0], 123);
    EXPECT_FLOAT_EQ(t.EarningsLELtoETToDate[0], 1234.56f);
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[0], 8);
    EXPECT_EQ(t.EarningsAtLELToDate[3], 0); // D
    EXPECT_FLOAT_EQ(t.TotalNICToDate[3], 0);
    EXPECT_EQ(t.EarningsAtLELToDate[7], 0);  // J
    EXPECT_EQ(t.EarningsAtLELToDate[2], 50); // C
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[2], 4);
    EXPECT_EQ(t.EarningsAtLELToDate[8], 0); // L, not shown, cleared
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[8], 0);
    EXPECT_FLOAT_EQ(t.TotalNICToDate[1], 0); // B, not shown, cleared
    EXPECT_FLOAT_EQ(t.EarningsETtoUELToDate[1], 0);
}

TEST(NICLines, LaterLineOfTheSameLetterWinsAndBlankLetterIsDropped) {
    // Empty loaded lines mean that no letter was shown before, so what ends up in the record comes
    // from the typed lines.
    const NICLines none{};
    NICLines lines{};
    lines[0] = {"a", {"100", "1", "1", "1", "1"}};
    lines[1] = {"", {"999", "9", "9", "9", "9"}};
    lines[2] = {"A", {"200", "2", "2", "2", "2"}};
    store::TotalsRecord t = store::BlankTotals();
    StoreNICLines(none, lines, t);
    // The first and third lines both mean A, one in small and one in capital form. The later one
    // replaces the earlier, giving 200 and not the sum of 300.
    EXPECT_EQ(t.EarningsAtLELToDate[0], 200);
    EXPECT_FLOAT_EQ(t.TotalNICToDate[0], 2);
    // Counts the letters with a column 1a. A single one shows that the 999 typed without a letter
    // was not stored under some other letter.
    int used = 0;
    for (auto v : t.EarningsAtLELToDate)
        used += v != 0;
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(AllNICLettersBlank(none));
    EXPECT_FALSE(AllNICLettersBlank(lines));
    EXPECT_TRUE(NICLetterAllowed('x') && NICLetterAllowed('S') && !NICLetterAllowed('H'));
}

TEST(ChangeWizard, PayAndTaxShowThePreviousEmploymentAndAnUnchangedBoxKeepsItsFigure) {
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 5000;
    t.TaxToDate = 700.25f;
    store::MonthlyRecord m = store::BlankMonthly();
    m.PreviousEmploymentPay = 1000;
    m.PreviousEmploymentTax = 150.5f;
    const PayAndTaxToDate p = LoadPayAndTax(t, m);
    // The screen shows the whole year: 5000 + 1000 for pay and 700.25 + 150.50 for tax. What is
    // stored is this employment alone, so the previous part has to be taken off again when the box
    // is read.
    EXPECT_DOUBLE_EQ(p.Pay, 6000);
    EXPECT_NEAR(p.Tax, 850.75, 1e-9);
    EXPECT_EQ(AmountText(p.Pay), "6000.00");
    // The typed text differs from the shown text by a blank alone, so the box counts as unchanged
    // and the stored 5000.004 comes back. Working it out from the text would give 6000 - 1000 =
    // 5000 and lose the fraction.
    EXPECT_DOUBLE_EQ(KeptOrTyped(5000.004, "6000.00", " 6000.00", 6000 - 1000), 5000.004);
    // Here the text has really changed, so the typed amount less the previous employment is used:
    // 6100 - 1000 = 5100.
    EXPECT_DOUBLE_EQ(KeptOrTyped(5000.004, "6000.00", "6100", 6100 - 1000), 5100);
}

TEST(ChangeWizard, PreviousPayAndTaxQuestionNamesEachChange) {
    // Equal figures give no question at all, so the result must be tested before it is used.
    EXPECT_FALSE(PreviousPayTaxQuestion(1000, 100, 1000, 100));
    const auto q = PreviousPayTaxQuestion(1000, 100, 1200, 90.5f);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->Title, "Adjustment of previous pay and tax");
    // The amounts are the differences, 1200 - 1000 and 100 - 90.50, with the direction put into
    // words. The pound sign is the single byte A3. The string is broken after it because a hex
    // escape takes in all the hex digits that follow, and would swallow the 200 or the 9.
    EXPECT_EQ(q->Text.rfind("You have increased the Previous Employment Pay by  \xA3"
                            "200.00\nYou have decreased the Previous Employment Tax by \xA3"
                            "9.50\n\nThe program will store these changes",
                            0),
              0u);
    EXPECT_NE(q->Text.find("\n\nAre you happy to make these changes?  "), std::string::npos);
}

TEST_F(WizardData, TakeOnRecordHoldsThisEmploymentFieldByField) {
    TakeOn();
    // With true as the last argument the totals are written at once. The next test passes false
    // and has to save them in a second step.
    FinishTakeOn(State, Data, Employee, Current, true);
    EXPECT_EQ(PeriodsInUse(), 1);
    // The one record written is that of period 6, the period of the fixture's take-on.
    const store::TotalsRecord t = Stored(6);
    ASSERT_TRUE(store::InUse(t.InUse));
    // The previous employment of 3000 checked at the end is not part of this figure: the 12000
    // here and the 3000 together make the 15000 of column 3. For tax, 2190.90 and 400 make
    // 2590.90.
    EXPECT_DOUBLE_EQ(t.TaxablePayToDate, 12000); // column 3 less the previous employment
    EXPECT_FLOAT_EQ(t.TaxToDate, 2190.90f);      // column 6 less the previous employment
    EXPECT_EQ(t.EarningsAtLELToDate[0], 2262);
    EXPECT_FLOAT_EQ(t.EarningsLELtoETToDate[0], 348);
    EXPECT_FLOAT_EQ(t.EarningsETtoUELToDate[0], 12408);
    EXPECT_FLOAT_EQ(t.TotalNICToDate[0], 2656.80f);
    EXPECT_FLOAT_EQ(t.EmployeeNICToDate[0], 1240.80f);
    EXPECT_FLOAT_EQ(t.SSPToDate, 70.05f);
    EXPECT_FLOAT_EQ(t.SMPToDate, 1.5f);
    EXPECT_FLOAT_EQ(t.SPPToDate, 2.5f);
    EXPECT_FLOAT_EQ(t.SAPToDate, 3.5f);
    EXPECT_DOUBLE_EQ(t.GrossPayToDate, 12000);
    EXPECT_FLOAT_EQ(t.EmployeePensionToDate, 12.5f);
    EXPECT_FLOAT_EQ(t.StudentLoanToDate, 54);
    // These three stay at zero after a take-on, so the record must start out blank and not carry
    // over what its slot held before.
    EXPECT_DOUBLE_EQ(t.NIablePayToDate, 0);
    EXPECT_FLOAT_EQ(t.EmployerPensionToDate, 0);
    EXPECT_FLOAT_EQ(t.ChildcareVouchersToDate, 0);
    EXPECT_FLOAT_EQ(Current.PreviousEmploymentPay, 3000);
    EXPECT_FLOAT_EQ(Current.PreviousEmploymentTax, 400);
}

TEST_F(WizardData, NewEmployeesTakeOnWaitsForTheSave) {
    TakeOn();
    FinishTakeOn(State, Data, Employee, Current, false);
    EXPECT_EQ(PeriodsInUse(), 0); // the screen may still be cancelled: the free slot stays clean
    // The finished totals wait in State until the employee is saved. Dropping the state instead
    // leaves no trace in the data set.
    ASSERT_TRUE(State.Pending);
    WritePendingTotals(State, Data, Employee);
    EXPECT_EQ(PeriodsInUse(), 1);
    EXPECT_DOUBLE_EQ(Stored(6).TaxablePayToDate, 12000);
    // Emptied by the write, so saving again has nothing left to store.
    EXPECT_FALSE(State.Pending);
}

TEST_F(WizardData, RestartWaitsForTheNextFinish) {
    Current.PreviousEmploymentPay = 800;
    // Stored as well as held in Current, so that the check after the restart shows that both
    // copies were cleared.
    Data.WriteEmployeeRecord(Employee, Current);
    store::TotalsRecord t = store::BlankTotals();
    t.TaxablePayToDate = 4000;
    // Two periods are filled, one of them period 0, which PeriodsInUse counts as well.
    StoreTotalsRecord(Data, Employee, 3, t);
    StoreTotalsRecord(Data, Employee, 0, t);
    EXPECT_TRUE(StoredFiguresExist(Data, Employee, Current));

    State.RestartPending = true; // the wizard that follows is cancelled: nothing happens
    // Opening the wizard withdraws a restart left over from an earlier one. The stored records are
    // untouched, so both periods are still there.
    OpenCumulativeWizard(State, Current, true, "", 0);
    EXPECT_FALSE(State.RestartPending);
    EXPECT_EQ(PeriodsInUse(), 2);

    State.RestartPending = true;
    // This call does the clearing: the totals of all periods go, and the previous pay is set to
    // zero in the caller's record and in the stored one.
    CompleteRestart(State, Data, Employee, Current);
    EXPECT_EQ(PeriodsInUse(), 0);
    EXPECT_FLOAT_EQ(Current.PreviousEmploymentPay, 0);
    EXPECT_FLOAT_EQ(Data.ReadEmployeeRecord(Employee).PreviousEmploymentPay, 0);
    EXPECT_FALSE(StoredFiguresExist(Data, Employee, Current));
}

TEST(CumulativeMessages, TitlesAndParagraphs) {
    EXPECT_EQ(CancelQuestion().Text,
              "WARNING!\n\nThe 'Cancel' button will return you to the employee main data "
              "screen and will loose any cumulative data that has been entered.\n\nDo you "
              "want to quit this Wizard and lose the data?");
    // Position 10 is the first character after "WARNING!" and two line ends (8 + 2). The 16
    // characters from there show that this form of the message puts Cancel in double quotes and
    // not in single ones.
    EXPECT_EQ(CancelQuestion(true).Text.substr(10, 16), "The \"Cancel\" but");
    // Takes what follows the last blank line, so the paragraph is checked whole and without
    // depending on the text before it.
    EXPECT_EQ(NoTaxCodeMessage(NoTaxCodePage::LateP45, "522L")
                  .Text.substr(NoTaxCodeMessage(NoTaxCodePage::LateP45, "522L").Text.rfind("\n\n") + 2),
              "The current emergency tax code is 522L month1.");
    EXPECT_EQ(CheckTheDataQuestion(false).Title, "Check the data");
    EXPECT_EQ(NoTaxPeriodMessage().Title, "No entry for tax period.");
}
