/*
 * Checks the messages printed on payslips: whether a text fits, which characters are refused, and
 * whose message a broadcast changes. Width goes through a measuring function passed in by the
 * caller, so it can be tested without a printer or font. Stored messages live in PayrunState by
 * month and employee number, while the employee records decide who is current. The broadcast box
 * is worked out from those stored messages, so single messages change what it shows.
 */
#include "payrun/PayslipMessages.h"

#include <gtest/gtest.h>

#include "PayrunFixture.h"

namespace {

// A measure of one millimetre a character, so widths are the text's length.
std::optional<double> OneMillimetreEach(const std::string& text) {
    // With one millimetre a character a text's length is its width, which makes the limit easy to
    // read: 320 characters fit and 321 do not.
    return static_cast<double>(text.size());
}

TEST(PayslipMessages, WidthCheck) {
    using Result = payrun::MessageWidthCheck::Result;
    struct Case {
        std::string text;
        bool measurable;
        Result outcome;
        std::string title;
        std::string shortened;
    };
    // Exactly the widest text that fits, and so also what a longer one must be cut back to.
    const std::string full(320, 'a');
    const std::vector<Case> cases = {
        {"Happy Easter", true, Result::Fits, "", ""},
        {full, true, Result::Fits, "", ""},
        // Spaces round the text do not count.
        {"  " + full + "  ", true, Result::Fits, "", ""},
        {full + "b", true, Result::TooWide, "Full", full},
        {full + "b  ", true, Result::TooWide, "Full", full},
        {full + "b", false, Result::Unmeasured, "Error", ""},
    };
    for (const auto& c : cases) {
        // An empty optional from the measure means the width could not be found. That must come
        // back as Unmeasured with an error and no shortened text, even though this text would be
        // too wide.
        const auto check = payrun::CheckPayslipMessageWidth(
            c.text,
            c.measurable ? payrun::MessageWidthMeasure(OneMillimetreEach)
                         : [](const std::string&) -> std::optional<double> { return std::nullopt; });
        EXPECT_EQ(check.Outcome, c.outcome) << c.text.size();
        // A text that fits carries no message, so the missing message is compared as an empty
        // title.
        EXPECT_EQ(check.Message ? check.Message->Title : "", c.title) << c.text.size();
        EXPECT_EQ(check.Shortened, c.shortened);
    }
}

TEST(PayslipMessages, ForbiddenCharactersAndStoredText) {
    struct Case {
        std::string text;
        std::string refusal; // the start of the refusal; empty: accepted
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"Happy Easter", "", "Happy Easter"},
        {"", "", ""},
        {"Pay rise, well done", "The program cannot accept broadcast text which contains a comma.", ""},
        {"Note: new rota", "The program cannot accept broadcast text which contains a colon.", ""},
        {"Say \"thanks\"", "The program cannot accept broadcast text which contains quotes characters.", ""},
        // The quote is reported before the comma and the colon.
        {"a:b,c\"d", "The program cannot accept broadcast text which contains quotes characters.", ""},
        {"Merry Christmas\r\n", "", "Merry Christmas"},
        // Only the first line break goes.
        {"One\r\nTwo\r\n", "", "OneTwo\r\n"},
        {"  Spaced out  ", "", "Spaced out"},
    };
    for (const auto& c : cases) {
        const auto refusal = payrun::ForbiddenMessageCharacter(c.text);
        // Only accepted texts go on to PayslipMessageToStore; for a refused one the stored column
        // is left empty and is not looked at.
        if (c.refusal.empty()) {
            EXPECT_FALSE(refusal) << c.text;
            EXPECT_EQ(payrun::PayslipMessageToStore(c.text), c.stored);
        } else {
            ASSERT_TRUE(refusal) << c.text;
            EXPECT_EQ(refusal->Title, "Illegal character");
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the refusal begins with the expected words.
            EXPECT_EQ(refusal->Text.rfind(c.refusal, 0), 0u) << refusal->Text;
        }
    }
}

// The small practice's May payrun with Dan (4) a leaver.
struct MayMessages : testing::Test {
    payrun_test::SmallPractice P;
    payrun::PayrunState State;
    void SetUp() override {
        // Dan's record must be written back, because the broadcast looks up leavers in the data
        // set and not in the state.
        auto leaver = P.Session.Data.ReadEmployeeRecordRaw(4);
        leaver.LeavingDate.Set("30/04/2007");
        P.Session.Data.WriteEmployeeRecord(4, leaver);
        // No payrun is built here: the current month is the one part of the state these tests set
        // before storing messages.
        State.CurrentTaxPeriod = 2;
    }
    // Employees count from 1, so element 0 stays empty and each expected list begins with an empty
    // string.
    std::array<std::string, 6> May() const {
        std::array<std::string, 6> m;
        for (size_t e = 1; e <= 5; ++e)
            m[e] = State.PayrunPayslipMessages[2][e];
        return m;
    }
};

TEST_F(MayMessages, BroadcastReachesCurrentEmployeesOfTheMonthOnly) {
    // Four messages that a May broadcast must leave alone: the leaver's, two in other months, and
    // one under number 6, which has no employee record.
    State.PayrunPayslipMessages[2][4] = "Leaver's note";
    State.PayrunPayslipMessages[1][1] = "April";
    State.PayrunPayslipMessages[3][2] = "June";
    State.PayrunPayslipMessages[2][6] = "No record";
    payrun::StoreBroadcastMessage(State, P.Session.Data, " Happy Easter\r\n");
    EXPECT_EQ(May(), (std::array<std::string, 6>{"", "Happy Easter", "Happy Easter", "Happy Easter",
                                                 "Leaver's note", "Happy Easter"}));
    EXPECT_EQ(State.PayrunPayslipMessages[2][6], "No record");
    EXPECT_EQ(State.PayrunPayslipMessages[1][1], "April");
    EXPECT_EQ(State.PayrunPayslipMessages[3][2], "June");
    // The box shows the text because the current employees all have the same one; the leaver's
    // different note is ignored.
    EXPECT_EQ(payrun::BroadcastBoxText(State, P.Session.Data), "Happy Easter");
    // An empty broadcast clears the current employees' messages and no one else's.
    payrun::StoreBroadcastMessage(State, P.Session.Data, "");
    EXPECT_EQ(May(), (std::array<std::string, 6>{"", "", "", "", "Leaver's note", ""}));
    EXPECT_EQ(payrun::BroadcastBoxText(State, P.Session.Data), "");
}

TEST_F(MayMessages, SingleMessagesAndTheBroadcastBox) {
    payrun::StoreBroadcastMessage(State, P.Session.Data, "Happy Easter");
    payrun::StoreSingleMessage(State, 2, "See me\r\n");
    EXPECT_EQ(State.PayrunPayslipMessages[2][2], "See me");
    // A single message is also kept as the last one typed, with its line break already removed.
    EXPECT_EQ(State.LastPayslipMessage, "See me");
    EXPECT_EQ(State.PayrunPayslipMessages[2][1], "Happy Easter");
    // Two different messages: the broadcast box opens empty.
    EXPECT_EQ(payrun::BroadcastBoxText(State, P.Session.Data), "");
    // The leaver's own message does not count against the broadcast.
    payrun::StoreSingleMessage(State, 2, "Happy Easter");
    // Bob has the broadcast text again, so the leaver is the only one who differs.
    payrun::StoreSingleMessage(State, 4, "Goodbye");
    EXPECT_EQ(payrun::BroadcastBoxText(State, P.Session.Data), "Happy Easter");
}

} // namespace
