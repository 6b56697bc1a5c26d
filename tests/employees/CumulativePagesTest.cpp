/*
 * Exercises the cumulative wizard's page logic through plain function calls: box texts go in as
 * strings, and the returned structs, the working state and the titles of the messages shown are
 * compared with what is expected. Tables of cases cover leaving a box, Next, Cancel and Finish,
 * each row run in a loop against one shared fixture, so the loops reset what their rows compare.
 * Answers to questions must be queued in the prompter before the press that asks them. The last
 * test joins the pieces, feeding the boxes each page is filled with back into Next until Finish
 * stores a record.
 */
#include "employees/CumulativePages.h"

#include <gtest/gtest.h>

#include "CumulativeWizardData.h"
#include "NICTotals.h"

using namespace employees;
using enum WizardPage;
using platform::Answer;

namespace {

// The wizard on the fixture's employee, the employee screen showing 522L (also the emergency code) on a
// cumulative basis, its messages answered as scripted.
struct Pages : WizardData {
    // Must stay declared above Around, which is initialised from it: members are initialised in
    // declaration order.
    platform::ScriptedPrompter Prompter;
    WizardRun Run;
    // Tests may overwrite its fields, as the restart test does with the screen's code and basis.
    // GoogleTest builds a new fixture for each TEST_F, so such a change ends with its test.
    WizardSurroundings Around{Data, Employee, Current, "522L", "522L", 0, Prompter};

    // Gives the titles in the order shown. An empty result means nothing was said, which is how
    // the tests prove that an action was silent.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& shown : Prompter.History())
            titles.push_back(shown.Title);
        return titles;
    }
    // Queues answers in the order the questions will come, so it has to run before the press that
    // asks them.
    void Reply(std::initializer_list<platform::Answer> answers) {
        for (platform::Answer a : answers)
            Prompter.QueueAnswer(a);
    }
};

// Fills a page's boxes from the first texts and leaves the rest empty: Boxes({"99"}, 4) gives "99"
// and three empty strings. More texts than count would be cut off by the resize.
std::vector<std::string> Boxes(std::initializer_list<const char*> texts, std::size_t count) {
    std::vector<std::string> boxes(texts.begin(), texts.end());
    boxes.resize(count);
    return boxes;
}

} // namespace

