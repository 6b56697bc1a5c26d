/*
 * Checks the small decisions behind the main menu: which employee slot and payrun month to offer,
 * whether the tax parameters are old, whether the Gateway details are usable, and what to ask on
 * quitting. The functions return a value or a message with title and text, so they can be tested
 * without a window. Only the slot test needs a data set; the others pass plain values or a
 * settings object built in memory.
 */
#include <gtest/gtest.h>

#include "AppTestData.h"
#include "app/MainMenuChecks.h"

namespace {

TEST(MainMenuChecks, NewEmployeeTakesTheFirstFreeSlot) {
    ShippedFolder shipped;
    EXPECT_EQ(app::FirstFreeEmployeeSlot(shipped.Data), 1);
    // Filling every slot but 37 shows that a gap is found before the end of the file is
    // considered. Once it is filled the answer is MaxEmployees + 1, which is no slot at all: a
    // caller must test for it before using the number.
    for (int e = 1; e <= store::MaxEmployees; ++e)
        if (e != 37) shipped.AddEmployee(e, "A", "B");
    EXPECT_EQ(app::FirstFreeEmployeeSlot(shipped.Data), 37);
    shipped.AddEmployee(37, "C", "D");
    EXPECT_EQ(app::FirstFreeEmployeeSlot(shipped.Data), store::MaxEmployees + 1);
}

struct MonthCase {
    int LastPeriod;
    int Position;
    bool MarchDone;
};
class OfferedMonth : public testing::TestWithParam<MonthCase> {};
// Positions count from 0, so last period 5 offers position 5, the sixth entry. After period 12
// there is no thirteenth entry: the position stays at 11 and the flag tells the caller that March
// has been run.
TEST_P(OfferedMonth, FollowsTheLastPayrun) {
    const auto offered = app::OfferedPayrunMonth(GetParam().LastPeriod);
    EXPECT_EQ(offered.ListPosition, GetParam().Position);
    EXPECT_EQ(offered.MarchAlreadyDone, GetParam().MarchDone);
}
INSTANTIATE_TEST_SUITE_P(Periods, OfferedMonth,
                         testing::Values(MonthCase{0, 0, false}, MonthCase{5, 5, false},
                                         MonthCase{11, 11, false}, MonthCase{12, 11, true}));

TEST(MainMenuChecks, OldTaxParametersByStartingRateBand) {
    EXPECT_TRUE(app::HoldsOldTaxParameters(store::DefaultTaxParameters(false)));
    EXPECT_FALSE(app::HoldsOldTaxParameters(store::DefaultTaxParameters(true)));
}

TEST(MainMenuChecks, GatewayNeedsBothUserIdAndPassword) {
    store::PracticeSettings practice;
    practice.GatewayUserID = "USER1";
    // Blanks count as nothing entered, for the password here and for the user ID below.
    practice.GatewayPassword = "  ";
    EXPECT_TRUE(app::GatewayDetailsMissing(practice));
    practice.GatewayPassword = "secret";
    EXPECT_FALSE(app::GatewayDetailsMissing(practice));
    practice.GatewayUserID = " ";
    EXPECT_TRUE(app::GatewayDetailsMissing(practice));
}

// Settings standing in for a Pract07.dat that could not be read: the Gateway details are not known, and
// the message says why (naming the file), never that none were entered.
TEST(MainMenuChecks, UnreadSettingsNameTheFileNotMissingGatewayDetails) {
    store::PracticeSettings practice;
    EXPECT_FALSE(app::UnreadGatewayDetailsMessage(practice));
    // This holds the reason for the failure, not a file name; the message supplies the name and
    // puts the reason in brackets.
    practice.UnreadFile = "Input/output error";
    const auto m = app::UnreadGatewayDetailsMessage(practice);
    ASSERT_TRUE(m);
    EXPECT_NE(m->Text.find("Pract07.dat could not be read (Input/output error)"), std::string::npos) << m->Text;
    EXPECT_EQ(m->Text.find("You have not entered"), std::string::npos);
    EXPECT_NE(m->Title, app::NoGatewayDetailsMessage().Title);
}

TEST(MainMenuChecks, QuitAsksAboutABackupUntilOneIsTaken) {
    EXPECT_EQ(app::QuitQuestion(false).Title, "Exit without backup");
    EXPECT_NE(
        app::QuitQuestion(false).Text.find("\n\nDo you want to exit the payroll software without taking a "
                                           "backup?"),
        std::string::npos);
    // The argument says whether a backup has been taken, which leaves only a plain confirmation to
    // ask for.
    EXPECT_EQ(app::QuitQuestion(true).Title, "Quit");
    EXPECT_EQ(app::QuitQuestion(true).Text, "Are you happy to quit the payroll software?");
}

} // namespace
