/*
 * Checks the validation of typed tax codes, dates and NI number prefixes, both the result returned
 * and the message shown. A scripted prompter stands in for the screen and records each message in
 * its history, which the tests read after the call. The result codes differ between functions: the
 * tax code and prefix checks return -1 for acceptable input and 0 for a refusal, while the date
 * character check returns 0 for acceptable and 1 for refused.
 */
#include <gtest/gtest.h>

#include "common/DateText.h"
#include "common/Validation.h"

namespace {

using namespace common;
using platform::ScriptedPrompter;

TEST(ValidateTaxCode, Table) {
    struct Case {
        std::string code;
        // A result of 0 does not imply a message: the empty code is refused silently. Blanks at
        // the ends do not count towards the length, since "  522L " passes with seven characters
        // while "1234567" is too long. The number may reach 5000 but not 5001.
        int result;
        const char* title; // nullptr: no message
    } cases[] = {
        {"522L", -1, nullptr},
        {"S522L", -1, nullptr},
        {"SD0", -1, nullptr},
        {"D0", -1, nullptr},
        {"D1", 0, "Error in entry of D tax code."},
        {"0T", -1, nullptr},
        {"BR", -1, nullptr},
        {"br", 0, "Error in entry of the tax code"},
        {"NT", -1, nullptr},
        {"K", 0, "Error in entry of K tax code"},
        {"K12", -1, nullptr},
        {"K12A", 0, "Error in entry of K tax code"},
        {"K12345", 0, "Error in entry of K tax code"},
        {"KX12", 0, "Error in tax code."},
        {"X522L", 0, "Error in tax code."},
        {"522O", 0, "error"},
        {"5001L", 0, "Error in tax code"},
        {"5000L", -1, nullptr},
        {"L", 0, "Error in entry of the tax code"},
        {"A12L", 0, "Error in entry of the tax code"},
        {"12A3L", 0, "Error in entry of the tax code"},
        {"522LL", 0, "Error in entry of the tax code"},
        {"1234567", 0, "Too many characters"},
        {"  522L ", -1, nullptr},
        {"", 0, nullptr},
        {"522H", -1, nullptr},
        {"522A", -1, nullptr},
    };
    for (const Case& c : cases) {
        // A new prompter for each code keeps the history down to that code's own messages.
        ScriptedPrompter p;
        EXPECT_EQ(ValidateTaxCode(c.code, p), c.result) << c.code;
        if (c.title) {
            ASSERT_EQ(p.History().size(), 1u) << c.code;
            EXPECT_EQ(p.History()[0].Title, c.title) << c.code;
        } else {
            EXPECT_TRUE(p.History().empty()) << c.code;
        }
    }
}

TEST(ValidateTaxCode, MessageTexts) {
    auto text = [](const std::string& code) {
        ScriptedPrompter p;
        ValidateTaxCode(code, p);
        // at() throws when no message was recorded, so a missing message fails the test instead of
        // reading past the end. ASSERT macros cannot be used here because the lambda returns a
        // value.
        return p.History().at(0).Text;
    };
    EXPECT_EQ(text("L"),
              "You have only entered a letter - the tax code requires a numerical part (which may be the "
              "zero character)\n\nReturn and correct this error.");
    EXPECT_EQ(text("A12L"),
              "The numerical portion of the tax code is wrong.\n\nReturn and correct this error.");
    EXPECT_EQ(text("12A3L"),
              "You have more than one letter in the tax code which is not correct.\n\nReturn and "
              "correct this error.");
    EXPECT_EQ(text("D1"),
              "You have entered the D code incorrectly.\n\nD0 is the only D code that is acceptable.\n\n"
              "Return and correct this error.");
    EXPECT_EQ(text("522O"),
              "You have entered the letter \"O\" rather than the zero digit \"0\".\n\nReturn and correct "
              "this error.");
}

TEST(CheckDateCharacters, OnlyDigitsAndSlashes) {
    ScriptedPrompter p;
    EXPECT_EQ(CheckDateCharacters("01/04/2007", p), 0);
    EXPECT_EQ(CheckDateCharacters("", p), 0);
    EXPECT_TRUE(p.History().empty());
    EXPECT_EQ(CheckDateCharacters("01-04-2007", p), 1);
    EXPECT_EQ(CheckDateCharacters("01\\04\\2007", p), 1);
    // The one prompter serves all the calls above, so the two refusals add up here.
    ASSERT_EQ(p.History().size(), 2u);
    EXPECT_EQ(p.History()[0].Title, "Error in date.");
    EXPECT_EQ(p.History()[0].IconShown, platform::Icon::Warning);
}

// Leaving a date box: the characters first, with their own message, then the date with the screen's.
TEST(CheckTypedDate, CharactersThenTheDate) {
    const ScreenMessage notADate{"Error", "This is not a valid date.", platform::Icon::Information};
    const struct {
        const char* typed;
        // The text handed back is the date written out in full, and it is empty both for a blank
        // box and for a refusal; Refused tells the two apart. A year typed as 1907 comes back as
        // 2007.
        const char* text;
        bool refused;
        const char* title; // nullptr: no message
    } cases[] = {
        {"", "", false, nullptr},
        {"   ", "", false, nullptr},
        {" 5/4/08 ", "05/04/2008", false, nullptr},
        {"29/02/2008", "29/02/2008", false, nullptr},
        {"01/04/1907", "01/04/2007", false, nullptr},
        {"01-08-2007", "", true, "Error in date."},
        {"1.5.07", "", true, "Error in date."},
        {"ab", "", true, "Error in date."},
        {"30/02/2008", "", true, "Error"},
        {"1/2", "", true, "Error"},
        {"//", "", true, "Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompter p;
        const TypedDateCheck r = CheckTypedDate(c.typed, notADate, p);
        EXPECT_EQ(r.Text, c.text);
        EXPECT_EQ(r.Refused, c.refused);
        // The count is asserted first because the title check below indexes the history. One
        // message at most also shows that bad characters stop the date check from adding its own.
        ASSERT_EQ(p.History().size(), c.title ? 1u : 0u);
        if (c.title) {
            EXPECT_EQ(p.History()[0].Title, c.title);
        }
    }
    ScriptedPrompter p;
    CheckTypedDate("31/09/2007", notADate, p);
    ASSERT_EQ(p.History().size(), 1u);
    // The caller's message must come through with its own text and icon, unlike the fixed warning
    // for bad characters.
    EXPECT_EQ(p.History()[0].Text, notADate.Text);
    EXPECT_EQ(p.History()[0].IconShown, platform::Icon::Information);
}

// No prompter is passed, so the result is all there is to check. Blank input is acceptable, as is
// a blank second character, but a lone "A" or lower case letters are refused.
TEST(ValidateNINumberPrefix, Table) {
    const std::pair<const char*, int> cases[] = {
        {"AB123456C", -1}, {"ab123456C", 0}, {"DA123456C", 0}, {"GY123456A", -1}, {"GB123456A", 0},
        {"A", 0},          {"", -1},         {"   ", -1},      {"A 123456", -1},  {"ZY123456D", -1},
    };
    for (auto [ni, want] : cases)
        EXPECT_EQ(ValidateNINumberPrefix(ni), want) << ni;
}

} // namespace
