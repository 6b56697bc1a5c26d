/*
 * Drives the rates card without its window: tax parameters become a form of texts, a test may
 * change some boxes, and OkRates then refuses the form, stops on a No or saves it. Session and
 * Prompter come from the fixture, fresh for each test, and an answer must be queued before the
 * call that asks for it. Stored values are read through a data set opened anew, so they show what
 * reached the disc.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LockedFolder.h"
#include "SetupFixture.h"
#include "WriteHook.h"
#include "setup/RatesCard.h"

namespace {

using platform::Answer;
using setup::CardOutcome;

struct Rates : SetupFixture {};

TEST_F(Rates, TheTwoSetsTickTheirButtonAndTheChosenSetIsInForce) {
    const auto before = setup::RatesFormFrom(store::DefaultTaxParameters(false));
    const auto after = setup::RatesFormFrom(store::DefaultTaxParameters(true));
    EXPECT_EQ(setup::TickedDefaultSet(before), 1);
    EXPECT_EQ(setup::TickedDefaultSet(after), 2);
    EXPECT_EQ(before.TaxText[1], "2150.00");
    EXPECT_EQ(before.Grid[0][2][2], "0"); // letter C, employee band C
    // The first index is the half of the grid (0 employee, 1 employer), the second the letter and
    // the third the band, so [0][0][2] is letter A in employee band C.
    EXPECT_EQ(before.Grid[0][0][2], "11.00");

    // The set before May asks first; No stores nothing.
    Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(setup::OkRates(before, Session, Prompter).Outcome, CardOutcome::Stopped);
    // 2230 is the later set's figure; had the No been ignored, the form's 2150 would stand here.
    EXPECT_DOUBLE_EQ(store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path)).StartingRateBand, 2230);
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_EQ(setup::OkRates(before, Session, Prompter).Outcome, CardOutcome::Saved);
    EXPECT_DOUBLE_EQ(store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path)).StartingRateBand, 2150);
    EXPECT_DOUBLE_EQ(Session.Tax.BasicRateBand, 31150);

    // The set from May saves without a question.
    Prompter.Clear();
    ASSERT_EQ(setup::OkRates(after, Session, Prompter).Outcome, CardOutcome::Saved);
    // The history was cleared after the two questions above, so an empty one proves that this save
    // asked nothing.
    EXPECT_TRUE(Prompter.History().empty());
    const auto stored = store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path));
    EXPECT_DOUBLE_EQ(stored.StartingRateBand, 2230);
    EXPECT_DOUBLE_EQ(stored.BasicRateBand, 32370);
    EXPECT_FLOAT_EQ(stored.RegulatoryLimit, 0.5f);
    EXPECT_FLOAT_EQ(stored.EmployerNICRates[4].BandB, 3.7f);
}

TEST_F(Rates, LetterXIsZeroAfterEverySave) {
    // Index 11 is letter X. The 5 goes into the file as well as the session, so the zero read back
    // can only come from the save.
    Session.Tax.EmployeeNICRates[11].BandC = 5;
    store::WriteTaxParameters(OpenDataSet(Shipped.Folder.Path), Session.Tax);
    ASSERT_EQ(setup::OkRates(setup::RatesFormFrom(Session.Tax), Session, Prompter).Outcome,
              CardOutcome::Saved);
    EXPECT_FLOAT_EQ(store::ReadTaxParameters(OpenDataSet(Shipped.Folder.Path)).EmployeeNICRates[11].BandC, 0);
}

TEST_F(Rates, RefusesWhatIsNotANumberOrOutOfRange) {
    struct Case {
        const char* Name;
        std::function<void(setup::RatesForm&)> Change;
        // The box expected to take the focus, which need not be the box changed: an ET of 3000 is
        // typed into Bands[1] but reported at BandsBox0 + 2.
        int Field;
        const char* Text;
    } cases[] = {
        {"text in a rate", [](auto& f) { f.TaxText[2] = "22 per cent"; }, setup::TaxBox0 + 2,
         "The Standard rate of Tax is not a number: \"22 per cent\"."},
        {"empty box", [](auto& f) { f.SLDBox[0] = " "; }, setup::SLDBox0,
         "The Student loan threshold is not a number: \"\"."},
        {"rate above 100", [](auto& f) { f.TaxText[4] = "140"; }, setup::TaxBox0 + 4,
         "The Higher rate of Income Tax must be between 0 and 100 per cent."},
        {"negative amount", [](auto& f) { f.SSPField[1] = "-72.55"; }, setup::SSPBox0 + 1,
         "The weekly rate of SSP must be an amount from 0.00 up to 100000000.00."},
        {"LEL above ET", [](auto& f) { f.Bands[0] = "500"; }, setup::BandsBox0,
         "The LEL must be below the Earnings Threshold, and the Earnings Threshold below the UEL."},
        {"ET above UEL", [](auto& f) { f.Bands[1] = "3000"; }, setup::BandsBox0 + 2,
         "The LEL must be below the Earnings Threshold, and the Earnings Threshold below the UEL."},
        {"bad tax code", [](auto& f) { f.TaxText[5] = "52 2L"; }, setup::TaxBox0 + 5,
         "The Emergency tax code must be a tax code of at most 6 capital letters and digits, such as 522L."},
        {"grid text", [](auto& f) { f.Grid[1][8][3] = "x"; }, setup::GridField(1, 8, 3),
         "The employer NIC rate of letter L, Band D is not a number: \"x\"."},
        {"grid rate above 100", [](auto& f) { f.Grid[0][0][2] = "110"; }, setup::GridField(0, 0, 2),
         "The employee NIC rate of letter A, Band C must be between 0 and 100 per cent."},
    };
    const std::string before = Shipped.Folder.Read("Tax.p07");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each case keeps one case's bad box from causing the next case's refusal.
        auto form = setup::RatesFormFrom(Session.Tax);
        c.Change(form);
        const auto r = setup::OkRates(form, Session, Prompter);
        EXPECT_EQ(r.Outcome, CardOutcome::Refused);
        EXPECT_EQ(r.Focus, c.Field);
        EXPECT_EQ(LastText(), c.Text);
    }
    EXPECT_EQ(Shipped.Folder.Read("Tax.p07"), before);
}

TEST_F(Rates, AFailedWriteKeepsTheRatesInForce) {
    auto form = setup::RatesFormFrom(Session.Tax);
    form.TaxText[0] = "11";
    FailWrites();
    EXPECT_EQ(setup::OkRates(form, Session, Prompter).Outcome, CardOutcome::Refused);
    platform::SetWriteHook({});
    // The form asked for 11, so the 10 shows that a failed write leaves the session's rates as
    // they were.
    EXPECT_DOUBLE_EQ(Session.Tax.StartingRate, 10);
}

} // namespace