// Leaving a box: what is refused (with its message), what the box shows from then on and what the working
// state takes, by page. The state starts with the code OLD, no period and nothing changed.
TEST_F(Pages, LeavingABoxRefusesOrTakesItByThePagesRules) {
    using enum Towards;
    // One box left once. Boxes holds the whole page and Index picks the box being left. An empty
    // Shows expects no replacement text, and Changed is the expected changed flag, 0 for untouched
    // and -1 for changed.
    struct Case {
        const char* Name;
        WizardPage Page;
        std::vector<std::string> Boxes;
        std::size_t Index;
        Towards To;
        bool Taken;
        std::optional<std::string> Shows;
        std::vector<std::string> Said;
        int Changed;
        std::string Code;
        int Period;
        // Rows are filled by position, so one that expects LineEmptied has to spell out Emptied
        // before it, and one that expects Padded false has to spell out both. Rows that stop at
        // Period get these defaults.
        bool Emptied = false, LineEmptied = false, Padded = true;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> error{"Error"};
    // Only the period varies; the four amounts are always 0.00, so the result hangs on the period
    // alone.
    const auto takeOn = [](const char* period) { return Boxes({period, "0.00", "0.00", "0.00", "0.00"}, 5); };
    // The grid is three lines of six boxes, the letter first: index 0 is the first line's letter
    // and index 6 the second's.
    const auto nic = [](std::initializer_list<const char*> texts) { return Boxes(texts, 18); };
    // Periods with a half go to the even neighbour: 6.5 is kept as 6 and 7.5 as 8. In the NIC grid
    // column 1a drops the pence, 123.4 becoming 123, while 1b keeps two decimals, 1234.567
    // becoming 1234.57. The late P45's code is shown right-aligned in eight characters when left
    // towards Cancel, four spaces before 522L, with the working code still OLD; left towards
    // another box, ABCDEFGHIJ loses its first two characters and is stored.
    const Case cases[] = {
        // The period places every figure taken on: empty (read as 0) and outside 1..12 are refused on
        // leaving,
        // but not towards Back, Cancel or Help.
        {"take-on, empty period", Totals1, takeOn(""), 0, Elsewhere, false, {}, error, 0, "OLD", 0},
        {"take-on, period of spaces", Totals1, takeOn("   "), 0, Next, false, {}, error, 0, "OLD", 0},
        {"take-on, period 0", Totals1, takeOn("0"), 0, Elsewhere, false, {}, error, 0, "OLD", 0},
        {"take-on, period 13", Totals1, takeOn("13"), 0, Elsewhere, false, {}, error, 0, "OLD", 0},
        {"take-on, period 6.5", Totals1, takeOn("6.5"), 0, Elsewhere, true, {}, none, -1, "OLD", 6},
        {"take-on, period 7.5", Totals1, takeOn("7.5"), 0, Elsewhere, true, {}, none, -1, "OLD", 8},
        {"take-on, empty period towards Back", Totals1, takeOn(""), 0, Back, true, {}, none, 0, "OLD", 0},
        {"take-on, empty period towards Cancel",
         Totals1,
         takeOn(""),
         0,
         CancelOrHelp,
         true,
         {},
         none,
         0,
         "OLD",
         0},
        {"take-on, pay", Totals1, takeOn(""), 1, Elsewhere, true, {}, none, -1, "OLD", 0},
        // The P46 code box: an empty box holds the keys quietly, except towards Back, Next or a statement.
        {"P46, empty", P46, {""}, 0, Elsewhere, false, {}, none, 0, "OLD", 0},
        {"P46, spaces", P46, {"   "}, 0, Elsewhere, false, {}, none, 0, "OLD", 0},
        {"P46, empty towards Next", P46, {""}, 0, Next, true, {}, none, 0, "OLD", 0},
        {"P46, empty towards Back", P46, {""}, 0, Back, true, {}, none, 0, "OLD", 0},
        {"P46, empty towards a statement", P46, {""}, 0, Option, true, {}, none, 0, "OLD", 0},
        {"P46, empty towards Cancel", P46, {""}, 0, CancelOrHelp, false, {}, none, 0, "OLD", 0},
        {"P46, month 1 X", P46, {"X522L"}, 0, Next, false, {}, {"Wrong month 1 entry"}, 0, "OLD", 0},
        {"P46, seven characters",
         P46,
         {"1234567"},
         0,
         Elsewhere,
         false,
         {},
         {"Too many characters"},
         0,
         "OLD",
         0,
         true},
        {"P46, a code", P46, {"  522L "}, 0, Elsewhere, true, "522L", none, 0, "522L", 0},
        // The P45 code box: a blank box keeps the working code; a code other than the employee screen's
        // changes the figures.
        {"P45, blank", P45, {"  ", "0.00", "0.00"}, 0, Elsewhere, true, {}, none, 0, "OLD", 0},
        {"P45, the screen's code",
         P45,
         {"522L", "0.00", "0.00"},
         0,
         Elsewhere,
         true,
         "522L",
         none,
         0,
         "522L",
         0},
        {"P45, another code",
         P45,
         {" 123L", "0.00", "0.00"},
         0,
         Elsewhere,
         true,
         "123L",
         none,
         -1,
         "123L",
         0},
        {"P45, NI",
         P45,
         {"NI", "0.00", "0.00"},
         0,
         Elsewhere,
         false,
         {},
         {"Error in entry of the tax code"},
         0,
         "OLD",
         0},
        // The late P45's code is checked only by Next: kept right-aligned in its last 8 characters.
        {"late P45, long", LateP45, {"ABCDEFGHIJ"}, 0, Elsewhere, true, "CDEFGHIJ", none, 0, "CDEFGHIJ", 0},
        {"late P45, towards Cancel",
         LateP45,
         {"522L"},
         0,
         CancelOrHelp,
         true,
         "    522L",
         none,
         0,
         "OLD",
         0,
         false,
         false,
         false},
        // The NIC grid: a line counts only under a letter; nothing is stored before Next.
        {"NIC, letter", Totals2, nic({"a"}), 0, Elsewhere, true, "A", none, 0, "OLD", 0},
        {"NIC, blank letter",
         Change3,
         nic({"A", "1", "2", "3", "4", "5", " "}),
         6,
         Elsewhere,
         true,
         {},
         none,
         0,
         "OLD",
         0,
         false,
         true},
        {"NIC, amount under a blank letter",
         Totals2,
         nic({"", "123"}),
         1,
         Elsewhere,
         true,
         {},
         none,
         0,
         "OLD",
         0,
         true},
        {"NIC, column 1a", Totals2, nic({"A", "123.4"}), 1, Elsewhere, true, "123", none, 0, "OLD", 0},
        {"NIC, column 1b", Totals2, nic({"A", "0", "1234.567"}), 2, Elsewhere, true, "1234.57", none, 0,
         "OLD", 0},
        // The amount pages mark the figures changed, unless left for Cancel or Help.
        {"change pay", Change2, {"10.00", "1.00"}, 0, Elsewhere, true, {}, none, -1, "OLD", 0},
        {"change pay towards Cancel",
         Change2,
         {"10.00", "1.00"},
         0,
         CancelOrHelp,
         true,
         {},
         none,
         0,
         "OLD",
         0},
        {"take-on SSP", Totals3, {"70.05", "0", "0", "0"}, 0, Elsewhere, true, {}, none, -1, "OLD", 0},
        {"change SSP towards Help",
         Change4,
         {"70.05", "0", "0", "0"},
         0,
         CancelOrHelp,
         true,
         {},
         none,
         0,
         "OLD",
         0},
        {"change period", Change1, {"  4 "}, 0, Elsewhere, true, "4", none, 0, "OLD", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Titles() reads the whole history, so messages from the row before would otherwise count
        // against this one.
        Prompter.Clear();
        // OLD matches none of the codes typed in the table, so a code that was taken can be told
        // from one that was left alone. Fields not reset here carry over from row to row, and the
        // rows don't compare them.
        State.WizardTaxCode = "OLD";
        State.CurrentTaxPeriod = 0;
        State.CumulativeFiguresChanged = 0;
        // The whole page is passed, not just the box left, because the outcome can depend on a
        // neighbour: a NIC amount is emptied when its line has no letter.
        const BoxLeaving left = LeaveBox(c.Page, State, Around, c.Boxes, c.Index, c.To);
        EXPECT_EQ(left.Taken, c.Taken);
        EXPECT_EQ(left.Shows, c.Shows);
        EXPECT_EQ(left.Emptied, c.Emptied);
        EXPECT_EQ(left.LineEmptied, c.LineEmptied);
        // Padded describes the text shown, so it is compared only where a text is expected.
        if (c.Shows) {
            EXPECT_EQ(left.Padded, c.Padded);
        }
        EXPECT_EQ(Titles(), c.Said);
        EXPECT_EQ(State.CumulativeFiguresChanged, c.Changed);
        EXPECT_EQ(State.WizardTaxCode, c.Code);
        EXPECT_EQ(State.CurrentTaxPeriod, c.Period);
    }
}

// Leaves the boxes one after another without pressing Next, so whatever is found in the state
// afterwards was stored by the leaving itself.
TEST_F(Pages, TheTakeOnsAmountsAreKeptAsEachBoxIsLeft) {
    const auto boxes = Boxes({"6", "15000", "2590.90", "3000", "400.5"}, 5);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        ASSERT_TRUE(LeaveBox(Totals1, State, Around, boxes, i, Towards::Elsewhere).Taken);
    EXPECT_EQ(State.CurrentTaxPeriod, 6);
    // The figures of this employment are kept in the state's own fields, those of the previous one
    // in the employee's edit copy, where they are compared as floats.
    EXPECT_DOUBLE_EQ(*State.TakeOnPayToDate, 15000);
    EXPECT_DOUBLE_EQ(*State.TakeOnTaxToDate, 2590.90);
    EXPECT_FLOAT_EQ(State.EmployeeEditCopy.PreviousEmploymentPay, 3000);
    EXPECT_FLOAT_EQ(State.EmployeeEditCopy.PreviousEmploymentTax, 400.5f);
    const auto statutory = Boxes({"70.05", "1.5", "2.5", "3.5"}, 4);
    for (std::size_t i = 0; i < statutory.size(); ++i)
        LeaveBox(Totals3, State, Around, statutory, i, Towards::Elsewhere);
    EXPECT_FLOAT_EQ(State.TotalsEditCopy.SSPToDate, 70.05f);
    // The fourth box ends up here; the first and last boxes together show that the order of the
    // statutory amounts is kept.
    EXPECT_FLOAT_EQ(State.TotalsEditCopy.SAPToDate, 3.5f);
    // The change wizard's totals wait for Next.
    LeaveBox(Change4, State, Around, Boxes({"99"}, 4), 0, Towards::Elsewhere);
    // Still the take-on's 70.05 and not 99, so leaving the change wizard's box stored nothing.
    EXPECT_FLOAT_EQ(State.TotalsEditCopy.SSPToDate, 70.05f);
}

// Next: the page it opens, or where the page stays with the messages said, by page and what it reads.
TEST_F(Pages, NextOpensThePageOrStaysWithItsMessages) {
    // One press of Next. Answers are queued for the questions the press should ask, and Said lists
    // the titles expected, whether they ask something or merely inform.
    struct Case {
        const char* Name;
        WizardPage Page;
        // The box texts come first, then the option chosen, counted from 0 with -1 for none.
        PageBoxes Read;
        std::vector<Answer> Answers;
        // Empty when no page opens, which covers a refused press as well as a finishing page,
        // where Next leads nowhere.
        std::optional<WizardPage> To;
        int FocusBox;
        std::vector<std::string> Said;
    };
    const std::vector<std::string> none;
    // Shared by both wizards' NIC pages to show the difference: the take-on asks before going on
    // without figures, the change wizard goes on silently.
    const auto blankNIC = PageBoxes{Boxes({}, 18)};
    // A message does not by itself hold the page: a code that needs upgrading is reported and the
    // finishing page still opens. Where a question is asked, No stays and puts the focus on the
    // box in doubt, Yes goes on. Tax is questioned from the first penny above pay, 300.01 against
    // 300. Period 13 keeps the change wizard's page without naming a box to focus, unlike the
    // missing period of the take-on, which names box 0.
    const Case cases[] = {
        {"new employee", NewFirst, {{}, 0}, {}, JoinerOptions, -1, none},
        {"taken on from another payroll", NewFirst, {{}, 1}, {}, Totals1, -1, none},
        {"start of the year", JoinerOptions, {{}, 1}, {}, BeginningOfYear, -1, none},
        {"late P45 without a code", LateP45, {{" "}, -1, 1}, {}, {}, 0, {"No tax code"}},
        {"late P45 to upgrade",
         LateP45,
         {{"522H"}, -1, 1},
         {},
         LateP45Finish,
         -1,
         {"Tax code needs upgrading."}},
        {"P46 without a code", P46, {{""}, -1, 0}, {}, {}, 0, {"No tax code"}},
        {"P46 of seven characters", P46, {{"1234567"}, -1, 0}, {}, {}, 0, {"Too many characters"}},
        {"P46 code", P46, {{" BR"}, -1, 0}, {}, P46Finish, -1, none},
        {"P45 month 1 with figures, No",
         P45,
         {{"522L", "10", "0"}, -1, 1},
         {Answer::No},
         {},
         1,
         {"Entries may be wrong."}},
        {"P45 month 1 with figures, Yes",
         P45,
         {{"522L", "10", "0"}, -1, 1},
         {Answer::Yes},
         P45Finish,
         -1,
         {"Entries may be wrong."}},
        {"take-on without a period", Totals1, {Boxes({""}, 5)}, {}, {}, 0, {"Missing data"}},
        {"take-on's NIC blank, No", Totals2, blankNIC, {Answer::No}, {}, 0, {"No NIC Data"}},
        {"take-on's NIC blank, Yes", Totals2, blankNIC, {Answer::Yes}, Totals3, -1, {"No NIC Data"}},
        {"change wizard's NIC blank", Change3, blankNIC, {}, Change4, -1, none},
        {"change wizard, no option", ChangeFirst, {{}, -1}, {}, {}, -1, {"Error"}},
        {"change wizard, previous pay", ChangeFirst, {{}, 0}, {}, ChangePrevious, -1, none},
        {"change wizard, period 13", Change1, {{"13"}}, {}, {}, -1, {"No entry for tax period."}},
        {"change wizard, period 4", Change1, {{"4"}}, {}, Change2, -1, none},
        {"change wizard, tax above pay, No",
         Change2,
         {{"300", "300.01"}},
         {Answer::No},
         {},
         0,
         {"Check the data"}},
        {"finishing page", P45Finish, {}, {}, {}, -1, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Prompter.Clear();
        for (Answer a : c.Answers)
            Prompter.QueueAnswer(a);
        // Run and State are not reset between rows, so what one press stores is still there for
        // the next. Keep that in mind when adding or reordering rows.
        const NextPress press = PressNext(c.Page, Run, State, Around, c.Read);
        // Folds the step into an optional page, so a single comparison covers both staying and
        // moving, without dereferencing an empty step.
        EXPECT_EQ(press.Step ? std::optional(press.Step->To) : std::nullopt, c.To);
        EXPECT_EQ(press.FocusBox, c.FocusBox);
        EXPECT_EQ(Titles(), c.Said);
    }
}

TEST_F(Pages, NextHandsOnTheCodeAndTheOptionChosen) {
    PressNext(JoinerOptions, Run, State, Around, {{}, 2});
    // The option read counts from 0 but is remembered counting from 1, so 2 is kept as 3.
    EXPECT_EQ(State.JoinerOption, 3);
    PressNext(JoinerOptions, Run, State, Around, {{}, 3}); // the P46 is not remembered as the choice
    EXPECT_EQ(State.JoinerOption, 3);
    const NextPress p46 = PressNext(P46, Run, State, Around, {{"  BR "}, -1, 0});
    // The spaces around the code are gone both from what the box shows and from the working code.
    EXPECT_EQ(p46.CodeShows, "BR");
    EXPECT_EQ(State.WizardTaxCode, "BR");
    EXPECT_TRUE(PressNext(P46, Run, State, Around, {{"1234567"}, -1, 0}).CodeEmptied);
    // The restart with nothing stored asks nothing and takes the employee screen's code and basis.
    Around.ScreenTaxCode = "647L";
    // Code and basis are moved away from the fixture's 522L and 0, and the flag and period below
    // away from 0, so that the values checked after the restart can only come from the restart.
    Around.ScreenMonth1 = 1;
    State.CumulativeFiguresChanged = -1;
    State.CurrentTaxPeriod = 5;
    const NextPress restart = PressNext(ChangeFirst, Run, State, Around, {{}, 2});
    // Stops the test before the step is dereferenced in the next check.
    ASSERT_TRUE(restart.Step);
    EXPECT_EQ(restart.Step->To, NewFirst);
    EXPECT_TRUE(State.RestartPending);
    EXPECT_EQ(State.WizardTaxCode, "647L");
    EXPECT_EQ(State.WizardMonth1, 1);
    EXPECT_EQ(State.CumulativeFiguresChanged, 0);
    EXPECT_EQ(State.CurrentTaxPeriod, 0);
}

TEST_F(Pages, TheRestartStopsAtEitherQuestionWhenFiguresAreStored) {
    // A single stored figure is enough to bring up the two questions.
    Current.PreviousEmploymentPay = 800;
    // No and Cancel each stop the restart, at the first question or at the second. Every list ends
    // with the answer that stops it, so nothing is left queued for the next round.
    for (const auto& answers :
         {std::vector{Answer::No}, std::vector{Answer::Cancel}, std::vector{Answer::Yes, Answer::No},
          std::vector{Answer::Yes, Answer::Cancel}}) {
        for (Answer a : answers)
            Prompter.QueueAnswer(a);
        EXPECT_FALSE(PressNext(ChangeFirst, Run, State, Around, {{}, 2}).Step);
        EXPECT_FALSE(State.RestartPending);
    }
    // Two times Yes is what lets the restart through, with the same stored pay as in the rounds
    // above.
    Reply({Answer::Yes, Answer::Yes});
    EXPECT_TRUE(PressNext(ChangeFirst, Run, State, Around, {{}, 2}).Step);
    EXPECT_TRUE(State.RestartPending);
}

// The flag passed to FocusOn says whether the code or the NIC figures are given. The first four
// kinds of focus ignore it; the last three fall back to the first box when it is false.
TEST(CumulativePageFocus, StepsLandOnTheControlTheyName) {
    using enum FocusControl;
    const struct {
        StepFocus Focus;
        FocusControl Given, Empty;
    } cases[] = {
        {StepFocus::FirstBox, FirstBox, FirstBox},
        {StepFocus::Next, Next, Next},
        {StepFocus::Finish, Finish, Finish},
        {StepFocus::Back, Back, Back},
        {StepFocus::PayWhenCodeGiven, SecondBox, FirstBox},
        {StepFocus::NextWhenCodeGiven, Next, FirstBox},
        {StepFocus::NextWhenNICGiven, Next, FirstBox},
    };
    for (const auto& c : cases) {
        // The cast puts the failing row's focus into the message as a plain number.
        EXPECT_EQ(FocusOn(c.Focus, true), c.Given) << static_cast<int>(c.Focus);
        EXPECT_EQ(FocusOn(c.Focus, false), c.Empty) << static_cast<int>(c.Focus);
    }
}

TEST_F(Pages, BackChoosesTheOptionItCameFromAndCancelAsksOnlyAfterAChange) {
    // Both wizards' first pages have nothing before them, so no step comes back.
    EXPECT_FALSE(PressBack(NewFirst, Run, State));
    EXPECT_FALSE(PressBack(ChangeFirst, Run, State));
    EXPECT_EQ(PressBack(Change1, Run, State)->To, ChangeFirst);
    // Going back records the option that leads to the page left, and filling the first page then
    // selects it again. Change1 belongs to option 1 and ChangePrevious to option 0, the same
    // numbers with which Next opens them.
    EXPECT_EQ(Run.ChangeOption, 1);
    EXPECT_EQ(FillPage(Run, State, ChangeFirst).Option, 1);
    EXPECT_EQ(PressBack(ChangePrevious, Run, State)->To, ChangeFirst);
    EXPECT_EQ(Run.ChangeOption, 0);
    State.CumulativeFiguresChanged = -1;
    EXPECT_EQ(PressBack(Change2, Run, State)->To, Change1);
    // Going back from the pay and tax page to the period drops the changed mark.
    EXPECT_EQ(State.CumulativeFiguresChanged, 0);

    // With the changed mark set, the pages P45, Totals1 and Change2 ask before closing. The
    // take-on's NIC page and the finishing pages close unasked even then, and P45 does so while
    // nothing has changed.
    const struct {
        WizardPage Page;
        int Changed;
        std::optional<Answer> Reply; // none: not asked
        bool Closes;
    } cases[] = {
        {P45, 0, {}, true},
        {P45, -1, Answer::No, false},
        {P45, -1, Answer::Yes, true},
        {Totals1, -1, Answer::No, false},
        {Change2, -1, Answer::No, false},
        {Totals2, -1, {}, true},
        {TotalsFinish, -1, {}, true},
        {ChangeFinish, -1, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Page));
        Prompter.Clear();
        if (c.Reply) Prompter.QueueAnswer(*c.Reply);
        State.CumulativeFiguresChanged = c.Changed;
        EXPECT_EQ(PressCancel(c.Page, State, Prompter), c.Closes);
        // A row without a reply also proves that no question came up, since its title would appear
        // here.
        EXPECT_EQ(Titles(), c.Reply ? std::vector<std::string>{"Cancel option"} : std::vector<std::string>{});
    }
    Prompter.Clear();
    // The message comes up because the changed mark is still -1 from the last row of the table.
    // The result is ignored; what matters here is the wording, checked below.
    PressCancel(Change2, State, Prompter);
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_NE(Prompter.History()[0].Text.find("\"Cancel\""), std::string::npos);
}

// Finish: what reaches the employee screen's record and boxes, by page. The copy holds a P45's 1000.00 and
// 100.00; the employee's record 50.00 and 5.00.
TEST_F(Pages, FinishHandsOnByThePage) {
    // A P45 replaces the employee's previous pay and tax with the copy's figures, a late P45, a
    // P46 and the start of the year set them to zero, and the change wizard leaves 50 and 5 alone.
    const struct {
        WizardPage Page;
        float Pay, Tax;
        bool HandsToScreen, Ticks;
    } cases[] = {
        {P45Finish, 1000, 100, true, true},  {LateP45Finish, 0, 0, true, true},
        {P46Finish, 0, 0, true, true},       {BeginningOfYear, 0, 0, false, true},
        {ChangeFinish, 50, 5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Page));
        // Finishing overwrites the record, so both it and the copy are set again for each row;
        // otherwise a later row could pass on figures left by an earlier one.
        Current.PreviousEmploymentPay = 50;
        Current.PreviousEmploymentTax = 5;
        State.EmployeeEditCopy.PreviousEmploymentPay = 1000;
        State.EmployeeEditCopy.PreviousEmploymentTax = 100;
        const FinishPress press = PressFinish(c.Page, Run, State, Around, {});
        EXPECT_TRUE(press.Closes);
        EXPECT_EQ(press.HandsToScreen, c.HandsToScreen);
        EXPECT_EQ(press.Ticks, c.Ticks);
        // Stays false even where a P45 turns 50.00 into 1000.00: replacing the figures on these
        // pages does not count as an adjustment of previous pay and tax.
        EXPECT_FALSE(press.PreviousPayTaxChanged);
        EXPECT_FLOAT_EQ(Current.PreviousEmploymentPay, c.Pay);
        EXPECT_FLOAT_EQ(Current.PreviousEmploymentTax, c.Tax);
    }
    EXPECT_FALSE(PressFinish(P45, Run, State, Around, {}).Closes); // a page without a Finish of its own
}

// Three presses on one page: figures equal to the copy close without a question, a changed figure
// answered No keeps the page and the record as they were, and the same figure answered Yes is
// stored and reported.
TEST_F(Pages, PreviousPayAndTaxAreTakenOnlyAfterYes) {
    State.EmployeeEditCopy.PreviousEmploymentPay = 1000;
    State.EmployeeEditCopy.PreviousEmploymentTax = 100;
    FinishPress press = PressFinish(ChangePrevious, Run, State, Around, {{"1000.00", "100.00"}});
    EXPECT_TRUE(press.Closes);
    EXPECT_FALSE(press.PreviousPayTaxChanged);
    EXPECT_TRUE(Prompter.History().empty());

    Reply({Answer::No});
    press = PressFinish(ChangePrevious, Run, State, Around, {{"1200.00", "100.00"}});
    EXPECT_FALSE(press.Closes);
    EXPECT_EQ(press.FocusBox, 0);
    // The refused 1200.00 has not reached the record, which still holds the 0 it began with.
    EXPECT_FLOAT_EQ(Current.PreviousEmploymentPay, 0);

    Reply({Answer::Yes});
    press = PressFinish(ChangePrevious, Run, State, Around, {{"1200.00", "100.00"}});
    EXPECT_TRUE(press.Closes);
    EXPECT_TRUE(press.PreviousPayTaxChanged);
    EXPECT_FLOAT_EQ(Current.PreviousEmploymentPay, 1200);
    EXPECT_FLOAT_EQ(Current.PreviousEmploymentTax, 100);
    // The history still holds the question answered No, so the latest entry is the one to look at.
    EXPECT_EQ(Prompter.History().back().Title, "Adjustment of previous pay and tax");
}

// The change wizard walked page by page with every box as it was filled: month 4 of an employee whose last
// record is month 2 shows month 2's figures, and Finish stores them unchanged as month 4's record.
TEST_F(Pages, ViewingEveryChangePageStoresTheMonthShownUnchanged) {
    // Figures with and without pence, under two NIC letters far apart, so that a figure rounded
    // wrongly or put under another letter on its way through the boxes would show up in the
    // comparison at the end.
    store::TotalsRecord month2 = store::BlankTotals();
    month2.TaxablePayToDate = 5000.25;
    month2.TaxToDate = 610.4f;
    month2.EarningsAtLELToDate[0] = 174;
    month2.EarningsLELtoETToDate[0] = 26.5f;
    month2.TotalNICToDate[0] = 321.09f;
    month2.EarningsAtLELToDate[10] = 87; // X
    month2.EmployeeNICToDate[10] = 1.23f;
    month2.SSPToDate = 70.05f;
    month2.StudentLoanToDate = 54;
    StoreTotalsRecord(Data, Employee, 2, month2);

    // Has to follow the storing of month 2, and replaces the fixture's own Run so that the walk
    // begins as a freshly opened change wizard.
    Run = OpenWizard(State, Current, true, "522L", 0);
    WizardPage page = FirstPage(Run);
    // Presses Next and moves on to the page it opens. It returns nothing because ASSERT_TRUE
    // leaves with a plain return, and the check has to come before the step is dereferenced.
    const auto next = [&](PageBoxes read) {
        const NextPress press = PressNext(page, Run, State, Around, read);
        ASSERT_TRUE(press.Step) << static_cast<int>(page);
        page = press.Step->To;
    };
    next({{}, 1});
    ASSERT_EQ(page, Change1);
    // The period is typed rather than filled in, since month 4 is the choice that makes the wizard
    // fall back on month 2's figures.
    next({{"4"}});
    // Each page gets back exactly the texts it was filled with, so every figure passes from number
    // to text and back to number, as when a user merely looks through the pages.
    while (page != ChangeFinish)
        next(FillPage(Run, State, page));
    EXPECT_TRUE(PressFinish(page, Run, State, Around, {}).Closes);

    const store::TotalsRecord stored = Stored(4);
    EXPECT_TRUE(store::InUse(stored.InUse));
    EXPECT_DOUBLE_EQ(stored.TaxablePayToDate, month2.TaxablePayToDate);
    EXPECT_FLOAT_EQ(stored.TaxToDate, month2.TaxToDate);
    // Compares the NIC figures as a whole, so a stray amount under a letter that should be blank
    // would fail too.
    EXPECT_EQ(NICTotalsOf(stored), NICTotalsOf(month2));
    EXPECT_FLOAT_EQ(stored.SSPToDate, month2.SSPToDate);
    EXPECT_FLOAT_EQ(stored.StudentLoanToDate, month2.StudentLoanToDate);
    // The skipped month must not gain a record of its own.
    EXPECT_FALSE(store::InUse(Stored(3).InUse));
}
