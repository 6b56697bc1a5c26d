// The paper P35 wizard's answers and checks, and the printed end-of-year output it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "../printing/RecordedText.h"
#include "PrintJobDefaults.h"
#include "YearFixture.h"
#include "endofyear/PaperReturns.h"
#include "platform/RecordingCanvas.h"

using endofyear::IncentiveOutcome;

namespace {

// Tests the answers of the paper P35 wizard and the paper it prints. The fixture tests call the
// wizard's checks directly, with a practice and tax settings they alter as they go; GoogleTest
// builds a new fixture for each test, so no change carries over. The printing tests build their
// own year, print through a job onto a recording canvas and then read back the texts drawn there.
// Saved incentive answers count from 1, with 0 for none given, while the options put to
// CheckIncentiveAnswer count from 0, with -1 for no choice.
struct PaperReturns : ::testing::Test {
    endofyear_test::Year Y{0, false};
    platform::RecordingCanvas Canvas;
    platform::ScriptedPrompter Prompter;
    // Members are built in the order they are declared, so Canvas and Prompter must stay above the
    // job that is handed them.
    common::PrintJob Job{Canvas, Prompter, NewPracticePrint, Unwatched()};
    store::TaxParameters Tax;
    store::PracticeSettings Practice;

    PaperReturns() {
        // The expected messages further down quote this 150 and the month below as August, so
        // changing either breaks those texts.
        Tax.IncentivePayment = 150;
        Practice.IncentiveMonth = 5; // August
    }
};

struct StartCase {
    int Qualified, Saved, Expected;
};

TEST_F(PaperReturns, StartsFromTheSavedAnswersWithTheIncentiveDefaultingToTheSetting) {
    // A saved answer of 0 gives way to the practice's setting: qualified starts at 2, not
    // qualified at 1. A saved 3 or 4 is kept whatever the setting says.
    const StartCase cases[] = {{1, 0, 2}, {0, 0, 1}, {1, 3, 3}, {0, 4, 4}};
    for (const auto& c : cases) {
        store::EOYDataRecord saved;
        saved.IncentiveOption = c.Saved;
        saved.TotalPaidToHMRC = 1234.5;
        saved.StatutoryPayFunding = 20;
        Y.Data.WriteEOYData(saved);
        Practice.IncentiveQualified = static_cast<std::int16_t>(c.Qualified);
        const auto start = endofyear::StartPaperP35(Y.Data, Practice);
        EXPECT_EQ(start.Answers.IncentiveOption, c.Expected) << c.Qualified << " " << c.Saved;
        EXPECT_DOUBLE_EQ(start.Answers.TotalPaidToHMRC, 1234.5);
        EXPECT_FLOAT_EQ(start.Answers.StatutoryPayFunding, 20);
        EXPECT_FALSE(start.Notice);
    }
    // An unreadable file starts the wizard from nought, with the default answer.
    Y.P.Folder.Write("EOYData.p07", "rubbish\n");
    Practice.IncentiveQualified = 0;
    const auto start = endofyear::StartPaperP35(Y.Data, Practice);
    // The last round of the loop saved option 4 and 1234.5, so 1 and nought show that nothing of
    // that record survives the unreadable file.
    EXPECT_EQ(start.Answers.IncentiveOption, 1);
    EXPECT_DOUBLE_EQ(start.Answers.TotalPaidToHMRC, 0);
}

TEST_F(PaperReturns, NegativeAdvancesAreRefusedBoxByBox) {
    struct Case {
        double Ssp, Tax;
        int Box; // −1 accepted
    };
    // A minus too small to show in pence is let through: -0.004 passes but -0.01 is refused. When
    // both figures are negative, as in {-3, -3}, only the first box is reported.
    const Case cases[] = {{0, 0, -1}, {-0.004, 0, -1}, {-0.01, 5, 0}, {5, -1, 1}, {-3, -3, 0}, {1e6, 0, -1}};
    for (const auto& c : cases) {
        const auto refusal = endofyear::CheckAdvances(c.Ssp, c.Tax);
        // Accepted cases carry -1, so "Box >= 0" says whether a refusal is due. The assertion
        // stops the test on a mismatch, before a refusal that is not there could be read.
        ASSERT_EQ(refusal.has_value(), c.Box >= 0) << c.Ssp << " " << c.Tax;
        if (!refusal) continue;
        EXPECT_EQ(refusal->Box, c.Box);
        EXPECT_EQ(refusal->Text.Title, "Negative figure not acceptable.");
        EXPECT_EQ(refusal->Text.Icon, platform::Icon::Error);
        // Box counts from 0 but the message speaks to the operator of the first and second box.
        EXPECT_NE(refusal->Text.Text.find(c.Box == 0 ? "first box" : "second box"), std::string::npos);
    }
}

TEST_F(PaperReturns, IncentiveAnswersAgainstThePracticesNote) {
    struct Case {
        int Option, Qualified;
        IncentiveOutcome Outcome;
        const char* Title;
    };
    // Option 0 agrees only with a practice noted as not qualified, and option 1 only with one
    // noted as qualified. Option 2, the cheque, conflicts with a qualified note because the
    // payment has already come off a month's payment. Option 3 without the note gives a notice
    // instead of a conflict.
    const Case cases[] = {
        {-1, 0, IncentiveOutcome::NoChoice, "No selection"},
        {0, 0, IncentiveOutcome::GoOn, ""},
        {0, 1, IncentiveOutcome::Conflict, "Conflict with previous setting."},
        {1, 1, IncentiveOutcome::GoOn, ""},
        {1, 0, IncentiveOutcome::Conflict, "Conflict with previous setting."},
        {2, 0, IncentiveOutcome::GoOn, ""},
        {2, 1, IncentiveOutcome::Conflict, "Cannot get the Incentive Payment twice."},
        {3, 0, IncentiveOutcome::Notice, "Incentive Payment not yet claimed."},
        {3, 1, IncentiveOutcome::Conflict, "Conflict with previous setting."},
    };
    for (const auto& c : cases) {
        Practice.IncentiveQualified = static_cast<std::int16_t>(c.Qualified);
        const auto check = endofyear::CheckIncentiveAnswer(c.Option, Practice, Tax);
        EXPECT_EQ(check.Outcome, c.Outcome) << c.Option << " " << c.Qualified;
        EXPECT_EQ(check.Text.Title, c.Title) << c.Option << " " << c.Qualified;
    }
    Practice.IncentiveQualified = 1;
    // The pound sign is the single byte A3, and the literal is broken straight after it because a
    // hex escape swallows every hex digit that follows: "\xA3150" would be read as one oversized
    // character. The same break is needed wherever an amount follows the sign.
    EXPECT_EQ(
        endofyear::CheckIncentiveAnswer(0, Practice, Tax).Text.Text,
        "You have selected the option that you did not qualify for the Incentive Payment BUT you have "
        "already "
        "noted in Setup/Options screen number 3 that you did qualify for the Incentive Payment and that you "
        "wanted \xA3"
        "150 removed from your August payment to HMRC!\n\n"
        "That previous declaration has reduced your payment on the P32 in August.\n\n"
        "You must clarify this.  If you have not qualified for the payment you must click OK and return to "
        "Setup/Options screen 3 and reset it, if you have qualified for the payment click Cancel and select "
        "another option.");
    // The message names the box the printed P35 leaves at nought for an unclaimed payment.
    Practice.IncentiveQualified = 0;
    const std::string notice = endofyear::CheckIncentiveAnswer(3, Practice, Tax).Text.Text;
    EXPECT_NE(notice.find("no reference to the payment on the P35 (box 26)"), std::string::npos);
    // Captions are indexed like the options, from 0, so entry 2 is the cheque that option 2 stands
    // for.
    EXPECT_EQ(
        endofyear::IncentiveCaptions(Tax)[2],
        "The practice qualified for the E-filing Incentive Payment - you opted to take a cheque for \xA3"
        "150 from HMRC.");
    Tax.IncentivePayment = 150.5f;
    // The amount is written without padding: 150.5 stays "150.5" and a whole 150 shows no
    // decimals.
    EXPECT_EQ(endofyear::IncentiveAmountText(Tax), "150.5");
}

TEST_F(PaperReturns, TotalPaidNotesAndChecks) {
    // The answers here count from 1 as they are saved, so 2 is the reduced monthly payment and 3
    // the cheque. Only those two bring a note, and their advice is opposite.
    EXPECT_FALSE(endofyear::TotalPaidNote(1, Tax));
    EXPECT_FALSE(endofyear::TotalPaidNote(4, Tax));
    EXPECT_TRUE(
        endofyear::TotalPaidNote(2, Tax)->starts_with("If you reduced one of your monthly payments by \xA3"
                                                      "150 "));
    EXPECT_TRUE(endofyear::TotalPaidNote(3, Tax)->starts_with("Do NOT reduce the figure by the \xA3"
                                                              "150 "));
    // A total of exactly nought is not refused but has to be confirmed, while one penny is
    // accepted outright. -0.006 is already refused, being nearer to a penny below nought than to
    // nought.
    EXPECT_EQ(endofyear::CheckTotalPaid(-1), endofyear::TotalPaidOutcome::Refuse);
    EXPECT_EQ(endofyear::CheckTotalPaid(-0.006), endofyear::TotalPaidOutcome::Refuse);
    EXPECT_EQ(endofyear::CheckTotalPaid(0), endofyear::TotalPaidOutcome::AskToGoOn);
    EXPECT_EQ(endofyear::CheckTotalPaid(0.01), endofyear::TotalPaidOutcome::Accept);
}

// After a year of payruns the paper copy carries the answers, and an unclaimed incentive stays out of
// box 26 as the wizard's message says.
TEST(PaperReturnsYear, TheP35CopyCarriesTheAnswersAndTheUnclaimedIncentiveStaysOut) {
    // This needs a year with 12 payruns where the fixture has 0. GoogleTest does not let TEST and
    // TEST_F share a suite name, hence PaperReturnsYear.
    endofyear_test::Year y(12, false);
    y.Session.Tax.IncentivePayment = 150;
    platform::RecordingCanvas canvas;
    platform::ScriptedPrompter prompter;
    common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
    store::EOYDataRecord answers;
    answers.TotalPaidToHMRC = 2500;
    answers.StatutoryPayFunding = 12.5f;
    answers.IncentiveOption = 4;
    ASSERT_TRUE(endofyear::PrintPaperP35(job, y.Data, y.Session.Practice, y.Session.Tax, answers, 0,
                                         printing::PrintMoment{}));
    // The answers were kept before printing.
    const auto stored = y.Data.ReadEOYData().Data;
    // These come from the data folder and not from the local answers, so they show that
    // PrintPaperP35 itself saved them.
    EXPECT_EQ(stored.IncentiveOption, 4);
    EXPECT_DOUBLE_EQ(stored.TotalPaidToHMRC, 2500);
    const auto pages = PagesOf(canvas);
    ASSERT_FALSE(pages.empty());
    const auto& t = pages[0].Texts;
    EXPECT_EQ(TextAtOr(t, 11, 8),
              "P35 - this sheet cannot be submitted to HMRC - copy the figures to the official P35");
    // Amounts are printed with a space after the point, and the searched text must have it too.
    EXPECT_TRUE(HasText(t, "2500. 00"));
    EXPECT_TRUE(HasText(t, "12. 50"));
    EXPECT_TRUE(HasText(t, "but you have not yet claimed it. Your"));
    // Box 26 prints nought; with shading off nothing is filled.
    const auto* box26 = FindText(t, "0. 00");
    ASSERT_TRUE(box26);
    for (const auto& b : canvas.CallsOf(platform::PrintCall::Kind::Box))
        EXPECT_NE(b.Filling, platform::FillStyle::Solid);
}

TEST(PaperReturnsYear, P14sOnBlankPaperForEveryoneButPartnersAndNothingWithoutStaff) {
    platform::ScriptedPrompter prompter;
    {
        // Records 1 to 5 are overwritten with cleared ones, so the print finds nobody, returns
        // false and leaves the canvas untouched. The inner scope ends this year and its job before
        // the staffed year is built.
        endofyear_test::Year empty(0, false);
        for (int e = 1; e <= 5; ++e) {
            store::EmployeeRecord blank;
            store::ClearEmployeeRecord(blank);
            empty.WriteRaw(e, blank);
        }
        platform::RecordingCanvas canvas;
        common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
        EXPECT_FALSE(
            endofyear::PrintP14sOnBlankPaper(job, empty.Data, empty.Session.Practice, empty.Session.Tax));
        EXPECT_TRUE(canvas.Calls().empty());
    }
    endofyear_test::Year y(3, false);
    platform::RecordingCanvas canvas;
    common::PrintJob job(canvas, prompter, NewPracticePrint, Unwatched());
    ASSERT_TRUE(endofyear::PrintP14sOnBlankPaper(job, y.Data, y.Session.Practice, y.Session.Tax));
    std::string all;
    // The bar after each text keeps a name from being found across the join of two neighbouring
    // texts.
    for (const auto& page : PagesOf(canvas))
        for (const auto& text : page.Texts)
            all += text.Text + "|";
    // Upper case makes the search independent of how names are printed; without it a "Partner" on
    // the page would slip past the check that partners are left out. The unsigned char matters
    // because toupper is undefined for negative values, which a byte such as the pound sign can
    // be.
    std::transform(all.begin(), all.end(), all.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* name : {"NURSE", "CLERK", "REGISTRAR"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    EXPECT_EQ(all.find("PARTNER"), std::string::npos);
    // The prompter outlives both runs, so this also shows that the print without staff raised no
    // message.
    EXPECT_TRUE(prompter.History().empty());
}

} // namespace
