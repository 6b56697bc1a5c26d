/*
 * Checks the practice's setup cards: program options, PAYE and Gateway details, the main menu's
 * background, the pension agency and the practice bank. A card test fills a form, often from a
 * good one with a single field spoilt, passes it to the card's OK function, and compares the
 * outcome, the focus and the message with what is then on disk. Refusals and failed saves must
 * leave the stored settings alone. Queued answers stand for the clerk's replies, so a test that
 * reaches a question has to queue its answer beforehand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ReadFailure.h"
#include "SetupFixture.h"
#include "WriteHook.h"
#include "setup/Appearance.h"
#include "setup/PracticeCards.h"
#include "store/Tables.h"

namespace {

using platform::Answer;
using setup::CardOutcome;

struct Cards : SetupFixture {};

// ---- Program options ----

struct OptionsCase {
    const char* Name;
    // Spoils one choice in a form that is otherwise complete, so the message can only come from
    // that choice.
    std::function<void(setup::ProgramOptionsForm&)> Change;
    const char* Message; // the refusal's text, or nullptr when it saves
};

TEST_F(Cards, ProgramOptionsRefuseAnUnsetChoiceAndStoreNothing) {
    const OptionsCase cases[] = {
        {"salary", [](auto& f) { f.SalaryOption = -1; },
         "You have failed to set the forlula for calculation of monthly salary."},
        {"relief", [](auto& f) { f.SEROption = -1; },
         "You have failed to make a selection for Small Employer's Relief"},
        {"nic", [](auto& f) { f.NICOption = -1; },
         "You have failed to make a selection for NIC on Trainee Car Allownce"},
        {"tax", [](auto& f) { f.TaxOption = -1; },
         "You have failed to make a selection for Tax on Trainee Car Allownce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Messages from the case before must not be mistaken for this one's.
        Prompter.Clear();
        auto form = setup::ProgramOptionsFromSettings(Session.Practice);
        // Differs from what is stored, so that a save that should not have happened would show:
        // option 1 is kept as formula 2, and the disk holds 1.
        form.SalaryOption = 1;
        c.Change(form);
        const auto before = Session.Practice.MonthlySalaryFormula;
        EXPECT_EQ(setup::OkProgramOptions(form, Session, Prompter).Outcome, CardOutcome::Refused);
        EXPECT_EQ(LastText(), c.Message);
        EXPECT_EQ(Session.Practice.MonthlySalaryFormula, before);
        EXPECT_EQ(OnDisk().MonthlySalaryFormula, before);
    }
}

TEST_F(Cards, NotEligibleAskedFirstAndColourSwitchesShadingOn) {
    auto form = setup::ProgramOptionsFromSettings(Session.Practice);
    // Option 0 is the choice that brings up the eligibility question. Choices on the form count
    // from 0 and the stored values from 1, which is why 1 is expected on disk further down.
    form.SEROption = 0;
    form.SalaryOption = 1;
    Prompter.QueueAnswer(Answer::No);
    // Answering No gives Stopped, which is kept apart from the Refused of a form with something
    // missing.
    EXPECT_EQ(setup::OkProgramOptions(form, Session, Prompter).Outcome, CardOutcome::Stopped);
    EXPECT_EQ(OnDisk().MonthlySalaryFormula, 1); // not even the other options

    // Colour without shading cannot stand. The card does not refuse it but says so, turns shading
    // on and saves.
    form.Colour = true;
    form.Shading = false;
    Prompter.QueueAnswer(Answer::Yes);
    EXPECT_EQ(setup::OkProgramOptions(form, Session, Prompter).Outcome, CardOutcome::Saved);
    EXPECT_EQ(Titles().back(), "Shading is needed for colour.");
    const auto stored = OnDisk();
    EXPECT_EQ(stored.MonthlySalaryFormula, 2);
    EXPECT_EQ(stored.SmallEmployersRelief, 1);
    EXPECT_EQ(stored.PrintShading, 1);
    EXPECT_EQ(stored.ColourPrinting, 1);
}

TEST_F(Cards, ASaveThatFailsLeavesTheSettingsAsTheyWere) {
    auto form = setup::ProgramOptionsFromSettings(Session.Practice);
    form.SalaryOption = 1;
    // Option 0 would bring up the question of the test above, and no answer is queued here.
    form.SEROption = 1;
    FailWrites();
    EXPECT_EQ(setup::OkProgramOptions(form, Session, Prompter).Outcome, CardOutcome::Refused);
    // Writing is allowed again before the checks, so the hook does not reach into later tests.
    platform::SetWriteHook({});
    EXPECT_EQ(Titles().back(), "Error");
    // The new choice must be taken back in the session as well; otherwise the program would run on
    // with a formula that the disk does not hold.
    EXPECT_EQ(Session.Practice.MonthlySalaryFormula, 1);
    EXPECT_EQ(OnDisk().MonthlySalaryFormula, 1);
}

// ---- PAYE and Gateway ----

setup::PayeForm GoodPaye() {
    setup::PayeForm f;
    f.Boxes = {"Riverside Surgery", "1 Mill Lane", "Upton",    "Shire",     "UP1 2AB",      "Upton", "123",
               "AB45678",           "USER01",      "Secret99", "Ann Smith", "01234 567890", ""};
    return f;
}

TEST_F(Cards, PayeCardRefusals) {
    struct Case {
        const char* Name;
        std::function<void(setup::PayeForm&)> Change;
        const char* Title;
        const char* TextStart;
        // The box the clerk is sent back to, counted from 0, or -1 when the fault is not in a box.
        int Focus;
    } cases[] = {
        {"qualified without a month", [](auto& f) { f.IncentiveQualified = true; }, "No month selected",
         "You have noted that you have qualified", -1},
        {"blank in the user ID", [](auto& f) { f.Boxes[8] = "USER 01"; }, "Error in UserID",
         "The USERID field seems to have a character which is not allowed.  The faulty character is <space>.",
         8},
        {"hyphen in the user ID", [](auto& f) { f.Boxes[8] = "USER-01"; }, "Error in UserID",
         "The USERID field seems to have a character which is not allowed.  The faulty character is -.", 8},
        {"symbol in the password", [](auto& f) { f.Boxes[9] = "pa$$"; }, "Error in Password",
         "The PASSWORD field seems to have a character which is not allowed", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Prompter.Clear();
        auto form = GoodPaye();
        c.Change(form);
        const auto r = setup::OkPaye(form, Session, Prompter);
        EXPECT_EQ(r.Outcome, CardOutcome::Refused);
        EXPECT_EQ(r.Focus, c.Focus);
        EXPECT_EQ(Titles().back(), c.Title);
        EXPECT_EQ(LastText().rfind(c.TextStart, 0), 0u) << LastText();
        // The good form carries a practice name, so a name still blank on disk means that nothing
        // of the form was stored.
        EXPECT_EQ(store::Trim(OnDisk().PracticeName), "");
    }
    // The password's characters are never repeated in a message.
    EXPECT_EQ(LastText().find('$'), std::string::npos);
}

TEST_F(Cards, PayeDetailsSurviveARestartWithTheGatewayPasswordSealed) {
    auto form = GoodPaye();
    form.Boxes[6] = "1234"; // cut to three when stored
    form.IncentiveQualified = false;
    form.IncentiveMonth = 4; // not qualified: no month is kept
    ASSERT_EQ(setup::OkPaye(form, Session, Prompter).Outcome, CardOutcome::Saved);
    const auto stored = OnDisk();
    EXPECT_EQ(stored.PracticeName, "Riverside Surgery");
    EXPECT_EQ(stored.TaxOfficeNumber, "123");
    EXPECT_EQ(stored.EmployerPAYEReference, "AB45678");
    // Reading the settings gives the password back in plain form, while the raw file checked below
    // must not contain it.
    EXPECT_EQ(stored.GatewayPassword, "Secret99");
    EXPECT_EQ(stored.IncentiveMonth, 0);
    EXPECT_EQ(Shipped.Folder.Read("Pract07.dat").find("Secret99"), std::string::npos);
}

// ---- The main menu's background ----

TEST_F(Cards, MenuBackgroundAsTheSettingsHoldIt) {
    using Kind = setup::MenuBackground::Kind;
    // This picture lies outside the data folder, so its setting holds a full path. The clouds
    // further down are found in the data folder without one.
    Config.Write("mine.jpg", "picture bytes");
    const std::string mine = (Config / "mine.jpg").string(), gone = (Config / "gone.jpg").string();
    // Colours run from 0 to 16777215, so 16777216 is one too many. 65280 is 255 x 256, full green,
    // and 16711680 is 255 x 65536, full blue. A bad value keeps its kind but sets Failed and falls
    // back to white; option 7 is unknown yet does not count as a failure.
    const struct {
        int Option;
        std::string Value;
        Kind Is;
        bool Failed;
        setup::ColourParts Colour;
        std::string Picture;
    } cases[] = {
        {0, "", Kind::White, false, {255, 255, 255}, ""},
        // Red in the low byte, then green, then blue.
        {3, "255", Kind::Colour, false, {255, 0, 0}, ""},
        {3, "65280", Kind::Colour, false, {0, 255, 0}, ""},
        {3, " 16711680 ", Kind::Colour, false, {0, 0, 255}, ""},
        {3, "16777216", Kind::Colour, true, {255, 255, 255}, ""},
        {3, "-1", Kind::Colour, true, {255, 255, 255}, ""},
        {3, "pink", Kind::Colour, true, {255, 255, 255}, ""},
        {4, mine, Kind::Picture, false, {255, 255, 255}, "picture bytes"},
        {4, gone, Kind::Picture, true, {255, 255, 255}, ""},
        {4, "", Kind::Picture, true, {255, 255, 255}, ""},
        {7, "", Kind::Unknown, false, {255, 255, 255}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Option << " \"" << c.Value << "\"");
        Session.Practice.BackgroundOption = static_cast<std::int16_t>(c.Option);
        Session.Practice.BackgroundValue = c.Value;
        const setup::MenuBackground shown = setup::ReadMenuBackground(Session);
        EXPECT_EQ(shown.Is, c.Is);
        EXPECT_EQ(shown.Failed, c.Failed);
        EXPECT_EQ(shown.Colour, c.Colour);
        EXPECT_EQ(shown.Picture, c.Picture);
    }
    // The clouds come from the data folder, whatever the case of their names there.
    std::filesystem::remove(Shipped.Folder / "clouds.bmp");
    // The lower-case file was removed just above, so these bytes can only have come from the name
    // in capitals.
    Shipped.Folder.Write("CLOUDS.BMP", "clouds");
    Session.Practice.BackgroundOption = 1;
    EXPECT_EQ(setup::ReadMenuBackground(Session).Picture, "clouds");
}

TEST_F(Cards, MenuBackgroundThatCannotBeShownIsSaidAndTheWhiteOneSaved) {
    Session.Practice.BackgroundOption = 4;
    // Called without the result of a reading, it gives the choice up for good and stores option 0.
    setup::GiveUpMenuBackground(Session, Prompter);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Loading Problem"});
    EXPECT_EQ(Session.Practice.BackgroundOption, 0);
    EXPECT_EQ(OnDisk().BackgroundOption, 0);
}

// The picture's file stands but the disc will not give it back: white for this run, the file named, and the
// background chosen kept on disc for when it can be read again. A picture that is not there is given up.
TEST_F(Cards, MenuBackgroundWhosePictureCannotBeReadKeepsTheChoiceAndNamesTheFile) {
    Session.Practice.BackgroundOption = 1;
    // Stored first, so that the disk holds the clouds too and a choice wrongly given up would show
    // as a change.
    store::WritePracticeSettings(Session.Data, Session.Practice);
    const int before = OnDisk().BackgroundOption;
    {
        // Reading fails only while this object lives, so the block's end makes the file readable
        // again.
        ReadFailure failing(Shipped.Folder / "clouds.bmp");
        const setup::MenuBackground shown = setup::ReadMenuBackground(Session);
        EXPECT_TRUE(shown.Failed);
        // The result of the reading is handed over because it tells a file that cannot be read
        // from one that is missing: Unreadable is empty for a missing one, as checked further
        // down.
        setup::GiveUpMenuBackground(Session, Prompter, shown);
    }
    ASSERT_EQ(Titles(), std::vector<std::string>{"Loading Problem"});
    EXPECT_NE(Prompter.History().back().Text.find("clouds.bmp"), std::string::npos) << Prompter.History().back().Text;
    EXPECT_EQ(Session.Practice.BackgroundOption, 1);
    EXPECT_EQ(OnDisk().BackgroundOption, before);
    // Now the file is really gone, and the same call has to give the choice up on disk.
    std::filesystem::remove(Shipped.Folder / "clouds.bmp");
    const setup::MenuBackground missing = setup::ReadMenuBackground(Session);
    EXPECT_TRUE(missing.Failed);
    EXPECT_TRUE(missing.Unreadable.empty());
    setup::GiveUpMenuBackground(Session, Prompter, missing);
    EXPECT_EQ(OnDisk().BackgroundOption, 0);
}

// The tax office number keeps 3 characters and the reference 10. Blanks around the entry go first,
// so the 4 digits in the first line are cut to 123, and an entry that fits exactly brings no
// warning.
TEST(TaxOfficeBoxes, AreCutWithTheirWarning) {
    EXPECT_EQ(setup::CutTaxOfficeBox(6, " 1234 ").Text, "123");
    EXPECT_TRUE(setup::CutTaxOfficeBox(6, "1234").Warning);
    EXPECT_FALSE(setup::CutTaxOfficeBox(6, "123").Warning);
    EXPECT_EQ(setup::CutTaxOfficeBox(7, "ABCDEFGHIJKL").Text, "ABCDEFGHIJ");
    EXPECT_FALSE(setup::CutTaxOfficeBox(7, "ABCDEFGHIJ").Warning);
}

// ---- Pension agency ----

TEST_F(Cards, PensionCardNeedsAnAgencyAndARate) {
    auto form = setup::PensionFromSettings(Session.Practice);
    form.AgencyOption = -1;
    EXPECT_EQ(setup::OkPension(form, Session, Prompter).Outcome, CardOutcome::Refused);
    EXPECT_EQ(OnDisk().PensionAgency, 1);
    // Not a number, below zero, and above 100: each is refused with the focus on the rate, and the
    // stored agency stays as it was.
    for (const char* rate : {"abc", "-1", "100.5"}) {
        SCOPED_TRACE(rate);
        form.AgencyOption = 2;
        form.Rate = rate;
        const auto r = setup::OkPension(form, Session, Prompter);
        EXPECT_EQ(r.Outcome, CardOutcome::Refused);
        EXPECT_EQ(r.Focus, setup::PensionRateField);
        EXPECT_EQ(OnDisk().PensionAgency, 1);
    }
    // Rates are shown with one decimal place, so the agency's 7 becomes 7.0 in the box and is read
    // back from that text on OK.
    form.Rate = setup::RateText(setup::AgencyRate(2));
    EXPECT_EQ(form.Rate, "7.0");
    form.Boxes[1] = "Riverside Surgery";
    ASSERT_EQ(setup::OkPension(form, Session, Prompter).Outcome, CardOutcome::Saved);
    // The choice counts from 0 and the stored agency from 1, so 2 becomes 3.
    EXPECT_EQ(OnDisk().PensionAgency, 3);
    EXPECT_FLOAT_EQ(OnDisk().EmployerPensionRate, 7.0f);
    EXPECT_EQ(OnDisk().PensionPracticeName, "Riverside Surgery");
}

// ---- Practice bank ----

setup::BankForm GoodBank() {
    // Boxes in order: bank, branch, sort code, account number, account name and reference. The
    // reference may stay empty, as no refusal below asks for it.
    setup::BankForm f;
    f.DirectBanking = true;
    f.Boxes = {"Northern Bank", "Upton", "345678", "12345678", "Riverside Surgery", ""};
    return f;
}

TEST_F(Cards, BankCardRefusalsInTheirOrder) {
    struct Case {
        const char* Name;
        std::function<void(setup::BankForm&)> Change;
        const char* Title;
        int Focus;
    } cases[] = {
        {"no bank", [](auto& f) { f.Boxes[0] = "   "; }, "ERROR", 0},
        {"no branch", [](auto& f) { f.Boxes[1] = ""; }, "ERROR", 1},
        {"sort code with hyphens", [](auto& f) { f.Boxes[2] = "34-56-78"; }, "ERROR", 2},
        {"sort code of letters", [](auto& f) { f.Boxes[2] = "34567a"; }, "ERROR", 2},
        {"no account number", [](auto& f) { f.Boxes[3] = ""; }, "ERROR", 3},
        {"no account name", [](auto& f) { f.Boxes[4] = ""; }, "ERROR", 4},
        {"electronic without a bank", [](auto& f) { f.Electronic = true; }, "No bank chosen",
         setup::BankFormatField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = GoodBank();
        c.Change(form);
        // Set to a marker so that a refusal which touched the caller's value would be noticed.
        std::string extension = "unchanged";
        const auto r = setup::OkBank(form, Session, Prompter, extension);
        EXPECT_EQ(r.Outcome, CardOutcome::Refused);
        EXPECT_EQ(r.Focus, c.Focus);
        EXPECT_EQ(Titles().back(), c.Title);
        EXPECT_EQ(extension, "unchanged");
        // The form switches direct banking on, so a 0 on disk shows that it was not stored.
        EXPECT_EQ(OnDisk().DirectBankPaymentsOn(), 0);
    }
}

TEST_F(Cards, BankDetailsSurviveARestartAndSwitchingOffBlanksThem) {
    auto form = GoodBank();
    form.Electronic = true;
    // Entries in the list count from 0 and formats from 1. BankFromSettings has to undo this,
    // turning the stored 12 back into 11, or the card would open on the wrong format.
    form.FormatEntry = 11; // format 12
    // OkBank is given the box as it stands after the clerk leaves it, so the filling with zeros is
    // done here by hand.
    form.Boxes[5] = setup::LeaveBankBox(5, "123");
    EXPECT_EQ(form.Boxes[5], "00000123");
    std::string extension;
    ASSERT_EQ(setup::OkBank(form, Session, Prompter, extension).Outcome, CardOutcome::Saved);
    EXPECT_EQ(extension, ".CSV");
    auto stored = OnDisk();
    EXPECT_EQ(stored.DirectBankPaymentsOn(), 1);
    EXPECT_EQ(store::Trim(stored.BankName), "Northern Bank");
    EXPECT_EQ(store::Trim(stored.BankSortCode), "345678");
    EXPECT_EQ(stored.BankExportFormat, 12);
    EXPECT_EQ(setup::BankFromSettings(stored).FormatEntry, 11);

    form.DirectBanking = false;
    // Switching direct banking off wipes the bank details, so it is asked first; No counts as a
    // refusal and leaves them stored.
    Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(setup::OkBank(form, Session, Prompter, extension).Outcome, CardOutcome::Refused);
    EXPECT_EQ(OnDisk().DirectBankPaymentsOn(), 1);
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_EQ(setup::OkBank(form, Session, Prompter, extension).Outcome, CardOutcome::Saved);
    stored = OnDisk();
    EXPECT_EQ(stored.DirectBankPaymentsOn(), 0);
    EXPECT_EQ(store::Trim(stored.BankName), "");
    EXPECT_EQ(stored.BankExportFormat, 0);
    // With no format left there is no export file, so the extension is emptied too.
    EXPECT_EQ(extension, "");
}

// Boxes 0 and 2 keep the front of a long entry, 30 and 6 characters. The reference in box 5 always
// comes out 8 long: short entries get zeros in front, even an empty one, and long ones keep their
// end, so 1234567890 becomes 34567890.
TEST(BankBoxes, AreCutToTheirWidthsAndTheReferenceZeroFilled) {
    EXPECT_EQ(setup::LeaveBankBox(0, std::string(40, 'x')), std::string(30, 'x'));
    // The sort code's six characters are the first six the clerk typed, hyphens and all.
    EXPECT_EQ(setup::LeaveBankBox(2, " 12-34-56 "), "12-34-");
    EXPECT_EQ(setup::LeaveBankBox(2, "1234567"), "123456");
    EXPECT_EQ(setup::LeaveBankBox(2, "345678"), "345678");
    EXPECT_EQ(setup::LeaveBankBox(5, ""), "00000000");
    EXPECT_EQ(setup::LeaveBankBox(5, "1234567890"), "34567890");
}

} // namespace
