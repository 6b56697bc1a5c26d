// The checks of the facilities screen's e-filing and paper steps.
#include <gtest/gtest.h>

#include "endofyear/EndOfYearSteps.h"

namespace {

// Tests the two checks that stand before the end-of-year steps, one for the PAYE details paper
// returns need and one for the Gateway login e-filing needs. Both begin with the practice built
// here, whose paper details pass, and then change single fields, so a message can be put down to
// that change. Each check hands back an optional message, and an empty one means the step may go
// on.
store::PracticeSettings Complete() {
    store::PracticeSettings p;
    p.PracticeName = "The Surgery";
    p.TaxOfficeName = "Leeds";
    p.TaxOfficeNumber = "123";
    p.EmployerPAYEReference = "AB12345";
    return p;
}

} // namespace

TEST(EndOfYearSteps, PaperReturnsNeedThePracticesPAYEDetails) {
    struct Case {
        const char* Name;
        std::function<void(store::PracticeSettings&)> Change;
        const char* Title; // empty: accepted
        const char* Says = "";
    };
    // The accepted cases sit on the edges: blanks around the office number do not count towards
    // its three digits, and a reference of 10 characters passes where 11 is refused. "12A" has the
    // right length, so only its letter can be at fault.
    const std::vector<Case> cases = {
        {"complete", [](auto&) {}, ""},
        {"number with blanks around it", [](auto& p) { p.TaxOfficeNumber = " 123 "; }, ""},
        {"reference of 10", [](auto& p) { p.EmployerPAYEReference = "1234567890"; }, ""},
        {"no practice name", [](auto& p) { p.PracticeName = "  "; }, "Practice name is missing."},
        {"no tax office", [](auto& p) { p.TaxOfficeName = ""; }, "Practice tax office is missing."},
        {"no office number", [](auto& p) { p.TaxOfficeNumber = " "; }, "Tax Office number is missing."},
        {"two digits", [](auto& p) { p.TaxOfficeNumber = "12"; }, "Error in tax office number",
         "must have three"},
        {"a letter", [](auto& p) { p.TaxOfficeNumber = "12A"; }, "Error in tax office number",
         "cannot contain"},
        {"no reference", [](auto& p) { p.EmployerPAYEReference = " "; }, "Error in tax office reference",
         "front cover"},
        {"reference of 11", [](auto& p) { p.EmployerPAYEReference = "12345678901"; },
         "Error in tax office reference", "maximum length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto p = Complete();
        c.Change(p);
        const auto fault = endofyear::PaperReturnDetailsFault(p);
        // Accepted cases stop here, since there is no message to look into.
        if (std::string(c.Title).empty()) {
            EXPECT_FALSE(fault.has_value());
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->Title, c.Title);
        EXPECT_EQ(fault->Icon, platform::Icon::Error);
        // Searching for an empty string succeeds at position 0, so a case that leaves Says out is
        // held to its title and icon alone.
        EXPECT_NE(fault->Text.find(c.Says), std::string::npos);
    }
}

TEST(EndOfYearSteps, EFilingNeedsAGatewayUserAndPasswordOfAnyLength) {
    auto p = Complete();
    p.GatewayUserID = " ";
    p.GatewayPassword = " ";
    EXPECT_FALSE(endofyear::GatewayDetailsMissing(p)); // blanks are refused later, by the wizard
    // The user ID still holds its blank, so one empty field is enough to bring the message.
    p.GatewayPassword = "";
    const auto m = endofyear::GatewayDetailsMissing(p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Title, "Password and/or User ID not present");
    // The 52 characters end at "before"; the wording after that is free to change.
    EXPECT_EQ(m->Text.substr(0, 52), "You must register with the Government Gateway before");
}
