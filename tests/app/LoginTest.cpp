/*
 * Checks how a typed password is turned into an access level, how repeated wrong entries are
 * slowed down, and the texts shown around logging in. The Passwords fixture holds one set of
 * access settings and three password files, which its tests share and only pass on. CheckPassword
 * judges a single entry; PasswordThrottle gives the same kinds of result but remembers failures
 * between calls, so its test depends on the order of the checks. The LoginTexts tests need no
 * files.
 */
#include <gtest/gtest.h>

#include "app/Login.h"

#include <vector>

namespace {

// Hashing is slow on purpose, so the files are built once.
class Passwords : public testing::Test {
  protected:
    // GoogleTest runs this once before the first test of the suite and TearDownTestSuite once
    // after the last. The data is static because each test gets a fixture object of its own. A
    // test that changed it would affect the tests after it.
    static void SetUpTestSuite() {
        // The access settings hold a password of their own, master99, which AccessLevels expects
        // to give practice-manager access whatever the password file says.
        access = new store::AccessSettings{"moke", store::HashPassword("master99", store::NewSaltHex())};
        shipped = new store::PasswordFile(store::MakePasswordFile("moke", "moke"));
        separate = new store::PasswordFile(store::MakePasswordFile("Payroll1", "Boss2"));
        same = new store::PasswordFile(store::MakePasswordFile("Shared", "Shared"));
    }
    static void TearDownTestSuite() {
        delete access;
        delete shipped;
        delete separate;
        delete same;
    }
    static store::AccessSettings* access;
    static store::PasswordFile* shipped;
    static store::PasswordFile* separate;
    static store::PasswordFile* same;
};
store::AccessSettings* Passwords::access = nullptr;
store::PasswordFile* Passwords::shipped = nullptr;
store::PasswordFile* Passwords::separate = nullptr;
store::PasswordFile* Passwords::same = nullptr;

TEST_F(Passwords, RepeatedWrongPasswordsWaitLongerEachTime) {
    using app::PasswordCheck;
    std::vector<long> waits;
    // The throttle is handed its way of waiting, so the test notes each length instead of sleeping
    // for over a minute.
    app::PasswordThrottle throttle([&](std::chrono::milliseconds ms) { waits.push_back(ms.count()); });
    // Two wrong entries cost nothing; then each check waits twice as long, up to 30 s.
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(throttle.Check("guess", *separate, *access, true), PasswordCheck::Wrong);
    // Nine wrong entries give seven waits: the first two are free, the third to seventh wait 1 to
    // 16 s, and the eighth and ninth would wait 32 and 64 s but are held at 30 s.
    EXPECT_EQ(waits, (std::vector<long>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    // The payroll password does not stand in for the practice manager's and does not end the wait.
    waits.clear();
    // With the last argument true the operator's password is still recognised, but the delay
    // stays. Otherwise anyone knowing it could enter it between guesses at the other password and
    // never wait.
    EXPECT_EQ(throttle.Check("Payroll1", *separate, *access, true), PasswordCheck::Operator);
    EXPECT_EQ(throttle.Delay().count(), 30000);
    // A right one does; the next wrong one costs nothing again.
    EXPECT_EQ(throttle.Check("Boss2", *separate, *access, true), PasswordCheck::PracticeManager);
    EXPECT_EQ(throttle.Delay().count(), 0);
    // With false the operator's password is accepted. The delay was already 0, so this shows only
    // that it adds none.
    EXPECT_EQ(throttle.Check("Payroll1", *separate, *access, false), PasswordCheck::Operator);
    EXPECT_EQ(throttle.Delay().count(), 0);
}

TEST_F(Passwords, AccessLevels) {
    using app::PasswordCheck;
    EXPECT_EQ(app::CheckPassword("Payroll1", *separate, *access), PasswordCheck::Operator);
    EXPECT_EQ(app::CheckPassword(" Payroll1 ", *separate, *access),
              PasswordCheck::Operator);                                                  // blanks trimmed
    EXPECT_EQ(app::CheckPassword("payroll1", *separate, *access), PasswordCheck::Wrong); // capitals matter
    EXPECT_EQ(app::CheckPassword("Boss2", *separate, *access), PasswordCheck::PracticeManager);
    EXPECT_EQ(app::CheckPassword("master99", *separate, *access), PasswordCheck::PracticeManager);
    // Blanks are trimmed before the entry is judged, so blanks alone count as nothing entered and
    // not as a wrong password.
    EXPECT_EQ(app::CheckPassword("   ", *separate, *access), PasswordCheck::Empty);
    EXPECT_EQ(app::CheckPassword("", *separate, *access), PasswordCheck::Empty);
    // One password for both levels gives practice-manager access.
    EXPECT_EQ(app::CheckPassword("Shared", *same, *access), PasswordCheck::PracticeManager);
}

TEST_F(Passwords, HintFollowsThePasswordsHeld) {
    EXPECT_EQ(
        app::PasswordHintText(*shipped, *access),
        "At initialistion both passwords are \"moke\", i.e. 4 unshifted characters followed by a <return> "
        "key.  The passwords can be changed using the \"Setup\" button of the main option screen.");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with these words.
    EXPECT_EQ(
        app::PasswordHintText(*same, *access).rfind("Your passwords are identical therefore operators", 0),
        0u);
    EXPECT_EQ(app::PasswordHintText(*separate, *access),
              "Check that the \"Caps Lock\" key is not depressed before entering a password.");
}

TEST(LoginTexts, AlertQuestionsSingularAndPlural) {
    EXPECT_EQ(app::AlertQuestionText(true, 1),
              "The program has identified one Practice Alert which is active this "
              "month.\n\nDo you want to view the alert?");
    EXPECT_EQ(app::AlertQuestionText(true, 3),
              "The program has identified 3 Practice Alerts which are active this "
              "month.\n\nDo you want to view these alerts?");
    // The first 53 characters end inside a word, just far enough to cover the number, the kind of
    // alert and the plural.
    EXPECT_EQ(app::AlertQuestionText(false, 12).substr(0, 53),
              "The program has identified 12 Employee Alerts which a");
    EXPECT_EQ(app::AlertQuestionTitle(false), "Active Employee Alerts");
}

TEST(LoginTexts, LastWarningByRemovalMode) {
    // Mode 1 warns about the payroll system, mode 2 about the Scheduler.
    EXPECT_NE(app::LastWarningText(1).find("remove all data from the payroll system?"), std::string::npos);
    EXPECT_NE(app::LastWarningText(2).find("remove all data from the Scheduler?"), std::string::npos);
}

} // namespace
