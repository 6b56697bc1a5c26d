// The end-of-year wizard's steps without its screens: the pages' answers, the send step's questions and
// records, and amendments worked out from what HMRC last accepted.
#include "efiling/EndOfYearWizard.h"

#include "EfilingFixture.h"
#include "efiling/Checks.h"
#include "efiling/SubmissionRecords.h"
#include "platform/FileSystem.h"

namespace {

using efiling::SubmissionKind;
using efiling::Tick;
using platform::Answer;

// Prompter stands in for the dialogs: it keeps what was shown and gives the queued answers in
// turn. With nothing queued it gives the answer that goes ahead, so a test queues just the answers
// that matter to it. Answers is a loose record for the page functions; the send step reads its
// answers from the data set.
struct WizardTest : EfilingFixture {
    platform::ScriptedPrompter Prompter;
    store::EOYDataRecord Answers;

    // Empty when nothing has been shown, so after Clear an empty title proves that a step asked
    // nothing.
    std::string LastTitle() const {
        return Prompter.History().empty() ? "" : Prompter.History().back().Title;
    }
    std::string LastText() const { return Prompter.History().empty() ? "" : Prompter.History().back().Text; }
    efiling::EndOfYearSubmission
    Send(SubmissionKind kind, efiling::ServiceMode mode = efiling::ServiceMode::Live, bool p35Only = false) {
        // The empty text is the cessation date. Practice, Tax and Config go in from memory, and
        // questions go to the same Prompter the test looks at.
        return efiling::PrepareEndOfYearSubmission(Data, Practice, Tax, Config, {kind, mode, "", p35Only},
                                                   Prompter);
    }
    // What the Gateway step keeps once HMRC has accepted a submission.
    void Accept(const efiling::SubmissionMessage& m) {
        // Storing and accepting are two steps: the first files the records under the correlation
        // ID, the second makes them the accepted return that later amendments are compared with.
        // Without it no amendment is available.
        efiling::SubmissionRecords records(Data);
        records.MakeAccepted(
            records.StoreSubmission("C" + std::to_string(m.Kind), m.P14Snapshots, m.P35Record));
    }
};

TEST_F(WizardTest, ChecklistRefusesEachGapInOrderAndStoresTheSupplementariesOnlyWithTheirYes) {
    const struct {
        // The ticks run in the order first, second, third, supplement to the third, fourth,
        // supplement to the fourth. Those left out count as None, so an empty set already fails on
        // the first question.
        efiling::ChecklistTicks Ticks;
        const char* Refusal;
    } cases[] = {
        {{}, "You have failed to answer the first question."},
        {{Tick::No}, "You have failed to answer the second question."},
        {{Tick::No, Tick::No}, "You have failed to answer the third question."},
        {{Tick::No, Tick::No, Tick::No}, "You have failed to answer the fourth question."},
        {{Tick::No, Tick::No, Tick::Yes, Tick::None, Tick::No},
         "You have answered \"Yes\" to the third question but you have failed to answer the supplementary "
         "question."},
        {{Tick::No, Tick::No, Tick::No, Tick::None, Tick::Yes},
         "You have answered \"Yes\" to the fourth question but you have failed to answer the supplementary "
         "question."},
    };
    for (const auto& c : cases) {
        // Each case leaves one more question answered than the gap before it, so the refusal named
        // is that of the first gap.
        EXPECT_FALSE(efiling::StoreChecklist(c.Ticks, Answers, Prompter));
        EXPECT_EQ(LastTitle(), "Error");
        EXPECT_EQ(LastText(), c.Refusal);
    }
    // Yes with its supplementary No; No with a stale supplementary Yes behind it.
    ASSERT_TRUE(efiling::StoreChecklist({Tick::Yes, Tick::No, Tick::Yes, Tick::No, Tick::No, Tick::Yes},
                                        Answers, Prompter));
    EXPECT_EQ(Answers.FreeOfTaxPayments, -1);
    EXPECT_EQ(Answers.EmployeesOutOfUK, -1);
    EXPECT_EQ(Answers.EmployeesOutOfUKIncluded, 0);
    EXPECT_EQ(Answers.PayToThirdParty, 0);
    // The sixth tick says Yes, but its question was answered No, so the supplement is stored as
    // no. Otherwise an old tick hidden on the page would be sent to HMRC.
    EXPECT_EQ(Answers.PayToThirdPartyIncluded, 0);
    const auto loaded = efiling::ChecklistFromAnswers(Answers);
    EXPECT_EQ(loaded.FreeOfTax, Tick::Yes);
    EXPECT_EQ(loaded.ThirdParty, Tick::No);
}

TEST_F(WizardTest, DeclarationsAdvancesAndPayments) {
    // -1 means that nothing was chosen. The choice 1 is stored as -1, the yes of these records, so
    // the two uses of -1 must not be mixed up.
    EXPECT_FALSE(efiling::StoreP38ADeclaration(-1, Answers, Prompter));
    EXPECT_EQ(LastTitle(), "No selection has been made.");
    ASSERT_TRUE(efiling::StoreP38ADeclaration(1, Answers, Prompter));
    EXPECT_EQ(LastTitle(), "P38A requirement is noted");
    EXPECT_EQ(Answers.P38ADue, -1);
    ASSERT_TRUE(efiling::StoreP11DDeclaration(0, Answers, Prompter));
    EXPECT_EQ(Answers.P11DDue, 0);

    // -0.004 is nought; -0.01 is refused with the box that takes the focus.
    EXPECT_EQ(efiling::StoreSpecialPayments(-0.01, 5, Answers, Prompter), 0);
    EXPECT_EQ(LastTitle(), "Negative figure not acceptable.");
    EXPECT_EQ(efiling::StoreSpecialPayments(-0.004, -0.01, Answers, Prompter), 1);
    EXPECT_EQ(efiling::StoreSpecialPayments(-0.004, 12.5, Answers, Prompter), -1);
    EXPECT_FLOAT_EQ(Answers.TaxRefundAdvance, 12.5f);

    // A negative total is refused at once, while nought is possible but unlikely and is asked
    // about: No keeps the page, Yes stores it. A positive amount needs no question.
    EXPECT_FALSE(efiling::StoreTotalPaid(-0.01, Answers, Prompter));
    Prompter.QueueAnswer(Answer::No);
    EXPECT_FALSE(efiling::StoreTotalPaid(0, Answers, Prompter));
    EXPECT_EQ(LastTitle(), "WARNING");
    Prompter.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(efiling::StoreTotalPaid(0, Answers, Prompter));
    EXPECT_TRUE(efiling::StoreTotalPaid(7123.45, Answers, Prompter));
    EXPECT_DOUBLE_EQ(Answers.TotalPaidToHMRC, 7123.45);
}

TEST_F(WizardTest, IncentiveOptionsAgainstTheSetupScreen) {
    Practice.IncentiveMonth = 6;
    // Qualified is the setting of the setup screen, and options 1 to 4 are held against it. Option
    // 3, the payment received by cheque, conflicts with being qualified, since the monthly
    // payments would already have been reduced by it. Option 4 is accepted when not qualified, but
    // with a notice.
    const struct {
        int Option, Qualified;
        efiling::IncentiveStep Step;
        const char* Title;
    } cases[] = {
        {0, 0, efiling::IncentiveStep::Stay, "No selection"},
        {1, 1, efiling::IncentiveStep::EndWizard, "Conflict with previous setting."},
        {2, 0, efiling::IncentiveStep::EndWizard, "Conflict with previous setting."},
        {3, 1, efiling::IncentiveStep::EndWizard, "Cannot get the Incentive Payment twice."},
        {4, 1, efiling::IncentiveStep::EndWizard, "Conflict with previous setting."},
        {4, 0, efiling::IncentiveStep::Next, "Incentive Payment not yet claimed."},
        {2, 1, efiling::IncentiveStep::Next, ""},
    };
    for (const auto& c : cases) {
        Prompter.Clear();
        Practice.IncentiveQualified = static_cast<std::int16_t>(c.Qualified);
        // Reset for each case, so that the 0 expected below shows that a conflicting option was
        // not stored.
        Answers.IncentiveOption = 0;
        EXPECT_EQ(efiling::StoreIncentiveOption(c.Option, Practice, Tax, Answers, Prompter), c.Step)
            << c.Option;
        EXPECT_EQ(LastTitle(), c.Title) << c.Option;
        EXPECT_EQ(Answers.IncentiveOption, c.Step == efiling::IncentiveStep::Next ? c.Option : 0);
    }
    // Cancel on a conflict keeps the page.
    Practice.IncentiveQualified = 1;
    Prompter.QueueAnswer(Answer::Cancel);
    EXPECT_EQ(efiling::StoreIncentiveOption(3, Practice, Tax, Answers, Prompter),
              efiling::IncentiveStep::Stay);
    // The text is split after the A3 because a hex escape takes in all the hex digits that follow
    // it; joined to the 7 and the 5 it would be one escape too large for a character.
    EXPECT_NE(LastText().find("reduced by \xA3"
                              "75."),
              std::string::npos);
    EXPECT_NE(efiling::IncentiveNote(3, Tax).find("\xA3"
                                                  "75 which you received by cheque"),
              std::string::npos);
    EXPECT_EQ(efiling::IncentiveNote(1, Tax), "");
}

// The page opens on the stored answer; with none stored, on the one the setup screen points to: qualified
// and the payment reduced (2) when the practice is marked as qualified, otherwise not qualified (1).
TEST_F(WizardTest, IncentivePageOpensOnTheStoredAnswerOrTheSetupScreensOne) {
    for (int qualified : {0, 1}) {
        Practice.IncentiveQualified = static_cast<std::int16_t>(qualified);
        EXPECT_EQ(efiling::IncentiveOptionShown(0, Practice), qualified == 1 ? 2 : 1) << qualified;
        // A stored answer wins whatever the setup screen says, even where the two disagree; the
        // conflict is dealt with when the page is left.
        for (int stored = 1; stored <= 4; ++stored)
            EXPECT_EQ(efiling::IncentiveOptionShown(stored, Practice), stored);
    }
}

TEST_F(WizardTest, CessationDateLiesInTheTaxYear) {
    // One date is carried through the cases on purpose. The first two set it, the second changing
    // 6/4/07 to its full form 06/04/2007, and the three refused ones must leave it alone, as the
    // check after the loop shows.
    std::string date = "01/01/2008";
    const struct {
        const char* Typed;
        efiling::CessationStep Step;
        const char* Title;
    } cases[] = {
        {"05/04/2008", efiling::CessationStep::Set, ""},
        {"6/4/07", efiling::CessationStep::Set, ""},
        {"06/04/2008", efiling::CessationStep::Stay, "Faulty date."},
        {"05/04/2007", efiling::CessationStep::Stay, "Faulty date."},
        {"31/02/2008", efiling::CessationStep::NotADate, "Not a correct date"},
    };
    for (const auto& c : cases) {
        Prompter.Clear();
        EXPECT_EQ(efiling::CheckCessationDate(c.Typed, date, Prompter), c.Step) << c.Typed;
        EXPECT_EQ(LastTitle(), c.Title) << c.Typed;
    }
    EXPECT_EQ(date, "06/04/2007");
    // An empty or blank entry asks whether to remove the date. No keeps the page and the old date;
    // Yes clears it.
    Prompter.QueueAnswer(Answer::No);
    EXPECT_EQ(efiling::CheckCessationDate("  ", date, Prompter), efiling::CessationStep::Stay);
    EXPECT_EQ(date, "06/04/2007");
    Prompter.QueueAnswer(Answer::Yes);
    EXPECT_EQ(efiling::CheckCessationDate("", date, Prompter), efiling::CessationStep::Cleared);
    EXPECT_EQ(date, "");
}

TEST_F(WizardTest, ImbalanceOfMoreThanTwentyFivePoundsIsAskedAboutBeforeAnythingIsWritten) {
    Payroll();
    store::EOYDataRecord stored = Data.ReadEOYData().Data;
    const double due = printing::CalculateP35Totals(Data, Practice, Tax, stored).Boxes[24];
    Prompter.Clear();
    std::filesystem::remove(Folder / "EOY2008.xml");
    // Sets what was paid in the stored record, because the send step reads the answers from there
    // and not from this test's variables.
    auto payBy = [&](double paid) {
        store::EOYDataRecord eoy = Data.ReadEOYData().Data;
        eoy.IncentiveOption = 1; // no incentive in box 26
        eoy.TotalPaidToHMRC = paid;
        Data.WriteEOYData(eoy);
    };
    const struct {
        // Due less paid, so a positive figure means too little was paid. The limit itself, 25, is
        // still let through in both directions; one penny more is asked about.
        double Underpaid;
        const char* Asked; // empty: sent without a question
    } cases[] = {{25, ""},
                 {-25, ""},
                 {25.01, "underpayment of \xA3"
                         "25.01"},
                 {-25.01, "overpayment of \xA3"
                          "25.01"}};
    for (const auto& c : cases) {
        Prompter.Clear();
        payBy(due - c.Underpaid);
        if (*c.Asked) Prompter.QueueAnswer(Answer::No);
        const auto s = Send(SubmissionKind::EndOfYear);
        if (*c.Asked) {
            ASSERT_EQ(Prompter.History().size(), 1u) << c.Underpaid;
            EXPECT_EQ(LastTitle(), "Imbalance in figures");
            EXPECT_NE(LastText().find(c.Asked), std::string::npos) << LastText();
            EXPECT_TRUE(s.Declined);
            // The missing file shows that the question comes before the write: declining leaves
            // nothing behind.
            EXPECT_FALSE(std::filesystem::is_regular_file(Folder / "EOY2008.xml"));
        } else {
            EXPECT_TRUE(Prompter.History().empty()) << c.Underpaid;
            EXPECT_FALSE(s.Declined);
            EXPECT_TRUE(std::filesystem::is_regular_file(Folder / "EOY2008.xml"));
            // Removed so that the next case finds a file just when its own send has written one.
            std::filesystem::remove(Folder / "EOY2008.xml");
        }
    }
    // Yes to the underpayment sends, and is not followed by the other question.
    payBy(due - 100);
    Prompter.Clear();
    Prompter.QueueAnswer(Answer::Yes);
    const auto sent = Send(SubmissionKind::EndOfYear);
    // One entry means that the Yes to the underpayment settled it and the overpayment question did
    // not follow.
    EXPECT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(sent.Message.Kind, 1);
    // One snapshot for each of the 120 slots, although three employees have a P14: the slot is
    // known by its place, as in the stored file.
    EXPECT_EQ(sent.Message.P14Snapshots.size(), 120u);
    EXPECT_EQ(sent.Message.P35Record.size(), 217u);
    EXPECT_NE(sent.Message.Xml.find("<P14Count>3</P14Count>"), std::string::npos);
}

TEST_F(WizardTest, EachAmendmentIsWorkedOutFromTheAcceptedReturn) {
    Payroll();
    Accept(Send(SubmissionKind::EndOfYear).Message);
    ASSERT_TRUE(efiling::AmendmentAvailable(Data, Prompter));

    // Nothing changed since: the P35 alone, on OK; Cancel keeps the page.
    Prompter.QueueAnswer(Answer::Cancel);
    auto c = efiling::CompareForAmendment(Data, Tax, Prompter);
    EXPECT_TRUE(c.Stopped);
    EXPECT_EQ(LastTitle(), "No employee changes");
    c = efiling::CompareForAmendment(Data, Tax, Prompter);
    EXPECT_TRUE(c.P35Only);
    const auto p35 = Send(SubmissionKind::Amendment, efiling::ServiceMode::Live, true);
    EXPECT_NE(p35.Message.Xml.find("<P14Count>0</P14Count>"), std::string::npos);

    // First amendment: Ann's pay changed; only her P14Amended goes.
    Year(1, 12, 0, 15100.4, 2120.2f, 1490.10f, 662.30f, 120.45f);
    c = efiling::CompareForAmendment(Data, Tax, Prompter);
    ASSERT_TRUE(c.Amendment);
    EXPECT_EQ(efiling::AmendedEmployeeNames(Data, *c.Amendment), std::vector<std::string>{"Ann Marie Able"});
    const auto first = Send(SubmissionKind::Amendment);
    ASSERT_FALSE(first.Refused);
    EXPECT_NE(first.Message.Xml.find("<P14Count>1</P14Count>"), std::string::npos);
    EXPECT_NE(first.Message.Xml.find("Able"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder / "EOY2008Amendment.xml"));
    // An amendment keeps no submission records: nothing to store once it is accepted.
    EXPECT_TRUE(first.Message.P14Snapshots.empty());
    EXPECT_TRUE(first.Message.P35Record.empty());

    // Second amendment: Bob's tax changed as well; the accepted return is still the main one, so Ann's
    // change goes again with his.
    Year(2, 6, 0, 9000.5, 1244.56f, 800.00f, 350.25f, 0);
    c = efiling::CompareForAmendment(Data, Tax, Prompter);
    ASSERT_TRUE(c.Amendment);
    EXPECT_EQ(efiling::AmendedEmployeeNames(Data, *c.Amendment),
              (std::vector<std::string>{"Ann Marie Able", "Bob Baker-Smith"}));
    const auto second = Send(SubmissionKind::Amendment);
    EXPECT_NE(second.Message.Xml.find("<P14Count>2</P14Count>"), std::string::npos);
    EXPECT_NE(second.Message.Xml.find("Able"), std::string::npos);
    EXPECT_NE(second.Message.Xml.find("<Tax>10.00</Tax>"), std::string::npos) << second.Message.Xml;
}

TEST_F(WizardTest, RefusalsBeforeAnythingIsBuilt) {
    // No accepted return to amend.
    EXPECT_FALSE(efiling::AmendmentAvailable(Data, Prompter));
    EXPECT_EQ(LastTitle(), "No data on previous submission");

    // Partners alone: refused at the employee check and at the send step.
    auto& partner = Employ(4, "Pat", "Partner", 1, "01/01/1950", "EF111111A", "");
    partner.EmployeeType = 7;
    Save(4, partner);
    // True means that the check has stopped the submission and has told the user why.
    EXPECT_TRUE(
        efiling::CheckEndOfYearData(Data, Practice, SubmissionKind::EndOfYear, {1, 4, 2008}, "", Prompter));
    EXPECT_EQ(LastTitle(), "Efiling is not possible.");
    // The message says why: there are employee files, but only partners', who have no P14.
    const std::string why =
        "The only employee files on the system at present are partners', and partners have "
        "no P14s.";
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the text begins; what follows may vary.
    EXPECT_EQ(LastText().rfind(why, 0), 0u) << LastText();
    const auto partnersOnly = Send(SubmissionKind::EndOfYear);
    ASSERT_TRUE(partnersOnly.Refused);
    EXPECT_EQ(partnersOnly.Refused->Title, "Efiling is not possible.");
    EXPECT_EQ(partnersOnly.Refused->Text.rfind(why, 0), 0u) << partnersOnly.Refused->Text;
    EXPECT_FALSE(std::filesystem::is_regular_file(Folder / "EOY2008.xml"));

    // An amendment in test-in-live is refused as a P38A is, and nothing is written.
    Payroll();
    Accept(Send(SubmissionKind::EndOfYear).Message);
    const auto amendment = Send(SubmissionKind::Amendment, efiling::ServiceMode::TestInLive);
    ASSERT_TRUE(amendment.Refused);
    EXPECT_EQ(amendment.Refused->Title, "Cannot use Test in Live");
    EXPECT_FALSE(std::filesystem::is_regular_file(Folder / "EOY2008Amendment.xml"));
}

} // namespace
