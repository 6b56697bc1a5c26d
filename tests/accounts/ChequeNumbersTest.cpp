/*
 * Checks how cheque numbers are counted on in sequence and how they are fitted to their stored
 * width.
 */
#include <gtest/gtest.h>

#include "accounts/ChequeNumbers.h"

using namespace accounts;

// Digits are gathered from anywhere and put after the other characters: "2A5" is A and 25, so one
// step gives "A26". Leading zeros are lost.
TEST(ChequeNumbers, InSequence) {
    struct Case {
        std::string previous;
        int step;
        std::string expected;
    } cases[] = {
        {"231", 1, "232"},
        {"231", 4, "235"},
        {"CHQ17", 1, "CHQ18"},
        {"CHQ 17", 1, "CHQ 18"},
        {"2A5", 1, "A26"},
        {"0099", 1, "100"},
        {"", 1, "1"},
        {"        ", 3, "3"},
        {"999", 1, "1000"},
        {"BACS", 1, "BACS1"},
        {"99999999", 1, "100000000"},
    };
    for (const auto& c : cases) {
        const std::string next = ChequeNumberInSequence(c.previous, c.step);
        EXPECT_EQ(next.size(), 10u) << c.previous;
        EXPECT_EQ(store::Trim(next), c.expected) << c.previous << " + " << c.step;
    }
}

TEST(ChequeNumbers, KeptInEightCharacters) {
    EXPECT_EQ(KeptChequeNumber(" 231 ").Str(), "     231");
    // Too long a number keeps its last eight characters.
    EXPECT_EQ(KeptChequeNumber("1234567890").Str(), "34567890");
    EXPECT_EQ(KeptChequeNumber("").Str(), "        ");
}
