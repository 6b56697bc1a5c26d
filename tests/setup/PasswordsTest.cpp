/*
 * Checks changing the payroll and practice manager's passwords. Each test goes through the
 * fixture's Reset, which passes on one counter of wrong entries, so attempts add up from call to
 * call within a test. Refusals are checked against the bytes of pass.dat, and a change against
 * both the stored lines and the session's copy.
 */
#include <gtest/gtest.h>

#include "LockedFolder.h"
#include "SetupFixture.h"
#include "setup/Passwords.h"
#include "store/AccessSettings.h"

namespace {

using platform::Answer;
using setup::PasswordKind;
using setup::PasswordResetOutcome;

struct Passwords : SetupFixture {
    Passwords() {
        // The session holds the master password as a hash, so the one the tests type has to be
        // hashed here first.
        Session.Access.MasterPasswordHash = store::HashPassword("1234567890123", store::NewSaltHex(), 10000);
        // -1 means the access is held; the last test sets 0 and is refused.
        Session.PracticeManagerAccess = -1;
    }
    PasswordResetOutcome Reset(PasswordKind kind, const std::string& old, const std::string& fresh,
                               const std::string& check) {
        return setup::ResetPassword(kind, old, fresh, check, attempts, Session, Prompter);
    }
    int attempts = 0;
};

TEST_F(Passwords, RefusalsChangeNothing) {
    // The old password is right in each row, so the refusal comes from the new one or from the
    // answer No. The blank row types three spaces, and the over-long one has 31 characters, one
    // more than allowed.
    struct Case {
        const char* Name;
        const char* Old;
        const char* New;
        const char* Check;
        bool AnswerNo;
        const char* Text;
    } cases[] = {
        {"blank", "moke", "   ", "", false,
         "You cannot enter a blank password as the password of the DE Vuriroz Program.  Try again."},
        {"over-long", "moke", "a123456789012345678901234567890", "a123456789012345678901234567890", false,
         "A password can have at most 30 characters.  Try again."},
        {"not repeated", "moke", "green", "gren", false,
         "The two entries of the new password are not identical.  Try again."},
        {"not confirmed", "moke", "green", "green", true,
         "You are about to change the payroll password.\n\nAre you sure?"},
    };
    // The raw bytes are compared, so even the same password hashed again with a new salt would
    // count as a change.
    const std::string before = Shipped.Folder.Read("pass.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.AnswerNo) Prompter.QueueAnswer(Answer::No);
        EXPECT_EQ(Reset(PasswordKind::Payroll, c.Old, c.New, c.Check), PasswordResetOutcome::Refused);
        EXPECT_EQ(LastText(), c.Text);
    }
    EXPECT_EQ(Shipped.Folder.Read("pass.dat"), before);
    // Only a wrong existing password uses up an attempt; a poor choice of new password does not.
    EXPECT_EQ(attempts, 0);
}

TEST_F(Passwords, ThirdWrongExistingPasswordEndsTheProgram) {
    EXPECT_EQ(Reset(PasswordKind::Payroll, "wrong", "green", "green"), PasswordResetOutcome::Refused);
    EXPECT_EQ(LastText(), "You have entered the wrong payroll password.\n\nTry again. You get 3 attempts");
    // A different password is being changed here, yet the count carries on from the call before,
    // which makes the next wrong entry the third.
    EXPECT_EQ(Reset(PasswordKind::PracticeManager, "wrong", "green", "green"), PasswordResetOutcome::Refused);
    EXPECT_EQ(LastText(), "You have entered the wrong master password.\n\nTry again. You get 3 attempts");
    EXPECT_EQ(Reset(PasswordKind::Payroll, "wrong", "green", "green"), PasswordResetOutcome::EndProgram);
}

TEST_F(Passwords, ANewPasswordIsStoredHashedInItsOwnLine) {
    const auto before = store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path));
    Prompter.QueueAnswer(Answer::Yes);
    // Blanks around the old and the new password are dropped before they are compared, so the two
    // entries of Green7 count as identical.
    ASSERT_EQ(Reset(PasswordKind::Payroll, " moke ", "  Green7 ", "Green7"), PasswordResetOutcome::Changed);
    EXPECT_EQ(Titles().back(), "Success");
    const auto after = store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path));
    EXPECT_TRUE(store::VerifyPassword("Green7", after.PayrollLine));
    // Capitals and small letters are told apart.
    EXPECT_FALSE(store::VerifyPassword("green7", after.PayrollLine));
    EXPECT_EQ(after.PracticeManagerLine, before.PracticeManagerLine);
    EXPECT_EQ(Shipped.Folder.Read("pass.dat").find("Green7"), std::string::npos);
    // The session's copy has to follow the file, or the old password would go on being accepted
    // until the settings were read again.
    EXPECT_TRUE(store::VerifyPassword("Green7", Session.Passwords.PayrollLine));

    // The master password stands for the existing one.
    Prompter.QueueAnswer(Answer::Yes);
    ASSERT_EQ(Reset(PasswordKind::PracticeManager, "1234567890123", "Blue8", "Blue8"),
              PasswordResetOutcome::Changed);
    EXPECT_TRUE(store::VerifyPassword(
        "Blue8", store::ReadPasswordFile(OpenDataSet(Shipped.Folder.Path)).PracticeManagerLine));
}

TEST_F(Passwords, ThePracticeManagersPasswordNeedsThatAccess) {
    Session.PracticeManagerAccess = 0;
    const std::string before = Shipped.Folder.Read("pass.dat");
    EXPECT_EQ(Reset(PasswordKind::PracticeManager, "moke", "Blue8", "Blue8"), PasswordResetOutcome::Refused);
    EXPECT_EQ(Shipped.Folder.Read("pass.dat"), before);
}

} // namespace
