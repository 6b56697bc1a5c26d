#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

#include "employees/CumulativeSteps.h"

using namespace employees;
using enum WizardPage;
using enum StepFocus;
using enum NextMessageKind;

namespace {

// A message of a Next as a test names it: its kind, title and the box a stop sends the focus to.
struct Said {
    NextMessageKind Kind;
    std::string Title;
    int FocusBox;
    bool operator==(const Said&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Said& s) {
    return out << "{" << static_cast<int>(s.Kind) << ", \"" << s.Title << "\", box " << s.FocusBox << "}";
}

std::vector<Said> SaidInOrder(const NextMessages& said) {
    std::vector<Said> out;
    for (const NextMessage& m : said)
        out.push_back({m.Kind, m.Message.Title, m.FocusBox});
    return out;
}

// A page's entries and what its Next says of them.
template <class Entries> struct NextCase {
    const char* Name;
    Entries Typed;
    std::vector<Said> Expected;
};

template <class Entries, class Next>
void CheckNext(std::initializer_list<NextCase<Entries>> cases, Next next) {
    for (const NextCase<Entries>& c : cases)
        EXPECT_EQ(SaidInOrder(next(c.Typed)), c.Expected) << c.Name;
}

} // namespace

TEST(CumulativeSteps, NextLeadsOnByTheOptionChosen) {
    struct Case {
        WizardPage From;
        int Option;
        std::optional<WizardStep> To;
    };
    const Case cases[] = {
        {NewFirst, 0, WizardStep{JoinerOptions, Next}},
        {NewFirst, 1, WizardStep{Totals1, FirstBox}},
        {JoinerOptions, 0, WizardStep{P45, PayWhenCodeGiven}},
        {JoinerOptions, 1, WizardStep{BeginningOfYear, Finish}},
        {JoinerOptions, 2, WizardStep{LateP45, NextWhenCodeGiven}},
        {JoinerOptions, 3, WizardStep{P46, NextWhenCodeGiven}},
        {P45, 0, WizardStep{P45Finish, Finish}},
        {LateP45, 0, WizardStep{LateP45Finish, Finish}},
        {P46, 0, WizardStep{P46Finish, Finish}},
        {Totals1, 0, WizardStep{Totals2, NextWhenNICGiven}},
        {Totals2, 0, WizardStep{Totals3, FirstBox}},
        {Totals3, 0, WizardStep{Totals4, FirstBox}},
        {Totals4, 0, WizardStep{TotalsFinish, Finish}},
        {ChangeFirst, 0, WizardStep{ChangePrevious, FirstBox}},
        {ChangeFirst, 1, WizardStep{Change1, FirstBox}},
        {ChangeFirst, 2, WizardStep{NewFirst, Next}}, // the take-on again
        {Change1, 0, WizardStep{Change2, FirstBox}},
        {Change2, 0, WizardStep{Change3, FirstBox}},
        {Change3, 0, WizardStep{Change4, FirstBox}},
        {Change4, 0, WizardStep{Change5, FirstBox}},
        {Change5, 0, WizardStep{ChangeFinish, Finish}},
        // The finishing pages end by Finish alone.
        {BeginningOfYear, 0, std::nullopt},
        {P45Finish, 0, std::nullopt},
        {LateP45Finish, 0, std::nullopt},
        {P46Finish, 0, std::nullopt},
        {TotalsFinish, 0, std::nullopt},
        {ChangePrevious, 0, std::nullopt},
        {ChangeFinish, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextStep(c.From, c.Option), c.To) << static_cast<int>(c.From) << " option " << c.Option;
}

TEST(CumulativeSteps, BackRetracesNextAndAFirstPageHasNoBack) {
    EXPECT_FALSE(BackStep(NewFirst));
    EXPECT_FALSE(BackStep(ChangeFirst));
    // Every page Next reaches goes back to the page it came from (but the take-on begun again from the
    // change wizard, whose first page has no Back).
    const struct {
        WizardPage From;
        int Option;
    } forward[] = {{NewFirst, 0},      {NewFirst, 1},      {JoinerOptions, 0}, {JoinerOptions, 1},
                   {JoinerOptions, 2}, {JoinerOptions, 3}, {P45, 0},           {LateP45, 0},
                   {P46, 0},           {Totals1, 0},       {Totals2, 0},       {Totals3, 0},
                   {Totals4, 0},       {ChangeFirst, 0},   {ChangeFirst, 1},   {Change1, 0},
                   {Change2, 0},       {Change3, 0},       {Change4, 0},       {Change5, 0}};
    for (const auto& f : forward) {
        const auto to = NextStep(f.From, f.Option);
        ASSERT_TRUE(to);
        const auto back = BackStep(to->To);
        ASSERT_TRUE(back) << static_cast<int>(to->To);
        EXPECT_EQ(back->To, f.From) << static_cast<int>(to->To);
    }
    // Where the focus lands going back: on the pages of options Next, on the totals pages whose first box
    // Enter would leave at once Next, on the change wizard's statutory and other totals Back.
    EXPECT_EQ(BackStep(Totals3), (WizardStep{Totals2, Next}));
    EXPECT_EQ(BackStep(TotalsFinish), (WizardStep{Totals4, Next}));
    EXPECT_EQ(BackStep(P45Finish), (WizardStep{P45, FirstBox}));
    EXPECT_EQ(BackStep(Change4), (WizardStep{Change3, Back}));
    EXPECT_EQ(BackStep(Change5), (WizardStep{Change4, Back}));
    EXPECT_EQ(BackStep(ChangeFinish), (WizardStep{Change5, FirstBox}));
}

TEST(CumulativeSteps, CancelAsksOnThePagesThatTakeFigures) {
    const WizardPage asks[] = {P45,       P45Finish, LateP45, LateP45Finish, P46,
                               P46Finish, Totals1,   Change1, Change2};
    for (int p = 0; p <= static_cast<int>(ChangeFinish); ++p) {
        const auto page = static_cast<WizardPage>(p);
        EXPECT_EQ(AsksBeforeCancel(page), std::find(std::begin(asks), std::end(asks), page) != std::end(asks))
            << p;
        EXPECT_EQ(IsChangePage(page), p >= static_cast<int>(ChangeFirst)) << p;
        EXPECT_EQ(IsFieldPage(page), page == Totals3 || page == Totals4 || page == Change4 || page == Change5)
            << p;
    }
}

// The P45 page's Next: no code refuses with nothing more; a Month 1 basis with previous pay or tax past half
// a penny (either sign), then previous tax above previous pay, each ask with the focus back on the pay; a
// code HMRC want replaced is told last and Next goes on.
TEST(CumulativeSteps, P45PageNextSaysItsMessagesInOrder) {
    const Said noCode{Refusal, "No tax code", 0};
    const Said month1{Question, "Entries may be wrong.", 1};
    const Said taxOverPay{Question, "Possible error", 1};
    const Said upgrade{Notice, "Tax code needs upgrading.", 0};
    CheckNext<P45PageEntries>(
        {
            {"plain code and figures", {"522L", false, 1000, 100, 1000, 100}, {}},
            {"empty code", {"", false, 0, 0, 0, 0}, {noCode}},
            {"code of spaces, everything else wrong too", {"    ", true, 5, 9, 5, 9}, {noCode}},
            {"month 1 without figures", {"522L", true, 0, 0, 0, 0}, {}},
            {"month 1, pay 0.005", {"522L", true, 0.005, 0, 0, 0}, {}},
            {"month 1, pay -0.005", {"522L", true, -0.005, 0, 0, 0}, {}},
            {"month 1, tax 0.005", {"522L", true, 0, 0.005, 0, 0}, {}},
            {"month 1, tax -0.005", {"522L", true, 0, -0.005, 0, 0}, {}},
            {"month 1, pay 0.006", {"522L", true, 0.006, 0, 0, 0}, {month1}},
            {"month 1, pay -0.006", {"522L", true, -0.006, 0, 0, 0}, {month1}},
            {"month 1, tax 0.006", {"522L", true, 0, 0.006, 0, 0}, {month1}},
            {"month 1, tax -0.006", {"522L", true, 0, -0.006, 0, 0}, {month1}},
            {"cumulative basis with figures", {"522L", false, 0.006, 0.006, 0, 0}, {}},
            {"tax equal to pay", {"522L", false, 250, 250, 250, 250}, {}},
            {"tax a penny above pay", {"522L", false, 250, 250.01, 250, 250.01f}, {taxOverPay}},
            {"tax above pay as kept, not as typed", {"522L", false, 300, 200, 200, 300}, {taxOverPay}},
            {"code to upgrade", {"522H", false, 0, 0, 0, 0}, {upgrade}},
            {"code to upgrade among spaces", {"  100A ", false, 0, 0, 0, 0}, {upgrade}},
            {"every message", {"100J", true, 10, 20, 10, 20}, {month1, taxOverPay, upgrade}},
        },
        [](const P45PageEntries& e) { return P45PageNext(e, "522L"); });
}

// The take-on's first page: no period refuses alone; tax to date above pay asks with the focus on the pay,
// then previous tax above previous pay with the focus on the previous pay.
TEST(CumulativeSteps, TakeOnPageNextAsksAboutTaxAbovePay) {
    const Said noPeriod{Refusal, "Missing data", 0};
    const Said taxOverPay{Question, "Check the data", 1};
    const Said previousTaxOverPay{Question, "Check the data", 3};
    CheckNext<TakeOnPageEntries>(
        {
            {"plain figures", {"3", 3000, 300, 1000, 100}, {}},
            {"no period", {"", 3000, 300, 1000, 100}, {noPeriod}},
            {"period of spaces, figures wrong too", {"   ", 1, 2, 1, 2}, {noPeriod}},
            {"tax equal to pay", {"3", 300, 300, 100, 100}, {}},
            {"tax a penny above pay", {"3", 300, 300.01, 0, 0}, {taxOverPay}},
            {"previous tax a penny above previous pay", {"3", 0, 0, 100, 100.01f}, {previousTaxOverPay}},
            {"both", {"3", 1, 2, 1, 2}, {taxOverPay, previousTaxOverPay}},
        },
        TakeOnPageNext);
}

TEST(CumulativeSteps, NICAndChangedPayPagesAskOnlyWhenTheFiguresLookWrong) {
    const std::vector<Said> noNIC{{Question, "No NIC Data", 0}};
    EXPECT_EQ(SaidInOrder(NICPageNext(false, true)), noNIC);
    EXPECT_TRUE(NICPageNext(false, false).empty());
    EXPECT_TRUE(NICPageNext(true, true).empty()); // the change wizard may clear every letter
    const std::vector<Said> taxOverPay{{Question, "Check the data", 0}};
    EXPECT_EQ(SaidInOrder(ChangePayAndTaxNext(300, 300.01)), taxOverPay);
    EXPECT_TRUE(ChangePayAndTaxNext(300, 300).empty());
    EXPECT_TRUE(ChangePayAndTaxNext(300.01, 300).empty());
}
